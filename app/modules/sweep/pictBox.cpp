/*
 * Keeps the drawing state of a picture box (pen, brush, font, colours, mode) and pushes it into a
 * platform surface that a factory makes. A new surface knows nothing of that state, so the
 * constructor and Resize replay it in full, while a setter passes on only its own part. The free
 * functions work on top of the box: they measure and place text, fit fonts to a height, copy and
 * recolour pictures, and draw glyphs, markers and symbols. They share the box's state; some put
 * back what they change, others leave colour, font or line style set for the next caller.
 * Rectangles of type PbRect include their right and bottom edge, while those of the surface end
 * one pixel further.
 */
#include "modules/sweep/pictBox.h"

#include <platform/raster_dc.h>
#include <platform/text.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <typeinfo>
#include <vector>

#include "modules/shell/debug.h"
#include "modules/shell/fonts.h"
#include "modules/shell/frm.h"
#include "modules/shell/general.h"
#include "modules/shell/strings.h"
#include "modules/sweep/qtDc.h"

namespace vdk {

namespace {

// The cast is defined only while the rounded value fits in 32 bits, so callers pass pixel-sized
// values.
int32_t Round(double v) {
  return static_cast<int32_t>(general::RoundHalfEven(v));
}

// The UTF-8 of a text for one call of the surface, in a buffer kept for the thread: texts are
// measured and drawn many times a redraw. Plain ASCII is copied as it is, anything else converted.
std::string_view Utf8ForCall(const QString& s) {
  // The returned view points into this buffer. The next call on the same thread changes it, so a
  // view must be used up in the call it was made for and not be held beside a second one.
  thread_local std::string buffer;
  std::string& out = buffer;  // the thread's own, looked up once
  const QChar* p = s.constData();
  const auto n = static_cast<size_t>(s.size());
  // One byte for each UTF-16 unit is exactly right for ASCII. At the first other character the
  // partly filled buffer is replaced as a whole and the loop ends, because `to` may no longer
  // point into it.
  out.resize(n);
  char* to = out.data();
  for (size_t i = 0; i < n; ++i) {
    const char16_t c = p[i].unicode();
    if (c >= 0x80) {
      out = s.toStdString();
      break;
    }
    to[i] = static_cast<char>(c);
  }
  return out;
}

// Transparent becomes the null pen, which draws no outline at all; a style without a case of its
// own is drawn solid.
platform::PenStyle PenStyleOf(DrawStyle s) {
  switch (s) {
    case DrawStyle::Dash:
      return platform::PenStyle::Dash;
    case DrawStyle::Dot:
      return platform::PenStyle::Dot;
    case DrawStyle::DashDot:
      return platform::PenStyle::DashDot;
    case DrawStyle::DashDotDot:
      return platform::PenStyle::DashDotDot;
    case DrawStyle::Transparent:
      return platform::PenStyle::Null;
    default:
      return platform::PenStyle::Solid;
  }
}

// A mode without a case draws plainly with the pen's colour. Inverting ignores that colour and
// flips what is already on the surface.
platform::Rop2 Rop2Of(int16_t mode) {
  switch (mode) {
    case kDrawModeNotCopyPen:
      return platform::Rop2::NotCopyPen;
    case kDrawModeInvert:
      return platform::Rop2::Not;
    case kDrawModeXorPen:
      return platform::Rop2::XorPen;
    default:
      return platform::Rop2::CopyPen;
  }
}

// The surface's own rectangle of an inclusive one.
platform::Rect Exclusive(const PbRect& r) {
  // An inclusive 0 to 9 covers ten pixels and becomes 0 to 10, whose end is not part of the
  // rectangle.
  return {r.left, r.top, r.right + 1, r.bottom + 1};
}

void Line(PictureBox& box, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  box.dc().moveTo(x1, y1);
  box.dc().lineTo(x2, y2);
}

}  // namespace

// Converts points to whole pixels at 96 pixels an inch: 8.25 points give 11. The lower limit of 1
// keeps a tiny or negative size from asking for a font of height zero, which would mean a default
// height.
int32_t PbPixelsOfSize(double points) {
  return std::max(1, Round(points * 96.0 / 72.0));
}

// ---- the box ----------------------------------------------------------------------------------

PictureBox::PictureBox(SurfaceFactory make, int32_t width, int32_t height, FontCheck fontInstalled,
                       platform::Color background)
    : make_(std::move(make)),
      fontInstalled_(std::move(fontInstalled)),
      width_(std::max(0, width)),
      height_(std::max(0, height)),
      backColor_(background) {
  // The surface must exist before SetFontSize, which selects the font into it. That call also
  // brings the initial size to one that is a whole number of pixels.
  dc_ = make_(width_, height_, backColor_);
  SetFontSize(fontSize_);
  applyAll();
}

// The picture is not carried over: the old surface is replaced by an empty one, and a reference
// taken from dc() before the call must not be used afterwards. The print position stays where it
// was.
void PictureBox::Resize(int32_t width, int32_t height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  dc_ = make_(width_, height_, backColor_);
  applyAll();
}

// The scratch box shares the factory, the font check and the background, but starts with the
// default pen, font and mode. A caller that needs this box's font has to set it again.
std::unique_ptr<PictureBox> PictureBox::MakeScratch(int32_t width, int32_t height) const {
  return std::make_unique<PictureBox>(make_, width, height, fontInstalled_, backColor_);
}

// Reuses the surface in `spare` when it is a raster surface of exactly the same type as this box's
// own and of the wanted size; `spare` is then left empty. In the other cases it stays with the
// caller and a new surface is made.
std::unique_ptr<PictureBox> PictureBox::MakeScratch(int32_t width, int32_t height,
                                                    std::unique_ptr<platform::Dc>& spare) const {
  auto* raster = dynamic_cast<platform::RasterDc*>(spare.get());
  if (!raster || !dc_) return MakeScratch(width, height);
  const platform::Dc& kept = *raster;
  const platform::Dc& own = *dc_;
  if (typeid(kept) != typeid(own) || raster->width() != std::max(0, width) ||
      raster->height() != std::max(0, height))
    return MakeScratch(width, height);
  // Runs once, inside the constructor below, and ignores the size because it was compared above.
  // The former user's pen, font, clip and modes are still in the surface, so they are reset before
  // it is handed on. The captured reference to `spare` is good only until this function returns.
  const SurfaceFactory renewed = [&spare, raster](int32_t, int32_t, platform::Color back) {
    platform::RasterDc& d = *raster;
    d.selectPen({});
    d.selectBrush({});
    d.selectFont({});
    d.setTextColor(0);
    d.setBkColor(0x00FFFFFF);
    d.setBkMode(platform::BkMode::Opaque);
    d.setTextAlign(platform::kTaLeft | platform::kTaTop);
    d.setRop2(platform::Rop2::CopyPen);
    d.setClipRect(std::nullopt);
    d.moveTo(0, 0);
    d.clear(back);
    return std::move(spare);
  };
  auto box = std::make_unique<PictureBox>(renewed, width, height, fontInstalled_, backColor_);
  box->make_ = make_;  // a later Resize makes a new surface as this box does
  return box;
}

void PictureBox::Cls() {
  dc_->fillRect({0, 0, width_, height_}, backColor_);
  CurrentX = 0;
  CurrentY = 0;
}

// The foreground colour serves both lines and text, so changing it for one changes the other.
void PictureBox::applyPen() {
  dc_->selectPen({PenStyleOf(drawStyle_), std::max<int32_t>(1, drawWidth_), foreColor_});
  dc_->setTextColor(foreColor_);
}

// A fill style other than solid gives the null brush: shapes are then drawn hollow and the fill
// colour has no effect.
void PictureBox::applyBrush() {
  dc_->selectBrush(
      {fillStyle_ == kFillSolid ? platform::BrushStyle::Solid : platform::BrushStyle::Null,
       fillColor_});
}

void PictureBox::applyFont() {
  const platform::Font& now = dc_->font();
  // A negative height asks for the height of the characters without the internal leading, as in
  // GDI: 12 points become -16.
  const int32_t height = -PbPixelsOfSize(fontSize_);
  const int32_t weight = bold_ ? 700 : 400;
  // Setting a font piece by piece asks for each step; the surface gets only what it lacks.
  if (now.face == fontFace_ && now.height == height && now.weight == weight &&
      now.italic == italic_ && now.underline == underline_ && now.escapement == 0)
    return;
  platform::Font f;
  f.face = fontFace_;
  f.height = height;
  f.weight = weight;
  f.italic = italic_;
  f.underline = underline_;
  dc_->selectFont(f);
}

// Replays the whole state into a new surface. A setting added to the box needs a line here too,
// otherwise it is lost at the next Resize.
void PictureBox::applyAll() {
  applyPen();
  applyBrush();
  applyFont();
  dc_->setRop2(Rop2Of(drawMode_));
  dc_->setBkMode(fontTransparent_ ? platform::BkMode::Transparent : platform::BkMode::Opaque);
  dc_->setBkColor(backColor_);
}

void PictureBox::SetForeColor(platform::Color c) {
  // Only the 24 colour bits are kept, so colours read back from the box compare equal whatever was
  // in the top byte.
  foreColor_ = c & 0x00FFFFFF;
  applyPen();
}

// Nothing is repainted: the new colour counts for opaque text, the next Cls and surfaces made
// later.
void PictureBox::SetBackColor(platform::Color c) {
  backColor_ = c & 0x00FFFFFF;
  dc_->setBkColor(backColor_);
}

void PictureBox::SetDrawStyle(DrawStyle s) {
  drawStyle_ = s;
  applyPen();
}

void PictureBox::SetDrawWidth(int16_t w) {
  drawWidth_ = std::max<int16_t>(1, w);
  applyPen();
}

void PictureBox::SetDrawMode(int16_t m) {
  // The mode is kept as given, so that applyAll can translate it again for a new surface.
  drawMode_ = m;
  dc_->setRop2(Rop2Of(m));
}

void PictureBox::SetFillColor(platform::Color c) {
  fillColor_ = c & 0x00FFFFFF;
  applyBrush();
}

void PictureBox::SetFillStyle(int16_t s) {
  fillStyle_ = s;
  applyBrush();
}

void PictureBox::SetFontTransparent(bool t) {
  fontTransparent_ = t;
  dc_->setBkMode(t ? platform::BkMode::Transparent : platform::BkMode::Opaque);
}

bool PictureBox::IsFontInstalled(const QString& name) const {
  return fontInstalled_ ? fontInstalled_(name) : fonts::FontInstalled(name);
}

// A font that is not installed changes nothing and is not reported, so the box keeps its former
// face. PbSetFallbackFont therefore asks IsFontInstalled first.
void PictureBox::SetFontName(const QString& name) {
  if (!IsFontInstalled(name)) return;
  fontName_ = name.trimmed();
  fontFace_ = fontName_.toStdString();
  applyFont();
}

void PictureBox::SetFontSize(float size) {
  // Stores the size really drawn, not the one asked for: 8 points are 10.67 pixels, rounded to 11,
  // and 11 times 0.75 (72/96) gives 8.25. FontSize() so tells a caller whether a small step had
  // any effect.
  fontSize_ = static_cast<float>(PbPixelsOfSize(size) * 0.75);
  applyFont();
}

void PictureBox::SetFontBold(bool b) {
  bold_ = b;
  applyFont();
}

void PictureBox::SetFontItalic(bool i) {
  italic_ = i;
  applyFont();
}

void PictureBox::SetFontUnderline(bool u) {
  underline_ = u;
  applyFont();
}

// Callers pass an empty text when they want the line height of the current font.
double PictureBox::TextHeight(const QString& text) {
  return dc_->textExtent(Utf8ForCall(text)).cy;
}

double PictureBox::TextWidth(const QString& text) {
  return dc_->textExtent(Utf8ForCall(text)).cx;
}

// Moves the print position down by the text's height and leaves CurrentX alone, so successive
// calls write lines one under the other.
void PictureBox::Print(const QString& text) {
  dc_->textOut(CurrentX, CurrentY, Utf8ForCall(text));
  CurrentY += Round(TextHeight(text));
}

SurfaceFactory PbRasterSurfaces() {
  return [](int32_t w, int32_t h, platform::Color bg) -> std::unique_ptr<platform::Dc> {
    return std::make_unique<platform::RasterDc>(w, h, bg);
  };
}

SurfaceFactory PbScreenSurfaces() {
  return [](int32_t w, int32_t h, platform::Color bg) -> std::unique_ptr<platform::Dc> {
    return std::make_unique<QtDc>(w, h, bg);
  };
}

// ---- text metrics and output ------------------------------------------------------------------

int32_t PbGetHalfTextHeight(PictureBox& box) {
  // The added 1 makes the integer division round up: a height of 13 gives 7, where 13 / 2 would
  // give 6.
  return Round(box.TextHeight({}) + 1) / 2;
}

int16_t PbGetHalfLineOffset(PictureBox& box, int16_t minimum) {
  // A height of 13 gives 6 + 2 = 8; the caller's minimum wins when it is larger.
  const int32_t v = Round(box.TextHeight({})) / 2 + 2;
  return static_cast<int16_t>(std::max<int32_t>(v, minimum));
}

int32_t PbGetTextWidth(PictureBox& box, const QString& text) {
  return Round(box.TextWidth(text));
}

// Counts each digit as wide as "0", so the result does not change with the digits shown. With "."
// as separator, "-12.5" has five characters, less separator and minus three digits: three zeros
// plus the widths of "." and "-".
float PbGetNumberWidth(PictureBox& box, const QString& number, const QString& decimalSep) {
  const bool hasSep = !decimalSep.isEmpty() && number.contains(decimalSep);
  const bool hasMinus = number.contains('-');
  const auto digits = number.size() - (hasSep ? 1 : 0) - (hasMinus ? 1 : 0);
  double w = static_cast<double>(digits) * box.TextWidth("0");
  if (hasSep) w += box.TextWidth(decimalSep);
  if (hasMinus) w += box.TextWidth("-");
  return static_cast<float>(w);
}

// Without bounds the text goes out as it is. With bounds it is drawn whole, cut with an ellipsis,
// or left out; it is never cut in height.
void PbTextOut(PictureBox& box, int32_t x, int32_t y, const QString& text) {
  if (!box.TextBounds || text.isEmpty()) {
    box.dc().textOut(x, y, Utf8ForCall(text));
    return;
  }
  const PbRect& b = *box.TextBounds;
  const platform::Size size = box.dc().textExtent(Utf8ForCall(text));
  // The last row is y + height - 1: at y 90 with a height of 13 it is 102, so a bottom of 102
  // still takes the text and 101 refuses it.
  if (y < b.top || y + size.cy - 1 > b.bottom || x < b.left || x > b.right) return;
  if (x + size.cx - 1 <= b.right) {
    box.dc().textOut(x, y, Utf8ForCall(text));
    return;
  }
  static const QString kEllipsis = QString(QChar(0x2026));
  // Takes characters off the end until the rest and the ellipsis fit. Trimming keeps a space from
  // standing before the ellipsis. When not even one character fits beside it, nothing is drawn.
  for (qsizetype n = text.size() - 1; n > 0; --n) {
    const QString cut = text.left(n).trimmed() + kEllipsis;
    if (x + Round(box.TextWidth(cut)) - 1 <= b.right) {
      box.dc().textOut(x, y, Utf8ForCall(cut));
      return;
    }
  }
}

// Colour and transparency stay set in the box after the call.
void PbTextOutColor(PictureBox& box, int32_t x, int32_t y, const QString& text,
                    platform::Color color, int16_t transparent) {
  box.SetForeColor(color);
  box.SetFontTransparent(transparent != 0);
  PbTextOut(box, x, y, text);
}

void PbTextOutNumber(PictureBox& box, int32_t x, int32_t y, const QString& number,
                     const strings::Strings& str) {
  if (number.isEmpty()) return;
  // Puts the end of the integer part at x, so numbers written at the same x line up at their
  // decimal separator however many digits precede it.
  PbTextOut(box, x - Round(box.TextWidth(str.StrGetIntPart(number, {}))), y, number);
}

void PbTextOutNumberColor(PictureBox& box, int32_t x, int32_t y, const QString& number,
                          platform::Color color, const strings::Strings& str) {
  box.SetForeColor(color);
  PbTextOutNumber(box, x, y, number, str);
}

// The text is centred on the row rect.top and starts at column x; the rest of the rectangle only
// says what to clear. The font record is not const because PbSetFontRec may rewrite its name.
void PbTextOutRotated(PictureBox& box, const PbRect& rect, const QString& text, int16_t x,
                      platform::Color background, platform::Color textColor, PbFontRec& font,
                      int16_t rotate) {
  PbFillRect(box, rect, background);
  PbSetFontRec(box, font);
  box.SetForeColor(textColor);
  if (!rotate) {
    PbTextOut(box, x, rect.top - Round(box.TextHeight(text) / 2), text);
    return;
  }
  const int32_t w = Round(box.TextWidth(text));
  const int32_t h = Round(box.TextHeight(text));
  if (w <= 0 || h <= 0) return;
  // The text is drawn level in a scratch box of just its size and then copied pixel by pixel,
  // turned a quarter to the left. The scratch box has its own state, so font and colours are set
  // again.
  std::unique_ptr<PictureBox> scratch = box.MakeScratch(w, h);
  scratch->SetBackColor(background);
  scratch->Cls();
  PbSetFontRec(*scratch, font);
  scratch->SetForeColor(textColor);
  scratch->SetFontTransparent(true);
  PbTextOut(*scratch, 0, 0, text);
  // Column c of the text lands on row y0 + w - c, so it reads upwards. With rect.top 100 and a
  // width of 40, y0 is 80: the first column goes to row 120, the last to row 81.
  const int32_t y0 = rect.top - Round(w / 2.0);
  platform::Dc& from = scratch->dc();
  platform::Dc& to = box.dc();
  for (int32_t c = 0; c < w; ++c)
    for (int32_t r = 0; r < h; ++r) {
      const platform::Color p = from.getPixel(c, r);
      // Pixels of the background colour are skipped, leaving what the box already shows there. The
      // comparison needs the masked colour, since the scratch box stores its background that way.
      if (p != (background & 0x00FFFFFF) && p != platform::kInvalidColor)
        to.setPixel(x + r, y0 + w - c, p);
    }
}

void PbDrawCenteredText(PictureBox& box, const PbRect& rect, platform::Color fill,
                        platform::Color frame, platform::Color textColor, const QString& text) {
  PbFillRect(box, rect, fill);
  // The null brush lets the rectangle draw only its outline, so the fill made just before stays.
  // The brush selected before is put back directly, behind the box's own fill settings.
  const platform::Brush brush = box.dc().selectBrush({platform::BrushStyle::Null, 0});
  box.SetForeColor(frame);
  box.dc().rectangle(Exclusive(rect));
  box.dc().selectBrush(brush);
  if (text.isEmpty()) return;
  // The text is centred on the top edge of the frame, not inside it. For a frame from 10 to 109 at
  // top 50, a text 39 wide and a line height of 13, x is 10 + (99 - 39) / 2 = 40 and y is 50 - 6 =
  // 44. The fill below interrupts the frame line behind the text.
  const double w = box.TextWidth(text);
  const int32_t lineHeight = Round(box.TextHeight({}));
  const int32_t x = Round(rect.left + (rect.right - rect.left - w) / 2);
  const int32_t y = rect.top - lineHeight / 2;
  PbFillRect(box, {x, y, Round(x + w), y + lineHeight}, fill);
  PbTextOutColor(box, x, y, text, textColor, 0);
}

// ---- fonts ------------------------------------------------------------------------------------

void PbSetFont(PictureBox& box, const QString& name, float size) {
  // A negative size keeps the current one. Bold and italic are switched off, underline stays as it
  // was.
  if (size >= 0) box.SetFontSize(size);
  box.SetFontName(name);
  if (size >= 0) box.SetFontSize(size);
  box.SetFontBold(false);
  box.SetFontItalic(false);
}

void PbSetDefaultFont(PictureBox& box) {
  PbSetFont(box, QStringLiteral("MS Sans Serif"), 8.25f);
}

QString PbFontRecName(const PbFontRec& font) {
  // A name that fills the whole field has no terminating zero, so the search is limited to the
  // field.
  const size_t n = strnlen(font.fontName, sizeof font.fontName);
  return QString::fromStdU16String(
      platform::text::Cp1252ToUtf16(std::string_view(font.fontName, n)));
}

namespace {

void SetRecName(PbFontRec& font, const QString& name) {
  // Clearing the whole field first matters beyond the terminator: PbSetFontRec compares all its
  // bytes, so leftovers behind a shorter name would make equal names differ. A name that cannot be
  // converted leaves the field empty.
  std::memset(font.fontName, 0, sizeof font.fontName);
  const auto bytes = platform::text::Utf16ToCp1252(name.toStdU16String());
  if (!bytes) return;
  std::memcpy(font.fontName, bytes->data(), std::min(bytes->size(), sizeof font.fontName));
}

}  // namespace

// Sets name and size from the record and writes the name back without trailing spaces and padded
// with zeros. Bold and italic end up off, as PbSetFont leaves them.
void PbSetFontRec(PictureBox& box, PbFontRec& font) {
  // The same few records are set over and over: a name as it was written back last time is
  // known.
  thread_local std::array<char, sizeof font.fontName> lastBytes{};
  thread_local QString lastName;
  thread_local bool last = false;
  // Only the conversion of the name is saved here; the font is still set, because the box or the
  // size may be another one.
  if (last && std::memcmp(lastBytes.data(), font.fontName, lastBytes.size()) == 0) {
    PbSetFont(box, lastName, font.fontSize);
    return;
  }
  QString name = PbFontRecName(font);
  while (name.endsWith(' ')) name.chop(1);
  SetRecName(font, name);
  // The bytes are remembered after the name was written back. A record with trailing spaces thus
  // misses once and is found the next time.
  std::memcpy(lastBytes.data(), font.fontName, lastBytes.size());
  lastName = name;
  last = true;
  PbSetFont(box, name, font.fontSize);
}

void PbGetFontRec(PictureBox& box, PbFontRec& font) {
  SetRecName(font, box.FontName());
  font.fontSize = box.FontSize();
}

void PbCopyFontRec(const PbFontRec& from, PbFontRec& to) {
  std::memcpy(to.fontName, from.fontName, sizeof to.fontName);
  to.fontSize = from.fontSize;
}

// The result has three meanings: -1 for an index outside the table, 0 for a font that is not
// installed, otherwise the font's smallest size, with the font set at its first size.
float PbSetFallbackFont(PictureBox& box, int16_t index) {
  if (index < 0 || index >= static_cast<int16_t>(kFallbackFonts.size())) return -1;
  const FallbackFont& f = kFallbackFonts[static_cast<size_t>(index)];
  if (!box.IsFontInstalled(f.name)) return 0;
  PbSetFont(box, f.name, f.firstSize);
  return f.smallestSize;
}

bool PbStepFontSize(PictureBox& box, float step) {
  const float start = box.FontSize();
  // The callback answers with the size the box really took, since a small step can vanish in
  // rounding: from 8.25, a try at 8.15 is still 11 pixels and gives 8.25 again, while 7.8 gives 10
  // pixels and 7.5.
  const bool changed = frm::FrmFontStepBy(start, step, [&box](double s) {
    box.SetFontSize(static_cast<float>(s));
    return static_cast<double>(box.FontSize());
  });
  if (!changed) box.SetFontSize(start);
  return changed;
}

// Takes the first fallback font that can be drawn lower than maxHeight and steps it down from its
// first size until it is. A height equal to maxHeight does not fit. When no font fits, the box
// keeps the last one tried.
void PbFitFont(PictureBox& box, float maxHeight) {
  for (int16_t i = 0; i < static_cast<int16_t>(kFallbackFonts.size()); ++i) {
    const float given = PbSetFallbackFont(box, i);
    if (given <= 0) continue;
    const float smallest = std::max(given, kPbLegibleFontSize);
    // Tries the smallest size first, which rules out a hopeless font without stepping through all
    // its sizes.
    box.SetFontSize(smallest);
    if (!(box.TextHeight({}) < maxHeight)) continue;  // even its smallest size is too high
    PbSetFallbackFont(box, i);
    // The smallest size as the font draws it.
    const auto floor = static_cast<float>(PbPixelsOfSize(smallest) * 0.75);
    for (;;) {
      // The limit is the rounded size: a smallest size of 7 is drawn with 9 pixels, that is 6.75
      // points, and comparing with 7 would refuse the very size tested above.
      if (box.FontSize() < floor) break;
      if (box.TextHeight({}) < maxHeight) return;
      // Leaving when the size no longer changes keeps the loop from running for ever.
      if (!PbStepFontSize(box, -0.1f)) break;
    }
  }
}

void PbFitFontToLines(PictureBox& box, int32_t height, int16_t lines) {
  if (lines <= 0) return;
  // The extra 0.1 admits a line that fills its share exactly, as PbFitFont wants a height strictly
  // below the limit: 39 pixels for 3 lines give 13.1, and a height of 13 fits.
  PbFitFont(box, static_cast<float>(height) / lines + 0.1f);
}

bool PbShrinkFont(PictureBox& box) {
  const double before = box.TextHeight({});
  // The present height as limit forces a lower one, because an equal height does not count as
  // fitting. The search goes through the fallback fonts, so the face can change too, even when the
  // answer is false.
  PbFitFont(box, static_cast<float>(before));
  return box.TextHeight({}) < before;
}

// The size in the record changes only on success, but the box has the record's font set, or one
// tried since, in both cases.
bool PbShrinkFontRec(PictureBox& box, PbFontRec& font) {
  PbSetFontRec(box, font);
  if (!PbShrinkFont(box)) return false;
  PbGetFontRec(box, font);
  return true;
}

// ---- size and pictures ------------------------------------------------------------------------

void PbSetPixelSize(PictureBox& box, int16_t width, int16_t height) {
  box.Resize(std::max<int16_t>(0, width), std::max<int16_t>(0, height));
}

void PbGetPixelSize(PictureBox& box, PbRect& rect) {
  // The edges are inclusive, so an empty box gives right and bottom of -1.
  rect = {0, 0, box.ScaleWidth() - 1, box.ScaleHeight() - 1};
}

void PbClearPicture(PictureBox& box) {
  box.Cls();
}

void PbStretchDib(platform::Dc& target, const platform::Rect& to, platform::Dc& source,
                  const platform::Rect& from) {
  // Both rectangles hold x, y, width and height.
  if (from.right <= 0 || from.bottom <= 0 || to.right <= 0 || to.bottom <= 0) return;
  const int32_t w = from.right, h = from.bottom;
  // The source is read completely before anything is written, so source and target may be the same
  // surface. Pixels that cannot be read become black.
  std::vector<platform::Color> px(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const platform::Color c = source.getPixel(from.left + x, from.top + y);
      px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          c == platform::kInvalidColor ? 0 : c;
    }
  // The blit wants edges instead of a size: x 10 with width 100 becomes 10 to 110.
  target.blit({to.left, to.top, to.left + to.right, to.top + to.bottom}, px.data(), w, h);
}

void PbPaintPicture(PictureBox& source, PictureBox& target, int16_t useTargetSize) {
  const int32_t w = source.ScaleWidth(), h = source.ScaleHeight();
  const platform::Rect from{0, 0, w, h};
  const platform::Rect to =
      useTargetSize ? platform::Rect{0, 0, target.ScaleWidth(), target.ScaleHeight()} : from;
  PbStretchDib(target.dc(), to, source.dc(), from);
}

void PbRemapGrey(PictureBox& box, bool inverted) {
  platform::Dc& dc = box.dc();
  // The clip is lifted so that the whole box is recoloured, and put back at the end.
  const std::optional<platform::Rect> clip = dc.clipRect();
  dc.setClipRect(std::nullopt);
  for (int32_t y = 0; y < box.ScaleHeight(); ++y)
    for (int32_t x = 0; x < box.ScaleWidth(); ++x) {
      const platform::Color c = dc.getPixel(x, y);
      if (c == platform::kInvalidColor) continue;
      // Weighs the channels by perceived brightness: pure red gives 0.299 * 255 = 76.2, so grey
      // 76, or 179 when inverted.
      const int32_t g = Round(0.299 * platform::RedOf(c) + 0.587 * platform::GreenOf(c) +
                              0.114 * platform::BlueOf(c));
      const int32_t grey = std::clamp(g, 0, 255);
      const auto v = static_cast<uint8_t>(inverted ? 255 - grey : grey);
      dc.setPixel(x, y, platform::Rgb(v, v, v));
    }
  dc.setClipRect(clip);
}

// ---- lines, fills and glyphs ------------------------------------------------------------------

namespace {

// One connected line through its points. The span owns nothing, so the points must outlive it, as
// the constant tables below do; PbDrawGlyph reads the first point unchecked, so a stroke may not
// be empty.
struct Stroke {
  std::span<const platform::Point> points;
};

// Offsets from the anchor (middle column, bottom row of a 5 x 7 cell).
constexpr platform::Point kM1[] = {{-2, -6}, {-2, 1}};
// A line stops before its end point. The end one row lower therefore makes this stroke a single
// pixel at row -5, and lets the outer strokes of the M, which end at row 1, reach the bottom row
// 0.
constexpr platform::Point kM2[] = {{-1, -5}, {-1, -4}};
constexpr platform::Point kM3[] = {{0, -4}, {0, -2}};
constexpr platform::Point kM4[] = {{1, -5}, {1, -4}};
constexpr platform::Point kM5[] = {{2, -6}, {2, 1}};
// Returns to its first point to close the outline.
constexpr platform::Point kD[] = {{-2, -6}, {1, -6}, {2, -5}, {2, -1}, {1, 0}, {-2, 0}, {-2, -6}};
constexpr platform::Point kL[] = {{-2, -6}, {-2, 0}, {3, 0}};
constexpr platform::Point k1a[] = {{0, -6}, {0, 1}};
constexpr platform::Point k1b[] = {{-1, -5}, {-3, -5}};
constexpr platform::Point k2[] = {{-2, -5}, {-1, -6}, {1, -6}, {2, -5}, {2, -4}, {-2, 0}, {3, 0}};
// Goes back over the middle bar, from column 0 to column 2, so that the digit stays one stroke.
constexpr platform::Point k3[] = {{-2, -5}, {-1, -6}, {1, -6}, {2, -5}, {2, -4},  {2, -3}, {0, -3},
                                  {2, -3},  {2, -1},  {1, 0},  {-1, 0}, {-2, -1}, {-1, 0}};
constexpr platform::Point k4a[] = {{2, -6}, {2, 0}};
constexpr platform::Point k4b[] = {{-2, -2}, {2, -2}};
constexpr platform::Point k4c[] = {{-2, -2}, {2, -6}};
constexpr platform::Point k5[] = {{2, -6}, {-2, -6}, {-2, -3}, {0, -3}, {1, -3},
                                  {2, -2}, {2, -1},  {1, 0},   {-1, 0}, {-3, -1}};
constexpr platform::Point k6[] = {{2, -5}, {1, -6}, {-1, -6}, {-2, -5}, {-2, -1}, {-1, 0},
                                  {1, 0},  {2, -1}, {2, -2},  {1, -3},  {-2, -3}};

// An unknown glyph has no strokes. The zero that KindGlyph and DigitGlyph return for a value out
// of range thus draws nothing.
std::vector<Stroke> StrokesOf(char glyph) {
  switch (glyph) {
    case 'M':
      return {{kM1}, {kM2}, {kM3}, {kM4}, {kM5}};
    case 'D':
      return {{kD}};
    case 'L':
      return {{kL}};
    case '1':
      return {{k1a}, {k1b}};
    case '2':
      return {{k2}};
    case '3':
      return {{k3}};
    case '4':
      return {{k4a}, {k4b}, {k4c}};
    case '5':
      return {{k5}};
    case '6':
      return {{k6}};
    default:
      return {};
  }
}

char KindGlyph(int16_t kind) {
  return kind == 0 ? 'M' : kind == 1 ? 'D' : '\0';
}

// `highest` must not exceed 6, the last digit with strokes.
char DigitGlyph(int16_t number, int16_t highest) {
  return number >= 1 && number <= highest ? static_cast<char>('0' + number) : '\0';
}

}  // namespace

// Draws with the box's current pen, so a dashed style would break up the small strokes; the marker
// functions switch to solid first.
void PbDrawGlyph(PictureBox& box, char glyph, int32_t x, int32_t y) {
  platform::Dc& dc = box.dc();
  for (const Stroke& s : StrokesOf(glyph)) {
    dc.moveTo(x + s.points[0].x, y + s.points[0].y);
    for (size_t i = 1; i < s.points.size(); ++i) dc.lineTo(x + s.points[i].x, y + s.points[i].y);
  }
}

void PbDrawVLine(PictureBox& box, const PbRect& rect, int32_t x) {
  if (x >= rect.left && x <= rect.right) Line(box, x, rect.top, x, rect.bottom);
}

void PbDrawHLine(PictureBox& box, const PbRect& rect, int32_t y) {
  if (y >= rect.top && y <= rect.bottom) Line(box, rect.left, y, rect.right, y);
}

void PbDrawLabelledHLine(PictureBox& box, const PbRect& rect, int32_t y, int16_t labelX,
                         const QString& label) {
  // A line outside the rectangle is dropped together with its label, and the print position is
  // then left unchanged.
  if (y < rect.top || y > rect.bottom) return;
  Line(box, rect.left, y, labelX, y);
  const int32_t top = y - Round(box.TextHeight(label) / 2);
  {
    // The label keeps to the rectangle's width: a longer one is cut at its right edge.
    constexpr int32_t kFar = 1 << 28;
    // Only the width is limited here: the rows are so far apart that they never refuse the label.
    // The left edge moves out to labelX when that lies further left, since PbTextOut drops a text
    // that starts before its bounds.
    const PbRect room{std::min<int32_t>(rect.left, labelX), -kFar, rect.right, kFar};
    const PbTextBounds inside(box, box.TextBounds ? PbIntersect(*box.TextBounds, room) : room);
    // The label stands on the background: no grid line drawn before runs through its text.
    const int32_t right = std::min<int32_t>(rect.right, labelX + Round(box.TextWidth(label)) - 1);
    if (right >= labelX)
      PbFillRect(box, {labelX, top, right, top + Round(box.TextHeight(label)) - 1},
                 box.BackColor());
    PbTextOut(box, labelX, top, label);
  }
  box.CurrentX = labelX;
  box.CurrentY = top + Round(box.TextHeight(label));
  // The first column behind the label: one 30 wide at 50 covers 50 to 79, and the line goes on at
  // 80. When the label reaches the right edge, there is no second part.
  const int32_t end = labelX + Round(box.TextWidth(label));
  if (end < rect.right) Line(box, end, y, rect.right, y);
}

void PbFillRect(PictureBox& box, const PbRect& rect, platform::Color color) {
  box.dc().fillRect(Exclusive(rect), color & 0x00FFFFFF);
}

void PbFillCircle(PictureBox& box, int32_t x, int32_t y, int32_t r, platform::Color color) {
  const platform::Color fore = box.ForeColor(), fill = box.FillColor();
  const int16_t style = box.FillStyle();
  box.SetFillStyle(kFillSolid);
  box.SetFillColor(color);
  box.SetForeColor(color);
  // The ellipse is 2r + 1 pixels wide, 7 for a radius of 3, so x, y is its middle pixel. Pen and
  // brush have the same colour, so no outline shows.
  box.dc().ellipse({x - r, y - r, x + r + 1, y + r + 1});
  box.SetForeColor(fore);
  box.SetFillColor(fill);
  box.SetFillStyle(style);
}

void PbDrawClockSymbol(PictureBox& box, int32_t x, int32_t y, int16_t d) {
  const platform::Brush brush = box.dc().selectBrush({platform::BrushStyle::Null, 0});
  // An arc whose start and end are the same point is a full circle. The hands then run from the
  // top to the centre and on to the right edge.
  box.dc().arc({x, y, x + d, y + d}, {x + d, y + d / 2}, {x + d, y + d / 2});
  box.dc().selectBrush(brush);
  const int32_t mx = Round(x + d / 2.0), my = Round(y + d / 2.0);
  box.dc().moveTo(mx, y);
  box.dc().lineTo(mx, my);
  box.dc().lineTo(x + d, my);
}

void PbDrawMarkSymbol(PictureBox& box, int32_t w, int32_t h, int32_t x, int32_t y,
                      platform::Color color) {
  const platform::Color fore = box.ForeColor();
  const int16_t fill = box.FillStyle();
  const DrawStyle style = box.GetDrawStyle();
  const int16_t width = box.DrawWidth();
  box.SetForeColor(color);
  box.SetDrawStyle(DrawStyle::Solid);
  // The line grows with the picture: 800 by 600 gives 1400 / 190, rounded to 7 pixels, and a small
  // picture still gets 1.
  box.SetDrawWidth(static_cast<int16_t>(std::max(1, Round((w + h) / 190.0))));
  // A sixtieth of the height, 10 for a height of 600. The diagonal rays use a / sqrt(2), here 7,
  // so that all eight look equally long.
  const int32_t a = Round(h / 10.0 / 6.0);
  const int32_t d = Round(a / std::sqrt(2.0));
  const platform::Point ends[] = {{x + a, y},     {x - a, y},     {x, y + a},     {x, y - a},
                                  {x + d, y + d}, {x - d, y + d}, {x + d, y - d}, {x - d, y - d}};
  for (const platform::Point& e : ends) Line(box, x, y, e.x, e.y);
  box.SetForeColor(fore);
  box.SetFillStyle(fill);
  box.SetDrawStyle(style);
  box.SetDrawWidth(width);
}

void PbDrawLineMarker(PictureBox& box, const PbRect& rect, int32_t x, int16_t h, int16_t number,
                      int16_t kind, int16_t solid) {
  // A marker outside the rectangle is moved two pixels beyond the nearer edge: with 50 to 450, a
  // marker at 500 goes to 452. The test for the vertical line then fails, so only the triangle and
  // the label show that it is off the picture.
  if (x < rect.left) x = rect.left - 2;
  if (x > rect.right) x = rect.right + 2;
  if (solid) box.SetDrawStyle(DrawStyle::Solid);
  if (x >= rect.left && x <= rect.right) Line(box, x, rect.top + 2, x, rect.bottom);
  // A triangle standing on its tip just above the rectangle: row i is 2i + 1 pixels wide, from 1
  // to 9 for h = 4. It is drawn in the style the box had unless `solid` is set.
  for (int32_t i = 0; i <= h; ++i) Line(box, x - i, rect.top - 1 - i, x + i + 1, rect.top - 1 - i);
  box.SetDrawStyle(DrawStyle::Solid);
  // The anchor is the glyph's bottom row, which leaves one empty row above the triangle. The digit
  // follows 7 columns further on.
  PbDrawGlyph(box, KindGlyph(kind), x, rect.top - h - 3);
  PbDrawGlyph(box, DigitGlyph(number, 6), x + 7, rect.top - h - 3);
}

void PbDrawPointMarker(PictureBox& box, int32_t x, int32_t y, int32_t r, int16_t number,
                       int16_t kind) {
  box.SetDrawStyle(DrawStyle::Solid);
  // Both diagonals end one step further, because the end point is not drawn; without that the
  // cross would lack two of its corners.
  Line(box, x - r, y - r, x + r + 1, y + r + 1);
  Line(box, x - r, y + r, x + r + 1, y - r - 1);
  PbDrawGlyph(box, KindGlyph(kind), x + r + 4, y + r + 4);
  PbDrawGlyph(box, DigitGlyph(number, 6), x + r + 11, y + r + 4);
}

void PbDisplayLineDraw(PictureBox& box, const PbRect& rect, int16_t number, int32_t y, int16_t h) {
  // Must come before the clamp below: a line outside the rectangle is not drawn, while its symbol
  // is held at the nearer edge.
  if (y >= rect.top && y <= rect.bottom) Line(box, rect.left, y, rect.right, y);
  // std::clamp needs a lower limit not above the upper one; the max ensures that for a rectangle
  // whose bottom lies above its top.
  y = std::clamp(y, rect.top, std::max(rect.top, rect.bottom));
  // The triangle stands right of the rectangle with its tip towards the line; column i is 2i + 1
  // pixels high.
  for (int32_t i = 0; i <= h; ++i)
    Line(box, rect.right + 1 + i, y - i, rect.right + 1 + i, y + i + 1);
  PbDrawGlyph(box, 'L', rect.right + h + 5, y + 3);
  // Display lines are numbered 1 to 4. Another number still gets line, triangle and "L", but no
  // digit, and raises the assertion.
  const char digit = DigitGlyph(number, 4);
  if (digit)
    PbDrawGlyph(box, digit, rect.right + h + 11, y + 3);
  else
    debug::DbgAssert(false, QStringLiteral("PbDisplayLineDraw"));
}

}  // namespace vdk
