/*
 * Feeds FFmpeg a movie through callbacks that read an InputFile, and hands out the packets of one
 * video stream. The constructor opens the container first and then picks streams, since the
 * streams come from the open container. From then on next and seek drive FFmpeg, which calls back
 * into readBytes and seekBytes. Those two share offset_, the place in the file from which the next
 * read starts.
 */
#include "platform/media/video/qtkit/demuxer.hpp"

#include <mutex>
#include <stdexcept>

namespace qtkit {
namespace {

constexpr char kMovieDemuxers[] = "mov,avi,matroska,mpeg,mpegts,dv,flv,asf,ogg";
constexpr int kBufferBytes = 1 << 16;

void check(int result) {
  if (result >= 0) return;
  char reason[AV_ERROR_MAX_STRING_SIZE];
  av_strerror(result, reason, sizeof reason);
  throw std::runtime_error(std::string("The file is not a readable movie: ") + reason);
}

int refuseToOpen(AVFormatContext*, AVIOContext**, char const*, int, AVDictionary**) { return AVERROR(EPERM); }

}  // namespace

Demuxer::Demuxer(multimedia::io::InputFile const& file) : file_(file), packet_(own(av_packet_alloc())) {
  // The log level belongs to the whole process, so only the first demuxer sets it.
  static std::once_flag silenced;
  std::call_once(silenced, av_log_set_level, AV_LOG_QUIET);
  openContainer();
  chooseStreams();
}

void Demuxer::openContainer() {
  std::unique_ptr<void, void (*)(void*)> buffer(av_malloc(kBufferBytes), av_free);
  if (!buffer) throw std::bad_alloc();
  io_ = own(avio_alloc_context(static_cast<std::uint8_t*>(buffer.get()), kBufferBytes, 0, this, readBytes,
                               nullptr, seekBytes));
  static_cast<void>(buffer.release());  // the context frees it from now on

  // Released at once, because avformat_open_input frees a context that it fails to open. format_
  // takes it only after success; owning it earlier would free it twice.
  AVFormatContext* format = own(avformat_alloc_context()).release();
  format->pb = io_.get();
  format->io_open = refuseToOpen;
  format->format_whitelist = av_strdup(kMovieDemuxers);
  format->protocol_whitelist = av_strdup("none");
  check(avformat_open_input(&format, "", nullptr, nullptr));  // frees the context if it fails
  format_.reset(format);
  check(avformat_find_stream_info(format, nullptr));
}

void Demuxer::chooseStreams() {
  for (AVStream* const stream : std::span(format_->streams, format_->nb_streams)) {
    AVMediaType const type = stream->codecpar->codec_type;
    if (!video_ && type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
      video_ = stream;
    } else {
      // This includes the audio stream that is picked below: audio_ serves for its properties, and
      // next returns video packets only.
      stream->discard = AVDISCARD_ALL;
    }
    if (!audio_ && type == AVMEDIA_TYPE_AUDIO) audio_ = stream;
  }
}

AVPacket const* Demuxer::next() {
  while (video_) {
    av_packet_unref(packet_.get());
    // A read error ends the movie just as its real end does, so a damaged file still yields the
    // packets before the failure.
    if (av_read_frame(format_.get(), packet_.get()) < 0) break;
    if (packet_->stream_index == video_->index && packet_->size > 0) return packet_.get();
  }
  return nullptr;
}

// Call this only if video() is not null, as the stream's index is read from it.
bool Demuxer::seek(std::int64_t timestamp) {
  return av_seek_frame(format_.get(), video_->index, timestamp, AVSEEK_FLAG_BACKWARD) >= 0;
}

// An exception must not pass through FFmpeg's C code, so it becomes an error code here.
int Demuxer::readBytes(void* self, std::uint8_t* buffer, int size) try {
  auto& demuxer = *static_cast<Demuxer*>(self);
  std::size_t const count = demuxer.file_.readInto({buffer, static_cast<std::size_t>(size)}, demuxer.offset_);
  demuxer.offset_ += count;
  return count == 0 ? AVERROR_EOF : static_cast<int>(count);
} catch (std::exception const&) {
  return AVERROR(EIO);
}

// FFmpeg turns relative seeks into absolute ones before it calls this.
std::int64_t Demuxer::seekBytes(void* self, std::int64_t offset, int whence) {
  auto& demuxer = *static_cast<Demuxer*>(self);
  // This only asks for the size, so offset_ must stay as it is.
  if (whence & AVSEEK_SIZE) return static_cast<std::int64_t>(demuxer.file_.size());
  if (whence != SEEK_SET || offset < 0) return AVERROR(EINVAL);
  demuxer.offset_ = offset;
  return offset;
}

}  // namespace qtkit
