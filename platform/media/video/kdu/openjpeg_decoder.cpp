#include "platform/media/video/kdu/openjpeg_decoder.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <vector>

#include "platform/media/video/kdu/boxes.hpp"
#include "platform/media/video/kdu/messages.hpp"

namespace kdu {
namespace {

template <class T>
std::unique_ptr<T, void (*)(T*)> own(T* object, void (*destroy)(T*)) {
  if (!object) throw std::bad_alloc();
  return {object, destroy};
}

struct memory_input {
  static OPJ_SIZE_T read(void* buffer, OPJ_SIZE_T wanted, void* self) {
    auto& input = *static_cast<memory_input*>(self);
    std::size_t const count = std::min(wanted, input.bytes.size() - input.position);
    if (count == 0) return static_cast<OPJ_SIZE_T>(-1);
    std::memcpy(buffer, &input.bytes[input.position], count);
    input.position += count;
    return count;
  }

  static OPJ_BOOL seek(OPJ_OFF_T position, void* self) {
    auto& input = *static_cast<memory_input*>(self);
    if (position < 0 || position > std::ssize(input.bytes)) return OPJ_FALSE;
    input.position = position;
    return OPJ_TRUE;
  }

  static OPJ_OFF_T skip(OPJ_OFF_T count, void* self) {
    return seek(static_cast<memory_input*>(self)->position + count, self) ? count : -1;
  }

  std::span<std::uint8_t const> bytes;
  std::size_t position = 0;
};

// A fixed buffer: a callback from C must not throw, and a damaged image can have something to say of each
// block.
class message_log {
 public:
  static void append(char const* message, void* self) {
    auto& log = *static_cast<message_log*>(self);
    std::lock_guard const lock(log.mutex_);
    log.length_ += std::string_view(message).copy(log.text_ + log.length_, sizeof log.text_ - log.length_);
  }

  std::string text() const { return {text_, length_}; }

 private:
  std::mutex mutex_;
  char text_[2048];
  std::size_t length_ = 0;
};

constexpr std::size_t tile_part_length_at = 6;  // bytes past the start of its marker

// Where the first tile-part that claims to run past the end of the code-stream starts, if one does. OpenJPEG,
// when it is lenient, allocates the claimed length before it reads, so a few damaged bytes could ask for
// gigabytes. The walk stops where the markers stop making sense, and leaves the rest to OpenJPEG.
std::optional<std::size_t> overlong_tile_part(std::span<std::uint8_t const> bytes) {
  constexpr std::uint16_t start_of_tile_part = 0xff90;
  constexpr std::size_t marker_bytes = 2, tile_part_header_bytes = 12;
  try {
    BigEndianReader in(bytes);
    in.skip(marker_bytes);  // SOC
    for (std::uint16_t marker; (marker = in.u16()) != start_of_tile_part;) {
      std::uint16_t const length = in.u16();
      if (marker >> 8 != 0xff || length < 2) return {};
      in.skip(length - 2);
    }
    while (true) {
      std::size_t const start = bytes.size() - in.rest().size() - marker_bytes;
      std::uint32_t const length = in.skip(tile_part_length_at - marker_bytes).u32();
      if (length == 0) return {};  // the last one, up to the end
      if (length > bytes.size() - start) return start;
      if (length < tile_part_header_bytes) return {};
      in = BigEndianReader(bytes.subspan(start + length));
      if (in.u16() != start_of_tile_part) return {};
    }
  } catch (multimedia::io::FormatError const&) {
    return {};
  }
}

// OpenJPEG allocates the samples of every image anew, four bytes each, and frees them with the image: 25 MB
// for a 1080p frame. glibc hands the top of its heap back to the system once more than twice its mapping
// threshold lies free there, and the threshold follows the largest block unmapped so far: here one plane, so
// the limit is 16.6 MB. Whether the freed planes reach the top depends on what was allocated after them,
// which the timing of OpenJPEG's threads settles in the first frames of a process. Where they do, every frame
// is decoded into fresh pages that all the threads fault in at once, and the process decodes at some 60% of
// its speed until it ends. glibc raises the threshold to the size of any block of up to 32 MiB (on 64 bits)
// that it unmaps, so one such block, freed once, keeps the planes of images up to 8M samples a component in
// the heap. Limits that the program set itself (mallopt, GLIBC_TUNABLES) stay as they are: glibc then moves
// them no more.
void keep_planes_in_heap() {
#if defined(__GLIBC__)
  static std::once_flag once;
  std::call_once(once, [] {
    constexpr std::size_t largest_moving_threshold = sizeof(long) * (4 << 20);
    void* volatile const block = std::malloc(largest_moving_threshold - 2 * 4096);  // mapped, with its header
    std::free(block);
  });
#endif
}

// Null if it fails. The workers have ended when this returns.
std::shared_ptr<opj_image_t> decode(memory_input input, int workers, bool resilient, message_log& errors,
                                    message_log& warnings) {
  constexpr std::size_t buffer_bytes = 1 << 16;
  auto const stream = own(opj_stream_create(buffer_bytes, OPJ_TRUE), opj_stream_destroy);
  opj_stream_set_user_data(stream.get(), &input, nullptr);
  opj_stream_set_user_data_length(stream.get(), input.bytes.size());
  opj_stream_set_read_function(stream.get(), memory_input::read);
  opj_stream_set_seek_function(stream.get(), memory_input::seek);
  opj_stream_set_skip_function(stream.get(), memory_input::skip);

  auto const codec = own(opj_create_decompress(OPJ_CODEC_J2K), opj_destroy_codec);
  opj_set_error_handler(codec.get(), message_log::append, &errors);
  opj_set_warning_handler(codec.get(), message_log::append, &warnings);
  opj_dparameters_t parameters;
  opj_set_default_decoder_parameters(&parameters);
  if (!opj_setup_decoder(codec.get(), &parameters)) return nullptr;
  opj_decoder_set_strict_mode(codec.get(), !resilient);
  opj_codec_set_threads(codec.get(), workers);  // if they cannot be had, this thread does the work

  opj_image_t* header = nullptr;
  bool const has_header = opj_read_header(stream.get(), codec.get(), &header);
  std::shared_ptr<opj_image_t> const image(header, opj_image_destroy);
  if (!has_header || !opj_decode(codec.get(), stream.get(), image.get())) return nullptr;
  auto const has_samples = [](opj_image_comp_t const& plane) {
    return plane.data && plane.w > 0 && plane.h > 0;
  };
  return std::all_of(image->comps, image->comps + image->numcomps, has_samples) ? image : nullptr;
}

}  // namespace

std::shared_ptr<opj_image_t const> decode_codestream(std::span<std::uint8_t const> bytes, int workers,
                                                     bool resilient) {
  message_log errors;
  message_log warnings;
  // Strict decoding refuses such a tile-part by itself. A lenient one reads what there is of it: a length of
  // zero marks the last tile-part, which runs up to the end.
  std::vector<std::uint8_t> mended;
  if (auto const start = resilient ? overlong_tile_part(bytes) : std::nullopt) {
    mended.assign(bytes.begin(), bytes.end());
    std::fill_n(&mended[*start + tile_part_length_at], 4, 0);
    bytes = mended;
    report_warning("A tile-part runs past the end of the code-stream; what there is of it is read.");
  }
  keep_planes_in_heap();
  auto const image = decode({bytes}, workers, resilient, errors, warnings);
  // An error that decoding got over is only worth a warning.
  std::string const warning = warnings.text() + (image ? errors.text() : "");
  if (!warning.empty()) report_warning(warning);
  if (!image) report_error("The code-stream cannot be decoded.\n" + errors.text());
  return image;
}

}  // namespace kdu
