#include "platform/foundation/message_texts.hpp"

#include <boost/variant/apply_visitor.hpp>
#include <charconv>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "foundation/errors/message_id.hpp"
#include "platform/foundation/i18n.hpp"

namespace resource_core {
namespace {

using fl::i18n::to_ustring;

class TextTable {
 public:
  // Never destroyed: errors are also raised while the process ends.
  static TextTable& instance() {
    static auto* const table = new TextTable;
    return *table;
  }

  void add(std::string identifier, std::string_view text) {
    std::lock_guard const lock(mutex_);
    texts_.insert_or_assign(std::move(identifier), text);
  }

  std::optional<std::string> find(std::string const& identifier) {
    std::lock_guard const lock(mutex_);
    auto const found = texts_.find(identifier);
    return found == texts_.end() ? std::nullopt : std::optional(found->second);
  }

 private:
  std::mutex mutex_;
  std::unordered_map<std::string, std::string> texts_;
};

struct ArgumentText {
  std::u16string operator()(long long number) const { return to_ustring(std::to_string(number)); }
  std::u16string operator()(std::string const& text) const { return to_ustring(text); }
  std::u16string operator()(std::u16string const& text) const { return text; }
};

std::string fallbackPattern(BaseMsgID const& id) {
  std::string pattern = identifierText(id);
  for (std::size_t i = 0; i < id.args.size(); ++i)
    pattern += (i == 0 ? ": {" : ", {") + std::to_string(i) + "}";
  return pattern;
}

// Braces that enclose no argument's number stand for themselves.
std::u16string fill(std::string_view pattern, std::vector<BaseMsgID::Slot> const& args) {
  std::u16string text;
  char const* const end = pattern.data() + pattern.size();
  char const* pending = pattern.data();
  for (char const* p = pending; p != end; ++p) {
    if (*p != '{') continue;
    std::size_t slot = 0;
    auto const [close, error] = std::from_chars(p + 1, end, slot);
    if (error != std::errc() || close == end || *close != '}' || slot >= args.size()) continue;
    text += to_ustring({pending, p});
    text += boost::apply_visitor(ArgumentText(), args[slot]);
    pending = close + 1;
  }
  return text + to_ustring({pending, end});
}

}  // namespace

std::string identifierText(BaseMsgID const& id) { return id.catalog + ':' + id.key; }

std::u16string messageText(BaseMsgID const& id) {
  auto const pattern = TextTable::instance().find(identifierText(id));
  return fill(pattern ? *pattern : fallbackPattern(id), id.args);
}

CatalogTexts::CatalogTexts(std::string const& catalog, std::initializer_list<KeyAndText> texts) {
  for (auto const& [key, text] : texts) TextTable::instance().add(catalog + ':' + std::string(key), text);
}

}  // namespace resource_core
