// The settings for printing the IR around transforms.

#pragma once

#include <cstdint>

#include "platform/codegen/xform/service.hpp"

namespace CG {

class PrettyPrintService final : public DebugService {
 public:
  enum class Format : std::int32_t { kHtml = 0, kText = 1, kCgel = 2, kDot = 3 };

  PrettyPrintService(bool before, bool after) : DebugService("pretty_print", before, after) {}

  Format outputFormat() const { return format_; }
  void setOutputFormat(Format format) { format_ = format; }
  bool varNameDisambiguation() const { return disambiguation_; }
  void setVarNameDisambiguation(bool on) { disambiguation_ = on; }
  bool gaplessNumbering() const { return gapless_; }
  void setGaplessNumbering(bool on) { gapless_ = on; }

 private:
  Format format_ = Format::kHtml;
  bool disambiguation_ = false;
  bool gapless_ = false;
};

}  // namespace CG
