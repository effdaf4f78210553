/*
 * Holds the drawing state common to the surfaces: each setter stores the new value, tells the
 * subclass through `stateChanged`, and the select and set calls that return something hand back
 * the previous value for a later restore. Line drawing keeps a current position here and leaves
 * the pixels to `lineSegment`.
 */
#include <platform/dc.h>

namespace platform {

Dc::~Dc() = default;

Pen Dc::selectPen(const Pen& p) {
  Pen old = pen_;
  pen_ = p;
  // Called after the store, so an override that reads the state sees the new pen; it is called
  // even when the pen is the same.
  stateChanged();
  return old;
}

Brush Dc::selectBrush(const Brush& b) {
  Brush old = brush_;
  brush_ = b;
  stateChanged();
  return old;
}

Font Dc::selectFont(const Font& f) {
  Font old = font_;
  font_ = f;
  stateChanged();
  return old;
}

Color Dc::setTextColor(Color c) {
  Color old = textColor_;
  textColor_ = c;
  stateChanged();
  return old;
}

Color Dc::setBkColor(Color c) {
  Color old = bkColor_;
  bkColor_ = c;
  stateChanged();
  return old;
}

BkMode Dc::setBkMode(BkMode m) {
  BkMode old = bkMode_;
  bkMode_ = m;
  stateChanged();
  return old;
}

uint32_t Dc::setTextAlign(uint32_t flags) {
  uint32_t old = textAlign_;
  textAlign_ = flags;
  stateChanged();
  return old;
}

Rop2 Dc::setRop2(Rop2 r) {
  Rop2 old = rop2_;
  rop2_ = r;
  stateChanged();
  return old;
}

void Dc::setClipRect(std::optional<Rect> r) {
  clip_ = r;
  stateChanged();
}

void Dc::polygons(std::span<const Quad> quads) {
  for (const Quad& q : quads) polygon(q);
}

void Dc::moveTo(int32_t x, int32_t y) {
  pos_ = {x, y};
}

void Dc::lineTo(int32_t x, int32_t y) {
  const Point to{x, y};
  // `pos_` moves only afterwards, so during this call it is still the segment's start.
  lineSegment(pos_, to);
  pos_ = to;
}

}  // namespace platform
