// A drawing surface that logs every call as a line of text, for tests.
#pragma once

#include <platform/dc.h>

#include <string>
#include <vector>

namespace platform {

// Stands in for a real surface in tests: drawing calls end up as text in `calls_`, in the order
// they arrive, and the size given at construction is the one reported back. `polygons` is not
// overridden, so the base class passes its quads one at a time to `polygon`. Lines come in through
// `lineSegment`, with both end points already worked out by `Dc::lineTo`.
class VDK_EXPORT RecordingDc : public Dc {
 public:
  explicit RecordingDc(Size size = {0, 0}) : size_(size) {}

  // A reference to the live list: `clearCalls` empties it for whoever still holds one.
  const std::vector<std::string>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }

  void polyline(std::span<const Point> pts) override;
  void polygon(std::span<const Point> pts) override;
  void rectangle(const Rect& r) override;
  void ellipse(const Rect& box) override;
  void arc(const Rect& box, Point start, Point end) override;
  void fillRect(const Rect& r, Color c) override;
  void textOut(int32_t x, int32_t y, std::string_view utf8) override;
  Size textExtent(std::string_view utf8) override;
  Color getPixel(int32_t x, int32_t y) override;
  void setPixel(int32_t x, int32_t y, Color c) override;
  void blit(const Rect& dest, const Color* pixels, int32_t width, int32_t height) override;
  Size surfaceSize() const override { return size_; }

 protected:
  void lineSegment(Point from, Point to) override;
  void stateChanged() override;

 private:
  void log(std::string s) { calls_.push_back(std::move(s)); }
  std::vector<std::string> calls_;
  Size size_;
};

}  // namespace platform
