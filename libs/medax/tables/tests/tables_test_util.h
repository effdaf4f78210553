// Helpers of the table tests: whole files, and the bytes every table file begins with.
#pragma once

#include <gtest/gtest.h>
#include <platform/files.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Dump.h"
#include "Encode.h"
#include "Json.h"
#include "tables/ACPStandard.h"
#include "tables/CHPStandard.h"
#include "tables/CableModel.h"
#include "tables/DVBStandard.h"
#include "tables/LimitLine.h"
#include "tables/OBWStandard.h"
#include "tables/SEMStandard.h"
#include "tables/TDMAStandard.h"
#include "tables/Transducer.h"
#include "test_util.h"

namespace tables_test {

using medax_test::FromHex;
using medax_test::Raises;
using medax_test::TempDir;
using medax_test::ToHex;

// Code 15 and "Tavir", code 15 and "Unknown creator", code 17.
inline const std::string kTableHeader =
    "0F 05 00 00 00 54 61 76 69 72 "
    "0F 0F 00 00 00 55 6E 6B 6E 6F 77 6E 20 63 72 65 61 74 6F 72 "
    "11 ";

// The same with the creator "PLX4View" (standard files).
inline const std::string kStandardHeader =
    "0F 05 00 00 00 54 61 76 69 72 "
    "0F 08 00 00 00 50 4C 58 34 56 69 65 77 "
    "11 ";

inline std::string ReadAll(const std::filesystem::path& file) {
  std::string bytes;
  EXPECT_EQ(platform::files::ReadFile(file.string(), bytes), 0) << file;
  return bytes;
}

inline void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
  ASSERT_EQ(platform::files::WriteFileAtomically(file.string(), bytes), 0) << file;
}

// The bytes of the table saved by its saveFile.
template <class Table>
std::string SavedBytes(Table& table, const TempDir& dir) {
  const auto file = dir.path() / "saved.tab";
  table.saveFile(file);
  return ReadAll(file);
}

// Valid samples: named "N", velocity 2e8, one point (1e9 Hz, 3.5).
inline Kdl::SA::CableModel SampleCableModel() {
  Kdl::SA::CableModel m;
  m.setName("N");
  m.setPropagationVelocity(2e8);
  const size_t row = m.insertPoint();
  m.setPointFrequency(row, 1e9);
  m.setPointAttenuation(row, 3.5);
  return m;
}

// Named "L", Hz and dBm, the points as given.
inline Kdl::SA::LimitLine Line(const std::vector<double>& xs, const std::vector<double>& ys,
                               LimitType::Type type = LimitType::Upper) {
  Kdl::SA::LimitLine l;
  l.setName("L");
  l.setLimitType(type);
  for (size_t k = 0; k < xs.size(); ++k) {
    const size_t row = l.insertPoint();
    l.setPointX(row, xs[k]);
    l.setPointY(row, ys[k]);
  }
  return l;
}

// Named "T", unit dB, one direction of (0 Hz, 1) and (1e9 Hz, 2).
inline Sys::SA::Transducer SampleTransducer() {
  Sys::SA::Transducer t(1);
  t.setName(u"T");
  t.setUnit(Sys::Unit::dB);
  t.insertPoint({0, 1}, 0);
  t.insertPoint({1e9, 2}, 0);
  return t;
}

// The container bytes with the root member `id` changed by `edit` (its JSON member object, as
// kxcdump writes it: "id", "type", "value"), or removed when `edit` is null.
inline std::string EditMember(const std::string& bytes, int id,
                              const std::function<void(kxcdump::Json&)>& edit) {
  std::istringstream in(bytes);
  Sys::Serialization::StreamSource<Sys::Serialization::Binary, Sys::Serialization::Versioned>
      source(in, 0);
  kxcdump::Json document = kxcdump::ParseJson(kxcdump::DumpContainer(source));
  auto& root = const_cast<kxcdump::Json&>(*document.find("root")).items;
  for (auto member = root.begin(); member != root.end(); ++member) {
    if (member->find("id")->text != std::to_string(id)) continue;
    if (edit)
      edit(*member);
    else
      root.erase(member);
    break;
  }
  std::ostringstream out;
  {
    Sys::Serialization::StreamDestination<Sys::Serialization::Binary, Sys::Serialization::Versioned>
        destination(out, 0);
    kxcdump::EncodeContainer(document, destination);
  }
  return out.str();
}

// The value of a member's JSON object.
inline kxcdump::Json& ValueOf(kxcdump::Json& member) {
  return const_cast<kxcdump::Json&>(*member.find("value"));
}

// Valid named samples of each standard kind.

// The channel-power values that the channel-power, adjacent-channel and occupied-bandwidth
// samples share: span 1 MHz, RBW 30 kHz, VBW 100 kHz, sweep time 0.1 s, channel 100 kHz wide.
template <class S>
S ChannelPowerSample(const char16_t* name) {
  S s;
  s.setName(name);
  s.setSpan(1e6);
  s.setResolutionBandwidth(30000);
  s.setVideoBandwidth(100000);
  s.setSweepTime(0.1);
  s.setChannelBandwidth(100000);
  return s;
}

inline Kdl::SA::CHPStandard SampleChp() {
  auto s = ChannelPowerSample<Kdl::SA::CHPStandard>(u"CHP");
  s.setPowerUnit(AmptUnit::dBuV);
  return s;
}

// Two adjacent channels in use; transmit spacings 2e5 Hz, adjacent channels 1e5 Hz wide and 2e5
// Hz apart; limits off.
inline Kdl::SA::ACPStandard SampleAcp() {
  auto s = ChannelPowerSample<Kdl::SA::ACPStandard>(u"ACP");
  s.setNofAdjChannels(2);
  for (size_t i = 0; i < Kdl::SA::ACPStandard::kTxChannels; ++i) s.setTxChannelSpacing(i, 2e5);
  for (size_t i = 0; i < Kdl::SA::ACPStandard::kAdjChannels; ++i) {
    s.setAdjChannelBandwidth(i, 1e5);
    s.setAdjChannelSpacing(i, 2e5);
  }
  return s;
}

inline Kdl::SA::OBWStandard SampleObw() {
  return ChannelPowerSample<Kdl::SA::OBWStandard>(u"OBW");
}

inline Kdl::SA::TDMAStandard SampleTdma() {
  Kdl::SA::TDMAStandard s;
  s.setName(u"TDMA");
  s.setResolutionBandwidth(30000);
  s.setVideoBandwidth(100000);
  s.setSweepTime(0.01);
  s.setBurstLength(0.000577);
  return s;
}

// Segment 0 from -500000 to 500000 Hz in mode 1 (as constructed), spectrum-analyzer mask.
inline Kdl::SA::SEMStandard SampleSem() {
  Kdl::SA::SEMStandard s;
  s.setName(u"SEM");
  s.setNrOfSegments(1);
  return s;
}

// DVB-T/H, 8 MHz channel.
inline Kdl::Ta::Dvb::DVBStandard SampleDvb() {
  Kdl::Ta::Dvb::DVBStandard s;
  s.setName(u"DVB");
  s.setResolutionBandwidth(30000);
  s.setVideoBandwidth(100000);
  s.setSweepTime(0.1);
  s.setChannelBandwidth(8e6);
  s.setSpan(1e7);
  return s;
}

}  // namespace tables_test
