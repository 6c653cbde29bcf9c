// One call of the function: runs the front end over a source, and makes the outputs that the level asks for.

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/arrays/array.hpp"
#include "platform/frontend/front_end.hpp"

namespace cfront {

// The levels that have a meaning of their own. Any other below 1 gives names, and any above 3 describes
// everything but macros.
inline constexpr std::int32_t kDependencies = -1;
inline constexpr std::int32_t kOwnSymbols = 1;
inline constexpr std::int32_t kWithMacros = 2;
inline constexpr std::int32_t kWithComments = 3;

class TsFrontEnd : public cxxfe::mi::FrontEndHandler {
 public:
  using Options = cxxfe::mi::FrontEndOptions;

  TsFrontEnd(std::unique_ptr<Options> options, bool isFileName, std::string input, std::int32_t level)
      : options_(std::move(options)), isFileName_(isFileName), input_(std::move(input)), level_(level) {}

  // Stores the messages and the symbols, as far as they are asked for.
  void invoke(int outputCount, qxArray* outputs[]);

  void afterPreprocessing(void const* ilHeader, Options const&, cxxfe::mi::MessageList&) override;
  void afterParsing(void const* ilHeader, Options const&, cxxfe::mi::MessageList&) override;

  Options const& options() const { return *options_; }
  bool isFileName() const { return isFileName_; }
  std::int32_t level() const { return level_; }

  // The canonical form of an existing path that begins with "." or ".."; any other path as it is.
  static std::string canonicalize_if_needed(std::string const& path);

 private:
  void applyLevel();

  std::unique_ptr<Options> options_;
  bool isFileName_;
  std::string input_;
  std::int32_t level_;
  bool wantsSymbols_ = false;
  qxArray* symbols_ = nullptr;
};

}  // namespace cfront
