/*
 * Manages the table of window records held by Swp, from handing out an id to freeing its slot.
 * WinAllocateId chooses a slot and decides whether old content is kept, WinInitRecord must follow
 * with that same decision, and WinClose later unloads the form and has WinRelease free the slot. A
 * record counts as open as long as its windowKind is not kKindFree, and most lookups rest on that
 * test. Changes published by Swp arrive through one subscription and become redraws, scroll bar
 * updates or menu updates. Work outside the table goes through ports and a host, and the host may
 * be absent.
 */
#include "modules/sweep/window.h"

#include <platform/text.h>

#include <QDateTime>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <tuple>
#include <utility>

#include "modules/shell/instrumentMode.h"
#include "modules/shell/lang.h"
#include "modules/shell/message.h"
#include "modules/shell/project.h"
#include "modules/shell/regional.h"
#include "modules/shell/serialDate.h"
#include "modules/shell/services.h"
#include "modules/shell/statusBar.h"
#include "modules/sweep/swp.h"

namespace vdk {
namespace {

constexpr int32_t kTextSweep = 10999;    // "Sweep"
constexpr int32_t kTextScreen = 12419;   // "Screen"
constexpr int32_t kTextImage = 12418;    // "Image"
constexpr int32_t kTextBlanks = 12414;   // "  "
// The three keys come from the language table, but TtlExpandTitle looks for the literal %w, %d and
// %t. A translation has to leave them unchanged, or default titles show the keys unexpanded.
constexpr int32_t kTextKeyKind = 12415;  // "%w"
constexpr int32_t kTextKeyDate = 12416;  // "%d"
constexpr int32_t kTextKeyTime = 12417;  // "%t"
constexpr int32_t kTextMaxWindows =
    10368;  // "You have reached the maximum number of open windows..."
constexpr int32_t kTextOverwrite =
    10370;  // "All available windows are in use.\nOverwrite oldest..."
constexpr int32_t kTextSaveAll =
    10369;  // "Not all windows have been saved.\nDo you want to save..."
constexpr int32_t kTextSaveOne = 10371;  // "Do you want to save the changes\n you made to %s"

// The title field has a fixed size, is padded with blanks and has no closing NUL when full, so
// each copy and comparison is bounded by this size.
constexpr size_t kTitleChars = sizeof(SwpWin::windowTitle);
// The characters per description line of a new window.
constexpr int16_t kDescrCharsSweep = 90, kDescrCharsOther = 70;

// A fixed text field: the bytes up to the first NUL, from Windows-1252.
QString FieldText(const char* field, size_t size) {
  // The search for the NUL stops at the field's size, because a full field has none. The padding
  // blanks of a title come along and are cut off by TtlExpandTitle.
  const size_t n = ::strnlen(field, size);
  return QString::fromStdU16String(platform::text::Cp1252ToUtf16(std::string_view(field, n)));
}

}  // namespace

namespace win {

// The limit applies to each kind by itself. Another kind gets 0, so findFreeIndex finds no index
// for it.
int16_t WinMaxOfKind(int16_t kind) {
  return kind == swp::kKindSweep || kind == swp::kKindScreen ? int16_t{100} : int16_t{0};
}

// An impossible date or time, such as 30 February, gives 0, the value TtlExpandTitle treats as no
// date.
double WinDateNumber(int year, int month, int day, int hour, int minute, int second) {
  const QDate d(year, month, day);
  const QTime t(hour, minute, second);
  if (!d.isValid() || !t.isValid()) return 0;
  return SerialDayOf(QDateTime(d, t));
}

}  // namespace win

// Keys are replaced in the order kind, date, time. With date 0 the last two are dropped and the
// blanks left at the end are cut: "%w  %d  %t" for a sweep becomes "Sweep", and "%w at %t" becomes
// "Sweep at".
QString TtlExpandTitle(const Regional& regional, const QString& title, const QString& kind,
                       double date) {
  QString out = title;
  out.replace(QStringLiteral("%w"), kind);
  if (date != 0) {
    const QDateTime t = DateTimeOfSerialDay(date);
    out.replace(QStringLiteral("%d"), regional.formatShortDate(t.date()));
    out.replace(QStringLiteral("%t"), regional.formatLongTime(t.time()));
  } else {
    out.remove(QStringLiteral("%d"));
    out.remove(QStringLiteral("%t"));
  }
  while (out.endsWith(QLatin1Char(' '))) out.chop(1);
  return out;
}

Windows::Windows(Swp& swp, const WindowsPorts& ports, const Lang& lang, Messages& msg,
                 const Regional& regional, StatusBar& sb, Project& prj)
    : now([] { return SerialDayOf(QDateTime::currentDateTime()); }),
      swp_(swp),
      ports_(ports),
      lang_(lang),
      msg_(msg),
      regional_(regional),
      sb_(sb),
      prj_(prj),
      redrawTimer_(std::make_unique<QTimer>()) {
  // Once started, a single-shot timer with interval 0 fires one time when control is back in the
  // event loop, so WinFlushRedraws runs after the current handler and not in the middle of it.
  redrawTimer_->setSingleShot(true);
  redrawTimer_->setInterval(0);
  QObject::connect(redrawTimer_.get(), &QTimer::timeout, [this] { WinFlushRedraws(); });
  // WindowChanged only queues a redraw, while WindowRedrawNow draws before the publisher goes on.
  // Menu changes raised by this class take the same route, so they too pass the hold in
  // updateMenus.
  changes_ = swp_.changes().subscribe([this](const SweepChange& c) {
    switch (c.kind) {
      case SweepChange::Kind::WindowChanged:
        WinRedrawLater(c.id, c.full);
        break;
      case SweepChange::Kind::ScalesChanged:
        CallIf(ports_.view.SwSetXScrollBar, c.id);
        CallIf(ports_.view.SwSetYScrollBar, c.id);
        break;
      case SweepChange::Kind::WindowRedrawNow:
        WinRedraw(c.id, c.full);
        break;
      case SweepChange::Kind::MenusChanged:
        updateMenus();
        break;
    }
  });
}

// Defined here, where QTimer is a complete type, which the unique_ptr needs in order to delete it.
Windows::~Windows() = default;

// Gives null both for an id outside the table and for a free slot, so callers need one check.
// Methods that call swp_.win directly can also read and write free slots.
SwpWin* Windows::rec(int16_t winId) {
  SwpWin* w = swp_.win(winId);
  return w && w->windowKind != swp::kKindFree ? w : nullptr;
}

const SwpWin* Windows::rec(int16_t winId) const {
  const SwpWin* w = swp_.win(winId);
  return w && w->windowKind != swp::kKindFree ? w : nullptr;
}

// ---- ids and records ---------------------------------------------------------------------------

bool Windows::WinExists(int16_t winId) const {
  return rec(winId) != nullptr;
}

int16_t Windows::WinGetKind(int16_t winId) const {
  const SwpWin* w = rec(winId);
  return w ? w->windowKind : int16_t{0};
}

int16_t Windows::WinGetFmId(int16_t winId) const {
  const SwpWin* w = rec(winId);
  return w ? w->formId : int16_t{0};
}

bool Windows::WinIsSweepWindow(int16_t winId) const {
  return WinGetKind(winId) == swp::kKindSweep;
}

int16_t Windows::WinGetSource(int16_t winId) const {
  const SwpWin* w = rec(winId);
  return w ? w->contentSource : int16_t{0};
}

// Reads the slot even when it is free, unlike WinGetKind or WinGetSource, which give 0 then.
int16_t Windows::WinGetFamily(int16_t winId) const {
  const SwpWin* w = swp_.win(winId);
  return w ? w->layoutValue : int16_t{0};
}

void Windows::WinSetFamily(int16_t winId, int16_t family) {
  if (SwpWin* w = swp_.win(winId)) w->layoutValue = family;
}

// Kind 0 counts the open windows of all kinds.
int16_t Windows::WinCountByKind(int16_t kind) const {
  int16_t n = 0;
  for (int16_t id = 1; id <= swp::kWindows; ++id)
    if (WinExists(id) && (kind == 0 || WinGetKind(id) == kind)) ++n;
  return n;
}

// Looks only at ids above winId and does not wrap round: 0 means none follows. Passing 0 gives the
// first open window.
int16_t Windows::WinGetNextId(int16_t winId) const {
  for (int16_t id = std::max<int16_t>(1, int16_t(winId + 1)); id <= swp::kWindows; ++id)
    if (WinExists(id)) return id;
  return 0;
}

void Windows::WinSetActiveIdAndMenus(int16_t winId) {
  // The id has to be set before the change is published, because the menu update reads the active
  // window.
  WinSetActiveId(winId);
  swp_.changes().MenusChanged();
}

// While a MenusHeld object lives, requests are only noted, so a run of changes costs one menu
// update at its end.
void Windows::updateMenus() {
  if (menusHeld_ > 0) {
    menusOwed_ = true;
    return;
  }
  CallIf(ports_.menus.MnuUpdateState);
}

// Only the end of the outermost hold updates the menus, and only if a request came in. With two
// nested holds and three requests, the inner end takes the count from 2 to 1 and does nothing; the
// outer end reaches 0 and updates once. The exchange clears the note before the call, so the next
// hold starts without it.
Windows::MenusHeld::~MenusHeld() {
  if (--win_.menusHeld_ == 0 && std::exchange(win_.menusOwed_, false))
    CallIf(win_.ports_.menus.MnuUpdateState);
}

void Windows::WinClearActiveId() {
  WinActiveId = 0;
  swp_.changes().MenusChanged();
}

void Windows::WinSelectForm(int16_t winId) {
  if (WinExists(winId) && host_) host_->select(winId, WinGetKind(winId));
}

bool Windows::WinIsDrawEnabled(int16_t winId) const {
  const SwpWin* w = swp_.win(winId);
  return w && w->drawingEnabled != 0;
}

void Windows::WinSetDrawEnabled(int16_t winId, bool enabled) {
  if (SwpWin* w = swp_.win(winId)) w->drawingEnabled = enabled ? 1 : 0;
}

bool Windows::WinIsSizing(int16_t winId) const {
  const SwpWin* w = swp_.win(winId);
  return w && w->sizing != 0;
}

void Windows::WinSetSizing(bool sizing, int16_t winId) {
  if (SwpWin* w = swp_.win(winId)) w->sizing = sizing ? 1 : 0;
}

// Id 0 asks whether any open window is modified. Free slots do not count, even if their flag is
// still set.
bool Windows::WinIsModified(int16_t winId) const {
  if (winId == 0) {
    for (int16_t id = 1; id <= swp::kWindows; ++id)
      if (WinIsModified(id)) return true;
    return false;
  }
  const SwpWin* w = rec(winId);
  return w && w->modified != 0;
}

// Id 0 writes the flag into every slot, free ones included; WinInitRecord clears it again when a
// slot is taken into use.
void Windows::WinSetModified(bool modified, int16_t winId) {
  if (winId == 0) {
    for (int16_t id = 1; id <= swp::kWindows; ++id) swp_.win(id)->modified = modified ? 1 : 0;
    return;
  }
  if (SwpWin* w = swp_.win(winId)) w->modified = modified ? 1 : 0;
}

bool Windows::WinHasSweeps(int16_t winId) const {
  return WinIsSweepWindow(winId) && swp_.SwGetNrOfSweeps(winId) > 0;
}

// Not the opposite of WinHasSweeps: for a screen window both are false. A window that does not
// exist counts as having no sweeps, and id 0 is true only if no window in the table has content.
bool Windows::WinHasNoSweeps(int16_t winId) const {
  if (winId == 0) {
    for (int16_t id = 1; id <= swp::kWindows; ++id)
      if (!WinHasNoSweeps(id)) return false;
    return true;
  }
  if (!WinExists(winId)) return true;
  if (!WinIsSweepWindow(winId)) return false;
  return swp_.SwHasNoSweeps(winId);
}

// ---- allocation --------------------------------------------------------------------------------

bool Windows::WinCanReuse(int16_t kind, int16_t target, int16_t source, int32_t sweeps) const {
  // The family stored in the record must match the one reported now, so a window filled from
  // another instrument family is not reused.
  const SwpWin* w = rec(target);
  if (!w || w->layoutValue != CallOr<int16_t>(ports_.instrument.conFamilyCode, int16_t{0}) ||
      w->windowKind != kind || w->contentSource != source)
    return false;
  if (kind != swp::kKindSweep) return true;
  // The number of sweeps must match exactly: a window with two is refused for one as well as for
  // three. Each sweep must also have a register from the requested source.
  const std::vector<int16_t> chain = swp_.chainOfWindow(target);
  if (static_cast<int32_t>(chain.size()) != sweeps) return false;
  for (int16_t s : chain) {
    const Register* r = swp_.regOfSweep(s);
    if (!r || r->SwRgTab.kindB != source) return false;
  }
  return true;
}

// The form index is counted separately for each kind and is not the window id. The lowest gap is
// taken, so the index of a closed window is used again; 0 means that none is left.
int16_t Windows::findFreeIndex(int16_t kind) const {
  for (int16_t index = 1; index <= win::WinMaxOfKind(kind); ++index) {
    bool used = false;
    for (int16_t id = 1; id <= swp::kWindows && !used; ++id)
      used = WinGetKind(id) == kind && WinGetFmId(id) == index;
    if (!used) return index;
  }
  return 0;
}

int16_t Windows::takeFreeSlot(int16_t kind, int16_t index, int16_t source) {
  for (int16_t id = 1; id <= swp::kWindows; ++id) {
    SwpWin& w = *swp_.win(id);
    if (w.windowKind != swp::kKindFree) continue;
    // Writing the kind claims the slot at once, so the next allocation passes it by. A caller that
    // then gives up has to return it with WinFreeSlot.
    w.windowKind = kind;
    w.formId = index;
    w.contentSource = source;
    return id;
  }
  msg_.MsgShow(kTextMaxWindows);  // "You have reached the maximum number of open windows..."
  return 0;
}

// Tries in turn the target, a free slot and the oldest window of the kind; 0 means no window. On
// entry keep says whether reuse is wanted, on return whether the target's content stays, and that
// value belongs in the WinInitRecord call that follows.
int16_t Windows::WinAllocateId(int16_t kind, int16_t source, int32_t sweeps, bool& keep,
                               int16_t target) {
  if (keep && target > 0 && WinCanReuse(kind, target, source, sweeps)) return target;
  keep = false;
  if (const int16_t index = findFreeIndex(kind)) return takeFreeSlot(kind, index, source);
  // The oldest is the one with the smallest creation time. The strict comparison lets the lower id
  // win a tie: if 50 and 100 share the earliest time, 50 is chosen.
  int16_t oldest = 0;
  for (int16_t id = 1; id <= swp::kWindows; ++id)
    if (WinGetKind(id) == kind &&
        (oldest == 0 || swp_.win(id)->windowValue < swp_.win(oldest)->windowValue))
      oldest = id;
  // Reached for a kind that WinMaxOfKind gives no indexes and that has no window open; a sweep or
  // screen window gets here only with all its indexes in use, and then an oldest one exists.
  if (oldest == 0) return takeFreeSlot(kind, 1, source);
  // "All available windows are in use.\nOverwrite oldest window?"
  if (msg_.MsgAskYesNoOnce(kTextOverwrite) != kAnswerYes) return 0;
  // The oldest window's content is overwritten: unsaved changes are asked about first.
  if (WinIsModified(oldest) && !WinHasNoSweeps(oldest)) {
    // Cancel gives up the allocation, and so does Yes when the save returns false; No goes on
    // without saving. A modified screen window is asked about too, since WinHasNoSweeps is false
    // for it.
    const int16_t answer = msg_.MsgAskYesNoCancel1Arg(kTextSaveOne, WinGetCaptionText(oldest));
    if (answer != kAnswerYes && answer != kAnswerNo) return 0;
    if (answer == kAnswerYes && !CallOr(ports_.files.FileSaveAs, false, oldest)) return 0;
  }
  // Nothing is released here: the slot still has its form index and its old content when the id
  // goes back to the caller.
  return oldest;
}

// Fields up to the keep test are renewed in every case, those after it only for a new window. The
// form index is not touched, as it comes from the allocation. Drawing starts disabled and stays so
// until WinSetDrawEnabled turns it on.
void Windows::WinInitRecord(int16_t winId, int16_t kind, int16_t source, bool keep,
                            const std::array<int32_t, 8>& placement) {
  SwpWin* w = swp_.win(winId);
  if (!w) return;
  prj_.PrjLastWindowId = winId;
  w->drawingEnabled = 0;
  w->sizing = 0;
  w->modified = 0;
  w->windowFlag = 0;
  w->contentSource = source;
  // A reused window gets a new time as well, so it moves to the front of the print list and is the
  // last candidate for overwriting.
  w->windowValue = now();
  w->layoutValue = CallOr<int16_t>(ports_.instrument.conFamilyCode, int16_t{0});
  WinNewId = winId;
  w->placementA = placement[0];
  w->placementB = placement[1];
  w->placementC = placement[2];
  w->placementD = placement[3];
  w->placementE = placement[4];
  w->placementF = placement[5];
  w->placementG = placement[6];
  w->placementH = placement[7];
  w->windowKind = kind;
  if (keep) return;
  // The blanks go in first, so a shorter title is padded and a longer one cut at the field's end.
  // If the text cannot be converted, the title stays blank.
  std::memset(w->windowTitle, ' ', kTitleChars);
  if (const auto bytes = platform::text::Utf16ToCp1252(WinGetDefaultTitle().toStdU16String()))
    std::memcpy(w->windowTitle, bytes->data(), std::min(bytes->size(), kTitleChars));
  w->showStatusPane = 0;
  w->showResultsPane = 0;
  w->showMarkers = 0;
  w->showResultTable = 1;
  w->showDescription = 0;
  std::memset(w->description, 0, sizeof w->description);
  w->windowWord = kind == swp::kKindSweep ? kDescrCharsSweep : kDescrCharsOther;
}

// Only the kind is reset. Sweeps and images must be freed before this, as WinRelease does, because
// afterwards the record no longer tells what it held.
void Windows::WinFreeSlot(int16_t winId) {
  if (SwpWin* w = rec(winId)) w->windowKind = swp::kKindFree;
}

// Marks every slot free without unloading forms or freeing sweeps, so it is meant for setting up
// and does not replace WinCloseAll.
void Windows::WinInitTable() {
  for (int16_t id = 1; id <= swp::kWindows; ++id) swp_.win(id)->windowKind = swp::kKindFree;
  WinActiveId = 0;
  WinArrangeMode = -1;
}

// ---- titles and captions -----------------------------------------------------------------------

QString Windows::WinGetDefaultTitle() const {
  return lang_.LangGetStr(kTextKeyKind) + lang_.LangGetStr(kTextBlanks) +
         lang_.LangGetStr(kTextKeyDate) + lang_.LangGetStr(kTextBlanks) +
         lang_.LangGetStr(kTextKeyTime);
}

QString Windows::WinGetKindText(int16_t winId) const {
  switch (WinGetKind(winId)) {
    case swp::kKindSweep:
      return lang_.LangGetStr(kTextSweep);
    case swp::kKindScreen:
      return lang_.LangGetStr(WinGetSource(winId) == win::kSourcePreview ? kTextImage
                                                                         : kTextScreen);
    default:
      return {};
  }
}

// The record keeps the keys and the caption is expanded anew on each call, so a new measurement
// date shows up without a change to the title.
QString Windows::WinBuildCaption(int16_t winId) const {
  const SwpWin* w = rec(winId);
  if (!w) return {};
  return TtlExpandTitle(regional_, FieldText(w->windowTitle, kTitleChars), WinGetKindText(winId),
                        WinGetMeasDate(winId));
}

void Windows::WinShowCaption(int16_t winId) {
  if (!WinExists(winId) || !host_) return;
  // A preview window's caption is left to the host and not built from its title.
  if (WinGetSource(winId) != win::kSourcePreview) host_->setCaption(winId, WinBuildCaption(winId));
}

void Windows::WinSetTitle(const QString& title, int16_t winId) {
  SwpWin* w = rec(winId);
  if (!w) return;
  const QString t = title.isEmpty() ? WinGetDefaultTitle() : title;
  // A caption handed back unchanged must not replace the keys by their current text. If "%w at %t"
  // is shown as "Sweep at 14:07:09", passing that text leaves the record as it is.
  if (host_ && t == host_->caption(winId)) return;
  const auto bytes = platform::text::Utf16ToCp1252(t.toStdU16String());
  if (!bytes) return;  // a character the record cannot hold: the title stays
  char field[kTitleChars];
  std::memset(field, ' ', kTitleChars);
  std::memcpy(field, bytes->data(), std::min(bytes->size(), kTitleChars));
  // The comparison covers the whole padded field, so setting the stored title again does not mark
  // the window as modified.
  if (std::memcmp(field, w->windowTitle, kTitleChars) == 0) return;
  std::memcpy(w->windowTitle, field, kTitleChars);
  // The visible caption is not updated here; that takes a call to WinShowCaption.
  WinSetModified(true, winId);
}

// With a host this is the text on screen, which can differ from what WinBuildCaption would give
// now.
QString Windows::WinGetCaptionText(int16_t winId) const {
  if (!WinExists(winId)) return {};
  return host_ ? host_->caption(winId) : WinBuildCaption(winId);
}

double Windows::WinGetMeasDate(int16_t winId) const {
  switch (WinGetKind(winId)) {
    case swp::kKindSweep:
      return swp_.SwGetMeasDate(winId);
    case swp::kKindScreen:
      return CallOr(ports_.screen.ScGetDate, 0.0, winId);
    default:
      return 0;
  }
}

// ---- what the active sweep holds ---------------------------------------------------------------

int16_t Windows::WinGetInstrumentMode(int16_t winId) const {
  const Register* r = swp_.regOfSweep(swp_.SwGetActiveSweep(winId));
  return r ? r->RgAdminSettings.instrumentMode : InstrumentModeNumber(InstrumentMode::Unknown);
}

int16_t Windows::WinGetMeasMode(int16_t winId) const {
  const Register* r = swp_.regOfSweep(swp_.SwGetActiveSweep(winId));
  // -1 stands for no active sweep, because 0 is a mode that registers do hold.
  if (!r) return -1;
  // A TV measurement has its kind in the DVB settings. The two fields number different things, so
  // the result has meaning only together with WinGetInstrumentMode.
  return InstrumentModeOf(r->RgAdminSettings.instrumentMode) == InstrumentMode::Tv
             ? r->RgDvbSettings.tvMeasKind
             : r->RgMeasurementSettings.measMode;
}

int16_t Windows::WinGetMeasFormat(int16_t winId) const {
  const Register* r = swp_.regOfSweep(swp_.SwGetActiveSweep(winId));
  return r ? r->RgMeasurementSettings.measFormat : int16_t{-1};
}

// ---- colours and the print list ---------------------------------------------------------------

int32_t Windows::WinGetColor(int16_t winId, int16_t index) const {
  switch (WinGetKind(winId)) {
    case swp::kKindSweep:
      return swp_.SwGetColor(winId, index);
    case swp::kKindScreen:
      return CallOr<int32_t>(ports_.screen.ScGetColor, 0, winId, index);
    default:
      return 0;
  }
}

int32_t Windows::WinGetBackColor(int16_t winId) const {
  if (WinGetKind(winId) == swp::kKindScreen)
    return CallOr<int32_t>(ports_.screen.ScGetBackColor, 0, winId);
  return WinGetColor(winId, 0);
}

// The text colour is index 3 for a screen window and index 10 for a sweep window.
int32_t Windows::WinGetTextColor(int16_t winId) const {
  return WinGetColor(winId, WinGetKind(winId) == swp::kKindScreen ? 3 : 10);
}

// The mask is tested bit by bit against the kind: 1 takes sweep windows, 2 screen windows, 3 both.
// Mask 3 includes previews whatever the last argument says; mask 2 lists them only when asked to.
std::vector<int16_t> Windows::WinBuildPrintList(int16_t mask, bool previews) const {
  std::vector<int16_t> out;
  for (int16_t id = 1; id <= swp::kWindows; ++id)
    if (WinExists(id) && (WinGetKind(id) & mask) != 0 &&
        (mask == 3 || WinGetSource(id) != win::kSourcePreview || previews))
      out.push_back(id);
  // Newest first. The sort is stable, so windows created at the same time stay in the order of
  // their ids.
  std::stable_sort(out.begin(), out.end(), [this](int16_t a, int16_t b) {
    return swp_.win(a)->windowValue > swp_.win(b)->windowValue;
  });
  return out;
}

void Windows::WinSelectPrintWindows(int16_t mask, int16_t purpose, int16_t preselect) {
  WinPrintList = WinBuildPrintList(mask, false);
  // With no window or a single one there is nothing to choose, so the list stands as built and no
  // dialog opens.
  if (WinPrintList.size() < 2) return;
  WinSelectWindows(std::move(WinPrintList), purpose, preselect > 0 ? int16_t{0} : int16_t{-1});
}

// The dialog takes no arguments: its input is in these three members, which must be set before it
// runs. A result other than 0, or no dialog at all, empties the list, so callers read an empty
// list as nothing chosen.
void Windows::WinSelectWindows(std::vector<int16_t> candidates, int16_t purpose, int16_t preset) {
  WinPrintList = std::move(candidates);
  WinSelectPurpose = purpose;
  WinSelectPreset = preset;
  const int16_t result = selectDialog ? selectDialog() : int16_t{1};
  if (result != 0) WinPrintList.clear();
  if (host_) host_->processEvents();
}

// ---- closing -----------------------------------------------------------------------------------

bool Windows::WinQuerySave(int16_t winId, bool single) {
  for (;;) {
    const int16_t n = WinCountByKind(0);
    if (n == 0) return true;
    // With one window open the question is about the active one, whatever id was passed; otherwise
    // id 0 asks about all windows together.
    if (n == 1) winId = WinActiveId;
    if (!WinIsModified(winId) || WinHasNoSweeps(winId)) return true;
    int16_t answer = kAnswerNo;
    // After an earlier No to All the answer stays No, and the branch below clears the flag without
    // showing a box.
    if (!msg_.MsgNoToAll()) {
      const QString caption = WinGetCaptionText(winId);
      if (winId == 0)
        // "Not all windows have been saved.\nDo you want to save the changes?"
        answer = single || n == 1 ? msg_.MsgAskYesNoCancel1Arg(kTextSaveAll, caption)
                                  : msg_.MsgAskYesNoNoAllCancel1Arg(kTextSaveAll, caption);
      else
        // "Do you want to save the changes\n you made to %s"
        answer = single || n == 1 ? msg_.MsgAskYesNoCancel1Arg(kTextSaveOne, caption)
                                  : msg_.MsgAskYesNoNoAllCancel1Arg(kTextSaveOne, caption);
    }
    switch (answer) {
      case kAnswerYes:
        // The result of the save decides: if it returns false, the window stays open.
        return CallOr(ports_.files.FileSaveAs, false, winId);
      case kAnswerNo:
        // Clearing the flag lets a second query for the same window, such as the one in
        // WinCanUnload, pass without another box.
        WinSetModified(false, winId);
        return true;
      case kAnswerCancel:
      case kAnswerNone:  // the box could not be shown: nothing closes unasked
        return false;
      default:
        break;  // another answer: ask again
    }
  }
}

bool Windows::WinCanUnload(int16_t winId) {
  if (!prj_.PrjIsReady()) return false;
  return WinQuerySave(winId, true);
}

// Closes without asking, so WinQuerySave has to come first wherever changes may be unsaved.
void Windows::WinClose(int16_t winId) {
  if (!WinExists(winId) || WinGetFmId(winId) <= 0) return;
  const bool wasReady = sb_.SbSetReady(true);
  if (WinIsSweepWindow(winId)) {
    // Unloading comes before WinRelease, because a freed slot gives form index 0 and the form
    // could no longer be found.
    CallIf(swp_.ports().sweepView.SwFormUnload, WinGetFmId(winId));
    if (host_) host_->unload(winId);
    WinRelease(winId);
  } else {
    // Until the screen module unloads its forms, the host does.
    if (ports_.screen.ScUnloadWindow)
      ports_.screen.ScUnloadWindow(winId);
    else if (host_)
      host_->unload(winId);
    WinRelease(winId);  // the form's unload has released it already, or it had no form
  }
  std::ignore = sb_.SbSetReady(wasReady);  // the previous state comes back
}

// Can be called twice for one window: the second call finds the slot free and returns.
void Windows::WinRelease(int16_t winId) {
  if (!WinExists(winId)) return;
  // A redraw still waiting for this id would otherwise reach whichever window takes the slot next.
  pendingRedraws_.erase(winId);
  if (WinIsSweepWindow(winId)) {
    swp_.SwFreeWindowSweeps(winId);
    WinFreeSlot(winId);
    // Counted after the slot is free, so the closing window is not included and the reset comes
    // with the last sweep window only.
    if (WinCountByKind(swp::kKindSweep) == 0) CallIf(ports_.instrument.MsResetRepeatCount);
  } else {
    CallIf(ports_.screen.ScFreeImage, winId);
    WinFreeSlot(winId);
  }
}

bool Windows::WinCloseAll() {
  // Cleared at the start and on both ways out, so a No to All holds for this run alone.
  msg_.setNoToAll(false);
  for (;;) {
    // Without an active window the first open one is next: no window closes unasked.
    const int16_t id = WinExists(WinActiveId) ? WinActiveId : WinGetNextId(0);
    if (!WinExists(id)) {
      msg_.setNoToAll(false);
      return true;
    }
    // After the highest id this is 0, and the next pass starts again at the first open window.
    // With three windows and the second active, the order is second, third, first.
    const int16_t next = WinGetNextId(id);
    // Cancel or a failed save ends the run here: windows closed before stay closed, this one and
    // the rest stay open.
    if (!WinQuerySave(id, false)) {
      msg_.setNoToAll(false);
      return false;
    }
    WinClose(id);
    WinSetActiveIdAndMenus(next);
    if (host_) host_->processEvents();
  }
}

}  // namespace vdk
