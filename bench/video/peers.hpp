// Plain loops over the decoding libraries, with as many threads as the readers use. Each decodes frames into
// `out`, one after another: 1080p ones, but for a code-stream, which keeps its own size.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

inline constexpr int kWidth = 1920;
inline constexpr int kHeight = 1080;
inline constexpr std::size_t kFrameBytes = 3 * kWidth * kHeight;

// Columns are made with the readers' own transposition, so the ratio shows what the layers around it cost.
enum class Layout { columns, interleaved };

void decodeJpegs(std::vector<std::string> const& images, Layout layout, std::uint8_t* out);
void decodeMovie(std::string const& path, Layout layout, std::uint8_t* out);
// One frame of 8-bit RGB.
void decodeCodestream(std::string const& path, Layout layout, std::uint8_t* out);

}  // namespace bench
