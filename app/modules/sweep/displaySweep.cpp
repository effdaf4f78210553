#include "modules/sweep/displaySweep.h"

#include <platform/autostr.h>
#include <platform/text.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <new>

#include "modules/shell/instrumentLink.h"
#include "modules/shell/lang.h"
#include "modules/shell/lib.h"
#include "modules/shell/message.h"
#include "modules/shell/project.h"
#include "modules/shell/services.h"
#include "modules/shell/statusBar.h"
#include "modules/shell/tempFiles.h"
#include "modules/sweep/acquisition.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpDraw.h"
#include "modules/sweep/swpReg.h"
#include "modules/sweep/window.h"

namespace vdk {
namespace {

void SetTitle(Register& r, const QString& title) {
  char(&field)[61] = r.SwRgTab.title;
  std::memset(field, ' ', sizeof field);
  if (const auto bytes = platform::text::Utf16ToCp1252(title.toStdU16String()))
    std::memcpy(field, bytes->data(), std::min(bytes->size(), sizeof field));
}

constexpr int32_t kTextTransferring = 10016;
constexpr int32_t kTextNoSweep = 10427;
constexpr int32_t kTextTimeOut = 10358;  // "Communication error:\nTime out waiting for ..."
constexpr int32_t kTextNotForOneFile = 10379;
constexpr int32_t kTransferTimeoutMs = 8000;
constexpr uint8_t kTraceModeAverage = 1;

// The records whose memory copy an acquisition leaves as it was.
RegisterRecordSet RecordsKeptInMemory() {
  return RecordsOf({RegisterRecord::RgGPSSettings, RegisterRecord::RgAcpAclrDob,
                    RegisterRecord::RgAMModulationDepthDob,
                    RegisterRecord::RgChannelAnalysisTraceSettings,
                    RegisterRecord::RgDvbMpegDecoderSettings, RegisterRecord::RgMpegDob});
}

// The temporary dataset file goes and the library's dataset is discarded on every way out of an
// acquisition's pass, a run-time error included.
class PassGuard {
 public:
  explicit PassGuard(DatasetReader& reader) : reader_(reader) {}
  ~PassGuard() {
    unload();
    removeFile();
  }
  PassGuard(const PassGuard&) = delete;
  PassGuard& operator=(const PassGuard&) = delete;
  void setFile(const QString& path) { file_ = path; }
  void setLoaded() { loaded_ = true; }
  void unload() {
    if (loaded_) reader_.DatasetUnloadFile();
    loaded_ = false;
  }
  void removeFile() {
    if (!file_.isEmpty() && QFileInfo::exists(file_)) SwDeleteFile(file_);
    file_.clear();
  }

 private:
  DatasetReader& reader_;
  QString file_;
  bool loaded_ = false;
};

}  // namespace

void SwCopyDatasetToSweeps(Swp& swp, const Lang& lang, DatasetReader& reader, bool& firstComplete,
                           bool& secondComplete, int16_t& rgId, int16_t& swId, int16_t winId,
                           bool keep, int16_t& status) {
  if (status != 0) return;
  bool full = swp.SwGetNrOfSweeps(winId) >= swp::kSweepsPerWindow;
  const bool dual = reader.DatasetIsDualTraceEnabled() == 1;
  const uint8_t split = dual ? swp::kSplitPlot : 0;
  int16_t t = 0;
  while (status == 0 && t < 4) {
    status = reader.DvGetDatasetSettings(rgId, t);
    if (status != 0) return;
    int16_t complete = 0;
    status = reader.DvGetDatasetResults(rgId, 1, complete, t);
    if (status != 0) return;
    SwpSwPlot* p = swp.plot(swId);
    if (!p) return;
    // A sweep that showed a dual-trace dataset before (an update in place) is split only when
    // this dataset is.
    p->plotByteA = split;
    if (dual) {
      p->plotByteB = t < 2 ? 1 : 2;
    } else {
      p->plotByteB = static_cast<uint8_t>(t + 1);
      if (t == 1 && SwIsSmithChart(swp, SwGetSameDatasetRgId(swp, rgId))) p->plotByteB = 1;
    }
    if (t == 0) firstComplete = complete != 0;
    if (t > 0 && dual) secondComplete = complete != 0;

    int16_t nextStatus = 0;
    bool further = reader.DatasetIsTraceEnabled(nextStatus, static_cast<int16_t>(t + 1)) == 1;
    if (t == 1 && dual) further = true;
    if (Register* r = swp.reg(rgId)) {
      const QString sweep = lang.LangGetStr(10999);
      SetTitle(*r, t == 0 && !further ? sweep
                                      : sweep + QStringLiteral(" (") + lang.LangGetStr(10740) +
                                            QString::number(t + 1) + QStringLiteral(")"));
    }
    ++t;
    if (!further || (!dual && t == 2)) break;
    p->plotByteA = split;
    if (!full) {
      const int16_t added = swp.SwAddSweep(winId, swId, keep);
      if (added == 0) return;
      swId = added;
      rgId = swp.SwRgInit(swId);
      swp.plot(swId)->rgId = rgId;
      if (Register* r = swp.reg(rgId)) SwRgInitAdmin(r->SwRgTab, swId, rgId, 0, QString());
      swp.plot(swId)->plotByteA = split;
      if (dual) {
        secondComplete = false;
        if (t == 3) full = true;
      } else {
        full = true;
      }
    } else {
      const int16_t next = p->nextSwId;
      if (next <= 0 || !swp.regOfSweep(next)) return;
      swId = next;
      swp.plot(swId)->plotByteA = split;
      rgId = swp.SwGetRgId(swId);
      if (dual) secondComplete = false;
    }
  }
  // The sweeps after the last one filled held an earlier dataset of this window.
  if (t < 4 && swp.plot(swId)) {
    for (int i = 0; i < swp::kSweepsPerWindow; ++i) {
      const int16_t after = swp.plot(swId)->nextSwId;
      if (after <= 0) break;
      swp.SwPdFree(after);
    }
  }
}

// ---- Display Sweep ----------------------------------------------------------------------------

void KxscpiActiveDataset::GetActiveDatasetFile(int16_t& status, const QString& path,
                                               int32_t timeoutMs) {
  status = 1;
  // The link library takes local paths as the system's own bytes.
  const QByteArray local = QFile::encodeName(path);
  try {
    const char* file = local.constData();
    libs_.kxscpi().api().scpiGetActiveDatasetFile(&status, &file, timeoutMs);
  } catch (const platform::BindError&) {
    status = 1;
  }
}

void WaitedActiveDataset::GetActiveDatasetFile(int16_t& status, const QString& path,
                                               int32_t timeoutMs) {
  InstrumentLink& link = link_;
  if (link.GetConnected() != 0) {
    // Without a link nothing waits: the fetch fails at once.
    link.GetActiveDatasetFile(status, path, timeoutMs);
    return;
  }
  // A fetch left behind by a cancel removes the file it made once it ends.
  const auto abandoned = std::make_shared<std::atomic<bool>>(false);
  const auto fetched = LinkAwait(
      link,
      [&link, path, timeoutMs, abandoned] {
        int16_t st = 1;
        link.GetActiveDatasetFile(st, path, timeoutMs);
        if (*abandoned) QFile::remove(path);
        return st;
      },
      [this] { return running_ && !running_(); });
  if (!fetched) *abandoned = true;
  status = fetched ? *fetched : kFetchCancelled;
}

DisplaySweep::DisplaySweep(Swp& swp, Windows& win, Messages& msg, StatusBar& sb, const Lang& lang,
                           const Project& prj, DatasetReader& reader, ActiveDatasetSource& link,
                           Acquisition& ms)
    : swp_(swp),
      win_(win),
      msg_(msg),
      sb_(sb),
      lang_(lang),
      prj_(prj),
      reader_(reader),
      link_(link),
      ms_(ms) {}

void DisplaySweep::pump() {
  if (pumpMessages)
    pumpMessages();
  else if (QCoreApplication::instance())
    QCoreApplication::processEvents();
}

void DisplaySweep::SwCmdDisplaySweep(bool& useDialogSettings) {
  const CommandBracket bracket(sb_);
  SwDisplaySweeps(useDialogSettings);
}

void DisplaySweep::SwDisplaySweeps(bool& useDialogSettings) {
  if (sweepLibraryPresent && !sweepLibraryPresent()) return;
  try {
    ms_.MsInit(useDialogSettings);
    const MsSettings settings = ms_.MsActiveSettings();
    int16_t target = settings.displayMode == 2 ? win_.WinGetActiveId() : int16_t{0};
    ms_.MsStart();
    for (;;) {
      const int16_t result = SwDisplaySweep(settings.displayMode != 1, target);
      if (result >= 0 && settings.saveInOneFile && settings.autoSave &&
          !ms_.MsAddResultLines(result)) {
        msg_.MsgShow(kTextNotForOneFile);
        break;
      }
      pump();
      if (result < 0) break;
      if (WinIsValidId(result)) target = result;
      if (ms_.MsIsRunning() && settings.autoSave) {
        const bool saved =
            settings.saveInOneFile ? ms_.MsWriteCsvResults() : ms_.MsSaveResultFile(result);
        if (!saved) break;
      }
      if (!ms_.MsWaitInterval()) break;
    }
  } catch (const std::bad_alloc&) {
    msg_.MsgShowError(QStringLiteral("SwDisplaySweeps"), 7);
  } catch (const std::exception&) {
    msg_.MsgShowError(QStringLiteral("SwDisplaySweeps"), 5);
  }
  ms_.MsStop();
}

int16_t DisplaySweep::SwGetDisplayWinId(int16_t target, bool& keep,
                                        std::array<int32_t, 8>& placement) {
  if (ms_.MsActiveSettings().displayMode == 2) {
    keep = false;
    return win_.WinIsSweepWindow(target) ? target : int16_t{0};
  }
  placement = Windows::WinGetDefaultPlacement(swp::kKindSweep);
  const int16_t id = swp_.SwGetWinId(0, placement, keep, target, swp_.SwGetNrOfSweeps(target));
  return WinIsValidId(id) ? id : int16_t{0};
}

int16_t DisplaySweep::SwDisplaySweep(bool keep, int16_t& target) {
  const int16_t result = -1;
  int pass = 1;
  // `opened`: this acquisition opened the window (a window that was there before is never
  // closed by a failure).
  bool prepared = false, newWindow = false, opened = false;
  int16_t countBefore = 0, winId = 0, swId = 0, rgId = 0;
  const int16_t displayMode = ms_.MsActiveSettings().displayMode;
  for (;;) {
    if (!ms_.MsIsRunning()) return result;
    sb_.SbShowBusyText(lang_.LangGetStr(kTextTransferring));
    const QString folder = prj_.PrjTempFolder();
    const QString name = SwGetTempFileName(folder, QStringLiteral("temp"), QStringLiteral("set"));
    if (name.isEmpty()) {
      msg_.MsgShowText(QStringLiteral("No temporary file can be made in %1: temp00.set to "
                                      "temp09.set are all taken. Delete them and try again.")
                           .arg(QDir::toNativeSeparators(folder)),
                       0);
      return result;
    }
    PassGuard guard(reader_);
    const QString path = QDir(folder).filePath(name);
    guard.setFile(path);
    pump();

    int16_t status = 0;
    link_.GetActiveDatasetFile(status, path, kTransferTimeoutMs);
    if (status == ActiveDatasetSource::kFetchCancelled) {
      // Cancelled or stopped while it waited: the run ends without a word.
      ms_.MsStop();
      return result;
    }
    // Status 1 is the link's failure; 2 the instrument's answer that it has no sweep to give.
    const bool fetchFailed = status == 1;
    if (status != 0) status = 1;
    pump();
    if (status == 0) {
      guard.setLoaded();
      reader_.DatasetLoadFile(status, path);
    }
    guard.removeFile();

    // The window the pumped events may have closed is not written into.
    if (winId != 0 && !win_.WinIsSweepWindow(winId)) return result;
    bool first = false, second = true;
    if (status == 0) {
      const int32_t done = ms_.MsUpdateCounter();
      newWindow = (done == 0 || displayMode != 2) && pass == 1;
      opened = false;
      if (newWindow) {
        countBefore = win_.WinCountByKind(0);
        std::array<int32_t, 8> placement{};
        winId = SwGetDisplayWinId(target, keep, placement);
        opened = win_.WinCountByKind(0) != countBefore;
      } else if (displayMode == 2 && done > 0) {
        winId = target;
      }
      if (!WinIsValidId(winId) || !win_.WinIsSweepWindow(winId)) return result;
      swId = swp_.SwGetFirstSweep(winId);
      if (!prepared) {
        rgId = swp_.SwRgInit(swId);
        if (SwpSwPlot* p = swp_.plot(swId)) p->rgId = rgId;
        if (Register* r = swp_.reg(rgId)) SwRgInitAdmin(r->SwRgTab, swId, rgId, 0, QString());
        prepared = true;
      } else {
        rgId = swp_.SwGetRgId(swId);
      }
      SwCopyDatasetToSweeps(swp_, lang_, reader_, first, second, rgId, swId, winId, keep, status);
    }
    guard.unload();
    pump();
    if (status == 0 && !win_.WinIsSweepWindow(winId)) return result;

    if (status != 0) {
      // A window the acquisition opened goes again; the user is told either way.
      if (opened && win_.WinExists(winId)) win_.WinClose(winId);
      // A link that no longer answers is named (and closed), not taken for a missing sweep.
      if (fetchFailed && linkLost && linkLost())
        msg_.MsgShow(kTextTimeOut);
      else
        msg_.MsgShow(kTextNoSweep);
      return result;
    }
    const bool complete = first && second;
    bool averaged = true;
    if (const Register* last = swp_.reg(rgId))
      if (last->RgTraceSettings.traceMode == kTraceModeAverage)
        averaged = last->SwRgTab.trace1.countB >= last->RgSweepSettings.sweepCount;

    // The active sweep: the first, or the last one shown whose sweep before it is not.
    const std::vector<int16_t> chain = swp_.chainOfWindow(winId);
    int16_t active = swp_.SwGetFirstSweep(winId);
    uint8_t shownBefore = 0;
    for (size_t i = 0; i < chain.size(); ++i) {
      const Register* r = swp_.regOfSweep(chain[i]);
      if (!r) continue;
      shownBefore = r->RgTraceSettings.showTrace;
      CallIf(swp_.ports().sweepView.SwRgSetYScales, swp_.SwGetRgId(chain[i]));
      if (i + 1 < chain.size())
        if (const Register* next = swp_.regOfSweep(chain[i + 1]))
          if (next->RgTraceSettings.showTrace == 1 && shownBefore == 0) active = chain[i + 1];
    }
    if (SwpSwWin* w = swp_.swWinOfWindow(winId)) w->activeSwId = active;
    SwInitPlotScales(swp_, winId);

    const bool windowsAdded = win_.WinCountByKind(0) != countBefore;
    if (SwpSwWin* w = swp_.swWinOfWindow(winId))
      if (SwIsCdma2000ChannelTable(swp_, swp_.SwGetRgId(w->activeSwId)) && windowsAdded && complete)
        CallIf(listToTop, winId);
    win_.WinShowAndDraw(winId);
    if (win_.WinExists(winId)) {
      if (pass == 1) {
        win_.WinSetModified(true, winId);
        win_.WinActivate(winId);
      }
      if (windowsAdded && complete) win_.WinAutoTile();
    }
    ++pass;
    pump();

    if (complete && averaged) {
      if (!win_.WinIsSweepWindow(winId)) return result;
      for (int16_t s : swp_.chainOfWindow(winId))
        if (Register* r = swp_.regOfSweep(s)) r->TakeMemoryCopy(RecordsKeptInMemory());
      return winId;
    }
  }
}

}  // namespace vdk
