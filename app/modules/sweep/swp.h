// The sweep-window model: the records of every window (1 to 200), sweep window (1 to 100) and
// sweep (1 to 404), and one register per sweep in use. The records are the dataset library's own
// (medax/records.h, texts as 8-bit Windows-1252), so a record goes to a library as a plain copy.
//
// Ids: the sweeps of sweep window f are 4 f - 3 to 4 f, chained first -> next -> 0; the register
// of sweep s is s - 1. A register exists from the moment its sweep id is taken until the sweep is
// freed, and owns the sample blocks in its records and in its memory copy.
//
// The fields of the records as this program uses them (the library keeps them, it does not read
// them):
//  - SwpWin: placementA..H the window's placement, windowValue its creation time, showStatusPane
//    the measurement-setup pane (ViewMeasSetup), showResultsPane the results pane, showMarkers
//    the marker table (0 hidden, 2 shown), showDescription the description, windowWord the
//    characters per description line, layoutValue the pane value.
//  - SwpSwWin: winId, swWinWord the sweep-window index, activeSwId, firstSwId; the 24 colours from
//    byte 8 on (SwColorSlot); fonts.font1 the graph font, font2 the pane font, font3 the scale
//    font; paneFlagA ShowXGrid, paneFlagB ShowYGrid, zoomState, layoutWord ViewAllYscales;
//    paneRectA the picture, paneRectB the graph, paneRectC..E the measurement-setup, results and
//    marker-table panes, paneRectF the y scales, paneRectG the x-axis texts; layoutI the graph
//    left that the y scales leave, layoutJ the width of the pane column.
//  - SwpSwPlot: plotRect the y-axis caption box, pixelRect the sweep's plot, smithRect its
//    square plot, plotByteA the split-plot flag (0 or 255), plotByteB the plot position.
//  - SwpSwRg: valueA the measurement date, xStep the x distance between samples.
#pragma once

#include <medax/records.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "modules/sweep/sweepChanges.h"

namespace vdk {

struct DrawStepsPort;
struct ItemsPort;
struct MenuQueryPort;
struct PresentPort;
struct SweepViewPort;
struct WindowPort;
class PictureBox;

// The hooks the sweep-window model and the drawing over it read, each answered by the area named
// (wired where the model is composed; an unwired hook does nothing and answers a neutral value).
struct SwpPorts {
  const WindowPort& window;          // the window registry: kinds, forms, records, colours
  const MenuQueryPort& windowState;  // whether a window exists, its instrument mode
  const SweepViewPort& sweepView;    // sweep windows' forms, sweeps' scales, the y scales
  const PresentPort& present;        // texts, panes and marker state of the presentation
  const DrawStepsPort& drawSteps;    // the steps of a graph that the presentation draws
  const ItemsPort& items;            // the items' extras, units and centre frequency

  // Every port from the one object that joins them all.
  template <class AllPorts>
  static SwpPorts Of(const AllPorts& all) {
    return {all, all, all, all, all, all};
  }
};

namespace swp {
inline constexpr int16_t kWindows = 200;
inline constexpr int16_t kSweepWindows = 100;
inline constexpr int16_t kSweeps = 404;
inline constexpr int16_t kSweepsPerWindow = 4;
inline constexpr int16_t kColors = 24;
// Window kinds.
inline constexpr int16_t kKindFree = 0;
inline constexpr int16_t kKindSweep = 1;
inline constexpr int16_t kKindScreen = 2;
// A split-plot flag that is set.
inline constexpr uint8_t kSplitPlot = 255;
// The state of a y series whose block has been freed.
inline constexpr uint8_t kSeriesFreed = 255;
}  // namespace swp

// The 39 records of a register, in their order: X(record type, name).
#define VDK_REGISTER_RECORDS(X)                                        \
  X(SwpSwRg, SwRgTab)                                                  \
  X(SwpSuAdminSettings, RgAdminSettings)                               \
  X(SwpSuFrequencySettings, RgFrequencySettings)                       \
  X(SwpSuAmplitudeSettings, RgAmplitudeSettings)                       \
  X(SwpSuBandwidthSettings, RgBandwidthSettings)                       \
  X(SwpSuSweepSettings, RgSweepSettings)                               \
  X(SwpSuTraceSettings, RgTraceSettings)                               \
  X(SwpSuLineSettings, RgLineSettings)                                 \
  X(SwpSuMeasurementSettings, RgMeasurementSettings)                   \
  X(SwpSuMarkerSettings, RgMarkerSettings)                             \
  X(SwpSuPowerMeterSettings, RgPowerMeterSettings)                     \
  X(SwpSuDvbSettings, RgDvbSettings)                                   \
  X(SwpSuGPSSettings, RgGPSSettings)                                   \
  X(SwpSuWCDMASettings, RgWCDMASettings)                               \
  X(SwpSuCDMA2000Settings, RgCDMA2000Settings)                         \
  X(SwpSuAcpAclrSettings, RgAcpAclrSettings)                           \
  X(SwpSuSEMSettings, RgSEMSettings)                                   \
  X(SwpMtChannelPowerDob, RgChannelPowerDob)                           \
  X(SwpMtOccupiedBwDob, RgOccupiedBwDob)                               \
  X(SwpMtTdmaPowerDob, RgTdmaPowerDob)                                 \
  X(SwpMtAcpAclrDob, RgAcpAclrDob)                                     \
  X(SwpMtShoulderAttenuationDob, RgShoulderAttenuationDob)             \
  X(SwpMtCarrierNoiseDob, RgCarrierNoiseDob)                           \
  X(SwpMtCableLossDob, RgCableLossDob)                                 \
  X(SwpMtMarkerDob, RgMarkerDob)                                       \
  X(SwpMtLimitLineDob, RgLimitLineDob)                                 \
  X(SwpMtElectricalCableLengthDob, RgElectricalCableLengthDob)         \
  X(SwpMtPowerMeterDob, RgPowerMeterDob)                               \
  X(SwpMtVectorVoltMeterDob, RgVectorVoltMeterDob)                     \
  X(SwpMtDvbDob, RgDvbDob)                                             \
  X(SwpMtWCDMADob, RgWCDMADob)                                         \
  X(SwpMtCDMA2000Dob, RgCDMA2000Dob)                                   \
  X(SwpMtDvbEchoPattern, RgDvbEchoPattern)                             \
  X(SwpMtSEMDob, RgSEMDob)                                             \
  X(SwpMtHarmonicDistortionDob, RgHarmonicDistortionDob)               \
  X(SwpMtAMModulationDepthDob, RgAMModulationDepthDob)                 \
  X(SwpSuChannelAnalysisTraceSettings, RgChannelAnalysisTraceSettings) \
  X(SwpSuDvbMpegDecoderSettings, RgDvbMpegDecoderSettings)             \
  X(SwpMtMpegDob, RgMpegDob)

class Register;

struct RegisterRecords {
  // All zero.
  RegisterRecords() noexcept;
  RegisterRecords(const RegisterRecords&) = default;
  RegisterRecords& operator=(const RegisterRecords&) = default;

#define VDK_REGISTER_FIELD(type, name) type name;
  VDK_REGISTER_RECORDS(VDK_REGISTER_FIELD)
#undef VDK_REGISTER_FIELD

 private:
  // Left as the storage holds them: for a register, whose storage comes zeroed.
  friend class Register;
  struct ZeroedStorage {};
  explicit RegisterRecords(ZeroedStorage) noexcept {}
};

// The records of a register by their place in the list.
enum class RegisterRecord : int {
#define VDK_REGISTER_ENUM(type, name) name,
  VDK_REGISTER_RECORDS(VDK_REGISTER_ENUM)
#undef VDK_REGISTER_ENUM
      Count
};
using RegisterRecordSet = std::bitset<static_cast<size_t>(RegisterRecord::Count)>;
inline RegisterRecordSet RecordsOf(std::initializer_list<RegisterRecord> records) {
  RegisterRecordSet set;
  for (RegisterRecord r : records) set.set(static_cast<size_t>(r));
  return set;
}

// The sample blocks (kxgen elements blocks) of the registers.
class SampleBlocks {
 public:
  virtual ~SampleBlocks() = default;
  // A new block holding the first `count` elements of `source`; 0 when none can be had.
  virtual GenElems Copy(GenElems source, int32_t count, int16_t elementSize) = 0;
  // Frees the block (if any) and sets the handle to 0.
  virtual void Free(GenElems& handle) = 0;
};

// One series descriptor of a register's records and the size of its elements.
struct SampleSeries {
  SwpYserie* series;
  int16_t elementSize;
};
// Every descriptor whose block the records own: the seven of the register header (the two
// curves of each trace, the two limit lines, the constellation raster) and the emission-mask
// trace.
std::array<SampleSeries, 8> SampleSeriesOf(RegisterRecords& r);

// A register: the records of one loaded dataset and their memory copy (`mem`, taken when an
// acquisition completes). Each set owns the blocks its descriptors hold; the copy's blocks are
// copies of their own, so either set can be freed or refilled alone.
//
// A register's storage comes straight from the system, zeroed, and the records of a kind its
// dataset lacks are never written (copies and clearing leave pages that already hold their bytes
// alone): those pages take no memory, which for many open sweeps is most of each register.
class Register : public RegisterRecords {
 public:
  // A register with all records zero (made only here: its storage must come zeroed).
  static std::unique_ptr<Register> Make(SampleBlocks& blocks);
  ~Register();
  Register(const Register&) = delete;
  Register& operator=(const Register&) = delete;
  static void operator delete(void* p, size_t size) noexcept;

  RegisterRecords mem;

  // Frees the register's own blocks; every descriptor is left with count 0 and no block.
  void FreeBlocks();
  void FreeMemoryBlocks();
  // Every record of the register's own set becomes zero (blocks are not freed: FreeBlocks first).
  void ClearRecords();
  // The memory copy becomes the register's records with copies of its blocks, except the records
  // in `keep`, which keep their previous memory copy. False when a block could not be copied
  // (that series of the copy is left empty).
  bool TakeMemoryCopy(const RegisterRecordSet& keep = {});

 private:
  explicit Register(SampleBlocks& blocks)
      : RegisterRecords(ZeroedStorage{}), mem(ZeroedStorage{}), blocks_(blocks) {}
  static void* operator new(size_t size);
  void freeSet(RegisterRecords& set);
  SampleBlocks& blocks_;
};

// Colour slots of a sweep-window record (1 to 24, in their stored order) and the colour indexes
// of the drawing code that address them (0 and 5 to 21; 1 to 4 are the sweeps' own colours).
int32_t SwColorSlot(const SwpSwWin& w, int slot);
void SwSetColorSlot(SwpSwWin& w, int slot, int32_t color);
// The slot of a colour index; 0 for the sweep colours 1 to 4 and for indexes outside 0 to 21.
int SwSlotOfColorIndex(int16_t index);

// The sweep-window model.
class Swp {
 public:
  Swp(const SwpPorts& ports, SampleBlocks& blocks);
  ~Swp();
  Swp(const Swp&) = delete;
  Swp& operator=(const Swp&) = delete;

  // Records by id; null for an id outside its table.
  SwpWin* win(int16_t winId);
  const SwpWin* win(int16_t winId) const;
  SwpSwWin* swWin(int16_t fmId);
  const SwpSwWin* swWin(int16_t fmId) const;
  SwpSwPlot* plot(int16_t swId);
  const SwpSwPlot* plot(int16_t swId) const;
  // The register of a register id; null when the id is outside 0 to 403 or its sweep is not in
  // use.
  Register* reg(int16_t rgId);
  const Register* reg(int16_t rgId) const;
  // The register of a sweep (through the sweep record's register field); null when none.
  Register* regOfSweep(int16_t swId);
  const Register* regOfSweep(int16_t swId) const;
  // The sweep-window record of a window (through its sweep-window index); null when none.
  SwpSwWin* swWinOfWindow(int16_t winId);
  const SwpSwWin* swWinOfWindow(int16_t winId) const;
  // The sweeps of a sweep-window record's chain, in order (at most four: a longer chain is cut).
  std::vector<int16_t> chain(const SwpSwWin& w) const;
  std::vector<int16_t> chainOfWindow(int16_t winId) const;
  // The same chain without an allocation (the drawing asks for it many times a redraw).
  struct Chain {
    std::array<int16_t, 4> ids{};
    size_t count = 0;
    const int16_t* begin() const { return ids.data(); }
    const int16_t* end() const { return ids.data() + count; }
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    int16_t front() const { return ids[0]; }
    int16_t back() const { return ids[count - 1]; }
  };
  Chain sweepsOf(const SwpSwWin& w) const;

  const SwpPorts& ports() const { return ports_; }
  // What the model tells its views instead of calling them.
  SweepChanges& changes() { return changes_; }
  const SweepChanges& changes() const { return changes_; }

  // ---- defaults that new sweep windows copy (the settings file's "sweep" section) -----------
  SwpWin defaultWin{};
  SwpSwWin defaultSwWin{};
  // The default colours of sweeps 1 to 4 of a window (index 0 unused).
  std::array<int32_t, 5> SwSweepColors{};
  // The resistance and reactance values of the Smith-chart grid.
  std::array<double, 6> SwSmithResistance{};
  std::array<double, 6> SwSmithReactance{};
  // Off while a remote-control command recalls a dataset, a sweep or the screen in black and
  // white: new sweep windows then take the black-and-white colours.
  bool SwColorMode = true;

  // ---- records and accessors ---------------------------------------------------------------
  int16_t SwGetRgId(int16_t swId) const;
  static int16_t SwRgIdOfSweep(int16_t swId) { return swId > 0 ? int16_t(swId - 1) : int16_t(-1); }
  int16_t SwGetFirstSweep(int16_t winId) const;
  int16_t SwGetActiveSweep(int16_t winId) const;
  void SwSetActiveSweep(int16_t fmId, int16_t swId);
  int16_t SwNewSweep(int16_t winId);
  int16_t SwPdFree(int16_t swId);
  // Takes one of the reserved sweeps beyond the windows' (401 to 404) for work of its own (the
  // fetched screen's status): its plot record reset, outside any chain, with a register. False
  // for other ids.
  bool SwReserveSweep(int16_t swId);
  void SwResetModifiedIfEmpty(int16_t winId);
  int32_t SwGetColor(int16_t winId, int16_t index) const;
  void SwSetColor(int32_t color, int16_t winId, int16_t index, bool redraw);
  int32_t SwGetBackgroundColor(int16_t winId) const;
  int32_t SwGetWindowTextColor(int16_t winId) const;
  int32_t SwGetTextColor(int16_t fmId) const;
  double SwGetMeasDate(int16_t winId) const;
  int16_t SwGetMarkerLineOffset(PictureBox& box, int16_t fmId, int16_t marker, bool extra) const;
  double SwClampToXRange(int16_t winId, double x, int16_t steps) const;
  // The smallest x start and largest x stop over the registers of a window's sweeps; the missing
  // value (negative for the maximum) when it has none.
  double SwGetXMin(int16_t winId) const;
  double SwGetXMax(int16_t winId) const;

  // The first channel-table entry a sweep window shows (0 to 128); 0 for an index outside the
  // table.
  int16_t SwGetCdctFirstEntry(int16_t fmId) const;
  void SwSetCdctFirstEntry(int16_t fmId, int32_t entry);

  // ---- registers -------------------------------------------------------------------------------
  // Empties the register of a sweep (its blocks freed first) and gives its header the ids;
  // answers the register id.
  int16_t SwRgInit(int16_t swId);
  // Frees the register's sample blocks; every y series is left with 0 points and the state
  // swp::kSeriesFreed.
  void SwRgFree(int16_t rgId);

  // ---- display settings and sweep tests --------------------------------------------------------
  void SwInitSmithCircleValues();
  bool SwIsValidSweep(int16_t swId) const;
  bool SwHasNoSweeps(int16_t winId) const;

  // ---- windows for sweeps
  // ------------------------------------------------------------------------ Chooses a window for a
  // loader (a reused target or a new one), prepares its records and first sweep and loads its form;
  // 0 when there is none.
  int16_t SwGetWinId(int16_t source, const std::array<int32_t, 8>& placement, bool& keep,
                     int16_t target, int32_t matchSweeps);
  void SwInitSweepWindow(int16_t fmId, int16_t winId, bool keep);
  int16_t SwAddSweep(int16_t winId, int16_t after, bool keep);
  int16_t SwGetNrOfSweeps(int16_t winId) const;
  void SwFreeWindowSweeps(int16_t winId);
  bool SwCanCombineWindows(int16_t source, int16_t target, bool acceptEmpty) const;
  // The windows of the window module's print list that can take a sweep of the source.
  std::vector<int16_t> SwBuildCopyTargetList(int16_t source) const;
  void SwCloseWindowForm(int16_t winId);

 private:
  SwpPorts ports_;
  SweepChanges changes_;
  SampleBlocks& blocks_;
  // By id (index 0 unused); on the heap, the tables are large.
  std::vector<SwpWin> winTab_ = std::vector<SwpWin>(swp::kWindows + 1);
  std::vector<SwpSwWin> swWinTab_ = std::vector<SwpSwWin>(swp::kSweepWindows + 1);
  std::vector<SwpSwPlot> plotTab_ = std::vector<SwpSwPlot>(swp::kSweeps + 1);
  std::vector<int16_t> cdctFirstEntry_ = std::vector<int16_t>(swp::kSweepWindows + 1);
  std::vector<std::unique_ptr<Register>> registers_ =
      std::vector<std::unique_ptr<Register>>(swp::kSweeps);
};

// Window ids are 1 to 200.
inline bool WinIsValidId(int16_t winId) {
  return winId > 0 && winId <= swp::kWindows;
}

}  // namespace vdk
