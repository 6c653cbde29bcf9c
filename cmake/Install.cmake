# The headers and the CMake package. Each deliverable brings its own install rule.

include(CMakePackageConfigHelpers)

# The catalogues that tests generate for themselves stay behind, and so do the inner headers of the bundles and of
# `ticks`: a caller reaches those only by loading or running them.
install(DIRECTORY src/ platform "${VX_GENERATED_DIR}/" DESTINATION include/vexor
        FILES_MATCHING PATTERN "*.hpp" PATTERN "*.h" PATTERN "tests" EXCLUDE
        REGEX "/src/(extensions|tools)$" EXCLUDE)
install(EXPORT Vexor NAMESPACE Vexor:: FILE VexorTargets.cmake DESTINATION lib/cmake/Vexor)
write_basic_package_version_file(VexorConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/VexorConfig.cmake "${PROJECT_BINARY_DIR}/VexorConfigVersion.cmake"
        DESTINATION lib/cmake/Vexor)
