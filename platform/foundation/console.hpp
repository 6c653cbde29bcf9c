// The process's one console: an output stream and an error stream, each a stack of sinks.
//
// Everything that prints goes to the sink that is on top at the time of the write. Any thread may write, push
// and pop; no lock is held while a sink runs, so a sink may itself write or change the stack.

#pragma once

#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/foundation/export.hpp"
#include "platform/foundation/print.hpp"
#include "platform/foundation/uostream.hpp"

namespace services::io {

class VX_EXPORT VXSink {
 public:
  virtual ~VXSink();
  virtual fl::io::ustreambuf* getUnicodeOutStreamBuffer() = 0;
};

class VX_EXPORT VXStream {
 public:
  static VXStream& VXOut();
  static VXStream& VXErr();

  void write(std::u16string_view text);
  void write(std::string_view text);
  void flush();

  void push(std::shared_ptr<VXSink> sink);
  // Never removes the default sink.
  void pop();

  // The sink at the bottom, which stands for the command window. At first it writes UTF-8 to the standard
  // output or the standard error. Replacing it answers the one before.
  std::shared_ptr<VXSink> defaultSink() const;
  std::shared_ptr<VXSink> replaceDefaultSink(std::shared_ptr<VXSink> sink);

  // A buffer that passes each write and each flush on to this stream.
  fl::io::ustreambuf* buffer() { return buffer_.get(); }

 private:
  explicit VXStream(std::shared_ptr<VXSink> defaultSink);
  std::shared_ptr<VXSink> top() const;

  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<VXSink>> sinks_;
  std::unique_ptr<fl::io::ustreambuf> buffer_;
};

// The console as C++ streams. Objects may be long-lived: they hold on to no sink.
struct uout : fl::io::uostream {
  uout() : uostream(VXStream::VXOut().buffer()) {}
};

struct uerr : fl::io::uostream {
  uerr() : uostream(VXStream::VXErr().buffer()) {}
};

}  // namespace services::io
