// Where the samples of a track lie. It takes no more memory than its boxes, however many samples they claim.

#pragma once

#include "platform/media/video/kdu/boxes.hpp"

namespace kdu {

class sample_table {
 public:
  struct place {
    std::uint64_t offset;
    std::uint64_t size;
  };

  // Takes the boxes of `stbl`. Throws FormatError.
  explicit sample_table(box_list const& boxes);

  // The samples that have both a size and a chunk.
  std::uint64_t size() const { return count_; }
  place operator[](std::uint64_t index) const;

  // The ticks for which the first sample is shown; 0 if the file does not say.
  std::uint32_t period() const { return period_; }

 private:
  struct chunk {
    std::uint64_t offset;
    std::uint64_t first_sample;
  };

  void read_sizes(BigEndianReader in);
  void read_chunk_offsets(box_list const& boxes);
  std::uint64_t assign_samples_to_chunks(BigEndianReader in);
  std::uint64_t bytes_before(std::uint64_t index) const;

  std::uint64_t count_ = 0;
  std::uint64_t common_size_ = 0;    // 0 if sizes differ
  std::vector<std::uint64_t> sums_;  // then: the bytes before each sample, and after the last
  std::vector<chunk> chunks_;
  std::uint32_t period_ = 0;
};

}  // namespace kdu
