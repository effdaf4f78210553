// The printed pages shared by printing and the print preview: 500 page records of up to ten
// window pictures each, with margins in inches and a saved layout per page; the printer measures
// every layout works with, the margin rules, the rectangle helpers, the height shares and aspect
// of a window's picture, how a print list is cut into pages, where each picture goes and how the
// drawing orders are normalised.
//
// The model is pure: the printer's measures and what it needs of the windows are injected.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vdk {

inline constexpr int kPrnPageCount = 500;
inline constexpr int kPrnPicturesPerPage = 10;
// Window kinds of pictures and saved entries.
inline constexpr int16_t kPrnKindSweep = 1;
inline constexpr int16_t kPrnKindScreen = 2;
// The order of a picture placed without a saved entry, before the orders are normalised.
inline constexpr int16_t kPrnNewOrder = 5120;

// A rectangle on paper in inches from the sheet's top left corner; all -1 is unset.
struct PrnRect {
  float x = -1;
  float y = -1;
  float width = -1;
  float height = -1;
  friend bool operator==(const PrnRect&, const PrnRect&) = default;
};

void PrnSetRectUnset(PrnRect& r);
bool PrnIsRectUnset(const PrnRect& r);

// A rectangle in pixels: left, top, width, height.
struct PrnPixelRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const PrnPixelRect&, const PrnPixelRect&) = default;
};

struct PrnPicture {
  PrnRect rect;
  PrnPixelRect preview;  // on the preview's page picture (kept by the preview)
  int16_t windowId = 0;
  bool border = false;
  bool title = false;
  float titleShare = 0;
  float graphShare = 1;
  float descriptionShare = 0;
  float statusShare = 0;
  bool redraw = false;
  int16_t order = 0;
};

struct PrnSavedPicture {
  int16_t kind = 0;  // 0: an empty entry
  PrnRect rect;
  bool title = true;
  bool border = true;
  int16_t order = 0;
};

struct PrnPage {
  float marginLeft = 0;
  float marginTop = 0;
  float marginRight = 0;
  float marginBottom = 0;
  int16_t pictureCount = 0;
  PrnPicture pictures[kPrnPicturesPerPage];
  PrnSavedPicture savedPictures[kPrnPicturesPerPage];
  PrnPixelRect pictureArea;  // the picture being printed, printer pixels
  bool blackWhite = false;
  int16_t selectedPicture = 0;
};

// What the printer's device reports; a value of 0 was not measured and keeps its default.
struct PrinterCaps {
  double dpiX = 0;
  double dpiY = 0;
  double physicalWidth = 0;  // device pixels
  double physicalHeight = 0;
  double printableWidthMm = 0;
  double printableHeightMm = 0;
};

// What the model asks of the windows.
class PrnWindowInfo {
 public:
  virtual ~PrnWindowInfo() = default;
  // 1 sweep window, 2 screen window, 0 none.
  virtual int16_t kind(int16_t winId) const = 0;
  virtual int32_t graphWidth(int16_t winId) const = 0;
  virtual int32_t graphHeight(int16_t winId) const = 0;
  virtual int32_t descriptionHeight(int16_t winId) const = 0;
  virtual int32_t statusHeight(int16_t winId) const = 0;
  // The height of a title line's text; nothing when it cannot be measured.
  virtual std::optional<double> titleTextHeight() const = 0;
};

// Rounds to the nearest integer, halves to even.
int32_t PrnRound(double v);

class PrintPages {
 public:
  // `caps` answers nothing while the current printer has no device.
  using CapsSource = std::function<std::optional<PrinterCaps>()>;
  PrintPages(CapsSource caps, const PrnWindowInfo& windows);

  // A page; page 0 with its margins fitted to the printer when a fit is pending.
  PrnPage& page(int g) {
    if (g == 0) PrnFitPendingMargins();
    return pages_[static_cast<size_t>(g)];
  }
  const PrnPage& page(int g) const {
    if (g == 0) PrnFitPendingMargins();
    return pages_[static_cast<size_t>(g)];
  }
  PrnPicture& picture(int p, int g) { return page(g).pictures[p]; }

  int16_t PrnCurPage = 0;
  bool PrnDefBorder = true;
  bool PrnDefTitle = false;
  bool PrnBlackWhite = false;
  float PrnPreviewWidth = 0;
  float PrnPreviewHeight = 0;
  bool PrnPreviewMaximized = false;

  // ---- printer measures ----------------------------------------------------------------------
  static float PrnGetDefaultPaperSize(bool horizontal);
  float PrnGetDpi(bool horizontal) const;
  float PrnGetPaperSize(bool horizontal) const;
  float PrnGetMinMargin(bool horizontal) const;
  float PrnGetDefaultMargin() const;

  // ---- margins and rectangles ----------------------------------------------------------------
  void PrnClampMargins(int g);
  void PrnResetPage();
  // PrnResetPage with page 0's margins fitted to the printer at their first read (or before the
  // printer changes): reading the settings at start-up then does not open the print system.
  void PrnResetPageOnRead();
  // Fits page 0's margins now if a fit is pending.
  void PrnFitPendingMargins() const;
  PrnRect PrnGetPaperRect() const;
  PrnRect PrnGetPrintableRect(int g) const;
  void PrnFitRect(PrnRect& r, bool keepAspect, double aspect, int g) const;

  // ---- a picture's shape ---------------------------------------------------------------------
  void PrnSetPictureShares(int p, int g);
  double PrnGetPictureAspect(int p, int g) const;
  double PrnGetPictureAreaAspect(int g) const;
  // The off-screen canvas of a printed sweep window: 700 pixels wide, shaped as the picture area.
  static int16_t PrnGetDrawWidth() { return 700; }
  int16_t PrnGetDrawHeight(int g) const;
  // The canvas that picture p's window is drawn on, for the print and the preview alike: the
  // window's whole picture at its own size, made wider or higher to the shape of the picture's
  // rectangle. The graph never gets less room than the window gives it, and the canvas is
  // stretched evenly onto the paper.
  void PrnGetCanvasSize(int p, int g, int32_t& width, int32_t& height) const;

  // ---- placement -----------------------------------------------------------------------------
  // Moves the windows of one page from the print list into the page list.
  void PrnTakePageWindows(std::vector<int16_t>& printList, std::vector<int16_t>& pageList) const;
  void PrnAddPicture(int p, int g);
  void PrnPlacePicture(int p, int g);
  // The n-th saved entry of a kind on page g: its index, or nothing (the rectangle unset).
  std::optional<int> PrnFindSavedPicture(int n, int16_t kind, int g) const;
  int PrnCountSavedPictures(int16_t kind) const;
  PrnRect PrnGetDefaultRect(int p, int g);
  void PrnFitPicture(int p, int g);
  void PrnSortPictures(int g);
  int16_t PrnGetTopPicture(int g) const;
  // Every page loses its pictures; margins and saved layouts stay.
  void PrnClearPictures();

  // ---- what the preview shares -----------------------------------------------------------------
  int PvCountPicturesOfKind(int16_t kind, int g) const;
  bool PvIsScreenPicture(int p, int g) const;
  void PvSwapPictures(int a, int b, int g);

  const PrnWindowInfo& windows() const { return windows_; }

 private:
  // Fits a page's margins to the printer's minimum margins and paper.
  void ClampMargins(PrnPage& pg) const;

  CapsSource caps_;
  const PrnWindowInfo& windows_;
  std::unique_ptr<PrnPage[]> pages_;
  mutable bool fitPending_ = false;
};

}  // namespace vdk
