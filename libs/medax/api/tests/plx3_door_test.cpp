// The older-generation conversion through the door: staging, dispatch and the power meter.
#include <gtest/gtest.h>
#include <medax/medax.h>
#include <testsupport/status.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "Serialization/File.h"
#include "datasets/PmDataset.h"
#include "families_test_util.h"

namespace {
namespace plx3_door_test {

namespace {

using namespace families_test;

// Runs the conversion through the exported calls, then reads the written file back to check the
// result. The settings and aux records go straight into each convert() call, while info reaches a
// conversion only when a test stages it beforehand with DatasetConvertPLX3SaveDataSetInfoSA.
// Staged data lives outside the fixture, so the order of staging and converting within a test
// matters.
class Plx3Door : public ::testing::Test {
 protected:
  Plx3Door() {
    std::memset(settings.get(), 0, sizeof *settings);
    std::memset(aux.get(), 0, sizeof *aux);
    std::memset(info.get(), 0, sizeof *info);
  }
  // The destructor body runs before the members are destroyed, so a loaded dataset is released
  // while dir_ still exists.
  ~Plx3Door() override { DatasetUnloadFile(); }
  int16_t convert(const std::string& file) {
    In p(file);
    // 77 is a result no test expects, so a conversion that never writes its status fails the
    // check.
    int16_t status = 77;
    DatasetConvertPLX3dataset(&status, &p, settings.get(), aux.get(), nullptr, nullptr, nullptr,
                              nullptr);
    return status;
  }
  std::string path(const std::string& leaf) const { return dir_ / leaf; }
  TempDir dir_;
  std::unique_ptr<Plx3SettingsRecord> settings = std::make_unique<Plx3SettingsRecord>();
  std::unique_ptr<Plx3AuxRecord> aux = std::make_unique<Plx3AuxRecord>();
  std::unique_ptr<Plx3TableRecord> info = std::make_unique<Plx3TableRecord>();
};

TEST_F(Plx3Door, PowerMeterDatasetLoads) {
  std::strcpy(info->name, "A name longer than fifteen");
  // A single byte above ASCII; it must come back as U+00E9, not as a broken UTF-8 sequence.
  std::strcpy(info->description, "caf\xE9");
  info->headerNumbers[0] = 2009;
  info->headerNumbers[5] = -1;
  DatasetConvertPLX3SaveDataSetInfoSA(nullptr, info.get());
  settings->measurementMode = 3;
  settings->pmFrequency = 1e9;
  settings->pmUnit = 4;  // W
  settings->pmMeasTime = 2;
  settings->pmStandard = 9;
  settings->pmReflectionDisplay = 26;  // VSWR
  // Copies the seven characters without a terminator.
  std::memcpy(settings->powerSensor, "A14 A44", 7);
  aux->pmForwardMode = 1;
  const std::string file = path("pm.set");
  ASSERT_EQ(convert(file), 0) << ErrorText();

  int16_t status = 77;
  In p(file);
  DatasetLoadFile(&status, &p);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);

  // Loading through the door gives only a status, so the fields are checked by deserializing the
  // file a second time.
  Kdl::SA::PmDataset dataset;
  Sys::Serialization::LoadFile(dataset, file);
  EXPECT_EQ(dataset.header.getApplicationName(), "PowerMeter");
  // Cut to 15 characters.
  EXPECT_EQ(dataset.header.text12, u"A name longer t");
  EXPECT_EQ(dataset.header.text10, u"caf\u00e9");
  EXPECT_EQ(dataset.header.year, 2009u);
  // The staged -1 comes back as its unsigned 32-bit pattern.
  EXPECT_EQ(dataset.header.second, 0xFFFFFFFFu);
  Kdl::SA::PmSetup& setup = *dataset.getSetup();
  EXPECT_EQ(setup.getFrequency()->getValue(), 1e9);
  // Items are mapped codes, not the raw settings: unit 4 becomes 1, standard 9 becomes 3 and
  // display 26 becomes 2.
  EXPECT_EQ(setup.getPowerUnit()->getItem(), 1u);
  EXPECT_EQ(setup.getMeasTime()->getItem(), 2u);
  EXPECT_EQ(setup.getFwdMeasMode()->getItem(), 1u);
  EXPECT_EQ(setup.getStandardExt()->getItem(), 3u);
  EXPECT_EQ(setup.getRflDispMode()->getItem(), 2u);
  EXPECT_EQ(dataset.getIdentifier()->getModel(), 4u);
}

TEST_F(Plx3Door, PowerMeterMeasuringTimeWithoutAnItemKeepsNormal) {
  settings->measurementMode = 3;
  // 7 has no matching item; the conversion still succeeds and the setup holds item 1.
  settings->pmMeasTime = 7;
  ASSERT_EQ(convert(path("pm7.set")), 0);
  Kdl::SA::PmDataset dataset;
  Sys::Serialization::LoadFile(dataset, path("pm7.set"));
  EXPECT_EQ(dataset.getSetup()->getMeasTime()->getItem(), 1u);
}

TEST_F(Plx3Door, UnsupportedModeWritesNothingAndResetsTheStaging) {
  std::strcpy(info->name, "Staged");
  DatasetConvertPLX3SaveDataSetInfoSA(nullptr, info.get());
  settings->measurementMode = 8;
  // The failing call has to come between staging and the next conversion, since its reset is what
  // the last check proves.
  EXPECT_EQ(convert(path("eight.set")), 6);
  EXPECT_FALSE(std::filesystem::exists(path("eight.set")));
  // The staged information is gone: the next conversion has no header texts.
  settings->measurementMode = 3;
  ASSERT_EQ(convert(path("next.set")), 0);
  Kdl::SA::PmDataset dataset;
  Sys::Serialization::LoadFile(dataset, path("next.set"));
  EXPECT_EQ(dataset.header.text12, u"");
}

TEST_F(Plx3Door, UnwritablePath) {
  settings->measurementMode = 3;
  // The parent folder is missing and is not created; 7 sets this failure apart from the 6 of an
  // unsupported mode.
  EXPECT_EQ(convert(path("no-such-folder/pm.set")), 7);
  EXPECT_EQ(ErrorText(), "Error opening file for writing");
}

}  // namespace

}  // namespace plx3_door_test
}  // namespace
