// A TV setup built with a host: its message-call interfaces in the host's container, the setting
// flags, and a setup without a host leaving container and mediator graph alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Settings/Settings.h"
#include "Settings/Transaction.h"
#include "data/tv/Measurement.h"
#include "ipc/Interface.h"
#include "setups/tv/ChannelAnalysisSetup.h"
#include "setups/tv/LimitTableSettings.h"
#include "setups/tv/MarkerSetups.h"
#include "setups/tv/Setup.h"
#include "tables/TableSettings.h"
#include "tv_host_util.h"

namespace tv_host_test {

namespace {

using namespace tv_host_test;
using namespace Kdl::Ta::Dvb;
using AnalyzerSetup = Kdl::Ta::Dvb::Setup;
using Row = AnalyzerSetup::Row;

// Compares against graph counts taken at the start, because the transaction manager is one shared
// instance and may already hold inputs and outputs. A setup without a host must add nothing, and
// one with a host must have removed its share when its block ends.
TEST(TvHost, EveryIndexedRowHasItsInterfaceAndTheSetupTakesThemAway) {
  TestHost host;
  auto& graph = Kdl::Common::TransactionManager::instance()->graph();
  const unsigned inputs = graph.inputCount(), outputs = graph.outputCount();
  {
    AnalyzerSetup plain(nullptr);
    EXPECT_EQ(host.container.size(3), 0u);
    EXPECT_EQ(plain.mediatorCount(), 0u);
    EXPECT_EQ(graph.inputCount(), inputs);
    EXPECT_EQ(graph.outputCount(), outputs);
  }
  {
    AnalyzerSetup setup(&host);
    // The rows' 111, the four marker setups' 4 x 23, the channel-analysis marker setups'
    // visibility 2 x 9 and the channel analyses' 2 x 12.
    EXPECT_EQ(host.container.size(3), 245u);
    // Nothing of the construction waits for the next transaction.
    EXPECT_EQ(Kdl::Common::TransactionManager::instance()->pendingChangeCount(), 0u);
    EXPECT_EQ(setup.mediatorCount(), 24u);
    EXPECT_GT(graph.inputCount(), inputs);
    // A set drops repeated indexes, so its size proves that 111 different ones are in use. Rows
    // with a negative index have no interface and are left out.
    std::set<uint32_t> indexes;
    for (const auto& r : AnalyzerSetup::Catalogue()) {
      if (r.interfaceIndex >= 0) indexes.insert(static_cast<uint32_t>(r.interfaceIndex));
      // A catalogue row may hold an object that is not a setting. The cast then gives null and the
      // row is skipped.
      auto* setting = dynamic_cast<Kdl::Common::Setting*>(&setup.object(static_cast<Row>(r.row)));
      if (!setting) continue;
      EXPECT_TRUE(setting->transactional) << r.name;
    }
    EXPECT_EQ(indexes.size(), 111u);
    for (uint32_t index : indexes) EXPECT_NE(host.container.trySubInterface(3, index), nullptr);

    // A second setup over the same container fails and leaves the first one's interfaces.
    try {
      // The constructor throws on an index that the first setup already holds. Whatever the second
      // had entered by then must be gone again, or the count below would differ from 245.
      AnalyzerSetup second(&host);
      FAIL();
    } catch (const Kdl::Common::SubInterfaceIndexAlreadyUsed& e) {
      EXPECT_STREQ(e.what(), "Subinterface index already used");
    }
    EXPECT_EQ(host.container.size(3), 245u);
    // The count alone would not show whose interfaces are left, so a real call checks that the
    // first setup still answers: function 44 of interface 240 returns item 2.
    EXPECT_EQ(Call(host.container, Words({3, 240, 0, 44})), Words({3, 240, 0, 44, 2}));
  }
  // The setup was destroyed at the end of the block while the host lives on, so its container must
  // be empty and the graph back at the counts taken first.
  EXPECT_EQ(host.container.size(3), 0u);
  EXPECT_EQ(graph.inputCount(), inputs);
  EXPECT_EQ(graph.outputCount(), outputs);
}

// Sends raw requests of the form category 3, interface index, 0, function number and arguments. A
// reply repeats these words and appends the result. On an error it ends at the words already
// handled, and the text arrives separately: the unknown setting 1 gives back just 3 and 1.
TEST(TvHost, CallsThroughTheHostReachTheSettings) {
  TestHost host;
  AnalyzerSetup setup(&host);
  auto& transducer = setup.get<Kdl::SA::TransducerSetting>(Row::PrimaryTransducer);
  // Named directly on the transducer, outside a transaction, to give function 83 a text to return.
  // The reply holds it as 16-bit units, low byte first, with a 0 unit at the end.
  transducer.getTransducer().setName(u"abc");

  // The cases share one setup and run in order. The four FF bytes in the frequency case are -1 as
  // a signed 32-bit number, the answer when no channel matches.
  const struct {
    const char* what;
    Bytes request;
    std::string reply;  // hex
    const char* error;  // null: none
  } cases[] = {
      {"mode", Words({3, 240, 0, 44}), Hex(Words({3, 240, 0, 44, 2})), nullptr},
      {"TV standard item 4 is refused", Words({3, 738, 0, 45, 4}), Hex(Words({3, 738, 0, 45})),
       "Item out of range for enum"},
      {"RF input mask", Words({3, 621, 0, 48}), Hex(Words({3, 621, 0, 48, 31})), nullptr},
      {"no channel at a frequency", Join(Words({3, 40, 0, 108}), Dbl(1e9)),
       Hex(Words({3, 40, 0, 108})) + " FF FF FF FF", nullptr},
      {"transducer name", Words({3, 74, 0, 83}),
       Hex(Words({3, 74, 0, 83})) + " 61 00 62 00 63 00 00 00", nullptr},
      {"transducer on", Join(Words({3, 74, 0, 60}), Raw({1})), Hex(Words({3, 74, 0, 60})), nullptr},
      {"limit table named", Words({3, 650, 0, 57}), Hex(Words({3, 650, 0, 57})) + " 00", nullptr},
      {"standard name", Words({3, 653, 0, 83}), Hex(Words({3, 653, 0, 83})) + " 00 00", nullptr},
      {"standard type", Words({3, 653, 0, 23}), Hex(Words({3, 653, 0, 23})),
       "No such index (categoryId=0, index=23)"},
      {"channel analysis 0, trace 0 mode", Words({3, 756, 0, 44}), Hex(Words({3, 756, 0, 44, 1})),
       nullptr},
      {"echo markers: marker 0 on", Words({3, 681, 0, 44}), Hex(Words({3, 681, 0, 44, 0})),
       nullptr},
      {"function 49", Words({3, 240, 0, 49}), Hex(Words({3, 240, 0, 49})),
       "No such index (categoryId=0, index=49)"},
      {"no such setting", Words({3, 1, 0, 44}), Hex(Words({3, 1})),
       "No such index (categoryId=3, index=1)"},
  };
  for (const auto& c : cases) {
    std::string error;
    // A transaction of its own for each call, committed before the checks, lets the mediators
    // react to what the call changed.
    Kdl::Common::Transaction transaction;
    const Bytes reply = Call(host.container, c.request, &error);
    transaction.commit();
    EXPECT_EQ(Hex(reply), c.reply) << c.what;
    EXPECT_EQ(error, c.error ? c.error : "") << c.what;
  }
  // The refused item 4 must not have reached the setting, which still holds item 1.
  EXPECT_EQ(setup.get<Kdl::Common::EnumSettingBase>(Row::TvStandard).getItem(), 1u);
  // Switched on by function 60, then off again by the rules: nothing is loaded.
  EXPECT_FALSE(transducer.getEnabled());
}

// ---- the mediators, each case in one transaction committed strictly (1) or leniently (0)

using Kdl::Common::BoolSetting;
using Kdl::Common::DoubleSetting;
using Kdl::Common::EnumSettingBase;
using Kdl::Common::UnsignedIntegerSetting;

// Gives each mediator test a fresh setup with a host. The host is declared before the setup and so
// is destroyed after it, which matters because the setup takes its interfaces out of the host's
// container when it goes.
struct MediatorFixture : ::testing::Test {
  TestHost host;
  std::unique_ptr<AnalyzerSetup> owned = std::make_unique<AnalyzerSetup>(&host);
  AnalyzerSetup& setup = *owned;

  DoubleSetting& dbl(Row r) { return setup.get<DoubleSetting>(r); }
  EnumSettingBase& item(Row r) { return setup.get<EnumSettingBase>(r); }
  BoolSetting& flag(Row r) { return setup.get<BoolSetting>(r); }
  UnsignedIntegerSetting& number(Row r) { return setup.get<UnsignedIntegerSetting>(r); }

  // Runs the changes in one transaction; the error text of a refused commit ("" when none).
  std::string commit(int mode, const std::function<void()>& changes) {
    // The changes run outside the try block, so an exception thrown by a setter itself fails the
    // test instead of passing for a refused commit.
    Kdl::Common::Transaction transaction;
    changes();
    try {
      transaction.commit(mode);
    } catch (const std::exception& e) {
      // The text is copied into the returned string before the exception is gone.
      return e.what();
    }
    return "";
  }

  // Channels 5 to 9 from 100 MHz, 1 MHz apart, and 20 to 21 from 200 MHz.
  void loadChannels() {
    auto& table = setup.get<Kdl::SA::ChannelTableSetting>(Row::ChannelTable);
    // Leaves the numbers 10 to 19 without a channel, a gap that the snapping cases need. The bands
    // give channel 7 the frequency 102 MHz and channel 21 the frequency 201 MHz.
    for (const auto& [first, count, f] :
         {std::tuple<int32_t, int32_t, double>{5, 5, 1e8}, {20, 2, 2e8}}) {
      Kdl::SA::FrequencyBand band;
      band.setFirstChannel(first);
      band.setNumberOfChannels(count);
      band.setFirstCenterFrequency(f);
      band.setSpacing(1e6);
      table.getChannelTable().insertBand(band);
    }
    // The bands went straight into the table, past the transaction, so the change is submitted by
    // hand to make the channel rules run. It is committed leniently, so the channel number can be
    // brought into the new range.
    EXPECT_EQ(commit(0, [&] { table.submitChange(nullptr); }), "");
  }
};

// Checks that RF stays equal to RF without offset plus the offset, whichever of them changes, and
// that the lower limit moves along.
TEST_F(MediatorFixture, FrequencyFollowsOffsetAndBandwidth) {
  EXPECT_EQ(commit(1,
                   [&] {
                     dbl(Row::FreqOffset).set(1e6);
                     dbl(Row::Rf).set(5e8);
                   }),
            "");
  // Both changes arrive in one commit, and the new offset must count for the new frequency: 500
  // MHz - 1 MHz = 499 MHz.
  EXPECT_EQ(dbl(Row::RfWithoutOffset).getValue(), 499e6);
  EXPECT_EQ(commit(1, [&] { dbl(Row::FreqOffset).set(2e6); }), "");
  // With the offset changed alone, the frequency without offset is kept and RF moves: 499 MHz + 2
  // MHz = 501 MHz.
  EXPECT_EQ(dbl(Row::Rf).getValue(), 501e6);
  EXPECT_EQ(dbl(Row::RfWithoutOffset).getMinimum(), 4e6);
  // The limit of RF is the limit without offset moved by the offset: 4 MHz + 2 MHz = 6 MHz.
  EXPECT_EQ(dbl(Row::Rf).getMinimum(), 6e6);
  EXPECT_TRUE(flag(Row::DirtyFlagIsSet).getValue());

  // Below the range: refused strictly (nothing kept), clamped leniently.
  EXPECT_EQ(commit(1, [&] { dbl(Row::Rf).set(1e6); }), "RF Without Offset out of range.");
  // 1 MHz less the offset of 2 MHz is -1 MHz, below the limit of 4 MHz, so the strict commit puts
  // the old RF back.
  EXPECT_EQ(dbl(Row::Rf).getValue(), 501e6);
  EXPECT_EQ(commit(0, [&] { dbl(Row::Rf).set(1e6); }), "");
  // The lenient commit raises the frequency without offset to 4 MHz and then derives RF from it
  // again, which gives 6 MHz, not the 1 MHz asked for.
  EXPECT_EQ(dbl(Row::RfWithoutOffset).getValue(), 4e6);
  EXPECT_EQ(dbl(Row::Rf).getValue(), 6e6);
}

TEST_F(MediatorFixture, ChannelNumberSnapsAndMovesTheFrequency) {
  // Without a channel table no number can be right: a strict commit refuses the 7, a lenient one
  // turns it into 0.
  EXPECT_EQ(commit(1, [&] { number(Row::ChannelNumber).set(7); }), "No channel table loaded.");
  EXPECT_EQ(commit(0, [&] { number(Row::ChannelNumber).set(7); }), "");
  EXPECT_EQ(number(Row::ChannelNumber).getValue(), 0u);

  loadChannels();
  // The range runs from the first to the last channel of the table and does not show the gap, so a
  // number such as 14 passes the range and has to be caught by the channel rule.
  EXPECT_EQ(number(Row::ChannelNumber).getMinimum(), 5u);
  EXPECT_EQ(number(Row::ChannelNumber).getMaximum(), 21u);
  EXPECT_EQ(number(Row::ChannelNumber).getValue(), 21u);  // nearest to RF 10 GHz
  // Entry mode 1 makes the channel number lead: RF leaves 10 GHz for the 201 MHz of channel 21.
  EXPECT_EQ(commit(0, [&] { item(Row::FreqEntryMode).assign(1); }), "");
  EXPECT_EQ(dbl(Row::Rf).getValue(), 201e6);

  // A number in the gap goes to the nearest channel in a lenient commit: 14 is 5 from channel 9
  // and 6 from 20, so it becomes 9, while 15 becomes 20. The strict commit refuses the same 14 and
  // keeps channel 9 from the case before, so the order of the cases matters.
  const struct {
    uint32_t number;
    int mode;
    const char* error;
    uint32_t channel;
    double rf;
  } cases[] = {
      {7, 1, "", 7, 102e6},
      {14, 0, "", 9, 104e6},
      {15, 0, "", 20, 200e6},
      {12, 0, "", 9, 104e6},
      {14, 1, "Invalid channel nr.", 9, 104e6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(commit(c.mode, [&] { number(Row::ChannelNumber).set(c.number); }), c.error)
        << c.number;
    EXPECT_EQ(number(Row::ChannelNumber).getValue(), c.channel) << c.number;
    EXPECT_EQ(dbl(Row::Rf).getValue(), c.rf) << c.number;
  }
}

TEST_F(MediatorFixture, AttenuationFollowsTheLogDetector) {
  // All three settings go into one commit, so the attenuation is worked out from the new detector
  // result and not from a mix of old and new values.
  EXPECT_EQ(commit(0,
                   [&] {
                     dbl(Row::Rf).set(2e9);
                     dbl(Row::LogDetectorResult).set(-10);
                     item(Row::LogDetectorEnabled).assign(1);
                   }),
            "");
  // -10 - (-22 - 14) / 2 = +8 dB, rounded to 10.
  EXPECT_EQ(dbl(Row::RfAttenuation).getValue(), 10.0);
  EXPECT_EQ(item(Row::LogDetectorEnabled).getItem(), 1u);

  // Gain control off switches the detector off and marks the setup dirty.
  EXPECT_EQ(commit(0, [&] { item(Row::GainControlStatus).assign(2); }), "");
  // The detector item, the automatic gain flag and the gain control item are linked. Item 2 clears
  // the other two, and setting the flag again further down brings the item back to 0.
  EXPECT_EQ(item(Row::LogDetectorEnabled).getItem(), 0u);
  EXPECT_FALSE(flag(Row::AutoGainControl).getValue());
  EXPECT_TRUE(flag(Row::DirtyFlagIsSet).getValue());
  EXPECT_EQ(commit(0, [&] { flag(Row::AutoGainControl).set(true); }), "");
  EXPECT_EQ(item(Row::GainControlStatus).getItem(), 0u);

  // The preselector needs its option.
  EXPECT_EQ(commit(1,
                   [&] {
                     item(Row::K1PreselectWin32).assign(0);
                     flag(Row::PreSelectorEnabled).set(true);
                   }),
            "Preselector option not installed.");
  // The refusal takes back the whole transaction, including the option item that the same commit
  // had set to 0.
  EXPECT_EQ(item(Row::K1PreselectWin32).getItem(), 1u);
  EXPECT_EQ(commit(0,
                   [&] {
                     item(Row::K1PreselectWin32).assign(0);
                     flag(Row::PreSelectorEnabled).set(true);
                   }),
            "");
  // The lenient commit accepts the missing option and switches the preselector off again, so the
  // flag just set to true ends as false.
  EXPECT_FALSE(flag(Row::PreSelectorEnabled).getValue());
}

// Checks that channel and occupied bandwidth are derived from each other, in either direction, by
// a factor that depends on the standard. For DVB-T/H, 8 MHz occupies 7607142.9 Hz, a ratio of
// about 0.9509, and the same ratio turns an occupied 7 MHz back into about 7.36 MHz.
TEST_F(MediatorFixture, BandwidthsFollowEachOtherByStandard) {
  auto& channel = dbl(Row::ChannelBandwidth);
  auto& occupied = dbl(Row::OccupiedBandwidth);
  // Without this, a request for standard 3 would leave the standard as it is, and the assertion in
  // the loop would end the test at the first DVB-T2 case.
  host.dvbt2 = true;
  // Later cases build on earlier ones: the extension is switched on while the channel is still at
  // 8 MHz, and it stays on afterwards. At 9 MHz the occupied bandwidth is therefore the 7767857.1
  // Hz that the extension gave for 8 MHz.
  const struct {
    const char* what;
    uint32_t standard;
    std::function<void()> change;
    double channel, occupied;
  } cases[] = {
      {"DVB-T/H 8 MHz", 1, [&] { channel.set(8e6); }, 8e6, 7607142.9},
      {"DVB-T/H occupied 7 MHz", 1, [&] { occupied.set(7e6); }, 7361502.3, 7e6},
      {"DVB-T2 8 MHz", 3, [&] { channel.set(8e6); }, 8e6, 7607142.9},
      {"DVB-T2 with extension", 3, [&] { flag(Row::ChannelBandwidthExtension).set(true); }, 8e6,
       7767857.1},
      {"DVB-T2 1.7 MHz", 3, [&] { channel.set(1.7e6); }, 1.7e6, 1567589.1},
      {"DVB-T2 above 8 MHz", 3, [&] { channel.set(9e6); }, 9e6, 7767857.1},
  };
  for (const auto& c : cases) {
    // The standard goes in by a commit of its own, because a switch can set the bandwidths itself
    // and would then compete with the change under test.
    ASSERT_EQ(commit(0, [&] { item(Row::RequestedTvStandard).assign(c.standard); }), "");
    ASSERT_EQ(item(Row::TvStandard).getItem(), c.standard);
    EXPECT_EQ(commit(0, c.change), "") << c.what;
    EXPECT_EQ(channel.getValue(), c.channel) << c.what;
    // Exact comparison works because the result is rounded to a tenth of a hertz: 7607142.857 is
    // kept as 7607142.9.
    EXPECT_EQ(occupied.getValue(), c.occupied) << c.what;
  }
}

// Follows one request for another TV standard through what depends on it: the selectable item, the
// info flag, the current limit table and the bandwidths. It then tries a standard whose hardware
// is missing and a switch that the host turns down.
TEST_F(MediatorFixture, RequestedStandardSwitchesFlagsTablesAndBandwidth) {
  // Switched on first, so that the check after the switch to ISDB-T proves that the flag was
  // cleared and not just unset from the start.
  EXPECT_EQ(commit(1, [&] { flag(Row::TpsInfoActive).set(true); }), "");
  EXPECT_EQ(commit(1, [&] { item(Row::RequestedTvStandard).assign(2); }), "");
  EXPECT_EQ(item(Row::TvStandard).getItem(), 2u);
  EXPECT_EQ(item(Row::SelectableTvStandard).getItem(), 1u);
  // Mask 3 has bits 0 and 1 set, so the selectable items are 0 and 1. They stand for the TV
  // standard items 1 and 2, as the switches at the end of the test show.
  EXPECT_EQ(item(Row::SelectableTvStandard).getEnabledMask(), 3u);
  EXPECT_FALSE(flag(Row::TpsInfoActive).getValue());
  // The current limit table must give the same table as the ISDB-T row, so that the limits in use
  // change with the standard.
  EXPECT_EQ(setup.get<CurrentLimitTableSetting>(Row::LimitTableCurrent).getTable(),
            setup.get<IsdbTLimitTableSetting>(Row::LimitTableIsdbT).getTable());
  // The switch brings a channel of 6 MHz, and the occupied bandwidth follows with the ratio 13/14:
  // 5571428.57 Hz, kept as 5571428.6.
  EXPECT_EQ(dbl(Row::ChannelBandwidth).getValue(), 6e6);
  EXPECT_EQ(dbl(Row::OccupiedBandwidth).getValue(), 5571428.6);
  EXPECT_TRUE(flag(Row::UseChannelBandwidth).getValue());

  // DVB-T2 needs the extension hardware; without it the standard stays.
  EXPECT_EQ(commit(1, [&] { item(Row::RequestedTvStandard).assign(3); }), "");
  EXPECT_EQ(item(Row::TvStandard).getItem(), 2u);
  host.dvbt2 = true;
  EXPECT_EQ(commit(1, [&] { item(Row::RequestedTvStandard).assign(3); }), "");
  EXPECT_EQ(item(Row::TvStandard).getItem(), 3u);
  EXPECT_EQ(item(Row::ChannelBwExtAutoProcessEnable).getItem(), 1u);

  // A switch through the selectable standard asks the host; its refusal rolls back.
  host.accepting = true;
  EXPECT_EQ(commit(1, [&] { item(Row::SelectableTvStandard).assign(0); }), "");
  EXPECT_EQ(item(Row::TvStandard).getItem(), 1u);
  host.refusing = true;
  EXPECT_EQ(commit(1, [&] { item(Row::SelectableTvStandard).assign(1); }), "switch refused");
  // The host's refusal comes out of the commit as an error, so the selectable item returns to 0
  // together with the standard it would have changed.
  EXPECT_EQ(item(Row::SelectableTvStandard).getItem(), 0u);
  EXPECT_EQ(item(Row::TvStandard).getItem(), 1u);
}

TEST_F(MediatorFixture, ADvbStandardOfAnotherTvStandardIsDroppedUndoably) {
  auto& standard = setup.get<DVBStandardSetting>(Row::Standard);
  // Set directly on the standard, with nothing submitted, so no rule has run yet. The setup is
  // still at TV standard item 1, which makes this ISDB-T standard a foreign one as soon as a
  // commit runs the rules.
  standard.getStandard().setName(u"Isdb");
  standard.getStandard().setTvStandard(Sys::Ta::Enum::TvStandard::IsdbT);
  {
    Kdl::Common::Transaction transaction;
    flag(Row::TpsInfoActive).set(true);
    // A refusal after the standard was dropped takes the drop back.
    number(Row::ConstellationDiagramCellCount).set(5);
    item(Row::ConstellationDiagramTraceMode).assign(1);
    // The exception's type matters here, so the transaction is written out instead of using the
    // commit helper. The block also ends its life before the name is read.
    EXPECT_THROW(transaction.commit(1), Kdl::Common::SettingConflict);
  }
  EXPECT_EQ(standard.getStandardName(), u"Isdb");
  // The same trigger without the conflicting cell count: this time the drop stays and the name is
  // empty.
  EXPECT_EQ(commit(1, [&] { flag(Row::TpsInfoActive).set(true); }), "");
  EXPECT_EQ(standard.getStandardName(), u"");
  // With no standard loaded there is nothing to comply with, so both flags are off. The two are
  // not simply opposites of each other.
  EXPECT_FALSE(flag(Row::DvbStandardCompliant).getValue());
  EXPECT_FALSE(flag(Row::DvbStandardNonCompliant).getValue());
}

TEST_F(MediatorFixture, ComplianceAndRfInput) {
  auto& standard = setup.get<DVBStandardSetting>(Row::Standard).getStandard();
  standard.setName(u"abc");
  standard.setChannelBandwidth(8e6);
  // The four demodulator settings are copied from the standard in one commit. Compliance needs
  // them to match, so a single different value would switch the other flag on.
  EXPECT_EQ(
      commit(1,
             [&] {
               item(Row::DemodBitStream).assign(uint32_t(standard.getBitstream()));
               item(Row::DemodSymbolLoop).assign(uint32_t(standard.getSymbolLoop()));
               item(Row::DemodChannelAdaption).assign(uint32_t(standard.getChannelAdaption()));
               item(Row::DemodLockCondition).assign(uint32_t(standard.getLockCondition()));
             }),
      "");
  EXPECT_TRUE(flag(Row::DvbStandardCompliant).getValue());
  EXPECT_FALSE(flag(Row::DvbStandardNonCompliant).getValue());
  // DVB-T/H ignores the FFT window; another symbol loop breaks compliance.
  EXPECT_EQ(commit(1, [&] { dbl(Row::FftWindowPosition).set(10); }), "");
  EXPECT_TRUE(flag(Row::DvbStandardCompliant).getValue());
  EXPECT_EQ(commit(1, [&] { item(Row::DemodSymbolLoop).assign(2); }), "");
  EXPECT_FALSE(flag(Row::DvbStandardCompliant).getValue());
  EXPECT_TRUE(flag(Row::DvbStandardNonCompliant).getValue());

  // Input, impedance and matching pad are kept in step, and the cases run in order. An impedance
  // between 50 and 75 ohms goes to the nearer one, with the midpoint 62.5 going up to 75 and 60
  // going down to 50. At 75 ohms pad 2 belongs to input 3 and pad 1 to input 2. At 50 ohms the
  // input is 0 and the pad keeps its last item.
  const struct {
    std::function<void()> change;
    uint32_t input;
    double impedance;
    uint32_t pad;
  } inputs[] = {
      {[&] { item(Row::RfInput).assign(3); }, 3, 75, 2},
      {[&] { item(Row::RfInput).assign(0); }, 0, 50, 2},
      {[&] { dbl(Row::RfImpedanceVal).set(62.5); }, 3, 75, 2},
      {[&] { item(Row::MatchingPad).assign(1); }, 2, 75, 1},
      {[&] { dbl(Row::RfImpedanceVal).set(60); }, 0, 50, 1},
  };
  for (const auto& c : inputs) {
    EXPECT_EQ(commit(1, c.change), "");
    EXPECT_EQ(item(Row::RfInput).getItem(), c.input);
    EXPECT_EQ(dbl(Row::RfImpedanceVal).getValue(), c.impedance);
    EXPECT_EQ(item(Row::MatchingPad).getItem(), c.pad);
  }
}

// Separates three outcomes for an unusable primary transducer: refused without being touched,
// cleared for good, and cleared but brought back because a later rule refused the same commit.
TEST_F(MediatorFixture, TransducersRefuseStrictlyAndClearUndoablyLeniently) {
  auto& primary = setup.get<Kdl::SA::TransducerSetting>(Row::PrimaryTransducer);
  // Fills the transducer directly with two points, a unit and a name, then submits the change so
  // that the mediators look at it. These direct edits are not undone by a refused commit, so the
  // dB transducer of the first call stays in place for the steps that follow.
  const auto fill = [&](Sys::Unit::Type unit) {
    auto& t = primary.getTransducer();
    t.insertPoint({1e6, 0}, 0);
    t.insertPoint({2e6, 1}, 0);
    t.setUnit(unit);
    t.setName(u"P");
    primary.submitChange(nullptr);
  };
  EXPECT_EQ(commit(1, [&] { fill(Sys::Unit::dB); }), "Unit of primary transducer may not be dB");
  EXPECT_TRUE(primary.isUsable());  // a refusal clears nothing
  {
    // This strict commit has two grounds for refusal, the dB unit and a symbol count changed under
    // trace mode 1. The transducer must come through untouched whichever rule speaks first.
    Kdl::Common::Transaction transaction;
    primary.submitChange(nullptr);
    item(Row::ConstellationDiagramTraceMode).assign(1);
    number(Row::ConstellationDiagramSymbolCount).set(7);
    EXPECT_THROW(transaction.commit(1), Kdl::Common::SettingConflict);
  }
  EXPECT_TRUE(primary.isUsable());
  // Cleared leniently, then taken back when a later rule of the same commit refuses.
  host.refusing = true;
  EXPECT_EQ(commit(0,
                   [&] {
                     primary.submitChange(nullptr);
                     item(Row::SelectableTvStandard).assign(1);
                   }),
            "switch refused");
  EXPECT_TRUE(primary.isUsable());
  host.refusing = false;
  // Without the host's refusal the same lenient commit succeeds, and the clearing remains.
  EXPECT_EQ(commit(0, [&] { primary.submitChange(nullptr); }), "");
  EXPECT_FALSE(primary.isUsable());

  // A dBuV/m primary switches itself on and brings its unit.
  EXPECT_EQ(commit(0, [&] { fill(Sys::Unit::dBuV_m); }), "");
  EXPECT_TRUE(flag(Row::PrimaryTransducerEnable).getValue());
  EXPECT_TRUE(primary.getEnabled());
  EXPECT_EQ(item(Row::AmptUnit).getItem(), uint32_t(Sys::Unit::dBuV_m));
  // 3328 is 2048 + 1024 + 256, so the bits 8, 10 and 11 are set and three units remain selectable.
  EXPECT_EQ(item(Row::AmptUnit).getEnabledMask(), 3328u);
  // Just the fact of a refusal is checked, not its text. The lenient commit after it accepts the
  // change but puts the transducer's unit back at once, so dBm cannot be reached either way.
  EXPECT_NE(commit(1, [&] { item(Row::AmptUnit).assign(Sys::Unit::dBm); }), "");
  EXPECT_EQ(item(Row::AmptUnit).getItem(), uint32_t(Sys::Unit::dBuV_m));
  EXPECT_EQ(commit(0, [&] { item(Row::AmptUnit).assign(Sys::Unit::dBm); }), "");
  EXPECT_EQ(item(Row::AmptUnit).getItem(), uint32_t(Sys::Unit::dBuV_m));
}

TEST_F(MediatorFixture, ModesDemodulatorAndDisplayRules) {
  // Mode 15 does not stay: the commit turns it into mode 2 with the MPEG decoder switched on.
  // Reading the mode back therefore need not give the item that was assigned.
  EXPECT_EQ(commit(1, [&] { item(Row::MeasurementMode).assign(15); }), "");
  EXPECT_EQ(item(Row::MeasurementMode).getItem(), 2u);
  EXPECT_EQ(item(Row::MpegDecoderActivate).getItem(), 1u);
  EXPECT_EQ(commit(1, [&] { item(Row::MeasurementMode).assign(7); }), "");
  EXPECT_EQ(item(Row::MerKCurrentMarkerPosAutoProcessEnable).getItem(), 1u);
  EXPECT_EQ(commit(1,
                   [&] {
                     item(Row::AlwaysOnOption).assign(0);
                     item(Row::MeasurementMode).assign(12);
                   }),
            "");
  // Mode 12 needs the option that the same commit takes away. The mode falls back to 2 without an
  // error, even in a strict commit.
  EXPECT_EQ(item(Row::MeasurementMode).getItem(), 2u);

  // Signalling info: item 2 stays while active, 0 when cleared.
  EXPECT_EQ(commit(1,
                   [&] {
                     item(Row::SignallingInfo).assign(2);
                     flag(Row::SignallingInfoActive).set(true);
                   }),
            "");
  // Item and flag went in together, and the flag must not overwrite an item already chosen.
  // Clearing the flag afterwards does reset the item to 0.
  EXPECT_EQ(item(Row::SignallingInfo).getItem(), 2u);
  EXPECT_EQ(commit(1, [&] { flag(Row::SignallingInfoActive).set(false); }), "");
  EXPECT_EQ(item(Row::SignallingInfo).getItem(), 0u);

  // Long-term measurement: enabling resets the log status, a standard switch stops it.
  EXPECT_EQ(commit(1,
                   [&] {
                     item(Row::LongTermMeasLogStatus).assign(3);
                     item(Row::LongTermMeasEnabled).assign(1);
                   }),
            "");
  // The log status was set to 3 in the same commit, so the 0 shows that enabling the measurement
  // wins over the assigned status.
  EXPECT_EQ(item(Row::LongTermMeasLogStatus).getItem(), 0u);
  EXPECT_EQ(item(Row::LongTermMeasAutoProcessEnable).getItem(), 1u);
  // Sets a status other than 3, so that the 3 read after the standard switch can come from the
  // switch alone.
  EXPECT_EQ(commit(1, [&] { item(Row::LongTermMeasLogStatus).assign(1); }), "");
  EXPECT_EQ(commit(1, [&] { item(Row::TvStandard).assign(2); }), "");
  EXPECT_EQ(item(Row::LongTermMeasLogStatus).getItem(), 3u);
  EXPECT_EQ(item(Row::LongTermMeasEnabled).getItem(), 0u);

  // The channel-analysis type resets both setups' traces.
  auto& second = setup.get<ChannelAnalysis::CommonChannelAnalysisSetup>(Row::ChannelAnalysis1);
  EXPECT_EQ(commit(1, [&] { item(Row::ChannelAnalysisType).assign(1); }), "");
  EXPECT_EQ(second.getTrace(0).getTraceMode().getItem(), 1u);
  EXPECT_EQ(second.getTrace(1).getDetector().getItem(), 1u);
  EXPECT_EQ(second.getTrace(1).getRange().getValue(), 0.00005);
  EXPECT_EQ(second.getTrace(1).getRange().getUnit(), Sys::Unit::Second);

  // Counts change only with trace mode 0, in a strict commit.
  EXPECT_EQ(commit(1,
                   [&] {
                     item(Row::ConstellationDiagramTraceMode).assign(1);
                     number(Row::ConstellationDiagramSymbolCount).set(9);
                   }),
            "Incompatible trace mode.");
  // The symbol count is back at its 50: the refusal undid the count and the trace mode together.
  EXPECT_EQ(number(Row::ConstellationDiagramSymbolCount).getValue(), 50u);
}

// Checks the span in seconds, miles and metres, which are converted with 300000000 m/s. The
// resulting spans are 1, 2 or 5 times a power of ten.
TEST_F(MediatorFixture, EchoSpanAndCentreInTheirUnit) {
  auto& span = dbl(Row::EchoPatternSpan);
  auto& seconds = dbl(Row::EchoPatternSpanInSeconds);
  auto& centre = dbl(Row::EchoPatternCenterPosition);
  auto& unit = item(Row::EchoPatternSpanUnit);
  // Each case starts from the span that the one before left. 0.002 s is 600000 m or about 373
  // miles, and goes to 500 miles. These are about 805000 m, which go to 1000000 m. Changing the
  // unit can therefore change the span itself, and switching back need not restore it.
  const struct {
    const char* what;
    int mode;
    std::function<void()> change;
    const char* error;
    double span;
  } cases[] = {
      {"0.003 s", 1, [&] { span.set(0.003); }, "", 0.002},
      {"0.02 s strictly", 1, [&] { span.set(0.02); }, "Setting out of range.", 0.002},
      {"0.02 s leniently", 0, [&] { span.set(0.02); }, "", 0.01},
      {"0.002 s", 1, [&] { span.set(0.002); }, "", 0.002},
      {"to Mile", 1, [&] { unit.assign(Sys::Unit::Mile); }, "", 500},
      {"to m", 1, [&] { unit.assign(Sys::Unit::Meter); }, "", 1000000},
      {"1234 m", 1, [&] { span.set(1234); }, "", 1000},
      {"illegal unit", 1, [&] { unit.assign(Sys::Unit::dBm); }, "Illegal span unit.", 1000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(commit(c.mode, c.change), c.error) << c.what;
    EXPECT_DOUBLE_EQ(span.getValue(), c.span) << c.what;
  }
  // The span in seconds follows the rounded 1000 m, not the 1234 m entered.
  EXPECT_DOUBLE_EQ(seconds.getValue(), 1000 / 300000000.0);
  // The illegal unit was refused, so the unit is still the metre set two cases earlier.
  EXPECT_EQ(span.getUnit(), Sys::Unit::Meter);

  EXPECT_EQ(commit(1, [&] { centre.set(700000); }), "Setting out of range.");
  EXPECT_EQ(commit(0, [&] { centre.set(700000); }), "");
  // The limit of 600000 m is 0.002 s at 300000000 m/s, and the centre in seconds follows the
  // clamped position.
  EXPECT_EQ(centre.getValue(), 600000);
  EXPECT_DOUBLE_EQ(dbl(Row::EchoPatternCenterPositionInSeconds).getValue(), 0.002);
}

// Checks that the marker count, the switches of the single markers and the selection agree after a
// commit, whichever of them was changed. The second half checks the current marker's view, which
// shows the selected marker in the display unit.
TEST_F(MediatorFixture, MarkerCountSelectionAndView) {
  auto& echo = setup.get<EchoPatternMarkerSetup>(Row::EchoPatternMarkers);
  auto& count = echo.getNumberOfActiveMarkers();
  auto& selected = echo.getSelectedMarker();
  const auto enable = [&](uint32_t i, uint32_t on) { echo.getMarker(i).getEnabled().assign(on); };
  // Writes the switches as text, a digit for a marker that is on and a dash for one that is off:
  // 01-34- means that 2 and 5 are off.
  const auto active = [&] {
    std::string out;
    for (uint32_t i = 0; i < 6; ++i)
      out += echo.getMarker(i).getEnabled().getItem() == 1 ? char('0' + i) : '-';
    return out;
  };

  // Switching a marker on directly makes the count follow; the selection moves to it.
  EXPECT_EQ(commit(1, [&] { enable(2, 1); }), "");
  EXPECT_EQ(count.getValue(), 1);
  EXPECT_EQ(selected.getValue(), 2u);

  // Raising the count fills the lowest free markers and selects the last one added: with 2 on,
  // going to 3 adds 0 and 1 and selects 1. Lowering it keeps the lowest ones, and as the selected
  // 3 goes off, the selection moves to 0. A count outside 0 to 6 is clamped even in a strict
  // commit, and a selection that names no active marker moves to one that is on.
  const struct {
    const char* what;
    std::function<void()> change;
    const char* markers;
    int32_t count;
    uint32_t selected;
  } cases[] = {
      {"raise 1 to 3", [&] { count.assign(3); }, "012---", 3, 1},
      {"markers 0, 1, 3, 4 with 3 selected",
       [&] {
         enable(2, 0);
         enable(3, 1);
         enable(4, 1);
         selected.set(3);
       },
       "01-34-", 4, 3},
      {"lower 4 to 2", [&] { count.assign(2); }, "01----", 2, 0},
      {"9 counts as 6", [&] { count.assign(9); }, "012345", 6, 5},
      {"-2 counts as 0", [&] { count.assign(-2); }, "------", 0, 0},
      {"selection 7 with marker 3 only",
       [&] {
         enable(3, 1);
         selected.set(7);
       },
       "---3--", 1, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(commit(1, c.change), "") << c.what;
    EXPECT_EQ(active(), c.markers) << c.what;
    EXPECT_EQ(count.getValue(), c.count) << c.what;
    EXPECT_EQ(selected.getValue(), c.selected) << c.what;
  }

  // Without a measurement a newly switched-on marker lands on the centre position.
  EXPECT_EQ(commit(1, [&] { count.assign(2); }), "");
  EXPECT_EQ(echo.getMarker(0).getPosition().getValue(), 0.0);

  // In metres: 1.5 us shows as 450 m; 1234.4 m typed in the view is kept as 1234 m.
  auto& view = echo.getCurrentMarker().getPosition();
  EXPECT_EQ(commit(0,
                   [&] {
                     item(Row::EchoPatternSpanUnit).assign(Sys::Unit::Meter);
                     echo.getMarker(0).getPosition().set(1.5e-6);
                   }),
            "");
  EXPECT_DOUBLE_EQ(view.getValue(), 450);
  EXPECT_EQ(view.getUnit(), Sys::Unit::Meter);
  EXPECT_DOUBLE_EQ(view.getMinimum(), -300000000.0);
  EXPECT_EQ(commit(1, [&] { view.set(1234.4); }), "");
  EXPECT_EQ(view.getValue(), 1234);
  // The marker gets the rounded 1234 m divided by the speed, so view and marker describe the same
  // position.
  EXPECT_EQ(echo.getMarker(0).getPosition().getValue(), 1234 / 300000000.0);
  // Beyond 1 s: clamped to the limit.
  EXPECT_EQ(commit(0, [&] { view.set(4e8); }), "");
  // 400000000 m would be about 1.33 s, beyond the limit of 1 s.
  EXPECT_EQ(echo.getMarker(0).getPosition().getValue(), 1.0);
}

TEST_F(MediatorFixture, ASwitchedOnMarkerLandsOnTheFirstEchoPeak) {
  Sys::Ta::Dvb::MeasurementDOB measurement("measurementDOB");
  // Builds the smallest echo result that a marker can be placed on: valid, ten levels, and one
  // peak at 4 microseconds. The marker position is in seconds, hence 4e-6 in the check.
  Sys::Ta::Dvb::EchoPattern& echo = *measurement.EchoPattern(0);
  echo.setValid(true);
  echo.setSampleStepSize(1.0f);
  echo.setLevelDataLength(10);
  echo.setPeakCount(1);
  echo.PeakTimes()[0] = 4.0f;  // microseconds
  setup.attachMeasurement(&measurement);
  auto& markers = setup.get<EchoPatternMarkerSetup>(Row::EchoPatternMarkers);
  EXPECT_EQ(commit(1, [&] { markers.getNumberOfActiveMarkers().assign(1); }), "");
  EXPECT_DOUBLE_EQ(markers.getMarker(0).getPosition().getValue(), 4e-6);
  EXPECT_DOUBLE_EQ(markers.getCurrentMarker().getPosition().getValue(), 4e-6);
  // The measurement is local to this test while the setup belongs to the fixture and lives longer,
  // so it is detached before it goes.
  setup.attachMeasurement(nullptr);
}

// A MER(k) result of 1262 carriers (two per point): points 0 and 630 lowest, but the inner search
// sees 1 .. 629 only; 100 below 200 and 300 (a tie) below 400; everything else 50.
struct MerKFixture : MediatorFixture {
  Sys::Ta::Dvb::MeasurementDOB measurement{"measurementDOB"};
  MERkMarkerSetup& merk = setup.get<MERkMarkerSetup>(Row::MERkMarkers);

  MerKFixture() {
    // Part 0 is the live result and part 2 the stored one. Both get the same curve, and part 2
    // then a lower point at 500, so the position found tells which result was read.
    for (uint32_t part : {0u, 2u}) {
      Sys::Ta::Dvb::MerK& m = *measurement.MerK(part);
      m.setValid(true);
      // 1262 carriers at two per point make the 631 points 0 to 630 that are filled below.
      m.setCarrierCount(1262);
      m.setMerKCount19(1);
      float* trace = m.DisplayTrace1();
      std::fill(trace, trace + 631, 50.0f);
      trace[0] = 1;
      trace[630] = 2;
      trace[100] = 10;
      trace[200] = trace[300] = 20;
      trace[400] = 30;
    }
    measurement.MerK(2)->DisplayTrace1()[500] = 5;
    setup.attachMeasurement(&measurement);
  }
  // Detaches first, because the measurement is a member of this fixture and is destroyed before
  // the setup in the base fixture.
  ~MerKFixture() override { setup.attachMeasurement(nullptr); }
};

TEST_F(MerKFixture, LowestPointsAndPeakSearch) {
  std::array<double, 6> positions{};
  positions.fill(-1);
  ASSERT_TRUE(merk.getPeakPositions({}, 6, positions));
  // The inner values 10, 20, 30 and 50 come first, once per value and at the first point that has
  // it, so the tie at 300 is skipped and the flat 50 is found at point 1. The two end points fill
  // the places left, although their values are lower.
  EXPECT_EQ(positions, (std::array<double, 6>{100, 200, 400, 1, 0, 630}));
  positions.fill(-1);
  ASSERT_TRUE(merk.getPeakPositions({0, 1, 2}, 0, positions));
  // For this marker setup the count decides and not the set: with a count of 0 the call succeeds
  // and writes nothing.
  EXPECT_EQ(positions[0], -1);

  double p = -1;
  // The start is rounded to a point, and the search gives the first point with the next higher
  // value. 630.4 is point 630 with value 2, so the next is 10 at point 100. 630.6 and -0.6 round
  // to 631 and -1, outside the curve, and like NaN they leave the output alone.
  const struct {
    double start;
    bool found;
    double position;
  } next[] = {{630.4, true, 100}, {100, true, 200},  {200, true, 400},
              {630.6, false, -1}, {-0.6, false, -1}, {std::nan(""), false, -1}};
  for (const auto& c : next) {
    p = -1;
    EXPECT_EQ(merk.getNextPeakPosition(c.start, 0, p), c.found) << c.start;
    EXPECT_EQ(p, c.position) << c.start;
  }
  EXPECT_TRUE(merk.getMinimumPosition(0, p));
  // Points 0 and 630 are lower than 10, but the inner search does not see them, so point 100 is
  // the minimum.
  EXPECT_EQ(p, 100);
  EXPECT_TRUE(merk.getFirstPosition(0, p));
  EXPECT_EQ(p, 100);

  // "MER(k)TraceView" on reads the second stored result.
  ASSERT_EQ(commit(0, [&] { item(Row::MerKTraceView).assign(1); }), "");
  EXPECT_TRUE(merk.getMinimumPosition(0, p));
  EXPECT_EQ(p, 500);

  // An invalid result or none at all: nothing is found or written.
  measurement.MerK(2)->setValid(false);
  p = -1;
  EXPECT_FALSE(merk.getMinimumPosition(0, p));
  EXPECT_FALSE(merk.getPeakPositions({}, 2, positions));
  setup.attachMeasurement(nullptr);
  EXPECT_FALSE(merk.getFirstPosition(0, p));
  EXPECT_FALSE(merk.getNextPeakPosition(100, 0, p));
  // The three failed calls above must have left the output as it was.
  EXPECT_EQ(p, -1);
  EXPECT_TRUE(merk.getDefaultPosition(0, p));
  // The default is the middle of the curve, 631 / 2 = 315.5, and needs no measurement.
  EXPECT_EQ(p, 315.5);
}

TEST_F(MerKFixture, MediationPlacesSnapsAndLimitsCarrierMarkers) {
  auto& view = merk.getCurrentMarker();
  // The cast gives access to the step of the two steppers, which the mediation sets from the
  // carrier count.
  const auto& fine = static_cast<const Kdl::Common::LinearDoubleStepper&>(*setup.doubleStepper(19));
  const auto& coarse =
      static_cast<const Kdl::Common::LinearDoubleStepper&>(*setup.doubleStepper(20));
  // Point p stands for carrier 2p + 1, so point 100 shows as 201 and point 630 as 1261. Carrier
  // 250 would be point 124.5, which goes to 125 and shows as 251.
  const struct {
    const char* what;
    std::function<void()> change;
    const char* strictError;  // a refused strict commit changes nothing
    double marker0, marker1;  // point indexes
    double shown;             // the view (the selected marker) as a carrier
  } cases[] = {
      // Marker 0 follows marker 1 (still on point 0, value 1): the next higher value is point
      // 630's; marker 1 then follows marker 0 and is selected.
      {"two markers", [&] { merk.getNumberOfActiveMarkers().assign(2); }, "", 630, 100, 201},
      {"carrier 250 snaps to 251", [&] { view.getPosition().set(250); }, "", 630, 125, 251},
      {"carrier 5000 is held at the last point", [&] { view.getPosition().set(5000); },
       "MarkerPosition out of range.", 630, 630, 1261},
      {"carrier -7 is held at the first point", [&] { view.getPosition().set(-7); },
       "MarkerPosition out of range.", 630, 0, 1},
  };
  for (int mode : {1, 0}) {
    // Brings both rounds to the same start: no marker on, and marker 1 at point 0, from where
    // marker 0's first position is searched.
    ASSERT_EQ(commit(mode,
                     [&] {
                       merk.getNumberOfActiveMarkers().assign(0);
                       merk.getMarker(1).getPosition().set(0);
                     }),
              "");
    for (const auto& c : cases) {
      const double before = view.getPosition().getValue();
      // A case with an error text counts as refused in the strict round alone. Its last two
      // columns then hold for the lenient round, so the loop checks that the view is unchanged and
      // goes on.
      const bool refused = mode == 1 && *c.strictError;
      EXPECT_EQ(commit(mode, c.change), mode == 1 ? c.strictError : "") << c.what;
      EXPECT_EQ(merk.getMarker(0).getPosition().getValue(), c.marker0) << c.what;
      if (refused) {
        EXPECT_EQ(view.getPosition().getValue(), before) << c.what;
        continue;
      }
      EXPECT_EQ(merk.getMarker(1).getPosition().getValue(), c.marker1) << c.what << mode;
      EXPECT_EQ(view.getPosition().getValue(), c.shown) << c.what << mode;
    }
  }
  EXPECT_EQ(view.getPosition().getUnit(), Sys::Unit::None);
  EXPECT_EQ(view.getPosition().getMaximum(), 1261);
  // Steps by the carrier count: 631 and 10 grid divisions (DVB-T/H), 13 for ISDB-T.
  EXPECT_DOUBLE_EQ(fine.step, 2);
  EXPECT_DOUBLE_EQ(coarse.step, 126.2);
  ASSERT_EQ(commit(0, [&] { item(Row::RequestedTvStandard).assign(2); }), "");
  ASSERT_EQ(item(Row::TvStandard).getItem(), 2u);
  // Carrier 21 is point 10 exactly, so it needs no snapping. The coarse step is read after this
  // commit and must use the 13 divisions of ISDB-T.
  EXPECT_EQ(commit(1, [&] { view.getPosition().set(21); }), "");
  EXPECT_DOUBLE_EQ(coarse.step, 1262 / 13.0);

  // A frequency marker: shown in Hz, not snapped; the result names no span, so it steps by 0.
  EXPECT_EQ(commit(1, [&] { view.getType().set(1); }), "");
  EXPECT_EQ(view.getPosition().getUnit(), Sys::Unit::Hertz);
  EXPECT_EQ(fine.step, 0);
}

// Channel-analysis results of 1262 bins (two per point) for the first channel-analysis marker
// setup: points 0 and 630 highest but outside the inner search of 1 .. 629; 50 above 40 (a tie at
// 200 and 300) above 30; everything else 0. Result 0 trace 1 and result 1 trace 0 have their
// highest inner point elsewhere, so the trace read shows.
struct ChannelAnalysisMarkerFixture : MediatorFixture {
  Sys::Ta::Dvb::MeasurementDOB measurement{"measurementDOB"};
  ChannelAnalysisMarkerSetup& ca =
      setup.get<ChannelAnalysisMarkerSetup>(Row::ChannelAnalysisMarkers0);
  ChannelAnalysis::CommonChannelAnalysisSetup& analysis =
      setup.get<ChannelAnalysis::CommonChannelAnalysisSetup>(Row::ChannelAnalysis0);

  ChannelAnalysisMarkerFixture() {
    // Gives both results the same curve on both traces. The two single peaks added afterwards set
    // result 0 trace 1 and result 1 trace 0 apart.
    for (uint32_t part : {0u, 1u}) {
      Sys::Ta::Dvb::ChannelAnalysisData& r = measurement.ChannelAnalysisData(part);
      r.setValid(true);
      r.setValueCount(1262);
      r.setChannelValue19(1);
      for (uint32_t t : {0u, 1u}) {
        float* trace = r.DisplayTrace1(t);
        std::fill(trace, trace + 631, 0.0f);
        trace[0] = 100;
        trace[630] = 90;
        trace[100] = 50;
        trace[200] = trace[300] = 40;
        trace[400] = 30;
      }
    }
    measurement.ChannelAnalysisData(0).DisplayTrace1(1)[500] = 70;
    measurement.ChannelAnalysisData(1).DisplayTrace1(0)[600] = 80;
    // The setup keeps a plain pointer to this member, so the destructor has to take it away again
    // before the measurement is destroyed.
    setup.attachMeasurement(&measurement);
  }
  ~ChannelAnalysisMarkerFixture() override { setup.attachMeasurement(nullptr); }

  std::vector<uint32_t> visible() const {
    std::vector<uint32_t> out;
    for (uint32_t i = 0; i < CommonMarkerSetup::kMarkers; ++i)
      out.push_back(ca.getVisibleMarker(i).getItem());
    return out;
  }
};

TEST_F(ChannelAnalysisMarkerFixture, HighestPointsAndPeakSearchOnTheTraceShown) {
  std::array<double, 6> positions{};
  positions.fill(-1);
  // The set names the markers (the count is not used): highest first, in marker order.
  ASSERT_TRUE(ca.getPeakPositions({0, 1, 2, 3, 4, 5}, 2, positions));
  // The inner values 50, 40, 30 and 0 are taken in falling order, once per value, and the end
  // points 0 and 630 come last in spite of their 100 and 90.
  EXPECT_EQ(positions, (std::array<double, 6>{100, 200, 400, 1, 0, 630}));
  positions.fill(-1);
  ASSERT_TRUE(ca.getPeakPositions({1, 4}, 0, positions));
  // Marker 1 gets the highest point and marker 4 the next one. The places of markers not in the
  // set keep their -1.
  EXPECT_EQ(positions, (std::array<double, 6>{-1, 100, -1, -1, 200, -1}));
  // An empty set fails here even with a count of 3, the reverse of the MER(k) markers, where an
  // empty set with a count works.
  EXPECT_FALSE(ca.getPeakPositions({}, 3, positions));
  EXPECT_FALSE(ca.getPeakPositions({0, 6}, 2, positions));  // no marker 6
  EXPECT_EQ(positions[0], -1);

  double p = -1;
  // Searches for the next lower value and, unlike the ranking above, takes the end points as they
  // are: from point 0 with 100 the next is 630 with 90. From point 1 with 0 nothing is lower, and
  // the answer is point 0.
  const struct {
    double start;
    bool found;
    double position;
  } next[] = {{0.4, true, 630}, {100, true, 200},   {200, true, 400},  {400, true, 1},
              {1, true, 0},     {630.6, false, -1}, {-0.6, false, -1}, {std::nan(""), false, -1}};
  for (const auto& c : next) {
    p = -1;
    EXPECT_EQ(ca.getNextPeakPosition(c.start, 0, p), c.found) << c.start;
    EXPECT_EQ(p, c.position) << c.start;
  }
  EXPECT_TRUE(ca.getFirstPosition(0, p));
  EXPECT_EQ(p, 100);
  EXPECT_TRUE(ca.getMinimumPosition(0, p));
  // The lowest inner value 0 is found at its first point, which is 1.
  EXPECT_EQ(p, 1);
  EXPECT_TRUE(ca.getDefaultPosition(0, p));
  EXPECT_EQ(p, 315.5);

  // The selected trace of result 0; with its "Trace Mode" at view (item 0), of result 1.
  const struct {
    uint32_t trace, mode;
    double first;
  } shown[] = {{1, 1, 500}, {1, 0, 100}, {0, 0, 600}, {0, 2, 100}};
  for (const auto& c : shown) {
    ASSERT_EQ(commit(0,
                     [&] {
                       analysis.getTraceData().getSelectedTraceIndexSetting().set(c.trace);
                       analysis.getTrace(c.trace).getTraceMode().assign(c.mode);
                     }),
              "");
    EXPECT_TRUE(ca.getFirstPosition(0, p));
    EXPECT_EQ(p, c.first) << c.trace << " " << c.mode;
  }

  // An invalid result or none at all: nothing is found or written.
  measurement.ChannelAnalysisData(0).setValid(false);
  p = -1;
  EXPECT_FALSE(ca.getFirstPosition(0, p));
  EXPECT_FALSE(ca.getPeakPositions({0}, 1, positions));
  setup.attachMeasurement(nullptr);
  EXPECT_FALSE(ca.getMinimumPosition(0, p));
  EXPECT_FALSE(ca.getNextPeakPosition(100, 0, p));
  EXPECT_EQ(p, -1);
}

// Repeats the placing and snapping checks of the MER(k) markers on highest points, and adds the
// visibility: a marker shows when it is on and at least one trace is not blank.
TEST_F(ChannelAnalysisMarkerFixture, MediationPlacesMarkersKeepsVisibilityAndSnapsCarriers) {
  auto& view = ca.getCurrentMarker();
  const auto& fine = static_cast<const Kdl::Common::LinearDoubleStepper&>(*setup.doubleStepper(24));
  const auto& coarse =
      static_cast<const Kdl::Common::LinearDoubleStepper&>(*setup.doubleStepper(25));
  const struct {
    const char* what;
    std::function<void()> change;
    const char* strictError;  // a refused strict commit changes nothing
    double marker0, marker1;  // point indexes
    double shown;             // the view (the selected marker) as a carrier
  } cases[] = {
      // Marker 0 follows marker 1 (still on point 0, value 100): the next lower value is point
      // 630's; marker 1 then follows marker 0 and is selected.
      {"two markers", [&] { ca.getNumberOfActiveMarkers().assign(2); }, "", 630, 100, 201},
      {"carrier 250 snaps to 251", [&] { view.getPosition().set(250); }, "", 630, 125, 251},
      {"carrier 5000 is held at the last point", [&] { view.getPosition().set(5000); },
       "MarkerPosition out of range.", 630, 630, 1261},
      {"carrier -7 is held at the first point", [&] { view.getPosition().set(-7); },
       "MarkerPosition out of range.", 630, 0, 1},
  };
  for (int mode : {1, 0}) {
    ASSERT_EQ(commit(mode,
                     [&] {
                       // With no marker on, the visibility items and the visible count must be 0
                       // at the start of both rounds. Marker 1 goes back to point 0, so the first
                       // case finds the same neighbours again.
                       ca.getNumberOfActiveMarkers().assign(0);
                       ca.getMarker(1).getPosition().set(0);
                     }),
              "");
    EXPECT_EQ(visible(), (std::vector<uint32_t>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ca.getNumberOfVisibleMarkers().getValue(), 0u);
    for (const auto& c : cases) {
      const double before = view.getPosition().getValue();
      // A refused case ends before the visibility checks, so these run after commits that went
      // through.
      const bool refused = mode == 1 && *c.strictError;
      EXPECT_EQ(commit(mode, c.change), mode == 1 ? c.strictError : "") << c.what;
      EXPECT_EQ(ca.getMarker(0).getPosition().getValue(), c.marker0) << c.what;
      if (refused) {
        EXPECT_EQ(view.getPosition().getValue(), before) << c.what;
        continue;
      }
      EXPECT_EQ(ca.getMarker(1).getPosition().getValue(), c.marker1) << c.what << mode;
      EXPECT_EQ(view.getPosition().getValue(), c.shown) << c.what << mode;
      EXPECT_EQ(visible(), (std::vector<uint32_t>{1, 1, 0, 0, 0, 0})) << c.what;
      EXPECT_EQ(ca.getNumberOfVisibleMarkers().getValue(), 2u) << c.what;
    }
  }
  EXPECT_EQ(view.getPosition().getUnit(), Sys::Unit::None);
  // Steps by the bins in use: 631 and 10 grid divisions.
  EXPECT_DOUBLE_EQ(fine.step, 2);
  EXPECT_DOUBLE_EQ(coarse.step, 126.2);

  // Both traces blank: no marker is visible; one trace shown again: both are. The host reads
  // the count and each marker's visibility.
  ChannelAnalysis::TraceModeSetting& mode0 = analysis.getTrace(0).getTraceMode();
  ChannelAnalysis::TraceModeSetting& mode1 = analysis.getTrace(1).getTraceMode();
  // Both traces go to mode 3, blank, in one commit. The markers themselves stay on, which is why
  // showing trace 1 again brings both back without a new marker change.
  ASSERT_EQ(commit(1,
                   [&] {
                     mode0.assign(3);
                     mode1.assign(3);
                   }),
            "");
  EXPECT_EQ(visible(), (std::vector<uint32_t>{0, 0, 0, 0, 0, 0}));
  // Asks through the host's container as well, to show that the interface reports the visible
  // count set by the rules, here 0.
  EXPECT_EQ(Call(host.container, Words({3, 795, 0, 30})), Words({3, 795, 0, 30, 0}));
  ASSERT_EQ(commit(1, [&] { mode1.assign(1); }), "");
  EXPECT_EQ(visible(), (std::vector<uint32_t>{1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(Call(host.container, Words({3, 795, 0, 30})), Words({3, 795, 0, 30, 2}));
  EXPECT_EQ(Call(host.container, Words({3, 826, 0, 44})), Words({3, 826, 0, 44, 1}));
  // One visible and one hidden marker are asked for, so an interface with a fixed answer would be
  // noticed.
  EXPECT_EQ(Call(host.container, Words({3, 827, 0, 44})), Words({3, 827, 0, 44, 0}));
  // The second channel analysis's markers stay as they were.
  EXPECT_EQ(Call(host.container, Words({3, 834, 0, 30})), Words({3, 834, 0, 30, 0}));

  // A refused strict commit takes the visibility back with the markers.
  EXPECT_EQ(commit(1,
                   [&] {
                     // Two markers more would have become visible with this count. The position
                     // beyond the last carrier makes the strict commit fail, and the visibility
                     // must return to the first two.
                     ca.getNumberOfActiveMarkers().assign(4);
                     view.getPosition().set(5000);
                   }),
            "MarkerPosition out of range.");
  EXPECT_EQ(visible(), (std::vector<uint32_t>{1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(ca.getNumberOfVisibleMarkers().getValue(), 2u);

  // A frequency marker: shown in Hz, not snapped; the result names no span, so it steps by 0.
  EXPECT_EQ(commit(1, [&] { view.getType().set(1); }), "");
  EXPECT_EQ(view.getPosition().getUnit(), Sys::Unit::Hertz);
  EXPECT_EQ(fine.step, 0);
}

}  // namespace

}  // namespace tv_host_test
