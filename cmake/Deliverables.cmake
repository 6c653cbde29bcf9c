# One function for each kind of thing that is delivered. All take
#
#   SOURCES file...   PUBLIC library...   PRIVATE library...   [FOLDER subfolder]
#
# Below src/ and platform/ the result lies in bin/archx64 and is installed. Anywhere else it is a fixture that
# tests and examples load, and lies in fixtures/.

set(VX_PLATFORM_DIR bin/archx64)
if(NOT DEFINED VX_BUILD_TIME)
  string(TIMESTAMP now "%s" UTC)
  set(VX_BUILD_TIME ${now} CACHE INTERNAL "When this build was started, in seconds since 1970")
endif()

function(vx_set_up_deliverable target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "SOURCES;PUBLIC;PRIVATE")
  target_sources(${target} PRIVATE ${arg_SOURCES})
  target_link_libraries(${target} PUBLIC vx_headers ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  add_dependencies(${VX_COMPONENT}.libs ${target})

  set(folder fixtures/${arg_FOLDER})
  if(VX_SHIPPED)
    set(folder ${VX_PLATFORM_DIR}/${arg_FOLDER})
    install(TARGETS ${target} EXPORT Vexor LIBRARY DESTINATION ${folder} RUNTIME DESTINATION ${folder})
    if(arg_FOLDER)
      set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN;$ORIGIN/..")
    endif()
  endif()
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/${folder}"
    RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/${folder}")
endfunction()

# libNAME.so, which exports libNAME_version and libNAME_build_date. Plug-ins are libraries too.
function(vx_add_library name)
  set(version_data "${CMAKE_CURRENT_BINARY_DIR}/${name}_version.cpp")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/version.cpp.in" "${version_data}" @ONLY)
  add_library(${name} SHARED "${version_data}")
  vx_set_up_deliverable(${name} ${ARGN})
endfunction()

# A library that the host loads as a module. It also exports QueryVXFcnTable_<ENTRY>, whose record lists the
# FUNCTIONS, each an `extern "C" void f()` of the library. ENTRY is libNAME unless given.
function(vx_add_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ENTRY;FOLDER" "FUNCTIONS;SOURCES;PUBLIC;PRIVATE")
  if(NOT arg_ENTRY)
    set(arg_ENTRY lib${name})
  endif()
  string(MD5 digest ${arg_ENTRY})
  string(SUBSTRING ${digest} 0 8 module_value)
  foreach(function IN LISTS arg_FUNCTIONS)
    string(APPEND declarations "extern \"C\" void ${function}();\n")
    string(APPEND entries "${function}, ")
  endforeach()
  set(descriptor "${CMAKE_CURRENT_BINARY_DIR}/${name}_descriptor.cpp")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/module_descriptor.cpp.in" "${descriptor}" @ONLY)
  vx_add_library(${name} SOURCES ${arg_SOURCES} "${descriptor}" PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE}
                 FOLDER ${arg_FOLDER})
endfunction()

# NAME.so, an extension bundle. It exports xfnFunction and nothing else.
function(vx_add_bundle name)
  add_library(${name} MODULE)
  vx_set_up_deliverable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "")
  target_link_libraries(${name} PRIVATE xfn)
  target_link_options(${name} PRIVATE "LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/bundle.map")
endfunction()

# NAME, a program.
function(vx_add_program name)
  add_executable(${name})
  vx_set_up_deliverable(${name} ${ARGN})
endfunction()

# Code that is compiled into each of its users, which link it as PRIVATE. It has no file of its own.
function(vx_add_internal_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PUBLIC;PRIVATE")
  add_library(${name} STATIC ${arg_SOURCES})
  target_link_libraries(${name} PUBLIC vx_headers ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()
