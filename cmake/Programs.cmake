# Tests, examples, benchmarks and fuzz targets. All take
#
#   SOURCES file...   LIBS library...   [NEEDS target...]
#
# Whatever the program's own component delivers is built before it. NEEDS names further targets that it loads or
# runs without linking them.

include(GoogleTest)

function(vx_set_up_program target kind)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;LIBS;NEEDS")
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE vx_headers ${arg_LIBS})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/${kind}")
  add_dependencies(${target} ${VX_COMPONENT}.libs ${arg_NEEDS})
  add_dependencies(${VX_COMPONENT}.${kind} ${target})
endfunction()

function(vx_list_program target kind)
  set_property(GLOBAL APPEND_STRING PROPERTY VX_PROGRAMS "${kind}\t${VX_COMPONENT}\t${target}\t${ARGN}\n")
endfunction()

# The list that run.sh works from.
function(vx_write_program_list)
  get_property(programs GLOBAL PROPERTY VX_PROGRAMS)
  file(WRITE "${PROJECT_BINARY_DIR}/programs.tsv" "${programs}")
endfunction()

# A GoogleTest program, which CTest runs as one test.
#   THREADS      it is about threads, so it also runs under ThreadSanitizer
#   ISOLATED     each of its cases needs a process of its own
#   ENVIRONMENT  NAME=VALUE...
function(vx_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "THREADS;ISOLATED" "" "SOURCES;LIBS;NEEDS;ENVIRONMENT")
  vx_set_up_program(${name} tests SOURCES ${arg_SOURCES} NEEDS ${arg_NEEDS}
                    LIBS ${arg_LIBS} test_support GTest::gmock_main)
  # Optimising a test takes longer than running it.
  target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-O0>)
  if(arg_THREADS)
    add_dependencies(${VX_COMPONENT}.threads ${name})
  elseif(VX_SANITIZE STREQUAL "thread")
    return()
  endif()

  if(arg_ISOLATED)
    gtest_add_tests(TARGET ${name} TEST_PREFIX ${name}. TEST_LIST tests)
  else()
    add_test(NAME ${name} COMMAND ${name})
    set(tests ${name})
  endif()
  set_tests_properties(${tests} PROPERTIES LABELS ${VX_COMPONENT} TIMEOUT 900 ENVIRONMENT "${arg_ENVIRONMENT}")
endfunction()

# `make run` runs it in build/run, without arguments.
function(vx_add_example name)
  vx_set_up_program(${name} examples ${ARGN})
  vx_list_program(${name} examples)
endfunction()

# `make bench` runs it without arguments.
function(vx_add_benchmark name)
  vx_set_up_program(${name} bench ${ARGN})
  target_link_libraries(${name} PRIVATE test_support)
  vx_list_program(${name} bench)
endfunction()

# A libFuzzer target. Its seeds are the files of the folder SEEDS, by default the folder `corpus` beside it, if
# there is one; DICTIONARY is a libFuzzer dictionary. Other builds only compile it.
function(vx_add_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SEEDS;DICTIONARY" "SOURCES;LIBS;NEEDS")
  if(NOT arg_SEEDS)
    set(arg_SEEDS "${CMAKE_CURRENT_SOURCE_DIR}/corpus")
  endif()
  if(VX_FUZZ)
    vx_set_up_program(${name} fuzz SOURCES ${arg_SOURCES} LIBS ${arg_LIBS} NEEDS ${arg_NEEDS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    vx_list_program(${name} fuzz "${arg_SEEDS}\t${arg_DICTIONARY}")
  else()
    add_library(${name} OBJECT ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE vx_headers ${arg_LIBS})
  endif()
endfunction()
