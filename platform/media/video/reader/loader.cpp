/*
 * Loads plug-in libraries and finds one that can open a given file. Each library hands over one
 * controller; the set ranks its plug-ins for the file name and asks them in turn, and a refusal
 * leads on to the next. The size helpers turn what an open reader reports into bytes for the
 * caller's buffer.
 */
#include "platform/media/video/reader/loader.hpp"

#include <strings.h>

#include <algorithm>
#include <exception>

#include "platform/foundation/i18n.hpp"
#include "platform/media/video/reader/exceptions.hpp"

namespace multimedia::reader::plugin {
namespace {

bool listsExtensionOf(Plugin const& plugin, std::u16string const& filename) {
  // Only the part after the last dot counts: clip.old.MOV has the extension MOV, which matches a
  // listed mov.
  std::size_t const dot = filename.rfind(u'.');
  if (dot == filename.npos) return false;
  std::string const extension = fl::i18n::to_string(filename.substr(dot + 1));
  return std::ranges::any_of(plugin.control().getSupportedFormats(), [&](FileFormatInfo const& format) {
    return strcasecmp(format.extension.c_str(), extension.c_str()) == 0;
  });
}

}  // namespace

Plugin::Plugin(std::string const& library) : library_(fl::libraryFile(library)) {
  if (auto* const create = library_.find<IControl*()>("createPlugin")) control_.reset(create());
  // Also refuses a library whose createPlugin answers null.
  if (!control_) throw PluginRequirementException(library + " is not a video reader plug-in.");
}

std::unique_ptr<IFileReader> Plugin::open(std::u16string const& filename, IEventHandler* handler) const {
  return std::unique_ptr<IFileReader>(control_->createFileReader(filename, handler));
}

PluginSet::PluginSet() : PluginSet({"libmjpegreader", "libmj2reader", "libqtkitreader"}) {}

PluginSet::PluginSet(std::vector<std::string> const& libraries) {
  for (std::string const& library : libraries) plugins_.emplace_back(library);
}

std::unique_ptr<IFileReader> PluginSet::open(std::u16string const& filename, IEventHandler* handler) const {
  struct Candidate {
    std::pair<bool, std::int32_t> rank;
    Plugin const* plugin;
  };
  std::vector<Candidate> candidates;
  for (Plugin const& plugin : plugins_) {
    candidates.push_back({{listsExtensionOf(plugin, filename), plugin.control().getPriority()}, &plugin});
  }
  // True ranks above false, so a plug-in that lists the extension at priority 1 goes before one
  // that does not at priority 9. Equal ranks keep their loading order.
  std::ranges::stable_sort(candidates, std::greater(), &Candidate::rank);

  std::exception_ptr firstRefusal;
  for (Candidate const& candidate : candidates) {
    try {
      return candidate.plugin->open(filename, handler);
    } catch (Exception const&) {
      // Keeps the refusal of the best-ranked plug-in. Exceptions of other kinds are not caught
      // here and end the search.
      if (!firstRefusal) firstRefusal = std::current_exception();
    }
  }
  if (firstRefusal) std::rethrow_exception(firstRefusal);
  // Reached only when the set has no plug-ins.
  throw InitializationFailedException();
}

std::size_t nativeFrameBytes(IFileReader const& reader) {
  std::size_t const channels = reader.getNumColorChannels();
  // The bit depth covers all channels: with three, 24 bits give one byte a sample and 30 bits give
  // two.
  std::size_t const sampleBytes = reader.getBitDepth() > 8 * channels ? 2 : 1;
  return sampleBytes * channels * reader.getWidth() * reader.getHeight();
}

std::size_t frameBytes(IFileReader const& reader) {
  // Palette video reports one channel, yet is delivered in colour unless it is read natively.
  bool const hasPalette = reader.getVideoFormat() == "Indexed" || reader.getVideoFormat() == "Grayscale";
  return nativeFrameBytes(reader) * (hasPalette ? 3 : 1);
}

}  // namespace multimedia::reader::plugin
