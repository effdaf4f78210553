// Mapping older-generation settings nodes into the dataset library's settings record: the layout,
// the version groups, the rules of single nodes, the standard name, the channel lookups and the
// two derived records.
#include <gtest/gtest.h>

#include <cstddef>

#include "modules/files/plx3Settings.h"
#include "modules/files/tests/plx3_fixture.h"

namespace vdk::plx3 {
namespace {

using fixture::Bytes;
using fixture::Payload;

// A settings node before encoding, holding its bare code and payload. The mark of the last node is
// not part of it, since Nodes() adds that by position.
struct N {
  uint8_t code;
  Bytes payload;
};

// Encodes the nodes back to back in the given order and sets the top bit of the last one's code,
// which ends the walk: codes 10 and 11 come out as 0x0A and 0x8B. Codes must therefore stay below
// 0x80. An empty list gives no bytes at all, whereas Kxd::bytes() puts in a last node of its own.
Bytes Nodes(const std::vector<N>& list) {
  Bytes out;
  for (size_t k = 0; k < list.size(); ++k) {
    const Bytes n = fixture::Node(list[k].code, list[k].payload, k + 1 == list.size());
    out.insert(out.end(), n.begin(), n.end());
  }
  return out;
}

struct MapFixture : ::testing::Test {
  MapFixture() {
    // The lambda holds this, so the services must not be used after the fixture is gone. The
    // conversion is replaced so that a test can check both the arguments it was given and, by the
    // added 0.5, that its result was really stored.
    services.convertY = [this](double t, int16_t from, int16_t base, double ref, int16_t imp,
                               int16_t to) {
      calls.push_back({t, from, base, ref, imp, to});
      return t + 0.5;  // a conversion the tests can see
    };
  }
  // The arguments of one conversion, in the order convertY takes them, because the lambda fills
  // this by position.
  struct Call {
    double t;
    int16_t from, base;
    double ref;
    int16_t imp, to;
  };
  // Maps into a fresh record each time, so a value from an earlier call cannot leak into the next
  // check. The version is a double because some groups begin between whole numbers, such as 3.03
  // and 4.3.
  Plx3Settings Map(double version, const std::vector<N>& nodes, std::string_view model = "01") {
    Plx3Settings s;
    Plx3MapSettingsNodes(Nodes(nodes), s, version, model, services);
    return s;
  }
  // Text fields come back padded with blanks to their fixed width, so they are cut before
  // comparing. A text of blanks alone becomes empty.
  static std::string Trim(const std::string& t) {
    const size_t e = t.find_last_not_of(' ');
    return e == std::string::npos ? "" : t.substr(0, e + 1);
  }
  Plx3MapServices services;
  std::vector<Call> calls;
};

TEST(Plx3Layout, TheLibraryRecordsPlaces) {
  // The checkpoints of the layout and the library's own names for them.
  struct Case {
    F field;
    size_t offset;
  };
  // M0 has members of its own in the record, while M1 to M5 are markers[0] to markers[4]; that is
  // why M5D3 is compared with index 4. Places given as plain numbers are checked against the
  // number itself instead of a library member.
  for (const Case& c : {Case{F::StartFrequency, offsetof(Plx3SettingsRecord, startFrequency)},
                        Case{F::AmplitudeUnit, offsetof(Plx3SettingsRecord, amplitudeUnit)},
                        Case{F::RefLevel, offsetof(Plx3SettingsRecord, referenceLevel)},
                        Case{F::Mode, offsetof(Plx3SettingsRecord, measurementMode)},
                        Case{F::N44a, offsetof(Plx3SettingsRecord, dtfMarkerRotation)},
                        Case{F::M0B2, offsetof(Plx3SettingsRecord, marker1Enabled)},
                        Case{F::M1B2, offsetof(Plx3SettingsRecord, markers) + 1},
                        Case{F::M5D3, offsetof(Plx3SettingsRecord, markers[4].distancePosition)},
                        Case{F::DynamicRange, offsetof(Plx3SettingsRecord, dynamicRange)},
                        Case{F::ChannelMode, offsetof(Plx3SettingsRecord, freqInputMode)},
                        Case{F::StandardName, 824},
                        Case{F::ChannelFound, 900},
                        Case{F::N80a, offsetof(Plx3SettingsRecord, forceMode4)},
                        Case{F::N71a, offsetof(Plx3SettingsRecord, isoAntenna)},
                        Case{F::N71b, 903},
                        Case{F::N71c, 904},
                        Case{F::N87a, offsetof(Plx3SettingsRecord, naFormat)},
                        Case{F::N54a, offsetof(Plx3SettingsRecord, autoDetector)},
                        Case{F::FrequencyOffset, offsetof(Plx3SettingsRecord, frequencyOffset)},
                        Case{F::N45a, offsetof(Plx3SettingsRecord, powerSensor)}})
    EXPECT_EQ(FieldOffset(c.field), c.offset) << FieldName(c.field);
}

TEST_F(MapFixture, VersionGroups) {
  // The same nodes go into every version, so only the version decides which of them reach the
  // record.
  const std::vector<N> nodes = {
      {10, Payload().f64(0, 1e6)}, {17, Payload().byte(0, 7)}, {29, Payload().f64(0, 5.0)},
      {31, Payload().byte(0, 3)},  {32, Payload().byte(0, 4)}, {36, Payload().f64(0, 100)},
      {40, Payload().f64(0, 9.0)}, {41, Payload().byte(0, 6)}, {46, Payload().byte(0, 8)},
      {47, Payload().byte(0, 1)},  {54, Payload().byte(0, 1)}};
  struct Case {
    double version;
    uint8_t n17a, n31a, n32a;
    double offset, n40a;
    uint8_t n41a, n46a;
  };
  // The versions lie on both sides of the fractional limits: 3 is still below 3.03 and keeps the
  // default of N40a, 4 is past it but below 4.3 and still reads N17a, and 5 is past both.
  for (const Case& c : {Case{1, 7, 3, 0, 0, 3840000, 0, 0}, Case{3, 7, 3, 4, 100, 3840000, 0, 0},
                        Case{4, 7, 3, 4, 100, 9, 6, 0}, Case{5, 0, 3, 4, 100, 9, 6, 8}}) {
    SCOPED_TRACE(c.version);
    const Plx3Settings s = Map(c.version, nodes);
    EXPECT_EQ(s.d(F::StartFrequency), 1e6);
    EXPECT_EQ(s.b(F::N17a), c.n17a);                        // below 4.3 only
    // Node 45 is not in the list, so from 3.03 the overwriting leaves 0 and not the 5 of node 29.
    EXPECT_EQ(s.d(F::N29a), c.version < 3.03 ? 5.0 : 0.0);  // node 45 overwrites it from 3.03
    EXPECT_EQ(s.b(F::N31a), c.n31a);
    EXPECT_EQ(s.b(F::N32a), c.n32a);               // from 2
    EXPECT_EQ(s.d(F::FrequencyOffset), c.offset);  // from 3
    EXPECT_EQ(s.d(F::N40a), c.n40a);               // from 3.03, the default before
    EXPECT_EQ(s.b(F::N41a), c.n41a);
    EXPECT_EQ(s.b(F::N46a), c.n46a);  // from 5
  }
  // A version 1 file keeps the defaults of every later group.
  const Plx3Settings s = Map(1, nodes);
  EXPECT_EQ(s.text(F::N45a), "Unknown   ");
  EXPECT_EQ(s.text(F::N47c), "Unknown   ");
  EXPECT_EQ(Trim(s.text(F::ChannelTableName)), "- - -");
  EXPECT_EQ(s.d(F::N48a), 300000000.0);
  EXPECT_EQ(s.b(F::N89a), 255);
  EXPECT_EQ(s.i(F::N126l), 17);
}

TEST_F(MapFixture, RulesOfSingleNodes) {
  // Node 21: scale 10 is stored as 1 and sets N87a.
  Plx3Settings s = Map(6, {{21, Payload().byte(0, 22).byte(1, 10).f64(2, -20.0)}});
  EXPECT_EQ(s.b(F::ScaleType), 1);
  EXPECT_EQ(s.b(F::N87a), 3);
  EXPECT_EQ(s.b(F::N35b), 1);

  // Node 61: a third byte of 6 is stored as 13.
  s = Map(7, {{61, Payload().byte(0, 1).byte(1, 2).byte(2, 6).byte(3, 4).f64(4, 2.5)}});
  // The field letters do not follow the byte order: bytes 0, 1 and 2 go to N61c, N61d and N61e,
  // byte 3 goes to N61b, and the double at 4 to N61a.
  EXPECT_EQ(std::tuple(s.b(F::N61c), s.b(F::N61d), s.b(F::N61e), s.b(F::N61b), s.d(F::N61a)),
            std::tuple(1, 2, 13, 4, 2.5));

  // Node 91: a double of exactly 1 at 142 gives N65b 255; byte 68 of 2 gives N65e 1.
  s = Map(12, {{91, Payload().f64(1, 6e6).byte(68, 2).f64(142, 1.0)}});
  EXPECT_EQ(s.b(F::N65b), 255);
  EXPECT_EQ(s.d(F::N91a), 1.0);
  EXPECT_EQ(s.b(F::N65e), 1);
  EXPECT_EQ(s.d(F::N65f), 6e6);
  s = Map(12, {{91, Payload().f64(142, 2.0)}});
  // Only exactly 1 counts, so another nonzero value such as 2 leaves N65b at 0.
  EXPECT_EQ(s.b(F::N65b), 0);

  // Node 67: an out-of-range factor becomes 2.
  s = Map(8, {{67, Payload().byte(0, 0).f64(1, 7.0)}});
  EXPECT_EQ(s.d(F::N67b), 2.0);
  s = Map(8, {{67, Payload().byte(0, 0).f64(1, 3.0)}});
  EXPECT_EQ(s.d(F::N67b), 3.0);

  // Node 64: the pair depends on the mode and the span.
  Payload p64;
  // Six doubles follow byte 0 without gaps. Each value is its own place in the row, so the result
  // shows which pair was taken.
  p64.f64(1, 1).f64(9, 2).f64(17, 3).f64(25, 4).f64(33, 5).f64(41, 6);
  // Start and stop differ, which gives a span above 0 and picks the first pair. Below, mode 6
  // picks the second, and with neither frequencies nor a mode node the span is 0 and the third is
  // picked.
  s = Map(8, {{10, Payload().f64(0, 1e6)}, {11, Payload().f64(0, 2e6)}, {64, p64}});
  EXPECT_EQ(std::pair(s.d(F::N64b), s.d(F::N64c)), std::pair(1.0, 2.0));
  s = Map(8, {{25, Payload().byte(0, 6)}, {64, p64}});
  EXPECT_EQ(std::pair(s.d(F::N64b), s.d(F::N64c)), std::pair(3.0, 4.0));
  s = Map(8, {{64, p64}});
  EXPECT_EQ(std::pair(s.d(F::N64b), s.d(F::N64c)), std::pair(5.0, 6.0));

  // Node 44: the six markers at 2 + 38 k.
  Payload p44;
  // The last marker starts at 2 + 38 * 5 = 192, so its flag is at 193 and its first double at 196.
  // The six markers end at 2 + 38 * 6 = 230, where the byte for N44c follows.
  p44.byte(0, 9).byte(2 + 38 * 5 + 1, 1).f64(2 + 38 * 5 + 4, 123e6).byte(230, 4);
  s = Map(4, {{44, p44}});
  EXPECT_EQ(s.b(F::N44a), 9);
  EXPECT_EQ(s.b(F::M5B2), 1);
  EXPECT_EQ(s.d(F::M5D1), 123e6);
  EXPECT_EQ(s.b(F::N44c), 4);
}

TEST_F(MapFixture, ReferenceLevel) {
  const std::vector<N> nodes = {{21, Payload().byte(0, 25).f64(2, -10.0).f64(10, 2.0)},
                                {22, Payload().byte(0, 1)},
                                {33, Payload().f64(34, 1.0)}};
  Plx3Settings s = Map(3, nodes);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].t, -7.0);  // N33e + offset + level
  // The conversion starts from unit 22 and ends in the unit stored in node 21, here 25. The 1
  // passed as imp is the byte of node 22.
  EXPECT_EQ(std::tuple(calls[0].from, calls[0].base, calls[0].imp, calls[0].to),
            std::tuple(22, 22, 1, 25));
  EXPECT_EQ(calls[0].ref, -10.0);
  // Below 6 a level in dB is raised by 20.
  EXPECT_EQ(s.d(F::RefLevel), -6.5 + 20);
  // Map() does not clear the list, so without this calls[0] would still be the call of the earlier
  // version.
  calls.clear();
  s = Map(6, nodes);
  EXPECT_EQ(s.d(F::RefLevel), -6.5);
  // Modes 2 and 6 in dB convert against 0; unit 38 becomes 44.
  calls.clear();
  std::vector<N> mode2 = nodes;
  mode2.push_back({25, Payload().byte(0, 2)});
  s = Map(6, mode2);
  EXPECT_EQ(calls[0].ref, 0.0);
  calls.clear();
  s = Map(6, {{21, Payload().byte(0, 38)}});
  EXPECT_EQ(calls[0].to, 44);
}

TEST_F(MapFixture, ModelVariantsChooseTheTvNodes) {
  // All variants get the same nodes with different values, so each expected number names the node
  // it came from. Node 119 holds a code at byte 70 that is turned into 750000, while node 112
  // holds the value itself as a double at 109.
  const std::vector<N> nodes = {{120, Payload().byte(0, 5)},
                                {119, Payload().byte(0, 6).byte(70, 3)},
                                {113, Payload().byte(0, 7)},
                                {112, Payload().byte(0, 8).f64(109, 42.0)},
                                {115, Payload().byte(0, 1).byte(1, 0)}};
  Plx3Settings s = Map(12, nodes, "63");
  EXPECT_EQ(s.b(F::N120a), 7);  // 113 and 112, not 120 and 119
  EXPECT_EQ(s.b(F::N119a), 8);
  EXPECT_EQ(s.d(F::N119v), 42.0);
  EXPECT_EQ(s.b(F::RfInput), 1);  // N115a set from version 10
  s = Map(11, nodes, "63");
  EXPECT_EQ(s.b(F::N120a), 5);
  EXPECT_EQ(s.d(F::N119v), 750000.0);  // through the offset code
  s = Map(12, nodes, "03");
  EXPECT_EQ(s.b(F::N120a), 0);
  EXPECT_EQ(s.b(F::N119a), 0);
  // Node 115 holds 1 and 0, the reverse of what is expected here, so these values show that the
  // node was not read for this model.
  EXPECT_EQ(std::pair(s.b(F::N115a), s.b(F::N115b)), (std::pair<uint8_t, uint8_t>(0, 1)));
  EXPECT_EQ(Plx3ModelVariant("28"), 1);
  EXPECT_EQ(Plx3ModelVariant("99"), 0);
}

TEST_F(MapFixture, StandardNames) {
  struct Case {
    double version;
    uint8_t mode;
    uint8_t selector;
    std::string user;
    std::string want;
  };
  // A selector above 0 picks a fixed name, if the mode has one for it. With 0 the user text is
  // taken, but "USERDEF" or a text with a leading blank becomes "User". Mode 1 gives no name by
  // this route.
  for (const Case& c :
       {Case{6, 4, 1, "", "3GPP WCDMA"}, Case{6, 7, 3, "", "cdma2000 1x"},
        Case{6, 5, 1, "", "GSM / Edge"}, Case{6, 5, 2, "", ""}, Case{6, 4, 0, "USERDEF", "User"},
        Case{6, 4, 0, " x", "User"}, Case{6, 4, 0, "MyStd", "MyStd"}, Case{6, 1, 0, "", ""}}) {
    SCOPED_TRACE(c.want);
    const F selector = c.mode == 4 ? F::N27c : c.mode == 7 ? F::N40c : F::N28c;
    // The record is filled directly, without Map(), so the naming rule is checked apart from nodes
    // and versions.
    Plx3Settings s;
    s.set(F::Mode, c.mode);
    s.set(selector, c.selector);
    s.setText(c.mode == 4 ? F::N55a : c.mode == 7 ? F::N56a : F::N57a, c.user);
    EXPECT_EQ(Trim(Plx3StandardName(s, services)), c.want);
  }
  // Versions 8 to 11 by mode, from 12 node 92.
  Plx3Settings s = Map(8, {{25, Payload().byte(0, 10)}, {65, Payload().byte(0, 1)}});
  EXPECT_EQ(Trim(s.text(F::StandardName)), "ANALOG TV");
  s = Map(9, {{25, Payload().byte(0, 248)}});
  EXPECT_EQ(Trim(s.text(F::StandardName)), "User");
  s = Map(9, {{25, Payload().byte(0, 1)}, {70, Payload().text(0, "GSM", 16)}});
  EXPECT_EQ(Trim(s.text(F::StandardName)), "GSM");
  s = Map(12, {{25, Payload().byte(0, 1)}, {92, Payload().text(0, "WCDMA", 16)}});
  EXPECT_EQ(Trim(s.text(F::StandardName)), "WCDMA");
}

// A band of channels 21 to 69, channel 21 at 474 MHz, 8 MHz apart.
Payload ChannelNode(uint8_t mode, size_t bandsAt, size_t countAt, size_t nameAt, int16_t n) {
  Payload p;
  p.byte(0, mode).text(nameAt, "EUROPE", 16).i16(countAt, n);
  for (int16_t b = 0; b < n; ++b) {
    // A band takes 36 bytes: 16 of name, the first channel at 16, its frequency at 18, the number
    // of channels at 26 and the spacing at 28.
    const size_t at = bandsAt + 36 * static_cast<size_t>(b);
    p.text(at, b == 0 ? "UHF" : "UHF2", 16).i16(at + 16, 21).f64(at + 18, 474e6);
    // 49 channels from 21 on end at 21 + 49 - 1 = 69.
    p.i16(at + 26, 49).f64(at + 28, 8e6);
  }
  return p;
}

TEST_F(MapFixture, ChannelLookups) {
  // Start and stop are equal, so the center is f itself and the lookup depends on nothing else.
  auto center = [](double f) {
    return std::vector<N>{
        {10, Payload().f64(0, f)}, {11, Payload().f64(0, f)}, {25, Payload().byte(0, 1)}};
  };
  // Node 60 (version 7): 482 MHz is channel 22.
  std::vector<N> nodes = center(482e6);
  // The bands of node 60 start at 69, right after the two-byte count at 67. In node 78 all these
  // places lie one byte further on.
  nodes.push_back({60, ChannelNode(2, 69, 67, 4, 1)});
  Plx3Settings s = Map(7, nodes);
  // (482 - 474) / 8 = 1 channel above the first, so 21 + 1 = 22.
  EXPECT_EQ(s.i(F::Channel), 22);
  EXPECT_EQ(s.b(F::ChannelFound), 1);
  EXPECT_EQ(Trim(s.text(F::ChannelBandName)), "UHF");
  EXPECT_EQ(Trim(s.text(F::ChannelTableName)), "EUROPE");
  // 100 Hz off finds none: the 1 Hz check.
  nodes = center(482e6 + 100);
  nodes.push_back({60, ChannelNode(2, 69, 67, 4, 1)});
  s = Map(7, nodes);
  EXPECT_EQ(s.b(F::ChannelFound), 0);
  EXPECT_EQ(s.b(F::ChannelMode), 0);
  // Node 78 (version 9) with two bands: the first one that gives the channel wins.
  nodes = center(490e6);
  // Both bands cover the same channels and differ only in name, so the band name tells which one
  // was used. 490 MHz is two steps above 474, hence channel 23.
  nodes.push_back({78, ChannelNode(2, 70, 68, 5, 2)});
  s = Map(9, nodes);
  EXPECT_EQ(s.i(F::Channel), 23);
  EXPECT_EQ(Trim(s.text(F::ChannelBandName)), "UHF");
  // A spacing of 0 finds nothing.
  Payload zero = ChannelNode(2, 70, 68, 5, 1);
  // Overwrites the spacing of the first band. The center used here is exactly that of channel 21,
  // so the spacing alone is what prevents a match.
  zero.f64(70 + 28, 0.0);
  nodes = center(474e6);
  nodes.push_back({78, zero});
  s = Map(9, nodes);
  EXPECT_EQ(s.b(F::ChannelFound), 0);

  // A TV dataset of Mode 248 with N120a 0 looks up N120g.
  Payload tv = ChannelNode(2, 70, 68, 5, 1);
  // Node 120 holds two channel numbers, 30 at byte 13 and 99 at byte 58. Byte 0 chooses: 0 takes
  // the first, 1 the second. No frequency nodes are needed, as the channel is looked up by number.
  s = Map(
      9,
      {{25, Payload().byte(0, 248)}, {120, Payload().byte(0, 0).i16(13, 30).i16(58, 99)}, {78, tv}},
      "63");
  EXPECT_EQ(s.i(F::Channel), 30);
  EXPECT_EQ(s.b(F::ChannelFound), 1);
  s = Map(9, {{25, Payload().byte(0, 248)}, {120, Payload().byte(0, 1).i16(58, 99)}, {78, tv}},
          "63");
  EXPECT_EQ(s.b(F::ChannelFound), 0);  // 99 lies outside 21 to 69
}

TEST_F(MapFixture, CuttingTexts) {
  // The length is given because a view made from the literal alone would end at the NUL and be
  // empty.
  const std::string_view nul("\0", 1);
  EXPECT_EQ(Plx3CutAtSeparator(std::string("AB\0\0\0", 5), nul, services), "AB");
  EXPECT_EQ(Plx3CutAtSeparator("12:30:45", ";", services), "12:30");
  EXPECT_EQ(Plx3CutAtSeparator("whole", ";", services), "whole");
  EXPECT_EQ(Plx3CutAtSeparator("", ";", services), "");
  EXPECT_EQ(Plx3CutAtSeparator(";x", ";", services), "");
  EXPECT_EQ(Plx3CutAtSeparator("1.5", "", services), "1");  // the decimal separator
}

TEST_F(MapFixture, DerivedRecords) {
  auto trace = std::make_unique<Plx3TraceRecord>();
  Plx3Settings s = Map(8, {{10, Payload().f64(0, 0)}, {11, Payload().f64(0, 3e9)}});
  Plx3DefaultTraceData(*trace, s);
  // The 301 points run from index 0 to 300, so the step is 3e9 / 300 = 10e6 and the last point
  // lies exactly on the stop frequency.
  for (int k : {0, 1, 150, 300}) EXPECT_DOUBLE_EQ(trace->x[k], 10e6 * k) << k;
  EXPECT_EQ(trace->y1[300], 0.0);
  // Without frequency nodes the span is 0, and the axis runs from 0 to the double at byte 3 of
  // node 13 instead.
  s = Map(8, {{13, Payload().f64(3, 0.02)}});
  Plx3DefaultTraceData(*trace, s);
  EXPECT_DOUBLE_EQ(trace->x[300], 0.02);
  EXPECT_DOUBLE_EQ(trace->x[150], 0.01);

  auto info = std::make_unique<Plx3TableRecord>();
  Plx3FileHeader h;
  h.Ident1 = "03";
  h.Ident2 = "ABC123456";
  h.Ident3 = "Unit";
  h.Stamp = {2003, 4, 5, 6, 7, 8};
  Plx3FillDatasetInfo(*info, h);
  EXPECT_STREQ(info->description, "PLX03");
  EXPECT_STREQ(info->bandNames[0], "123456");
  // The call also changes the header it is given: "ABC123456" is cut to its last six characters
  // there as well as in the record.
  EXPECT_EQ(h.Ident2, "123456");
  EXPECT_STREQ(info->name, "Unit");
  const int16_t year = info->headerNumbers[0];
  const int16_t second = info->headerNumbers[5];
  EXPECT_EQ(std::pair(year, second), (std::pair<int16_t, int16_t>(2003, 8)));
}

}  // namespace
}  // namespace vdk::plx3
