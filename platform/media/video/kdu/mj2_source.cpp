/*
 * Opens a Motion JPEG 2000 file and gives access to the images of its video tracks. Opening checks
 * the signature and brands, reads the whole 'moov' box into memory, and makes an entry for each
 * track. Image data stays in the file until open_image() reads the code-stream of the frame chosen
 * by seek_to_frame(). Exceptions from reading and parsing are passed on through the error sink.
 */
#include "platform/media/video/kdu/mj2_source.hpp"

#include <algorithm>

#include "platform/media/video/io/input_file.hpp"
#include "platform/media/video/kdu/messages.hpp"
#include "platform/media/video/kdu/sample_table.hpp"

namespace kdu {
namespace {

using multimedia::io::InputFile;
using Buffer = std::vector<std::uint8_t>;

// The content of the first box of a type within a stretch of the file, as far as the file has it.
std::optional<Buffer> read_box(InputFile const& file, sample_table::place within, std::string_view type) {
  if (within.offset >= file.size()) return {};
  // Clipping the size before adding keeps a huge one from overflowing. In a file of 100 bytes, a
  // stretch of 50 at 80 ends at 100.
  std::uint64_t const end = within.offset + std::min(within.size, file.size() - within.offset);
  for (std::uint64_t at = within.offset; end - at >= 8;) {
    // This may reach past a short box into the next, which is harmless because the lengths come
    // from the header itself. Only headers are read until the type matches.
    Buffer const bytes = file.read(at, box_header::max_bytes);
    box_header const header(bytes, end - at);
    at += header.header_bytes;
    if (header.type == type) return file.read(at, header.content_bytes);
    // The content was cut to the room left, so the position cannot pass the end and the loop's
    // subtraction cannot wrap.
    at += header.content_bytes;
  }
  return {};
}

bool is_motion_jpeg2000(InputFile const& file) {
  constexpr std::uint8_t signature[] = {0, 0, 0, 12, 'j', 'P', ' ', ' ', 0x0d, 0x0a, 0x87, 0x0a};
  if (!std::ranges::equal(file.read(0, sizeof signature), signature)) return false;
  Buffer const brands = read_box(file, {0, file.size()}, "ftyp").value_or(Buffer());
  // Goes through the whole content in steps of four bytes, so the main brand and the compatible
  // ones are both found.
  for (BigEndianReader in(brands); in.rest().size() >= 4;) {
    if (std::string_view const brand = in.code(); brand == "mjp2" || brand == "mj2s") return true;
  }
  return false;
}

// Shares ownership of the file, so the descriptor stays open as long as the track does. It holds
// one image at a time.
class stored_video final : public mj2_video_source {
 public:
  stored_video(std::shared_ptr<InputFile const> file, Bytes header, box_list const& tables,
               Bytes media_header)
      : mj2_video_source(image_header(header)), file_(std::move(file)), samples_(tables) {
    BigEndianReader in(media_header);
    std::size_t const time_bytes = in.u8() == 1 ? 8 : 4;
    // Passes the flags and the creation and modification times. Version 0 has 4-byte times, so 11
    // bytes are skipped after the version.
    timescale_ = in.skip(3 + 2 * time_bytes).u32();
    duration_ = in.number(time_bytes);
    // A track without frames is let through, as it has nothing to time.
    if (samples_.size() > 0 && (timescale_ == 0 || samples_.period() == 0)) {
      throw FormatError("A video track has no frame rate.");
    }
  }

  std::uint32_t get_timescale() const override { return timescale_; }
  std::int64_t get_num_frames() const override { return samples_.size(); }
  std::uint64_t get_duration() const override { return duration_; }
  std::uint32_t get_frame_period() const override { return samples_.period(); }

  void select_mode(int mode) override {
    if (mode != frame_mode) report_error("A video track can only be read frame by frame.");
  }

  bool seek_to_frame(std::int64_t index) override {
    if (index < 0 || index >= get_num_frames()) return false;
    // Only the position changes; an image already loaded stays until open_image() or
    // close_image().
    frame_ = index;
    return true;
  }

  void open_image() override {
    std::optional<Buffer> image;
    // The position starts at 0, so in an empty track this test fails and the error below is
    // reported.
    if (frame_ < samples_.size())
      image = reporting_errors([this] { return read_box(*file_, samples_[frame_], "jp2c"); });
    if (!image) report_error("Frame " + std::to_string(frame_) + " holds no code-stream.");
    // Reached only after a successful read, so a failure keeps the previous image.
    image_ = std::move(*image);
  }

  // Assigning a new buffer releases the memory, which clear() would keep. Views obtained from
  // bytes() end here.
  void close_image() override { image_ = Buffer(); }
  Bytes bytes() const override { return image_; }

 private:
  std::shared_ptr<InputFile const> file_;
  sample_table samples_;
  std::uint32_t timescale_;
  std::uint64_t duration_;
  std::uint64_t frame_ = 0;
  Buffer image_;
};

std::unique_ptr<mj2_video_source> read_video(std::shared_ptr<InputFile const> const& file,
                                             box_list const& media) {
  constexpr std::size_t entry_fields = 78;  // what every visual sample entry has before its boxes
  box_list const tables(box_list(media.get("minf")).get("stbl"));
  // Passes the version, flags and entry count, to reach the sample entries.
  std::optional<Bytes> const entry =
      box_list(BigEndianReader(tables.get("stsd")).skip(8).rest()).find("mjp2");
  // A video track in another format is no error; it is listed without a video.
  if (!entry) return nullptr;
  std::optional<Bytes> const header =
      box_list(BigEndianReader(*entry).skip(entry_fields).rest()).find("jp2h");
  if (!header) return nullptr;
  return std::make_unique<stored_video>(file, *header, tables, media.get("mdhd"));
}

}  // namespace

void jp2_family_src::open(std::string const& path) {
  // The member is assigned only on success, so a failed open keeps the earlier file.
  file_ = reporting_errors([&] { return std::make_shared<InputFile const>(path); });
}

int mj2_source::open(jp2_family_src const& source, bool return_if_incompatible) {
  close();
  return reporting_errors([&] {
    if (!source.file_) throw std::runtime_error("The file is not open.");
    if (!is_motion_jpeg2000(*source.file_)) {
      if (return_if_incompatible) return -1;
      throw FormatError("This is not a Motion JPEG 2000 file.");
    }
    // This buffer must outlive the loop, since the box lists below only point into it.
    std::optional<Buffer> const movie = read_box(*source.file_, {0, source.file_->size()}, "moov");
    if (!movie) throw FormatError("The file lacks a 'moov' box.");
    for (Bytes const track : box_list(*movie).all("trak")) {
      box_list const media(box_list(track).get("mdia"));
      // The handler type follows the version, flags and a reserved field, four bytes each for the
      // first two together and for the third.
      bool const is_video = BigEndianReader(media.get("hdlr")).skip(8).code() == "vide";
      // Tracks of other kinds are entered too, so positions in the list follow the file's order.
      tracks_.push_back(
          {is_video ? video_track : other_track, is_video ? read_video(source.file_, media) : nullptr});
    }
    return 1;
  });
}

}  // namespace kdu
