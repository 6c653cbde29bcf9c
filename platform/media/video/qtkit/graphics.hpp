// Images, bitmaps, and drawing the one into the other.

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/foundation/export.hpp"

namespace qtkit {

struct NSSize {
  double width = 0;
  double height = 0;
};

enum NSColorSpaceName { NSCalibratedRGBColorSpace };
enum NSBitmapFormat : unsigned { NSAlphaLastBitmapFormat = 0, NSAlphaFirstBitmapFormat = 1 };

class VX_EXPORT NSBitmapImageRep {
 public:
  struct Layout {
    std::size_t pixelsWide;
    std::size_t pixelsHigh;
    int bitsPerSample;
    int samplesPerPixel;
    bool hasAlpha;
    bool isPlanar;
    NSColorSpaceName colorSpaceName;
    NSBitmapFormat bitmapFormat;
    std::size_t bytesPerRow;
    int bitsPerPixel;
  };

  // A bitmap whose pixels are undefined until something is drawn. Null for an empty one, and for any layout
  // but interleaved 8-bit colours with or without alpha.
  static std::unique_ptr<NSBitmapImageRep> create(Layout const& layout);

  Layout const& layout() const { return layout_; }
  int samplesPerPixel() const { return layout_.samplesPerPixel; }
  bool isPlanar() const { return layout_.isPlanar; }
  NSBitmapFormat bitmapFormat() const { return layout_.bitmapFormat; }
  std::uint8_t* bitmapData() { return pixels_.get(); }

 private:
  explicit NSBitmapImageRep(Layout const& layout);

  Layout layout_;
  std::unique_ptr<std::uint8_t[]> pixels_;
};

// Each thread has its current context, and a stack of saved ones.
class VX_EXPORT NSGraphicsContext {
 public:
  static NSGraphicsContext graphicsContextWithBitmapImageRep(NSBitmapImageRep& bitmap);
  static void setCurrentContext(NSGraphicsContext context);
  static void saveGraphicsState();
  static void restoreGraphicsState();

 private:
  friend class NSImageRep;

  NSBitmapImageRep* bitmap_ = nullptr;
};

class VX_EXPORT NSImageRep {
 public:
  explicit NSImageRep(NSSize size) : size_(size) {}
  virtual ~NSImageRep();

  // Covers the bitmap of the current context. Throws NSException if there is none, or it has another size.
  void draw() const;

 private:
  virtual void drawInto(NSBitmapImageRep& bitmap) const = 0;

  NSSize size_;
};

class NSImage {
 public:
  void addRepresentation(std::unique_ptr<NSImageRep> added) { representations_.push_back(std::move(added)); }
  std::vector<std::unique_ptr<NSImageRep>> const& representations() const { return representations_; }

 private:
  std::vector<std::unique_ptr<NSImageRep>> representations_;
};

}  // namespace qtkit
