// The standard families through the door.
#include <gtest/gtest.h>
#include <medax/medax.h>
#include <testsupport/status.h>

#include <string>

#include "families_test_util.h"

namespace {
namespace standards_door_test {

namespace {

using namespace families_test;

// Calls the CP, OBW, SEM, TDMA and DVB standard functions and checks the values they hold, the
// statuses they report and the files they write and read. The calls take no handle: they work on
// standards that outlive the fixture, so a value set in one test is still there in the next. That
// is why the test of untouched standards comes first and why the later ones set what they depend
// on. The fixture adds just a temporary directory and a status that starts at 77, which is none of
// the library's numbers, so a call that writes no status is noticed.
class Standards : public ::testing::Test {
 protected:
  std::string path(const std::string& leaf) const { return dir_ / leaf; }
  TempDir dir_;
  int16_t status = 77;
};

// First in this program: nothing has touched the standards yet.
TEST_F(Standards, FreshStandardsSaveUnnamed) {
  In file(path("fresh.CHPSTD"));
  CPStandardSaveFile(&status, &file);
  ASSERT_EQ(MedaxStatus(status), MEDAX_OK) << ErrorText();
  const std::string bytes = ReadAll(file.text);
  EXPECT_EQ(bytes.size(), 62u);
  // The length 24 is spelled out because the literal contains zeros, which would end a plain C
  // string. Five bytes of type and length plus Tavir make 10, five plus PLX4View make 13, and 0x11
  // is the 24th; the appended zero is the 25th.
  EXPECT_EQ(bytes.substr(0, 25),
            std::string("\x0f\x05\0\0\0Tavir\x0f\x08\0\0\0PLX4View\x11", 24) + '\0');
  // The emission mask's segment defaults.
  EXPECT_EQ(SEMStandardGetRBW(0), 30000.0);
  // Index 19 is the last of the 20 segments, so the defaults are seen to reach the end of the
  // arrays.
  EXPECT_EQ(SEMStandardGetRangeStart(19), -500000.0);
  // The digital-TV standard is written whatever it holds.
  In dvb(path("fresh.DVBSTD"));
  DvbStandardSaveFile(&status, &dvb);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_FALSE(ReadAll(dvb.text).empty());
}

TEST_F(Standards, ValuesAreStoredUncheckedAndJudgedAtTheSave) {
  // The name is needed for the save to look at the span: an unnamed standard is saved without one,
  // and the -5 would go unnoticed.
  In name("N");
  CPStandardSetName(&status, &name);
  CPStandardSetSpan(&status, -5);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  double span = 0;
  CPStandardGetSpan(&status, &span);
  EXPECT_EQ(span, -5);
  // The old content is the witness that a refused save leaves an existing file as it was.
  WriteAll(path("old.CHPSTD"), "old");
  In file(path("old.CHPSTD"));
  CPStandardSaveFile(&status, &file);
  EXPECT_EQ(MedaxStatus(status), MEDAX_WRITE_ERROR);
  EXPECT_EQ(ReadAll(file.text), "old");

  // Channel bandwidth and Tx channel bandwidth are one stored value under two names. It is written
  // through each name and read through the other.
  CPStandardSetTxChannelBandwidth(&status, 3e6);
  double bandwidth = 0;
  CPStandardGetChannelBandwidth(&status, &bandwidth);
  EXPECT_EQ(bandwidth, 3e6);
  CPStandardSetChannelBandwidth(&status, 4e6);
  CPStandardGetTxChannelBandwidth(&status, &bandwidth);
  EXPECT_EQ(bandwidth, 4e6);
}

TEST_F(Standards, CodesThroughTheCodeTables) {
  struct Case {
    const char* what;
    void (*set)(int16_t*, uint8_t);
    void (*get)(int16_t*, uint8_t*);
    // The code passed to the setter, and the code the getter returns for it. Where the two differ
    // the setter still reports MEDAX_OK: detector 9 reads back as 7, bit stream 9 as 2.
    uint8_t in, out;
  } cases[] = {
      {"detector 9", CPStandardSetTraceDetector, CPStandardGetTraceDetector, 9, 7},
      {"detector 3", OBWStandardSetTraceDetector, OBWStandardGetTraceDetector, 3, 3},
      {"power unit dBm", CPStandardSetPowerUnit, CPStandardGetPowerUnit, 22, 22},
      {"power unit dB (no amplitude unit)", CPStandardSetPowerUnit, CPStandardGetPowerUnit, 25, 5},
      {"TV standard 2", DvbStandardSetTvStandard, DvbStandardGetTvStandard, 2, 2},
      {"TV standard 7", DvbStandardSetTvStandard, DvbStandardGetTvStandard, 7, 3},
      {"bit stream 2", DvbStandardSetBitstream, DvbStandardGetBitstream, 2, 2},
      {"bit stream 9", DvbStandardSetBitstream, DvbStandardGetBitstream, 9, 2},
      {"profile 9", DvbStandardSetDVBT2Profile, DvbStandardGetDVBT2Profile, 9, 2},
      {"sideband 1", DvbStandardSetSidebandPosition, DvbStandardGetSidebandPosition, 1, 1},
      {"symbol loop 7", DvbStandardSetSymbolLoop, DvbStandardGetSymbolLoop, 7, 3},
      {"DVB power unit dBm", DvbStandardSetPowerUnit, DvbStandardGetPowerUnit, 22, 22},
  };
  for (const Case& c : cases) {
    // 99 is not an expected result in the table, so a getter that writes nothing fails the row.
    uint8_t out = 99;
    c.set(&status, c.in);
    EXPECT_EQ(MedaxStatus(status), MEDAX_OK) << c.what;
    c.get(&status, &out);
    EXPECT_EQ(out, c.out) << c.what;
  }
  // What is stored: TV standard 2 as 3, 7 as 4; bit stream 2 as 6 (member ids 6 and 19).
  const std::string file = path("codes.DVBSTD");
  In p(file);
  DvbStandardSetTvStandard(&status, 2);
  DvbStandardSetBitstream(&status, 2);
  DvbStandardSaveFile(&status, &p);
  const std::string bytes = ReadAll(file);
  // Each pattern is the member id, a byte 0x14 and the value as four little-endian bytes.
  // Searching for the id together with the value keeps a stray 3 or 6 elsewhere in the file from
  // matching.
  EXPECT_NE(bytes.find(std::string("\x06\x14\x03\0\0\0", 6)), std::string::npos);
  EXPECT_NE(bytes.find(std::string("\x13\x14\x06\0\0\0", 6)), std::string::npos);
}

TEST_F(Standards, IndexesAndSegments) {
  double v = 42;
  // Index 10 is the last one the Tx spacing accepts; the loop then tries its neighbours 11 and -1.
  CPStandardSetTxChannelSpacing(&status, 10, 1e6);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  for (int16_t i : {int16_t{11}, int16_t{-1}}) {
    CPStandardSetTxChannelSpacing(&status, i, 1e6);
    EXPECT_EQ(MedaxStatus(status), MEDAX_EXCEPTION);
    // Adding 1 turns the refused indexes 11 and -1 into 12 and 0. For adjacent channels 12 is one
    // past the end and gives 7, MEDAX_EXCEPTION, while 0 is valid and gives 0.
    CPStandardGetAdjChannelBandwidth(&status, int16_t(i + 1), &v);
    EXPECT_EQ(status, i + 1 == 12 ? 7 : 0);
  }
  // The count of adjacent channels leaves the arrays as they are.
  CPStandardSetAdjChannelRelLimit(&status, 11, -30);
  // Index 11 lies far beyond a count of 3, yet the limit stored there must still be readable.
  CPStandardSetNofAdjChannels(&status, 3);
  CPStandardGetAdjChannelRelLimit(&status, 11, &v);
  EXPECT_EQ(v, -30);

  SEMStandardSetRBW(&status, 19, 1e6);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  SEMStandardSetRBW(&status, 20, 1e6);
  EXPECT_EQ(MedaxStatus(status), MEDAX_EXCEPTION);
  EXPECT_EQ(SEMStandardGetRBW(19), 1e6);
  // These getters have no status parameter, so an index outside 0 to 19 can only show as the value
  // 0.
  EXPECT_EQ(SEMStandardGetRBW(20), 0.0);
  EXPECT_EQ(SEMStandardGetRangeStop(-1), 0.0);
  SEMStandardSetLimitCheckMode(&status, 2, 9);
  EXPECT_EQ(SEMStandardGetLimitCheckMode(2), 6);
  // 2 + 256 is 258, whose low byte is 2, so this reads the mode set just above. That mode was
  // given as 9 and is held as 6.
  EXPECT_EQ(SEMStandardGetLimitCheckMode(2 + 256), 6);  // the index's low byte
  SEMStandardSetNrOfSegments(&status, 3);
  EXPECT_EQ(SEMStandardGetNrOfSegments(), 3);
  EXPECT_EQ(SEMStandardGetRBW(19), 1e6);
  EXPECT_EQ(SEMStandardGetMaxNrOfSegment(), 20);
  EXPECT_EQ(SEMStandardGetMinNrOfSegment(), 0);
  EXPECT_EQ(SEMStandardGetMinSegmentFreqRangeTVSem(), 30000.0);
  EXPECT_EQ(SEMStandardGetMinSegmentFreqRangeSASem(), 100000.0);
  EXPECT_EQ(SEMStandardGetMinRelLimit(), -400.0);
  EXPECT_EQ(SEMStandardGetMaxAbsLimit(), 400.0);
}

TEST_F(Standards, SemTypeDecidesTheMinimumWidth) {
  // One named reference segment 50 kHz wide: a TV mask passes, an analyzer mask (type 5 stores 2)
  // does not.
  In name("M");
  SEMStandardSetName(&status, &name);
  SEMStandardSetNrOfSegments(&status, 1);
  // From -25 kHz to 25 kHz is 50 kHz, between the minimum of 30 kHz for a TV mask and 100 kHz for
  // an analyzer mask. Only the type changes between the two saves, so it alone decides the
  // outcome.
  SEMStandardSetRangeStart(&status, 0, -25000);
  SEMStandardSetRangeStop(&status, 0, 25000);
  SEMStandardSetRBW(&status, 0, 30000);
  SEMStandardSetLimitCheckMode(&status, 0, 1);
  SEMStandardSetType(&status, 1);
  In file(path("m.SEMSTD"));
  SEMStandardSaveFile(&status, &file);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK) << ErrorText();
  SEMStandardSetType(&status, 5);
  SEMStandardSaveFile(&status, &file);
  EXPECT_EQ(MedaxStatus(status), MEDAX_WRITE_ERROR);
}

TEST_F(Standards, NamesAreWideAndCut) {
  // Forty characters exceed the 32 that a name keeps. The byte 0xE4 lies outside ASCII and must
  // come back unchanged from the wide text.
  In forty(std::string(40, 'x')), latin("ab\xE4");
  OBWStandardSetName(&status, &forty);
  EXPECT_EQ(Text(OBWStandardGetName(&status)), std::string(32, 'x'));
  TDMAStandardSetDescription(&status, &latin);
  EXPECT_EQ(Text(TDMAStandardGetDescription(&status)), "ab\xE4");
  // A null name is refused with its own status, whereas a null description is accepted.
  TDMAStandardSetName(&status, nullptr);
  EXPECT_EQ(MedaxStatus(status), MEDAX_NULL_TEXT);
  TDMAStandardSetDescription(&status, nullptr);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
}

TEST_F(Standards, LoadsKeepWhatTheFileLacksExceptDigitalTv) {
  // An unnamed channel-power file holds no span: the span set before stays.
  In unnamed("");
  CPStandardSetName(&status, &unnamed);
  // 5 can only come from this call, since the file written below has no span member.
  CPStandardSetSpan(&status, 5);
  In file(path("unnamed.CHPSTD"));
  WriteAll(file.text, Encode(R"({"magic": "Tavir", "creator": "PLX4View", "root": [
      {"id": 0, "type": 16, "value": ""}, {"id": 1, "type": 16, "value": ""},
      {"id": 2, "type": 7, "value": 1},
      {"id": 5, "type": 15, "value": ")" +
                             Hex("SaChpStandard") + R"("}]})"));
  CPStandardLoadFile(&status, &file);
  ASSERT_EQ(MedaxStatus(status), MEDAX_OK) << ErrorText();
  double span = 0;
  CPStandardGetSpan(&status, &span);
  EXPECT_EQ(span, 5);
  // A failed load changes nothing.
  In bad(path("bad.CHPSTD"));
  // The bare text lacks the type and length bytes that go before the magic in a real file, so the
  // load fails at its start.
  WriteAll(bad.text, "Tavir");
  CPStandardSetName(&status, &unnamed);
  CPStandardLoadFile(&status, &bad);
  EXPECT_EQ(MedaxStatus(status), MEDAX_TYPE_MISMATCH);
  CPStandardGetSpan(&status, &span);
  EXPECT_EQ(span, 5);

  // Digital TV: a file without a span reads the default span, not the one set before.
  DvbStandardSetSpan(&status, 1e6);
  In dvb(path("nospan.DVBSTD"));
  WriteAll(dvb.text, Encode(R"({"magic": "Tavir", "creator": "PLX4View", "root": [
      {"id": 0, "type": 16, "value": ""}, {"id": 1, "type": 16, "value": ""},
      {"id": 2, "type": 7, "value": 1},
      {"id": 5, "type": 15, "value": ")" +
                            Hex("DvbStandard") + R"("}]})"));
  DvbStandardLoadFile(&status, &dvb);
  DvbStandardGetSpan(&status, &span);
  EXPECT_EQ(span, 0) << status << " " << ErrorText();
}

}  // namespace

}  // namespace standards_door_test
}  // namespace
