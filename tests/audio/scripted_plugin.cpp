// An audio-file plug-in that does what the file beside it, "<library>.script", says:
//
//   PRIORITY ANSWER [TYPE...]
//
// It answers every file with "accept", "decline", "crash" (an exception of another kind), or a rejection of
// any other name. With "null" or "throw" its factory fails. It reads all the types, and writes the first.

#include <fstream>

#include "platform/foundation/shared_library.hpp"
#include "platform/media/audio/plugin_info.hpp"

namespace {

using namespace audio::file;

struct Script {
  int priority = 0;
  std::string answer;
  std::vector<FormatInfo> types;
};

Script readScript() {
  static char const kAnchor = 0;
  std::ifstream file(utModuleNameFromAddress(&kAnchor) + ".script");
  Script script;
  file >> script.priority >> script.answer;
  for (std::string type; file >> type;) script.types.emplace_back(type);
  return script;
}

class ScriptedInfo final : public PluginInfo {
 public:
  explicit ScriptedInfo(Script script) : script_(std::move(script)) {}

  PluginPriority getPriority() const override { return PluginPriority{script_.priority}; }
  void checkRead(std::u16string const&) const override { answer<plugin::ReadNotSupportedException>(); }
  void checkWrite(std::u16string const&) const override { answer<plugin::WriteNotSupportedException>(); }
  std::vector<FormatInfo> getReadableFormats() const override { return script_.types; }
  std::vector<FormatInfo> getWriteableFormats() const override {
    return {script_.types.begin(), script_.types.begin() + !script_.types.empty()};
  }

 private:
  template <class NotSupported>
  void answer() const {
    if (script_.answer == "decline") throw NotSupported();
    if (script_.answer == "crash") throw std::logic_error("crash");
    if (script_.answer != "accept") throw plugin::Exception(script_.answer, "why");
  }

  Script script_;
};

}  // namespace

PluginInfo* createPluginInfo() {
  Script script = readScript();
  if (script.answer == "throw") throw 1;
  return script.answer == "null" ? nullptr : new ScriptedInfo(std::move(script));
}
