// Settings records from setup groups: each fill writes its fields and nothing else.

#include <gtest/gtest.h>

#include <cstring>

#include "api/SettingsFills.h"
#include "setups/NaGroups.h"

using namespace Kdl::Api;
using namespace Kdl::SA;

namespace {

template <class R>
R Pattern() {
  R r;
  std::memset(&r, 0x5A, sizeof r);
  return r;
}

TEST(SettingsFills, BandwidthWithAndWithoutVideoCoupling) {
  const SaSetupParameters sa;
  SaBandwidthSettings spectrum(sa);
  spectrum.getRbwValue(0)->assign(30e3);
  spectrum.getRbwAuto(0)->assign(0);
  spectrum.getRbwIndicator(0)->setValue(true);
  spectrum.getVbwValue(0)->assign(10e3);
  spectrum.getVbwAuto(0)->assign(1);
  spectrum.getVbwIndicator(0)->setValue(true);
  auto r = Pattern<SwpSuBandwidthSettings>();
  FillBandwidthSettings(r, spectrum, true);
  EXPECT_EQ(+r.rbw, spectrum.getRbwValue(0)->getValue());
  EXPECT_EQ(+r.vbw, spectrum.getVbwValue(0)->getValue());
  EXPECT_EQ(+r.rbwAuto, 0);
  EXPECT_EQ(+r.rbwIndicator, 1);
  EXPECT_EQ(+r.vbwAuto, 1);
  EXPECT_EQ(+r.vbwIndicator, 1);

  // The network analyzer's record keeps vbwAuto and vbwIndicator as passed.
  const NaSetupParameters na;
  NaBandwidthSetup network(na);
  r = Pattern<SwpSuBandwidthSettings>();
  FillBandwidthSettings(r, network, false);
  EXPECT_EQ(+r.rbw, network.getRbwValue(0)->getValue());
  EXPECT_EQ(+r.vbwAuto, 0x5A);
  EXPECT_EQ(+r.vbwIndicator, 0x5A);
}

TEST(SettingsFills, SweepAndGatedTrigger) {
  const SaSetupParameters sa;
  SaSweepSettings g(sa);
  g.getSweepCount(0)->set(70000);  // the field takes the low 16 bits
  g.getTriggerSource(0)->assign(4);
  g.getTriggerSlope(0)->assign(1);
  g.getGatedTriggerEnabled(0)->assign(1);
  auto r = Pattern<SwpSuSweepSettings>();
  FillSweepSettings(r, g);
  EXPECT_EQ(+r.sweepTime, g.getSweepTime(0)->getValue());
  EXPECT_EQ(+r.sweepCount, static_cast<int16_t>(g.getSweepCount(0)->getValue() & 0xFFFF));
  EXPECT_EQ(+r.triggerSource, g.getTriggerSource(0)->getItem() == 4 ? 4 : 0);
  EXPECT_EQ(+r.triggerDelay, g.getTriggerDelay(0)->getValue());
  // The gated-trigger fields are the spectrum's own fill.
  EXPECT_EQ(+r.gatedTriggerEnabled, 0x5A);
  FillGatedTrigger(r, g);
  EXPECT_EQ(+r.gatedTriggerEnabled, 1);
  EXPECT_EQ(+r.triggerValue1, g.getTriggerLevelPercent(0)->getValue());
  EXPECT_EQ(+r.triggerValue2, g.getTriggerLeveldBm(0)->getValue());
  EXPECT_EQ(+r.gateLength, g.getGateLength(0)->getValue());
}

}  // namespace
