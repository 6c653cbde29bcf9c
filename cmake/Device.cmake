# Device code: .cu files, which nvcc compiles for GPUs and the C++ compiler for the CPU device.

option(VX_CUDA "Compile kernels with nvcc, for GPUs" OFF)
set(VX_CUDA_ARCHITECTURES 75 CACHE STRING "The GPU architectures; each also brings PTX, which serves newer ones")
set(VX_ONLY "" CACHE STRING "Build only the GPU operations, tests and programs whose paths match one of these")

if(VX_CUDA)
  find_program(CMAKE_CUDA_COMPILER nvcc PATHS /usr/local/cuda/bin REQUIRED)
  set(CMAKE_CUDA_ARCHITECTURES ${VX_CUDA_ARCHITECTURES})
  set(CMAKE_CUDA_RUNTIME_LIBRARY Shared)
  enable_language(CUDA)
  find_package(CUDAToolkit REQUIRED GLOBAL)

  # CMake knows this option only from 3.25.2 on.
  set(CMAKE_CUDA20_STANDARD_COMPILE_OPTION -std=c++20)
  set(CMAKE_CUDA20_EXTENSION_COMPILE_OPTION -std=c++20)
  set(CMAKE_CUDA_STANDARD 20)
  set(CMAKE_CUDA_VISIBILITY_PRESET hidden)
  set(CMAKE_CUDA_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
  # This level is for host code, which only forwards arguments. Device code is always optimised.
  set(CMAKE_CUDA_FLAGS_RELEASE "-Xcompiler=-Og -DNDEBUG")
  # 445 objects to lambdas whose template parameters are given explicitly.
  string(APPEND CMAKE_CUDA_FLAGS " -diag-suppress=445")
  string(APPEND CMAKE_CUDA_FLAGS " --fmad=false --expt-relaxed-constexpr -Xcompiler=-ffp-contract=off,-fno-gnu-unique")
endif()

# The files below the current folder that match one of the patterns, and VX_ONLY if that is set. The paths are
# relative.
function(vx_find_selected result)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" ${ARGN})
  if(VX_ONLY)
    string(STRIP "${VX_ONLY}" wanted)
    string(REGEX REPLACE " +" "|" wanted "${wanted}")
    list(FILTER files INCLUDE REGEX "${wanted}")
  endif()
  set(${result} ${files} PARENT_SCOPE)
endfunction()

# Makes the target's .cu files C++, unless nvcc compiles them.
function(vx_accept_device_code target)
  if(NOT VX_CUDA)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cu$")
    set_source_files_properties(${sources} PROPERTIES LANGUAGE CXX)
  endif()
endfunction()

# Likewise, with options for a target of thousands of kernels. None of them changes a result.
function(vx_compile_kernels target)
  vx_accept_device_code(${target})
  if(VX_CUDA OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  # As on a GPU, arithmetic neither sets errno nor traps.
  target_compile_options(${target} PRIVATE -fno-math-errno -fno-trapping-math)
  if(NOT VX_SANITIZE)
    # Of -O3, only what makes the loops over threads fast.
    target_compile_options(${target} PRIVATE -O2 -fvect-cost-model=dynamic -funswitch-loops
                           --param=vect-epilogues-nomask=0 -fno-schedule-insns2)
  else()
    target_compile_options(${target} PRIVATE -Og)
  endif()
  if(VX_SANITIZE MATCHES "address")
    # Checks as calls, and none that only repeats what AddressSanitizer finds.
    target_compile_options(${target} PRIVATE --param=asan-instrumentation-with-call-threshold=0 --param=asan-stack=0
                           -fno-sanitize-address-use-after-scope
                           -fno-sanitize=null,pointer-overflow,object-size,vptr,nonnull-attribute,alignment)
  endif()
endfunction()

# The name of the program that is built from a file which vx_find_selected found.
function(vx_program_name result file)
  string(REGEX REPLACE "\\.[a-z]+$" "" stem "${file}")
  string(MAKE_C_IDENTIFIER "${VX_COMPONENT}_${stem}" name)
  set(${result} ${name} PARENT_SCOPE)
endfunction()

# One test program for each file below the current folder, linked with the given libraries:
#
#   *_test.cpp, *_test.cu   in both builds        *_strict_test.*   on the CPU device, also under ThreadSanitizer
#   *_cpu_test.*            on the CPU device     *_cuda_test.*     in the build for GPUs
function(vx_add_device_tests)
  vx_find_selected(files *_test.cpp *_test.cu)
  if(VX_CUDA)
    list(FILTER files EXCLUDE REGEX "_(cpu|strict)_test\\.")
  else()
    list(FILTER files EXCLUDE REGEX "_cuda_test\\.")
  endif()
  foreach(file IN LISTS files)
    vx_program_name(name ${file})
    set(threads "")
    if(file MATCHES "_strict_test\\.")
      set(threads THREADS)
    endif()
    vx_add_test(${name} ${threads} SOURCES ${file} LIBS ${ARGN})
    vx_accept_device_code(${name})
    set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
    if(VX_SANITIZE MATCHES "address" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE --param=asan-instrumentation-with-call-threshold=0
                             -fno-sanitize=null,pointer-overflow,vptr,alignment)
    endif()
    if(VX_CUDA)
      set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "There is no GPU")
    endif()
  endforeach()
endfunction()
