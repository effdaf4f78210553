#include "modules/instrument/screenShot.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <thread>

#include "modules/files/file.h"
#include "modules/instrument/interval.h"
#include "modules/instrument/link.h"
#include "modules/instrument/linkWorker.h"
#include "modules/shell/ini.h"
#include "modules/shell/lang.h"
#include "modules/shell/message.h"
#include "modules/shell/project.h"
#include "modules/shell/regional.h"
#include "modules/shell/statusBar.h"
#include "modules/shell/tempFiles.h"
#include "modules/sweep/displaySweep.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpReg.h"
#include "modules/sweep/window.h"

namespace vdk {
namespace {

const QString kSection = QStringLiteral("Screen");
constexpr int32_t kTextCommError = 10356;    // "Communication error."
constexpr int32_t kTextPngLoad = 10441;      // "Error loading Graphics File (.PNG)."
constexpr int32_t kTextLoading = 10020;      // "Loading %s."
constexpr int32_t kTextMeasSetup = 12420;    // "Measurement Setup"
constexpr int32_t kPauseMs = 2000;           // the instrument draws its screen meanwhile
constexpr int32_t kPictureTimeoutMs = 5000;  // for the picture block
constexpr int32_t kDatasetTimeoutMs = 8000;  // for the active dataset
const QString kFetchCommand = QStringLiteral("DISP:WIND:FETC?");

// A reserved temporary file of the fetch, removed on every way out.
class TempFile {
 public:
  TempFile(const QString& folder, const QString& ext) {
    const QString name = SwGetTempFileName(folder, QStringLiteral("temp"), ext);
    if (!name.isEmpty()) path_ = QDir(folder).filePath(name);
  }
  ~TempFile() {
    if (!path_.isEmpty()) QFile::remove(path_);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  bool ok() const { return !path_.isEmpty(); }
  const QString& path() const { return path_; }

 private:
  QString path_;
};

}  // namespace

ScreenShots::ScreenShots(Windows& win, Messages& msg, StatusBar& sb, const Lang& lang,
                         const Project& prj, const Regional& regional, const Ini& ini, Swp& swp)
    : win_(win),
      msg_(msg),
      sb_(sb),
      lang_(lang),
      prj_(prj),
      regional_(regional),
      ini_(ini),
      swp_(swp) {}

// ---- settings file
// -------------------------------------------------------------------------------

void ScreenShots::ScIniRead(const QString& file) {
  ScDefaults d;
  d.viewDescr = ini_.IniReadByte(file, kSection, QStringLiteral("ViewDescr"), 0);
  d.viewMeasResults = ini_.IniReadByte(file, kSection, QStringLiteral("ViewMeasResults"), 0);
  d.colBg = ini_.IniReadColor(file, kSection, QStringLiteral("ColBg"), sc::kWhite);
  d.colFg = ini_.IniReadColor(file, kSection, QStringLiteral("ColFg"), 0);
  d.colMg = ini_.IniReadColor(file, kSection, QStringLiteral("ColMg"), sc::kWhite);
  d.colTx = ini_.IniReadColor(file, kSection, QStringLiteral("ColTx"), 0);
  const int16_t pal = ini_.IniReadInt(file, kSection, QStringLiteral("PalNr"), 0);
  d.palNr = pal == sc::kPaletteGrey ? sc::kPaletteGrey : sc::kPaletteColor;
  defaults = d;
}

bool ScreenShots::ScIniWrite(const QString& file) const {
  bool ok = ini_.IniWriteByte(file, kSection, QStringLiteral("ViewDescr"), defaults.viewDescr);
  ok = ini_.IniWriteByte(file, kSection, QStringLiteral("ViewMeasResults"),
                         defaults.viewMeasResults) &&
       ok;
  ok = ini_.IniWriteLong(file, kSection, QStringLiteral("ColBg"), defaults.colBg) && ok;
  ok = ini_.IniWriteLong(file, kSection, QStringLiteral("ColFg"), defaults.colFg) && ok;
  ok = ini_.IniWriteLong(file, kSection, QStringLiteral("ColMg"), defaults.colMg) && ok;
  ok = ini_.IniWriteLong(file, kSection, QStringLiteral("ColTx"), defaults.colTx) && ok;
  ok = ini_.IniWriteInt(file, kSection, QStringLiteral("PalNr"), defaults.palNr) && ok;
  return ok;
}

// ---- records
// -------------------------------------------------------------------------------------

ScRecord* ScreenShots::rec(int16_t winId) {
  const auto it = records_.find(winId);
  return it == records_.end() ? nullptr : &it->second;
}

const ScRecord* ScreenShots::rec(int16_t winId) const {
  const auto it = records_.find(winId);
  return it == records_.end() ? nullptr : &it->second;
}

void ScreenShots::ScInitRecord(int16_t winId) {
  ScFreeRecord(winId);
  ScRecord r;
  r.winId = winId;
  r.date = win_.now ? win_.now() : 0.0;
  r.color = {defaults.colBg, defaults.colFg, defaults.colMg, defaults.colTx};
  r.palette = defaults.palNr;
  records_[winId] = std::move(r);
}

void ScreenShots::ScFreeRecord(int16_t winId) {
  records_.erase(winId);
}

double ScreenShots::ScGetDate(int16_t winId) const {
  const ScRecord* r = rec(winId);
  return r ? r->date : 0.0;
}

void ScreenShots::ScSetDate(int16_t winId, double date) {
  if (ScRecord* r = rec(winId)) r->date = date;
}

int32_t ScreenShots::ScGetColor(int16_t winId, int16_t index) const {
  const ScRecord* r = rec(winId);
  if (!r || index < 0 || index > 3) return 0;
  return r->color[static_cast<size_t>(index)];
}

int32_t ScreenShots::ScGetBackColor(int16_t winId) const {
  return ScGetPalette(winId) == sc::kPaletteGrey ? sc::kWhite : ScGetColor(winId, 0);
}

int32_t ScreenShots::ScGetTextColor(int16_t winId) const {
  return ScGetColor(winId, 3);
}

void ScreenShots::ScSetColorValue(int32_t color, int16_t winId, int16_t index, bool redraw) {
  ScRecord* r = rec(winId);
  if (!r) return;
  switch (index) {
    case 0:
      r->color[0] = defaults.colBg = color;
      break;
    case 1:
      // The foreground colour is the text colour too.
      r->color[1] = defaults.colFg = color;
      r->color[3] = defaults.colTx = color;
      break;
    case 2:
      r->color[2] = defaults.colMg = color;
      break;
    case 3:
      r->color[3] = defaults.colTx = color;
      break;
    default:
      return;
  }
  if (redraw) win_.WinRedraw(winId, true);
}

int16_t ScreenShots::ScGetPalette(int16_t winId) const {
  const ScRecord* r = rec(winId);
  return r ? r->palette : sc::kPaletteColor;
}

void ScreenShots::ScSetPalette(int16_t palette, int16_t winId, bool redraw) {
  ScRecord* r = rec(winId);
  if (!r) return;
  r->palette = defaults.palNr = palette;
  if (redraw) win_.WinRedraw(winId, true);
}

void ScreenShots::ScSetStatusText(int16_t winId, const QString& text) {
  if (ScRecord* r = rec(winId)) r->status = text;
}

QStringList ScreenShots::ScGetStatusTexts(int16_t winId) const {
  const ScRecord* r = rec(winId);
  if (!r) return {};
  const QDateTime when = FileDateOfNumber(r->date);
  return {regional_.formatShortDate(when.date()), lang_.LangGetStr(kTextMeasSetup),
          regional_.formatLongTime(when.time()), r->status};
}

double ScreenShots::ScGetAspect(int16_t winId) const {
  const ScRecord* r = rec(winId);
  if (!r || r->picture.isNull() || r->picture.height() <= 0) return 4.0 / 3.0;
  return static_cast<double>(r->picture.width()) / r->picture.height();
}

int16_t ScreenShots::ScPrepareDraw(int16_t winId) {
  ScRecord* r = rec(winId);
  if (!r) return sc::kPaletteColor;
  if (ddeBusy && ddeBusy())
    r->palette = ddeColor && ddeColor() ? sc::kPaletteColor : sc::kPaletteGrey;
  ScSetColorValue(sc::kDrawGrey, winId, 0, false);
  ScSetColorValue(0, winId, 3, false);
  ScSetColorValue(0, winId, 1, false);
  return r->palette;
}

// ---- windows
// -------------------------------------------------------------------------------------

int16_t ScreenShots::ScWinGet(int16_t source, const QImage& picture) {
  const int32_t width = picture.width(), height = picture.height();
  bool keep = false;
  const int16_t id = win_.WinAllocateId(swp::kKindScreen, source, 0, keep, 0);
  if (!WinIsValidId(id)) return 0;
  const win::WinPlacement placement = Windows::WinSetPlacement(
      win::kSystemPlaced, win::kSystemPlaced, 0, 0, width, height, width, height);
  win_.WinInitRecord(id, swp::kKindScreen, source, keep, placement);
  ScInitRecord(id);
  records_[id].picture = picture;
  win_.WinSelectForm(id);
  win_.WinResize(id);
  return id;
}

bool ScreenShots::ScShowPicture(int16_t winId, bool reused) {
  if (!rec(winId)) return false;
  win_.WinSetWindowState(win::kStateNormal, winId, false);
  if (reused) win_.WinResize(winId);
  win_.WinSelectForm(winId);
  win_.WinShowAndDraw(winId);
  if (!win_.WinExists(winId)) return false;
  win_.WinActivate(winId);
  return true;
}

// ---- the fetch
// -----------------------------------------------------------------------------------

int16_t ScreenShots::ScFetchScreen() {
  if (imageLibraryPresent && !imageLibraryPresent()) return -1;
  const int16_t id = ScDisplayScreen();
  if (stopAcquisition) stopAcquisition();
  return id;
}

int16_t ScreenShots::ScDisplayScreen() {
  if (!link_ || link_->GetConnected() != 0) return -1;
  const QString folder = prj_.PrjTempFolder();
  // Both names are reserved first: a fetch that cannot keep its files leaves nothing behind.
  TempFile png(folder, QStringLiteral("png"));
  TempFile set(folder, QStringLiteral("set"));
  if (!png.ok() || !set.ok()) {
    msg_.MsgShowText(QStringLiteral("No temporary file can be made in %1: temp00 to temp09 (.png "
                                    "and .set) are all taken. Delete them and try again.")
                         .arg(QDir::toNativeSeparators(folder)),
                     0);
    return -1;
  }
  // The command, the instrument's time to render the screen and the picture, waited for while
  // the windows run on; a cancelled wait has closed the link and ends the fetch without a word.
  InstrumentLink& link = *link_;
  const QString pngPath = png.path();
  const auto abandoned = std::make_shared<std::atomic<bool>>(false);
  Interval* interval = interval_;
  const std::optional<int16_t> fetched = LinkAwait(link, [&link, pngPath, abandoned, interval] {
    int16_t st = 0;
    link.Send(st, kFetchCommand);
    // The link's own thread sleeps; a link that runs its work in place waits with the timer.
    if (LinkWorker::OnAnyWorker())
      std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs));
    else if (interval)
      interval->IntWait(kPauseMs);
    st = 1;
    link.GetFileFromStream(st, pngPath, kPictureTimeoutMs);
    if (*abandoned) QFile::remove(pngPath);
    return st;
  });
  if (!fetched) {
    *abandoned = true;
    return -1;
  }
  const int16_t status = *fetched;
  if (status != 0) {
    link_->Disconnect();
    msg_.MsgShow(kTextCommError);
    return -1;
  }
  QImage picture;
  if (!readPng || readPng(png.path(), picture) != 0 || picture.isNull()) {
    msg_.MsgShow(kTextPngLoad);
    return -1;
  }
  const int16_t before = win_.WinCountByKind(swp::kKindScreen);
  const int16_t id = ScWinGet(0, picture);
  if (!WinIsValidId(id)) return -1;
  win_.WinSetModified(true, id);
  readStatus(id, set.path());
  sb_.SbShowBusyText1Arg(kTextLoading, win_.WinBuildCaption(id));
  const bool reused = win_.WinCountByKind(swp::kKindScreen) == before;
  if (!ScShowPicture(id, reused)) return -1;
  return id;
}

void ScreenShots::readStatus(int16_t winId, const QString& setPath) {
  if (prj_.PrjGetProjectType() < 2 || prj_.PrjGetProjectType() > 4 || !reader_) return;
  InstrumentLink& link = *link_;
  const auto abandoned = std::make_shared<std::atomic<bool>>(false);
  const std::optional<int16_t> fetched = LinkAwait(link, [&link, setPath, abandoned] {
    int16_t st = 1;
    link.GetActiveDatasetFile(st, setPath, kDatasetTimeoutMs);
    if (*abandoned) QFile::remove(setPath);
    return st;
  });
  if (!fetched) *abandoned = true;
  int16_t status = fetched.value_or(int16_t{1});
  if (status != 0) return;  // the window keeps its creation time and no status
  reader_->DatasetLoadFile(status, setPath);
  if (status != 0) return;
  for (int16_t i = 0; i < 4 && status == 0; ++i) {
    const int16_t s = i == 0 ? sc::kStatusSweep : sc::kStatusSweep2;
    if (i <= 1 && !swp_.SwReserveSweep(s)) break;
    if (i == 1)
      if (SwpSwPlot* first = swp_.plot(sc::kStatusSweep)) first->nextSwId = sc::kStatusSweep2;
    const int16_t rgId = swp_.SwRgInit(s);
    if (SwpSwPlot* p = swp_.plot(s)) p->rgId = rgId;
    if (Register* r = swp_.reg(rgId)) SwRgInitAdmin(r->SwRgTab, s, rgId, 0, QString());
    status = reader_->DvGetDatasetSettings(rgId, i);
    int16_t complete = 0;
    if (status == 0) status = reader_->DvGetDatasetResults(rgId, 1, complete, i);
    if (status == 0 && setYScales) setYScales(rgId);
    swp_.SwRgFree(rgId);
    int16_t enabled = 0;
    if (status == 0 && (i == 3 || reader_->DatasetIsTraceEnabled(enabled, i + 1) != 1)) break;
  }
  reader_->DatasetUnloadFile();
  if (status != 0) return;
  if (const Register* r = swp_.regOfSweep(sc::kStatusSweep)) {
    const SwpSuAdminSettings a = r->RgAdminSettings;
    const double date = win::WinDateNumber(a.year, a.month, a.day, a.hour, a.minute, a.second);
    if (date != 0) ScSetDate(winId, date);
  }
  if (createStatus) createStatus(winId, sc::kStatusSweep);
  if (ddeBusy && ddeBusy() && ddeStatusText) ddeStatusText(sc::kStatusSweep);
}

}  // namespace vdk
