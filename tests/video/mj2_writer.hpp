// Writes conforming Motion JPEG 2000 files around the code-streams of opj_compress, which FFmpeg cannot do.

#pragma once

#include "tests/video/fixtures.hpp"

namespace test {

struct Mj2Track {
  std::vector<std::string> codestreams;
  int components = 3;
  int bits = 8;
  bool isSigned = false;
  std::string colour = enumeratedColour(16);
  std::string moreHeaderBoxes = "";
  std::string handler = "vide";
  bool wideOffsets = false;
  int width = kWidth;
  int height = kHeight;

  static std::string enumeratedColour(int space) { return std::string("\1\0\0", 3) + bigEndian(space, 4); }
  static std::string profileColour(char const* space) { return '\2' + std::string(18, '\0') + space; }

  // Adds a frame from planes of rows, whose samples are bytes or little-endian words. Lossless by default.
  void addFrame(std::string const& planes, std::string const& subsampling = "",
                std::string const& options = "-n 3 -mct 0");
};

std::string box(char const* type, std::string const& content);

// 25 frames a second. The first chunk of a track has one sample and the others two, with gaps between.
std::string mj2File(std::vector<Mj2Track> const& tracks);

}  // namespace test
