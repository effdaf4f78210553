/*
 * Turns window ids and saved layouts into pictures placed on pages, with all layout done in
 * inches. Paper size and minimum margins come from the printer callback and bound the printable
 * rectangle that pictures are fitted into. Placing a picture picks a saved, borrowed or default
 * rectangle, computes the height shares, derives the aspect from them and then fits the rectangle,
 * so the shares must be current before anything asks for the aspect. Placement leaves coded
 * drawing orders behind, which the sort later turns into 0, 1, 2 and so on. The pages are shared
 * state, and page 0 may still be waiting for its margins to be fitted when it is first read.
 */
#include "modules/files/printPages.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vdk {

namespace {

int16_t ToInt16(double v) {
  const int32_t r = PrnRound(v);
  return static_cast<int16_t>(std::clamp<int32_t>(r, std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max()));
}

}  // namespace

int32_t PrnRound(double v) {
  // NaN and infinity become 0, and the range checks below come before the cast because converting
  // an out-of-range double to an integer is undefined. In the default rounding mode 2.5 gives 2
  // and 3.5 gives 4.
  if (!std::isfinite(v)) return 0;
  const double r = std::nearbyint(v);
  if (r >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (r <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

void PrnSetRectUnset(PrnRect& r) {
  r = PrnRect{};
}

bool PrnIsRectUnset(const PrnRect& r) {
  // Exact comparison works because -1 is assigned, not calculated. A rectangle with only some
  // members at -1 counts as set.
  return r.x == -1.0f && r.y == -1.0f && r.width == -1.0f && r.height == -1.0f;
}

// The window source is kept by reference and must outlive this object. An empty caps callback is
// allowed; the measures then use their defaults.
PrintPages::PrintPages(CapsSource caps, const PrnWindowInfo& windows)
    : caps_(std::move(caps)), windows_(windows), pages_(new PrnPage[kPrnPageCount]) {}

// ---- printer measures --------------------------------------------------------------------------

float PrintPages::PrnGetDefaultPaperSize(bool horizontal) {
  return horizontal ? 8.25f : 11.7f;
}

float PrintPages::PrnGetDpi(bool horizontal) const {
  float v = 150;
  if (const auto c = caps_ ? caps_() : std::nullopt) {
    const double d = horizontal ? c->dpiX : c->dpiY;
    if (d > 0) v = static_cast<float>(d);
  }
  return v;
}

float PrintPages::PrnGetPaperSize(bool horizontal) const {
  float v = PrnGetDefaultPaperSize(horizontal);
  if (const auto c = caps_ ? caps_() : std::nullopt) {
    const float dpi = PrnGetDpi(horizontal);
    const double phys = horizontal ? c->physicalWidth : c->physicalHeight;
    // Device pixels over dots per inch: 1240 pixels at 150 dpi give about 8.27 inches. If either
    // measure is not positive, the default size stays.
    if (dpi > 0 && phys > 0) v = static_cast<float>(phys / dpi);
  }
  return v;
}

float PrintPages::PrnGetMinMargin(bool horizontal) const {
  float v = 1.0f;
  if (const auto c = caps_ ? caps_() : std::nullopt) {
    const double mm = horizontal ? c->printableWidthMm : c->printableHeightMm;
    if (mm > 0) {
      const double printable = mm / 25.4;
      // The unprintable strip is assumed to be split evenly between the two sides. Paper of 8.25
      // inches with 203.2 mm (8 inches) printable gives 0.125 inch a side; a printable size above
      // the paper size gives 0.
      const double m = std::max((PrnGetPaperSize(horizontal) - printable) / 2.0, 0.0);
      v = static_cast<float>(m);
    }
  }
  return v;
}

float PrintPages::PrnGetDefaultMargin() const {
  const float h = std::max(0.1f * PrnGetPaperSize(true), PrnGetMinMargin(true));
  const float v = std::max(0.1f * PrnGetPaperSize(false), PrnGetMinMargin(false));
  return std::min(h, v);
}

// ---- margins and rectangles --------------------------------------------------------------------

void PrintPages::PrnClampMargins(int g) {
  // An explicit clamp of page 0 does the work of a pending fit, so the flag is dropped to keep the
  // next read from repeating it.
  if (g == 0) fitPending_ = false;
  ClampMargins(pages_[static_cast<size_t>(g)]);
}

void PrintPages::ClampMargins(PrnPage& pg) const {
  // Raises both margins to the minimum, then takes 0.1 inch off each until at least 2 inches
  // remain between them. With 8.25 inch paper, margins of 4.0 and a minimum of 0.25, nine steps
  // lead to about 3.1 each.
  const auto clampPair = [](float& a, float& b, float minimum, float paper) {
    a = std::max(a, minimum);
    b = std::max(b, minimum);
    while (paper - a - b < 2.0f) {
      // Ends the loop on paper too small to leave 2 inches. The equality is reliable because
      // std::max hands back the minimum itself.
      if (a == minimum && b == minimum) break;
      a = std::max(a - 0.1f, minimum);
      b = std::max(b - 0.1f, minimum);
    }
  };
  clampPair(pg.marginLeft, pg.marginRight, PrnGetMinMargin(true), PrnGetPaperSize(true));
  clampPair(pg.marginTop, pg.marginBottom, PrnGetMinMargin(false), PrnGetPaperSize(false));
}

void PrintPages::PrnResetPage() {
  PrnCurPage = 0;
  PrnClampMargins(0);
}

void PrintPages::PrnResetPageOnRead() {
  PrnCurPage = 0;
  fitPending_ = true;
}

void PrintPages::PrnFitPendingMargins() const {
  if (!fitPending_) return;
  fitPending_ = false;
  // Reads pages_ directly because page(0) would call back into this method.
  ClampMargins(pages_[0]);
}

PrnRect PrintPages::PrnGetPaperRect() const {
  return {0, 0, PrnGetPaperSize(true), PrnGetPaperSize(false)};
}

PrnRect PrintPages::PrnGetPrintableRect(int g) const {
  const PrnPage& pg = page(g);
  return {pg.marginLeft, pg.marginTop, PrnGetPaperSize(true) - pg.marginLeft - pg.marginRight,
          PrnGetPaperSize(false) - pg.marginTop - pg.marginBottom};
}

// The order matters: first the height is set from the width and aspect, then the size is cut to
// the printable area, and the position is moved last, when the final size is known. With an aspect
// of 2 and a 6 by 8 inch area, a width of 12 ends as 6 by 3.
void PrintPages::PrnFitRect(PrnRect& r, bool keepAspect, double aspect, int g) const {
  const PrnRect p = PrnGetPrintableRect(g);
  if (keepAspect && aspect > 0 && (r.height == 0 || r.width / r.height != aspect))
    r.height = static_cast<float>(r.width / aspect);
  if (r.width > p.width) {
    // The height is scaled before the width is overwritten, since the ratio needs the old width.
    if (keepAspect && r.width != 0) r.height = p.width / r.width * r.height;
    r.width = p.width;
  }
  if (r.height > p.height) {
    if (keepAspect && r.height != 0) r.width = p.height / r.height * r.width;
    r.height = p.height;
  }
  if (r.x < p.x) r.x = p.x;
  if (r.y < p.y) r.y = p.y;
  if (r.x + r.width > p.x + p.width) r.x = p.x + p.width - r.width;
  if (r.y + r.height > p.y + p.height) r.y = p.y + p.height - r.height;
}

// ---- a picture's shape -------------------------------------------------------------------------

void PrintPages::PrnSetPictureShares(int p, int g) {
  PrnPicture& pic = picture(p, g);
  const int16_t id = pic.windowId;
  double title = 0;
  if (pic.title) {
    const auto h = windows_.titleTextHeight();
    title = h ? *h + 2.0 : 18.0;
  }
  const double graph = windows_.graphHeight(id);
  const double descr = windows_.descriptionHeight(id);
  const double status = windows_.statusHeight(id);
  if (windows_.kind(id) == kPrnKindScreen) title /= 2;
  const double total = graph + title + descr + status;
  if (total <= 0) {
    // Nothing to measure: the picture is all graph.
    pic.titleShare = pic.descriptionShare = pic.statusShare = 0;
    pic.graphShare = 1;
    return;
  }
  pic.titleShare = static_cast<float>(title / total);
  pic.graphShare = static_cast<float>(graph / total);
  pic.descriptionShare = static_cast<float>(descr / total);
  pic.statusShare = static_cast<float>(status / total);
}

double PrintPages::PrnGetPictureAspect(int p, int g) const {
  const PrnPicture& pic = page(g).pictures[p];
  const int32_t width = windows_.graphWidth(pic.windowId);
  const int32_t graph = windows_.graphHeight(pic.windowId);
  if (pic.graphShare <= 0 || width <= 0 || graph <= 0) return 1.0;
  // Dividing by the graph share recovers the whole height: 300 / 0.75 = 400, so a width of 800
  // gives an aspect of 2. Outdated shares would give a wrong shape.
  const int16_t whole = ToInt16(graph / static_cast<double>(pic.graphShare));
  if (whole <= 0) return 1.0;
  return static_cast<double>(width) / whole;
}

double PrintPages::PrnGetPictureAreaAspect(int g) const {
  const PrnPixelRect& a = page(g).pictureArea;
  if (a.height == 0) return 1.0;
  return static_cast<double>(a.width) / static_cast<double>(a.height);
}

int16_t PrintPages::PrnGetDrawHeight(int g) const {
  const double aspect = PrnGetPictureAreaAspect(g);
  return aspect > 0 ? ToInt16(PrnGetDrawWidth() / aspect) : PrnGetDrawWidth();
}

void PrintPages::PrnGetCanvasSize(int p, int g, int32_t& width, int32_t& height) const {
  const PrnPicture& pic = page(g).pictures[p];
  double w = windows_.graphWidth(pic.windowId);
  if (w <= 0) w = PrnGetDrawWidth();  // a window that cannot say
  const double aspect = PrnGetPictureAspect(p, g);
  double h = w / aspect;
  const double shape = pic.rect.width > 0 && pic.rect.height > 0
                           ? static_cast<double>(pic.rect.width) / pic.rect.height
                           : aspect;
  // Only one side grows, so the window's own size is the lower bound before the 16-bit limit. For
  // 800 by 400, a rectangle of shape 1.5 raises the height to 533, while shape 3 widens the canvas
  // to 1200.
  if (shape > w / h)
    w = h * shape;
  else
    h = w / shape;
  // The picture box takes 16-bit sizes.
  width = std::clamp(PrnRound(w), 1, 32767);
  height = std::clamp(PrnRound(h), 1, 32767);
}

// ---- placement ---------------------------------------------------------------------------------

void PrintPages::PrnTakePageWindows(std::vector<int16_t>& printList,
                                    std::vector<int16_t>& pageList) const {
  pageList.clear();
  // The saved entries of all pages together set how many windows of each kind one call may take.
  // With two sweep entries and one screen entry, three sweeps and a screen yield two sweeps and
  // the screen; the third sweep stays in the list.
  const int maxSweeps = PrnCountSavedPictures(kPrnKindSweep);
  const int maxScreens = PrnCountSavedPictures(kPrnKindScreen);
  int sweeps = 0;
  int screens = 0;
  for (int16_t& id : printList) {
    if (pageList.size() >= kPrnPicturesPerPage) break;
    const int16_t kind = windows_.kind(id);
    bool take = false;
    if (kind == kPrnKindSweep && sweeps < maxSweeps) {
      take = true;
      ++sweeps;
    } else if (kind == kPrnKindScreen && screens < maxScreens) {
      take = true;
      ++screens;
    }
    if (take) {
      pageList.push_back(id);
      id = 0;
    }
  }
  // When no window matches an entry, the first one gets a page to itself. A non-empty list
  // therefore shrinks on each call, and a caller looping until it is empty can finish.
  if (pageList.empty() && !printList.empty()) {
    pageList.push_back(printList.front());
    printList.front() = 0;
  }
  std::erase(printList, int16_t{0});
}

void PrintPages::PrnAddPicture(int p, int g) {
  // Placement comes first because it reads the count and the selection as they were before this
  // picture joined the page.
  PrnPlacePicture(p, g);
  PrnPage& pg = page(g);
  pg.selectedPicture = static_cast<int16_t>(p);
  ++pg.pictureCount;
}

void PrintPages::PrnPlacePicture(int p, int g) {
  PrnPage& pg = page(g);
  PrnPicture& pic = pg.pictures[p];
  const int16_t kind = windows_.kind(pic.windowId);
  const PrnRect a = PrnGetPrintableRect(g);
  PrnRect rect;
  bool border = pic.border;
  bool title = pic.title;
  int16_t order = pic.order;
  // The number of pictures of this kind already counted on the page selects the saved entry, so
  // the second sweep added takes the second sweep entry.
  const int n = PvCountPicturesOfKind(kind, g);
  if (const auto entry = PrnFindSavedPicture(n, kind, g)) {
    const PrnSavedPicture& s = pg.savedPictures[*entry];
    rect = s.rect;
    border = s.border;
    title = s.title;
    // Packs the entry number above the saved order: entry index 2 with order 3 becomes 3 + 768 =
    // 771. PrnSortPictures unpacks it.
    order = static_cast<int16_t>(s.order + 256 * (*entry + 1));
  } else {
    border = PrnDefBorder;
    title = PrnDefTitle;
    order = kPrnNewOrder;
    bool lent = false;
    int best = -1;
    // Without a saved entry, the rectangle is borrowed from the topmost picture of the same kind,
    // the one with the highest order.
    for (int k = pg.pictureCount - 1; k >= 0; --k) {
      if (windows_.kind(pg.pictures[k].windowId) != kind) continue;
      if (best < 0 || pg.pictures[k].order > pg.pictures[best].order) best = k;
    }
    if (best >= 0) {
      rect = pg.pictures[best].rect;
      lent = !PrnIsRectUnset(rect);
    }
    bool cascade = lent;
    if (PrnIsRectUnset(rect)) {
      title = PrnDefTitle;
      // Must be stored before PrnGetDefaultRect, which computes the shares from it.
      pic.title = title;
      rect = PrnGetDefaultRect(p, g);
      cascade = p >= pg.pictureCount;
    }
    // Goes 0.1 inch below the selected picture, or 0.2 inch right and down from its corner if that
    // would pass the bottom of the printable area.
    if (pg.pictureCount > 0 && cascade && pg.selectedPicture >= 0 &&
        pg.selectedPicture < kPrnPicturesPerPage) {
      const PrnRect& t = pg.pictures[pg.selectedPicture].rect;
      rect.x = t.x;
      rect.y = t.y + t.height + 0.1f;
      if (rect.y + rect.height > a.y + a.height) {
        rect.x = t.x + 0.2f;
        rect.y = t.y + 0.2f;
      }
    }
  }
  pic.rect = rect;
  pic.border = border;
  pic.title = title;
  pic.order = order;
  // The fit takes its aspect from these shares, so they are refreshed first.
  PrnSetPictureShares(p, g);
  PrnFitPicture(p, g);
}

std::optional<int> PrintPages::PrnFindSavedPicture(int n, int16_t kind, int g) const {
  int count = 0;
  for (int i = 0; i < kPrnPicturesPerPage; ++i) {
    if (page(g).savedPictures[i].kind != kind) continue;
    if (count == n) return i;
    ++count;
  }
  return std::nullopt;
}

int PrintPages::PrnCountSavedPictures(int16_t kind) const {
  int count = 0;
  for (int g = 0; g < kPrnPageCount; ++g)
    for (const PrnSavedPicture& s : page(g).savedPictures)
      if (s.kind == kind) ++count;
  return count;
}

PrnRect PrintPages::PrnGetDefaultRect(int p, int g) {
  const float m = PrnGetDefaultMargin();
  PrnRect r{m, m, PrnGetPaperSize(true) - 2 * m, 0};
  PrnSetPictureShares(p, g);
  const double aspect = PrnGetPictureAspect(p, g);
  r.height = static_cast<float>(r.width / aspect);
  // If the full width makes the picture too high, the height decides instead. On 8.25 by 11.7
  // paper with 1 inch margins and an aspect of 0.5, 6.25 by 12.5 becomes 4.85 by 9.7.
  const float room = PrnGetPaperSize(false) - 2 * m;
  if (room < r.height) {
    r.height = room;
    r.width = static_cast<float>(r.height * aspect);
  }
  return r;
}

void PrintPages::PrnFitPicture(int p, int g) {
  const double aspect = PrnGetPictureAspect(p, g);
  // Only screen pictures keep their aspect; others may be cut in one direction alone.
  PrnFitRect(picture(p, g).rect, PvIsScreenPicture(p, g), aspect, g);
}

void PrintPages::PrnSortPictures(int g) {
  PrnPage& pg = page(g);
  const int count = pg.pictureCount;
  // Group sort by saved entry: new pictures last, those below 256 first.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int i = 0; i < count && !swapped; ++i)
      for (int j = i + 1; j < count && !swapped; ++j)
        if (pg.pictures[i].order / 256 > pg.pictures[j].order / 256) {
          PvSwapPictures(i, j, g);
          swapped = true;
        }
  }
  for (int k = 0; k < count; ++k) {
    int16_t& o = pg.pictures[k].order;
    if (o < 256) continue;
    // Saved orders 0 to 9 land on 10 to 19 and new pictures on 20 upwards by index, so new ones
    // are drawn above saved ones: 771 becomes 13, and a new picture at index 4 becomes 24.
    o = static_cast<int16_t>(o < kPrnNewOrder ? (o % 256) + 10 : k + 20);
  }
  // Renumber 0 to count - 1 in the sequence of the values, equal values in index order.
  for (int v = 0; v <= count; ++v) {
    int taken = -1;
    for (int k = 0; k < count; ++k) {
      const int16_t o = pg.pictures[k].order;
      if (o >= v && (taken < 0 || o < pg.pictures[taken].order)) taken = k;
    }
    if (taken < 0) break;
    const int16_t at = pg.pictures[taken].order;
    // Moving the remaining values up keeps a duplicate from falling below the next v and being
    // missed. Orders 13, 24, 11 end as 1, 2, 0.
    for (int k = 0; k < count; ++k)
      if (pg.pictures[k].order >= at) ++pg.pictures[k].order;
    pg.pictures[taken].order = static_cast<int16_t>(v);
  }
}

// Equal orders keep the lower index. An empty page also answers 0, so callers need to check the
// count.
int16_t PrintPages::PrnGetTopPicture(int g) const {
  const PrnPage& pg = page(g);
  int16_t best = 0;
  for (int16_t k = 1; k < pg.pictureCount; ++k)
    if (pg.pictures[k].order > pg.pictures[best].order) best = k;
  return best;
}

void PrintPages::PrnClearPictures() {
  for (int g = 0; g < kPrnPageCount; ++g) {
    PrnPage& pg = page(g);
    pg.pictureCount = 0;
    // -1 means no selection, which PrnPlacePicture tests before cascading.
    pg.selectedPicture = -1;
    for (PrnPicture& pic : pg.pictures) pic = PrnPicture{};
  }
}

// ---- what the preview shares -------------------------------------------------------------------

int PrintPages::PvCountPicturesOfKind(int16_t kind, int g) const {
  const PrnPage& pg = page(g);
  int n = 0;
  for (int k = 0; k < pg.pictureCount; ++k)
    if (windows_.kind(pg.pictures[k].windowId) == kind) ++n;
  return n;
}

bool PrintPages::PvIsScreenPicture(int p, int g) const {
  return windows_.kind(page(g).pictures[p].windowId) == kPrnKindScreen;
}

void PrintPages::PvSwapPictures(int a, int b, int g) {
  PrnPage& pg = page(g);
  std::swap(pg.pictures[a], pg.pictures[b]);
  // The selection is an index, so it has to follow its picture to the new slot.
  if (pg.selectedPicture == a)
    pg.selectedPicture = static_cast<int16_t>(b);
  else if (pg.selectedPicture == b)
    pg.selectedPicture = static_cast<int16_t>(a);
}

}  // namespace vdk
