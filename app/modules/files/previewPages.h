// The print preview's side of the printed pages: paper inches to preview pixels and back, the
// margin area of a page, filling pages from the window list, the grid arrangement and the
// default layout, the reading order, redraw bookkeeping, the length texts, and the arithmetic of
// editing a picture with the mouse or the keyboard (hit test, grab zones, limits, resizing).
//
// Pure: the twips per screen pixel, the scale of the preview picture and its client size are
// set by the dialog; the window list and the page-limit message are injected.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "modules/files/printPages.h"

namespace vdk {

// Grab zones of a picture: 0 none, 1 top, 2 top-right, 3 right, 4 bottom-right, 5 bottom,
// 6 bottom-left, 7 left, 8 top-left, 9 inside (move).
inline constexpr int16_t kZoneNone = 0;
inline constexpr int16_t kZoneTop = 1;
inline constexpr int16_t kZoneRight = 3;
inline constexpr int16_t kZoneBottom = 5;
inline constexpr int16_t kZoneLeft = 7;
inline constexpr int16_t kZoneMove = 9;

inline constexpr int16_t kPvMinPictureSize = 8;

class PreviewPages {
 public:
  explicit PreviewPages(PrintPages& pages) : pages_(pages) {}

  PrintPages& pages() { return pages_; }

  // Set by the dialog when the preview picture is sized.
  float PvScale = 0;
  int32_t tppX = 15;
  int32_t tppY = 15;
  int32_t clientWidth = 0;
  int32_t clientHeight = 0;

  // ---- conversions -----------------------------------------------------------------------------
  int16_t PvInchToPixel(float value, bool horizontal) const;
  float PvPixelToInch(int32_t pixels, bool horizontal) const;
  PrnPixelRect PvGetPreviewRect() const { return {0, 0, clientWidth, clientHeight}; }
  PrnPixelRect PvGetPageArea(int g) const;
  void PvClampToPageArea(PrnPixelRect& r, int g) const;
  PrnPixelRect PvInchRectToPixels(const PrnRect& r, int g) const;
  // Clamps the pixel rectangle in place and answers it in inches, fitted into the page.
  PrnRect PvPixelRectToInches(PrnPixelRect& r, int g) const;
  static bool PvRectsIntersect(const PrnPixelRect& a, const PrnPixelRect& b);
  static bool PvHitRect(int32_t x, int32_t y, const PrnPixelRect& r);
  static bool PvRectChanged(const PrnRect& a, const PrnRect& b) { return !(a == b); }

  // ---- building pages --------------------------------------------------------------------------
  // The printable windows of a kind mask, previews included.
  std::function<std::vector<int16_t>(int16_t mask)> printList;
  // Shows that the pages ran out (the maximum, "500").
  std::function<void()> tooManyPages;
  // The windows-per-page value the pages are filled with.
  int16_t windowsPerPage = 4;
  // The page scroll bar as the model leaves it.
  int16_t scrollMax = 0;
  bool scrollEnabled = false;
  int16_t scrollValue = 0;

  int16_t PvBuildPages();
  void PvAddWindowsOfKind(int16_t mask);
  // Places windows from the current page on, `perPage` at most on a page; false (after the
  // message, the current page 499) when the pages ran out.
  bool PvPlaceWindows(const std::vector<int16_t>& ids, int perPage);
  void PvAddPicture(int p, int g);

  // ---- arrangement -----------------------------------------------------------------------------
  float PvGetPictureGap(int columns, int rows) const;
  void PvArrange(int rows, int g);
  // Answers the row count that won.
  int PvDefaultLayout(int g);
  void PvSortPictures(int rows, int g);

  // ---- redraw bookkeeping ----------------------------------------------------------------------
  void PvMarkAllDirty(int g);
  void PvMarkOverlapping(const PrnPixelRect& r, int g);

  // ---- editing arithmetic ----------------------------------------------------------------------
  int HitTestPicture(int32_t x, int32_t y, int g) const;
  int16_t GetHitZone(int p, int32_t x, int32_t y, int g) const;
  // Shortens a step of the selected picture so that it stays in the page area; true when it did.
  bool ClampStep(int16_t zone, int32_t& dx, int32_t& dy, int g) const;
  void ResizeByZone(int16_t zone, int32_t dx, int32_t dy, int g);

 private:
  PrintPages& pages_;
};

}  // namespace vdk
