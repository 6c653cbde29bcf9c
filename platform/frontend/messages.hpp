// What the front end has to say about a source.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cxxfe::mi {

struct Message {
  enum class Kind { kRemark, kWarning, kError };

  Kind kind = Kind::kError;
  std::string file;  // empty, with line and column 0, if the message is about no place
  std::uint32_t line = 0;
  std::uint32_t column = 0;
  std::string text;
};

using MessageList = std::vector<Message>;

}  // namespace cxxfe::mi
