// The sweep-window document: the window record, the sweep-window record and four sweeps. A sweep
// holds its plot record and two copies of every register, settings and result record; it is
// stored as a composite of the records in ascending member id order (the ids of
// MEDAX_SWEEP_MEMBERS; records without an id are never stored). The document is the root of a
// sweep-window file: 0 SwpWin, 1 SwpSwWin, 2 a collection of the four sweeps.
//
//   Kdl::Api::SweepDocument& doc = Kdl::Api::CurrentSweepWindow();
//   doc.reset();
//   doc.sweep(0)->SuAdminSettings.at(1).copyIn(record);
//   Sys::Serialization::SaveFile(doc.window(), path, Sys::Serialization::kCreatorPlx4View);
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "Serialization/Serializeable.h"
#include "api/Records.h"

namespace Kdl::Api {

// The records of a sweep in two copies: X(name, Record, id of copy 0 or -1 for none). Copy 1 is
// stored under id + 1. The names are those of the exports (SweepFileWindowSet<name>).
// clang-format off
#define MEDAX_SWEEP_MEMBERS(X) \
  X(SwRg, SwpSwRg, 1) \
  X(SuAdminSettings, SwpSuAdminSettings, 10) \
  X(SuFrequencySettings, SwpSuFrequencySettings, 12) \
  X(SuAmplitudeSettings, SwpSuAmplitudeSettings, 14) \
  X(SuBandwidthSettings, SwpSuBandwidthSettings, 16) \
  X(SuSweepSettings, SwpSuSweepSettings, 18) \
  X(SuTraceSettings, SwpSuTraceSettings, 20) \
  X(SuLineSettings, SwpSuLineSettings, 22) \
  X(SuMeasurementSettings, SwpSuMeasurementSettings, 24) \
  X(SuMarkerSettings, SwpSuMarkerSettings, 26) \
  X(SuDvbSettings, SwpSuDvbSettings, 28) \
  X(SuPowerMeterSettings, SwpSuPowerMeterSettings, 30) \
  X(SuGPSSettings, SwpSuGPSSettings, 32) \
  X(SuWCDMASettings, SwpSuWCDMASettings, 34) \
  X(SuACPACLRSettings, SwpSuAcpAclrSettings, 36) \
  X(SuSEMSettings, SwpSuSEMSettings, 38) \
  X(SuCDMA2000Settings, SwpSuCDMA2000Settings, 40) \
  X(SuChannelAnalysisTraceSettings, SwpSuChannelAnalysisTraceSettings, 43) \
  X(MtChannelPowerDob, SwpMtChannelPowerDob, 100) \
  X(MtOccupiedBwDob, SwpMtOccupiedBwDob, 102) \
  X(MtTdmaPowerDob, SwpMtTdmaPowerDob, 104) \
  X(MtCarrierNoiseDob, SwpMtCarrierNoiseDob, 106) \
  X(MtCableLossDob, SwpMtCableLossDob, 108) \
  X(MtMarkerDob, SwpMtMarkerDob, 110) \
  X(MtLimitLineDob, SwpMtLimitLineDob, 112) \
  X(MtElectricalCableLengthDob, SwpMtElectricalCableLengthDob, 114) \
  X(MtDvbDob, SwpMtDvbDob, 116) \
  X(MtShoulderAttenuationDob, SwpMtShoulderAttenuationDob, 118) \
  X(MtPowerMeterDob, SwpMtPowerMeterDob, 120) \
  X(MtVectorVoltMeterDob, SwpMtVectorVoltMeterDob, 122) \
  X(MtWCDMADob, SwpMtWCDMADob, 124) \
  X(MtDvbEchoPattern, SwpMtDvbEchoPattern, 126) \
  X(MtSEMDob, SwpMtSEMDob, 128) \
  X(MtHarmonicDistortionDob, SwpMtHarmonicDistortionDob, 130) \
  X(MtAMModulationDepthDob, SwpMtAMModulationDepthDob, 132) \
  X(MtCDMA2000Dob, SwpMtCDMA2000Dob, 134) \
  X(MtMpegDob, SwpMtMpegDob, 136) \
  X(MtACPACLRDob, SwpMtAcpAclrDob, -1) \
  X(SuDvbMpegDecoderSettings, SwpSuDvbMpegDecoderSettings, -1)
// clang-format on

// The bytes of a cleared record of kind R: every byte 0, then the record's own reset (bytes that
// no reset names are 0 too). Taken once: a reset stores fixed values and never reads the record,
// so one copy of these bytes clears a record, where zeroing it and then applying its reset
// copied each of its reset ranges in turn (for the code-domain result, a range per channel field).
template <class R>
const R& ClearedImage() {
  static const std::unique_ptr<const R> image = [] {
    auto record = std::make_unique<Swp::Record<R>>();
    std::memset(static_cast<void*>(&record->data()), 0, sizeof(R));
    record->reset();
    auto bytes = std::make_unique<R>();
    record->copyOut(*bytes);
    return std::unique_ptr<const R>(std::move(bytes));
  }();
  return *image;
}

// Every byte 0, then the record's own reset.
template <class R>
void ClearRecord(Swp::Record<R>& record) {
  record.copyIn(ClearedImage<R>());
}

// Copy 0 and copy 1 of one record kind.
template <class R>
class RecordPair {
 public:
  // Copy 0 for 0, copy 1 for any other value.
  Swp::Record<R>& at(int16_t copy) { return copy == 0 ? copies_[0] : copies_[1]; }
  void clear() {
    for (auto& c : copies_) ClearRecord(c);
  }

 private:
  std::array<Swp::Record<R>, 2> copies_;
};

class SwpSweep : public Sys::Serialization::Serializeable {
 public:
  SwpSweep() { reset(); }
  void reset();
  void registerMembers(Sys::Serialization::MemberMap& map) override;

  Swp::Record<SwpSwPlot> SwPlot;
#define MEDAX_SWEEP_MEMBER(name, Record, id) RecordPair<Record> name;
  MEDAX_SWEEP_MEMBERS(MEDAX_SWEEP_MEMBER)
#undef MEDAX_SWEEP_MEMBER
};

inline constexpr int kSweepCount = 4;

class SwpSweepWindow : public Sys::Serialization::Serializeable {
 public:
  SwpSweepWindow() { reset(); }
  void reset();
  void registerMembers(Sys::Serialization::MemberMap& map) override;

  Swp::Record<SwpWin> Win;
  Swp::Record<SwpSwWin> SwWin;
  std::array<SwpSweep, kSweepCount> sweeps;
};

// The document and the staged bytes of a drag (stream A sweep 0, stream B sweep 1).
class SweepDocument {
 public:
  void reset() { window_.reset(); }
  SwpSweepWindow& window() { return window_; }
  // Sweep s, or null outside 0 to 3.
  SwpSweep* sweep(int16_t s) {
    return s >= 0 && s < kSweepCount ? &window_.sweeps[static_cast<size_t>(s)] : nullptr;
  }

  // Writes the document as a sweep-window file; the target changes only when all is written.
  void save(const std::filesystem::path& file);
  // Reads a sweep-window file into the document.
  void load(const std::filesystem::path& file);

  // Stages mode 1 or 2 and answers the block length; any other mode stages nothing and
  // answers -1.
  int32_t createDrag(int16_t mode);
  // The staged bytes of a block of `length` bytes (length >= 1) in mode 1 or 2.
  void getDrag(uint8_t* block, int32_t length, int16_t mode) const;
  // Reads a dropped block (length >= 1); answers its mode byte.
  int16_t setDrag(const uint8_t* block, int32_t length);

 private:
  SwpSweepWindow window_;
  std::string streamA_;
  std::string streamB_;
};

// The one document of the process.
SweepDocument& CurrentSweepWindow();

// The limit test of a register's trace 1 against limit line kind 2 or 3: 2 within, 1 violated,
// 0 no result; `touchStatus` false when the status stays as it was (no limit block, another kind
// or test).
struct LimitResult {
  int16_t result = 0;
  bool touchStatus = false;
};
LimitResult TestLimitLine(const SwpSwRg& rg, int16_t kind, int16_t test);

}  // namespace Kdl::Api

namespace Kdl::SA {
class LimitLineSetting;
}

namespace Kdl::Api {

// Samples the setting's limit line into limit line kind 2 or 3 of the register over start to
// stop (pointCount: the longer curve of trace 1); the block is made by the allocation rule of
// SwpSmpsAllocAndLock and belongs to the register's holder. An empty or invalid line, or another
// kind, writes nothing. 0, or 1 when no block can be had.
int16_t SampleLimitLine(const Kdl::SA::LimitLineSetting& setting, SwpSwRg& rg, int16_t kind,
                        double start, double stop);

// Loads a limit-line file, sets its limit type (0 upper, 1 lower, else as stored), fills the
// line-settings entry of the kind (valid and enabled 1) and samples the line over the register's
// x range. Another kind: 1 and nothing written. Load errors pass to the caller.
int16_t SetLimitLine(SwpSwRg& rg, int16_t kind, const std::filesystem::path& file,
                     int16_t limitType, SwpSuLineSettings& lineSettings);

}  // namespace Kdl::Api
