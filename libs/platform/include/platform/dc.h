// The drawing interface that stands in for a device context. Colours are 0x00BBGGRR.
//
// Implementations: RasterDc (a 32-bit pixel buffer with the Windows pixel rules), RecordingDc (a
// log of calls, for tests), the metafile writer, and in the program a Qt painter.
#pragma once

#include <platform/export.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

using Color = uint32_t;
inline constexpr Color Rgb(uint8_t r, uint8_t g, uint8_t b) {
  return Color{r} | (Color{g} << 8) | (Color{b} << 16);
}
inline constexpr uint8_t RedOf(Color c) {
  return c & 0xFF;
}
inline constexpr uint8_t GreenOf(Color c) {
  return (c >> 8) & 0xFF;
}
inline constexpr uint8_t BlueOf(Color c) {
  return (c >> 16) & 0xFF;
}
// What a pixel read answers when the pixel cannot be read.
inline constexpr Color kInvalidColor = 0xFFFFFFFFu;

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A polygon of four corners.
using Quad = std::array<Point, 4>;

struct Size {
  int32_t cx = 0;
  int32_t cy = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Right and bottom are exclusive, as on Windows.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t width() const { return right - left; }
  int32_t height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool contains(int32_t x, int32_t y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };
struct Pen {
  PenStyle style = PenStyle::Solid;
  int32_t width = 1;
  Color color = 0;
  friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle { Solid, Null };
struct Brush {
  BrushStyle style = BrushStyle::Solid;
  Color color = 0x00FFFFFF;
  friend bool operator==(const Brush&, const Brush&) = default;
};

struct Font {
  std::string face = "Arial";
  int32_t height = -12;  // negative: character height in pixels, as on Windows
  int32_t weight = 400;  // 400 normal, 700 bold
  bool italic = false;
  bool underline = false;
  int32_t escapement = 0;  // tenths of a degree, counter-clockwise
  friend bool operator==(const Font&, const Font&) = default;
};

// Raster operations of pens: copy, exclusive or, invert the destination, inverted pen colour.
enum class Rop2 { CopyPen, XorPen, Not, NotCopyPen };
enum class BkMode { Transparent, Opaque };

// Text alignment flags with the Windows values.
inline constexpr uint32_t kTaLeft = 0, kTaRight = 2, kTaCenter = 6;
inline constexpr uint32_t kTaTop = 0, kTaBottom = 8, kTaBaseline = 24;

class VDK_EXPORT Dc {
 public:
  virtual ~Dc();

  // Selection calls return what was selected before.
  Pen selectPen(const Pen& p);
  Brush selectBrush(const Brush& b);
  Font selectFont(const Font& f);
  Color setTextColor(Color c);
  Color setBkColor(Color c);
  BkMode setBkMode(BkMode m);
  uint32_t setTextAlign(uint32_t flags);
  Rop2 setRop2(Rop2 r);
  // Clip rectangle in device coordinates; nothing means the whole surface.
  void setClipRect(std::optional<Rect> r);

  const Pen& pen() const { return pen_; }
  const Brush& brush() const { return brush_; }
  const Font& font() const { return font_; }
  Color textColor() const { return textColor_; }
  Color bkColor() const { return bkColor_; }
  BkMode bkMode() const { return bkMode_; }
  uint32_t textAlign() const { return textAlign_; }
  Rop2 rop2() const { return rop2_; }
  const std::optional<Rect>& clipRect() const { return clip_; }
  Point currentPosition() const { return pos_; }

  void moveTo(int32_t x, int32_t y);
  // A line from the current position that leaves out its end point; the end becomes current.
  void lineTo(int32_t x, int32_t y);
  virtual void polyline(std::span<const Point> pts) = 0;
  // Outline with the pen, interior with the brush (alternate fill).
  virtual void polygon(std::span<const Point> pts) = 0;
  // Four-cornered polygons drawn one after the other, each as polygon() draws it (a trace band
  // hands over its columns in runs).
  virtual void polygons(std::span<const Quad> quads);
  virtual void rectangle(const Rect& r) = 0;
  virtual void ellipse(const Rect& box) = 0;
  // Counter-clockwise arc of the ellipse in `box` from the radial through `start` to the one
  // through `end`.
  virtual void arc(const Rect& box, Point start, Point end) = 0;
  virtual void fillRect(const Rect& r, Color c) = 0;
  virtual void textOut(int32_t x, int32_t y, std::string_view utf8) = 0;
  virtual Size textExtent(std::string_view utf8) = 0;
  virtual Color getPixel(int32_t x, int32_t y) = 0;
  virtual void setPixel(int32_t x, int32_t y, Color c) = 0;
  // Draws a width x height picture (row 0 on top, colours 0x00BBGGRR) stretched into `dest`.
  virtual void blit(const Rect& dest, const Color* pixels, int32_t width, int32_t height) = 0;
  // The drawing surface in pixels (0 x 0 when it has no fixed size).
  virtual Size surfaceSize() const = 0;

 protected:
  virtual void lineSegment(Point from, Point to) = 0;
  virtual void stateChanged() {}

  Pen pen_{};
  Brush brush_{};
  Font font_{};
  Color textColor_ = 0;
  Color bkColor_ = 0x00FFFFFF;
  BkMode bkMode_ = BkMode::Opaque;
  uint32_t textAlign_ = kTaLeft | kTaTop;
  Rop2 rop2_ = Rop2::CopyPen;
  std::optional<Rect> clip_;
  Point pos_{};
};

}  // namespace platform
