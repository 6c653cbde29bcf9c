# Finds the components, and gives each the targets through which the Makefile selects it:
#
#   NAME.libs      what it delivers, and the fixtures that its tests load
#   NAME.tests     its test programs        NAME.threads   those of them that ThreadSanitizer runs
#   NAME.examples  its examples             NAME.bench     its benchmarks
#   NAME.fuzz      its fuzz targets
#
# every.libs, every.tests and so on gather all components.

set(VX_TARGET_KINDS libs tests threads examples bench fuzz)
foreach(kind IN LISTS VX_TARGET_KINDS)
  add_custom_target(every.${kind})
endforeach()

function(vx_declare_component name)
  if(NOT TARGET ${name}.libs)
    foreach(kind IN LISTS VX_TARGET_KINDS)
      add_custom_target(${name}.${kind})
      add_dependencies(every.${kind} ${name}.${kind})
    endforeach()
  endif()
endfunction()

# Adds every component below `area`: a folder with a CMakeLists.txt, directly below it or inside a folder that
# only groups components. Within it, VX_COMPONENT is the folder's name and VX_SHIPPED says whether what it
# builds is part of the product.
function(vx_add_components area)
  set(VX_SHIPPED OFF)
  if(area MATCHES "^(src|platform)$")
    set(VX_SHIPPED ON)
  endif()
  file(GLOB lists CONFIGURE_DEPENDS "${area}/*/CMakeLists.txt" "${area}/*/*/CMakeLists.txt")
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    cmake_path(GET folder PARENT_PATH parent)
    if(NOT EXISTS "${parent}/CMakeLists.txt")
      cmake_path(GET folder FILENAME VX_COMPONENT)
      vx_declare_component(${VX_COMPONENT})
      file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${folder}")
      add_subdirectory("${folder}" "${PROJECT_BINARY_DIR}/obj/${relative}")
    endif()
  endforeach()
endfunction()

# Adds those subfolders of a component that have a CMakeLists.txt. They belong to the same component.
function(vx_add_subfolders)
  file(GLOB lists CONFIGURE_DEPENDS "*/CMakeLists.txt")
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    add_subdirectory("${folder}")
  endforeach()
endfunction()
