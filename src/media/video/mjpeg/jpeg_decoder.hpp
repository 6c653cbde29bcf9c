// Decodes JPEG images of one size from memory into planes of columns.
//
// The JPEG library's errors are thrown as multimedia::common::jpeg::Exception. After any exception the
// decoder is in mid-image, and must be replaced.

#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

// Needs <cstdio> first.
#include <jpeglib.h>

namespace mjpegreader {

class JpegDecoder {
 public:
  JpegDecoder(std::uint32_t width, std::uint32_t height);
  ~JpegDecoder();
  JpegDecoder(JpegDecoder const&) = delete;
  JpegDecoder& operator=(JpegDecoder const&) = delete;

  // Of an image whose data ends early, the rest is filled in.
  void decode(std::span<std::uint8_t const> image, std::uint8_t* destination);

 private:
  void initJpegSrcAndErrMgr();
  void resetJpegSrc(std::span<std::uint8_t const> image);
  void setJpegDecompressProps();
  void validateJpegDims() const;
  void readJpegFrame(std::uint8_t* destination);

  std::uint32_t width_;
  std::uint32_t height_;
  jpeg_error_mgr errors_{};
  jpeg_source_mgr source_{};
  jpeg_decompress_struct record_{};
};

}  // namespace mjpegreader
