/*
 * Holds the sweep model: fixed tables of windows, sweep windows and sweeps, addressed by ids that
 * start at 1, plus one register of measured data per sweep. A window id leads through the window
 * hooks to a sweep-window record, whose firstSwId starts a chain of at most four sweeps linked by
 * nextSwId; a sweep's rgId then leads to its register. Registers own sample blocks through plain
 * handles, so blocks must be freed before a handle is cleared or overwritten. A sweep is created
 * by SwNewSweep, receives its register id in SwRgInit and is dissolved by SwPdFree. Out-of-range
 * ids give null, 0 or -1 and do not throw.
 */
#include "modules/sweep/swp.h"

#include <platform/missing.h>
#include <sys/mman.h>

#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

#include "modules/shell/general.h"
#include "modules/shell/instrumentMode.h"
#include "modules/shell/services.h"
#include "modules/sweep/pictBox.h"

namespace vdk {

// ---- registers ----------------------------------------------------------------------------------

std::array<SampleSeries, 8> SampleSeriesOf(RegisterRecords& r) {
  // The order matters: TakeMemoryCopy treats the last entry as part of RgSEMDob and the seven
  // before it as part of SwRgTab. The number beside each series is its element size in bytes, used
  // when its block is copied.
  SwpSwRg& g = r.SwRgTab;
  return {{{&g.trace1, 8},
           {&g.trace1Second, 8},
           {&g.limitLine1, 8},
           {&g.limitLine2, 8},
           {&g.trace2, 8},
           {&g.trace2Second, 8},
           {&g.constellation, 1},
           {&r.RgSEMDob.trace, 8}}};
}

RegisterRecords::RegisterRecords() noexcept {
  // Clears the raw bytes, padding included, so the records must stay plain data without members
  // that need construction.
  std::memset(static_cast<void*>(this), 0, sizeof *this);
}

namespace {

constexpr size_t kPage = 4096;

// Writes `size` bytes of `from` over `to` (or zeros, when `from` is null), page by page of `to`,
// skipping the pages that already hold them: an untouched zero page stays without memory.
void WriteChangedPages(void* to, const void* from, size_t size) {
  static const std::array<unsigned char, kPage> kZeros{};
  auto* out = static_cast<unsigned char*>(to);
  const auto* in = static_cast<const unsigned char*>(from);
  while (size > 0) {
    // The first piece runs only to the next page boundary of the target. With 5000 bytes starting
    // 96 bytes before a boundary, the pieces are 96, 4096 and 808 bytes.
    const size_t toBoundary = kPage - reinterpret_cast<uintptr_t>(out) % kPage;
    const size_t n = std::min(size, toBoundary);
    // The zero page is long enough for any piece, because n never exceeds kPage.
    const unsigned char* want = in ? in : kZeros.data();
    if (std::memcmp(out, want, n) != 0) std::memcpy(out, want, n);
    out += n;
    if (in) in += n;
    size -= n;
  }
}

template <class T>
void CopyChangedPages(T& to, const T& from) {
  // The copy works on bytes, so a type with its own copy constructor is refused at compile time.
  static_assert(std::is_trivially_copyable_v<T>);
  WriteChangedPages(&to, &from, sizeof to);
}

}  // namespace

std::unique_ptr<Register> Register::Make(SampleBlocks& blocks) {
  return std::unique_ptr<Register>(new Register(blocks));
}

void* Register::operator new(size_t size) {
  // Fresh pages from the system come zeroed and take memory only once written.
  void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // mmap reports failure with MAP_FAILED and not with null. The bad_alloc is what SwGetWinId
  // catches to close the half-made window.
  if (p == MAP_FAILED) throw std::bad_alloc();
  return p;
}

// munmap needs the length, which is why the sized form of operator delete is declared.
void Register::operator delete(void* p, size_t size) noexcept {
  if (p) ::munmap(p, size);
}

// Clears the register's own records but not the memory set mem. The sample handles are wiped too,
// so FreeBlocks has to come first or the blocks would be lost.
void Register::ClearRecords() {
  WriteChangedPages(static_cast<RegisterRecords*>(this), nullptr, sizeof(RegisterRecords));
}

Register::~Register() {
  // The handles are plain numbers that free nothing by themselves, so both sets are released
  // explicitly.
  FreeBlocks();
  FreeMemoryBlocks();
}

void Register::freeSet(RegisterRecords& set) {
  for (const SampleSeries& s : SampleSeriesOf(set)) {
    if (s.series->samples) blocks_.Free(s.series->samples);
    // A handle of 0 means no block. Resetting it makes a second call harmless, which happens when
    // SwPdFree runs SwRgFree and then destroys the register.
    s.series->samples = 0;
    s.series->pointCount = 0;
  }
}

void Register::FreeBlocks() {
  freeSet(*this);
}

void Register::FreeMemoryBlocks() {
  freeSet(mem);
}

// Copies the register's records into mem, except those named in keep, and gives mem sample blocks
// of its own. It works in three passes: free the blocks about to be replaced, copy the records,
// then duplicate the blocks. A failed duplicate makes the result false, but the remaining series
// are still copied.
bool Register::TakeMemoryCopy(const RegisterRecordSet& keep) {
  const bool keepSem = keep.test(static_cast<size_t>(RegisterRecord::RgSEMDob));
  const bool keepRg = keep.test(static_cast<size_t>(RegisterRecord::SwRgTab));
  const auto copy = SampleSeriesOf(mem);
  // The blocks of the records that are replaced go first (the last series is the mask's).
  for (size_t i = 0; i < copy.size(); ++i) {
    const bool kept = i + 1 == copy.size() ? keepSem : keepRg;
    SwpYserie& to = *copy[i].series;
    if (kept || !to.samples) continue;
    // The handle is left as it is, because the record copy below overwrites it.
    blocks_.Free(to.samples);
  }
  // The index advances for kept records too, so bit n of keep belongs to the n-th entry of
  // VDK_REGISTER_RECORDS.
  size_t index = 0;
#define VDK_COPY_RECORD(type, name) \
  if (!keep.test(index++)) CopyChangedPages(mem.name, name);
  VDK_REGISTER_RECORDS(VDK_COPY_RECORD)
#undef VDK_COPY_RECORD
  bool ok = true;
  const auto own = SampleSeriesOf(*this);
  for (size_t i = 0; i < own.size(); ++i) {
    const bool kept = i + 1 == own.size() ? keepSem : keepRg;
    if (kept) continue;
    SwpYserie& to = *copy[i].series;
    // The record copy has just brought over the source's handle. It is cleared before anything
    // else so that two sets never own the same block, which would then be freed twice.
    to.samples = 0;
    const SwpYserie& from = *own[i].series;
    if (!from.samples || from.pointCount <= 0) continue;
    to.samples = blocks_.Copy(from.samples, from.pointCount, own[i].elementSize);
    if (!to.samples) {
      // Without a block the copied count would promise points that are not there.
      to.pointCount = 0;
      ok = false;
    }
  }
  return ok;
}

// ---- colours
// --------------------------------------------------------------------------------------

namespace {

// The 24 colours lie from byte 8 of the record, one 32-bit value each.
constexpr size_t kFirstColor = offsetof(SwpSwWin, backgroundColour);
// Moving the first colour or the field behind the last one stops the build, where otherwise the
// slot arithmetic would silently reach other fields.
static_assert(kFirstColor == 8 && offsetof(SwpSwWin, layoutH) == 8 + 23 * 4,
              "the colour set fills bytes 8 to 103 of the sweep-window record");

}  // namespace

// Slot 1 lies at byte 8 and slot 3 at 8 + 4 * 2 = 16. An unknown slot reads as 0, and the setter
// ignores it. memcpy is used because the fields are reached by offset and not by name.
int32_t SwColorSlot(const SwpSwWin& w, int slot) {
  if (slot < 1 || slot > swp::kColors) return 0;
  int32_t c = 0;
  std::memcpy(&c, reinterpret_cast<const char*>(&w) + kFirstColor + 4 * (slot - 1), sizeof c);
  return c;
}

void SwSetColorSlot(SwpSwWin& w, int slot, int32_t color) {
  if (slot < 1 || slot > swp::kColors) return;
  std::memcpy(reinterpret_cast<char*>(&w) + kFirstColor + 4 * (slot - 1), &color, sizeof color);
}

int SwSlotOfColorIndex(int16_t index) {
  // Index -> slot: 0 background, 5..8 memory traces, 9 grid, 10 text, 11 ColIn, 12 and 13 ColC1
  // and ColC2, 14 and 15 the limit lines, 16..19 Ex1..Ex4, 20 the closing fixed colour, 21 the
  // fourth fixed colour.
  static constexpr std::array<int, 22> kSlot = {1, 0, 0, 0, 0, 20, 21, 22, 23, 3,  2,
                                                4, 7, 8, 5, 6, 16, 17, 18, 19, 24, 12};
  // Indices 1 to 4 give 0 because those colours belong to the sweeps and are kept in their plots.
  // Index 9 gives slot 3.
  return index >= 0 && index < static_cast<int16_t>(kSlot.size())
             ? kSlot[static_cast<size_t>(index)]
             : 0;
}

// ---- the model
// --------------------------------------------------------------------------------------

Swp::Swp(const SwpPorts& ports, SampleBlocks& blocks) : ports_(ports), blocks_(blocks) {
  // 0 is a usable register id, so a sweep without a register must be marked with -1.
  for (int16_t s = 1; s <= swp::kSweeps; ++s) plotTab_[static_cast<size_t>(s)].rgId = -1;
}

Swp::~Swp() = default;

// Ids start at 1 and index the table directly, so element 0 is never handed out.
SwpWin* Swp::win(int16_t winId) {
  return winId >= 1 && winId <= swp::kWindows ? &winTab_[static_cast<size_t>(winId)] : nullptr;
}
const SwpWin* Swp::win(int16_t winId) const {
  return const_cast<Swp*>(this)->win(winId);
}

SwpSwWin* Swp::swWin(int16_t fmId) {
  return fmId >= 1 && fmId <= swp::kSweepWindows ? &swWinTab_[static_cast<size_t>(fmId)] : nullptr;
}
const SwpSwWin* Swp::swWin(int16_t fmId) const {
  return const_cast<Swp*>(this)->swWin(fmId);
}

SwpSwPlot* Swp::plot(int16_t swId) {
  return swId >= 1 && swId <= swp::kSweeps ? &plotTab_[static_cast<size_t>(swId)] : nullptr;
}
const SwpSwPlot* Swp::plot(int16_t swId) const {
  return const_cast<Swp*>(this)->plot(swId);
}

// Unlike the other tables this one starts at 0: the register of sweep 1 is number 0.
Register* Swp::reg(int16_t rgId) {
  return rgId >= 0 && rgId < swp::kSweeps ? registers_[static_cast<size_t>(rgId)].get() : nullptr;
}
const Register* Swp::reg(int16_t rgId) const {
  return const_cast<Swp*>(this)->reg(rgId);
}

// Also null for a sweep fresh from SwNewSweep, whose register exists but is not attached until
// SwRgInit sets rgId.
Register* Swp::regOfSweep(int16_t swId) {
  const SwpSwPlot* p = plot(swId);
  return p && p->rgId >= 0 ? reg(p->rgId) : nullptr;
}
const Register* Swp::regOfSweep(int16_t swId) const {
  return const_cast<Swp*>(this)->regOfSweep(swId);
}

SwpSwWin* Swp::swWinOfWindow(int16_t winId) {
  // The kind is tested first, since a form id alone does not tell whether it belongs to a sweep
  // window.
  if (CallOr<int16_t>(ports_.window.WinGetKind, int16_t{0}, winId) != swp::kKindSweep)
    return nullptr;
  return swWin(CallOr<int16_t>(ports_.window.WinGetFmId, int16_t{0}, winId));
}
const SwpSwWin* Swp::swWinOfWindow(int16_t winId) const {
  return const_cast<Swp*>(this)->swWinOfWindow(winId);
}

std::vector<int16_t> Swp::chain(const SwpSwWin& w) const {
  std::vector<int16_t> out;
  // Stops at a link of 0, at an id outside the table or after four sweeps, so a chain that loops
  // back on itself still ends.
  for (int16_t s = w.firstSwId; s > 0 && out.size() < swp::kSweepsPerWindow;) {
    const SwpSwPlot* p = plot(s);
    if (!p) break;
    out.push_back(s);
    s = p->nextSwId;
  }
  return out;
}

// The same walk as chain, but the result lies in a fixed-size object and needs no heap memory.
Swp::Chain Swp::sweepsOf(const SwpSwWin& w) const {
  static_assert(swp::kSweepsPerWindow == 4);
  Chain out;
  for (int16_t s = w.firstSwId; s > 0 && out.count < out.ids.size();) {
    const SwpSwPlot* p = plot(s);
    if (!p) break;
    out.ids[out.count++] = s;
    s = p->nextSwId;
  }
  return out;
}

std::vector<int16_t> Swp::chainOfWindow(int16_t winId) const {
  const SwpSwWin* w = swWinOfWindow(winId);
  return w ? chain(*w) : std::vector<int16_t>{};
}

// ---- records and accessors ----------------------------------------------------------------------

int16_t Swp::SwGetRgId(int16_t swId) const {
  const SwpSwPlot* p = plot(swId);
  return p ? p->rgId : int16_t{-1};
}

int16_t Swp::SwGetFirstSweep(int16_t winId) const {
  const SwpSwWin* w = swWinOfWindow(winId);
  return w ? w->firstSwId : int16_t{0};
}

int16_t Swp::SwGetActiveSweep(int16_t winId) const {
  const SwpSwWin* w = swWinOfWindow(winId);
  return w ? w->activeSwId : int16_t{0};
}

// 0 clears the choice and reports the window as changed. An invalid sweep, or the one already
// active, is ignored; any other also reloads the form and reports changed scales.
void Swp::SwSetActiveSweep(int16_t fmId, int16_t swId) {
  SwpSwWin* w = swWin(fmId);
  if (!w) return;
  if (swId == 0) {
    w->activeSwId = 0;
    changes_.WindowChanged(w->winId, true);
    return;
  }
  if (!SwIsValidSweep(swId) || swId == w->activeSwId) return;
  w->activeSwId = swId;
  changes_.WindowChanged(w->winId, true);
  CallIf(ports_.sweepView.SwFormLoad, fmId, false);
  changes_.ScalesChanged(w->winId);
}

int16_t Swp::SwNewSweep(int16_t winId) {
  const int16_t fmId = CallOr<int16_t>(ports_.window.WinGetFmId, int16_t{0}, winId);
  SwpSwWin* w = swWin(fmId);
  if (!w) return 0;
  // Each sweep window has four sweep ids of its own, from 4 * fmId - 3 to 4 * fmId: window 2 has 5
  // to 8. The first one not in use is taken, and 0 is returned when all four are.
  int16_t sw = static_cast<int16_t>(4 * fmId - 3);
  while (SwIsValidSweep(sw)) {
    if (sw == 4 * fmId) return 0;
    ++sw;
  }
  SwpSwPlot& p = *plot(sw);
  p = SwpSwPlot{};
  p.winId = winId;
  p.fmId = fmId;
  p.swId = sw;
  p.nextSwId = 0;
  // The register made below stays detached until SwRgInit stores its number here.
  p.rgId = -1;
  // A new sweep draws in its default colour also where its window keeps its settings (an update
  // in place makes its sweeps anew).
  p.colour = SwColorMode ? SwSweepColors[static_cast<size_t>(((sw - 1) & 3) + 1)] : 0;
  // A fresh register: the one a sweep id held before (if any) goes with its blocks.
  registers_[static_cast<size_t>(sw - 1)] = Register::Make(blocks_);
  // The new sweep goes to the end of the chain. If firstSwId leads nowhere, the chain is started
  // again with it.
  const std::vector<int16_t> sweeps = chain(*w);
  if (w->firstSwId == 0 || sweeps.empty())
    w->firstSwId = sw;
  else
    plot(sweeps.back())->nextSwId = sw;
  // The first sweep of a window becomes active at once; later ones leave the choice alone.
  if (w->activeSwId == 0) w->activeSwId = sw;
  return sw;
}

// Prepares one of the sweep ids above those that belong to windows. It is linked into no chain,
// and a register it already has is kept, whereas SwNewSweep always replaces it.
bool Swp::SwReserveSweep(int16_t swId) {
  if (swId <= 4 * swp::kSweepWindows || swId > swp::kSweeps) return false;
  SwpSwPlot& p = *plot(swId);
  p = SwpSwPlot{};
  p.swId = swId;
  p.rgId = -1;
  if (!registers_[static_cast<size_t>(swId - 1)])
    registers_[static_cast<size_t>(swId - 1)] = Register::Make(blocks_);
  return true;
}

// Frees a sweep and takes it out of its window's chain, provided its window exists. The result is
// 0 in every case, so it says nothing about success.
int16_t Swp::SwPdFree(int16_t swId) {
  SwpSwPlot* p = plot(swId);
  const int16_t winId = p ? p->winId : int16_t{0};
  if (p && CallOr<bool>(ports_.windowState.WinExists, false, winId)) {
    if (p->rgId != -1) SwRgFree(p->rgId);
    registers_[static_cast<size_t>(swId - 1)].reset();
    const int16_t next = p->nextSwId;
    p->winId = 0;
    p->rgId = -1;
    p->plotByteA = 0;
    p->plotByteB = 0;
    if (SwpSwWin* w = swWin(p->fmId)) {
      if (w->firstSwId == swId) {
        w->firstSwId = next;
      } else {
        // Finds the predecessor and lets it skip the freed sweep: with 5, 6, 7 linked, freeing 6
        // leaves 5 pointing to 7.
        for (int16_t s : chain(*w))
          if (plot(s)->nextSwId == swId) {
            plot(s)->nextSwId = next;
            break;
          }
      }
      if (w->activeSwId == swId) {
        // The first remaining sweep takes over and its trace is switched on, so the window does
        // not end up with a hidden active trace. When none remains the id is 0 and no register is
        // found.
        w->activeSwId = w->firstSwId;
        if (Register* r = regOfSweep(w->activeSwId)) r->RgTraceSettings.showTrace = 1;
      }
    }
  }
  // Runs even when nothing was freed; for an id outside the table the window passed is 0.
  CallIf(ports_.present.InitDatasetWindowTexts, winId, int16_t{0});
  return 0;
}

void Swp::SwResetModifiedIfEmpty(int16_t winId) {
  // Without a hook the window counts as empty.
  if (CallOr<bool>(ports_.window.WinHasNoSweeps, true, winId))
    CallIf(ports_.window.WinSetModified, false, winId);
}

// Indices 1 to 4 mean the position in the window's chain, not a sweep id. A position without a
// sweep gives 0, while an index that maps to no slot gives blue, even for an unknown window.
int32_t Swp::SwGetColor(int16_t winId, int16_t index) const {
  const SwpSwWin* w = swWin(CallOr<int16_t>(ports_.window.WinGetFmId, int16_t{0}, winId));
  if (index >= 1 && index <= 4) {
    if (!w) return 0;
    const std::vector<int16_t> sweeps = chain(*w);
    return static_cast<size_t>(index) <= sweeps.size()
               ? plot(sweeps[static_cast<size_t>(index - 1)])->colour
               : 0;
  }
  const int slot = SwSlotOfColorIndex(index);
  if (slot == 0) return static_cast<int32_t>(platform::Rgb(0, 0, 255));
  return w ? SwColorSlot(*w, slot) : 0;
}

void Swp::SwSetColor(int32_t color, int16_t winId, int16_t index, bool redraw) {
  SwpSwWin* w = swWin(CallOr<int16_t>(ports_.window.WinGetFmId, int16_t{0}, winId));
  if (w && index >= 1 && index <= 4) {
    const std::vector<int16_t> sweeps = chain(*w);
    if (static_cast<size_t>(index) <= sweeps.size()) {
      const int16_t sw = sweeps[static_cast<size_t>(index - 1)];
      plot(sw)->colour = color;
      // The default is stored by the sweep's place among its window's four ids: sweep 6 gives (6 -
      // 1) % 4 + 1 = 2. SwNewSweep computes the same place, so a later sweep with that place
      // starts in this colour.
      SwSweepColors[static_cast<size_t>((sw - 1) % 4 + 1)] = color;
    }
  } else if (w && index != 21) {
    if (const int slot = SwSlotOfColorIndex(index)) {
      SwSetColorSlot(*w, slot, color);
      SwSetColorSlot(defaultSwWin, slot, color);
    }
  }
  // The change is reported whenever redraw is set, also when no colour was stored.
  if (redraw) changes_.WindowChanged(winId, false);
}

int32_t Swp::SwGetBackgroundColor(int16_t winId) const {
  return CallOr<int32_t>(ports_.window.WinGetColor, 0, winId, int16_t{0});
}

int32_t Swp::SwGetWindowTextColor(int16_t winId) const {
  return CallOr<int32_t>(ports_.window.WinGetColor, 0, winId, int16_t{10});
}

int32_t Swp::SwGetTextColor(int16_t fmId) const {
  const SwpSwWin* w = swWin(fmId);
  if (!w) return 0;
  // With several sweeps the text takes the colour of the active one; otherwise the window's own
  // text colour applies.
  if (SwGetNrOfSweeps(w->winId) > 1 && w->activeSwId > 0)
    if (const SwpSwPlot* p = plot(w->activeSwId)) return p->colour;
  return w->textColour;
}

double Swp::SwGetMeasDate(int16_t winId) const {
  const Register* r = regOfSweep(SwGetActiveSweep(winId));
  return r ? r->SwRgTab.valueA : 0.0;
}

// Gives the vertical offset of a marker's text line by counting the lines above it and adding half
// a text height. A marker type other than 0 or 1 has no lines counted above it.
int16_t Swp::SwGetMarkerLineOffset(PictureBox& box, int16_t fmId, int16_t marker,
                                   bool extra) const {
  const SwpSwWin* w = swWin(fmId);
  const int16_t winId = w ? w->winId : int16_t{0};
  int32_t lines = 0;
  const InstrumentMode mode =
      InstrumentModeOfWindow(ports_.windowState.WinGetInstrumentMode, winId);
  if (mode == InstrumentMode::Wcdma || mode == InstrumentMode::Cdma2000) {
    // Here disabled markers count too, so marker 3 has two lines above it.
    lines = std::max(0, marker - 1);
  } else if (const uint8_t type =
                 CallOr<uint8_t>(ports_.present.SwGetMarkerType, uint8_t{0}, winId, marker);
             type == 0 || type == 1) {
    // Only enabled markers before this one take up space. For marker 3, with 1 and 2 enabled and
    // noise mode on, that makes three lines.
    for (int16_t k = 1; k < marker; ++k) {
      if (!CallOr<bool>(ports_.present.SwGetMarkerEnabled, false, winId, k)) continue;
      ++lines;
      // Marker 1 has a second line for its noise or n-dB-down value.
      if (k == 1 && (CallOr<bool>(ports_.present.SwIsNoiseMarkerMode, false, winId) ||
                     CallOr<bool>(ports_.present.SwIsNdbDownMode, false, winId)))
        ++lines;
    }
  }
  if (extra) ++lines;
  const auto lineHeight = static_cast<int32_t>(box.TextHeight({}));
  return static_cast<int16_t>(lineHeight * lines + PbGetHalfTextHeight(box));
}

// Moves x by a number of measuring steps and passes it to GnlLimitDouble with the window's x range
// as bounds. With no sweeps, no register or the negative missing value, x comes back unmoved.
double Swp::SwClampToXRange(int16_t winId, double x, int16_t steps) const {
  if (SwGetNrOfSweeps(winId) == 0 || x == -platform::kMissingValue) return x;
  const Register* r = regOfSweep(SwGetActiveSweep(winId));
  if (!r) return x;
  return general::GnlLimitDouble(x + steps * r->SwRgTab.xStep, SwGetXMin(winId), SwGetXMax(winId));
}

double Swp::SwGetXMin(int16_t winId) const {
  // Starting from the missing value means a window without registers returns just that; SwGetXMax
  // returns its negative.
  double v = platform::kMissingValue;
  for (int16_t s : chainOfWindow(winId))
    if (const Register* r = regOfSweep(s)) v = std::min(v, r->SwRgTab.xFirst);
  return v;
}

double Swp::SwGetXMax(int16_t winId) const {
  double v = -platform::kMissingValue;
  for (int16_t s : chainOfWindow(winId))
    if (const Register* r = regOfSweep(s)) v = std::max(v, r->SwRgTab.xLast);
  return v;
}

// ---- registers
// ------------------------------------------------------------------------------------

int16_t Swp::SwGetCdctFirstEntry(int16_t fmId) const {
  if (fmId <= 0 || fmId > swp::kSweepWindows) return 0;
  return cdctFirstEntry_[static_cast<size_t>(fmId)];
}

void Swp::SwSetCdctFirstEntry(int16_t fmId, int32_t entry) {
  if (fmId <= 0 || fmId > swp::kSweepWindows) return;
  // Limited before the narrowing, so 70000 becomes 128 and not the 4464 that a plain cast to 16
  // bits would leave.
  cdctFirstEntry_[static_cast<size_t>(fmId)] = static_cast<int16_t>(std::clamp(entry, 0, 128));
}

// Empties the sweep's register and attaches it to the sweep. The register object must already have
// been made by SwNewSweep or SwReserveSweep, otherwise the result is -1. The memory copy in mem
// survives.
int16_t Swp::SwRgInit(int16_t swId) {
  const int16_t rgId = SwRgIdOfSweep(swId);
  Register* r = reg(rgId);
  if (!r) return -1;
  // The blocks go first, because ClearRecords wipes the handles needed to free them.
  r->FreeBlocks();
  r->ClearRecords();
  r->SwRgTab.rgId = rgId;
  r->SwRgTab.swId = swId;
  plot(swId)->rgId = rgId;
  CallIf(ports_.items.ItemsClearExtras, rgId);
  return rgId;
}

// Releases the samples and marks six series as freed, but keeps the register object and its other
// records. SwPdFree destroys the object afterwards.
void Swp::SwRgFree(int16_t rgId) {
  Register* r = reg(rgId);
  if (!r) return;
  r->FreeBlocks();
  SwpSwRg& g = r->SwRgTab;
  for (SwpYserie* y :
       {&g.trace1, &g.trace2, &g.trace1Second, &g.trace2Second, &g.limitLine1, &g.limitLine2})
    y->seriesOn = swp::kSeriesFreed;
}

// ---- sweep tests
// ------------------------------------------------------------------------------------

void Swp::SwInitSmithCircleValues() {
  SwSmithResistance = {0, 0.2, 0.5, 1, 2, 5};
  SwSmithReactance = SwSmithResistance;
}

// A sweep counts as valid while the window it names exists. SwPdFree sets that window to 0, which
// is how an id becomes available to SwNewSweep again.
bool Swp::SwIsValidSweep(int16_t swId) const {
  const SwpSwPlot* p = plot(swId);
  return p && CallOr<bool>(ports_.windowState.WinExists, false, p->winId);
}

// Also true for an unknown window or one of another kind, since its chain is empty.
bool Swp::SwHasNoSweeps(int16_t winId) const {
  return SwGetNrOfSweeps(winId) == 0;
}

}  // namespace vdk
