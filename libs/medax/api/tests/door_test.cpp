// libmedax through its door only: the load statuses, and a plain C program that calls the
// exports by name.

#include <gtest/gtest.h>
#include <medax/medax.h>
#include <platform/autostr.h>
#include <testsupport/status.h>

#include <fstream>
#include <string>

#include "Serialization/File.h"
#include "c_door.h"
#include "data_fixtures.h"
#include "test_util.h"

namespace {
namespace door_test {

namespace ser = Sys::Serialization;

namespace {

// Loads dataset files through small C wrappers and checks the status each kind of file gives, then
// reads one trace back the same way. The DoorLoad fixture writes its files into a temporary
// directory and unloads after each test, because the library holds the loaded dataset between
// calls. The first test compares the summed record sizes as C and C++ see them, since both sides
// must agree on those layouts.
TEST(Door, CFormMatchesTheLibrarysForm) {
  EXPECT_EQ(CDoorRecordBytes(), static_cast<int32_t>(sizeof(SwpSwRg) + sizeof(SwpMtDvbDob) +
                                                     sizeof(SwpSuAcpAclrSettings)));
}

class DoorLoad : public ::testing::Test {
 protected:
  ~DoorLoad() override { DatasetUnloadFile(); }
  std::string path(const std::string& name) const { return dir_ / name; }
  std::string header(const std::string& application) {
    Kdl::Common::Dataset dataset;
    dataset.header.setApplicationName(application);
    const std::string file = path("header-" + application + ".set");
    ser::SaveFile(dataset, file, ser::kCreatorPlx4View);
    return file;
  }
  // The unnamed stream is destroyed at the end of its statement, so the file is complete and
  // closed before the path is returned.
  std::string bytes(const std::string& name, const std::string& content) {
    std::ofstream(path(name), std::ios::binary) << content;
    return path(name);
  }
  static std::u16string ExceptionText() {
    int16_t status = 77;
    platform::AutoStr text(GetExceptionStringSA(&status));
    EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
    return text.utf16();
  }
  medax_test::TempDir dir_;
};

TEST_F(DoorLoad, Statuses) {
  const std::string spectrum = path("spectrum.set");
  medax_fixtures::WriteSpectrumFixture(spectrum);
  const std::string good = medax_fixtures::SpectrumFixtureBytes();
  std::string otherMagic = good;
  // The length stays the same and only the last letter of the word differs, so the load fails on
  // the text (54) and not on the type of the field (52).
  otherMagic[9] = 'X';  // "Tavir" becomes "TaviX"
  std::string firstNotAString = good;
  firstNotAString[0] = 17;

  // Taken before any load: the kept text outlives a call, so only a comparison with its earlier
  // value shows that the failures below left it alone.
  const std::u16string before = ExceptionText();
  struct Case {
    std::string what, file;
    int16_t status;
  };
  const Case cases[] = {
      {"fixture", spectrum, 0},
      {"not supported", header("DigitalStandard"), 1},
      {"lower case", header("spectrumanalyzer"), 1},
      {"no application name", header(""), 1},
      {"receiver", header("Receiver"), 0},
      {"missing file", path("missing.set"), 54},
      {"another magic", bytes("magic.set", otherMagic), 54},
      {"first byte not a string", bytes("first.set", firstNotAString), 52},
  };
  for (const Case& c : cases) EXPECT_EQ(CDoorLoad(c.file.c_str()), c.status) << c.what;

  int16_t status = 77;
  DatasetLoadFile(&status, nullptr);
  EXPECT_EQ(MedaxStatus(status), MEDAX_READ_ERROR);
  // A valid pointer to a null text is a separate case from the null pointer above; both must give
  // the same status.
  const char* none = nullptr;
  DatasetLoadFile(&status, &none);
  EXPECT_EQ(MedaxStatus(status), MEDAX_READ_ERROR);
  EXPECT_EQ(ExceptionText(), before);  // typed failures keep the text
  EXPECT_EQ(CDoorExceptionTextLength(), static_cast<int32_t>(before.size()));
}

TEST_F(DoorLoad, APlainCProgramReadsATrace) {
  const std::string spectrum = path("spectrum.set");
  medax_fixtures::WriteSpectrumFixture(spectrum);
  ASSERT_EQ(CDoorLoad(spectrum.c_str()), 0);
  double first = 0, last = 0;
  // The return value is the point count, so the last level belongs to index 630.
  EXPECT_EQ(CDoorFirstTrace(&first, &last), 631);
  EXPECT_EQ(first, medax_fixtures::FixtureLevel(1, 0, 0, 631));
  EXPECT_EQ(last, medax_fixtures::FixtureLevel(1, 0, 630, 631));
  // Into 50 ohms the two units differ by 90 + 10 log10(50) = 106.9897, and -40 + 106.9897 =
  // 66.9897.
  EXPECT_DOUBLE_EQ(CDoorDbmToDbuv(-40), 66.98970004336019);

  // Record kinds this library does not fill answer 1 and leave the record.
  SwpMtWCDMADob wcdma{};
  wcdma.totalPower = 3;
  int16_t status = 77;
  DatasetGetWCDMADob(&status, &wcdma);
  EXPECT_EQ(MedaxStatus(status), MEDAX_FAILED);
  EXPECT_EQ(+wcdma.totalPower, 3);
}

}  // namespace

}  // namespace door_test
}  // namespace
