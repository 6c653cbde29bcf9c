/*
 * Finds the first video stream of an AVI file and lists where its frames lie. findVideoStream()
 * goes down from the outer list through the headers to the stream's own chunks, reads format and
 * rate, and then has a FrameFinder try its sources in turn until one yields frames. All of this
 * rests on chunkAt(), which decodes one chunk header at a given offset. Sizes and offsets are
 * taken as the file claims them, so the extents returned still need checking against the file's
 * size before they are read.
 */
#include "platform/media/video/avi/video_stream.hpp"

#include <algorithm>

namespace avi {
namespace {

using multimedia::io::FormatError;
using multimedia::io::InputFile;
using multimedia::io::LittleEndianReader;
using Frames = std::vector<Extent>;

// A chunk starts with a 4-byte name and a 4-byte size; a list adds 4 bytes for its type.
constexpr std::uint64_t kChunkHeaderBytes = 8;
constexpr std::uint64_t kListHeaderBytes = 12;

struct Chunk {
  std::string name;  // of a list, its type
  bool isList;
  Extent content;  // of a list, what follows its type

  std::uint64_t end() const { return content.offset + content.size; }
  // Chunks of odd size are followed by a padding byte that the size leaves out: content at 20 of
  // size 5 ends at 25, and the next chunk starts at 26.
  std::uint64_t next() const { return end() + content.size % 2; }
};

// Yields nothing if the file ends within the header; whether the content fits is not checked. A
// list's size includes its type, which `content` leaves out: a list at 0 with a size of 100 has
// its content at 12 with a size of 96, and both ways it ends at 108.
std::optional<Chunk> chunkAt(InputFile const& file, std::uint64_t offset) {
  std::uint8_t header[kListHeaderBytes];
  std::size_t const count = file.readInto(header, offset);
  if (count < kChunkHeaderBytes) return {};
  LittleEndianReader in({header, count});
  std::string_view const id = in.code();
  std::uint64_t const size = in.u32();
  if (id != "RIFF" && id != "LIST") return Chunk{std::string(id), false, {offset + kChunkHeaderBytes, size}};
  if (count < kListHeaderBytes) return {};
  // A recording that was never finished still has 0 for the sizes of its outer lists.
  return Chunk{std::string(in.code()), true, {offset + kListHeaderBytes, size < 4 ? file.size() : size - 4}};
}

std::vector<Chunk> chunksIn(InputFile const& file, Extent extent) {
  std::vector<Chunk> chunks;
  for (std::uint64_t at = extent.offset; at + kChunkHeaderBytes <= extent.offset + extent.size;) {
    std::optional<Chunk> const chunk = chunkAt(file, at);
    // Stops at zeroed space, which would otherwise count as one empty chunk for every 8 bytes.
    if (!chunk || chunk->name.front() == '\0') break;
    chunks.push_back(*chunk);
    at = chunk->next();
  }
  return chunks;
}

// The result points into `chunks`, which must outlive it. Of several chunks with the name, the
// first is taken.
Chunk const* find(std::vector<Chunk> const& chunks, std::string_view name) {
  auto const found = std::ranges::find(chunks, name, &Chunk::name);
  return found == chunks.end() ? nullptr : &*found;
}

std::vector<std::uint8_t> contentOf(InputFile const& file, Chunk const* chunk) {
  return chunk ? file.read(chunk->content.offset, chunk->content.size) : std::vector<std::uint8_t>();
}

// The three ways to find the frames of one stream. An index that is absent or damaged yields none.
class FrameFinder {
 public:
  // Chunk names carry the stream's number in two digits: stream 3 has the prefix "03".
  FrameFinder(InputFile const& file, std::size_t stream)
      : file_(file), prefix_((stream < 10 ? "0" : "") + std::to_string(stream)) {}

  Frames fromOpenDmlIndex(Chunk const* index) const try {
    Frames frames;
    std::vector<std::uint8_t> const bytes = contentOf(file_, index);
    LittleEndianReader in(bytes);
    // Moves `in` on to the first entry. The index lists either frames or the places of further
    // indexes; in the first case appendIndexedFrames() starts again from the header.
    IndexHeader const header(in);
    if (header.listsFrames) {
      appendIndexedFrames(bytes, frames);
      return frames;
    }
    std::uint64_t previousEnd = 0;
    for (std::uint32_t i = 0; i < header.entries; ++i) {
      // Reads only the file offset that opens the entry. Taking the entry as a whole moves `in`
      // past its remaining fields.
      std::optional<Chunk> const part = chunkAt(file_, LittleEndianReader(in.take(header.entryBytes)).u64());
      // Parts that overlap could multiply a small file into any number of frames.
      if (!part || part->content.offset < previousEnd) return {};
      previousEnd = part->end();
      appendIndexedFrames(contentOf(file_, &*part), frames);
    }
    return frames;
  } catch (FormatError const&) {
    // Frames gathered before the damage are dropped too, so that the caller turns to another
    // source instead of using a partial list.
    return {};
  }

  Frames fromLegacyIndex(Chunk const* index, Chunk const* movie) const {
    if (!index || !movie || index->end() > file_.size()) return {};
    Frames frames;
    std::vector<std::uint8_t> const bytes = contentOf(file_, index);
    for (LittleEndianReader in(bytes); in.rest().size() >= 16;) {
      bool const wanted = isFrame(in.code());
      // Read for unwanted entries as well, to get past them. The entry gives the place of the
      // chunk's header, and the frame's bytes start 8 further on.
      Extent const frame{in.skip(4).u32() + kChunkHeaderBytes, in.u32()};
      if (wanted) frames.push_back(frame);
    }
    if (frames.empty()) return {};

    // Offsets count from the type of the `movi` list or from the start of the file, and nothing says which.
    for (std::uint64_t const base : {movie->content.offset - 4, std::uint64_t{0}}) {
      // A base is accepted if the first frame's chunk is found there with a fitting name and the
      // same size. With a `movi` list at 2000, its content is at 2012 and the first base is 2008;
      // an entry with offset 4 was stored as 12, so the header is sought at 2008 + 12 - 8 = 2012.
      std::optional<Chunk> const first = chunkAt(file_, base + frames[0].offset - kChunkHeaderBytes);
      if (!first || !isFrame(first->name) || first->content.size != frames[0].size) continue;
      for (Extent& frame : frames) frame.offset += base;
      return frames;
    }
    return {};
  }

  // Steps into the lists that can hold frames, so it needs neither their sizes nor recursion.
  Frames byWalking() const {
    Frames frames;
    // Just inside the outer list. Every step moves on by at least 8 bytes, so the walk ends when
    // the file does. Unlike chunksIn(), it crosses zeroed space, 8 bytes at a time.
    std::uint64_t at = kListHeaderBytes;
    while (std::optional<Chunk> const chunk = chunkAt(file_, at)) {
      if (!chunk->isList && isFrame(chunk->name)) frames.push_back(chunk->content);
      bool const enter =
          chunk->isList && (chunk->name == "movi" || chunk->name == "rec " || chunk->name == "AVIX");
      at = enter ? chunk->content.offset : chunk->next();
    }
    return frames;
  }

 private:
  // The initialisers read the header in sequence and run in the order in which the members are
  // declared, so that order must stay the order of the fields in the file.
  struct IndexHeader {
    explicit IndexHeader(LittleEndianReader& in)
        : entryBytes(4 * in.u16()),
          listsFrames(in.skip(1).u8() == 1),
          entries(in.u32()),
          base(in.skip(4).u64()) {
      in.skip(4);
    }

    std::size_t entryBytes;
    bool listsFrames;  // rather than further indexes
    std::uint32_t entries;
    std::uint64_t base;
  };

  static void appendIndexedFrames(multimedia::io::Bytes index, Frames& frames) {
    constexpr std::uint32_t kNotAKeyFrame = 0x80000000;
    LittleEndianReader in(index);
    IndexHeader const header(in);
    // A further index may not point to yet another one, which limits the depth to two levels.
    if (!header.listsFrames) throw FormatError("An AVI index lists no frames.");
    for (std::uint32_t i = 0; i < header.entries; ++i) {
      LittleEndianReader entry(in.take(header.entryBytes));
      // These offsets lead straight to the frame's bytes, so no chunk header is added as for
      // `idx1`. The top bit of the size is a flag: 0x80001000 means 0x1000 bytes.
      frames.push_back({header.base + entry.u32(), entry.u32() & ~kNotAKeyFrame});
    }
  }

  bool isFrame(std::string_view id) const {
    return id.starts_with(prefix_) && (id.ends_with("db") || id.ends_with("dc"));
  }

  InputFile const& file_;
  std::string prefix_;
};

double frameRateOf(multimedia::io::Bytes streamHeader) {
  LittleEndianReader in(streamHeader);
  double const scale = in.skip(20).u32();
  double const rate = in.u32();
  // A rate of 30000 with a scale of 1001 gives about 29.97 frames a second. A zero in either would
  // make the quotient useless.
  if (scale == 0 || rate == 0) throw FormatError("The AVI video has no frame rate.");
  return rate / scale;
}

}  // namespace

std::optional<VideoStream> findVideoStream(InputFile const& file) {
  std::optional<Chunk> const riff = chunkAt(file, 0);
  if (!riff || !riff->isList || riff->name != "AVI ") throw FormatError("This is not an AVI file.");
  std::vector<Chunk> const parts = chunksIn(file, riff->content);
  Chunk const* const headers = find(parts, "hdrl");
  if (!headers || headers->end() > file.size()) throw FormatError("The AVI file lacks its headers.");

  std::vector<Chunk> streams = chunksIn(file, headers->content);
  // Leaves only the stream lists, so that a position in `streams` is the stream number used in
  // chunk names. Streams of other kinds must stay, as they count too.
  std::erase_if(streams, [](Chunk const& chunk) { return chunk.name != "strl"; });
  for (std::size_t number = 0; number < streams.size(); ++number) {
    std::vector<Chunk> const chunks = chunksIn(file, streams[number].content);
    std::vector<std::uint8_t> const header = contentOf(file, find(chunks, "strh"));
    if (LittleEndianReader(header).code() != "vids") continue;

    VideoStream video{BitmapFormat(contentOf(file, find(chunks, "strf"))), frameRateOf(header), {}};
    FrameFinder const finder(file, number);
    std::optional<Chunk> const extension = chunkAt(file, riff->next());
    bool const isExtended = extension && extension->name == "AVIX";  // `idx1` covers only the first list
    video.frames = finder.fromOpenDmlIndex(find(chunks, "indx"));
    // With a second outer list, `idx1` would yield a list that looks complete but lacks the later
    // frames, so the walk is used instead.
    if (video.frames.empty() && !isExtended) {
      video.frames = finder.fromLegacyIndex(find(parts, "idx1"), find(parts, "movi"));
    }
    if (video.frames.empty()) video.frames = finder.byWalking();
    return video;
  }
  return {};
}

}  // namespace avi
