/*
 * Runs one parse and collects its symbols through callbacks. invoke settles options and paths,
 * then passes itself to the front end as the handler; the hook that suits the level fills
 * symbols_, which invoke stores after the run.
 */
#include "extensions/cfront/ts_front_end.hpp"

#include <filesystem>

#include "extensions/cfront/converter.hpp"
#include "extensions/cfront/name_lists.hpp"
#include "platform/frontend/xfn_util.hpp"

namespace cfront {
namespace {

void canonicalizeAll(std::vector<fl::ustring>& paths) {
  for (fl::ustring& path : paths) {
    path = fl::i18n::to_ustring(TsFrontEnd::canonicalize_if_needed(fl::i18n::to_string(path)));
  }
}

}  // namespace

void TsFrontEnd::invoke(int outputCount, qxArray* outputs[]) {
  // Both hooks read this flag, so it is set before the front end runs. Without a second output the
  // level leaves the options alone, even at kDependencies.
  wantsSymbols_ = outputCount >= 2;
  if (wantsSymbols_) applyLevel();
  canonicalizeAll(options_->includePaths);
  canonicalizeAll(options_->systemIncludePaths);
  if (isFileName_) input_ = canonicalize_if_needed(input_);

  cxxfe::mi::MessageList messages;
  cxxfe::mi::FrontEnd::instance().invoke(*this, input_, *options_, messages, isFileName_);

  if (outputCount >= 1) outputs[0] = cxxfe::mi::FrontEndXfnUtil::msgList2QxArray(messages, true);
  if (wantsSymbols_) outputs[1] = symbols_;
}

void TsFrontEnd::applyLevel() {
  options_->dependenciesOnly = level_ == kDependencies;
  if (level_ == kWithComments) {
    options_->keepComments = true;
    options_->allWarnings = true;
    options_->ignoredWarnings.clear();
  }
}

void TsFrontEnd::afterPreprocessing(void const* ilHeader, Options const&, cxxfe::mi::MessageList&) {
  if (!wantsSymbols_ || level_ != kDependencies) return;
  symbols_ = dependencyNames(*static_cast<an_il_header const*>(ilHeader));
}

void TsFrontEnd::afterParsing(void const* ilHeader, Options const&, cxxfe::mi::MessageList&) {
  if (!wantsSymbols_ || level_ == kDependencies) return;
  auto const& il = *static_cast<an_il_header const*>(ilHeader);
  symbols_ = level_ < kOwnSymbols ? symbolNames(il) : EdgIl2QxArray(*this, il).doit();
}

std::string TsFrontEnd::canonicalize_if_needed(std::string const& path) {
  // "../inc/a.h" has the first part ".." and is resolved; ".cache/a.h" and "inc/../a.h" begin with
  // other names and come back unchanged.
  std::string_view const first = std::string_view(path).substr(0, path.find('/'));
  // No file has a null character in its name, though the system would find the one named up to it.
  if ((first != "." && first != "..") || path.find('\0') != std::string::npos) return path;
  // With an error code, a path that does not exist is reported here instead of thrown, and goes on
  // as it was given.
  std::error_code failure;
  std::filesystem::path const canonical = std::filesystem::canonical(path, failure);
  return failure ? path : canonical.string();
}

}  // namespace cfront
