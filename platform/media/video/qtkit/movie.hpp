// A movie file: its properties, a position in it, and the image at any time.
//
// A movie belongs to the thread that opened it until that thread detaches it and another attaches it. All
// other calls are safe on any thread, and those about the position never wait for a decoder.

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/video/qtkit/graphics.hpp"
#include "platform/media/video/qtkit/text.hpp"
#include "platform/media/video/qtkit/time.hpp"

namespace qtkit {

enum QTMediaType { QTMediaTypeVideo };

struct QTMedia {
  std::int64_t QTMediaSampleCountAttribute;
  QTTime QTMediaDurationAttribute;
};

struct QTTrack {
  std::optional<QTMedia> media;  // none for a track without frames
};

// Movies open at once and play once; one that is asked for anything else does not open.
struct QTMovieOpenAttributes {
  NSString QTMovieFileNameAttribute;
  bool QTMovieOpenAsyncOKAttribute;
  bool QTMovieLoopsAttribute;
  bool QTMovieLoopsBackAndForthAttribute;
};

struct QTMovieAttributes {
  bool QTMovieHasVideoAttribute = false;
  bool QTMovieHasAudioAttribute = false;
  NSSize QTMovieNaturalSizeAttribute;
};

enum QTMovieFrameImageKind { QTMovieFrameImageTypeNSImage };

struct QTMovieFrameImageAttributes {
  QTMovieFrameImageKind QTMovieFrameImageType;
  // The representations that would do. Only "NSBitmapImageRep" can be had.
  std::vector<std::string> QTMovieFrameImageRepresentationsType;
  bool QTMovieFrameImageHighQuality;
  NSSize QTMovieFrameImageSize;  // to which the frame is scaled
};

class VX_EXPORT QTMovie {
 public:
  // Null, and the reason in `error`, if the file cannot be opened.
  static std::shared_ptr<QTMovie> initWithAttributes(QTMovieOpenAttributes const& attributes,
                                                     std::string& error);
  // There are no options but 0.
  static std::vector<std::string> movieTypesWithOptions(unsigned options);
  ~QTMovie();

  // A thread other than the main one can attach movies only between these two, which nest.
  static void enterQTKitOnThread();
  static void exitQTKitOnThread();
  // False if the movie belongs to some thread, and false if it does not belong to this one.
  bool attachToCurrentThread();
  bool detachFromCurrentThread();
  // A movie opens idling, which reserves it for the main thread's loop: it cannot be detached until that
  // ends.
  void setIdling(bool idling);

  QTMovieAttributes const& movieAttributes() const;
  QTTime duration() const;
  // Only the track that is shown.
  std::vector<QTTrack> tracksOfMediaType(QTMediaType) const;

  // The position stays between 0 and the duration, and has the scale of the frame times.
  QTTime currentTime() const;
  void setCurrentTime(QTTime time);
  void gotoBeginning();
  // To the next frame, or from the last one to the duration.
  void stepForward();

  // The last frame whose time is not after this one, autoreleased. Null if it cannot be decoded, or cannot be
  // had in that form.
  NSImage* frameImageAtTime(QTTime time, QTMovieFrameImageAttributes const& attributes);

 private:
  struct State;
  explicit QTMovie(std::string const& path);

  std::unique_ptr<State> state_;
};

}  // namespace qtkit
