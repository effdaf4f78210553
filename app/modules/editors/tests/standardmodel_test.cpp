// The standard model's checks and couplings as pure functions of the texts, the layout of each
// type as data, and the defaults of a new standard and profile.
#include "modules/editors/standardModel.h"

#include <gtest/gtest.h>

#include "modules/editors/tests/editor_world.h"

namespace vdk {
namespace {

StdContext Ctx(uint8_t code) {
  StdContext c;
  c.code = code;
  return c;
}

TEST(StandardChecks, BandwidthsRoundToTheInstrumentSteps) {
  struct Case {
    const char* in;
    const char* rbw;
    const char* vbw;
  } cases[] = {{"250000", "300000", "300000"},
               {"200000", "100000", "100000"},
               {"5", "100", "10"},
               {"25", "100", "30"},
               {"", "100", "10"},
               {"2000001", "3000000", "3000000"},
               {"650000", "300000", "300000"},
               {"1,5E3", "1000", "1000"}};
  for (const Case& c : cases) {
    EXPECT_EQ(StdRoundRBW(c.in), c.rbw) << c.in;
    EXPECT_EQ(StdRoundVBW(c.in), c.vbw) << c.in;
  }
  // The check rounds first, then clamps and requires a value.
  StdModel m;
  m.rbw = "250000";
  EXPECT_TRUE(StdCheckRBW(m, Ctx(0)).ok());
  EXPECT_EQ(m.rbw, "300000");
  m.vbw = "";
  EXPECT_EQ(StdCheckVBW(m, Ctx(0)).textId, 10454);
  m.vbw = "abc";
  const EgCheck r = StdCheckVBW(m, Ctx(0));
  EXPECT_EQ(r.textId, 10454);
  EXPECT_EQ(r.focus, int(StdField::VBW));
  EXPECT_EQ(m.vbw, "abc");  // a refused text stays as typed
}

TEST(StandardChecks, FieldsAreClampedAndRewritten) {
  struct Case {
    QString StdModel::*field;
    EgCheck (*check)(StdModel&, const StdContext&);
    uint8_t code;
    const char* in;
    const char* out;
  } cases[] = {
      {&StdModel::swt, StdCheckSWT, 0, "1e-5", "0.0002"},
      {&StdModel::swt, StdCheckSWT, 0, "0,25", "0.25"},
      {&StdModel::fft, StdCheckFftWindowPos, 6, "12.5", "12"},
      {&StdModel::fft, StdCheckFftWindowPos, 6, "13.5", "14"},
      {&StdModel::fft, StdCheckFftWindowPos, 6, "-70", "-50"},
      {&StdModel::fft, StdCheckFftWindowPos, 6, "", ""},
      {&StdModel::plp, StdCheckDecodedPLPID, 7, "300", "255"},
      {&StdModel::plp, StdCheckDecodedPLPID, 7, "-3", "0"},
  };
  for (const Case& c : cases) {
    StdModel m;
    m.*c.field = c.in;
    EXPECT_TRUE(c.check(m, Ctx(c.code)).ok()) << c.in;
    EXPECT_EQ(m.*c.field, c.out) << c.in;
  }
}

TEST(StandardChecks, ChannelBandwidthAndSpanCouple) {
  struct Case {
    uint8_t code;
    const char* cbw;
    const char* span;
    const char* cbwOut;
    const char* spanOut;
  } cases[] = {
      {kStdDvbTh, "6.1E6", "", "6E+6", ""},
      {kStdDvbTh, "7.5E6", "", "8E+6", ""},
      {kStdDvbTh, "1E6", "50", "5E+6", "100"},
      {kStdChannelPower, "3.84E+6", "1000000", "3.84E+6", "4608000"},
      {kStdChannelPower, "3.84E+6", "500000000", "3.84E+6", "38400000"},
      {kStdChannelPower, "10", "", "833.333333", ""},
      {kStdOccupiedBandwidth, "1E6", "2000000", "1E+6", "5000000"},
      {kStdIsdbT, "1E3", "5", "1E3", "5"},  // no coupling above DVB-T/H
  };
  for (const Case& c : cases) {
    StdModel m;
    m.cbw = c.cbw;
    m.span = c.span;
    EXPECT_TRUE(StdCheckCBW(m, Ctx(c.code), false).ok()) << c.cbw;
    EXPECT_EQ(m.cbw, c.cbwOut) << c.cbw;
    EXPECT_EQ(m.span, c.spanOut) << c.cbw;
  }
  // An accepted channel bandwidth is the adjacent record's Tx channel bandwidth.
  StdModel m;
  m.cbw = "3.84E+6";
  ASSERT_TRUE(StdCheckCBW(m, Ctx(kStdChannelPower), false).ok());
  EXPECT_EQ(m.adjacent.TxChannelBandwidth, 3.84E6);
  // Leaving the span empty sets its lower bound.
  m.span = "";
  ASSERT_TRUE(StdCheckSpan(m, Ctx(kStdChannelPower)).ok());
  EXPECT_EQ(m.span, "4608000");
  m.span = "x";
  EXPECT_EQ(StdCheckSpan(m, Ctx(kStdChannelPower)).textId, 10454);
  // Leaving an empty channel bandwidth passes; the save requires it.
  m.cbw = "";
  EXPECT_TRUE(StdCheckCBW(m, Ctx(kStdChannelPower), false).ok());
  EXPECT_EQ(StdCheckCBW(m, Ctx(kStdChannelPower), true).textId, 10454);
}

TEST(StandardChecks, BurstLengthFollowsTheSweepTime) {
  struct Case {
    uint8_t autoSwt;
    const char* swt;
    const char* burst;
    double expected;
  } cases[] = {{0, "0.03", "0.00001", 0.0001},
               {0, "0.03", "0.05", 0.0285},
               {1, "0.03", "200", 95},
               {2, "0.03", "200", 95},  // grayed counts as ticked
               {0, "", "0.0000001", 1E-6}};
  for (const Case& c : cases) {
    StdModel m;
    m.autoSwt = c.autoSwt;
    m.swt = c.swt;
    m.burst = c.burst;
    ASSERT_TRUE(StdCheckBurstLength(m, Ctx(kStdTdma)).ok());
    EXPECT_NEAR(StdTextToDouble(m.burst), c.expected, c.expected * 1E-9) << c.burst;
  }
  StdModel m;
  m.burst = "0.05";
  StdLimitBurstLength(m, Ctx(kStdChannelPower));  // only TDMA limits it
  EXPECT_EQ(m.burst, "0.05");
}

TEST(StandardChecks, TheWholeFormCheckRunsInOrder) {
  const auto names = [](const QString& n) { return !n.isEmpty(); };
  StdModel m;
  m.name = "A";
  m.cbw = "3.84E+6";
  // An empty sweep time with Auto off fails at save although leaving the empty box would pass.
  m.autoSwt = 0;
  EgCheck r = StdValidateAll(m, Ctx(kStdChannelPower), names);
  EXPECT_EQ(r.textId, 10454);
  EXPECT_EQ(r.focus, int(StdField::SWT));
  m.autoSwt = 1;
  EXPECT_TRUE(StdValidateAll(m, Ctx(kStdChannelPower), names).ok());
  m.cbw = "";
  r = StdValidateAll(m, Ctx(kStdOccupiedBandwidth), names);
  EXPECT_EQ(r.focus, int(StdField::CBW));
  EXPECT_TRUE(StdValidateAll(m, Ctx(kStdTdma), names).ok());  // no channel bandwidth there
  // The name goes first (its check shows its own messages), then the description.
  for (const char* d : {"a,b", "a;b", "a'b", "a\"b"}) {
    m.descr = d;
    r = StdValidateAll(m, Ctx(kStdTdma), names);
    EXPECT_EQ(r.textId, 10453) << d;
    EXPECT_EQ(r.focus, int(StdField::Descr));
  }
  m.name = "";
  r = StdValidateAll(m, Ctx(kStdTdma), names);
  EXPECT_EQ(r.focus, int(StdField::Name));
  EXPECT_NE(r.textId, 10453);
  // A profile's PLP id is checked again before it is saved.
  m.name = "P";
  m.descr = "";
  m.plp = "x";
  EXPECT_EQ(StdValidateAll(m, Ctx(kStdDvbT2), names).focus, int(StdField::DecodedPLPID));
}

TEST(StandardLayout, EachTypeShowsItsRowsInOrder) {
  using R = StdRow;
  struct Case {
    uint8_t code;
    std::vector<StdRow> rows;
    bool span;
    bool semPage;
    StdCbwState cbw;
  } cases[] = {
      {0,
       {R::Detector, R::ChannelBandwidth, R::PowerUnit, R::AdjacentSettings},
       true,
       false,
       StdCbwState::Untouched},
      {1, {R::Detector, R::ChannelBandwidth}, true, false, StdCbwState::Untouched},
      {2, {R::Detector, R::BurstLength}, false, false, StdCbwState::Untouched},
      {4,
       {R::DvbDetector, R::ChannelBandwidth, R::PowerUnit, R::Bitstream, R::SymbolLoop,
        R::ChannelAdaption, R::LockCondition},
       true,
       false,
       StdCbwState::Enabled},
      {6,
       {R::DvbDetector, R::ChannelBandwidth, R::PowerUnit, R::SymbolLoop, R::ChannelAdaption,
        R::LockCondition, R::FftWindowPos},
       true,
       false,
       StdCbwState::Fixed6MHz},
      {7,
       {R::DvbDetector, R::ChannelBandwidthList, R::PowerUnit, R::SymbolLoop, R::ChannelAdaption,
        R::SidebandPosition, R::T2Profile, R::FftWindowPos, R::DecodedPLP},
       true,
       false,
       StdCbwState::Disabled},
      {5, {}, false, true, StdCbwState::Untouched},
  };
  for (const Case& c : cases) {
    const StdTypeLayout& l = StdLayoutOf(c.code);
    EXPECT_EQ(l.rows, c.rows) << int(c.code);
    EXPECT_EQ(l.spanShown, c.span) << int(c.code);
    EXPECT_EQ(l.semPage, c.semPage) << int(c.code);
    EXPECT_EQ(l.cbw, c.cbw) << int(c.code);
    EXPECT_EQ(l.cbwUnitMHz, c.code == 7);
    EXPECT_EQ(l.anchoredOnSweepTime, c.code == 2);
  }
  EXPECT_EQ(StdLayoutOf(99).code, 0);  // an unknown code lays out channel power
  EXPECT_TRUE(StdAutoEnables(0));
  EXPECT_FALSE(StdAutoEnables(1));
  EXPECT_FALSE(StdAutoEnables(2));
}

TEST(StandardSetUp, NewStandardAndProfileDefaults) {
  test::EditorWorld w;
  w.open(7);
  StdModel m;
  m.name = "old";
  m.autoRbw = 0;
  StdSetDefaults(m, w.eg, 7, ".");
  EXPECT_EQ(m.name, "");
  EXPECT_EQ(m.type, "Channel Power");
  EXPECT_EQ(m.cbw, "3.84E+6");
  EXPECT_EQ(m.detector, "Auto Peak");
  EXPECT_EQ(m.powerUnit, "dBm");
  EXPECT_EQ(m.burst, "470E-6");
  EXPECT_EQ(m.autoRbw, 1);
  EXPECT_EQ(m.plp, "0");

  w.open(11);
  StdSetDefaults(m, w.eg, 11, ".");
  EXPECT_EQ(m.type, "DVB-T/H");
  EXPECT_EQ(m.cbw, "8E+6");
  EXPECT_EQ(m.detector, "RMS");
  EXPECT_EQ(m.dvbDetector, "RMS");
  // The profile kinds of ISDB-T and DVB-T2 start as their own type.
  w.open(22);
  StdSetDefaults(m, w.eg, 22, ".");
  EXPECT_EQ(m.type, "ISDB-T");
  EXPECT_EQ(m.cbw, "6E+6");
  w.open(26);
  StdSetDefaults(m, w.eg, 26, ".");
  EXPECT_EQ(m.type, "DVB-T2");
  EXPECT_EQ(m.channelBw, "8");
}

}  // namespace
}  // namespace vdk
