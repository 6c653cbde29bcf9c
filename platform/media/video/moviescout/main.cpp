// moviescout -file MOVIE
//
// Prints a movie's frame times, codecs and audio channel count as a property list in XML. It runs in a
// process of its own, so that a file which brings a demuxer down does not take the application with it.

#include <plist/plist.h>

#include <iostream>
#include <string_view>

#include "platform/media/video/qtkit/frame_table.hpp"

namespace {

plist_t frameTimes(qtkit::FrameTable const& table) {
  plist_t const times = plist_new_array();
  for (std::size_t index = 0; index < table.size(); ++index) {
    qtkit::QTTime const time = table.time(index);
    plist_t const entry = plist_new_array();
    for (std::int64_t const field : {time.timeValue, time.timeScale, time.flags}) {
      plist_array_append_item(entry, plist_new_uint(field));
    }
    plist_array_append_item(times, entry);
  }
  return times;
}

// FFmpeg's codec names are plain ASCII words.
plist_t codecName(AVStream const& stream) {
  return plist_new_string(avcodec_get_name(stream.codecpar->codec_id));
}

void describe(std::string const& path) {
  multimedia::io::InputFile const file(path);
  qtkit::Demuxer demuxer(file);
  qtkit::FrameTable const table(demuxer);

  std::unique_ptr<void, void (*)(plist_t)> const facts(plist_new_dict(), plist_free);
  if (AVStream const* const video = demuxer.video()) {
    plist_dict_set_item(facts.get(), "VideoCodecName", codecName(*video));
    plist_dict_set_item(facts.get(), "VideoFrameTimes", frameTimes(table));
  }
  if (AVStream const* const audio = demuxer.audio()) {
    plist_dict_set_item(facts.get(), "AudioCodecName", codecName(*audio));
    plist_dict_set_item(facts.get(), "AudioChannels", plist_new_uint(audio->codecpar->ch_layout.nb_channels));
  }

  char* text = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(facts.get(), &text, &length);
  std::unique_ptr<char, void (*)(char*)> const xml(text, plist_to_xml_free);
  if (!xml || !std::cout.write(xml.get(), length).flush())
    throw std::runtime_error("Cannot print the description.");
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 3 || std::string_view(argv[1]) != "-file") {
    std::cerr << "usage: moviescout -file MOVIE\n";
    return 2;
  }
  describe(argv[2]);
  return 0;
} catch (std::exception const& failure) {
  std::cerr << "moviescout: " << failure.what() << '\n';
  return 1;
}
