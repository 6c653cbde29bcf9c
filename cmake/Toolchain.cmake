# Compiler and linker settings that hold for every target.

set(VX_SANITIZE "" CACHE STRING "What to pass to -fsanitize=")
option(VX_FUZZ "Instrument everything for libFuzzer and link the fuzz targets" OFF)

# Other compilers have other warnings, and a user's build should not fail on them.
set(reference_compiler OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION MATCHES "^12\\.")
  set(reference_compiler ON)
endif()
option(VX_WERROR "Treat warnings as errors" ${reference_compiler})

include(CheckCXXSourceRuns)
check_cxx_source_runs([[int main() { return !(__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")); }]]
                      VX_MACHINE_HAS_X86_64_V3)
option(VX_X86_64_V3 "Use AVX2 and FMA instructions" ${VX_MACHINE_HAS_X86_64_V3})

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_INSTALL_RPATH "$ORIGIN")
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_CXX_FLAGS_SANITIZE "-O1 -g1 -fno-omit-frame-pointer")

function(vx_add_cxx_options)
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${ARGN}>")
endfunction()

# Rounding is part of the results, so the compiler may not fuse a product into a sum.
vx_add_cxx_options(-Wall -Wextra -ffp-contract=off)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A library with a unique symbol can never be unloaded.
  vx_add_cxx_options(-fno-gnu-unique)
  # g++ 12 sees an overlapping copy in "literal" + std::string (its bug 105329).
  vx_add_cxx_options(-Wno-restrict)
endif()
if(VX_WERROR)
  vx_add_cxx_options(-Werror)
endif()
if(VX_X86_64_V3)
  vx_add_cxx_options(-march=x86-64-v3)
endif()

if(VX_SANITIZE)
  vx_add_cxx_options(-fsanitize=${VX_SANITIZE} -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${VX_SANITIZE})
  add_compile_definitions(VX_CHECKED_BUILD _GLIBCXX_ASSERTIONS)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # The instrumentation misleads this analysis; the release build keeps it.
    vx_add_cxx_options(-Wno-maybe-uninitialized)
  endif()
endif()
if(VX_FUZZ)
  vx_add_cxx_options(-fsanitize=fuzzer-no-link)
else()
  # Clang leaves the sanitizer run-time to the program, so its libraries have undefined symbols.
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-z,defs")
  string(APPEND CMAKE_MODULE_LINKER_FLAGS " -Wl,-z,defs")
endif()

find_program(VX_MOLD mold)
if(VX_MOLD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_link_options(-fuse-ld=mold)
endif()

find_program(VX_CCACHE ccache)
if(VX_CCACHE)
  # Relative paths let several checkouts share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${VX_CCACHE})
endif()

# Debian's Python modules belong to Debian's interpreter, whatever comes first on the PATH.
find_program(VX_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

set(VX_GENERATED_DIR "${PROJECT_BINARY_DIR}/generated")
add_library(vx_headers INTERFACE)
target_compile_features(vx_headers INTERFACE cxx_std_20)
target_include_directories(vx_headers INTERFACE
  "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src;${PROJECT_SOURCE_DIR};${VX_GENERATED_DIR}>"
  "$<INSTALL_INTERFACE:include/vexor>")
install(TARGETS vx_headers EXPORT Vexor)
