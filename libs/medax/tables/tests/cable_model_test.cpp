// The cable model: clamping setters, the validation and its cached result, reading a file that
// fails the validation, and rows beyond the points.

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tables/CableModel.h"
#include "tables_test_util.h"

namespace {
namespace cable_model_test {

namespace {

namespace ser = Sys::Serialization;
using namespace tables_test;
using Kdl::SA::CableModel;

// Upper end of the velocity range. The lower end in the cases below, 29979245.8, is a tenth of it.
constexpr double kC = 299792458.0;

TEST(CableModel, SettersClampIntoTheirRanges) {
  struct Case {
    const char* setter;
    double value, stored;
  };
  // A value outside the range is stored as the nearest limit and nothing is thrown: velocity 1e9
  // becomes kC, attenuation 150 becomes 100. Velocity 0 is raised to 29979245.8, so a model with
  // velocity 0 cannot be made through this setter.
  const Case cases[] = {
      {"velocity", 1e9, kC},       {"velocity", 1.0, 29979245.8}, {"velocity", 0.0, 29979245.8},
      {"velocity", 1e8, 1e8},      {"frequency", -5, 0},          {"frequency", 3e11, 2e11},
      {"frequency", 1e9, 1e9},     {"attenuation", 150, 100},     {"attenuation", -1, 0},
      {"attenuation", 42.5, 42.5},
  };
  for (const Case& c : cases) {
    CableModel m;
    // The point setters address an existing row, so row 0 has to be inserted before it can be set.
    m.insertPoint();
    const std::string s = c.setter;
    if (s == "velocity") {
      m.setPropagationVelocity(c.value);
      EXPECT_EQ(m.getPropagationVelocity(), c.stored) << s << " " << c.value;
    } else if (s == "frequency") {
      m.setPointFrequency(0, c.value);
      EXPECT_EQ(m.getPointFrequency(0), c.stored) << s << " " << c.value;
    } else {
      m.setPointAttenuation(0, c.value);
      EXPECT_EQ(m.getPointAttenuation(0), c.stored) << s << " " << c.value;
    }
  }
  EXPECT_EQ(CableModel().getSpeedOfLight(), kC);
}

// insertPoint returns the index of the row it added at the end, so this can be called repeatedly
// to build rows in order.
void AddPoint(CableModel& m, double f) {
  m.setPointFrequency(m.insertPoint(), f);
}

TEST(CableModel, Validation) {
  struct Case {
    const char* what;
    std::function<void(CableModel&)> change;
    bool valid;
  };
  // Each change starts from the sample model, whose single point lies at 1e9 Hz, so an added point
  // is judged against 1e9. The order check tolerates 10 representable steps downwards. One step at
  // 1e9 is 2^-23, so the tolerated drop is about 1.2e-6 Hz.
  const std::vector<Case> cases = {
      {"one point", [](CableModel&) {}, true},
      {"cleared: velocity 0 and no points", [](CableModel& m) { m.clear(); }, true},
      {"no points, any texts",
       [](CableModel& m) {
         // Without points neither texts nor velocity count: this 40-byte name would fail the
         // 32-byte limit if the model still had a point.
         m.clear();
         m.setName(std::string(40, 'n'));
       },
       true},
      {"empty name", [](CableModel& m) { m.setName(""); }, false},
      {"32-byte name", [](CableModel& m) { m.setName(std::string(32, 'n')); }, true},
      {"33-byte name", [](CableModel& m) { m.setName(std::string(33, 'n')); }, false},
      {"32-byte description", [](CableModel& m) { m.setDescription(std::string(32, 'd')); }, true},
      {"33-byte description", [](CableModel& m) { m.setDescription(std::string(33, 'd')); }, false},
      {"velocity 0 (never set)",
       [](CableModel& m) {
         // The setter would clamp 0 upwards, so velocity 0 has to come from a model whose velocity
         // was never set. It gets a name and a point so that the velocity is what fails.
         CableModel fresh;
         fresh.setName("N");
         fresh.insertPoint();
         m = fresh;
       },
       false},
      {"equal frequencies", [](CableModel& m) { AddPoint(m, 1e9); }, true},
      {"falling frequencies", [](CableModel& m) { AddPoint(m, 0.5e9); }, false},
      {"drop of 10 ulps",
       [](CableModel& m) { AddPoint(m, std::bit_cast<double>(std::bit_cast<int64_t>(1e9) - 10)); },
       true},
      {"drop of 11 ulps",
       [](CableModel& m) { AddPoint(m, std::bit_cast<double>(std::bit_cast<int64_t>(1e9) - 11)); },
       false},
  };
  for (const Case& c : cases) {
    CableModel m = SampleCableModel();
    c.change(m);
    // isValid() and validate() have to agree, also when validate() is asked after isValid() has
    // already answered.
    EXPECT_EQ(m.isValid(), c.valid) << c.what;
    EXPECT_EQ(m.validate(), c.valid) << c.what;
  }
}

// Every change forgets the cached result: each step flips the answer.
TEST(CableModel, EveryChangeForgetsTheCachedCheck) {
  CableModel m;
  m.setName("N");
  m.insertPoint();
  // This first answer fills the cache. From here on, a setter that kept the cached value would
  // return the previous answer and fail the next expectation.
  EXPECT_FALSE(m.isValid());  // velocity 0
  m.setPropagationVelocity(kC);
  EXPECT_TRUE(m.isValid());
  m.setName("");
  EXPECT_FALSE(m.isValid());
  m.setName("N");
  EXPECT_TRUE(m.isValid());
  m.setDescription(std::string(33, 'd'));
  EXPECT_FALSE(m.isValid());
  m.setDescription("");
  EXPECT_TRUE(m.isValid());
  // Raising row 0 to 2e9 leaves a single point and would still be valid. The row added at 1e9 then
  // falls below it, and that makes the model invalid.
  m.setPointFrequency(0, 2e9);
  AddPoint(m, 1e9);
  EXPECT_FALSE(m.isValid());
  // Moving row 1 from 1e9 to 3e9 restores the order 2e9, 3e9.
  m.setPointFrequency(1, 3e9);
  EXPECT_TRUE(m.isValid());
  m.insertPoint();  // (0, 0) after 3e9
  EXPECT_FALSE(m.isValid());
  m.clear();
  EXPECT_TRUE(m.isValid());
}

TEST(CableModel, FileFailingTheValidation) {
  TempDir dir;
  // One point, velocity 0: written by another program.
  const auto file = dir.path() / "zero-velocity.CBLMOD";
  // The bytes are written directly because the velocity setter would not store 0.
  WriteAll(file, FromHex(kTableHeader +
                         "00 0F 0C 00 00 00 53 61 43 61 62 6C 65 4D 6F 64 65 6C "
                         "01 0F 04 00 00 00 52 47 35 38  02 0F 00 00 00 00 "
                         "03 0D 00 00 00 00 00 00 00 00 "
                         "04 12 01 00 00 00 11  00 0D 00 00 00 00 00 00 00 00  01 0D 00 00 00 "
                         "00 00 00 00 00 FF  FF"));
  CableModel loaded = SampleCableModel();
  // loadFile reports the failed validation and leaves the target as it was, so the sample's
  // velocity of 2e8 is still there afterwards.
  EXPECT_TRUE(Raises<ser::ReadError>([&] { loaded.loadFile(file); }, "Invalid cable model"));
  EXPECT_EQ(loaded.getPropagationVelocity(), 2e8);

  // Read in place, the model keeps what was read and knows it is invalid.
  CableModel inPlace = SampleCableModel();
  // The free LoadFile reads straight into the object and validates afterwards. A caller that
  // catches this error holds the file's values, not its former ones.
  EXPECT_TRUE(Raises<ser::ReadError>([&] { ser::LoadFile(inPlace, file); }, "Invalid cable model"));
  EXPECT_EQ(inPlace.getName(), "RG58");
  EXPECT_EQ(inPlace.getPropagationVelocity(), 0.0);
  EXPECT_FALSE(inPlace.isValid());
}

TEST(CableModel, RowsBeyondThePointsAreRefused) {
  CableModel m = SampleCableModel();
  EXPECT_THROW(m.getPointFrequency(1), std::out_of_range);
  // size_t(-1) is the largest index. A bounds check that added 1 to it would wrap to 0 and accept
  // it.
  EXPECT_THROW(m.getPointAttenuation(size_t(-1)), std::out_of_range);
  // Setting the row just past the end throws and does not append a row, as the count of 1 below
  // confirms.
  EXPECT_THROW(m.setPointFrequency(1, 5), std::out_of_range);
  EXPECT_THROW(m.setPointAttenuation(7, 5), std::out_of_range);
  EXPECT_EQ(m.getNumberOfPoints(), 1u);
  EXPECT_EQ(m.getPointFrequency(0), 1e9);
  EXPECT_EQ(m.getPointAttenuation(0), 3.5);
}

}  // namespace

}  // namespace cable_model_test
}  // namespace
