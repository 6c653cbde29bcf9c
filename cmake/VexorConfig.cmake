include(CMakeFindDependencyMacro)
find_dependency(Boost 1.81 CONFIG COMPONENTS log)
find_dependency(Threads)
find_dependency(TBB)
find_dependency(Protobuf)
find_dependency(Qt5 5.15 COMPONENTS Core Gui Widgets)

include("${CMAKE_CURRENT_LIST_DIR}/VexorTargets.cmake")
