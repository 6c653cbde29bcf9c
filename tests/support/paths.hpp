// Where tests find things.

#pragma once

#include <string>

namespace test {

// A file of the source tree: sourcePath("tests/json/data/nested.json").
std::string sourcePath(std::string const& relative);

// A deliverable: installedPath("ticks"), installedPath("libjsonkit.so").
std::string installedPath(std::string const& file);

// A library, bundle or program that was built below tests/: fixturePath("probeext.so").
std::string fixturePath(std::string const& file);

// The interpreter that has Debian's Python modules.
std::string pythonPath();

// Whether the file is mapped into this process.
bool isLoaded(std::string const& path);

}  // namespace test
