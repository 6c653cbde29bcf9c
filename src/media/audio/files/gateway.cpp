// audiofileext: the interpreter's way to the audio-file plug-in manager. docs/audio.md lists the commands.

#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "foundation/errors/raise.hpp"
#include "media/audio/files/plugin_manager.hpp"
#include "platform/arrays/matrix.hpp"
#include "platform/catalogs/mediamsgs/audiofile.hpp"
#include "platform/runtime/xfn.hpp"

namespace audio::file {
namespace {

using Inputs = std::span<qxArray const* const>;  // the command's name comes first

// What lives from one call to the next. The two libraries are only kept loaded, for the host to use.
std::unique_ptr<PluginManager> manager;
std::unique_ptr<tamutil::PluginLoader> converterLoader;
std::unique_ptr<tamutil::PluginLoader> filterLoader;
bool holdsBundle = false;

qxArray const* textInput(Inputs inputs, std::size_t index) {
  if (index >= inputs.size()) matrix::detail::error_minrhs();
  qxArray const* const input = inputs[index];
  bool const isText = qxIsCharVector(input) || (input && qxIsChar(input) && qxIsEmpty(input));
  if (!isText) qxErrMsg(qxERR_NOT_CHAR_ROW);
  return input;
}

std::string narrowInput(Inputs inputs, std::size_t index) {
  return matrix::get_string(textInput(inputs, index), fl::i18n::codecvt_ustring_to_string("", true));
}

template <class Error>
qxArray* makeRefusal(Error const& error) {
  char const* const fields[] = {"Name", "What"};
  qxArray* const refusal = qxCreateStructMatrix(1, 1, 2, fields);
  qxSetField(refusal, 0, "Name", qxCreateString(error.name()));
  qxSetField(refusal, 0, "What", qxCreateString(error.what()));
  return refusal;
}

void destroy() {
  manager.reset();
  converterLoader.reset();
  filterLoader.reset();
  if (std::exchange(holdsBundle, false)) xfnUnlock();
}

void initialize(Inputs inputs) {
  std::string const directory = narrowInput(inputs, 1);
  std::string const converterPath = narrowInput(inputs, 2);
  std::string const filterPath = narrowInput(inputs, 3);

  if (manager) destroy();
  if (!std::exchange(holdsBundle, true)) xfnLock();
  try {
    manager = std::make_unique<PluginManager>(directory);
  } catch (pluginmanager::PluginsNotFoundException const&) {
    qxErrMsgId(multimedia::audiofile::MissingPluginDependencies());
  } catch (pluginmanager::Exception const&) {
    // An installation without the directory has no audio-file support, which is no error.
  }
  converterLoader = std::make_unique<tamutil::PluginLoader>(converterPath, "createConverter");
  filterLoader = std::make_unique<tamutil::PluginLoader>(filterPath, "createFilter");
}

bool lacksCrossPlatformPlugin(pluginmanager::Exception const& error) {
  return std::string_view(error.name()) == "PluginTypeNotLoaded" &&
         std::string_view(error.what()) == PluginManager::PLUGIN_TYPE_CROSS_PFORM;
}

qxArray* lookUp(std::string (PluginManager::*find)(std::u16string const&) const, Inputs inputs) {
  if (!manager) return nullptr;
  std::u16string const fileName = matrix::get_ustring(textInput(inputs, 1));
  try {
    return qxCreateString((*manager.*find)(fileName).c_str());
  } catch (pluginmanager::Exception const& error) {
    if (lacksCrossPlatformPlugin(error)) qxErrMsgId(multimedia::audiofile::PluginRequirement("libsndfile"));
    return makeRefusal(error);
  } catch (plugin::Exception const& error) {
    return makeRefusal(error);
  }
}

qxArray* listTypes(std::vector<FormatInfo> (PluginManager::*list)() const) {
  if (!manager) return nullptr;
  std::vector<FormatInfo> const types = (*manager.*list)();
  fl::i18n::codecvt_string_to_ustring const converter("", true);
  qxArray* const cells = qxCreateCellMatrix(types.size(), 1);
  for (qxSize i = 0; i < types.size(); ++i) {
    qxSetCell(cells, i, matrix::to_vexor(matrix::create(types[i].getExtension(), converter)));
  }
  return cells;
}

// A command that is not known does nothing.
void runCommand(Inputs inputs, qxArray*& output) {
  std::string const command = narrowInput(inputs, 0);
  if (command == "initializePluginManager") {
    initialize(inputs);
  } else if (command == "destroyPluginManager") {
    destroy();
  } else if (command == "getPluginForRead") {
    output = lookUp(&PluginManager::getPluginForRead, inputs);
  } else if (command == "getPluginForWrite") {
    output = lookUp(&PluginManager::getPluginForWrite, inputs);
  } else if (command == "getReadableFileTypes") {
    output = listTypes(&PluginManager::getReadableFileTypes);
  } else if (command == "getWriteableFileTypes") {
    output = listTypes(&PluginManager::getWriteableFileTypes);
  }
}

}  // namespace
}  // namespace audio::file

void xfnFunction(int, qxArray* outputs[], int inputCount, qxArray const* inputs[]) {
  audio::file::runCommand({inputs, static_cast<std::size_t>(inputCount)}, outputs[0]);
}
