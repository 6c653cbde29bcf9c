#include "platform/frontend/front_end.hpp"

#include "platform/frontend/kernel/translate.hpp"

namespace cxxfe::mi {

FrontEnd& FrontEnd::instance() {
  static FrontEnd frontEnd;
  return frontEnd;
}

void FrontEnd::invoke(FrontEndHandler& handler, std::string const& fileNameOrText,
                      FrontEndOptions const& options, MessageList& messages, bool isFileName) {
  an_il_header il;
  kernel::translate({fileNameOrText, isFileName}, options, il, messages);
  handler.afterPreprocessing(&il, options, messages);
  if (!options.dependenciesOnly) handler.afterParsing(&il, options, messages);
}

}  // namespace cxxfe::mi
