# Makes one message-catalogue library of each subfolder: the descriptions AREA/*.msg become libAREA.so, and each
# a header of the same path with the extension .hpp. generate_catalog.py describes their form.
function(vx_add_catalog_libraries)
  set(generator "${PROJECT_SOURCE_DIR}/cmake/generate_catalog.py")
  file(GLOB descriptions CONFIGURE_DEPENDS "*/*.msg")
  foreach(description IN LISTS descriptions)
    cmake_path(GET description PARENT_PATH folder)
    cmake_path(GET folder FILENAME library)
    if(NOT TARGET ${library})
      vx_add_library(${library} PUBLIC foundation)
    endif()

    file(RELATIVE_PATH stem "${PROJECT_SOURCE_DIR}" "${description}")
    string(REGEX REPLACE "^src/|\\.msg$" "" stem "${stem}")
    set(outputs "${VX_GENERATED_DIR}/${stem}.hpp" "${VX_GENERATED_DIR}/${stem}.cpp")
    add_custom_command(OUTPUT ${outputs}
      COMMAND "${VX_PYTHON}" "${generator}" "${description}" "${VX_GENERATED_DIR}" "${stem}"
      DEPENDS "${generator}" "${description}"
      COMMENT "Generating ${stem}.hpp"
      VERBATIM)
    target_sources(${library} PRIVATE ${outputs})
  endforeach()
endfunction()
