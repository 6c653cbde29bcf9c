#include "platform/codegen/ir/assertion.hpp"

#include <string>

#include "platform/foundation/console.hpp"

void client_assertion_failed(char const* source, int line, char const* message) {
  services::io::VXStream::VXErr().write(std::string("Assertion failed in ") + source + " at line " +
                                        std::to_string(line) + ": " + message + '\n');
}
