// The spectrum analyzer's measurement-function groups beyond their golden texts (those are in
// setups_groups_test.cpp): what a read does to them, their construction-time restrictions and
// ranges, and the adjacent-channel frequency mediator.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Common/Exception.h"
#include "Settings/Transaction.h"
#include "data_test_util.h"
#include "setups/AcpFrequencyMediator.h"
#include "setups/LineSettings.h"
#include "setups/LoadingApplication.h"
#include "setups/SaAcpSettings.h"
#include "setups/SaAmDepthSettings.h"
#include "setups/SaAmplitudeSettings.h"
#include "setups/SaGroups.h"
#include "setups/SaMeasurementSettings.h"
#include "setups/SaSemSettings.h"
#include "setups/SaThdSpgSettings.h"
#include "setups/SaTraceMarkerSettings.h"
#include "test_util.h"

namespace {
namespace setups_sa_groups_test {

using namespace Kdl::SA;
using namespace Kdl::Common;
using medax_test::Raises;
namespace ser = Sys::Serialization;

namespace {

// Default parameters give the groups a second channel and a second trace. The tests that need a
// file without them lower the counts in a copy of their own.
const SaSetupParameters kSa;
const NaSetupParameters kNa;

// One read case: what is written, what reads it, what the reader then holds.
struct ReadCase {
  // The text goes into SCOPED_TRACE, so that a failure inside a lambda names its case. Each lambda
  // builds its own groups, and no state passes from one case to the next.
  const char* what;
  std::function<void()> run;
};

}  // namespace

TEST(SaGroupReads, WhatAReadLeavesInTheGroups) {
  const ReadCase cases[] = {
      {"the display mode's item 1 is on offer after any read",
       [] {
         SaMarkerSettings from(kSa), to(kSa);
         EXPECT_EQ(to.getDisplayMode()->getEnabledMask(), 0b01u);
         data_test::RoundTrip(from, to);
         EXPECT_EQ(to.getDisplayMode()->getEnabledMask(), 0b11u);
         // Widening the mask offers item 1 but does not select it; the item stays at 0.
         EXPECT_EQ(to.getDisplayMode()->getItem(), 0u);
       }},
      {"a noise marker stored on for marker 3 reads on and is not valid",
       [] {
         SaMarkerSettings from(kSa), to(kSa);
         // The index counts from 0, so 2 is marker 3, as the [3] in the message confirms. Marker 2
         // is switched on as well for contrast, since its noise state may be on.
         from.getNoiseState(2)->assign(1);
         from.getNoiseState(1)->assign(1);
         data_test::RoundTrip(from, to);
         // A read keeps a stored item that is not enabled and does not correct it. The conflict
         // shows up later, in isValid or in a check with argument 1, so code that uses a value
         // after a load cannot take it as permitted.
         EXPECT_EQ(to.getNoiseState(2)->getValue(), OffOnType::On);
         EXPECT_FALSE(to.getNoiseState(2)->isValid());
         EXPECT_TRUE(to.getNoiseState(1)->isValid());
         EXPECT_TRUE(Raises<SettingConflict>([&] { to.getNoiseState(2)->check(1); },
                                             "Item 1 of SaMarkerNoiseState[3] is not enabled."));
       }},
      {"the network analyzer's display lines are untouched by a read",
       [] {
         SaLineSettings from(kSa);
         NaLineSetup to(kNa);
         from.getDisplayLineState(0)->assign(1);
         from.getDisplayLinePosition(1)->set(12.5);
         from.getLimitLineBeepState()->assign(1);
         from.getLimitLine(1)->setEnabled(true);
         // -7 differs from both the default -20 and the written values, so it shows that the read
         // left this line alone. The beep state and limit line, which the two groups have in
         // common, must still arrive.
         to.getDisplayLinePosition(0)->set(-7);
         data_test::RoundTrip(from, to);
         EXPECT_EQ(to.getLimitLineBeepState()->getValue(), OffOnType::On);
         EXPECT_TRUE(to.getLimitLine(1)->isEnabled());
         EXPECT_EQ(to.getDisplayLineState(0)->getValue(), OffOnType::Off);
         EXPECT_EQ(to.getDisplayLinePosition(0)->getValue(), -7);
         EXPECT_EQ(to.getDisplayLinePosition(1)->getValue(), -20);
         // The spectrum analyzer's own display lines travel.
         SaLineSettings sa(kSa);
         data_test::RoundTrip(from, sa);
         EXPECT_EQ(sa.getDisplayLineState(0)->getValue(), OffOnType::On);
         EXPECT_EQ(sa.getDisplayLinePosition(1)->getValue(), 12.5);
       }},
      {"a time line holding ids is read past; its position is not carried",
       [] {
         IntegerSetting position("SpgTimeLinePos[1]", false, false, 500, 0, 1023);
         EnumSetting<OffOnType> hold("SpgHold", false, false, OffOnType::On, true);
         medax_test::Probe line, file;
         line.both = [&](ser::MemberMap& m) { m.add(0, ser::Var(position)); };
         file.both = [&](ser::MemberMap& m) {
           // The time line comes with a member inside it that the reader does not take. The hold
           // state under id 5 must arrive all the same, so passing over that content may not
           // disturb the rest of the read.
           m.add(100, ser::Var(line));
           m.add(5, ser::Var(hold));
         };
         SaSpgSettings to(kSa);
         // Index 0 is left at its default 0 and index 1 is moved to 7. Neither may turn into the
         // 500 held in the file.
         to.getTimeLinePos(1)->assign(7);
         data_test::RoundTrip(file, to);
         EXPECT_EQ(to.getTimeLinePos(0)->getValue(), 0);
         EXPECT_EQ(to.getTimeLinePos(1)->getValue(), 7);
         EXPECT_EQ(to.getHold()->getValue(), OffOnType::On);
         // A written group stores its time lines empty.
         SaSpgSettings from(kSa);
         // The position is moved before writing, so the empty members 100 and 101 show that even a
         // changed position is not stored.
         from.getTimeLinePos(0)->assign(500);
         const auto dump = data_test::DumpJson(data_test::ContainerBytes(from));
         EXPECT_TRUE(data_test::IdsOf(data_test::Members(dump, {100})).empty());
         EXPECT_TRUE(data_test::IdsOf(data_test::Members(dump, {101})).empty());
       }},
      {"a stored colour table 6 reads as item 0",
       [] {
         // The enum type merely carries the number 6 into the file. The reader holds item 3 before
         // the read, so the 0 it ends with has to come from the stored item being refused.
         EnumSetting<MeasMode> table("SpgColorTable", false, false, MeasMode{6}, false);
         medax_test::Probe file;
         file.both = [&](ser::MemberMap& m) { m.add(6, ser::Var(table)); };
         SaSpgSettings to(kSa);
         to.getColorTable()->assign(3);
         data_test::RoundTrip(file, to);
         EXPECT_EQ(to.getColorTable()->getItem(), 0u);
       }},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.run();
  }
}

TEST(SaGroups, TraceAndMarkerRestrictions) {
  SaTraceSettings traces(kSa);
  for (uint32_t t : {0u, 1u}) {
    // Bit k of the mask stands for item k: 0b0101111 enables items 0, 1, 2, 3 and 5 and leaves out
    // 4 and 6.
    EXPECT_EQ(traces.getTraceDetector(t)->getEnabledMask(), 0b0101111u) << t;
    EXPECT_EQ(traces.getTraceDetector(t)->getItem(), 0u) << t;
  }
  // A detector that the mode gives up stays where it was until corrected.
  traces.getTraceDetector(1)->assign(4);
  EXPECT_FALSE(traces.getTraceDetector(1)->isValid());
  // The check with argument 0 replaces the refused item 4 with item 0. Until this call the setting
  // really holds 4, which isValid reports but does not change.
  traces.getTraceDetector(1)->check(0);
  EXPECT_EQ(traces.getTraceDetector(1)->getItem(), 0u);
  // Trace 0 is always measured; trace 1 keeps the common group's defaults.
  EnumSetting<OffOnType>* measure0 = traces.getTraceSetup()->getMeasureTrace(0);
  // Trace 0 can be assigned off, but off is not permitted there and the correcting check turns it
  // on again. Trace 1 has both items enabled and starts off.
  measure0->assign(0);
  measure0->check(0);
  EXPECT_EQ(measure0->getValue(), OffOnType::On);
  EXPECT_EQ(traces.getTraceSetup()->getMeasureTrace(1)->getEnabledMask(), 0b11u);
  EXPECT_EQ(traces.getTraceSetup()->getMeasureTrace(1)->getValue(), OffOnType::Off);

  SaMarkerSettings markers(kSa);
  for (uint32_t m = 0; m < 6; ++m) {
    SCOPED_TRACE(m);
    // Frequency counting and the n dB down function can be switched on for the first marker alone,
    // noise for the first two. On the remaining markers item 0 is the one enabled choice.
    EXPECT_EQ(markers.getFreqCountState(m)->getEnabledMask(), m == 0 ? 0b11u : 0b01u);
    EXPECT_EQ(markers.getNdbDownState(m)->getEnabledMask(), m == 0 ? 0b11u : 0b01u);
    EXPECT_EQ(markers.getNoiseState(m)->getEnabledMask(), m <= 1 ? 0b11u : 0b01u);
  }
  // These two settings have no effective range: even a negative frequency counts as valid, so code
  // reading them cannot rely on a sensible value.
  for (double any : {-3e12, 0.0, 7.5e9}) {
    markers.getAudioDemodulationFrequency()->set(any);
    markers.getFrequencyCountFrequency()->set(any);
    EXPECT_TRUE(markers.getAudioDemodulationFrequency()->isValid()) << any;
    EXPECT_TRUE(markers.getFrequencyCountFrequency()->isValid()) << any;
  }
  EXPECT_THROW(markers.getNoiseState(6), std::out_of_range);
}

TEST(SaGroups, LimitLinesByIndex) {
  SaLineSettings sa(kSa);
  NaLineSetup na(kNa);
  // Both groups are used through their common base, so they must answer a bad index alike.
  for (LineSettingsGroup* group : std::initializer_list<LineSettingsGroup*>{&sa, &na}) {
    EXPECT_STREQ(group->getLimitLine(0)->name, "LimitLine[0]");
    EXPECT_STREQ(group->getLimitLine(1)->name, "LimitLine[1]");
    // A limit line past the end gives a null pointer, while a display line past the end throws.
    // Callers of getLimitLine must test the result. The index 0xFFFFFFFF shows that the largest
    // unsigned value is not mistaken for -1 or wrapped.
    EXPECT_EQ(group->getLimitLine(2), nullptr);
    EXPECT_EQ(group->getLimitLine(0xFFFFFFFFu), nullptr);
    EXPECT_THROW(group->getDisplayLineState(2), std::out_of_range);
  }
  // The network analyzer stores four ids. Its display lines have none among them, which is why the
  // earlier read leaves them alone.
  EXPECT_EQ(data_test::StoredIds(na), (std::vector<int>{0, 1, 10, 11}));
}

TEST(SaGroups, RangesOfTheMeasurementFunctions) {
  struct Case {
    // Returns the setting through its base class, which lets one loop handle an unsigned and a
    // double setting; the matching `set` converts the number for its own type.
    std::function<Setting*()> setting;
    std::function<void(double)> set;
    double value;
    bool valid;
  };
  SaThdSettings thd(kSa);
  SaSpgSettings spg(kSa);
  auto harmonics = [&](double v) { thd.getNrOfHarmonics()->set(static_cast<uint32_t>(v)); };
  auto refLevel = [&](double v) { spg.getRefLevel()->set(v); };
  // The rows hold each limit and the next whole number beyond it: 1 and 6 pass while 0 and 7 fail
  // for the harmonics, -80 and 30 pass while -81 and 31 fail for the reference level.
  const Case cases[] = {
      {[&] { return thd.getNrOfHarmonics(); }, harmonics, 1, true},
      {[&] { return thd.getNrOfHarmonics(); }, harmonics, 6, true},
      {[&] { return thd.getNrOfHarmonics(); }, harmonics, 0, false},
      {[&] { return thd.getNrOfHarmonics(); }, harmonics, 7, false},
      {[&] { return spg.getRefLevel(); }, refLevel, -80, true},
      {[&] { return spg.getRefLevel(); }, refLevel, 30, true},
      {[&] { return spg.getRefLevel(); }, refLevel, -81, false},
      {[&] { return spg.getRefLevel(); }, refLevel, 31, false},
  };
  for (const Case& c : cases) {
    c.set(c.value);
    Setting* setting = c.setting();
    EXPECT_EQ(setting->isValid(), c.valid) << setting->name << " " << c.value;
    // isValid and the check must agree: a valid value passes the check with argument 1 in silence,
    // and an invalid one raises a RangeError that names the setting.
    if (c.valid)
      EXPECT_NO_THROW(setting->check(1)) << setting->name << " " << c.value;
    else
      EXPECT_TRUE(Raises<RangeError>([&] { setting->check(1); },
                                     std::string(setting->name) + " out of range."))
          << c.value;
  }
}

TEST(LoadingApplication, TheScopeSetsAndRestoresTheNumber) {
  EXPECT_EQ(loadingApplicationNumber(), 0u);
  {
    // The scopes nest, and each one puts back the number it found, not 0. Hence 9 returns after
    // the inner scope and 0 after the outer one.
    LoadingApplicationScope outer(9);
    EXPECT_EQ(loadingApplicationNumber(), 9u);
    try {
      LoadingApplicationScope inner(4);
      EXPECT_EQ(loadingApplicationNumber(), 4u);
      // Leaving by an exception runs the inner scope's destructor before the handler is entered. A
      // failed load therefore cannot leave its application number behind for the next one.
      throw std::runtime_error("load failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(loadingApplicationNumber(), 9u);
  }
  EXPECT_EQ(loadingApplicationNumber(), 0u);
}

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// A list that counts the changes it is handed.
struct CountedList : DoubleVectorSetting {
  // The limits default to infinity, so the output lists, which are built without limits, accept
  // the frequencies the mediator computes.
  CountedList(uint32_t n, const char* name, double initial, double lo = -kInf, double hi = kInf)
      : DoubleVectorSetting(n, name, true, false, initial, lo, hi, Sys::Unit::Hertz) {}
  void submitChange(std::unique_ptr<Change> change) override {
    // Counted before the pointer is moved on, because afterwards it is null. A null change is
    // passed along without being counted, so the total stands for real changes.
    if (change) ++changes;
    // The base class must still receive the change, or the list would keep its old values and the
    // mediator's results could not be read.
    DoubleVectorSetting::submitChange(std::move(change));
  }
  int changes = 0;
};

// The adjacent-channel layout as the spectrum analyzer builds it, with the mediator over it.
struct AcpLayout {
  // The settings come before the mediator because it is built from their addresses. Destruction
  // runs in reverse, so the mediator goes first, while the settings it points to still exist.
  DoubleSetting center{"CenterFreq[0]", false, false, 1e10, 0, 2e10, Sys::Unit::Hertz};
  UnsignedIntegerSetting txCount{"AcpNumberOfTxChannels", false, false, 1, 1, 12};
  DoubleSetting txBandwidth{"AcpTxChannelBandwidth", false, false, 3.84e6, 100, 2e9,
                            Sys::Unit::Hertz};
  // Eleven spacings are enough for twelve channels, since a spacing lies between two neighbours.
  // The adjacent lists have twelve, as the first adjacent channel also needs its distance from the
  // outermost transmission channel.
  CountedList txSpacings{11, "AcpTxChannelSpacings", 5e6, 100, 2e9};
  UnsignedIntegerSetting adjCount{"AcpNumberOfAdjChannels", false, false, 0, 0, 12};
  CountedList adjBandwidths{12, "AcpAdjChannelBandwidths", 3.84e6, 100, 2e9};
  CountedList adjSpacings{12, "AcpAdjChannelSpacings", 5e6, 100, 2e9};
  // Starts begin at 0 and stops at 2e10, both far from the computed frequencies around 10 GHz. An
  // element that still holds its initial value can thus be recognised as not written.
  CountedList txStart{12, "AcpTxChannelStartFreqs", 0}, txStop{12, "AcpTxChannelStopFreqs", 2e10};
  CountedList lowerStart{12, "AcpLowerAdjChannelStartFreqs", 0};
  CountedList lowerStop{12, "AcpLowerAdjChannelStopFreqs", 2e10};
  CountedList upperStart{12, "AcpUpperAdjChannelStartFreqs", 0};
  CountedList upperStop{12, "AcpUpperAdjChannelStopFreqs", 2e10};
  ACPStartStopFrequencyMediator mediator{
      kAcpMediatorName, &center,  &txCount, &txBandwidth, &txSpacings, &adjCount,   &adjBandwidths,
      &adjSpacings,     &txStart, &txStop,  &lowerStart,  &lowerStop,  &upperStart, &upperStop};

  std::vector<CountedList*> outputs() {
    return {&txStart, &txStop, &lowerStart, &lowerStop, &upperStart, &upperStop};
  }
  // Adds up the changes to the six output lists; the inputs, which tests set directly, are left
  // out.
  int changes() {
    int total = 0;
    for (CountedList* list : outputs()) total += list->changes;
    return total;
  }
  // The centres of the transmission channels below the count.
  std::vector<double> txCenters(uint32_t n) const {
    std::vector<double> centers;
    // The centre is recovered as the midpoint of start and stop, because the mediator stores only
    // the edges.
    for (uint32_t k = 0; k < n; ++k) centers.push_back((txStart.values[k] + txStop.values[k]) / 2);
    return centers;
  }
};

}  // namespace

TEST(AcpFrequencyMediator, TheWorkedExampleToTheHertz) {
  AcpLayout acp;
  acp.txCount.set(3);
  acp.adjCount.set(1);
  // Spacings of 5 MHz put the three centres at 9.995, 10 and 10.005 GHz. Half the bandwidth is
  // 1.92 MHz, which gives the first start of 9'993'080'000. The adjacent channels lie 5 MHz beyond
  // the outer centres, at 9.990 and 10.010 GHz, and get their edges in the same way.
  acp.mediator.mediate({}, 0);
  EXPECT_EQ(acp.txStart.values[0], 9'993'080'000);
  EXPECT_EQ(acp.txStart.values[1], 9'998'080'000);
  EXPECT_EQ(acp.txStart.values[2], 10'003'080'000);
  EXPECT_EQ(acp.txStop.values[0], 9'996'920'000);
  EXPECT_EQ(acp.txStop.values[1], 10'001'920'000);
  EXPECT_EQ(acp.txStop.values[2], 10'006'920'000);
  EXPECT_EQ(acp.lowerStart.values[0], 9'988'080'000);
  EXPECT_EQ(acp.lowerStop.values[0], 9'991'920'000);
  EXPECT_EQ(acp.upperStart.values[0], 10'008'080'000);
  EXPECT_EQ(acp.upperStop.values[0], 10'011'920'000);
  // Beyond N and M nothing is written.
  for (uint32_t k = 3; k < 12; ++k) {
    EXPECT_EQ(acp.txStart.values[k], 0) << k;
    EXPECT_EQ(acp.txStop.values[k], 2e10) << k;
  }
  for (uint32_t k = 1; k < 12; ++k) {
    EXPECT_EQ(acp.lowerStart.values[k], 0) << k;
    EXPECT_EQ(acp.upperStop.values[k], 2e10) << k;
  }
  // Three transmission and two adjacent channels have a start and a stop each, ten elements in
  // all, and each one is submitted as a change of its own.
  EXPECT_EQ(acp.changes(), 10);
  // Unchanged inputs: a second run changes nothing at all.
  acp.mediator.mediate({}, 0);
  EXPECT_EQ(acp.changes(), 10);
}

TEST(AcpFrequencyMediator, TransmissionChannelsAroundTheCenter) {
  struct Case {
    uint32_t n;
    std::vector<double> centers;
  };
  // Spacing k is 1 MHz * (k + 1), so that each channel shows which spacing placed it.
  const double C = 1e10, MHz = 1e6;
  // With an odd count the middle channel sits on the centre; with an even count the centre halves
  // the middle spacing. For twelve channels that is the sixth spacing, 6 MHz, so the inner pair
  // lies 3 MHz to either side. Outwards the spacings add up: 5, 9, 12, 14, 15 MHz to the left and
  // 7, 15, 24, 34, 45 MHz to the right.
  const Case cases[] = {
      {1, {C}},
      {2, {C - 0.5 * MHz, C + 0.5 * MHz}},
      {3, {C - 1 * MHz, C, C + 2 * MHz}},
      {12,
       {C - 3 * MHz - 15 * MHz, C - 3 * MHz - 14 * MHz, C - 3 * MHz - 12 * MHz,
        C - 3 * MHz - 9 * MHz, C - 3 * MHz - 5 * MHz, C - 3 * MHz, C + 3 * MHz,
        C + 3 * MHz + 7 * MHz, C + 3 * MHz + 15 * MHz, C + 3 * MHz + 24 * MHz,
        C + 3 * MHz + 34 * MHz, C + 3 * MHz + 45 * MHz}},
  };
  for (const Case& c : cases) {
    AcpLayout acp;
    for (uint32_t k = 0; k < 11; ++k) acp.txSpacings.set(MHz * (k + 1), k);
    // With the list emptied, reading a spacing for a single channel would go past its end.
    if (c.n == 1) acp.txSpacings.values.clear();  // N = 1 reads no spacing
    acp.txCount.set(c.n);
    acp.mediator.mediate({}, 0);
    const std::vector<double> centers = acp.txCenters(c.n);
    ASSERT_EQ(centers.size(), c.centers.size());
    for (size_t k = 0; k < centers.size(); ++k)
      EXPECT_DOUBLE_EQ(centers[k], c.centers[k]) << "N " << c.n << " channel " << k;
    // The differing spacings move the channels but must leave their width at the configured
    // bandwidth.
    EXPECT_DOUBLE_EQ(acp.txStop.values[0] - acp.txStart.values[0], 3.84e6);
  }
}

TEST(AcpFrequencyMediator, AdjacentSpacingsAddUpOutwards) {
  AcpLayout acp;
  acp.txCount.set(2);
  acp.adjCount.set(2);
  // The second adjacent channel lies 4 + 6 = 10 MHz from the outermost transmission channel, not 6
  // MHz. Its own bandwidth of 2 MHz adds 1 MHz to either side, while the first one keeps the
  // default and extends 1.92 MHz.
  acp.adjSpacings.set(4e6, 0);
  acp.adjSpacings.set(6e6, 1);
  acp.adjBandwidths.set(2e6, 1);
  acp.mediator.mediate({}, 0);
  // Tx centres 9.9975 and 10.0025 GHz.
  EXPECT_EQ(acp.lowerStart.values[1], 9'997'500'000 - 10e6 - 1e6);
  EXPECT_EQ(acp.lowerStop.values[0], 9'997'500'000 - 4e6 + 1.92e6);
  EXPECT_EQ(acp.upperStart.values[1], 10'002'500'000 + 10e6 - 1e6);
  EXPECT_EQ(acp.upperStop.values[1], 10'002'500'000 + 10e6 + 1e6);

  // M = 0 leaves the adjacent lists as they are.
  AcpLayout none;
  // The count of adjacent channels is 0 by default here, so the four adjacent lists must not
  // receive a single change.
  none.mediator.mediate({}, 0);
  for (CountedList* list : {&none.lowerStart, &none.lowerStop, &none.upperStart, &none.upperStop})
    EXPECT_EQ(list->changes, 0) << list->name;
}

TEST(AcpFrequencyMediator, EntersItsEdgesAndLeavesNoneBehind) {
  MediatorGraph& graph = TransactionManager::instance()->graph();
  // The graph belongs to the process-wide transaction manager and may hold edges from elsewhere,
  // so the test compares against the counts found at the start instead of fixed numbers.
  const unsigned inputs = graph.inputCount(), outputs = graph.outputCount();
  {
    AcpLayout acp;
    // The seven inputs are the centre, the two counts, the two bandwidth settings and the two
    // spacing lists; the six outputs are the start and stop lists.
    EXPECT_EQ(graph.inputCount(), inputs + 7);
    EXPECT_EQ(graph.outputCount(), outputs + 6);
    // The lists are built with the same flags, yet the outputs are no longer checked on commit
    // while the input txSpacings still is. The difference comes from being an output of the
    // mediator.
    for (CountedList* list : acp.outputs()) EXPECT_FALSE(list->checkOnCommit) << list->name;
    EXPECT_TRUE(acp.txSpacings.checkOnCommit);
    EXPECT_STREQ(acp.mediator.name, "SaACPStartStopFrequencyMediator");
  }
  // Destroying the layout must take its edges out of the graph again; otherwise the graph would
  // keep referring to settings that no longer exist.
  EXPECT_EQ(graph.inputCount(), inputs);
  EXPECT_EQ(graph.outputCount(), outputs);
}

TEST(SaGroupReads, WhatAReadLeavesInTheMeasurementAndAmplitudeGroups) {
  SaSetupParameters oneChannel;
  // A group with one channel and one trace writes no member for the second. Its file lets the
  // tests see what a reader with two does about the gap.
  oneChannel.channelCount = 1;
  oneChannel.traceCount = 1;
  const ReadCase cases[] = {
      {"measurement mode 11 becomes 12 only while application 9 is loading",
       [] {
         for (uint32_t application : {0u, 4u, 9u}) {
           SaMeasurementSettings from(kSa), to(kSa);
           from.getMeasurementMode()->assign(11);
           // The scope has to be open while the read runs, because the replacement of 11 by 12
           // depends on the number in force at that moment. It closes at the end of each round, so
           // the next application starts from 0.
           LoadingApplicationScope loading(application);
           data_test::RoundTrip(from, to);
           EXPECT_EQ(to.getMeasurementMode()->getItem(), application == 9 ? 12u : 11u)
               << application;
         }
         // Any other item stays as read, also while application 9 is loading.
         SaMeasurementSettings from(kSa), to(kSa);
         // Item 10 is the counter-check: the replacement applies to 11 alone and is not a general
         // shift by one.
         from.getMeasurementMode()->assign(10);
         LoadingApplicationScope loading(9);
         data_test::RoundTrip(from, to);
         EXPECT_EQ(to.getMeasurementMode()->getItem(), 10u);
       }},
      {"a stored measurement mode 7 is kept and not valid",
       [] {
         SaMeasurementSettings from(kSa), to(kSa);
         from.getMeasurementMode()->assign(7);
         data_test::RoundTrip(from, to);
         EXPECT_EQ(to.getMeasurementMode()->getItem(), 7u);
         // 0x3C6F enables items 0 to 3, 5, 6 and 10 to 13. Item 7 is not among them, yet the read
         // keeps it, and reporting it is left to isValid.
         EXPECT_EQ(to.getMeasurementMode()->getEnabledMask(), 0x3C6Fu);
         EXPECT_FALSE(to.getMeasurementMode()->isValid());
       }},
      {"without id 101 the measurement group's channel 1 stays as built",
       [&] {
         SaMeasurementSettings from(oneChannel), to(kSa);
         from.getChannelBandwidth(0)->set(1e6);
         // The reader's second channel gets a value of its own, so 2e6 afterwards proves that the
         // absent member neither reset the channel nor copied the first one into it.
         to.getChannelBandwidth(1)->set(2e6);
         EXPECT_EQ(data_test::StoredIds(from, {100}), (std::vector<int>{0, 1, 2}));
         data_test::RoundTrip(from, to);
         EXPECT_EQ(to.getChannelBandwidth(0)->getValue(), 1e6);
         EXPECT_EQ(to.getChannelBandwidth(1)->getValue(), 2e6);
       }},
      {"without id 120 the amplitude group's trace 1 stays as built",
       [&] {
         SaAmplitudeSettings from(oneChannel), to(kSa);
         from.getScaleRange(0)->set(10);
         from.getReferenceLevel(0)->set(5);
         // Scale range 20 is set by hand and reference level -20 is the default; both must
         // survive, whether moved or not.
         to.getScaleRange(1)->set(20);
         data_test::RoundTrip(from, to);
         EXPECT_EQ(to.getScaleRange(0)->getValue(), 10);
         EXPECT_EQ(to.getReferenceLevel(0)->getValue(), 5);
         EXPECT_EQ(to.getScaleRange(1)->getValue(), 20);
         EXPECT_EQ(to.getReferenceLevel(1)->getValue(), -20);
       }},
      {"a tracking generator stored on reads on and is not valid",
       [] {
         SaAmplitudeSettings from(kSa), to(kSa);
         // The generator's on state is not enabled in either group, but assign accepts it and it
         // is stored. After the read the mask is still 0b01, so the stored state does not unlock
         // the item.
         from.getHwRelatedAmplitudeSetup()->getTrackingGeneratorEnabled()->assign(1);
         data_test::RoundTrip(from, to);
         EnumSetting<OffOnType>* generator =
             to.getHwRelatedAmplitudeSetup()->getTrackingGeneratorEnabled();
         EXPECT_EQ(generator->getValue(), OffOnType::On);
         EXPECT_EQ(generator->getEnabledMask(), 0b01u);
         EXPECT_FALSE(generator->isValid());
       }},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.run();
  }
}

TEST(SaGroups, TheAcpReferenceChannelIsOnlyOne) {
  SaAcpSettings acp(kSa);
  UnsignedIntegerSetting* reference = acp.getAcpReferenceTxChannel();
  // Both neighbours of 1 are refused, so the range is that single number. The loop ends with 2 in
  // the setting, which the correcting check below brings back to 1.
  for (uint32_t value : {0u, 1u, 2u}) {
    reference->set(value);
    EXPECT_EQ(reference->isValid(), value == 1) << value;
  }
  reference->check(0);
  EXPECT_EQ(reference->getValue(), 1u);
}

namespace {

// The spectrum analyzer's frequency and adjacent-channel groups after reading `file`, with the
// mediator over them.
struct AcpFromFile {
  // The constructor's body runs after the members below are built, so the mediator is already in
  // place when the file is read. It must therefore cope with counts and list lengths that a read
  // changes after its construction.
  explicit AcpFromFile(ser::Serializeable& file) { data_test::RoundTrip(file, acp); }
  SaFrequencySettings frequency{kSa};
  SaAcpSettings acp{kSa};
  // Declared last because its initializer uses both groups; moving it up would hand it members
  // that are not built yet.
  std::unique_ptr<ACPStartStopFrequencyMediator> mediator =
      MakeAcpFrequencyMediator(frequency.getCenterFrequencySetup()->getCenterFreq(0), acp);
};

}  // namespace

TEST(AcpFrequencyMediator, CountsAndListsFromAFileStayWithinTheLists) {
  struct Case {
    const char* what;
    uint32_t n, m;
    uint32_t spacings;  // elements of the stored adjacent spacing list
    // How many leading elements of the transmission and adjacent lists the mediator must write;
    // the ones behind them have to keep their initial values.
    uint32_t txWritten, adjWritten;
  };
  const Case cases[] = {
      {"N = 0 counts as one channel", 0, 1, 12, 1, 1},
      {"N = 13 counts as twelve", 13, 0, 12, 12, 0},
      {"M = 13 counts as twelve", 1, 13, 12, 1, 12},
      {"a stored list of 5 spacings is filled up to 12", 1, 12, 5, 1, 12},
      {"a stored list of 15 spacings is cut to 12", 1, 12, 15, 1, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The wide range of 0 to 100 lets the file hold counts such as 0 and 13, which lie outside the
    // 1 to 12 and 0 to 12 the layout above allows.
    UnsignedIntegerSetting n("AcpNumberOfTxChannels", false, false, c.n, 0, 100);
    UnsignedIntegerSetting m("AcpNumberOfAdjChannels", false, false, c.m, 0, 100);
    DoubleVectorSetting spacings(c.spacings, "AcpAdjChannelSpacings", false, false, 1e6, 0, 1e9,
                                 Sys::Unit::Hertz);
    medax_test::Probe file;
    file.both = [&](ser::MemberMap& map) {
      map.add(50, ser::Var(n));
      map.add(10, ser::Var(m));
      map.add(12, ser::Var(spacings));
    };
    AcpFromFile read(file);
    // The counts stay as read; the lists are at their lengths.
    EXPECT_EQ(read.acp.getAcpNumberOfTxChannels()->getValue(), c.n);
    EXPECT_EQ(read.acp.getAcpNumberOfAdjChannels()->getValue(), c.m);
    EXPECT_EQ(read.acp.getAcpAdjChannelSpacings()->values.size(), 12u);
    // The last element tells how the list reached its length. With 12 or 15 stored elements it
    // comes from the file as 1e6; with 5 it is filled in with the default 5e6.
    EXPECT_EQ(read.acp.getAcpAdjChannelSpacings()->getValue(11), c.spacings >= 12 ? 1e6 : 5e6);

    // The counts still hold 0 or 13 at this point, so the mediator has to limit them itself: 0 is
    // treated as 1 for the transmission channels, and 13 as 12. Otherwise it would index past the
    // twelve elements.
    read.mediator->mediate({}, 0);
    const DoubleVectorSetting* txStart = read.acp.getAcpTxChannelStartFreqs();
    const DoubleVectorSetting* lowerStop = read.acp.getAcpLowerAdjChannelStopFreqs();
    EXPECT_EQ(txStart->values.size(), 12u);
    for (uint32_t k = 0; k < 12; ++k) {
      // A start other than 0 or a stop other than 2e10 marks a written element. With one
      // transmission channel, index 0 must differ from the initial value and indices 1 to 11 must
      // not.
      EXPECT_EQ(txStart->getValue(k) != 0, k < c.txWritten) << k;
      EXPECT_EQ(lowerStop->getValue(k) != 2e10, k < c.adjWritten) << k;
    }
  }
}

TEST(AcpFrequencyMediator, AFreshGroupKeepsItsOneChannel) {
  SaFrequencySettings frequency(kSa);
  SaAcpSettings acp(kSa);
  // A new group already holds the edges of its one channel, 10 GHz with 1.92 MHz to either side.
  // Running the mediator must reproduce these figures, so building a setup and computing it agree.
  EXPECT_EQ(acp.getAcpTxChannelStartFreqs()->getValue(0), 9'998'080'000);
  EXPECT_EQ(acp.getAcpTxChannelStopFreqs()->getValue(0), 10'001'920'000);
  const auto mediator =
      MakeAcpFrequencyMediator(frequency.getCenterFrequencySetup()->getCenterFreq(0), acp);
  mediator->mediate({}, 0);
  EXPECT_EQ(acp.getAcpTxChannelStartFreqs()->getValue(0), 9'998'080'000);
  EXPECT_EQ(acp.getAcpTxChannelStopFreqs()->getValue(0), 10'001'920'000);
  EXPECT_EQ(acp.getAcpTxChannelStartFreqs()->getValue(1), 0);
  for (DoubleVectorSetting* list :
       {acp.getAcpTxChannelStartFreqs(), acp.getAcpUpperAdjChannelStopFreqs()})
    EXPECT_FALSE(list->checkOnCommit);
}

}  // namespace setups_sa_groups_test
}  // namespace
