/*
 * Builds a Motion JPEG 2000 movie in memory out of nested boxes, each led by its own length.
 * Frames are first compressed by an external program and kept in their track as code-streams.
 * Assembly then wraps each sample, appends it to one media buffer shared by the tracks and notes
 * its absolute offset in the track's tables. Those offsets hold only because the opening boxes are
 * sized beforehand and the media box follows them directly.
 */
#include "tests/video/mj2_writer.hpp"

namespace test {
namespace {

constexpr int kTimeScale = 600;
constexpr int kPeriod = 24;

std::string zeros(std::size_t count) { return std::string(count, '\0'); }

std::string words(std::initializer_list<std::uint64_t> values) {
  std::string bytes;
  for (std::uint64_t const value : values) bytes += bigEndian(value, 4);
  return bytes;
}

std::string sampleEntry(Mj2Track const& track) {
  if (track.handler != "vide") return box("twos", zeros(6) + bigEndian(1, 2) + zeros(20));
  // Height comes before width here, the reverse of the sample entry below. The depth is stored
  // less one, with the sign in the top bit: 8 unsigned bits give 7, 16 signed bits give 143.
  std::string const image = words({unsigned(track.height), unsigned(track.width)}) +
                            bigEndian(track.components, 2) +
                            static_cast<char>(track.bits - 1 + 128 * track.isSigned) + '\7' + zeros(2);
  return box("mjp2", zeros(6) + bigEndian(1, 2) + zeros(16) + bigEndian(track.width, 2) +
                         bigEndian(track.height, 2) + words({72 << 16, 72 << 16, 0}) + bigEndian(1, 2) +
                         zeros(32) + words({0x0018ffff}) +
                         box("jp2h", box("ihdr", image) + box("colr", track.colour) + track.moreHeaderBoxes));
}

// Appends the samples to `data`, which lies at `dataOffset` in the file.
std::string trackBox(Mj2Track const& track, std::uint64_t id, std::string& data, std::size_t dataOffset) {
  std::uint64_t const count = track.codestreams.size();
  std::uint64_t chunks = 0;
  std::string sizes;
  std::string offsets;
  for (std::size_t i = 0; i < count; ++i) {
    // Samples 0 to 4 fall into chunks 0 | 1, 2 | 3, 4, matching the two stsc entries below. The
    // offset is taken after the gap, so it points at the jp2c box itself.
    if (i == 0 || i % 2 == 1) {
      data += "gap";
      offsets += bigEndian(dataOffset + data.size(), track.wideOffsets ? 8 : 4);
      ++chunks;
    }
    data += box("jp2c", track.codestreams[i]);
    sizes += words({8 + track.codestreams[i].size()});
  }
  std::string const tables =
      box("stsd", words({0, 1}) + sampleEntry(track)) + box("stts", words({0, 1, count, kPeriod})) +
      box("stsc", words({0, 2, 1, 1, 1, 2, 2, 1})) + box("stsz", words({0, 0, count}) + sizes) +
      box(track.wideOffsets ? "co64" : "stco", words({0, chunks}) + offsets);
  std::string const media = box("mdhd", words({0, 0, 0, kTimeScale, count * kPeriod, 0})) +
                            box("hdlr", zeros(8) + track.handler + zeros(13)) +
                            box("minf", box("stbl", tables));
  return box("trak", box("tkhd", words({3, 0, 0, id, 0, count * kPeriod}) + zeros(60)) + box("mdia", media));
}

}  // namespace

std::string box(char const* type, std::string const& content) {
  return words({8 + content.size()}) + type + content;
}

void Mj2Track::addFrame(std::string const& planes, std::string const& subsampling,
                        std::string const& options) {
  TempFolder const folder;
  std::string format;
  // A 48 by 34 frame of three unsigned 8-bit components gives "48,34,3,8,u", and the subsampling
  // follows the sign letter with no separator.
  for (int const field : {width, height, components, bits}) format += std::to_string(field) + ",";
  run("opj_compress -i " + folder.write("in.rawl", planes) + " -o " + folder / "out.j2k" + " -F " + format +
      (isSigned ? "s" : "u") + subsampling + " " + options);
  codestreams.push_back(readFile(folder / "out.j2k"));
}

std::string mj2File(std::vector<Mj2Track> const& tracks) {
  std::string const opening = box("jP  ", "\r\n\x87\n") + box("ftyp", "mjp2" + zeros(4) + "mjp2");
  std::string movie = box("mvhd", words({0, 0, 0, kTimeScale}) + zeros(84));
  std::string data;
  // The opening takes 32 bytes and the mdat header 8, so the first sample, behind its gap, lies at
  // 43. The loop must finish before mdat is boxed, as it fills the data.
  for (std::size_t i = 0; i < tracks.size(); ++i)
    movie += trackBox(tracks[i], i + 1, data, opening.size() + 8);
  return opening + box("mdat", data) + box("moov", movie);
}

}  // namespace test
