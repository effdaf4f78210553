// The digital-TV standard ("DvbStandard", ".DVBSTD"): the preset of a digital-TV measurement,
// its TV standard, spectrum settings and demodulator settings.
//
// Unlike the other standards it stores every member always (named or not, valid or not) and
// reading in place empties only the type name: name, description, version and every other
// member keep their values where the source lacks them. Stored members: 0, 1, 2 and 5 as every
// standard (Standard.h), then the member table below (4 TimeStamp with code 9, enumerations 20,
// doubles 13, bools 0, DecodedPLPID 2). UseChannelBandwidth is not stored.
//
// TimeStamp changes on every successful loadFile: it takes the standard clock (seconds since the
// epoch, low 32 bits), or the stored value + 1 when that equals the clock, so a loaded standard
// never carries the time stamp of its file.
#pragma once

#include <cstdint>
#include <filesystem>

#include "Runtime/Unit.h"
#include "Serialization/Stream.h"
#include "tables/Standard.h"
#include "values/Enumerations.h"

// X(id, Type, Name, initial, rule); F: the same for the members without accessors.
#define KDL_DVB_STANDARD_MEMBERS(X, F)                                                            \
  F(4, ::Sys::Serialization::ULongInt, TimeStamp, 0, true)                                        \
  X(6, ::Sys::Ta::Enum::TvStandard::Type, TvStandard, 1,                                          \
    TvStandard != ::Sys::Ta::Enum::TvStandard::None)                                              \
  X(10, OffOnType, AutoResolutionBandwidth, 0, true)                                              \
  X(11, OffOnType, AutoVideoBandwidth, 0, true)                                                   \
  X(12, OffOnType, AutoSweepTime, 0, true)                                                        \
  X(13, double, ResolutionBandwidth, 0,                                                           \
    On(AutoResolutionBandwidth) || OneOf(kStandardRbwSet, ResolutionBandwidth))                   \
  X(14, double, VideoBandwidth, 0,                                                                \
    On(AutoVideoBandwidth) || OneOf(kStandardRbwSet, VideoBandwidth))                             \
  X(15, double, SweepTime, 0, On(AutoSweepTime) || InRange(SweepTime, 0.000001, 1000))            \
  X(16, ::TraceDetector, TraceDetector, 0, On(AutoTraceDetector) || IsDetector(TraceDetector))    \
  X(17, double, ChannelBandwidth, 0, IsChannelBandwidth(ChannelBandwidth, TvStandard))            \
  X(18, ::Sys::Unit::Type, PowerUnit, 1, OneOf(kDvbPowerUnitSet, PowerUnit))                      \
  X(19, ::Sys::Ta::Enum::DemodBitStream::Type, Bitstream, 1, IsItem(Bitstream))                   \
  X(20, ::Sys::Ta::Enum::DemodSymbolLoop::Type, SymbolLoop, 1, IsItem(SymbolLoop))                \
  X(21, ::Sys::Ta::Enum::DemodChannelAdaption::Type, ChannelAdaption, 1, IsItem(ChannelAdaption)) \
  X(22, ::Sys::Ta::Enum::DemodLockCondition::Type, LockCondition, 0, IsItem(LockCondition))       \
  X(23, OffOnType, AutoSpan, 0, true)                                                             \
  X(24, double, Span, 0, On(AutoSpan) || InRange(Span, 0, kLargestDouble))                        \
  F(25, OffOnType, AutoTraceDetector, 0, true)                                                    \
  X(26, bool, FFTWindowPositionAuto, true, true)                                                  \
  X(27, double, FFTWindowPosition, 0,                                                             \
    FFTWindowPositionAuto || InRange(FFTWindowPosition, -50, 50))                                 \
  X(28, ::Sys::Ta::Enum::SidebandPosition::Type, SidebandPosition, 0, IsItem(SidebandPosition))   \
  X(29, bool, DecodedPLPIDAuto, true, true)                                                       \
  X(30, uint8_t, DecodedPLPID, 0, true)                                                           \
  X(31, ::Sys::Ta::Enum::DemodDvbt2Profile::Type, DVBT2Profile, 0, IsItem(DVBT2Profile))

namespace Kdl::Ta::Dvb {

// The calendar time the digital-TV standards stamp a load with: seconds since the epoch, low 32
// bits.
using StandardClock = uint32_t (*)();
// Installs the clock (null: the system clock) and returns the one it replaces.
StandardClock SetStandardClock(StandardClock clock);

class DVBStandard : public Kdl::SA::Standard {
 public:
  // The allowed values of the rules (not stored): the power units dBm, dBmV, dBuV, V, W, dBuV/m,
  // dBuA/m, V/m and W/m^2, and the channel bandwidths in Hz.
  static constexpr std::array<Sys::Unit::Type, 9> kDvbPowerUnitSet = {
      Sys::Unit::dBm,    Sys::Unit::dBmV,   Sys::Unit::dBuV,   Sys::Unit::Volt,   Sys::Unit::Watt,
      Sys::Unit::dBuV_m, Sys::Unit::dBuA_m, Sys::Unit::Volt_m, Sys::Unit::Watt_m2};
  static constexpr std::array<double, 5> kChannelBandwidthSet = {1700000, 5000000, 6000000, 7000000,
                                                                 8000000};

  DVBStandard();

  KDL_DVB_STANDARD_MEMBERS(KDL_STANDARD_ACCESSORS, KDL_STANDARD_NO_ACCESSORS)
  // Read by the digital-TV standard mediator only; always true.
  bool getUseChannelBandwidth() const { return UseChannelBandwidth; }

  // Every rule of the member table; the channel bandwidth is one of the set, at least 5 MHz
  // unless the TV standard is DVB-T2 (item 3), and at most 8 MHz.
  bool hasValidValues() const override;
  void loadFile(const std::filesystem::path& file) override;
  // The time stamp of the load (see above).
  void afterLoad() override;

  // Every member, both ways, always.
  void registerMembers(Sys::Serialization::MemberMap& map) override;
  void registerUnserializeMembers(Sys::Serialization::MemberMap&) override {}
  void registerSerializeMembers(Sys::Serialization::MemberMap&) override {}
  bool readMembersDirect(Sys::Serialization::Source& source) override;
  // Empties the type name only.
  void beforeUnserialize() override;

 protected:
  void registerOwn(Sys::Serialization::MemberMap& map) override;
  // Writes whatever it holds.
  void checkWritable() override {}

 private:
  KDL_DVB_STANDARD_MEMBERS(KDL_STANDARD_FIELD, KDL_STANDARD_FIELD)
  bool UseChannelBandwidth = true;
};

}  // namespace Kdl::Ta::Dvb
