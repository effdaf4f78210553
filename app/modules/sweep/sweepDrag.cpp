/*
 * Turns a sweep into a block of bytes and back, so that dragging and the copy command take the
 * same path. One half fills the shared library document slot by slot from a sweep and its partner
 * and serializes it; the other parses a block into that document, makes sweeps in the target
 * window and links them in. Both halves work on the one document in `lib_`, so each starts and
 * ends with `Init`. Free functions name the kind of a sweep as a MIME type, for deciding what a
 * drag offers, and supply the sweep options and the y limits of an axis drag.
 */
#include "modules/sweep/sweepDrag.h"

#include <platform/text.h>

#include <array>
#include <cstring>
#include <exception>
#include <tuple>

#include "modules/codes/unitCodes.h"
#include "modules/shell/instrumentMode.h"
#include "modules/shell/message.h"
#include "modules/shell/project.h"
#include "modules/shell/services.h"
#include "modules/shell/statusBar.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swpDraw.h"
#include "modules/sweep/swpFile.h"
#include "modules/sweep/window.h"

namespace vdk {
namespace {

constexpr int32_t kTextReadError = 10372;  // "Could not open window, because of reading error."
constexpr int32_t kTextMaxSweeps = 10429;  // "Maximum of %s sweeps per window."
constexpr int32_t kTextAskDelete = 10428;  // "Delete active sweep?"
constexpr int16_t kCopySweepPurpose = 3;

// The position in this table is the kind number less one. The numbers written out in
// SwpDragKindOfRegister and DragDropGetFormat depend on the order, so a word that is moved or
// inserted changes the MIME type those numbers lead to.
constexpr std::array<const char*, 34> kKindWords = {
    "SPECTRUM NORMAL SPAN",
    "SPECTRUM ZERO SPAN",
    "SPECTRUM CHANNEL POWER",
    "SPECTRUM OCCUPIED BW",
    "SPECTRUM TDMA POWER",
    "SPECTRUM SHOULDER ATTENUATION",
    "SPECTRUM CARRIER/NOISE",
    "ACP/ACLR",
    "SPECTRUM EMISSION MASK",
    "DVB SPECTRUM EMISSION MASK",
    "SPECTRUM HARMONIC DISTORTION",
    "SPECTRUM AM MODULATION DEPTH",
    "SPECTRUM SPECTROGRAM",
    "NETWORK NORMAL SPAN",
    "NETWORK ZERO SPAN",
    "NETWORK SMITH CHART NORMAL SPAN",
    "NETWORK SMITH CHART ZERO SPAN",
    "NETWORK GROUP DELAY",
    "NETWORK VECTOR VOLT METER",
    "DISTANCE TO FAULT DISTANCE",
    "DISTANCE TO FAULT NORMAL SPAN",
    "DVB CONSTELLATION",
    "DVB MEASUREMENT LIST",
    "DVB SPECTRUM",
    "DVB CARRIER NOISE",
    "DVB ECHO PATTERN",
    "DVB MER K",
    "POWER METER",
    "WCDMA RESULT SUMMARY",
    "CDMA2000 RESULT SUMMARY",
    "CDMA2000 CODE DOMAIN CHANNEL TABLE",
    "CDMA2000 CODE DOMAIN POWER",
    "CAT DISTANCE",
    "CAT NORMAL SPAN",
};

// x units of a register's first y series.

// The kind of a span by its x unit: `hz` for Hz, `seconds` for s, else 0.
int16_t BySpan(uint8_t xUnit, int16_t hz, int16_t seconds) {
  return xUnit == unit::kHz ? hz : xUnit == unit::kSecond ? seconds : int16_t{0};
}
// The counterpart of BySpan for measurements over distance: a cable test passes 33 and 34, so an
// axis in metres gives 33, one in Hz gives 34 and any other unit gives 0.
int16_t ByDistance(uint8_t xUnit, int16_t metres, int16_t hz) {
  return xUnit == unit::kMetre ? metres : xUnit == unit::kHz ? hz : int16_t{0};
}

// The plot position of a sweep; a sweep of an unsplit graph (0) is in the upper half.
int16_t HalfOf(const SwpSwPlot& p) {
  return p.plotByteB == 0 ? int16_t{1} : int16_t{p.plotByteB};
}

}  // namespace

std::span<const char* const> SwpDragKindWords() {
  return kKindWords;
}

// The version is part of the type, so a drag matches only between programs of the same major and
// minor version. Kind 8, "ACP/ACLR", ends in "-sweep-acp-aclr": the slash would otherwise add
// another separator to the MIME type.
QString SwpDragMimeType(const Project& prj, int16_t kind) {
  if (kind < 1 || kind > static_cast<int16_t>(kKindWords.size())) return {};
  QString word = QString::fromLatin1(kKindWords[static_cast<size_t>(kind - 1)]).toLower();
  word.replace(' ', '-').replace('/', '-');
  return QStringLiteral("application/x-vdkview-%1.%2-sweep-%3")
      .arg(prj.PrjGetVersionMajor(), prj.PrjGetVersionMinor(), word);
}

int16_t SwpDragKindOfRegister(const Swp& swp, int16_t rgId) {
  const Register* r = swp.reg(rgId);
  if (!r) return 0;
  const uint8_t meas = r->RgMeasurementSettings.measMode;
  const uint8_t format = r->RgMeasurementSettings.measFormat;
  const uint8_t xUnit = r->SwRgTab.trace1.xUnit;
  switch (InstrumentModeOf(r->RgAdminSettings.instrumentMode)) {
    case InstrumentMode::Spectrum: {  // spectrum: by measurement mode
      // Indexed by measurement mode and not in the order of the kinds: mode 4 gives 7
      // (carrier/noise) and mode 5 gives 6 (shoulder attenuation). Entry 0 is a placeholder, since
      // mode 0 is split by its x unit on the next line.
      constexpr std::array<int16_t, 12> kByMode = {0, 3, 4, 5, 7, 6, 8, 9, 11, 12, 13, 10};
      if (meas == 0) return BySpan(xUnit, 1, 2);
      return meas < kByMode.size() ? kByMode[meas] : int16_t{0};
    }
    case InstrumentMode::Network:  // network analyzer: by format
      // Formats 0 to 4 and 6 share one pair of kinds, so a drag does not tell them apart. Formats
      // 7 and 8 have one kind each, whatever the x unit.
      switch (format) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 6:
          return BySpan(xUnit, 14, 15);
        case 5:
          return BySpan(xUnit, 16, 17);
        case 7:
          return 18;
        case 8:
          return 19;
        default:
          return 0;
      }
    case InstrumentMode::Distance:
      return ByDistance(xUnit, 20, 21);
    case InstrumentMode::PowerMeter:
      return 28;
    case InstrumentMode::Tv: {  // TV analyzer: by measurement kind
      // Measurement kind 0 gives 23 and kind 1 gives 22, the reverse of the word order. A kind
      // above 5 gives 0 and so has no drag type.
      constexpr std::array<int16_t, 6> kByKind = {23, 22, 24, 25, 26, 27};
      const uint8_t kind = r->RgDvbSettings.tvMeasKind;
      return kind < kByKind.size() ? kByKind[kind] : int16_t{0};
    }
    // WCDMA and cdma2000 tell their views apart by the measurement mode.
    case InstrumentMode::Wcdma:
      return meas == 0 ? int16_t{29} : int16_t{0};
    case InstrumentMode::Cdma2000:
      return meas == 3   ? int16_t{30}
             : meas == 2 ? int16_t{31}
             : meas == 1 ? int16_t{32}
                         : int16_t{0};
    case InstrumentMode::CableTest:
      return ByDistance(xUnit, 33, 34);
    default:
      return 0;
  }
}

// The first sweep of the chain in the wanted half decides alone: when its register id is out of
// range the answer is 0, and later sweeps of that half are not tried.
int16_t DragDropGetSweepFormat(const Swp& swp, int16_t winId, int16_t graphHalf) {
  for (int16_t sw : swp.chainOfWindow(winId)) {
    const SwpSwPlot* p = swp.plot(sw);
    if (!p || HalfOf(*p) != graphHalf) continue;
    if (p->rgId < 0 || p->rgId >= swp::kSweeps) return 0;
    return SwpDragKindOfRegister(swp, p->rgId);
  }
  return 0;
}

QString DragDropGetFormat(const Project& prj, const QStringList& offered) {
  constexpr int16_t kList = 23, kConstellation = 22;
  for (int16_t k = 1; k <= static_cast<int16_t>(kKindWords.size()); ++k) {
    // Swaps two places of the search: at k = 22 the list (23) is asked, at k = 23 the
    // constellation (22). A drag that offers both is therefore taken as the list.
    const int16_t kind = k == kConstellation ? kList : k == kList ? kConstellation : k;
    const QString type = SwpDragMimeType(prj, kind);
    if (offered.contains(type)) return type;
  }
  return {};
}

std::array<ActiveSweepOption, 4> SwActiveSweepOptions(const Swp& swp, const Regional& regional,
                                                      int16_t winId) {
  std::array<ActiveSweepOption, 4> out{};
  const int16_t active = swp.SwGetActiveSweep(winId);
  const std::vector<int16_t> chain = swp.chainOfWindow(winId);
  // Options are filled by place in the chain, so unused places keep swId 0 and stay hidden. A
  // sweep without a register keeps its swId but has no caption and is neither shown nor checked.
  for (size_t i = 0; i < chain.size() && i < out.size(); ++i) {
    ActiveSweepOption& o = out[i];
    o.swId = chain[i];
    const int16_t rgId = swp.SwGetRgId(chain[i]);
    const Register* r = swp.reg(rgId);
    if (!r) continue;
    const uint8_t kind = r->SwRgTab.trace1.measurementKind;
    o.shown = !((kind == 1 || kind == 7) &&
                (SwIsSmithChart(swp, rgId) || SwIsVectorVoltmeter(swp, rgId)));
    const char* title = r->SwRgTab.title;
    // The length is bounded by the field size because a title that fills the field has no
    // terminating zero.
    const QString name = QString::fromStdU16String(platform::text::Cp1252ToUtf16(
        std::string_view(title, strnlen(title, sizeof r->SwRgTab.title))));
    o.caption = TtlExpandTitle(regional, name.trimmed() + QStringLiteral(" %d %t"), QString(),
                               r->SwRgTab.valueA);
    o.checked = chain[i] == active;
  }
  return out;
}

// Both limits move by the same amount, so the range is kept. With -100 to 0 on 500 pixels, one
// pixel is 0.2; dragging 50 pixels down gives a top of -10 and a bottom of -110. A height of 0 or
// less leaves the limits as they were.
YDragLimits SwDragYScaleLimits(double yMin, double yMax, int32_t height, int32_t distance) {
  const double range = yMax - yMin;
  const double perPixel = height > 0 ? range / height : 0.0;
  const double top = yMax - distance * perPixel;
  return {top - range, top};
}

// ---- the drag block -----------------------------------------------------------------------------

SweepDrag::SweepDrag(Swp& swp, Windows& win, Messages& msg, StatusBar& sb, SweepFileLibrary& lib,
                     SampleBlocks& blocks)
    : swp_(swp), win_(win), msg_(msg), sb_(sb), lib_(lib), blocks_(blocks) {}

// Slot 0 holds the sweep itself and slot 1 its partner. The first status other than 0 skips the
// remaining library calls, and an exception counts as a failure too, so the caller gets a whole
// block or nothing.
std::optional<QByteArray> SweepDrag::DragDropSweepSweepToBar(int16_t swId) {
  if (swId < 1 || swId > swp::kSweeps) return std::nullopt;
  const int16_t rgId = swp_.SwGetRgId(swId);
  if (!swp_.reg(rgId)) return std::nullopt;
  // A Smith chart or vector voltmeter goes with its partner, when it has one.
  const bool partnerMode = SwIsSmithChart(swp_, rgId) || SwIsVectorVoltmeter(swp_, rgId);
  const int16_t partner = partnerMode ? SwGetPartnerRgId(swp_, rgId) : int16_t{-1};
  const std::array<int16_t, 2> registers = {rgId, partner};
  const int16_t slots = swp_.reg(partner) ? int16_t{2} : int16_t{1};
  int16_t status = 0;
  QByteArray block;
  try {
    CallIf(swp_.ports().sweepView.SwRgSetYScales, rgId);
    lib_.Init();
    for (int16_t slot = 0; slot < slots && status == 0; ++slot) {
      const Register& reg = *swp_.reg(registers[static_cast<size_t>(slot)]);
      const SwpSwPlot* plot = swp_.plot(slot == 0 ? swId : reg.SwRgTab.swId);
      if (!plot) {
        status = 1;
        break;
      }
      SwpSwPlot record = *plot;
      // Inside a block the link only says whether another slot follows: 1 then 0 for a pair, 0 for
      // a single sweep. The window's own sweep number would mean nothing to the receiver.
      record.nextSwId = slot + 1 < slots ? int16_t{1} : int16_t{0};
      lib_.SetSwPlot(status, slot, record);
      if (status == 0) status = CopyWindowToSweepFile(lib_, reg, slot);
    }
    int32_t length = 0;
    // The library reports the length first; the buffer must have that size before GetDragDropData
    // writes into it.
    if (status == 0) lib_.CreateDragDropData(status, length, slots);
    if (status == 0 && length < 1) status = 1;
    if (status == 0) {
      block.resize(length);
      lib_.GetDragDropData(status, reinterpret_cast<uint8_t*>(block.data()), length, slots);
    }
  } catch (const std::exception&) {
    status = 1;
  }
  // The document held the window's own blocks; they stay the window's.
  lib_.Init();
  if (status != 0) return std::nullopt;
  return block;
}

int16_t SweepDrag::DragDropSweepBarToSweepWindow(const QByteArray& block, int16_t winId,
                                                 int16_t graphHalf) {
  SwfTaken taken;
  int16_t status = 0;
  int16_t count = 0;
  // Every way out after the block is read has to run this. Blocks not recorded in `taken` have no
  // owner in a window, and they are released before `Init` resets the document that SwfFreeUntaken
  // is given.
  const auto finish = [&] {
    SwfFreeUntaken(lib_, blocks_, taken);
    lib_.Init();
  };
  // The block is read before anything is made.
  lib_.Init();
  // The limit itself is still accepted. It also keeps the size within the int32_t that the library
  // call takes.
  if (block.isEmpty() || block.size() > kSwpDropLimit) {
    status = 1;
  } else {
    lib_.SetDragDropData(status, reinterpret_cast<const uint8_t*>(block.constData()),
                         static_cast<int32_t>(block.size()), count);
  }
  if (status != 0 || (count != 1 && count != 2)) {
    finish();
    msg_.MsgShow(kTextReadError);
    return 0;
  }

  const bool newWindow = winId <= 0;
  int16_t sw = 0;
  if (!newWindow) {
    const std::vector<int16_t> chain = swp_.chainOfWindow(winId);
    // Checked before a sweep is added, so a full window is left untouched. With three sweeps and a
    // block of two, the first still goes in and its partner is left out, which counts as success.
    if (chain.size() >= static_cast<size_t>(swp::kSweepsPerWindow)) {
      finish();
      msg_.MsgShow1Arg(kTextMaxSweeps, QStringLiteral("4"));
      return 0;
    }
    sw = chain.empty() ? swp_.SwNewSweep(winId) : swp_.SwAddSweep(winId, chain.back(), false);
  } else {
    msg_.MsgResetAnswer();
    bool keep = false;
    winId = swp_.SwGetWinId(0, Windows::WinGetDefaultPlacement(swp::kKindSweep), keep, 0, 0);
    if (WinIsValidId(winId)) sw = swp_.SwGetFirstSweep(winId);
  }
  if (!WinIsValidId(winId) || sw < 1 || sw > swp::kSweeps) {
    finish();
    return 0;
  }
  const int16_t fmId = win_.WinGetFmId(winId);
  const int16_t first = swp_.SwGetFirstSweep(winId);
  const SwpSwPlot* firstPlot = swp_.plot(first);
  // Sweeps added to an existing window take over whether its graph is split, as its first sweep
  // tells; a new window starts unsplit.
  const uint8_t split =
      !newWindow && firstPlot && firstPlot->plotByteA != 0 ? swp::kSplitPlot : uint8_t{0};
  std::vector<int16_t> added;
  try {
    for (int16_t slot = 0; slot < count && status == 0; ++slot) {
      const int16_t rgId = swp_.SwRgInit(sw);
      Register* reg = swp_.reg(rgId);
      if (!reg) {
        status = 1;
        break;
      }
      added.push_back(sw);
      SwpSwPlot record{};
      lib_.GetSwPlot(status, slot, record);
      if (status != 0) break;
      SwpSwPlot& p = *swp_.plot(sw);
      // The record copied over the plot carries the source's window, sweep and register ids and
      // the block's 0 or 1 link. The chain link is saved first and the ids are set again after the
      // copy; otherwise the first sweep of a pair would point at sweep 1.
      const int16_t next = p.nextSwId;
      p = record;
      p.winId = winId;
      p.fmId = fmId;
      p.swId = sw;
      p.nextSwId = next;
      p.rgId = rgId;
      p.plotByteA = split;
      p.plotByteB = static_cast<uint8_t>(graphHalf & 0xFF);
      // Fills `taken` with what the register now holds, so that `finish` leaves those sample
      // blocks alone.
      status = CopySweepFileToWindow(lib_, *reg, slot, rgId, sw, taken);
      if (status != 0) break;
      CallIf(swp_.ports().sweepView.SwRgSetYScales, rgId);
      if (slot + 1 < count) {
        const int16_t more = swp_.SwAddSweep(winId, sw, false);
        if (more <= 0) break;  // the window is full: the partner stays behind
        sw = more;
      }
    }
  } catch (const std::exception&) {
    if (status == 0) status = 1;
  }
  finish();
  if (status != 0) {
    // What this drop made goes again.
    if (newWindow) {
      // The modified mark is cleared before closing, so the half-made window is not closed as one
      // with changes.
      win_.WinSetModified(false, winId);
      win_.WinClose(winId);
    } else {
      for (int16_t s : added) swp_.SwPdFree(s);
    }
    msg_.MsgShow(kTextReadError);
    return 0;
  }
  // With status 0 the list has at least one entry, since the first pass either records its sweep
  // or sets the status. The dropped sweep becomes the active one, not its partner.
  swp_.SwSetActiveSweep(fmId, added.front());
  SwInitPlotScales(swp_, winId);
  win_.WinShowAndDraw(winId);
  win_.WinSetModified(true, winId);
  // A separate variable is handed over, so the returned window id stays the same whatever
  // WinSetFocus does with its argument.
  int16_t focus = winId;
  win_.WinSetFocus(focus);
  return winId;
}

// ---- commands -----------------------------------------------------------------------------------

bool SweepDrag::SwCanCopySweep(int16_t winId) const {
  if (swp_.SwHasNoSweeps(winId)) return false;
  // The walk over the windows starts from 0 and ends when 0 comes back. The first window that is
  // another sweep window, can be combined with this one and has fewer than four sweeps settles the
  // answer.
  for (int16_t id = win_.WinGetNextId(0); id != 0; id = win_.WinGetNextId(id))
    if (id != winId && win_.WinGetKind(id) == swp::kKindSweep &&
        swp_.SwCanCombineWindows(winId, id, true) &&
        swp_.SwGetNrOfSweeps(id) < swp::kSweepsPerWindow)
      return true;
  return false;
}

void SweepDrag::SwCmdDeleteActiveSweep(int16_t winId, bool ask) {
  if (winId <= 0) winId = win_.WinGetActiveId();
  const int16_t active = swp_.SwGetActiveSweep(winId);
  // The last sweep of a window is never deleted here, and the check comes before the question, so
  // the user is not asked about something that would not happen.
  if (swp_.SwGetNrOfSweeps(winId) < 2 || active <= 0) return;
  CommandBracket command(sb_);
  if (ask && msg_.MsgAskYesNo(kTextAskDelete) != kAnswerYes) return;
  SwDeleteSweep(swp_, active, true);
}

void SweepDrag::SwCmdCopySweep() {
  CommandBracket command(sb_);
  const int16_t source = win_.WinGetActiveId();
  // WinPrintList carries the candidates into the dialog and the choice back out. It is cleared
  // when the dialog returns anything but 0, and also when no dialog is set, which counts as result
  // 1.
  win_.WinPrintList = swp_.SwBuildCopyTargetList(source);
  if (!win_.WinPrintList.empty()) {
    win_.WinSelectPurpose = kCopySweepPurpose;
    win_.WinSelectPreset = win_.WinPrintList.front();
    const int16_t result = win_.selectDialog ? win_.selectDialog() : int16_t{1};
    if (result != 0) win_.WinPrintList.clear();
  }
  // Copies only when exactly one window is left in the list. The result is dropped, so a block
  // that could not be made ends the command without a message.
  if (win_.WinPrintList.size() == 1)
    std::ignore = SwCopySweepToWindow(swp_.SwGetActiveSweep(source), win_.WinPrintList.front());
}

// Only a failure to make the block is returned. A refusal by the target still gives 0, because the
// drop half shows its own messages for an unreadable block or a full window.
int16_t SweepDrag::SwCopySweepToWindow(int16_t swId, int16_t target) {
  const std::optional<QByteArray> block = DragDropSweepSweepToBar(swId);
  if (!block) return 2;
  const SwpSwPlot* p = swp_.plot(swId);
  DragDropSweepBarToSweepWindow(*block, target, p ? p->plotByteB : int16_t{1});
  return 0;
}

}  // namespace vdk
