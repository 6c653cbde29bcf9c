/*
 * Turns the boxes of a track's sample table into a lookup from a sample's index to its bytes in
 * the file. The constructor reads the sizes, then the chunk offsets, and then numbers each chunk's
 * first sample, which needs the chunks listed. operator[] finds the chunk and adds the sizes of
 * the samples ahead in it.
 */
#include "platform/media/video/kdu/sample_table.hpp"

#include <algorithm>

namespace kdu {
namespace {

// Passes over the version and the flags.
BigEndianReader table_in(Bytes box) { return BigEndianReader(box).skip(4); }

std::uint32_t first_period(BigEndianReader in) {
  for (std::uint32_t runs = in.u32(); runs > 0; --runs) {
    std::uint32_t const samples = in.u32();
    std::uint32_t const period = in.u32();
    if (samples > 0) return period;
  }
  return 0;
}

}  // namespace

sample_table::sample_table(box_list const& boxes) : period_(first_period(table_in(boxes.get("stts")))) {
  read_sizes(table_in(boxes.get("stsz")));
  read_chunk_offsets(boxes);
  count_ = std::min(count_, assign_samples_to_chunks(table_in(boxes.get("stsc"))));
}

void sample_table::read_sizes(BigEndianReader in) {
  common_size_ = in.u32();
  count_ = in.u32();
  if (common_size_ != 0) return;
  sums_.push_back(0);
  // Sizes 5, 7, 4 and 6 give the sums 0, 5, 12, 16 and 22.
  for (std::uint64_t i = 0; i < count_; ++i) sums_.push_back(sums_.back() + in.u32());
}

void sample_table::read_chunk_offsets(box_list const& boxes) {
  std::optional<Bytes> const wide = boxes.find("co64");
  BigEndianReader in = table_in(wide ? *wide : boxes.get("stco"));
  for (std::uint32_t left = in.u32(); left > 0; --left) chunks_.push_back({in.number(wide ? 8 : 4), 0});
}

// Each run gives the samples in every chunk from its first one up to the next run's. Answers their total.
std::uint64_t sample_table::assign_samples_to_chunks(BigEndianReader in) {
  std::uint64_t total = 0;
  std::uint64_t per_chunk = 0;
  std::size_t next = 0;
  auto const assign_up_to = [&](std::size_t end) {
    for (; next < std::min(end, chunks_.size()); ++next, total += per_chunk)
      chunks_[next].first_sample = total;
  };
  for (std::uint32_t runs = in.u32(); runs > 0; --runs) {
    std::uint32_t const first_chunk = in.u32();  // from 1
    // `next` chunks are numbered already, and a run must not start among them; this also refuses
    // chunk 0.
    if (first_chunk <= next) throw FormatError("The chunks of a track are out of order.");
    assign_up_to(first_chunk - 1);
    per_chunk = in.u32();
    in.skip(4);
  }
  assign_up_to(chunks_.size());
  return total;
}

std::uint64_t sample_table::bytes_before(std::uint64_t index) const {
  return common_size_ != 0 ? index * common_size_ : sums_[index];
}

sample_table::place sample_table::operator[](std::uint64_t index) const {
  // The last chunk that starts at or before the sample, which passes over empty chunks. The index
  // must be below size(). With the sums above, sample 3 in a chunk at 1000 that starts with sample
  // 2 lies at 1000 + 16 - 12 = 1004.
  chunk const& holder = std::ranges::upper_bound(chunks_, index, {}, &chunk::first_sample)[-1];
  return {holder.offset + bytes_before(index) - bytes_before(holder.first_sample),
          bytes_before(index + 1) - bytes_before(index)};
}

}  // namespace kdu
