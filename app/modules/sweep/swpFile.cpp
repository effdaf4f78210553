/*
 * Saves a sweep window to a file and rebuilds one from it, with the dataset library's single
 * document as the go-between. Saving empties the document, puts in the window records and then one
 * slot per sweep in chain order, and writes it out. Loading reads the document, takes a new window
 * and fills its sweeps slot by slot, replacing the file's ids with those of this run. A status is
 * handed through the library calls, and the first failure stops the ones after it. Sample blocks
 * need the most care: SwfTaken notes which have gone to a register, and SwfFreeUntaken frees the
 * rest at the end of a load, also a failed one.
 */
#include "modules/sweep/swpFile.h"

#include <QFileInfo>
#include <cerrno>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include "modules/shell/lib.h"
#include "modules/shell/message.h"
#include "modules/shell/project.h"
#include "modules/shell/services.h"
#include "modules/sweep/window.h"

namespace vdk {
namespace {

constexpr int32_t kTextLoadError = 10443;  // "Error loading Sweep file. (%s)"
constexpr int32_t kTextSaveError = 10444;  // "Error saving Sweep file."
// The content source of a window read from a sweep file.
constexpr int16_t kSourceSweepFile = 3;
constexpr int16_t kFailed = 1;

// Bit positions in SwfTaken: the register header and the emission-mask results are tracked apart
// because either can be read without the other when a load stops midway.
constexpr size_t kRgBit = 0, kSemBit = 1;

// Runs a library call while the status is 0; a library that cannot be bound fails.
template <class F>
void Step(int16_t& status, F call) {
  // An earlier failure is kept and the call skipped, so a run of calls ends with the first failing
  // status. Otherwise the library writes the status itself through the pointer captured by the
  // call.
  if (status != 0) return;
  try {
    call();
  } catch (const platform::BindError&) {
    status = kFailed;
  }
}

std::optional<std::string> PathBytes(const QString& path) {
  return LibraryPathBytes(path);
}

// The row macro uses only the call name of each pair, so the array follows the order of the list
// in the header. A record added there is copied by the loops below without further change.
constexpr SwfRecord kSettings[] = {
#define VDK_SWF_ROW(call, field) SwfRecord::call,
    VDK_SWEEP_FILE_SETTINGS(VDK_SWF_ROW)
#undef VDK_SWF_ROW
};
constexpr SwfRecord kResults[] = {
#define VDK_SWF_ROW(call, field) SwfRecord::call,
    VDK_SWEEP_FILE_RESULTS(VDK_SWF_ROW)
#undef VDK_SWF_ROW
};

// A 32-bit channel number of -1 takes the 16-bit one.
void CorrectChannel(SwpSuFrequencySettings& f) {
  // With -1 in the 32-bit field and 36 in the 16-bit one the result is 36; a 32-bit value of 10700
  // stays as it is.
  const int32_t wide = f.channelNumberLong;
  if (wide == -1) f.channelNumberLong = static_cast<int32_t>(f.channelNumber);
}

}  // namespace

// ---- the dataset library ------------------------------------------------------------------------

void MedaxSweepFile::Init() {
  // There is no status to report through here. If the library cannot be bound, the next call made
  // through Step fails with kFailed instead.
  try {
    libs_.medax().api().SweepFileWindowInit();
  } catch (const platform::BindError&) {
  }
}

void MedaxSweepFile::SaveFile(int16_t& status, const QString& path) {
  // Cleared before the path is converted, so a path that cannot be converted does not leave the
  // reason of an earlier save behind.
  saveError_ = 0;
  const auto bytes = PathBytes(path);
  if (!bytes) {
    status = kFailed;
    return;
  }
  // The library takes the address of a character pointer. The pointer refers into `bytes`, which
  // therefore has to live until the call returns.
  const char* p = bytes->c_str();
  // A successful call need not reset errno, so an old value would otherwise be taken for the
  // reason of this failure.
  errno = 0;
  Step(status, [&] { libs_.medax().api().SweepFileWindowSaveFile(&status, &p); });
  if (status != 0) saveError_ = errno;  // the library leaves the system's reason there
}

void MedaxSweepFile::LoadFile(int16_t& status, const QString& path) {
  // Kept as a named local because the pointer passed to the library refers to its bytes until the
  // load is done.
  const LibraryReadPath file(path);
  if (!file.bytes()) {
    status = kFailed;
    return;
  }
  const char* p = file.bytes()->c_str();
  Step(status, [&] { libs_.medax().api().SweepFileWindowLoadFile(&status, &p); });
}

void MedaxSweepFile::SetWin(int16_t& status, const SwpWin& record) {
  Step(status, [&] { libs_.medax().api().SweepFileWindowSetWin(&status, &record); });
}
void MedaxSweepFile::GetWin(int16_t& status, SwpWin& record) {
  Step(status, [&] { libs_.medax().api().SweepFileWindowGetWin(&status, &record); });
}
void MedaxSweepFile::SetSwWin(int16_t& status, const SwpSwWin& record) {
  Step(status, [&] { libs_.medax().api().SweepFileWindowSetSwWin(&status, &record); });
}
void MedaxSweepFile::GetSwWin(int16_t& status, SwpSwWin& record) {
  Step(status, [&] { libs_.medax().api().SweepFileWindowGetSwWin(&status, &record); });
}
void MedaxSweepFile::SetSwPlot(int16_t& status, int16_t slot, const SwpSwPlot& record) {
  Step(status, [&] { libs_.medax().api().SweepFileWindowSetSwPlot(&status, slot, &record); });
}
void MedaxSweepFile::GetSwPlot(int16_t& status, int16_t slot, SwpSwPlot& record) {
  Step(status, [&] { libs_.medax().api().SweepFileWindowGetSwPlot(&status, slot, &record); });
}

void MedaxSweepFile::Set(int16_t& status, SwfRecord record, int16_t slot, int16_t copy,
                         const RegisterRecords& from) {
  Step(status, [&] {
    const auto& api = libs_.medax().api();
    switch (record) {
// One case per exchanged record, with the function name pasted together: SuAdminSettings calls
// SweepFileWindowSetSuAdminSettings with the address of from.RgAdminSettings. A wrong pairing in
// the header's list would hand the library a record of another layout.
#define VDK_SWF_SET(call, field)                                    \
  case SwfRecord::call:                                             \
    api.SweepFileWindowSet##call(&status, slot, copy, &from.field); \
    break;
      VDK_SWEEP_FILE_RECORDS(VDK_SWF_SET)
#undef VDK_SWF_SET
      case SwfRecord::Count:
        // Count only marks the end of the enumeration and has no library call, so it is answered
        // as a failure.
        status = kFailed;
        break;
    }
  });
}

void MedaxSweepFile::Get(int16_t& status, SwfRecord record, int16_t slot, int16_t copy,
                         RegisterRecords& into) {
  Step(status, [&] {
    const auto& api = libs_.medax().api();
    switch (record) {
#define VDK_SWF_GET(call, field)                                    \
  case SwfRecord::call:                                             \
    api.SweepFileWindowGet##call(&status, slot, copy, &into.field); \
    break;
      // The same list drives both directions, so a record that can be set can also be read back
      // into the same field.
      VDK_SWEEP_FILE_RECORDS(VDK_SWF_GET)
#undef VDK_SWF_GET
      case SwfRecord::Count:
        status = kFailed;
        break;
    }
  });
}

void MedaxSweepFile::CreateDragDropData(int16_t& status, int32_t& length, int16_t mode) {
  Step(status,
       [&] { libs_.medax().api().SweepFileWindowCreateDragDropData(&status, &length, mode); });
}

void MedaxSweepFile::GetDragDropData(int16_t& status, uint8_t* block, int32_t length,
                                     int16_t mode) {
  Step(status,
       [&] { libs_.medax().api().SweepFileWindowGetDragDropData(&status, block, length, mode); });
}

void MedaxSweepFile::SetDragDropData(int16_t& status, const uint8_t* block, int32_t length,
                                     int16_t& mode) {
  // The mode is an output here, unlike in the two calls above, where the caller chooses it.
  Step(status,
       [&] { libs_.medax().api().SweepFileWindowSetDragDropData(&status, block, length, &mode); });
}

// ---- one sweep --------------------------------------------------------------------------------

int16_t CopyWindowToSweepFile(SweepFileLibrary& lib, const Register& reg, int16_t slot) {
  // Writes 72 records per sweep, 36 for each copy, but not in one plain pass. The channel analysis
  // settings of both copies and the memory copy's MtMpegDob are held back and put last, after the
  // 35 and 34 other records of the two copies.
  int16_t status = 0;
  const auto put = [&](SwfRecord r, int16_t copy) {
    // Copy 0 is the register itself and copy 1 its memory set. After a failure the remaining puts
    // do nothing, so the loops need no exit of their own.
    if (status == 0) lib.Set(status, r, slot, copy, copy == 0 ? reg : reg.mem);
  };
  for (int16_t copy : {int16_t{0}, int16_t{1}}) {
    for (SwfRecord r : kSettings)
      if (r != SwfRecord::SuChannelAnalysisTraceSettings) put(r, copy);
    put(SwfRecord::SwRg, copy);
    for (SwfRecord r : kResults)
      if (copy == 0 || r != SwfRecord::MtMpegDob) put(r, copy);
  }
  put(SwfRecord::SuChannelAnalysisTraceSettings, 0);
  put(SwfRecord::SuChannelAnalysisTraceSettings, 1);
  put(SwfRecord::MtMpegDob, 1);
  return status;
}

int16_t CopySweepFileToWindow(SweepFileLibrary& lib, Register& reg, int16_t slot, int16_t rgId,
                              int16_t swId, SwfTaken& taken) {
  // Reads copy 0 completely before copy 1. On a failure the register keeps what was read up to
  // then, and the records not reached stay unmarked in `taken`, so that SwfFreeUntaken still finds
  // their blocks.
  int16_t status = 0;
  const auto s = static_cast<size_t>(slot);
  // Tested before anything is freed, so a bad slot leaves the register untouched; the slot also
  // indexes the four entries of `taken`.
  if (slot < 0 || slot > 3) return kFailed;
  // Whatever the register held goes first: what is read belongs to it.
  reg.FreeBlocks();
  // Both sets have to be released before the first get, since the incoming records overwrite the
  // block handles and the old blocks could then no longer be reached.
  reg.FreeMemoryBlocks();
  const auto get = [&](SwfRecord r, int16_t copy) {
    if (status != 0) return;
    RegisterRecords& into = copy == 0 ? static_cast<RegisterRecords&>(reg) : reg.mem;
    lib.Get(status, r, slot, copy, into);
    const auto c = static_cast<size_t>(copy);
    // A getter that failed may still have handed over the blocks it read.
    if (r == SwfRecord::SwRg) taken.taken[s][c].set(kRgBit);
    if (r == SwfRecord::MtSEMDob) taken.taken[s][c].set(kSemBit);
    if (status != 0) return;
    if (r == SwfRecord::SuFrequencySettings) CorrectChannel(into.RgFrequencySettings);
    // The header brings the ids of the run that wrote it. They are replaced by the ids of the
    // sweep and register that now hold the data.
    if (r == SwfRecord::SwRg && copy == 0) {
      reg.SwRgTab.swId = swId;
      reg.SwRgTab.rgId = rgId;
    }
  };
  for (SwfRecord r : kSettings) get(r, 0);
  for (SwfRecord r : kResults) get(r, 0);
  get(SwfRecord::SwRg, 0);
  for (SwfRecord r : kSettings) get(r, 1);
  get(SwfRecord::SwRg, 1);
  for (SwfRecord r : kResults) get(r, 1);
  return status;
}

// Fetches each untaken record into a temporary set just to learn its block handles, and frees
// those. A block already owned by a register must not be fetched here, or it would be freed while
// still in use.
void SwfFreeUntaken(SweepFileLibrary& lib, SampleBlocks& blocks, const SwfTaken& taken) {
  for (int16_t slot = 0; slot < 4; ++slot)
    for (int16_t copy = 0; copy < 2; ++copy) {
      const std::bitset<2>& t = taken.taken[static_cast<size_t>(slot)][static_cast<size_t>(copy)];
      // Both block-carrying records of this copy belong to a register, so nothing is left to free.
      if (t.all()) continue;
      RegisterRecords records;
      int16_t status = 0;
      if (!t.test(kRgBit)) lib.Get(status, SwfRecord::SwRg, slot, copy, records);
      // Reset so that a failed header read does not keep the emission-mask blocks from being
      // fetched and freed.
      status = 0;
      if (!t.test(kSemBit)) lib.Get(status, SwfRecord::MtSEMDob, slot, copy, records);
      for (const SampleSeries& series : SampleSeriesOf(records))
        if (series.series->samples) blocks.Free(series.series->samples);
    }
}

// ---- files --------------------------------------------------------------------------------------

SweepFiles::SweepFiles(Swp& swp, Windows& win, Messages& msg, Project& prj, SweepFileLibrary& lib,
                       SampleBlocks& blocks)
    : swp_(swp), win_(win), msg_(msg), prj_(prj), lib_(lib), blocks_(blocks) {}

bool SweepFiles::SweepFileSave(const QString& path, int16_t winId, const QString& shownName,
                               int* refused) {
  // An invalid id or a window of another kind is refused without a message, before the document is
  // touched.
  if (!WinIsValidId(winId) || !win_.WinIsSweepWindow(winId)) return false;
  int16_t status = 0;
  // Lets the end of the method tell a failed write from a failure before it; without it, the errno
  // of an earlier save could be reported.
  bool written = false;  // the library was asked to write the file
  try {
    lib_.Init();
    SwpWin* rec = swp_.win(winId);
    const win::WinPlacement p = win_.WinGetPlacement(winId);
    rec->placementA = p[0];
    rec->placementB = p[1];
    rec->placementC = p[2];
    rec->placementD = p[3];
    rec->placementE = p[4];
    rec->placementF = p[5];
    rec->placementG = p[6];
    rec->placementH = p[7];
    // The file holds no state of this run: the flags a loaded window gets afresh are written 0.
    SwpWin stored = *rec;
    stored.drawingEnabled = 0;
    stored.sizing = 0;
    stored.modified = 0;
    stored.windowFlag = 0;
    lib_.SetWin(status, stored);
    const SwpSwWin* w = swp_.swWinOfWindow(winId);
    if (!w) status = kFailed;
    if (status == 0) lib_.SetSwWin(status, *w);
    int16_t slot = 0;
    // Slots are numbered by place in the chain, not by sweep id: a chain of sweeps 5 and 9 fills
    // slots 0 and 1. Loading relies on this order to rebuild the chain.
    for (int16_t sw : swp_.chainOfWindow(winId)) {
      if (status != 0) break;
      const Register* reg = swp_.regOfSweep(sw);
      if (!reg) {
        status = kFailed;
        break;
      }
      lib_.SetSwPlot(status, slot, *swp_.plot(sw));
      if (status == 0) status = CopyWindowToSweepFile(lib_, *reg, slot);
      ++slot;
    }
    if (status == 0) {
      written = true;
      lib_.SaveFile(status, path);
    }
  } catch (const std::exception&) {
    status = kFailed;
  }
  // The caller asked for the system's reason and there is one, so the message is left to the
  // caller. The window keeps its modified flag, as on every failed save.
  if (status != 0 && written && refused && lib_.saveError() != 0) {
    *refused = lib_.saveError();
    return false;
  }
  if (status != 0) {
    msg_.MsgShow1Arg(kTextSaveError, shownName.isEmpty() ? QFileInfo(path).fileName() : shownName);
    return false;
  }
  win_.WinSetModified(false, winId);
  return true;
}

// Returns 0 or the first failure. `winId` is set as soon as a window has been taken, also when a
// later step fails, so that the caller can close the half-filled window.
int16_t SweepFiles::load(const QString& path, int16_t& winId) {
  int16_t status = 0;
  // Declared outside the try block because the cleanup at the end needs it after an exception too.
  SwfTaken taken;
  try {
    lib_.Init();
    lib_.LoadFile(status, path);
    SwpWin local{};
    if (status == 0) lib_.GetWin(status, local);
    SwpSwWin localSw{};
    if (status == 0) lib_.GetSwWin(status, localSw);
    // A window is taken only for a file that could be read.
    if (status == 0) {
      const win::WinPlacement placement{local.placementA, local.placementB, local.placementC,
                                        local.placementD, local.placementE, local.placementF,
                                        local.placementG, local.placementH};
      bool keep = false;
      winId = swp_.SwGetWinId(kSourceSweepFile, placement, keep, 0, 0);
      if (!WinIsValidId(winId)) {
        winId = 0;
        status = kFailed;
      }
    }
    if (status == 0) {
      SwpWin& rec = *swp_.win(winId);
      // A copy, not a reference: the next line overwrites the whole record, and the form id and
      // run-time flags are restored from here.
      const SwpWin fresh = rec;
      rec = local;
      // The file's record, except what belongs to this run of the program.
      rec.windowKind = swp::kKindSweep;
      rec.formId = fresh.formId;
      rec.drawingEnabled = fresh.drawingEnabled;
      rec.sizing = fresh.sizing;
      rec.modified = 0;
      rec.windowFlag = fresh.windowFlag;
      // A dataset viewer's preview saved as a file is an ordinary window once loaded.
      if (rec.contentSource == win::kSourcePreview) rec.contentSource = kSourceSweepFile;
      // A place off the screen's top left is brought back onto it.
      if (rec.placementA != win::kSystemPlaced && rec.placementA < 0) rec.placementA = 0;
      // A stored -20 becomes 0, while the value that leaves the placing to the system is kept.
      if (rec.placementB != win::kSystemPlaced && rec.placementB < 0) rec.placementB = 0;

      const int16_t fmId = fresh.formId;
      SwpSwWin* w = swp_.swWin(fmId);
      const int16_t first = swp_.SwGetFirstSweep(winId);
      if (!w || first <= 0) status = kFailed;
      if (status == 0) {
        // Sweep ids in the file are those of the run that saved it, so this one serves only for
        // comparison with the ids in the file's plot records.
        const int16_t fileActive = localSw.activeSwId;
        *w = localSw;
        w->winId = winId;
        w->swWinWord = fmId;
        w->firstSwId = first;
        w->activeSwId = first;
        bool activeTaken = false;
        int16_t sw = first;
        for (int16_t slot = 0; slot < swp::kSweepsPerWindow && status == 0; ++slot) {
          const int16_t rgId = swp_.SwRgInit(sw);
          Register* reg = swp_.reg(rgId);
          if (!reg) {
            status = kFailed;
            break;
          }
          SwpSwPlot filePlot{};
          lib_.GetSwPlot(status, slot, filePlot);
          if (status != 0) break;
          // If the file's chain was 7, 8 with 8 active and the new sweeps are 2 and 3, the second
          // round makes 3 active. Without a match the first sweep stays active.
          if (!activeTaken && filePlot.swId == fileActive) {
            w->activeSwId = sw;
            activeTaken = true;
          }
          const int16_t fileNext = filePlot.nextSwId;
          SwpSwPlot& p = *swp_.plot(sw);
          // The link belongs to the chain of this run and must survive the overwriting of the
          // record; the file's link is used only to see whether another sweep follows.
          const int16_t keptNext = p.nextSwId;
          p = filePlot;
          p.winId = winId;
          p.fmId = fmId;
          p.swId = sw;
          p.rgId = rgId;
          p.nextSwId = keptNext;
          status = CopySweepFileToWindow(lib_, *reg, slot, rgId, sw, taken);
          // A next id of 0 marks the file's last sweep, so no further sweep is added and the
          // remaining slots are not read.
          if (status != 0 || fileNext == 0) break;
          const int16_t added = swp_.SwAddSweep(winId, sw, false);
          if (added <= 0) break;
          // The added sweep's defaults are replaced by the file's in the next round.
          sw = added;
        }
      }
      // Done once all sweeps are filled, and only after a complete load.
      if (status == 0 && w)
        for (int16_t sw : swp_.chain(*w))
          CallIf(swp_.ports().drawSteps.InitWindowTexts, fmId, swp_.SwGetRgId(sw), sw);
    }
  } catch (const std::bad_alloc&) {
    // A failure code already set by the library is kept. The caller only tests for non-zero, so 7
    // and 5 merely tell the two kinds of exception apart.
    if (status == 0) status = 7;
  } catch (const std::exception&) {
    if (status == 0) status = 5;
  }
  try {
    SwfFreeUntaken(lib_, blocks_, taken);
    // Empties the document after the freeing, because its handles now point to blocks that are
    // freed or owned by registers. An exception in this cleanup does not change the result of the
    // load.
    lib_.Init();
  } catch (const std::exception&) {
  }
  return status;
}

bool SweepFiles::SweepFileLoad(const QString& path) {
  // The check reports a missing library itself, so no second message follows. Without the hook the
  // file is loaded unchecked.
  if (sweepLibraryPresent && !sweepLibraryPresent()) return false;
  int16_t winId = 0;
  const int16_t status = load(path, winId);
  if (status != 0) {
    msg_.MsgShow1Arg(kTextLoadError, QFileInfo(path).fileName());
    // The id is non-zero only if a window had been taken. Its modified flag is cleared first, so
    // that the half-loaded window does not count as edited when it closes.
    if (winId != 0 && win_.WinExists(winId)) {
      win_.WinSetModified(false, winId);
      win_.WinClose(winId);
    }
    return false;
  }
  swp_.SwResetModifiedIfEmpty(winId);
  win_.WinSetTitle(QFileInfo(path).fileName(), winId);
  swp_.changes().ScalesChanged(winId);
  win_.WinResize(winId);
  win_.WinShowAndDraw(winId);
  // The window may be gone after it was shown; the steps below need it, and the load then counts
  // as failed without a message.
  if (!win_.WinExists(winId)) return false;
  win_.WinSetWindowState(win::kStateNormal, winId, true);
  win_.WinActivate(winId);
  if (loadDescription) loadDescription(winId);
  // Cleared last, since the steps above work on the window and a freshly loaded one must not count
  // as edited.
  win_.WinSetModified(false, winId);
  if (prj_.PrjDdeBusy) {
    // The remote recall answers with the picture of the window it loaded; a black-and-white
    // recall draws it so although the file brings its own colours.
    win_.WinCopyGraphics(winId, !swp_.SwColorMode);
    // The load still answers true although the window is gone, because its picture has been
    // delivered.
    win_.WinClose(winId);
  }
  return true;
}

}  // namespace vdk
