// The cable-model, channel-table, limit-line and transducer families through the door.
#include <gtest/gtest.h>
#include <medax/medax.h>
#include <testsupport/status.h>

#include <filesystem>
#include <string>

#include "families_test_util.h"
#include "tables/Transducer.h"

namespace {
namespace tables_door_test {

namespace {

using namespace families_test;

class Tables : public ::testing::Test {
 protected:
  std::string path(const std::string& leaf) const { return dir_ / leaf; }
  TempDir dir_;
  int16_t status = 77;
};

// Saves with `save` and returns the file's bytes (empty when the save failed).
template <class Save>
std::string Saved(Save save, const std::string& file, int16_t expected = 0) {
  int16_t status = 77;
  In p(file);
  save(&status, &p);
  EXPECT_EQ(MedaxStatus(status), MedaxStatus(expected)) << ErrorText();
  return ReadAll(file);
}

TEST_F(Tables, ClearedCableModelIsTheFixed56Bytes) {
  CableModelClear(&status);
  const std::string bytes = Saved(CableModelSaveFile, path("clear.CBLMOD"));
  EXPECT_EQ(bytes.size(), 56u);
  EXPECT_EQ(bytes, Encode(R"({"magic": "Tavir", "creator": "Unknown creator", "root": [
      {"id": 0, "type": 15, "value": ")" +
                          Hex("SaCableModel") + R"("},
      {"id": 1, "type": 15, "value": ""}]})"));
}

TEST_F(Tables, CableModelClampsSilently) {
  CableModelClear(&status);
  CableModelInsertPoint(&status);
  struct Case {
    void (*set)(int16_t*, double);
    void (*get)(int16_t*, double*);
    double in, out;
  } velocity[] = {
      {CableModelSetPropagationVelocity, CableModelGetPropagationVelocity, 1e9, 299792458},
      {CableModelSetPropagationVelocity, CableModelGetPropagationVelocity, 0, 29979245.8},
      {CableModelSetPropagationVelocity, CableModelGetPropagationVelocity, 2e8, 2e8},
  };
  for (const Case& c : velocity) {
    double v = -1;
    c.set(&status, c.in);
    EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
    c.get(&status, &v);
    EXPECT_DOUBLE_EQ(v, c.out) << c.in;
  }
  struct Row {
    void (*set)(int16_t*, int16_t, double);
    void (*get)(int16_t*, int16_t, double*);
    double in, out;
  } rows[] = {
      {CableModelRowSetFrequency, CableModelRowGetFrequency, 3e11, 2e11},
      {CableModelRowSetFrequency, CableModelRowGetFrequency, -5, 0},
      {CableModelRowSetAttenuation, CableModelRowGetAttenuation, 150, 100},
  };
  for (const Row& r : rows) {
    double v = -1;
    r.set(&status, 0, r.in);
    EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
    r.get(&status, 0, &v);
    EXPECT_DOUBLE_EQ(v, r.out) << r.in;
  }
  double speed = 0;
  CableModelGetSpeedOfLight(&status, &speed);
  EXPECT_EQ(speed, 299792458.0);
}

TEST_F(Tables, RowsBandsAndDirectionsOutsideAnswer7AndTouchNothing) {
  CableModelClear(&status);
  CableModelInsertPoint(&status);
  double v = 42;
  for (int16_t row : {int16_t{1}, int16_t{-1}}) {
    CableModelRowGetFrequency(&status, row, &v);
    EXPECT_EQ(MedaxStatus(status), MEDAX_EXCEPTION);
    EXPECT_EQ(v, 42);
    CableModelRowSetAttenuation(&status, row, 5);
    EXPECT_EQ(MedaxStatus(status), MEDAX_EXCEPTION);
  }
  EXPECT_EQ(ErrorText(), "row index out of range");
  int16_t points = 0;
  CableModelGetNumberOfPoints(&status, &points);
  EXPECT_EQ(points, 1);

  ChannelTableClear(&status);
  int32_t channel = 9;
  ChannelBandGetFirstChannel(&status, 0, &channel);
  EXPECT_EQ(MedaxStatus(status), MEDAX_EXCEPTION);
  EXPECT_EQ(channel, 9);
  EXPECT_EQ(Text(ChannelBandGetName(&status, 3)), "");
  EXPECT_EQ(MedaxStatus(status), MEDAX_EXCEPTION);

  LimitLineClear(&status);
  LimitLineRowSetXValue(&status, 0, 1);
  EXPECT_EQ(MedaxStatus(status), MEDAX_EXCEPTION);

  TransducerTableClear(&status);
  TransducerTableSetNrOfDirections(&status, 1);
  TransducerPointGetFrequency(&status, 0, &v);
  EXPECT_EQ(MedaxStatus(status), MEDAX_EXCEPTION);
  for (int16_t n : {int16_t{4}, int16_t{-1}}) {
    TransducerTableSetNrOfDirections(&status, n);
    EXPECT_EQ(MedaxStatus(status), MEDAX_EXCEPTION);
  }
  int16_t directions = 0;
  TransducerTableGetNrOfDirections(&status, &directions);
  EXPECT_EQ(directions, 1);
}

TEST_F(Tables, TextsInAndOut) {
  // An 8-bit name has no limit of its own; it comes back as its first 199 characters.
  CableModelClear(&status);
  In longName(std::string(250, 'n'));
  CableModelSetName(&status, &longName);
  EXPECT_EQ(Text(CableModelGetName(&status)), std::string(199, 'n'));
  CableModelSetName(&status, nullptr);
  EXPECT_EQ(MedaxStatus(status), MEDAX_NULL_TEXT);
  EXPECT_EQ(Text(CableModelGetName(&status)), "");

  // Channel table: 32 characters pass, 33 are refused with 56 / 57 and the old text stays.
  ChannelTableClear(&status);
  In name32(std::string(32, 'a')), name33(std::string(33, 'b'));
  ChannelTableSetName(&status, &name32);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  ChannelTableSetName(&status, &name33);
  EXPECT_EQ(MedaxStatus(status), MEDAX_NAME_REFUSED);
  EXPECT_EQ(ErrorText(), "channel table name too long");
  EXPECT_EQ(Text(ChannelTableGetName(&status)), name32.text);
  ChannelTableSetDescription(&status, &name33);
  EXPECT_EQ(MedaxStatus(status), MEDAX_DESCRIPTION_REFUSED);
  EXPECT_EQ(ErrorText(), "channel table description too long");
  ChannelTableSetDescription(&status, nullptr);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);

  // Transducer names are widened byte for byte and cut at 32.
  In wide("ab\xE4" + std::string(40, 'c'));
  TransducerTableSetName(&status, &wide);
  EXPECT_EQ(Text(TransducerTableGetName(&status)), wide.text.substr(0, 32));
  TransducerTableSetName(&status, nullptr);
  EXPECT_EQ(MedaxStatus(status), MEDAX_NULL_TEXT);
}

TEST_F(Tables, ChannelTableCases) {
  ChannelTableClear(&status);
  ChannelTableInsertBand(&status);
  struct Case {
    int32_t firstChannel;
    int16_t status;
  } firsts[] = {{100000, 0}, {100001, 7}, {-1, 7}};
  for (const Case& c : firsts) {
    ChannelBandSetFirstChannel(&status, 0, c.firstChannel);
    EXPECT_EQ(MedaxStatus(status), MedaxStatus(c.status)) << c.firstChannel;
  }
  EXPECT_EQ(ErrorText(), "first channel number out of range");
  int32_t first = 0;
  ChannelBandGetFirstChannel(&status, 0, &first);
  EXPECT_EQ(first, 100000);
  ChannelBandSetNumberOfChannels(&status, 0, 0);
  EXPECT_EQ(MedaxStatus(status), MEDAX_EXCEPTION);
  ChannelBandSetSpacing(&status, 0, 3e11);
  EXPECT_EQ(ErrorText(), "channel spacing out of range");

  // Two bands sharing channel 10.
  In name("T");
  ChannelTableSetName(&status, &name);
  ChannelBandSetFirstChannel(&status, 0, 1);
  ChannelBandSetNumberOfChannels(&status, 0, 10);
  ChannelTableInsertBand(&status);
  ChannelBandSetFirstChannel(&status, 1, 10);
  ChannelBandSetNumberOfChannels(&status, 1, 11);
  Saved(ChannelTableSaveFile, path("shared.CHNTAB"), 7);
  EXPECT_EQ(ErrorText(), "Multiple used channel number 10");
  EXPECT_FALSE(std::filesystem::exists(path("shared.CHNTAB")));

  // Bands under an empty name would be written without them: refused.
  In none("");
  ChannelTableSetName(&status, &none);
  Saved(ChannelTableSaveFile, path("unnamed.CHNTAB"), 7);
  EXPECT_FALSE(std::filesystem::exists(path("unnamed.CHNTAB")));

  for (int k = 2; k < 15; ++k) ChannelTableInsertBand(&status);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  ChannelTableInsertBand(&status);
  EXPECT_EQ(MedaxStatus(status), MEDAX_EXCEPTION);
  EXPECT_EQ(ErrorText(), "Can't insert band because table is full");
}

TEST_F(Tables, LimitLineUnitsAndChecks) {
  LimitLineClear(&status);
  uint8_t xUnit = 0, scale = 9;
  int16_t yUnit = 0;
  LimitlineGetXUnit(&status, &xUnit);
  LimitlineGetYUnit(&status, &yUnit);
  LimitlineGetXScale(&status, &scale);
  EXPECT_EQ(xUnit, 10);  // Hz
  EXPECT_EQ(yUnit, 22);  // dBm
  EXPECT_EQ(scale, 0);

  In name("L");
  LimitLineSetName(&status, &name);
  EXPECT_EQ(Saved(LimitLineSaveFile, path("named.ABSLIM")).substr(0, 10),
            std::string("\x0f\x05\0\0\0Tavir", 10));
  LimitLineInsertPoint(&status);
  Saved(LimitLineSaveFile, path("one.ABSLIM"), 53);  // one point
  LimitLineInsertPoint(&status);
  Saved(LimitLineSaveFile, path("two.ABSLIM"));  // two points of equal x
  LimitlineSetXUnit(&status, 25);                // dB
  Saved(LimitLineSaveFile, path("db.ABSLIM"), 53);
}

TEST_F(Tables, TransducerVerifyCodes) {
  // rows: rows entered through the scratch points; then `lastDirections` directions are kept
  // (a third direction added back after dropping it has no points).
  struct Case {
    const char* what;
    int16_t directions;
    uint8_t unit;
    int rows;
    double step;  // frequency step between rows
    int16_t lastDirections;
    int16_t verify;
  } cases[] = {
      {"one direction, dB", 1, 25, 2, 1e6, 1, 0},
      {"three directions, dB", 3, 25, 2, 1e6, 3, 72},
      {"three directions, dBuV/m", 3, 29, 2, 1e6, 3, 0},
      {"two directions", 2, 29, 2, 1e6, 2, 73},
      {"third direction empty", 3, 29, 5, 1e6, -1, 74},
      {"a single point", 1, 25, 1, 1e6, 1, 74},
      {"equal frequencies", 1, 25, 2, 0, 1, 75},
  };
  In name("T");
  for (const Case& c : cases) {
    TransducerTableClear(&status);
    TransducerTableSetNrOfDirections(&status, c.directions);
    TransducerTableSetUnit(&status, c.unit);
    TransducerTableSetName(&status, &name);
    for (int row = 0; row < c.rows; ++row) {
      TransducerPointSetFrequency(&status, 1e6 + c.step * row);
      TransducerTableInsertPoint(&status);
    }
    if (c.lastDirections < 0) {
      TransducerTableSetNrOfDirections(&status, 2);
      TransducerTableSetNrOfDirections(&status, 3);
    }
    TransducerVerify(&status);
    EXPECT_EQ(MedaxStatus(status), MedaxStatus(c.verify)) << c.what;
  }
}

TEST_F(Tables, TransducerRowsThroughScratchPoints) {
  TransducerTableClear(&status);
  TransducerTableSetNrOfDirections(&status, 1);
  TransducerPointSetFrequency(&status, 1e6);
  TransducerPointSetxTRD(&status, 2.5);
  TransducerTableInsertPoint(&status);
  int16_t points = 0;
  double f = 0, x = 0, y = 77;
  TransducerTableGetNumberOfPoints(&status, &points);
  TransducerPointGetFrequency(&status, 0, &f);
  TransducerPointGetxTRD(&status, 0, &x);
  EXPECT_EQ(points, 1);
  EXPECT_EQ(f, 1e6);
  EXPECT_EQ(x, 2.5);
  TransducerPointGetyTRD(&status, 0, &y);
  EXPECT_EQ(MedaxStatus(status), MEDAX_FAILED);
  EXPECT_EQ(y, 77);
  TransducerPointGetzTRD(&status, 0, &y);
  EXPECT_EQ(MedaxStatus(status), MEDAX_FAILED);

  // A factor of 300: the verify passes, the save refuses (53).
  In name("T");
  TransducerTableSetName(&status, &name);
  TransducerTableSetUnit(&status, 25);
  TransducerPointSetFrequency(&status, 2e6);
  TransducerPointSetxTRD(&status, 300);
  TransducerTableInsertPoint(&status);
  TransducerVerify(&status);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  Saved(TransducerTableSaveFile, path("300.PRITRD"), 53);

  // Points under an empty name would be written without them: refused.
  TransducerTableSetName(&status, nullptr);
  Saved(TransducerTableSaveFile, path("unnamed.PRITRD"), 53);
  TransducerTableClear(&status);
  Saved(TransducerTableSaveFile, path("empty.PRITRD"));  // no name, no points
}

TEST_F(Tables, WideNameAboveLatin1ReadsBackEmpty) {
  Sys::SA::Transducer t(1);
  t.setName(u"\u4e2d");
  t.setUnit(Sys::Unit::Type(8));
  t.insertPoint({1e6, 0}, 0);
  t.insertPoint({2e6, 0}, 0);
  t.saveFile(path("wide.PRITRD"));
  In file(path("wide.PRITRD"));
  TransducerTableLoadFile(&status, &file);
  ASSERT_EQ(MedaxStatus(status), MEDAX_OK) << ErrorText();
  EXPECT_EQ(Text(TransducerTableGetName(&status)), "");
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
}

// The families' files with content equal the bytes kxcdump makes from their member tables.
TEST_F(Tables, ContentFilesMatchTheMemberTables) {
  CableModelClear(&status);
  In name("RG58"), description("Coax");
  CableModelSetName(&status, &name);
  CableModelSetDescription(&status, &description);
  CableModelSetPropagationVelocity(&status, 2e8);
  for (int16_t row = 0; row < 2; ++row) {
    CableModelInsertPoint(&status);
    CableModelRowSetFrequency(&status, row, 1e9 * (row + 1));
    CableModelRowSetAttenuation(&status, row, 3.5 + row);
  }
  EXPECT_EQ(Saved(CableModelSaveFile, path("c.CBLMOD")),
            Encode(R"({"magic": "Tavir", "creator": "Unknown creator", "root": [
      {"id": 0, "type": 15, "value": ")" +
                   Hex("SaCableModel") + R"("},
      {"id": 1, "type": 15, "value": ")" +
                   Hex("RG58") + R"("},
      {"id": 2, "type": 15, "value": ")" +
                   Hex("Coax") + R"("},
      {"id": 3, "type": 13, "value": 2e8},
      {"id": 4, "type": 18, "value": {"elem": 17, "items": [
        [{"id": 0, "type": 13, "value": 1e9}, {"id": 1, "type": 13, "value": 3.5}],
        [{"id": 0, "type": 13, "value": 2e9}, {"id": 1, "type": 13, "value": 4.5}]]}}]})"));

  LimitLineClear(&status);
  LimitLineSetName(&status, &name);
  LimitLineSetDescription(&status, &description);
  LimitlineSetXUnit(&status, 10);  // Hz
  LimitLineSetYUnit(&status, 22);  // dBm
  for (int16_t row = 0; row < 2; ++row) {
    LimitLineInsertPoint(&status);
    LimitLineRowSetXValue(&status, row, 1e6 * (row + 1));
    LimitLineRowSetYValue(&status, row, row ? -10.0 : 0.0);
  }
  EXPECT_EQ(Saved(LimitLineSaveFile, path("l.ABSLIM")),
            Encode(R"({"magic": "Tavir", "creator": "Unknown creator", "root": [
      {"id": 0, "type": 15, "value": ")" +
                   Hex("SaLimitLine") + R"("},
      {"id": 1, "type": 15, "value": ")" +
                   Hex("RG58") + R"("},
      {"id": 2, "type": 15, "value": ")" +
                   Hex("Coax") + R"("},
      {"id": 3, "type": 20, "value": 16},
      {"id": 4, "type": 20, "value": 1},
      {"id": 5, "type": 20, "value": 0},
      {"id": 6, "type": 20, "value": 0},
      {"id": 7, "type": 20, "value": 0},
      {"id": 8, "type": 18, "value": {"elem": 17, "items": [
        [{"id": 0, "type": 13, "value": 1e6}, {"id": 1, "type": 13, "value": 0}],
        [{"id": 0, "type": 13, "value": 2e6}, {"id": 1, "type": 13, "value": -10}]]}}]})"));

  ChannelTableClear(&status);
  ChannelTableSetName(&status, &name);
  ChannelTableSetDescription(&status, &description);
  ChannelTableInsertBand(&status);
  In band("A");
  ChannelBandSetName(&status, 0, &band);
  ChannelBandSetFirstChannel(&status, 0, 1);
  ChannelBandSetFirstChannelFrequency(&status, 0, 1e8);
  ChannelBandSetNumberOfChannels(&status, 0, 10);
  ChannelBandSetSpacing(&status, 0, -1e6);
  EXPECT_EQ(Saved(ChannelTableSaveFile, path("t.CHNTAB")),
            Encode(R"({"magic": "Tavir", "creator": "Unknown creator", "root": [
      {"id": 0, "type": 15, "value": ")" +
                   Hex("SaChannelTable") + R"("},
      {"id": 1, "type": 15, "value": ")" +
                   Hex("RG58") + R"("},
      {"id": 2, "type": 15, "value": ")" +
                   Hex("Coax") + R"("},
      {"id": 3, "type": 18, "value": {"elem": 17, "items": [
        [{"id": 0, "type": 15, "value": "41"}, {"id": 1, "type": 6, "value": 1},
         {"id": 2, "type": 6, "value": 10}, {"id": 3, "type": 13, "value": 1e8},
         {"id": 4, "type": 13, "value": -1e6}]]}}]})"));

  TransducerTableClear(&status);
  TransducerTableSetNrOfDirections(&status, 3);
  TransducerTableSetUnit(&status, 29);  // dBuV/m
  TransducerTableSetName(&status, &name);
  TransducerTableSetDescription(&status, &description);
  for (int row = 0; row < 2; ++row) {
    TransducerPointSetFrequency(&status, 1e9 * row);
    TransducerPointSetxTRD(&status, 1 + 10 * row);
    TransducerPointSetyTRD(&status, 2 + 10 * row);
    TransducerPointSetzTRD(&status, 3 + 10 * row);
    TransducerTableInsertPoint(&status);
  }
  std::string directions;
  for (int d = 0; d < 3; ++d) {
    directions += std::string(d ? "," : "") + R"({"elem": 17, "items": [
        [{"id": 0, "type": 13, "value": 0}, {"id": 1, "type": 13, "value": )" +
                  std::to_string(1 + d) + R"(}],
        [{"id": 0, "type": 13, "value": 1e9}, {"id": 1, "type": 13, "value": )" +
                  std::to_string(11 + d) + "}]]}";
  }
  EXPECT_EQ(Saved(TransducerTableSaveFile, path("t.ISOTRD")),
            Encode(R"({"magic": "Tavir", "creator": "Unknown creator", "root": [
      {"id": 0, "type": 15, "value": ")" +
                   Hex("SaTransducer") + R"("},
      {"id": 1, "type": 16, "value": "RG58"},
      {"id": 2, "type": 16, "value": "Coax"},
      {"id": 3, "type": 20, "value": 8},
      {"id": 4, "type": 18, "value": {"elem": 18, "items": [)" +
                   directions + "]}}]}"));
}

TEST_F(Tables, LoadStatusesAndAFailedLoadKeepsTheTable) {
  CableModelClear(&status);
  In name("Kept");
  CableModelSetName(&status, &name);
  CableModelInsertPoint(&status);
  WriteAll(path("magic.CBLMOD"), std::string("\x0f\x05\0\0\0Taviy", 10));
  WriteAll(path("code.CBLMOD"), std::string("\x11\x05\0\0\0Tavir", 10));
  // A valid header whose root holds a name of the wrong type.
  WriteAll(path("member.CBLMOD"), Encode(R"({"magic": "Tavir", "creator": "x", "root": [
               {"id": 0, "type": 15, "value": ")" +
                                         Hex("SaCableModel") + R"("},
               {"id": 1, "type": 13, "value": 1}]})"));
  // A model that fails its check: a name of 33 characters and one point.
  WriteAll(path("invalid.CBLMOD"), Encode(R"({"magic": "Tavir", "creator": "x", "root": [
               {"id": 0, "type": 15, "value": ")" +
                                          Hex("SaCableModel") + R"("},
               {"id": 1, "type": 15, "value": ")" +
                                          Hex(std::string(33, 'x')) + R"("},
               {"id": 4, "type": 18, "value": {"elem": 17, "items": [
                 [{"id": 0, "type": 13, "value": 1}, {"id": 1, "type": 13, "value": 1}]]}}]})"));
  struct Case {
    std::string file;
    int16_t status;
    std::string text;
  } cases[] = {
      {path("missing.CBLMOD"), 54, "Error opening file for reading"},
      {path("magic.CBLMOD"), 54, "File not recognized as an Tavir file"},
      {path("code.CBLMOD"), 52, "Unexpected type found in the source"},
      {path("member.CBLMOD"), 52, "Unexpected type found in the source"},
      {path("invalid.CBLMOD"), 54, "Invalid cable model"},
  };
  for (const Case& c : cases) {
    In file(c.file);
    CableModelLoadFile(&status, &file);
    EXPECT_EQ(MedaxStatus(status), MedaxStatus(c.status)) << c.file;
    EXPECT_EQ(ErrorText(), c.text) << c.file;
    EXPECT_EQ(Text(CableModelGetName(&status)), "Kept");
    int16_t points = 0;
    CableModelGetNumberOfPoints(&status, &points);
    EXPECT_EQ(points, 1);
  }
  CableModelLoadFile(&status, nullptr);
  EXPECT_EQ(MedaxStatus(status), MEDAX_READ_ERROR);
  EXPECT_EQ(ErrorText(), "Error opening file for reading");

  // A channel table that fails its check after reading: 7 with the check's text.
  WriteAll(path("nobands.CHNTAB"), Encode(R"({"magic": "Tavir", "creator": "x", "root": [
               {"id": 0, "type": 15, "value": ")" +
                                          Hex("SaChannelTable") + R"("},
               {"id": 1, "type": 15, "value": "41"}]})"));
  In table(path("nobands.CHNTAB"));
  ChannelTableClear(&status);  // a load keeps the members a file lacks
  ChannelTableLoadFile(&status, &table);
  EXPECT_EQ(MedaxStatus(status), MEDAX_EXCEPTION);
  EXPECT_EQ(ErrorText(), "Channel table shall contain at least one frequency band");
}

TEST_F(Tables, RefusedOrFailedSavesLeaveTheOldFile) {
  WriteAll(path("old.CBLMOD"), "old bytes");
  CableModelClear(&status);
  CableModelInsertPoint(&status);  // a point without a name: refused
  Saved(CableModelSaveFile, path("old.CBLMOD"), 53);
  EXPECT_EQ(ReadAll(path("old.CBLMOD")), "old bytes");
  CableModelClear(&status);
  Saved(CableModelSaveFile, path("no-such-folder/x.CBLMOD"), 53);
  EXPECT_EQ(ErrorText(), "Error opening file for writing");
  CableModelSaveFile(&status, nullptr);
  EXPECT_EQ(MedaxStatus(status), MEDAX_WRITE_ERROR);
}

}  // namespace

}  // namespace tables_door_test
}  // namespace
