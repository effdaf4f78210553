/*
 * Turns drawing calls into lines of text: each one formats its arguments and hands the string to
 * log() rather than painting. Pen, brush, font and rop2_ are only read here, and stateChanged()
 * writes out their current values. The two queries, textExtent() and getPixel(), log nothing and
 * answer without any drawing surface.
 */
#include <platform/recording_dc.h>

#include <cstdio>

namespace platform {
namespace {

// Cuts the result at 255 characters, so parts of unbounded length, such as point lists and text,
// are appended outside it.
std::string fmt(const char* f, auto... args) {
  char buf[256];
  std::snprintf(buf, sizeof buf, f, args...);
  return buf;
}

std::string points(std::span<const Point> pts) {
  std::string s;
  for (const auto& p : pts) s += fmt(" %d,%d", p.x, p.y);
  return s;
}

}  // namespace

void RecordingDc::stateChanged() {
  // An underlined font is noted at the end; nothing is added otherwise.
  log(fmt("state pen=%d/%d/%06X brush=%d/%06X rop=%d", static_cast<int>(pen_.style), pen_.width,
          pen_.color, static_cast<int>(brush_.style), brush_.color, static_cast<int>(rop2_)) +
      (font_.underline ? " underline" : ""));
}

void RecordingDc::lineSegment(Point from, Point to) {
  log(fmt("line %d,%d %d,%d", from.x, from.y, to.x, to.y));
}

void RecordingDc::polyline(std::span<const Point> pts) {
  log("polyline" + points(pts));
}
void RecordingDc::polygon(std::span<const Point> pts) {
  log("polygon" + points(pts));
}

void RecordingDc::rectangle(const Rect& r) {
  log(fmt("rectangle %d,%d %d,%d", r.left, r.top, r.right, r.bottom));
}

void RecordingDc::ellipse(const Rect& r) {
  log(fmt("ellipse %d,%d %d,%d", r.left, r.top, r.right, r.bottom));
}

void RecordingDc::arc(const Rect& r, Point s, Point e) {
  log(fmt("arc %d,%d %d,%d from %d,%d to %d,%d", r.left, r.top, r.right, r.bottom, s.x, s.y, e.x,
          e.y));
}

void RecordingDc::fillRect(const Rect& r, Color c) {
  log(fmt("fill %d,%d %d,%d %06X", r.left, r.top, r.right, r.bottom, c));
}

void RecordingDc::textOut(int32_t x, int32_t y, std::string_view utf8) {
  log(fmt("text %d,%d ", x, y) + std::string(utf8));
}

// Width counts bytes, not characters, at half the height each and at least 1. With height -13,
// "abc" measures 3 * 6 = 18 by 13.
Size RecordingDc::textExtent(std::string_view utf8) {
  const int32_t h = font_.height == 0 ? 16 : (font_.height < 0 ? -font_.height : font_.height);
  return {static_cast<int32_t>(utf8.size()) * (h / 2 > 0 ? h / 2 : 1), h};
}

// No pixels are kept, so there is no colour to read back.
Color RecordingDc::getPixel(int32_t, int32_t) {
  return kInvalidColor;
}

void RecordingDc::setPixel(int32_t x, int32_t y, Color c) {
  log(fmt("pixel %d,%d %06X", x, y, c));
}

// The pixel data is ignored: blits that differ only in content log the same line.
void RecordingDc::blit(const Rect& d, const Color*, int32_t width, int32_t height) {
  log(fmt("blit %d,%d %d,%d from %dx%d", d.left, d.top, d.right, d.bottom, width, height));
}

}  // namespace platform
