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

// A SEM table from rows of {start, stop, rbw, mode}; every limit empty.
Segments Sem(std::initializer_list<std::array<double, 4>> rows) {
  Segments s;
  ClearSegments(s);
  size_t k = 0;
  for (const auto& r : rows) {
    SemSegment& g = s[k++];
    g.RangeStart = r[0];
    g.RangeStop = r[1];
    g.RBW = r[2];
    g.LimitCheckMode = uint8_t(r[3]);
  }
  return s;
}

TEST(StandardSemChecks, RangesPushTheirNeighbours) {
  const double e = SemEmpty();
  EgLimits lim;
  // Row 2's new start pulls row 1's stop down; row 1 keeps the minimum width while it has a
  // mode, and only never turns round without one.
  for (uint8_t mode : {kSemAbs, kSemNone}) {
    Segments s = Sem({{-2.5E6, -1.5E6, 30000, double(mode)}, {e, 1E6, 30000, kSemNone}});
    ASSERT_TRUE(StdSemRangeCheck(s, 2, SemField::RangeStart, "-2000000", 1E6, "1 MHz", lim).ok());
    EXPECT_EQ(s[1].RangeStart, -2E6);
    EXPECT_EQ(s[0].RangeStop, -2E6);
    EXPECT_EQ(s[0].RangeStart, mode == kSemAbs ? -3E6 : -2.5E6);
  }
  // A new stop pushes the later rows' starts up, on down the table.
  Segments s = Sem({{-3E6, -2E6, 30000, kSemAbs},
                    {-2E6, -1E6, 30000, kSemAbs},
                    {-1E6, 1E6, 30000, kSemNone},
                    {e, e, e, 0},
                    {2E6, 3E6, 30000, kSemAbs}});
  ASSERT_TRUE(StdSemRangeCheck(s, 1, SemField::RangeStop, "-500000", 1E5, "", lim).ok());
  EXPECT_EQ(s[1].RangeStart, -5E5);
  EXPECT_EQ(s[1].RangeStop, -4E5);   // its mode keeps the minimum width
  EXPECT_EQ(s[2].RangeStart, -4E5);  // the push goes on
  EXPECT_EQ(s[3].RangeStart, 2E6);   // an empty row stops the push (and sorts last)
  // Too narrow with a mode: refused with the width text, nothing stored.
  s = Sem({{-1E6, 1E6, 30000, kSemRefChannel}});
  const SemCheckResult narrow =
      StdSemRangeCheck(s, 1, SemField::RangeStop, "-950000", 1E5, "100 kHz", lim);
  EXPECT_EQ(narrow.textId, 10522);
  EXPECT_EQ(narrow.argument, "100 kHz");
  EXPECT_EQ(s[0].RangeStop, 1E6);
  // No number refused; empty empties; a number is clamped to the frequency range.
  EXPECT_EQ(StdSemRangeCheck(s, 1, SemField::RangeStart, "x", 1E5, "", lim).textId, 10454);
  ASSERT_TRUE(StdSemRangeCheck(s, 1, SemField::RangeStart, "", 1E5, "", lim).ok());
  EXPECT_TRUE(SemIsEmpty(s[0].RangeStart));
  ASSERT_TRUE(StdSemRangeCheck(s, 1, SemField::RangeStart, "-3E11", 1E5, "", lim).ok());
  EXPECT_EQ(s[0].RangeStart, -2E11);
  // With both edges set the table is sorted.
  s = Sem({{1E6, 2E6, 30000, 0}, {-2E6, -1E6, 30000, 0}});
  ASSERT_TRUE(StdSemRangeCheck(s, 1, SemField::RangeStart, "1500000", 1E5, "", lim).ok());
  EXPECT_EQ(s[0].RangeStart, -2E6);
  EXPECT_EQ(s[1].RangeStart, 1.5E6);
}

TEST(StandardSemChecks, RbwRoundsThenClampsAndLimitsStore) {
  EgLimits lim;
  Segments s = Sem({});
  struct Case {
    const char* in;
    double out;
  } cases[] = {{"10000", 30000}, {"250000", 300000}, {"5000000", 1E6}, {"1,5E5", 100000}};
  for (const Case& c : cases) {
    ASSERT_TRUE(StdSemRbwCheck(s, 3, c.in, lim).ok()) << c.in;
    EXPECT_EQ(s[2].RBW, c.out) << c.in;
  }
  EXPECT_EQ(StdSemRbwCheck(s, 3, "abc", lim).textId, 10454);
  EXPECT_EQ(s[2].RBW, 1E5);
  ASSERT_TRUE(StdSemRbwCheck(s, 3, "", lim).ok());
  EXPECT_TRUE(SemIsEmpty(s[2].RBW));
}

TEST(StandardSemChecks, TheTableCheckAtSave) {
  const double e = SemEmpty();
  struct Case {
    const char* what;
    Segments table;
    int32_t text;
    int segment;
    SemField field;
  } cases[] = {
      {"rows 5 and 6 overlap",
       Sem({{-5E6, -4E6, 3E4, 0},
            {-4E6, -3E6, 3E4, 0},
            {-3E6, -2E6, 3E4, 0},
            {-2E6, -1E6, 3E4, 0},
            {-1E6, 1.5E6, 3E4, 1},
            {1E6, 2E6, 3E4, 0}}),
       10524, 6, SemField::RangeStart},
      {"no valid first row", Sem({{-1E6, 1E6, e, 1}, {2E6, 3E6, 3E4, 0}}), 10525, 0,
       SemField::RangeStart},
      {"a partial row after valid ones",
       Sem({{-1E6, 1E6, 3E4, 1}, {2E6, e, 3E4, 0}, {3E6, 4E6, 3E4, 0}}), 10454, 2,
       SemField::RangeStop},
      {"an RBW alone", Sem({{-1E6, 1E6, 3E4, 1}, {e, e, 3E4, 0}}), 10454, 2, SemField::RangeStart},
      {"asymmetric", Sem({{-5E6, -1E6, 3E4, 0}, {-1E6, 1E6, 3E4, 1}, {1E6, 4E6, 3E4, 0}}), 10527, 0,
       SemField::RangeStart},
      {"no reference", Sem({{-1E6, 1E6, 3E4, 3}}), 10526, 0, SemField::RangeStart},
      {"two references", Sem({{-2E6, 0, 3E4, 1}, {0, 2E6, 3E4, 2}}), 10526, 0,
       SemField::RangeStart},
      {"symmetric with one reference, unsorted",
       Sem({{1E6, 2E6, 3E4, 3}, {-2E6, -1E6, 3E4, 3}, {-1E6, 1E6, 3E4, 1}}), 0, 0,
       SemField::RangeStart},
  };
  for (Case& c : cases) {
    const SemCheckResult r = StdCheckSemTable(c.table);
    EXPECT_EQ(r.textId, c.text) << c.what;
    EXPECT_EQ(r.segment, c.segment) << c.what;
    EXPECT_EQ(r.field, c.field) << c.what;
  }
  // Through the whole-form check: the failing segment's tab is shown and its box named.
  StdModel m;
  m.sem = cases[0].table;
  const EgCheck r = StdValidateAll(m, Ctx(kStdSem), nullptr);
  EXPECT_EQ(r.textId, 10524);
  EXPECT_EQ(m.semTab, 2);
  int segment = 0;
  SemField field = SemField::RBW;
  ASSERT_TRUE(StdSemFocusOf(r.focus, segment, field));
  EXPECT_EQ(segment, 6);
  EXPECT_EQ(field, SemField::RangeStart);
  EXPECT_EQ(SemPlaceOf(segment), (SemPlace{2, 1}));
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
