/*
 * Decodes JPEG images, an H.264 movie or a JPEG 2000 code-stream with libjpeg, FFmpeg and
 * OpenJPEG, into a buffer that the caller has sized for all the frames. Each decoder hands deliver
 * a callback that writes one interleaved RGB frame, and deliver chooses where it lands: straight
 * in the output, or in a scratch buffer that is then transposed. The output pointer moves on by a
 * frame each time, but it is the decoder's own copy, so the caller's pointer stays at the first
 * frame.
 */
#include "bench/video/peers.hpp"

#include <cstdio>
#include <thread>

// Needs <cstdio> first.
#include <jpeglib.h>
#include <openjpeg.h>

#include "platform/media/video/frame/transpose.hpp"
#include "platform/media/video/qtkit/ffmpeg.hpp"
#include "tests/support/benchmark.hpp"

namespace bench {
namespace {

// Has `decode` write one interleaved frame, and moves `out` past the result.
template <class Decode>
void deliver(Layout layout, std::uint8_t*& out, Decode const& decode, std::size_t width = kWidth,
             std::size_t height = kHeight) {
  // Static, so that later frames of the same size reuse the memory.
  static std::vector<std::uint8_t> rows;
  // Sized for both layouts, because the step to the next frame is taken from it: 3 * 1920 * 1080 =
  // 6220800 bytes at 1080p.
  rows.resize(3 * width * height);
  decode(layout == Layout::interleaved ? out : rows.data());
  if (layout == Layout::columns) {
    vcapframekit::transposeRows(
        {rows.data(), std::ptrdiff_t(3 * width), height, width, vcapframekit::kRgbPixel}, out, height, 0);
  }
  out += rows.size();
}

}  // namespace

void decodeJpegs(std::vector<std::string> const& images, Layout layout, std::uint8_t* out) {
  jpeg_error_mgr errors;
  jpeg_decompress_struct record;
  record.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&record);
  for (std::string const& image : images) {
    jpeg_mem_src(&record, reinterpret_cast<unsigned char const*>(image.data()), image.size());
    jpeg_read_header(&record, TRUE);
    jpeg_start_decompress(&record);
    deliver(layout, out, [&](std::uint8_t* row) {
      while (record.output_scanline < kHeight) row += 3 * kWidth * jpeg_read_scanlines(&record, &row, 1);
    });
    // Readies the record for the next image. libjpeg accepts this only once all scanlines have
    // been read.
    jpeg_finish_decompress(&record);
  }
  jpeg_destroy_decompress(&record);
}

void decodeMovie(std::string const& path, Layout layout, std::uint8_t* out) {
  using qtkit::own;
  AVFormatContext* opened = nullptr;
  require(avformat_open_input(&opened, path.c_str(), nullptr, nullptr) == 0, "cannot open the movie");
  auto const format = own(opened);
  auto const codec = own(avcodec_alloc_context3(avcodec_find_decoder(AV_CODEC_ID_H264)));
  avcodec_parameters_to_context(codec.get(), format->streams[0]->codecpar);
  // Zero lets FFmpeg choose the number of threads. It has to be set before the codec is opened.
  codec->thread_count = 0;
  require(avcodec_open2(codec.get(), nullptr, nullptr) == 0, "cannot open the decoder");
  auto const scaler = own(sws_getContext(kWidth, kHeight, AV_PIX_FMT_YUV420P, kWidth, kHeight,
                                         AV_PIX_FMT_RGB24, SWS_BICUBIC, nullptr, nullptr, nullptr));
  auto const packet = own(av_packet_alloc());
  auto const frame = own(av_frame_alloc());

  for (bool more = true; more; av_packet_unref(packet.get())) {
    more = av_read_frame(format.get(), packet.get()) == 0;
    // At the end of the file a null packet drains the decoder, which may still hold frames back
    // for reordering or threading.
    avcodec_send_packet(codec.get(), more ? packet.get() : nullptr);
    // A packet can yield no frame or several, so all that are ready are taken before the next one
    // is sent.
    while (avcodec_receive_frame(codec.get(), frame.get()) == 0) {
      deliver(layout, out, [&](std::uint8_t* rows) {
        std::uint8_t* const planes[4] = {rows};
        int const steps[4] = {3 * kWidth};
        sws_scale(scaler.get(), frame->data, frame->linesize, 0, kHeight, planes, steps);
      });
    }
  }
}

void decodeCodestream(std::string const& path, Layout layout, std::uint8_t* out) {
  std::shared_ptr<opj_stream_t> const stream(opj_stream_create_default_file_stream(path.c_str(), OPJ_TRUE),
                                             opj_stream_destroy);
  std::shared_ptr<opj_codec_t> const codec(opj_create_decompress(OPJ_CODEC_J2K), opj_destroy_codec);
  opj_dparameters_t parameters;
  opj_set_default_decoder_parameters(&parameters);
  opj_setup_decoder(codec.get(), &parameters);
  // OpenJPEG wants the thread count after the decoder's setup and before the header is read.
  opj_codec_set_threads(codec.get(), std::thread::hardware_concurrency());
  opj_image_t* header = nullptr;
  require(opj_read_header(stream.get(), codec.get(), &header), "cannot read a code-stream");
  std::shared_ptr<opj_image_t> const image(header, opj_image_destroy);
  require(opj_decode(codec.get(), stream.get(), image.get()), "cannot decode a code-stream");
  std::size_t const width = image->comps[0].w, height = image->comps[0].h;
  deliver(
      layout, out,
      [&, red = image->comps[0].data, green = image->comps[1].data,
       blue = image->comps[2].data](std::uint8_t* rows) {
        // OpenJPEG keeps each component as a plane of 32-bit integers. The loop narrows them to
        // bytes, and takes the first component's size for all three.
        for (std::size_t i = 0; i < width * height; ++i) {
          *rows++ = red[i];
          *rows++ = green[i];
          *rows++ = blue[i];
        }
      },
      width, height);
}

}  // namespace bench
