include(CMakeFindDependencyMacro)
find_dependency(Boost 1.81 CONFIG)
find_dependency(Threads)
find_dependency(TBB)

include("${CMAKE_CURRENT_LIST_DIR}/VexorTargets.cmake")
