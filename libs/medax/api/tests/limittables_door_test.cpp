// The TV limit-table family through the door.
#include <gtest/gtest.h>
#include <medax/medax.h>
#include <testsupport/status.h>

#include <filesystem>
#include <string>

#include "families_test_util.h"

namespace {
namespace limittables_door_test {

namespace {

using namespace families_test;

class LimitTables : public ::testing::Test {
 protected:
  uint8_t standard() {
    uint8_t code = 99;
    LimitTableGetTvStandard(&status, &code);
    return code;
  }
  std::string path(const std::string& leaf) const { return dir_ / leaf; }
  TempDir dir_;
  int16_t status = 77;
};

// First in this program: the interface as the library built it.
TEST_F(LimitTables, SelectionAndClear) {
  EXPECT_EQ(standard(), 3);
  // The common limits act on the DVB-T/H table now.
  LimitTableSetPowerLevelLow(&status, -50, 0);
  LimitTableSetTvStandard(&status, 0);  // selection 1: DVB-T/H
  double v = 0;
  uint8_t off = 9;
  LimitTableGetPowerLevelLow(&status, &v, &off);
  EXPECT_EQ(v, -50);
  EXPECT_EQ(off, 0);

  LimitTableSetTvStandard(&status, 1);  // ISDB-T
  EXPECT_EQ(standard(), 1);
  LimitTableGetPowerLevelLow(&status, &v, &off);
  EXPECT_NE(v, -50);  // the ISDB-T table's own
  // Clear with ISDB-T selected falls back to DVB-T/H; with DVB-T2 it stays.
  LimitTableClear(&status);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(standard(), 3);
  LimitTableSetTvStandard(&status, 2);
  LimitTableClear(&status);
  EXPECT_EQ(standard(), 2);

  // Without a selection of a table, load and save answer 1 and write nothing.
  LimitTableSetTvStandard(&status, 0);
  LimitTableClear(&status);
  In file(path("none.DVBLIM"));
  LimitTableSaveFile(&status, &file);
  EXPECT_EQ(MedaxStatus(status), MEDAX_FAILED);
  EXPECT_FALSE(std::filesystem::exists(file.text));
  LimitTableLoadFile(&status, &file);
  EXPECT_EQ(MedaxStatus(status), MEDAX_FAILED);
}

TEST_F(LimitTables, SettersTestTheWholeLimit) {
  LimitTableSetTvStandard(&status, 0);
  LimitTableClear(&status);
  LimitTableSetTvStandard(&status, 2);  // MERrms stays on the DVB-T/H table
  double v = 0;
  uint8_t off = 0;
  // PowerLevel takes the flag with the value: an off side is not range tested.
  LimitTableSetPowerLevelLow(&status, -1000, 1);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  // MERrms is tested as on first: refused, and the off flag the clear left stays.
  LimitTableSetMERrmsLow(&status, -1000, 1);
  EXPECT_EQ(MedaxStatus(status), MEDAX_EXCEPTION);
  EXPECT_EQ(ErrorText(), "Limit: Invalid low value");
  LimitTableGetMERrmsLow(&status, &v, &off);
  EXPECT_EQ(off, 1);
  LimitTableSetMERrmsLow(&status, 20, 0);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  LimitTableGetMERrmsLow(&status, &v, &off);
  EXPECT_EQ(v, 20);
  EXPECT_EQ(off, 0);
  // A side the item does not have.
  LimitTableSetMERrmsHigh(&status, 30, 0);
  EXPECT_EQ(MedaxStatus(status), MEDAX_EXCEPTION);
  EXPECT_EQ(ErrorText(), "Limit: High not enabled");

  // Both sides on: a high below the low is refused; with the low side off it passes.
  LimitTableSetTvStandard(&status, 0);
  LimitTableSetCarrierFrequencyOffsetLow(&status, 100, 0);
  LimitTableSetCarrierFrequencyOffsetHigh(&status, 50, 0);
  EXPECT_EQ(MedaxStatus(status), MEDAX_EXCEPTION);
  EXPECT_EQ(ErrorText(), "Limit: Invalid high value");
  LimitTableSetCarrierFrequencyOffsetLow(&status, 100, 1);
  LimitTableSetCarrierFrequencyOffsetHigh(&status, 50, 0);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);

  // Error rates cross as doubles.
  LimitTableSetBERbeforeViterbiHigh(&status, 2e-4, 0);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  LimitTableGetBERbeforeViterbiHigh(&status, &v, &off);
  EXPECT_DOUBLE_EQ(v, 2e-4);
  LimitTableSetBERbeforeViterbiHigh(&status, 1.5, 0);  // 1, above the item's range
  EXPECT_EQ(MedaxStatus(status), MEDAX_EXCEPTION);

  // Off flags per item and side (the flag's low byte counts).
  LimitTableSetEVMPLPpeakHigh(&status, 10, 1);
  LimitTableSetEVMPLPrmsHigh(&status, 10, 0x100);
  LimitTableGetEVMPLPpeakHigh(&status, &v, &off);
  EXPECT_EQ(off, 1);
  LimitTableGetEVMPLPrmsHigh(&status, &v, &off);
  EXPECT_EQ(off, 0);

  // Layers 0 to 2.
  uint32_t pe = 0;
  LimitTableSetLayPEHigh(&status, 2, 17, 0);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  LimitTableGetLayPEHigh(&status, 2, &pe, &off);
  EXPECT_EQ(pe, 17u);
  LimitTableSetLayPEHigh(&status, 3, 17, 0);
  EXPECT_EQ(MedaxStatus(status), MEDAX_EXCEPTION);
  LimitTableGetLayPEHigh(&status, -1, &pe, &off);
  EXPECT_EQ(MedaxStatus(status), MEDAX_EXCEPTION);
}

TEST_F(LimitTables, TableTextsUnitsFlagsAndFiles) {
  LimitTableSetTvStandard(&status, 2);  // DVB-T2
  LimitTableClear(&status);
  In forty(std::string(40, 'd')), name("T2");
  LimitTableSetDescription(&status, &forty);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(Text(LimitTableGetDescription(&status)), std::string(32, 'd'));
  LimitTableSetName(&status, &name);
  LimitTableSetPowerLevelUnit(&status, 29);  // dBuV/m
  LimitTableSetFECUnlocked(&status, 1);
  LimitTableSetDemodulatorUnlocked(&status, 2);
  uint8_t unit = 0, fec = 0, demod = 9;
  LimitTableGetPowerLevelUnit(&status, &unit);
  LimitTableGetFECUnlocked(&status, &fec);
  LimitTableGetDemodulatorUnlocked(&status, &demod);
  EXPECT_EQ(unit, 29);
  EXPECT_EQ(fec, 1);
  EXPECT_EQ(demod, 0);
  LimitTableSetMERL1rmsLow(&status, 25, 0);

  In file(path("t2.DVBT2LIM"));
  LimitTableSaveFile(&status, &file);
  ASSERT_EQ(MedaxStatus(status), MEDAX_OK) << ErrorText();
  const std::string bytes = ReadAll(file.text);
  EXPECT_EQ(bytes.substr(10, 13), std::string("\x0f\x08\0\0\0PLX4View", 13));

  LimitTableClear(&status);
  LimitTableLoadFile(&status, &file);
  ASSERT_EQ(MedaxStatus(status), MEDAX_OK) << ErrorText();
  EXPECT_EQ(Text(LimitTableGetName(&status)), "T2");
  double v = 0;
  uint8_t off = 0;
  LimitTableGetMERL1rmsLow(&status, &v, &off);
  EXPECT_EQ(v, 25);

  // The DVB-T2 file read as a DVB-T/H table: refused, the table unchanged.
  LimitTableSetTvStandard(&status, 0);
  LimitTableSetName(&status, &forty);
  LimitTableLoadFile(&status, &file);
  EXPECT_EQ(MedaxStatus(status), MEDAX_READ_ERROR);
  EXPECT_EQ(Text(LimitTableGetName(&status)), std::string(32, 'd'));
  In missing(path("missing.DVBLIM"));
  LimitTableLoadFile(&status, &missing);
  EXPECT_EQ(MedaxStatus(status), MEDAX_READ_ERROR);
  EXPECT_EQ(ErrorText(), "Error opening file for reading");
}

// A shorter text over a longer one: the file holds nothing of the longer after the terminator
// (the name and description arrays are stored whole).
TEST_F(LimitTables, AShorterTextLeavesNothingOfTheLongerOne) {
  LimitTableSetTvStandard(&status, 2);  // DVB-T2
  LimitTableClear(&status);
  In longer("IsdbLimitsOfTheSouthernRegion"), shorter("MyISDB");
  LimitTableSetName(&status, &longer);
  LimitTableSetDescription(&status, &longer);
  LimitTableSetName(&status, &shorter);
  LimitTableSetDescription(&status, &shorter);
  In file(path("short.DVBT2LIM"));
  LimitTableSaveFile(&status, &file);
  ASSERT_EQ(MedaxStatus(status), MEDAX_OK) << ErrorText();
  const std::string bytes = ReadAll(file.text);
  EXPECT_EQ(bytes.find("Southern"), std::string::npos);
  for (size_t at = bytes.find("MyISDB"); at != std::string::npos; at = bytes.find("MyISDB", at + 1))
    EXPECT_EQ(bytes.substr(at + 6, 27), std::string(27, '\0')) << "at " << at;
  EXPECT_NE(bytes.find("MyISDB"), std::string::npos);
}

}  // namespace

}  // namespace limittables_door_test
}  // namespace
