// Picture boxes and the helpers that every graph and pane drawing uses on them: text metrics,
// fonts and font fitting, pixel sizing, text output, line and mark glyphs, fills, framed boxes
// with a caption, rotated text, copying pictures and turning a picture into inverted grey.
//
// A picture box is a drawing surface (platform::Dc) with the state the drawing code sets and
// restores: fore colour, draw style, width and mode, fill, font, current position and size. All
// coordinates are pixels; the helpers' rectangles are left, top, right, bottom, inclusive on all
// sides (the surface's own rectangles leave out right and bottom).
#pragma once

#include <medax/records.h>
#include <platform/dc.h>

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vdk {

namespace strings {
class Strings;
}

// A rectangle of the drawing code: inclusive on all sides.
using PbRect = SwpSwRect;

// Draw styles of lines, with the values the drawing code stores.
enum class DrawStyle : int16_t {
  Solid = 0,
  Dash = 1,
  Dot = 2,
  DashDot = 3,
  DashDotDot = 4,
  Transparent = 5,
  InsideSolid = 6
};
// Draw modes: 13 copies the pen; 4 its inverse, 6 inverts the picture, 7 exclusive or.
inline constexpr int16_t kDrawModeCopyPen = 13;
inline constexpr int16_t kDrawModeNotCopyPen = 4;
inline constexpr int16_t kDrawModeInvert = 6;
inline constexpr int16_t kDrawModeXorPen = 7;
// Fill styles: solid or none.
inline constexpr int16_t kFillSolid = 0;
inline constexpr int16_t kFillTransparent = 1;

// Makes the surface of a box of that size (a box that is sized gets a new one).
using SurfaceFactory =
    std::function<std::unique_ptr<platform::Dc>(int32_t width, int32_t height, platform::Color)>;
// Answers whether a named font can be drawn.
using FontCheck = std::function<bool(const QString& name)>;

// Font sizes are whole pixel heights at 96 pixels per inch: a size reads back as a multiple of
// 0.75 points.
int32_t PbPixelsOfSize(double points);

class PictureBox {
 public:
  // Without a font check a font counts as installed when its family (through the program's font
  // aliases) is on this system.
  PictureBox(SurfaceFactory make, int32_t width, int32_t height, FontCheck fontInstalled = {},
             platform::Color background = 0x00FFFFFF);
  PictureBox(const PictureBox&) = delete;
  PictureBox& operator=(const PictureBox&) = delete;

  platform::Dc& dc() { return *dc_; }
  int32_t ScaleWidth() const { return width_; }
  int32_t ScaleHeight() const { return height_; }
  // A new surface of that size in the back colour; the state stays.
  void Resize(int32_t width, int32_t height);
  // A box of its own over a new surface of the same kind (the scratch box of rotated texts).
  std::unique_ptr<PictureBox> MakeScratch(int32_t width, int32_t height) const;
  // The same over `spare` when it is a raster surface of this box's kind and of that size: its
  // pixels and state made those of a new surface, it spares allocating the pixels anew. `spare`
  // is taken only then.
  std::unique_ptr<PictureBox> MakeScratch(int32_t width, int32_t height,
                                          std::unique_ptr<platform::Dc>& spare) const;
  // Gives the surface away; the box is left without one (for a box about to go).
  std::unique_ptr<platform::Dc> TakeSurface() { return std::move(dc_); }
  // The whole picture in the back colour.
  void Cls();

  platform::Color ForeColor() const { return foreColor_; }
  void SetForeColor(platform::Color c);
  platform::Color BackColor() const { return backColor_; }
  void SetBackColor(platform::Color c);
  DrawStyle GetDrawStyle() const { return drawStyle_; }
  void SetDrawStyle(DrawStyle s);
  int16_t DrawWidth() const { return drawWidth_; }
  void SetDrawWidth(int16_t w);
  int16_t DrawMode() const { return drawMode_; }
  void SetDrawMode(int16_t m);
  platform::Color FillColor() const { return fillColor_; }
  void SetFillColor(platform::Color c);
  int16_t FillStyle() const { return fillStyle_; }
  void SetFillStyle(int16_t s);
  bool FontTransparent() const { return fontTransparent_; }
  void SetFontTransparent(bool t);

  const QString& FontName() const { return fontName_; }
  // An unknown name leaves the font as it is.
  void SetFontName(const QString& name);
  // The size as drawn (whole pixel heights).
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size);
  bool FontBold() const { return bold_; }
  void SetFontBold(bool b);
  bool FontItalic() const { return italic_; }
  void SetFontItalic(bool i);
  bool FontUnderline() const { return underline_; }
  void SetFontUnderline(bool u);
  bool IsFontInstalled(const QString& name) const;

  double TextHeight(const QString& text);
  double TextWidth(const QString& text);

  int32_t CurrentX = 0;
  int32_t CurrentY = 0;
  // Where the texts of PbTextOut go (inclusive); nothing: anywhere. See PbTextBounds.
  std::optional<PbRect> TextBounds;
  // Writes the text at the current position and moves the position to the next line.
  void Print(const QString& text);

 private:
  void applyPen();
  void applyBrush();
  void applyFont();
  void applyAll();

  SurfaceFactory make_;
  FontCheck fontInstalled_;
  std::unique_ptr<platform::Dc> dc_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  platform::Color foreColor_ = 0;
  platform::Color backColor_;
  DrawStyle drawStyle_ = DrawStyle::Solid;
  int16_t drawWidth_ = 1;
  int16_t drawMode_ = kDrawModeCopyPen;
  platform::Color fillColor_ = 0;
  int16_t fillStyle_ = kFillTransparent;
  bool fontTransparent_ = true;
  QString fontName_ = QStringLiteral("MS Sans Serif");
  std::string fontFace_ = "MS Sans Serif";  // fontName_ for the surface
  float fontSize_ = 8.25f;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
};

// Surfaces: the raster surface of the libraries' tests, and the program's screen surface.
SurfaceFactory PbRasterSurfaces();
SurfaceFactory PbScreenSurfaces();

// A font record: name (20 characters of 8-bit text) and size.
using PbFontRec = SwpSwFont;

// The fallback fonts of text fitting, in the order they are tried.
struct FallbackFont {
  const char* name;
  float firstSize;
  float smallestSize;
};
// Text fitting never goes below this size (points): smaller text cannot be read. A text that
// still does not fit is cut where it is drawn (PbSetTextBounds) instead.
inline constexpr float kPbLegibleFontSize = 6.0f;
inline constexpr std::array<FallbackFont, 3> kFallbackFonts = {{
    {"MS Sans Serif", 8.25f, 7.8f},
    {"MS Dialog Light", 6.0f, 6.0f},
    {"Small Fonts", 7.0f, 1.0f},
}};

// Keeps the box's pen (draw mode, style and fore colour) and puts it back on every way out.
class PbPenKeeper {
 public:
  explicit PbPenKeeper(PictureBox& box)
      : box_(box), mode_(box.DrawMode()), style_(box.GetDrawStyle()), fore_(box.ForeColor()) {}
  ~PbPenKeeper() {
    box_.SetDrawMode(mode_);
    box_.SetDrawStyle(style_);
    box_.SetForeColor(fore_);
  }
  PbPenKeeper(const PbPenKeeper&) = delete;
  PbPenKeeper& operator=(const PbPenKeeper&) = delete;

 private:
  PictureBox& box_;
  int16_t mode_;
  DrawStyle style_;
  platform::Color fore_;
};

// ---- text metrics and output ------------------------------------------------------------------

int32_t PbGetHalfTextHeight(PictureBox& box);
int16_t PbGetHalfLineOffset(PictureBox& box, int16_t minimum);
int32_t PbGetTextWidth(PictureBox& box, const QString& text);
// The width of a number text when every character is as wide as "0", its decimal separator and
// its minus sign as wide as themselves.
float PbGetNumberWidth(PictureBox& box, const QString& number, const QString& decimalSep);
// Writes a text with its top left at (x, y). Within the box's text bounds a text that would
// run past their right edge is cut with an ellipsis, and one that does not fit their height is
// left out.
void PbTextOut(PictureBox& box, int32_t x, int32_t y, const QString& text);
// The part of `a` inside `b` (empty, right < left, when they do not meet).
inline PbRect PbIntersect(const PbRect& a, const PbRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}
// Sets the box's text bounds for its lifetime and puts the ones before back.
class PbTextBounds {
 public:
  PbTextBounds(PictureBox& box, std::optional<PbRect> bounds) : box_(box), before_(box.TextBounds) {
    box.TextBounds = bounds;
  }
  ~PbTextBounds() { box_.TextBounds = before_; }
  PbTextBounds(const PbTextBounds&) = delete;
  PbTextBounds& operator=(const PbTextBounds&) = delete;

 private:
  PictureBox& box_;
  std::optional<PbRect> before_;
};
void PbTextOutColor(PictureBox& box, int32_t x, int32_t y, const QString& text,
                    platform::Color color, int16_t transparent);
// Numbers written with the same x line up on their decimal separator.
void PbTextOutNumber(PictureBox& box, int32_t x, int32_t y, const QString& number,
                     const strings::Strings& str);
void PbTextOutNumberColor(PictureBox& box, int32_t x, int32_t y, const QString& number,
                          platform::Color color, const strings::Strings& str);
// A text turned by 90 degrees (reading upwards), centred vertically on the rectangle's top.
void PbTextOutRotated(PictureBox& box, const PbRect& rect, const QString& text, int16_t x,
                      platform::Color background, platform::Color textColor, PbFontRec& font,
                      int16_t rotate);
// A filled, framed rectangle with a caption centred on its top edge.
void PbDrawCenteredText(PictureBox& box, const PbRect& rect, platform::Color fill,
                        platform::Color frame, platform::Color textColor, const QString& text);

// ---- fonts ------------------------------------------------------------------------------------

void PbSetFont(PictureBox& box, const QString& name, float size);
void PbSetDefaultFont(PictureBox& box);
// The record's name loses its trailing blanks (also in the record).
void PbSetFontRec(PictureBox& box, PbFontRec& font);
void PbGetFontRec(PictureBox& box, PbFontRec& font);
void PbCopyFontRec(const PbFontRec& from, PbFontRec& to);
QString PbFontRecName(const PbFontRec& font);
// Sets fallback font `index` at its first size and answers its smallest size; 0 when it is not
// installed, -1 for an index outside 0 to 2.
float PbSetFallbackFont(PictureBox& box, int16_t index);
// One step to the next size that draws differently, within 5 points; false (and the size as it
// was) when there is none.
bool PbStepFontSize(PictureBox& box, float step);
// The largest size of the first fallback font whose text height is below the maximum.
void PbFitFont(PictureBox& box, float maxHeight);
void PbFitFontToLines(PictureBox& box, int32_t height, int16_t lines);
bool PbShrinkFont(PictureBox& box);
bool PbShrinkFontRec(PictureBox& box, PbFontRec& font);

// ---- size and pictures ------------------------------------------------------------------------

void PbSetPixelSize(PictureBox& box, int16_t width, int16_t height);
void PbGetPixelSize(PictureBox& box, PbRect& rect);
void PbClearPicture(PictureBox& box);
// Copies the source's pixels in `from` (x, y, width, height) stretched into `to` of the target.
void PbStretchDib(platform::Dc& target, const platform::Rect& to, platform::Dc& source,
                  const platform::Rect& from);
void PbPaintPicture(PictureBox& source, PictureBox& target, int16_t useTargetSize);
// Grey: the luminance 0.299 R + 0.587 G + 0.114 B in every channel, or 255 minus it (inverted).
void PbRemapGrey(PictureBox& box, bool inverted);
// Inverted grey: 255 minus the luminance, in every channel.
inline void PbRemapColors(PictureBox& box) {
  PbRemapGrey(box, true);
}

// ---- lines, fills and glyphs ------------------------------------------------------------------

void PbDrawVLine(PictureBox& box, const PbRect& rect, int32_t x);
void PbDrawHLine(PictureBox& box, const PbRect& rect, int32_t y);
void PbDrawLabelledHLine(PictureBox& box, const PbRect& rect, int32_t y, int16_t labelX,
                         const QString& label);
void PbFillRect(PictureBox& box, const PbRect& rect, platform::Color color);
void PbFillCircle(PictureBox& box, int32_t x, int32_t y, int32_t r, platform::Color color);
void PbDrawClockSymbol(PictureBox& box, int32_t x, int32_t y, int16_t d);
void PbDrawMarkSymbol(PictureBox& box, int32_t w, int32_t h, int32_t x, int32_t y,
                      platform::Color color);
// Kinds of marker glyph: 0 M, 1 D.
void PbDrawLineMarker(PictureBox& box, const PbRect& rect, int32_t x, int16_t h, int16_t number,
                      int16_t kind, int16_t solid);
void PbDrawPointMarker(PictureBox& box, int32_t x, int32_t y, int32_t r, int16_t number,
                       int16_t kind);
void PbDisplayLineDraw(PictureBox& box, const PbRect& rect, int16_t number, int32_t y, int16_t h);

// The stroke glyphs of marker and line labels: 'M', 'D', 'L' and '1' to '6', drawn with their
// anchor (middle column, bottom row) at (x, y). Other characters draw nothing.
void PbDrawGlyph(PictureBox& box, char glyph, int32_t x, int32_t y);

}  // namespace vdk
