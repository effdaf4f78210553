#include "modules/present/itemLists.h"

#include <algorithm>
#include <bitset>
#include <initializer_list>

#include "modules/shell/instrumentMode.h"
#include "modules/shell/lang.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swp.h"

namespace vdk {
namespace {

// Where a line goes: the screen panes, the status text, the CSV export.
constexpr unsigned S = 1, T = 2, C = 4;
constexpr unsigned SC = S | C, SCT = S | C | T, ST = S | T, CT = C | T;

constexpr int32_t kOperator = 11003;
constexpr int32_t kBnc1Mode = 10962;
constexpr int32_t kEmpty = 10714;

class Lines {
 public:
  Lines(ItemList& out, const Lang& lang, int16_t target)
      : out_(out), lang_(lang), bit_(Bit(target)) {}

  void add(int32_t id, unsigned where, int32_t label = 0) {
    if ((where & bit_) == 0 || out_.size() >= kMaxItemLines) return;
    out_.push_back({id, lang_.LangGetStr(label != 0 ? label : id), {}, {}, {}});
  }
  void add(std::initializer_list<int32_t> ids, unsigned where) {
    for (int32_t id : ids) add(id, where);
  }
  void range(int32_t first, int32_t last, unsigned where) {
    for (int32_t id = first; id <= last; ++id) add(id, where);
  }

 private:
  static unsigned Bit(int16_t target) {
    switch (target) {
      case kTargetScreen:
        return S;
      case kTargetStatus:
        return T;
      case kTargetCsv:
        return C;
      default:
        return 0;
    }
  }
  ItemList& out_;
  const Lang& lang_;
  unsigned bit_;
};

// The switches f1..f23 of the spectrum block that a use turns off.
using Switches = std::bitset<24>;
Switches Off(std::initializer_list<int> numbers) {
  Switches s;
  for (int n : numbers) s.set(static_cast<size_t>(n));
  return s;
}

void SpectrumBlock(Lines& l, int16_t programType, const Switches& off) {
  const auto on = [&off](int n) { return !off.test(static_cast<size_t>(n)); };
  if (on(1)) l.add(11066, SC);
  if (on(2)) l.add(11052, SC);
  if (on(3)) l.add(11020, SCT);
  if (on(4)) l.add(10929, SCT);
  if (on(5)) l.add(10717, SCT);
  if (on(6)) l.add(10922, SCT);
  if (on(7)) l.add(10731, SCT);
  if (on(8)) l.add(11019, SCT);
  if (on(9)) l.add(10933, SCT);
  l.add({10735, 10737}, SCT);
  l.add(10738, C);
  l.add(10788, SC);
  l.add({10749, 10782}, SCT);
  if (programType == 2 && on(10)) l.add(10928, SCT);
  if (programType == 3 && on(11)) l.add(10725, SCT);
  l.add(10981, SCT);
  if (on(23)) l.add(10987, SCT);
  if (on(12)) l.add(10741, SCT);
  if (on(13)) l.add(10742, SCT);
  if (on(14)) l.add(10743, SCT);
  if (on(17)) l.add(10756, SCT);
  if (on(18)) l.add(10764, SCT);
  if (on(19)) l.add(10765, SCT);
  if (on(15)) l.add(10768, SCT);
  if (on(16)) l.add(11099, SCT);
  l.add(11116, SCT);
  if (on(20)) l.add(10898, SC);
  if (on(21)) l.add({10997, 10998}, SC);
  if (on(22)) l.add({10916, 10917}, SCT);
}

// The DVB spectrum list up to the trace detector (shared with the TV emission mask).
void DvbSpectrumHead(Lines& l, const Register& r) {
  l.add(11211, SCT);
  l.add({11066, 11052}, SC);
  l.add(11020, SCT);
  l.add(r.RgDvbDob.standard == 2 ? 12134 : 11137, SCT);
  l.add({10717, 10922, 10731, 10735, 10737}, SCT);
  l.add(10738, C);
  l.add(10788, SC);
  l.add({10749, 10782, 10725, 10981, 10987, 10741, 10742, 10743, 10756, 10764, 10765, 10768, 11116},
        SCT);
}

void SpectrumSetup(Lines& l, const Register& r, int16_t programType) {
  l.add(10874, SCT);
  switch (r.RgMeasurementSettings.measMode) {
    case 0:
    case 8:
    case 10:
      SpectrumBlock(l, programType, Off({3, 4, 8, 9, 20}));
      break;
    case 9:
      SpectrumBlock(l, programType, Off({3, 4, 8, 9, 20}));
      l.add(11988, SCT);
      break;
    case 1:
      SpectrumBlock(l, programType, Off({4, 8, 9, 16}));
      break;
    case 2:
      SpectrumBlock(l, programType, Off({8, 9, 16}));
      break;
    case 3:
      SpectrumBlock(l, programType, Off({3, 4, 7, 9, 16}));
      break;
    case 7:
      SpectrumBlock(l, programType, Off({3, 4, 8, 9, 12, 16}));
      l.add(11966, S);
      break;
    case 6:
      SpectrumBlock(l, programType, Off({3, 4, 8, 9, 16}));
      l.range(11704, 11775, C);
      l.range(11660, 11666, C);
      break;
    case 5:
      DvbSpectrumHead(l, r);
      l.add({12027, 12028}, SCT);
      l.add(10898, SCT, 13131);
      l.add({10997, 10998}, SC);
      l.add({10916, 10917}, SCT);
      l.range(12023, 12026, C);
      break;
    case 11:
      DvbSpectrumHead(l, r);
      l.add(12035, SCT);
      l.add({10997, 10998}, SC);
      l.add({10916, 10917}, SCT);
      break;
    default:  // carrier to noise and unknown modes: no block
      break;
  }
  l.add({11990, 11991, 11994, 11995}, SCT);
  if (programType == 3) l.add(kBnc1Mode, SCT);
  l.add(10918, C);
}

void TvSetup(Lines& l, const Swp& swp, const Register& r, int16_t rgId, int16_t programType) {
  l.add({11211, 11068, 11077, 10944, 11052, 11140, 11139, 11137, 11138}, SCT);
  l.add({11243, 11242, 12133}, C);
  l.add(10725, SCT);
  l.add({10981, 10987}, C);
  l.add(11358, SCT);
  if (SwIsDvbMerK(swp, rgId)) {
    l.add({10768, 11116}, SCT);
    l.add(10735, SCT, 10736);
    l.add({10788, 10738}, C);
  }
  if (SwIsDvbAmplPhaseGd(swp, rgId)) {
    l.add({12139, 12135, 12136, 12137, 12138}, SCT);
    l.add({12148, 12149}, C);
    l.add(12160, SC);
    l.add(r.RgChannelAnalysisTraceSettings.display == 0 ? 12161 : 12162, SC);
  }
  l.add({11615, 11614, 11616, 11618}, C);
  l.range(11619, 11624, C);
  l.add({11637, 11631, 11617}, C);
  l.add(10898, SCT, 13131);
  l.add({10916, 10917}, SCT);
  if (programType == 3) l.add(kBnc1Mode, SCT);
}

bool WindowHasGps(const Swp& swp, int16_t swId) {
  const SwpSwPlot* p = swp.plot(swId);
  const SwpSwWin* w = p ? swp.swWin(p->fmId) : nullptr;
  if (!w) return false;
  for (int16_t s : swp.chain(*w))
    if (const Register* r = swp.regOfSweep(s); r && r->RgGPSSettings.gpsState != 0) return true;
  return false;
}

// The channel-power line of spectrum and DVB spectrum results.
void ChannelPowerLine(Lines& l, const Register& r) {
  const bool max = r.RgMeasurementSettings.channelPowerMode == 1;
  if (r.RgMeasurementSettings.channelPowerUnit == 22)
    l.add(max ? 11026 : 11025, SC);
  else
    l.add(max ? 11028 : 11027, SC);
}

// Nine items per emission-mask range: 11784 up to 11784 + 9 N - 1.
void SemRanges(Lines& l, const Register& r) {
  const int n = std::clamp<int>(r.RgSEMSettings.segmentCount, 0, kMaxSemRanges);
  if (n > 0) l.range(11784, 11784 + 9 * n - 1, C);
}

void SpectrumResults(Lines& l, const Register& r) {
  switch (r.RgMeasurementSettings.measMode) {
    case 1:
      ChannelPowerLine(l, r);
      break;
    case 2:
      l.add(11037, SC);
      break;
    case 3:
      l.add(11029, SC);
      break;
    case 9:
      l.add(11986, SC);
      break;
    case 8:
      l.add({11971, 11970}, SC);
      break;
    case 4:
      l.add(11039, SC);
      break;
    case 5:
      ChannelPowerLine(l, r);
      l.add({11036, 11033, 11030}, SC);
      l.add(11037, SC, 12030);
      l.add(11039, SC);
      l.add({11031, 11032, 11034, 11035}, C);
      break;
    case 6:
      l.range(11668, 11703, C);
      l.add(11667, C);
      break;
    case 7:
      l.add(11964, SC);
      l.add(11967, ST);
      SemRanges(l, r);
      break;
    case 11:
      l.add(11025, SC);
      l.add(11967, ST);
      SemRanges(l, r);
      break;
    default:
      break;
  }
  l.add({11023, 11024, 11067}, SC);
}

// A DVB-T/H result's label: plain or starred by its state, and the high- or low-priority
// variant when the stream is hierarchical.
struct Variants {
  int32_t plain, starred, hp, hpStarred, lp, lpStarred;
};

void TvResults(Lines& l, const Swp& swp, const Register& r, int16_t rgId) {
  const SwpMtDvbDob& d = r.RgDvbDob;
  const uint8_t kind = r.RgDvbSettings.tvMeasKind;
  const bool shown = kind == 1 || kind == 4 || kind == 5 || kind == 6;
  const unsigned sc = shown ? SC : C;
  const auto decoder = [&l] { l.range(12167, 12180, C); };

  l.add(11241, C);
  if (d.standard == 0) {
    l.add({11168, 11176, 11078, 11185, 11186, 11229, 11230, 11231}, SC);
    l.range(11236, 11239, SC);
  } else if (d.standard == 1) {
    l.add(12011, SC);
    l.range(12014, 12018, SC);
    l.add({11369, 12019, 12020, 12021, 12022}, SC);
  } else {
    l.add({12077, 12087, 12089, 12091}, SC);
    l.range(12092, 12105, SC);
    l.add(12106, SC);
  }
  if (SwIsDvbMerK(swp, rgId)) {
    l.add({11363, 11364, 11365}, C);
    if (d.standard == 2) l.add(11367, SC);
  } else if (SwIsDvbAmplPhaseGd(swp, rgId)) {
    l.add(12156, SC);
    l.add(r.RgChannelAnalysisTraceSettings.display == 0 ? 12157 : 12158, SC);
    l.add(12159, C);
  }
  if (shown) l.add(kEmpty, S);
  const uint8_t unit = r.RgDvbSettings.amplitudeUnit;
  l.add(unit == 22 || unit == 4 || unit == 37 ? 11356 : 11357, sc);
  l.add(12916, sc);

  if (d.standard == 1) {
    l.add({11249, 11164, 11176, 11252, 11266, 11267, 11248, 11276, 11278, 11279, 11280}, sc);
    if (kind == 1) {
      l.add(kEmpty, shown ? S : 0u);
      l.add({11369, 11373, 11198, 11277, 11290, 11303}, SC);
    } else if (kind == 0) {
      l.range(12036, 12053, C);
    } else if (kind == 7) {
      decoder();
    }
    return;
  }
  if (d.standard != 0) {
    l.add({11247, 11253, 11168, 12082, 11176, 12080, 12078, 11092, 12055, 12057, 11248,
           12059, 12061, 12063, 12065, 12067, 12069, 12071, 12073, 12075, 12086},
          sc);
    if (kind == 1) l.add({12088, 12090}, sc);
    if (kind == 7) decoder();
    return;
  }
  // DVB-T/H.
  if (kind == 7) decoder();
  l.add(11247, sc);
  if (!shown) l.add(11252, C);
  l.add(11208, C);
  l.add({11264, 11267}, sc);
  const auto starred = [&](uint8_t state, int32_t plain, int32_t star) {
    l.add(state == 4 ? star : plain, sc);
  };
  starred(d.merRmsState[0], 11268, 11269);
  starred(d.merPeakState[0], 11270, 11271);
  starred(d.evmRmsState, 11281, 11282);
  starred(d.evmPeakState, 11283, 11284);
  l.add(11248, sc);
  const bool hierarchical = d.hierarchy != 0;
  const bool high = d.bitstream == 0;
  const auto variant = [&](uint8_t state, const Variants& v) {
    const bool star = state == 4;
    int32_t id = star ? v.starred : v.plain;
    if (hierarchical) id = high ? (star ? v.hpStarred : v.hp) : (star ? v.lpStarred : v.lp);
    l.add(id, sc);
  };
  variant(d.berViterbiState[0], {11289, 11293, 11292, 11295, 11291, 11294});
  variant(d.berReedSolomonState[0], {11302, 11306, 11305, 11308, 11304, 11307});
  variant(d.perState[0], {11318, 11321, 11320, 11323, 11319, 11322});
  variant(d.packetErrorsState[0], {11330, 11333, 11332, 11335, 11331, 11334});
  variant(d.tsBitrateState[0], {11343, 11346, 11345, 11348, 11344, 11347});
}

}  // namespace

std::vector<int32_t> ItemIds(const ItemList& list) {
  std::vector<int32_t> ids;
  ids.reserve(list.size());
  for (const ItemLine& line : list) ids.push_back(line.id);
  return ids;
}

ItemList SwMeasSetupLabsInit(const Swp& swp, const Lang& lang, int16_t swId, int16_t target) {
  ItemList out;
  const int16_t rgId = swp.SwGetRgId(swId);
  const Register* r = swp.reg(rgId);
  if (!r) return out;
  Lines l(out, lang, target);
  const int16_t programType = lang.programType();
  const InstrumentMode mode = InstrumentModeOf(r->RgAdminSettings.instrumentMode);
  if (mode == InstrumentMode::None) {
    l.add(kOperator, CT);
    return out;
  }
  l.add({11002, 11005, 11006}, SC);
  if (WindowHasGps(swp, swId)) l.add({11458, 11457}, SCT);
  l.add({10936, 11004, 10863}, SCT);
  switch (mode) {
    case InstrumentMode::Spectrum:
      SpectrumSetup(l, *r, programType);
      break;
    case InstrumentMode::Network:
      l.add({10881, 11159, 10733, 11152, 10963}, SCT);
      l.add({12005, 12006, 11052}, SC);
      SpectrumBlock(l, programType, Off({1, 2, 3, 4, 8, 9, 13, 16, 20, 21, 22}));
      if (programType == 3) l.add(kBnc1Mode, SCT);
      l.add({10997, 10998}, SC);
      break;
    case InstrumentMode::Distance:
      l.add({10893, 11997, 10733}, SCT);
      l.add(11152, C);
      SpectrumBlock(l, programType, Off({1, 2, 3, 4, 8, 9, 16, 20, 21, 22}));
      if (programType == 3) l.add(kBnc1Mode, SCT);
      l.add({10906, 10901, 10914}, SC);
      l.range(10902, 10905, C);
      break;
    case InstrumentMode::PowerMeter:
      l.add({11387, 11379, 11380, 11381, 11383, 11421, 11410}, SCT);
      if (programType == 3) l.add(kBnc1Mode, SCT);
      break;
    case InstrumentMode::Tv:
      TvSetup(l, swp, *r, rgId, programType);
      break;
    case InstrumentMode::Wcdma:
      l.add({11469, 10717, 10735}, SCT);
      l.add({10788, 10738}, C);
      l.add({10737, 10749, 10782, 10928, 10768, 11459, 11463}, SCT);
      l.add(11467, C);
      break;
    case InstrumentMode::Cdma2000:
      if (const uint8_t m = r->RgMeasurementSettings.measMode; m >= 1 && m <= 3)
        l.add({11471, 10717, 10735, 10737, 10749, 10782, 10928, 10756, 10768, 11540, 11545, 11608,
               11530, 11527},
              SCT);
      break;
    case InstrumentMode::CableTest:
      l.add({10881, 11159, 10733, 11152}, SCT);
      l.add({12005, 12006}, SC);
      l.add({10717, 10731, 10735}, SCT);
      l.add(10738, C);
      l.add(10788, SC);
      l.add({10782, 12004, 10741, 10756, 10765}, SCT);
      l.add({11116, 10723, 10724}, C);
      l.add({10906, 10914}, SC);
      l.add(12007, SC, 12008);
      l.add(12009, SC, 12010);
      break;
    default:
      l.add(11002, SCT);
      break;
  }
  l.add(kOperator, CT);
  return out;
}

ItemList SwMeasResultsLabsInit(const Swp& swp, const Lang& lang, int16_t swId, int16_t target) {
  ItemList out;
  const int16_t rgId = swp.SwGetRgId(swId);
  const Register* r = swp.reg(rgId);
  if (!r) return out;
  Lines l(out, lang, target);
  const uint8_t format = r->RgMeasurementSettings.measFormat;
  switch (InstrumentModeOf(r->RgAdminSettings.instrumentMode)) {
    case InstrumentMode::None:
      break;
    case InstrumentMode::Spectrum:
      SpectrumResults(l, *r);
      break;
    case InstrumentMode::Network:
      if (format == 6) l.add(11038, SC);
      if (format == 1 || format == 2) l.add(11110, C);
      if (r->RgMeasurementSettings.measMode == 2) l.range(11450, 11454, C);
      l.add({11023, 11024, 11067}, SC);
      break;
    case InstrumentMode::Distance:
      l.add(11067, SC);
      if (format == 6) l.add(11038, C);
      break;
    case InstrumentMode::PowerMeter: {
      l.add(11440, S);
      const SwpSuPowerMeterSettings& pm = r->RgPowerMeterSettings;
      if (SwIsDirectionalPowerSensor(swp, rgId)) {
        l.add(pm.forwardMeasMode == 1 ? 11441 : 11442, C);
        const uint8_t u = pm.reflectedDisplayUnit;
        l.add(u == 26 ? 11444 : u == 25 ? 11445 : 11443, C);
      } else {
        l.add(11440, C);
      }
      break;
    }
    case InstrumentMode::Tv:
      TvResults(l, swp, *r, rgId);
      break;
    case InstrumentMode::Wcdma:
      l.add({11477, 11478, 11481, 11487, 11490}, C);
      l.range(11491, 11494, C);
      l.range(11496, 11501, C);
      l.range(11505, 11513, C);
      break;
    case InstrumentMode::Cdma2000: {
      const bool total = r->RgCDMA2000Settings.value12 == 1;
      const uint8_t m = r->RgMeasurementSettings.measMode;
      if (m == 3) {
        l.add({11517, 11518, 11519, 11521, 11522, 11523, 11524, 11531, 11546}, C);
        l.add(total ? 11547 : 11548, C);
        l.add({11534, 11549}, C);
        l.add(total ? 11550 : 11551, C);
      } else if (m == 1) {
        l.add(11517, SC);
        l.add(total ? 11552 : 11553, SC);
        l.add(total ? 11554 : 11555, SC);
        l.add(total ? 11556 : 11557, SC);
        l.add(11521, SC);
        l.add({11518, 11523}, SCT);
      }
      break;
    }
    case InstrumentMode::CableTest:
      if (format == 6) l.add(11038, SC);
      break;
    default:
      l.add(11005, SCT);
      break;
  }
  return out;
}

bool SwIsTraceShowable(const Swp& swp, int16_t rgId) {
  const Register* r = swp.reg(rgId);
  if (!r) return false;
  if (!SwIsSmithChart(swp, rgId) && !SwIsVectorVoltmeter(swp, rgId)) return true;
  const uint8_t format = r->RgMeasurementSettings.measFormat;
  return format != 1 && format != 7;
}

bool SwIsTraceShown(const Swp& swp, int16_t rgId) {
  return SwIsMemTraceOn(swp, rgId);
}

int16_t SwGetNrOfShownSweeps(const Swp& swp, int16_t fmId) {
  const SwpSwWin* w = swp.swWin(fmId);
  if (!w) return 0;
  int16_t n = 0;
  for (int16_t s : swp.chain(*w))
    if (SwIsTraceShown(swp, swp.SwGetRgId(s))) ++n;
  return n;
}

QString SwGetSetupTextPrefix(const Swp& swp, const Lang& lang, int16_t fmId, int16_t swId) {
  const SwpSwWin* w = swp.swWin(fmId);
  if (!w) return {};
  for (int16_t s : swp.chain(*w))
    if (SwIsTraceShown(swp, swp.SwGetRgId(s)))
      return s == swId ? lang.LangGetStr(11001) : QString();
  return {};
}

}  // namespace vdk
