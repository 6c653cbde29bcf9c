// Finds files by a wildcard, and reads the first one line by line.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/runtime/interpreter.hpp"
#include "platform/runtime/module.hpp"

// Writes two small files, looks them up through the module's functions and prints the first match
// through a channel object. The module must be loaded before the calls by name, and the channel
// must be opened before it is read.
int main() {
  std::filesystem::create_directories("weather");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // search.
  std::ofstream("weather/april.csv") << "Zürich,12 °C\nMálaga,21 °C\n";
  std::ofstream("weather/may.csv") << "Zürich,17 °C\n";

  runtime::Module const store("libstorefs", "libstorefs");
  auto const files =
      runtime::call("vexor.io.datastore.internal.pathLookupNative", {matrix::text("weather/*.csv")});
  std::cout << qxGetNumberOfElements(files.get()) << " files match weather/*.csv. The first holds:\n";

  auto const channel =
      runtime::call("vexor.io.datastore.internal.channel.NativeIRIChannel", {qxGetCell(files.get(), 0)});
  runtime::callFunction("open", 0, {channel});
  for (;;) {
    auto const line = runtime::call("readupto", {channel, matrix::text("\r\n")});
    // An empty result marks the end. The text is printed without an added line break, so it has to
    // bring its own.
    if (qxIsEmpty(line.get())) break;
    std::cout << "  " << matrix::get_string(line.get());
  }
}
