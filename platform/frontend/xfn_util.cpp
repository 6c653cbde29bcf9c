/*
 * Converts options from a host struct, and messages into one. Each struct field is offered to the
 * known option names in turn, and the C++ type of the matching option selects the read overload
 * that checks and converts the value. Input that does not fit ends in refuse, which throws, so the
 * caller gets either complete options or none.
 */
#include "platform/frontend/xfn_util.hpp"

#include <cmath>

#include "platform/arrays/matrix.hpp"
#include "platform/foundation/exceptions.hpp"

namespace cgfe::frontend {
namespace {

using cxxfe::mi::FrontEndOptions;
using cxxfe::mi::Language;

[[noreturn]] void refuse(std::string text) {
  throw fl::except::HostError("cxxfe:invalidOption", std::move(text));
}

// One field of the options struct, which can be read into an option of any type.
class Field {
 public:
  // The value is borrowed, and may be null for a field that was never set.
  Field(std::string name, qxArray const* value) : name_(std::move(name)), value_(value) {}

  // Answers whether this is the field of that name.
  template <class Option>
  bool readIfNamed(std::string_view name, Option& option) const {
    if (name != name_) return false;
    // An empty value leaves the default but still counts as a match, so it is not reported as an
    // unknown option.
    if (value_ && !qxIsEmpty(value_)) read(option);
    return true;
  }

 private:
  void require(bool condition, char const* what) const {
    if (!condition) refuse("The option \"" + name_ + "\" must be " + what + ".");
  }

  void read(bool& option) const {
    // NaN is ruled out because it compares unequal to 0 and would read as true. Any other real
    // number works, so 2 is true.
    require((qxIsLogicalScalar(value_) || qxIsRealScalar(value_)) && !std::isnan(qxGetScalar(value_)),
            "true or false");
    option = qxGetScalar(value_) != 0;
  }

  void read(Language& option) const {
    // A value that is no string becomes "", which the next check refuses.
    std::string const name = qxIsCharVector(value_) ? matrix::get_string(value_) : "";
    require(name == "c" || name == "c++", "\"c\" or \"c++\"");
    option = name == "c" ? Language::kC : Language::kCxx;
  }

  void read(std::vector<fl::ustring>& option) const {
    bool const isList = qxIsCell(value_);
    // A lone string is read as a list of one.
    for (qxSize i = 0; i < (isList ? qxGetNumberOfElements(value_) : 1); ++i) {
      qxArray const* const entry = isList ? qxGetCell(value_, i) : value_;
      require(qxIsCharVector(entry), "a string or a cell of strings");
      option.push_back(matrix::get_ustring(entry));
      require(option.back().find(u'\0') == fl::ustring::npos, "free of null characters");
    }
  }

  void read(std::vector<std::string>& option) const {
    std::vector<fl::ustring> entries;
    // Goes through the overload above to get the same checks on each entry.
    read(entries);
    for (fl::ustring const& entry : entries) option.push_back(fl::i18n::to_string(entry));
  }

  std::string name_;
  qxArray const* value_;
};

// Stops at the first matching name, and is false only if none matches. Case counts, so "defines"
// is refused.
bool readOption(Field const& field, FrontEndOptions& options) {
  return field.readIfNamed("Language", options.language) || field.readIfNamed("Defines", options.defines) ||
         field.readIfNamed("IncludePaths", options.includePaths) ||
         field.readIfNamed("SystemIncludePaths", options.systemIncludePaths) ||
         field.readIfNamed("IgnoredWarnings", options.ignoredWarnings) ||
         field.readIfNamed("DependenciesOnly", options.dependenciesOnly) ||
         field.readIfNamed("KeepComments", options.keepComments) ||
         field.readIfNamed("AllWarnings", options.allWarnings);
}

}  // namespace

std::unique_ptr<FrontEndOptions> FrontEndXfnUtil::qxArray2FrontEndOptions(qxArray const* array) {
  auto options = std::make_unique<FrontEndOptions>();
  // Comes before the struct check, so an empty array of any class gives the defaults.
  if (!array || qxIsEmpty(array)) return options;
  if (!qxIsStruct(array) || !qxIsScalar(array)) refuse("The options must be a single structure.");

  for (int i = 0; i < qxGetNumberOfFields(array); ++i) {
    std::string const name = qxGetFieldNameByNumber(array, i);
    if (!readOption({name, qxGetFieldByNumber(array, 0, i)}, *options)) {
      refuse("There is no option \"" + name + "\".");
    }
  }
  return options;
}

}  // namespace cgfe::frontend

namespace cxxfe::mi {

qxArray* FrontEndXfnUtil::msgList2QxArray(MessageList const& messages, bool includeRemarks) {
  static constexpr char const* kFields[] = {"Kind", "File", "Line", "Column", "Text"};
  // Indexed by the value of Message::Kind, so the order must follow that enumeration.
  static constexpr char const* kKinds[] = {"remark", "warning", "error"};

  // Filtered first, because the row count is needed to create the array.
  std::vector<Message const*> shown;
  for (Message const& message : messages) {
    if (includeRemarks || message.kind != Message::Kind::kRemark) shown.push_back(&message);
  }

  auto array = matrix::adopt(qxCreateStructMatrix(shown.size(), 1, std::size(kFields), kFields));
  for (qxSize i = 0; i < shown.size(); ++i) {
    Message const& message = *shown[i];
    // Same order as kFields, as the values are stored by field number.
    matrix::unique_array values[] = {matrix::text(kKinds[static_cast<int>(message.kind)]),
                                     matrix::text(message.file), matrix::scalar(message.line),
                                     matrix::scalar(message.column), matrix::text(message.text)};
    int field = 0;
    // The struct array takes each value over, hence the release.
    for (auto& value : values) qxSetFieldByNumber(array.get(), i, field++, value.release());
  }
  return matrix::to_vexor(std::move(array));
}

}  // namespace cxxfe::mi
