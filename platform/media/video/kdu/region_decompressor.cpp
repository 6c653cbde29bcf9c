/*
 * Decodes a whole code-stream at once and then hands out its rows in portions. start() has the
 * image decoded and builds one channel_renderer for each mapped channel; process() takes rows from
 * these, through palette, precision shift and YCC conversion where needed, and stores them with
 * the caller's gaps. The job carries the image and the rows still to do from one process() call to
 * the next, so start() must come first, and finish() lets go of it. Positions are rendered points,
 * which a step for each axis ties to the reference grid.
 */
#include "platform/media/video/kdu/region_decompressor.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/media/video/kdu/messages.hpp"
#include "platform/media/video/kdu/openjpeg_decoder.hpp"

namespace kdu {
namespace {

using row = std::vector<std::int32_t>;

// Rounds up, for `a` not negative and `b` above 0: 13 over 2 gives 7.
std::int32_t divide_up(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

// The distance between rendered samples on the reference grid.
kdu_coords rendered_step(kdu_codestream const& codestream, kdu_channel_mapping const& mapping,
                         kdu_expansion const& expansion) {
  if (mapping.channels.empty()) report_error("The channel mapping is not configured.");
  kdu_coords const reference = codestream.get_subsampling(mapping.channels[0].source_component);
  auto const along = [&](std::int32_t kdu_coords::*axis) -> std::int32_t {
    // A larger expansion makes a smaller step: subsampling 2 enlarged 2 to 1 gives 2 * 1 / 2 = 1.
    // Enlarged 3 to 1 it would be 2 / 3, which is no whole step and is refused.
    std::int64_t const scaled = std::int64_t{reference.*axis} * expansion.denominator.*axis;
    std::int64_t const numerator = expansion.numerator.*axis;
    if (numerator < 1 || scaled < 1 || scaled % numerator != 0)
      report_error("The expansion does not fit the subsampling.");
    return scaled / numerator;
  };
  return {along(&kdu_coords::y), along(&kdu_coords::x)};
}

// Gives the rows of one channel, on the rendered grid and at the rendering precision.
class channel_renderer {
 public:
  // Keeps references into the image and the mapping, so both must outlive it. The region must not
  // be empty, since the first column is read later.
  channel_renderer(opj_image_t const& image, kdu_channel_mapping::channel const& channel,
                   kdu_dims const& region, kdu_coords step)
      : plane_(plane_of(image, channel.source_component)),
        channel_(channel),
        step_y_(step.y),
        columns_(region.size.x),
        values_(region.size.x) {
    // The columns are the same for every row, so they are worked out once. With step 1,
    // subsampling 2 and x0 0, positions 0 to 3 take columns 0, 0, 1, 1.
    for (std::int32_t i = 0; i < region.size.x; ++i)
      columns_[i] = locate(region.pos.x + i, step.x, plane_.dx, plane_.x0, plane_.w);
    // Repeated, skipped or clamped columns break the run. Only an unbroken one can be copied, or
    // lent by samples(), as a block.
    is_contiguous_ =
        std::ranges::adjacent_find(columns_, [](auto a, auto b) { return b != a + 1; }) == columns_.end();
  }

  sample_type rendered_type() const { return {channel_.rendering_precision, source_type().is_signed}; }
  row& values() { return values_; }

  // Whether the component's own samples are the rendered ones, so that a row needs no render().
  bool is_plain() const {
    return is_contiguous_ && channel_.palette.entries.empty() &&
           source_type().precision == channel_.rendering_precision;
  }
  // Points into the decoded plane without a copy, so it is right only where is_plain() holds.
  std::span<std::int32_t const> samples(std::int32_t y) const {
    return {samples_of(y) + columns_.front(), values_.size()};
  }

  void render(std::int32_t y) {
    std::int32_t const* const samples = samples_of(y);
    if (is_contiguous_) {
      std::copy_n(samples + columns_.front(), values_.size(), values_.begin());
    } else {
      std::ranges::transform(columns_, values_.begin(),
                             [samples](std::int32_t column) { return samples[column]; });
    }
    // The palette comes before the shift, because source_type() then gives the precision of its
    // entries, not of the indices. An index past the end takes the last entry: 300 in a palette of
    // 256 reads entry 255.
    if (row const& entries = channel_.palette.entries; !entries.empty()) {
      for (std::int32_t& value : values_)
        value = entries[std::clamp<std::int32_t>(value, 0, entries.size() - 1)];
    }
    // 12 bits rendered at 8 shift right by 4, so 4095 becomes 255; 8 bits rendered at 10 shift
    // left by 2, so 255 becomes 1020.
    if (int const surplus = source_type().precision - channel_.rendering_precision; surplus != 0) {
      for (std::int32_t& value : values_) value = surplus > 0 ? value >> surplus : value << -surplus;
    }
  }

 private:
  static opj_image_comp_t const& plane_of(opj_image_t const& image, unsigned component) {
    if (component >= image.numcomps) report_error("A colour of the image has no component.");
    return image.comps[component];
  }

  // The component's sample at or before a rendered position; its first one for positions before that.
  static std::int32_t locate(std::int64_t position, std::int64_t step, std::int64_t subsampling,
                             std::int64_t first, std::int64_t count) {
    // Positions past the plane repeat its last sample, so a region may reach beyond the image. The
    // product is taken in 64 bits, where two 32-bit factors cannot overflow.
    return std::clamp<std::int64_t>(position * step / subsampling - first, 0, count - 1);
  }

  std::int32_t const* samples_of(std::int32_t y) const {
    return plane_.data + std::size_t{plane_.w} * locate(y, step_y_, plane_.dy, plane_.y0, plane_.h);
  }

  sample_type source_type() const {
    if (!channel_.palette.entries.empty()) return channel_.palette.type;
    return {static_cast<int>(plane_.prec), plane_.sgnd != 0};
  }

  opj_image_comp_t const& plane_;
  kdu_channel_mapping::channel const& channel_;
  std::int32_t step_y_;
  row columns_;
  bool is_contiguous_;
  row values_;
};

// The value that means no colour difference: 128 for 8 unsigned bits.
float middle_of(sample_type type) { return type.is_signed ? 0 : 1 << (type.precision - 1); }

// The colours take the luminance's precision and sign.
void convert_ycc_to_rgb(std::vector<channel_renderer>& channels) {
  sample_type const type = channels[0].rendered_type();
  // For 8 bits the range is 0 to 255 if unsigned and -128 to 127 if signed.
  float const lowest = middle_of(type) - static_cast<float>(1 << (type.precision - 1));
  float const highest = lowest + static_cast<float>((1 << type.precision) - 1);
  auto const sample = [=](float value) {
    return static_cast<std::int32_t>(std::rint(std::clamp(value, lowest, highest)));
  };
  auto const chroma_of = [&](channel_renderer const& channel) {
    float const middle = middle_of(channel.rendered_type());
    // Brings chroma of another precision to the luminance's scale: at 10 unsigned bits against 8,
    // 612 becomes (612 - 512) / 4 = 25.
    float const scale = std::ldexp(1.0f, type.precision - channel.rendered_type().precision);
    return [=](std::int32_t value) { return (value - middle) * scale; };
  };
  auto const blue_difference = chroma_of(channels[1]);
  auto const red_difference = chroma_of(channels[2]);

  row &first = channels[0].values(), &second = channels[1].values(), &third = channels[2].values();
  for (std::size_t i = 0; i < first.size(); ++i) {
    // All three are read before any is written, as the colours replace them in place. In 8
    // unsigned bits, 100, 128 and 228 give red 240, green 29 and blue 100.
    float const y = first[i], cb = blue_difference(second[i]), cr = red_difference(third[i]);
    first[i] = sample(y + 1.402f * cr);
    second[i] = sample(y - 0.344136f * cb - 0.714136f * cr);
    third[i] = sample(y + 1.772f * cb);
  }
}

// Narrowing keeps the low bits, so a signed -1 lands in an 8-bit buffer as 255. With a gap of 3
// the two samples in between stay untouched, which lets channels be interleaved.
template <class Sample>
void store(std::span<std::int32_t const> values, Sample* out, std::size_t gap) {
  if (gap == 1) {
    std::copy(values.begin(), values.end(), out);
  } else {
    for (std::size_t i = 0; i < values.size(); ++i) out[i * gap] = values[i];
  }
}

}  // namespace

// The renderers refer to the image, which is declared before them and so is destroyed after them.
struct kdu_region_decompressor::job {
  std::shared_ptr<opj_image_t const> image;
  kdu_dims remaining;
  bool is_ycc;
  std::vector<channel_renderer> channels;
};

// Both are defined here because unique_ptr needs the complete `job` to destroy it.
kdu_region_decompressor::kdu_region_decompressor() = default;
kdu_region_decompressor::~kdu_region_decompressor() = default;

kdu_dims kdu_region_decompressor::get_rendered_image_dims(kdu_codestream const& codestream,
                                                          kdu_channel_mapping const& mapping,
                                                          kdu_expansion const& expansion) {
  kdu_coords const step = rendered_step(codestream, mapping, expansion);
  auto const [pos, size] = codestream.get_canvas();
  // Only multiples of the step inside the canvas count: from 3 with size 10 and step 2, the first
  // is 2 and the end 7, which makes 5 points, at 4 to 12 on the grid.
  kdu_coords const first{divide_up(pos.y, step.y), divide_up(pos.x, step.x)};
  kdu_dims const rendered{
      first, {divide_up(pos.y + size.y, step.y) - first.y, divide_up(pos.x + size.x, step.x) - first.x}};
  if (rendered.is_empty()) report_error("The image has no samples.");
  return rendered;
}

void kdu_region_decompressor::start(kdu_codestream const& codestream, kdu_channel_mapping const& mapping,
                                    kdu_dims const& region, kdu_expansion const& expansion,
                                    kdu_thread_env const& threads) {
  // Frees the previous image before the next is decoded, and leaves no old job behind if this
  // start throws.
  finish();
  kdu_coords const step = rendered_step(codestream, mapping, expansion);
  if (region.is_empty()) report_error("The region to render is empty.");
  // The entire image is decoded whatever the region; the region limits only the rendering.
  auto image = decode_codestream(codestream.source_->bytes(), threads.workers(), codestream.resilient_);
  std::vector<channel_renderer> channels;
  for (auto const& channel : mapping.channels) channels.emplace_back(*image, channel, region, step);
  job_ = std::make_unique<job>(job{std::move(image), region, mapping.is_ycc, std::move(channels)});
}

template <class Sample>
bool kdu_region_decompressor::process(kdu_channel_buffers<Sample> const& buffers,
                                      std::int64_t suggested_increment, std::int64_t max_pixels,
                                      kdu_dims& remaining) {
  if (!job_) report_error("The decompressor was not started.");
  // These names refer into the job, so advancing `region` below is what makes the next call go on
  // from there.
  auto& [image, region, is_ycc, channels] = *job_;
  auto const fits = [](channel_renderer const& channel) {
    return channel.rendered_type().precision <= int{8 * sizeof(Sample)};
  };
  // The origin may stay put for a buffer of the whole region, or move down with the remaining rows
  // for a strip, but must not lie past the next row or the first column.
  if (buffers.channels.size() != channels.size() || !std::ranges::all_of(channels, fits) ||
      buffers.origin.y > region.pos.y || buffers.origin.x > region.pos.x) {
    report_error("The buffers do not fit the channels of the image.");
  }

  // Rows of plain channels go straight from the image to the buffers.
  bool const is_plain = !is_ycc && std::ranges::all_of(channels, &channel_renderer::is_plain);
  // With a width of 1920 and limits of 10000 and 5000, 5000 / 1920 gives 2 rows. Limits below one
  // row still give 1, so that a caller's loop ends.
  std::int64_t rows = std::max<std::int64_t>(std::min(suggested_increment, max_pixels) / region.size.x, 1);
  for (; rows > 0 && !region.is_empty(); --rows, ++region.pos.y, --region.size.y) {
    if (!is_plain) {
      for (channel_renderer& channel : channels) channel.render(region.pos.y);
      if (is_ycc) convert_ycc_to_rgb(channels);
    }
    std::size_t const offset = (region.pos.y - buffers.origin.y) * buffers.row_gap +
                               (region.pos.x - buffers.origin.x) * buffers.sample_gap;
    for (std::size_t c = 0; c < channels.size(); ++c) {
      store(is_plain ? channels[c].samples(region.pos.y) : channels[c].values(), buffers.channels[c] + offset,
            buffers.sample_gap);
    }
  }
  remaining = region;
  return !region.is_empty();
}

// The template's body is visible only here, so a further Sample type needs its own line.
template bool kdu_region_decompressor::process(kdu_channel_buffers<std::uint8_t> const&, std::int64_t,
                                               std::int64_t, kdu_dims&);
template bool kdu_region_decompressor::process(kdu_channel_buffers<std::uint16_t> const&, std::int64_t,
                                               std::int64_t, kdu_dims&);

// Does nothing without a job. Afterwards the mapping may go too.
void kdu_region_decompressor::finish() { job_.reset(); }

}  // namespace kdu
