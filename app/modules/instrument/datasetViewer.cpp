/*
 * Reads a dataset file, or the columns of a table, into the sweep model of a window slot that has
 * no form yet. For a file, the viewer obtains a slot, loads the dataset and hands itself to
 * SwCopyDatasetToSweeps as the reader, whose settings and results methods fill a register record
 * by record. DatasetLibrary stands between the viewer and medax: its calls carry no handle, so
 * they all refer to the one dataset loaded last, and loading must come first and unloading last.
 * Settings must be read before results, because the results depend on modes and counts already
 * stored in the register. DvWinId carries the slot from a read to DvAdaptToDataset, and a table
 * preview bypasses the dataset library and writes the same kind of register itself.
 */
#include "modules/instrument/datasetViewer.h"

#include <platform/missing.h>
#include <platform/text.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <span>

#include "modules/codes/unitCodes.h"
#include "modules/instrument/preview.h"
#include "modules/shell/general.h"
#include "modules/shell/instrumentMode.h"
#include "modules/shell/lib.h"
#include "modules/shell/message.h"
#include "modules/shell/project.h"
#include "modules/shell/services.h"
#include "modules/sweep/libs.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swpDraw.h"
#include "modules/sweep/swpReg.h"
#include "modules/sweep/swpScale.h"
#include "modules/sweep/window.h"

namespace vdk {
namespace {

constexpr int32_t kTextReadError = 10398;
// DvSetYserie copies this many doubles out of a PreviewRow, so kDvRowSize must not be smaller.
constexpr int kPreviewPoints = 1200;  // indices 0 to 1199 of a resampled row reach the register

using PreviewRow = std::array<double, kDvRowSize>;

// The editors mark a missing y with the program's marker, the resampling with the largest
// double; either is missing here.
bool IsMissingY(double v) {
  // Exact comparison works because the markers are stored as they are and not calculated. A NaN
  // equals neither marker and so does not count as missing.
  return v == platform::kMissingValue || v == platform::kMissingDouble;
}

// Adds the smooth (Stineman) curve through the points onto the row, by the general library; the
// row stays as it was for a table the library refuses (fewer than two points, an x that does
// not rise, a missing y).
void StinemanRow(Libraries& libs, uint8_t yUnit, double xFirst, double xLast,
                 std::span<const DvPoint> points, PreviewRow& row) {
  // Points beyond the table's capacity are dropped, and the count is limited before the cast so
  // that it fits the library's record.
  auto table = std::make_unique<GenStinemanTable>();
  table->reserved = yUnit;
  table->count = static_cast<uint16_t>(std::min(points.size(), std::size(table->points)));
  for (size_t i = 0; i < table->count; ++i) {
    // One missing y gives up the whole curve before the library is called, because the table has
    // no way to mark a gap.
    if (IsMissingY(points[i].y)) return;
    table->points[i] = GenPoint{points[i].x, points[i].y};
  }
  try {
    libs.kxgen().api().GenStinemanInterpolation(xFirst, xLast, table.get(), row.data());
  } catch (const platform::BindError&) {
  }
}

// The first 1200 values of the row as a new block of the series (the register frees it with its
// other blocks). A block that cannot be had leaves the series empty.
void DvSetYserie(Libraries& libs, SwpYserie& series, const PreviewRow& row) {
  // Cleared first, so that each early return below leaves an empty series and not a count without
  // samples.
  series.pointCount = 0;
  series.samples = 0;
  try {
    const auto& gen = libs.kxgen().api();
    GenElems block = 0;
    if (gen.GenElemsAlloc(&block, kPreviewPoints, sizeof(double), 0) != 0) return;
    void* p = gen.GenElemsLock(&block);
    if (!p) {
      // No series refers to the block yet, so it has to be freed here or it would be lost.
      gen.GenElemsFree(&block);
      return;
    }
    std::memcpy(p, row.data(), kPreviewPoints * sizeof(double));
    gen.GenElemsUnlock(&block);
    // The handle is stored only once the block is filled and unlocked; from here on the register
    // is responsible for freeing it.
    series.samples = block;
    series.pointCount = kPreviewPoints;
    series.seriesOn = 255;
  } catch (const platform::BindError&) {
  }
}

// Calls the getters of a list in order; the first failing status ends the list.
struct GetterRun {
  // Holds references only, so status is the caller's own variable and the run must not outlive it.
  // Run returns true to go on, and passes trace index 0 to a getter that takes none.
  DatasetLibrary& lib;
  Register& r;
  int16_t trace;
  int16_t& status;
  bool Run(DvGetter g, bool withTrace) {
    lib.Get(g, status, withTrace ? trace : int16_t{0}, r);
    return status == 0;
  }
};

}  // namespace

// The cases are generated from the same two lists as the enum, so a getter added to a list gets
// its name here without further work. DvGetter::DatasetGetSEMDob, for example, gives
// "DatasetGetSEMDob".
const char* DvGetterName(DvGetter g) {
  switch (g) {
#define VDK_DV_NAME(getter, record, trace) \
  case DvGetter::getter:                   \
    return #getter;
    VDK_DV_SETTINGS_GETTERS(VDK_DV_NAME)
    VDK_DV_RESULT_GETTERS(VDK_DV_NAME)
#undef VDK_DV_NAME
  }
  // Reached only with a value that is none of the enumerators, such as a cast integer.
  return "";
}

// DvAdaptToDataset hands this set to TakeMemoryCopy for each sweep of the window.
RegisterRecordSet DvRecordsNotInMemory() {
  return RecordsOf({RegisterRecord::RgGPSSettings, RegisterRecord::RgSEMSettings,
                    RegisterRecord::RgChannelAnalysisTraceSettings,
                    RegisterRecord::RgDvbMpegDecoderSettings, RegisterRecord::RgVectorVoltMeterDob,
                    RegisterRecord::RgDvbEchoPattern, RegisterRecord::RgSEMDob,
                    RegisterRecord::RgAMModulationDepthDob, RegisterRecord::RgMpegDob});
}

// The viewer keeps references and owns none of these objects, so all of them must outlive it.
DatasetViewer::DatasetViewer(Swp& swp, Windows& win, Messages& msg, const Project& prj,
                             const Lang& lang, DatasetLibrary& lib)
    : swp_(swp), win_(win), msg_(msg), prj_(prj), lang_(lang), lib_(lib) {}

// This and the next three methods only pass the call on. They exist so that the sweep copy, which
// knows the viewer as a DatasetReader, can reach the dataset library through it.
void DatasetViewer::DatasetLoadFile(int16_t& status, const QString& path) {
  lib_.LoadFile(status, path);
}

void DatasetViewer::DatasetUnloadFile() {
  lib_.UnloadFile();
}

int16_t DatasetViewer::DatasetIsTraceEnabled(int16_t& status, int16_t trace) {
  return lib_.IsTraceEnabled(status, trace);
}

int16_t DatasetViewer::DatasetIsDualTraceEnabled() {
  return lib_.IsDualTraceEnabled();
}

// Gets a slot, ties a fresh register to its first sweep, loads the file and lets
// SwCopyDatasetToSweeps fill the sweeps by calling back into this object. A single status collects
// the outcome of loading and copying, and is judged only after the dataset has been unloaded.
bool DatasetViewer::DvReadDataset(const QString& file, int16_t winId) {
  // An unset callback counts as a library that is present. The test comes before the release, so a
  // missing library leaves the given window as it was.
  if (sweepLibraryPresent && !sweepLibraryPresent()) return false;
  // The new slot is whatever DvGetPreviewWinId returns and need not have the old number, so a
  // caller must use DvWinId afterwards and not the winId it passed in.
  if (winId != -1) win_.WinRelease(winId);
  DvWinId = DvGetPreviewWinId();
  if (!WinIsValidId(DvWinId)) return false;
  const int16_t fmId = win_.WinGetFmId(DvWinId);
  int16_t swId = swp_.SwGetFirstSweep(DvWinId);
  int16_t rgId = swp_.SwRgInit(swId);
  // The sweep must point to its register before the copy, since later lookups such as regOfSweep
  // go from the sweep to the register.
  swp_.plot(swId)->rgId = rgId;
  if (Register* r = swp_.reg(rgId)) SwRgInitAdmin(r->SwRgTab, swId, rgId, 1, QString());

  int16_t status = 0;
  lib_.LoadFile(status, file);
  try {
    if (status == 0) {
      bool first = false, second = true;
      SwCopyDatasetToSweeps(swp_, lang_, *this, first, second, rgId, swId, DvWinId, false, status);
    }
  } catch (const std::exception&) {
    // An exception must not pass for success, but a status the copy had already set is more
    // precise and is kept.
    if (status == 0) status = 7;
  }
  // Runs after success, after a failed load and after an exception in the copy alike, because the
  // library would otherwise keep the dataset loaded.
  lib_.UnloadFile();

  // The first sweep in the chain whose trace is shown becomes the active one. If none is shown, or
  // a sweep without a register comes first, activeSwId stays as it was.
  if (SwpSwWin* w = swp_.swWin(fmId)) {
    for (int16_t s : swp_.chain(*w)) {
      const Register* r = swp_.regOfSweep(s);
      if (!r) break;
      if (SwTraceShown(*r)) {
        w->activeSwId = s;
        break;
      }
    }
  }
  if (status != 0) {
    // DvWinId still holds the number of the closed slot after this, so only the return value tells
    // whether it can be used.
    win_.WinClose(DvWinId);
    msg_.MsgShow1Arg(kTextReadError, file);
    return false;
  }
  return true;
}

// Allocates and initialises a sweep window slot and makes sure it has a first sweep. The result is
// an invalid id when no slot was free and 0 when the initialisation threw, so callers test it with
// WinIsValidId.
int16_t DatasetViewer::DvGetPreviewWinId() {
  // Read before the allocation, so that it names the window that was active before the preview.
  DvPrevActiveWinId = win_.WinGetActiveId();
  const win::WinPlacement placement = Windows::WinGetDefaultPlacement(swp::kKindSweep);
  msg_.MsgResetAnswer();
  bool keep = false;
  const int16_t id = win_.WinAllocateId(swp::kKindSweep, 0, 0, keep, 0);
  if (!WinIsValidId(id)) return id;
  try {
    win_.WinInitRecord(id, swp::kKindSweep, 0, false, placement);
    swp_.SwInitSweepWindow(win_.WinGetFmId(id), id, false);
    int16_t first = swp_.SwGetFirstSweep(id);
    // An id of 0 or less means that the fresh window has no sweep yet, and both readers need one
    // to attach a register to.
    if (first <= 0) first = swp_.SwNewSweep(id);
    if (SwpSwPlot* p = swp_.plot(first)) SwInitSweep(swp_, *p, id, first, false);
    return id;
  } catch (const std::bad_alloc&) {
    // std::bad_alloc derives from std::exception, so this handler must stay ahead of the general
    // one or memory failures would be reported with code 5.
    win_.WinFailureClose(id, QStringLiteral("DvGetPreviewWinId"), 7);
  } catch (const std::exception&) {
    win_.WinFailureClose(id, QStringLiteral("DvGetPreviewWinId"), 5);
  }
  return 0;
}

// Copies the settings of one trace into the register in list order and stops at the first failing
// status, which it returns. A register id that does not exist gives 1 without any library call.
int16_t DatasetViewer::DvGetDatasetSettings(int16_t rgId, int16_t trace) {
  Register* r = swp_.reg(rgId);
  int16_t status = 0;
  if (!r) return 1;
  GetterRun run{lib_, *r, trace, status};
  try {
// Both mode-dependent getters are in the list for the enum and the names, but are skipped here.
// Whether they apply is known only once the admin settings have been read.
#define VDK_DV_SETTINGS_CALL(getter, record, withTrace)           \
  if (DvGetter::getter != DvGetter::DatasetGetWCDMASettings &&    \
      DvGetter::getter != DvGetter::DatasetGetCDMA2000Settings && \
      !run.Run(DvGetter::getter, withTrace))                      \
    return status;
    VDK_DV_SETTINGS_GETTERS(VDK_DV_SETTINGS_CALL)
#undef VDK_DV_SETTINGS_CALL
    const InstrumentMode mode = InstrumentModeOf(r->RgAdminSettings.instrumentMode);
    // The mode comes from the admin record filled by the first getter of the list. It has a single
    // value, so at most one of these two calls is made.
    if (mode == InstrumentMode::Wcdma) lib_.Get(DvGetter::DatasetGetWCDMASettings, status, 0, *r);
    if (mode == InstrumentMode::Cdma2000)
      lib_.Get(DvGetter::DatasetGetCDMA2000Settings, status, 0, *r);
    SwpSuAdminSettings& a = r->RgAdminSettings;
    // The dataset's fourth header text moves to the third place to make room for the version text.
    // The order matters: clearing the fourth first would lose the text. The copy reads as many
    // bytes as the third field has, so the fourth must not be shorter.
    std::memcpy(a.headerText3, a.headerText4, sizeof a.headerText3);
    // The zero fill ends a version text shorter than the field. A text that fills or exceeds it is
    // cut to the field's size and has no terminator.
    std::memset(a.headerText4, 0, sizeof a.headerText4);
    // A version text that code page 1252 cannot express leaves the field zeroed.
    if (const auto v = platform::text::Utf16ToCp1252(prj_.PrjGetVersion().toStdU16String()))
      std::memcpy(a.headerText4, v->data(), std::min(v->size(), sizeof a.headerText4));
  } catch (const std::exception&) {
  }
  return status;
}

// Reads the traces first and then the measurement results. DvGetDatasetSettings must have filled
// the same register before, since the trace mode, the sweep count and the instrument mode are
// taken from it. The library writes its trace count or state through complete.
int16_t DatasetViewer::DvGetDatasetResults(int16_t rgId, int16_t firstRead, int16_t& complete,
                                           int16_t trace) {
  Register* r = swp_.reg(rgId);
  if (!r) return 1;
  int16_t status = 0;
  try {
    // A first read fills the register anew: the blocks of an earlier reading go first.
    if (firstRead != 0) r->FreeBlocks();
    lib_.GetTraces(status, firstRead, complete, r->RgTraceSettings.traceMode,
                   r->RgSweepSettings.sweepCount, trace, r->SwRgTab);
    if (status != 0) return status;
    GetterRun run{lib_, *r, trace, status};
    const InstrumentMode mode = InstrumentModeOf(r->RgAdminSettings.instrumentMode);
    // The order is that of the calls, and the first failure ends the reading. The trace flags of
    // VDK_DV_RESULT_GETTERS are not consulted here, so a new result getter has to be added by hand
    // to the loop with the right flag, as well as to MedaxDatasetLibrary::Get.
    for (DvGetter g :
         {DvGetter::DatasetGetChannelPowerDob, DvGetter::DatasetGetOccupiedBwDob,
          DvGetter::DatasetGetTdmaPowerDob, DvGetter::DatasetGetACPACLRDob,
          DvGetter::DatasetGetShoulderAttenuationDob, DvGetter::DatasetGetCarrierNoiseDob,
          DvGetter::DatasetGetCableLossDob, DvGetter::DatasetGetMarkerDob,
          DvGetter::DatasetGetLimitLineDob, DvGetter::DatasetGetElectricalCableLengthDob,
          DvGetter::DatasetGetPowerMeterDob, DvGetter::DatasetGetVectorVoltMeterDob,
          DvGetter::DatasetGetDvbDob})
      if (!run.Run(g, true)) return status;
    // Short circuit: the decoder record is requested only when the register is set up for it, and
    // only a request that fails ends the reading.
    if (SwIsDvbMpegDecoderSet(swp_, rgId) && !run.Run(DvGetter::DatasetGetDvbMpegDecoderDob, true))
      return status;
    // These records belong to the whole dataset and not to one trace, so index 0 is passed.
    for (DvGetter g : {DvGetter::DatasetGetSEMDob, DvGetter::DatasetGetHarmonicDistortionDob,
                       DvGetter::DatasetGetAMModulationDepthDob})
      if (!run.Run(g, false)) return status;
    if (mode == InstrumentMode::Wcdma) lib_.Get(DvGetter::DatasetGetWCDMADob, status, 0, *r);
    if (mode == InstrumentMode::Cdma2000) lib_.Get(DvGetter::DatasetGetCDMA2000Dob, status, 0, *r);
    if (SwIsDvbEchoPattern(swp_, rgId)) {
      // The library fills two patterns at once, one in the register and one in the viewer. Each is
      // then updated with its own mode, 1 for the viewer's and 0 for the register's. DvEchoPattern
      // is shared by all registers, so it holds the pattern of the one read last.
      lib_.GetDvbEchoPattern(status, r->RgDvbEchoPattern, DvEchoPattern);
      lib_.UpdateDvbEchoPattern(status, DvEchoPattern, r->RgDvbSettings, r->SwRgTab, 1);
      lib_.UpdateDvbEchoPattern(status, r->RgDvbEchoPattern, r->RgDvbSettings, r->SwRgTab, 0);
    }
    if (SwIsDvbAmplPhaseGd(swp_, rgId)) {
      // The peak to peak values are worked out from the data this call puts into the register, so
      // they are asked for only when it succeeded.
      lib_.GetPhaseGD(status, r->SwRgTab);
      if (status != 0) return status;
      double amplitude = 0, phaseGd = 0;
      lib_.GetPhaseGDPeakToPeak(r->SwRgTab, amplitude, phaseGd);
      r->RgDvbDob.amplitudePeakToPeak = amplitude;
      r->RgDvbDob.phaseGdPeakToPeak = phaseGd;
    }
  } catch (const std::exception&) {
  }
  return status;
}

// Finishes a slot after DvReadDataset has filled it. The first pass sets the y scales of every
// sweep and the second sets the plot scales and takes the memory copies, so no copy is taken while
// another sweep's y scales are still missing. A sweep without a register ends the work at that
// point.
void DatasetViewer::DvAdaptToDataset() {
  if (!WinIsValidId(DvWinId) || swp_.SwGetFirstSweep(DvWinId) <= 0) return;
  const std::vector<int16_t> sweeps = swp_.chainOfWindow(DvWinId);
  for (int16_t s : sweeps) {
    const int16_t rg = swp_.SwGetRgId(s);
    if (rg < 0) return;
    CallIf(swp_.ports().sweepView.SwRgSetYScales, rg);
  }
  for (int16_t s : sweeps) {
    Register* r = swp_.regOfSweep(s);
    if (!r) return;
    SwInitPlotScales(swp_, DvWinId);
    // The whole label fields are filled with spaces, without a terminator, before the memory copy
    // is taken.
    std::memset(r->SwRgTab.labelA, ' ', sizeof r->SwRgTab.labelA);
    std::memset(r->SwRgTab.labelB, ' ', sizeof r->SwRgTab.labelB);
    r->TakeMemoryCopy(DvRecordsNotInMemory());
  }
  win_.WinSetFamily(DvWinId, familyCode ? familyCode() : int16_t{0});
}

// Builds a register that looks like a measured spectrum from up to three table curves: it
// resamples each onto a row, stores the rows as trace and limit lines, fills in the settings the
// scaling reads, and derives the y range from the smallest and largest values.
bool DatasetViewer::DvConvertMultiTraceData(Libraries& libs, const DvPreviewData& data,
                                            int16_t& winId) {
  DvTablePreview = 1;
  // Points beyond kDvMaxPoints are ignored, and xLast below is the x of the last point kept, not
  // of the table's last row.
  const size_t count = std::min(data.x.size(), static_cast<size_t>(kDvMaxPoints));
  // There are three series to fill, so a fourth and later curve is ignored.
  const size_t traces = std::min<size_t>(data.curves.size(), 3);
  if (count < 1 || traces < 1) return false;
  if (sweepLibraryPresent && !sweepLibraryPresent()) return false;
  // Remembered so that a failure closes only a slot opened here and leaves the caller's own slot
  // alone.
  const bool newSlot = winId == -1;
  DvWinId = newSlot ? DvGetPreviewWinId() : winId;
  if (!WinIsValidId(DvWinId)) return false;
  const int16_t swId = swp_.SwGetFirstSweep(DvWinId);
  const int16_t rgId = swp_.SwRgInit(swId);
  Register* r = swp_.reg(rgId);
  if (!r) {
    if (newSlot) win_.WinClose(DvWinId);
    return false;
  }
  // Written back only once the register exists; after an earlier failure a caller that passed -1
  // still has -1.
  winId = DvWinId;
  DvPreviewTitle = data.title;
  SwRgInitAdmin(r->SwRgTab, swId, rgId, 0, QString());
  if (SwpWin* w = swp_.win(DvWinId)) {
    w->showStatusPane = 0;
    w->showResultsPane = 0;
    w->showMarkers = 0;
    w->showResultTable = 0;
    w->showDescription = 0;
  }

  // The points are not sorted here, so the table must already run from its first to its last x.
  const double xFirst = data.x.front();
  const double xLast = data.x[count - 1];
  const double y1 = data.curves[0].empty() ? platform::kMissingValue : data.curves[0][0];
  // The range starts from the first y of the first curve, or from 0 when that is missing. In the
  // second case 0 stays part of the range: resampled values between -60 and -40 then give -60 to
  // 0.
  double minimum = IsMissingY(y1) ? 0 : y1;
  double maximum = minimum;
  std::vector<DvPoint> points(count);
  for (size_t i = 0; i < count; ++i) points[i].x = data.x[i];
  SwpSwRg& g = r->SwRgTab;
  // Indexed by curve: 0 is the trace, 1 and 2 are the limit lines.
  SwpYserie* const series[3] = {&g.trace1, &g.limitLine1, &g.limitLine2};
  for (size_t t = 0; t < traces; ++t) {
    const std::vector<double>& ys = data.curves[t];
    // The x values are shared and set once, while y is rewritten for each curve. A curve shorter
    // than the table is padded with the missing marker: 3 values against 5 x values leave the last
    // two points missing.
    for (size_t i = 0; i < count; ++i)
      points[i].y = i < ys.size() && !IsMissingY(ys[i]) ? ys[i] : platform::kMissingDouble;
    // Must start at zero for each curve, because the smooth curve is added onto the row.
    PreviewRow row{};
    // 0 is the smooth curve and 2 the one that keeps gaps; any other value, not just 1, is drawn
    // linear.
    switch (data.interpolation) {
      case 0:
        StinemanRow(libs, data.yUnit, xFirst, xLast, points, row);
        break;
      case 2:
        DvInterpolateGapped(xFirst, xLast, points, row, kDvRowSize - 1);
        break;
      default:
        DvInterpolateLinear(xFirst, xLast, points, row, kDvRowSize - 1);
        break;
    }
    // Only the values that reach the register count for the range; the rest of the row is not
    // looked at.
    for (int k = 0; k < kPreviewPoints; ++k) {
      double& v = row[static_cast<size_t>(k)];
      if (IsMissingY(v)) {
        v = platform::kMissingValue;  // the drawing's marker
        continue;
      }
      // The else is enough because minimum never exceeds maximum, so no value can lie beyond both.
      if (v < minimum)
        minimum = v;
      else if (v > maximum)
        maximum = v;
    }
    SwpYserie& y = *series[t];
    y.valueUnit = data.yUnit;
    y.xUnit = data.xUnit;
    DvSetYserie(libs, y, row);
  }
  // One curve each: the trace is no band.
  g.trace1.detector = 4;

  // SwRgSetYScales gets nothing but the register id, so the mode, frequencies, amplitude and trace
  // settings must be in the register before it is called.
  r->RgAdminSettings.instrumentMode = static_cast<uint8_t>(InstrumentMode::Spectrum);
  r->RgFrequencySettings.startFreq = xFirst;
  r->RgFrequencySettings.stopFreq = xLast;
  SwpSuAmplitudeSettings& a = r->RgAmplitudeSettings;
  // Taken before the conversion to dBm below, so the reference level is in the curve's own unit.
  a.referenceLevel = general::GnlRoundToStep(maximum, 1);
  a.amplitudeUnit = data.yUnitValid ? data.yUnit : uint8_t{0};
  a.referencePosition = 1;
  a.scaleRange = 100;
  r->RgTraceSettings.detector = 4;
  r->RgTraceSettings.showTrace = 1;
  // Each limit line is switched on only if it has a curve: two curves enable the first line and
  // leave the second off.
  r->RgLineSettings.limitLine1.enabled = traces >= 2 ? 1 : 0;
  r->RgLineSettings.limitLine2.enabled = traces >= 3 ? 1 : 0;
  CallIf(swp_.ports().sweepView.SwRgSetYScales, rgId);

  g.xFirst = xFirst;
  g.xLast = xLast;
  g.xStep = (xLast - xFirst) / kDvRowSize;
  const double accuracy = SwGetRdYvalueAccuracy(swp_, rgId);
  // For these unit codes both ends of the range are converted to dBm. The stored samples are not
  // touched and keep their unit.
  if (data.yUnit == 1 || data.yUnit == 4 || data.yUnit == 31 || data.yUnit == 37) {
    minimum = ConvertYvalueToUnit(libs, minimum, data.yUnit, data.yUnit, 0, 0, unit::kDbm);
    maximum = ConvertYvalueToUnit(libs, maximum, data.yUnit, data.yUnit, 0, 0, unit::kDbm);
  }
  // A level the conversion could not give (0 V has no dBm) leaves a range of 100 dB.
  if (!std::isfinite(maximum) || IsMissingY(maximum)) maximum = 0;
  // The maximum is settled first because the minimum falls back on it: if neither could be
  // converted, the range is -100 to 0.
  if (!std::isfinite(minimum) || IsMissingY(minimum)) minimum = maximum - 100;
  // The range is split into ten divisions, each rounded to the reading accuracy. With -80 to -20
  // and an accuracy of 1, a division is 6 and the upper value below becomes -80 + 10 * 6 = -20.
  double division = general::GnlRoundToStep((maximum - minimum) / 10, accuracy);
  // A flat curve gives a division of 0, which would make an empty scale. At -30 with an accuracy
  // of 0.1 the scale then runs from -30 to -29. The negated test also catches a NaN, which a plain
  // less-than would let through.
  if (!(division >= accuracy)) division = accuracy;
  g.trace1ValueA = g.trace2ValueA = accuracy;
  g.trace1ValueB = g.trace2ValueB = minimum;
  g.trace1ValueC = g.trace2ValueC = minimum + 10 * division;

  // The plot must refer to the new register before the plot scales are set up from it.
  if (SwpSwPlot* p = swp_.plot(swId)) p->rgId = rgId;
  SwInitPlotScales(swp_, DvWinId);
  return true;
}

// ---- the dataset library medax ------------------------------------------------------------------

void MedaxDatasetLibrary::LoadFile(int16_t& status, const QString& path) {
  // Has to stay alive through the library call, because p points into its bytes.
  const LibraryReadPath file(path);
  if (!file.bytes()) {
    status = 4;  // a path the library cannot be given
    return;
  }
  try {
    const char* p = file.bytes()->c_str();
    libs_.medax().api().DatasetLoadFile(&status, &p);
  } catch (const platform::BindError&) {
    // Status 1 stands for a library or function that could not be bound, here and in the other
    // calls that report a status, so callers need no exception handling for it.
    status = 1;
  }
}

// There is no status to report, and a library that cannot be bound has no dataset loaded either.
void MedaxDatasetLibrary::UnloadFile() {
  try {
    libs_.medax().api().DatasetUnloadFile();
  } catch (const platform::BindError&) {
  }
}

// The flag starts at 0, so a trace counts as disabled when the library cannot be called; status
// tells the two cases apart.
int16_t MedaxDatasetLibrary::IsTraceEnabled(int16_t& status, int16_t trace) {
  int16_t enabled = 0;
  try {
    libs_.medax().api().DatasetIsTraceEnabled(&status, &enabled, trace);
  } catch (const platform::BindError&) {
    status = 1;
  }
  return enabled;
}

// The call has no status, so 0 means either no dual trace or no library.
int16_t MedaxDatasetLibrary::IsDualTraceEnabled() {
  int16_t flag = 0;
  try {
    libs_.medax().api().DatasetIsDualTraceEnabled(&flag, 0);
  } catch (const platform::BindError&) {
  }
  return flag;
}

// Ties each getter to its library function and to the register record it fills. The switch has no
// default, which lets a compiler with that warning enabled point out a getter added to the lists
// but not here. The trace index is dropped for functions that take none.
void MedaxDatasetLibrary::Get(DvGetter getter, int16_t& status, int16_t trace, Register& r) {
  try {
    const auto& api = libs_.medax().api();
    switch (getter) {
      case DvGetter::DatasetGetAdminSettings:
        return api.DatasetGetAdminSettings(&status, &r.RgAdminSettings);
      case DvGetter::DatasetGetGPSSettings:
        return api.DatasetGetGPSSettings(&status, &r.RgGPSSettings);
      case DvGetter::DatasetGetWCDMASettings:
        return api.DatasetGetWCDMASettings(&status, &r.RgWCDMASettings);
      case DvGetter::DatasetGetCDMA2000Settings:
        return api.DatasetGetCDMA2000Settings(&status, &r.RgCDMA2000Settings);
      case DvGetter::DatasetGetChannelPowerDob:
        return api.DatasetGetChannelPowerDob(&status, trace, &r.RgChannelPowerDob);
      case DvGetter::DatasetGetOccupiedBwDob:
        return api.DatasetGetOccupiedBwDob(&status, trace, &r.RgOccupiedBwDob);
      case DvGetter::DatasetGetTdmaPowerDob:
        return api.DatasetGetTdmaPowerDob(&status, trace, &r.RgTdmaPowerDob);
      case DvGetter::DatasetGetACPACLRDob:
        return api.DatasetGetACPACLRDob(&status, trace, &r.RgAcpAclrDob);
      case DvGetter::DatasetGetShoulderAttenuationDob:
        return api.DatasetGetShoulderAttenuationDob(&status, trace, &r.RgShoulderAttenuationDob);
      case DvGetter::DatasetGetCarrierNoiseDob:
        return api.DatasetGetCarrierNoiseDob(&status, trace, &r.RgCarrierNoiseDob);
      case DvGetter::DatasetGetCableLossDob:
        return api.DatasetGetCableLossDob(&status, trace, &r.RgCableLossDob);
      case DvGetter::DatasetGetMarkerDob:
        return api.DatasetGetMarkerDob(&status, trace, &r.RgMarkerDob);
      case DvGetter::DatasetGetLimitLineDob:
        return api.DatasetGetLimitLineDob(&status, trace, &r.RgLimitLineDob);
      case DvGetter::DatasetGetElectricalCableLengthDob:
        return api.DatasetGetElectricalCableLengthDob(&status, trace,
                                                      &r.RgElectricalCableLengthDob);
      case DvGetter::DatasetGetPowerMeterDob:
        return api.DatasetGetPowerMeterDob(&status, trace, &r.RgPowerMeterDob);
      case DvGetter::DatasetGetVectorVoltMeterDob:
        return api.DatasetGetVectorVoltMeterDob(&status, trace, &r.RgVectorVoltMeterDob);
      case DvGetter::DatasetGetSEMDob:
        return api.DatasetGetSEMDob(&status, &r.RgSEMDob);
      case DvGetter::DatasetGetHarmonicDistortionDob:
        return api.DatasetGetHarmonicDistortionDob(&status, &r.RgHarmonicDistortionDob);
      case DvGetter::DatasetGetAMModulationDepthDob:
        return api.DatasetGetAMModulationDepthDob(&status, &r.RgAMModulationDepthDob);
      case DvGetter::DatasetGetWCDMADob:
        return api.DatasetGetWCDMADob(&status, &r.RgWCDMADob);
      case DvGetter::DatasetGetCDMA2000Dob:
        return api.DatasetGetCDMA2000Dob(&status, &r.RgCDMA2000Dob);
      case DvGetter::DatasetGetFrequencySettings:
        return api.DatasetGetFrequencySettings(&status, &r.RgFrequencySettings);
      case DvGetter::DatasetGetAmplitudeSettings:
        return api.DatasetGetAmplitudeSettings(&status, trace, &r.RgAmplitudeSettings);
      case DvGetter::DatasetGetBandwidthSettings:
        return api.DatasetGetBandwidthSettings(&status, &r.RgBandwidthSettings);
      case DvGetter::DatasetGetSweepSettings:
        return api.DatasetGetSweepSettings(&status, &r.RgSweepSettings);
      case DvGetter::DatasetGetTraceSettings:
        return api.DatasetGetTraceSettings(&status, trace, &r.RgTraceSettings);
      case DvGetter::DatasetGetLineSettings:
        return api.DatasetGetLineSettings(&status, trace, &r.RgLineSettings);
      case DvGetter::DatasetGetMeasurementSettings:
        return api.DatasetGetMeasurementSettings(&status, trace, &r.RgMeasurementSettings);
      case DvGetter::DatasetGetMarkerSettings:
        return api.DatasetGetMarkerSettings(&status, &r.RgMarkerSettings);
      case DvGetter::DatasetGetPowerMeterSettings:
        return api.DatasetGetPowerMeterSettings(&status, &r.RgPowerMeterSettings);
      case DvGetter::DatasetGetDvbSettings:
        return api.DatasetGetDvbSettings(&status, &r.RgDvbSettings);
      // Fills the same record as DatasetGetDvbSettings. The list calls this one second, so
      // whatever it writes there replaces the earlier values.
      case DvGetter::DatasetGetDvbSpectrumSettings:
        return api.DatasetGetDvbSpectrumSettings(&status, &r.RgDvbSettings);
      case DvGetter::DatasetGetChannelAnalysisTraceSettings:
        return api.DatasetGetChannelAnalysisTraceSettings(&status,
                                                          &r.RgChannelAnalysisTraceSettings);
      case DvGetter::DatasetGetDvbMpegDecoderSettings:
        return api.DatasetGetDvbMpegDecoderSettings(&status, &r.RgDvbMpegDecoderSettings);
      case DvGetter::DatasetGetACPACLRSettings:
        return api.DatasetGetACPACLRSettings(&status, &r.RgAcpAclrSettings);
      case DvGetter::DatasetGetSEMSettings:
        return api.DatasetGetSEMSettings(&status, &r.RgSEMSettings);
      case DvGetter::DatasetGetDvbDob:
        return api.DatasetGetDvbDob(&status, trace, &r.RgDvbDob);
      case DvGetter::DatasetGetDvbMpegDecoderDob:
        return api.DatasetGetDvbMpegDecoderDob(&status, trace, &r.RgMpegDob);
    }
  } catch (const platform::BindError&) {
    status = 1;
  }
}

// DvGetDatasetResults passes its complete argument as traces and the register's sweep count as
// expected.
void MedaxDatasetLibrary::GetTraces(int16_t& status, int16_t firstRead, int16_t& traces,
                                    uint8_t mode, int16_t expected, int16_t trace, SwpSwRg& rg) {
  try {
    libs_.medax().api().DatasetGetTraces(&status, firstRead, &traces, mode, expected, trace, &rg);
  } catch (const platform::BindError&) {
    status = 1;
  }
}

void MedaxDatasetLibrary::GetDvbEchoPattern(int16_t& status, SwpMtDvbEchoPattern& first,
                                            SwpMtDvbEchoPattern& second) {
  try {
    libs_.medax().api().DatasetGetDvbEchoPattern(&status, &first, &second);
  } catch (const platform::BindError&) {
    status = 1;
  }
}

void MedaxDatasetLibrary::UpdateDvbEchoPattern(int16_t& status, SwpMtDvbEchoPattern& echo,
                                               SwpSuDvbSettings& dvb, SwpSwRg& rg, int16_t mode) {
  try {
    libs_.medax().api().DatasetUpdateDvbEchoPattern(&status, &echo, &dvb, &rg, mode);
  } catch (const platform::BindError&) {
    status = 1;
  }
}

void MedaxDatasetLibrary::GetPhaseGD(int16_t& status, SwpSwRg& rg) {
  try {
    libs_.medax().api().DatasetGetPhaseGD(&status, &rg);
  } catch (const platform::BindError&) {
    status = 1;
  }
}

// The library's status is dropped, as the caller has already checked that of GetPhaseGD. If the
// function cannot be bound the outputs stay untouched, so the caller must initialise them.
void MedaxDatasetLibrary::GetPhaseGDPeakToPeak(SwpSwRg& rg, double& amplitude, double& phaseGd) {
  try {
    int16_t ignored = 0;
    libs_.medax().api().DatasetGetPhaseGDPeakToPeak(&ignored, &rg, &amplitude, &phaseGd);
  } catch (const platform::BindError&) {
  }
}

}  // namespace vdk
