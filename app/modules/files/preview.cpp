/*
 * Drives a fixed set of print pages held by the print module, while a page builder does the
 * geometry and a drawer paints. A picture has two rectangles: `rect` in inches is the lasting one,
 * `preview` in pixels is what the mouse and keys change. Drag and key steps move only `preview`
 * under a rubber band, and the commit turns it back into `rect`, so an edit can be undone until
 * then. `zone` links the input handlers: 0 means no edit is running, and other values say which
 * part is being dragged. Painting methods change the preview surface first and then call
 * `refresh`, while `showState` makes the dialog read the fields again.
 */
#include "modules/files/preview.h"

#include <Qt>
#include <algorithm>

#include "modules/files/printing.h"

namespace vdk {

// The three flags are references to the print module's own fields, so writing them here changes
// them there too. They are bound through the parameter `prn` because the member `prn_` is declared
// later in the class and is not yet initialised at this point. Nothing passed in is owned, so all
// three objects must outlive this one.
Preview::Preview(Printing& prn, PreviewPages& pv, PreviewDrawing& draw)
    : PvBorderDefault(prn.pages.PrnDefBorder),
      PvTitleDefault(prn.pages.PrnDefTitle),
      PvBlackWhite(prn.pages.PrnBlackWhite),
      prn_(prn),
      pv_(pv),
      draw_(draw) {}

PrnPage& Preview::page(int g) {
  return prn_.pages.page(g);
}

int16_t Preview::currentPage() const {
  return prn_.pages.PrnCurPage;
}

// ---- opening and the page shown ----------------------------------------------------------------

void Preview::open() {
  // Saved before anything below can change the flags: the active window sets `PvBlackWhite`, and
  // showing a selected picture overwrites the border and title defaults. `cancel` puts these
  // values back.
  savedBorder_ = PvBorderDefault;
  savedTitle_ = PvTitleDefault;
  savedBlackWhite_ = PvBlackWhite;
  keyStepPending = true;
  zone = 0;
  // A new preview starts from empty pages (margins and saved layouts stay), so that it does not
  // append to what an earlier preview or print job left.
  prn_.pages.PrnClearPictures();
  prn_.pages.PrnCurPage = 0;
  pv_.scrollMax = 0;
  pv_.scrollValue = 0;
  pv_.scrollEnabled = false;
  PvBlackWhite = activeIsBlackWhite();
  // The pages need the palette switch before `RebuildPreview`, which already paints graphs with
  // it.
  for (int g = 0; g < kPrnPageCount; ++g) page(g).blackWhite = PvBlackWhite;
  RebuildPreview(prn_.pages.PrnCurPage);
  ShowPageState(prn_.pages.PrnCurPage);
}

// The argument is ignored; the page to show is the one `PvBuildPages` returns. A `windowsPerPage`
// of 0 means not chosen yet, and only then is the text parsed: " 6 " gives 6, while "12" or "abc"
// falls back to 4. The text is then rewritten from the number so that both agree.
void Preview::RebuildPreview(int) {
  if (windowsPerPage == 0) {
    bool ok = false;
    const int v = windowsPerPageText.trimmed().toInt(&ok);
    windowsPerPage = static_cast<int16_t>(ok && v >= 1 && v <= 10 ? v : 4);
  }
  windowsPerPageText = QString::number(windowsPerPage);
  pv_.windowsPerPage = windowsPerPage;
  const int g = pv_.PvBuildPages();
  draw_.PvRedrawPage(g);
  SelectPicture(page(g).pictureCount > 0 ? page(g).selectedPicture : -1, g);
}

// Updates the scroll position and the dialog state for a page but neither paints it nor makes it
// current; `ShowScrolledPage` does that.
void Preview::ShowPageState(int g) {
  pv_.scrollValue = static_cast<int16_t>(g);
  ShowPictureFlags(g);
  zone = 0;
  showState();
}

void Preview::ShowPictureFlags(int g) {
  const PrnPage& pg = page(g);
  if (pg.pictureCount > 0 && pg.selectedPicture >= 0 && pg.selectedPicture < pg.pictureCount) {
    // The dialog's border and title switches follow the selected picture, so its flags also become
    // the defaults. With no valid selection the defaults stay as they are.
    PvBorderDefault = pg.pictures[pg.selectedPicture].border;
    PvTitleDefault = pg.pictures[pg.selectedPicture].title;
  }
  ShowPosition(g);
  showState();
}

void Preview::ShowScrolledPage(int value) {
  value = std::clamp(value, 0, kPrnPageCount - 1);
  prn_.pages.PrnCurPage = static_cast<int16_t>(value);
  pv_.scrollValue = static_cast<int16_t>(value);
  draw_.PvRedrawPage(value);
  const PrnPage& pg = page(value);
  // The redraw has just painted the handles with an xor pen. Selecting the same picture again
  // removes them and draws them once more, so they end up visible.
  SelectPicture(pg.pictureCount > 0 ? pg.selectedPicture : -1, value);
  refresh();
}

// The inch rectangles are independent of the preview's size, so the pixel rectangles are derived
// from them again on every page, not just the one shown.
void Preview::resized() {
  for (int g = 0; g < kPrnPageCount; ++g) {
    PrnPage& pg = page(g);
    for (int k = 0; k < pg.pictureCount; ++k)
      pg.pictures[k].preview = pv_.PvInchRectToPixels(pg.pictures[k].rect, g);
  }
  draw_.PvRedrawPage(currentPage());
  const PrnPage& pg = page(currentPage());
  if (pg.selectedPicture >= 0 && pg.selectedPicture < pg.pictureCount) ShowPosition(currentPage());
  refresh();
}

// ---- commands ----------------------------------------------------------------------------------

void Preview::setWindowsPerPageText(const QString& text) {
  windowsPerPageText = text;
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  if (!ok || v < 1 || v > 10) return;  // the previous value stays in force
  windowsPerPage = static_cast<int16_t>(v);
  RedistributePictures();
}

bool Preview::placeWindows(const std::vector<int16_t>& ids, int perPage) {
  return pv_.PvPlaceWindows(ids, perPage);
}

void Preview::RedistributePictures() {
  // The window ids are collected by page and position before the counts are cleared, as they are
  // the only record of what to place again. The capacity check also comes first, so that a refusal
  // leaves the pages untouched.
  std::vector<int16_t> ids;
  for (int g = 0; g < kPrnPageCount; ++g)
    for (int k = 0; k < page(g).pictureCount; ++k) ids.push_back(page(g).pictures[k].windowId);
  if (static_cast<int>(ids.size()) > windowsPerPage * kPrnPageCount) {
    if (pv_.tooManyPages) pv_.tooManyPages();
    return;
  }
  for (int g = 0; g < kPrnPageCount; ++g) page(g).pictureCount = 0;
  prn_.pages.PrnCurPage = 0;
  pv_.scrollMax = 0;
  pv_.scrollValue = 0;
  pv_.scrollEnabled = false;
  std::ignore = placeWindows(ids, windowsPerPage);
  defaultLayoutAll();
  ShowPageState(currentPage());
}

void Preview::defaultLayoutAll() {
  // Stops at the first empty page, relying on filled pages following each other from page 0.
  // `DeletePicture` keeps that true by closing the gap when a page becomes empty.
  for (int g = 0; g < kPrnPageCount && page(g).pictureCount > 0; ++g) pv_.PvDefaultLayout(g);
  draw_.PvRedrawPage(currentPage());
  refresh();
}

int16_t Preview::InsertPictures(int g) {
  std::vector<int16_t> list = pv_.printList ? pv_.printList(3) : std::vector<int16_t>{};
  // With fewer than two windows there is nothing to choose, so the user is not asked. Otherwise
  // the first window not yet on the page is preselected: for the list 5, 7, 9 and a page showing 5
  // and 7, `preselect` is 2. It stays -1 when the page has them all.
  if (list.size() >= 2) {
    int preselect = -1;
    for (size_t i = 0; i < list.size() && preselect < 0; ++i) {
      bool onPage = false;
      for (int k = 0; k < page(g).pictureCount; ++k)
        onPage = onPage || page(g).pictures[k].windowId == list[i];
      if (!onPage) preselect = static_cast<int>(i);
    }
    if (!selectWindows || !selectWindows(list, preselect)) list.clear();
  }
  if (list.empty()) return 0;
  prn_.pages.PrnCurPage = static_cast<int16_t>(g);
  if (!placeWindows(list, windowsPerPage > 0 ? windowsPerPage : 4)) return 0;
  // Read back rather than taken from `g`, because placing may leave another page current; that
  // page is the one sorted, drawn and returned.
  const int last = prn_.pages.PrnCurPage;
  prn_.pages.PrnSortPictures(last);
  draw_.PvRedrawPage(last);
  return static_cast<int16_t>(last);
}

void Preview::insert() {
  const int16_t shown = InsertPictures(currentPage());
  ShowScrolledPage(shown);
  ShowPageState(shown);
}

void Preview::remove() {
  DeletePicture(currentPage());
  // The current page is asked for again, since deleting the last picture of a page can change it.
  ShowPageState(currentPage());
}

void Preview::DeletePicture(int g) {
  PrnPage& pg = page(g);
  if (pg.pictureCount < 1) return;
  const int sel = std::clamp<int>(pg.selectedPicture, 0, pg.pictureCount - 1);
  // Erasing comes before the removal: it needs the picture's index and inch rectangle, and it
  // marks overlapping pictures for redrawing. Those marks move along with the entries when the
  // array closes up.
  draw_.PvErasePicture(sel, pg.pictures[sel].rect, g);
  const int16_t removed = pg.pictures[sel].order;
  --pg.pictureCount;
  if (pg.pictureCount > 0) {
    // The count is already reduced, so `i + 1` reaches at most the former last entry. Afterwards,
    // orders 0, 2, 1 with the last picture deleted become 0, 1.
    for (int i = sel; i < pg.pictureCount; ++i) pg.pictures[i] = pg.pictures[i + 1];
    // The others keep their relative order, 0 to count - 1.
    for (int i = 0; i < pg.pictureCount; ++i)
      if (pg.pictures[i].order > removed) --pg.pictures[i].order;
    pg.selectedPicture = prn_.pages.PrnGetTopPicture(g);
    draw_.PvDrawPictures(g);
    refresh();
    return;
  }
  pg.selectedPicture = -1;
  // The page is now empty, so later pages move down one place, with their saved layouts, and the
  // last one is reset.
  for (int p = g; p + 1 < kPrnPageCount; ++p) page(p) = page(p + 1);
  page(kPrnPageCount - 1) = PrnPage{};
  if (pv_.scrollMax == 0)
    pv_.scrollEnabled = false;
  else
    --pv_.scrollMax;
  // Keeps the page number if a later page moved into it, otherwise steps back: deleting page 2
  // with `scrollMax` 2 lowers the maximum to 1 and shows page 1.
  ShowScrolledPage(std::min<int>(pv_.scrollValue, pv_.scrollMax));
}

void Preview::RememberLayouts() {
  for (int g = 0; g < kPrnPageCount; ++g) {
    PrnPage& pg = page(g);
    if (pg.pictureCount < 1) continue;
    // A key or mouse edit may still be uncommitted. Only the selected picture can have one, so its
    // pixels are converted before the layout is saved.
    if (pg.selectedPicture >= 0 && pg.selectedPicture < pg.pictureCount) {
      PrnPicture& sel = pg.pictures[pg.selectedPicture];
      sel.rect = pv_.PvPixelRectToInches(sel.preview, g);
    }
    for (int k = 0; k < kPrnPicturesPerPage; ++k) {
      PrnSavedPicture& s = pg.savedPictures[k];
      if (k < pg.pictureCount) {
        const PrnPicture& pic = pg.pictures[k];
        s = {prn_.pages.windows().kind(pic.windowId), pic.rect, pic.title, pic.border, pic.order};
      } else {
        // Unused slots are blanked so that they hold nothing from an earlier, fuller page. Pages
        // without pictures are skipped above and keep what they had saved.
        s.kind = 0;
        PrnSetRectUnset(s.rect);
      }
    }
  }
}

void Preview::print() {
  RememberLayouts();
  prn_.PrnCmdPrint(2);
}

void Preview::setup() {
  prn_.PrnPageSetup(true);
  sizePreview();
  const int g = currentPage();
  PrnPage& pg = page(g);
  for (int k = 0; k < pg.pictureCount; ++k) {
    // The fit works on inches, so it comes before the pixel rectangle is derived, and after
    // `sizePreview`, which may have changed the scale.
    prn_.pages.PrnFitRect(pg.pictures[k].rect, false, 1.0, g);
    pg.pictures[k].preview = pv_.PvInchRectToPixels(pg.pictures[k].rect, g);
  }
  draw_.PvRedrawPage(g);
  ShowPageState(g);
  refresh();
}

void Preview::close() {
  RememberLayouts();
  closeDialog(0);
}

// Restores the flags saved by `open` and, unlike `close`, does not remember the layouts.
void Preview::cancel() {
  PvBorderDefault = savedBorder_;
  PvTitleDefault = savedTitle_;
  PvBlackWhite = savedBlackWhite_;
  closeDialog(1);
}

void Preview::setBorder(bool on) {
  PvBorderDefault = on;
  const int g = currentPage();
  PrnPage& pg = page(g);
  if (pg.pictureCount < 1 || pg.selectedPicture < 0) return;
  pg.pictures[pg.selectedPicture].border = on;
  // No erasing is needed: the outline is drawn over the picture's edge, black with a border and
  // light grey without.
  draw_.PvDrawOutline(pg.selectedPicture, g);
  refresh();
}

void Preview::setTitle(bool on) {
  PvTitleDefault = on;
  const int g = currentPage();
  PrnPage& pg = page(g);
  if (pg.pictureCount < 1 || pg.selectedPicture < 0) return;
  const int k = pg.selectedPicture;
  PrnPicture& pic = pg.pictures[k];
  // Must run while `pic.rect` still describes what is painted, since the erased area is computed
  // from it. It also sets the redraw marks that `PvDrawPictures` works from.
  draw_.PvErasePicture(k, pic.rect, g);
  pic.title = on;
  // The title takes a share of the picture's height, so the flag is set first, then the shares,
  // then the fit in inches, and last the pixels.
  prn_.pages.PrnSetPictureShares(k, g);
  pic.rect = pv_.PvPixelRectToInches(pic.preview, g);
  prn_.pages.PrnFitPicture(k, g);
  pic.preview = pv_.PvInchRectToPixels(pic.rect, g);
  draw_.PvDrawPictures(g);
  refresh();
}

void Preview::setBlackWhite(bool on) {
  PvBlackWhite = on;
  for (int g = 0; g < kPrnPageCount; ++g) {
    if (page(g).pictureCount < 1) continue;
    pv_.PvMarkAllDirty(g);
    page(g).blackWhite = on;
  }
  draw_.PvRedrawPage(currentPage());
  refresh();
}

// ---- editing -----------------------------------------------------------------------------------

void Preview::SelectPicture(int k, int g) {
  PrnPage& pg = page(g);
  if (k < 0 || k >= pg.pictureCount) {
    pg.selectedPicture = static_cast<int16_t>(pg.pictureCount > 0 ? pg.selectedPicture : -1);
    if (pg.pictureCount == 0) pg.selectedPicture = -1;
    ShowPictureFlags(g);
    return;
  }
  // The handles are drawn with an xor pen, so drawing them a second time removes them. This has to
  // happen before `selectedPicture` changes, because the drawing also looks at the selected
  // picture's border flag.
  if (pg.selectedPicture >= 0 && pg.selectedPicture < pg.pictureCount)
    draw_.PvDrawSelection(true, pg.pictures[pg.selectedPicture].preview, g);
  int16_t top = 0;
  for (int i = 0; i < pg.pictureCount; ++i) top = std::max(top, pg.pictures[i].order);
  // Higher orders are painted later. With orders 0, 1, 2, picking the first gives it 3, which puts
  // it on top. Painting looks only for orders 0 to count - 1, so the sort has to follow at once.
  pg.pictures[k].order = static_cast<int16_t>(top + 1);
  prn_.pages.PrnSortPictures(g);
  pg.selectedPicture = static_cast<int16_t>(k);
  // An overlapping neighbour may have been painted over this picture, so it is repainted on top.
  // Without an overlap, drawing the handles is enough.
  for (int i = 0; i < pg.pictureCount; ++i)
    if (i != k && PreviewPages::PvRectsIntersect(pg.pictures[k].preview, pg.pictures[i].preview))
      pg.pictures[k].redraw = true;
  if (!pg.pictures[k].redraw)
    draw_.PvDrawSelection(true, pg.pictures[k].preview, g);
  else
    draw_.PvDrawPictures(g);
  refresh();
  ShowPictureFlags(g);
}

// Wraps round at both ends: of three pictures, a step of 1 from index 2 gives 0, and -1 from index
// 0 gives 2.
void Preview::SelectNextPicture(int step, int g) {
  const PrnPage& pg = page(g);
  if (pg.pictureCount < 2) return;
  int n = pg.selectedPicture + step;
  if (n >= pg.pictureCount) n = 0;
  if (n < 0) n = pg.pictureCount - 1;
  SelectPicture(n, g);
}

// Applies one step to the pixel rectangle and returns whether it was limited. `dx` and `dy` are
// passed by reference to `ClampStep`, so the caller sees the step as applied.
bool Preview::StepPicture(int32_t& dx, int32_t& dy, int g) {
  if (zone == 0) return false;
  PrnPage& pg = page(g);
  if (pg.selectedPicture < 0 || pg.selectedPicture >= pg.pictureCount) return false;
  PrnPixelRect& r = pg.pictures[pg.selectedPicture].preview;
  // The frame inverts the pixels under it, so drawing it again at the same rectangle removes it.
  // It must therefore go before `r` changes, and only if one is on the picture, otherwise this
  // would leave a stray frame.
  if (!bandNotDrawn) draw_.DrawDragFrame(r);
  const bool clamped = pv_.ClampStep(zone, dx, dy, g);
  bandNotDrawn = false;
  if (zone == kZoneMove) {
    r.left += dx;
    r.top += dy;
  } else {
    pv_.ResizeByZone(zone, dx, dy, g);
  }
  draw_.DrawDragFrame(r);
  ShowPosition(g);
  return clamped;
}

void Preview::CommitPicture(int g) {
  PrnPage& pg = page(g);
  if (pg.selectedPicture < 0 || pg.selectedPicture >= pg.pictureCount) return;
  PrnPicture& pic = pg.pictures[pg.selectedPicture];
  // Copied before `rect` is overwritten, because the picture is still painted at the old place and
  // has to be erased there.
  const PrnRect old = pic.rect;
  if (!bandNotDrawn) draw_.DrawDragFrame(pic.preview);  // before the rectangle is pulled in
  bandNotDrawn = true;
  pic.rect = pv_.PvPixelRectToInches(pic.preview, g);
  if (PreviewPages::PvRectChanged(pic.rect, old)) {
    draw_.PvErasePicture(pg.selectedPicture, old, g);
    draw_.PvDrawPictures(g);
  }
  ShowPosition(g);
  refresh();
}

void Preview::ShowPosition(int g) {
  PrnPage& pg = page(g);
  if (pg.pictureCount < 1 || pg.selectedPicture < 0 || pg.selectedPicture >= pg.pictureCount) {
    positions = QStringList{"", "", "", ""};
  } else {
    // Taken from the pixels rather than from `rect`, so the numbers follow a running drag. The
    // last two are right and bottom edges: x 1.0 and width 2.5 show as 1.000 and 3.500 with the
    // default format.
    const PrnRect r = pv_.PvPixelRectToInches(pg.pictures[pg.selectedPicture].preview, g);
    positions = QStringList{formatLength(r.x), formatLength(r.y), formatLength(r.x + r.width),
                            formatLength(r.y + r.height)};
  }
  showState();
}

void Preview::mouseDown(int button, int32_t x, int32_t y) {
  if (button != 1) return;
  const int g = currentPage();
  const int k = pv_.HitTestPicture(x, y, g);
  if (k >= 0 && k != page(g).selectedPicture) SelectPicture(k, g);
  zone = pv_.GetHitZone(k, x, y, g);
  setCursor(zone);
  if (zone != 0) {
    originX = x;
    originY = y;
    // No frame is on the picture yet. A click without movement thus commits without drawing a
    // stray one.
    bandNotDrawn = true;
  }
}

void Preview::mouseMove(int buttons, int32_t x, int32_t y) {
  const int g = currentPage();
  if ((buttons & 1) == 0) {
    setCursor(pv_.GetHitZone(pv_.HitTestPicture(x, y, g), x, y, g));
    return;
  }
  if (zone == 0) return;
  // Steps are measured from the last handled position, not from where the button went down: with
  // the origin at 100, a move to 103 steps by 3 and the origin becomes 103.
  int32_t dx = x - originX;
  int32_t dy = y - originY;
  if (!StepPicture(dx, dy, g)) {
    originX += dx;
    originY += dy;
  } else {
    originX = x;
    originY = y;
  }
  refresh();
}

void Preview::mouseUp() {
  if (zone != 0) CommitPicture(currentPage());
  zone = 0;
}

void Preview::escape() {
  const int g = currentPage();
  PrnPage& pg = page(g);
  if (pg.selectedPicture >= 0 && pg.selectedPicture < pg.pictureCount) {
    PrnPicture& pic = pg.pictures[pg.selectedPicture];
    if (!bandNotDrawn) draw_.DrawDragFrame(pic.preview);
    // Undo works because `rect` has not changed since the last commit. Setting `keyStepPending`
    // below makes the next key step treat the frame as not drawn.
    pic.preview = pv_.PvInchRectToPixels(pic.rect, g);
  }
  zone = 0;
  setCursor(0);
  keyStepPending = true;
  ShowPosition(g);
  refresh();
}

bool Preview::keyDown(int key, int modifiers) {
  const int g = currentPage();
  // Other modifier bits are masked out, such as the keypad bit Qt can set on arrow keys, so that
  // the exact comparisons below hold.
  const int mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (mods == 0) {
    switch (key) {
      case Qt::Key_Insert:
        insert();
        return true;
      case Qt::Key_Delete:
        remove();
        return true;
      case Qt::Key_Escape:
        if (zone == 0) return false;  // the dialog's Cancel
        escape();
        return true;
      case Qt::Key_Left:
      case Qt::Key_Up:
        focus(0);
        return true;
      case Qt::Key_Right:
      case Qt::Key_Down:
        focus(1);
        return true;
      default:
        return false;
    }
  }
  const bool arrow =
      key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
  if (!arrow) return false;
  if (mods == Qt::ControlModifier) {
    SelectNextPicture(key == Qt::Key_Left || key == Qt::Key_Up ? -1 : 1, g);
    return true;
  }
  if (page(g).pictureCount < 1) return false;
  int32_t dx = 0;
  int32_t dy = 0;
  int16_t next = -1;
  if (mods == Qt::ShiftModifier) {
    const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
    const bool allowed = zone == 0 || zone == kZoneMove ||
                         (horizontal ? zone == kZoneLeft || zone == kZoneRight
                                     : zone == kZoneTop || zone == kZoneBottom);
    // Once an edge is being moved, arrows across it are ignored but still count as taken: with the
    // top edge active, Shift+Left does nothing.
    if (!allowed) return true;
    switch (key) {
      case Qt::Key_Left:
        // The first arrow picks the edge on its side, and the opposite arrow then moves that same
        // edge back. Shift+Left starts on the left edge with -1, and a following Shift+Right keeps
        // the left edge with 1.
        next = zone == kZoneRight ? kZoneRight : kZoneLeft;
        dx = -1;
        break;
      case Qt::Key_Right:
        next = zone == kZoneLeft ? kZoneLeft : kZoneRight;
        dx = 1;
        break;
      case Qt::Key_Up:
        next = zone == kZoneBottom ? kZoneBottom : kZoneTop;
        dy = -1;
        break;
      default:
        next = zone == kZoneTop ? kZoneTop : kZoneBottom;
        dy = 1;
        break;
    }
  } else if (mods == Qt::AltModifier) {
    // Moving cannot begin while an edge is being resized; that edit has to end first.
    if (zone != 0 && zone != kZoneMove) return true;
    next = kZoneMove;
    dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
  } else {
    return false;
  }
  zone = next;
  // Only the first step of a series starts without a frame; repeated keys must erase the one drawn
  // before.
  if (keyStepPending) {
    bandNotDrawn = true;
    keyStepPending = false;
  }
  if (!StepPicture(dx, dy, g)) {
    originX += dx;
    originY += dy;
  }
  refresh();
  return true;
}

// Releasing the modifier ends the edit, so a whole series of arrow steps is committed once. Shift
// ends a resize and Alt a move; releasing other keys changes nothing.
void Preview::keyUp(int key) {
  const bool edge =
      zone == kZoneTop || zone == kZoneRight || zone == kZoneBottom || zone == kZoneLeft;
  if ((key == Qt::Key_Shift && edge) || (key == Qt::Key_Alt && zone == kZoneMove)) {
    CommitPicture(currentPage());
    zone = 0;
    keyStepPending = true;
  }
}

}  // namespace vdk
