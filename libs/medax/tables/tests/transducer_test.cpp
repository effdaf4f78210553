// The transducer: its validation and the reason texts, wide texts cut at 32 units, sorting,
// copies, the stored form of its directions, and reading in place against loading.

#include "tables/Transducer.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Exception.h"
#include "Serialization/File.h"
#include "tables_test_util.h"

namespace {
namespace transducer_test {

namespace {

namespace ser = Sys::Serialization;
using namespace tables_test;
using Kdl::Common::FileError;
using Sys::SA::Transducer;

// n directions of `points` ascending points each.
void Shape(Transducer& t, std::vector<size_t> points) {
  // Going to zero first drops the points already there. Setting the count alone keeps them, so
  // asking for 1000 points on the sample would give 1002.
  t.setNrOfDirections(0);
  t.setNrOfDirections(static_cast<uint32_t>(points.size()));
  // Point k lies at k MHz with factor 0, so each direction starts at 0 Hz and rises strictly. The
  // shapes are in order and in range, and a case fails only for its counts or its unit.
  for (size_t d = 0; d < points.size(); ++d)
    for (size_t k = 0; k < points[d]; ++k) t.insertPoint({k * 1e6, 0}, d);
}

TEST(Transducer, ValidationAndReasons) {
  struct Case {
    const char* what;
    std::function<void(Transducer&)> change;
    // The text after "Invalid transducer", which the loop below puts in front.
    const char* reason;  // null: valid
  };
  // Builds a change that sets only the unit. u is captured by value because the inner lambda is
  // called long after this one has returned.
  const auto unit = [](Sys::Unit::Type u) { return [u](Transducer& t) { t.setUnit(u); }; };
  const std::vector<Case> cases = {
      {"one direction in dB", [](Transducer&) {}, nullptr},
      {"dBuV/m", unit(Sys::Unit::dBuV_m), nullptr},
      {"dBuA/m", unit(Sys::Unit::dBuA_m), nullptr},
      {"no unit", unit(Sys::Unit::None), ": Invalid Unit."},
      {"volts", unit(Sys::Unit::Volt), ": Invalid Unit."},
      {"equal frequencies",
       [](Transducer& t) {
         // The sample already ends at 1e9 Hz, so this is a second point at the same frequency:
         // ascending means strictly ascending.
         t.insertPoint({1e9, 3}, 0);
       },
       ": Factors not in ascending order."},
      {"three directions in dB",
       [](Transducer& t) {
         // The units allowed depend on the directions: dB passes with one direction but not with
         // three, while dBuV/m passes with both.
         Shape(t, {2, 2, 2});
       },
       ": Invalid Unit."},
      {"three directions in dBuV/m",
       [](Transducer& t) {
         Shape(t, {2, 2, 2});
         t.setUnit(Sys::Unit::dBuV_m);
       },
       nullptr},
      {"two directions",
       [](Transducer& t) {
         Shape(t, {2, 2});
       },
       ": Invalid number of directions."},
      {"no directions", [](Transducer& t) { t.setNrOfDirections(0); },
       ": Invalid number of factors."},
      {"3, 3 and 4 points",
       [](Transducer& t) {
         // Each count is allowed by itself, but all directions must have the same number of
         // points. For one direction the cases below set the limits: 1 fails, 1000 passes, 1001
         // fails.
         Shape(t, {3, 3, 4});
         t.setUnit(Sys::Unit::dBuA_m);
       },
       ": Invalid number of factors."},
      {"one point", [](Transducer& t) { Shape(t, {1}); }, ": Invalid number of factors."},
      {"1000 points", [](Transducer& t) { Shape(t, {1000}); }, nullptr},
      {"1001 points", [](Transducer& t) { Shape(t, {1001}); }, ": Invalid number of factors."},
      {"factor 200.5",
       [](Transducer& t) {
         // The new frequency is above the sample's last one, so the order stays correct and only
         // the factor can be at fault. The next case shows that -200 and 200 themselves are
         // allowed.
         t.insertPoint({2e9, 200.5}, 0);
       },
       ": Invalid factor detected."},
      {"factors -200 and 200",
       [](Transducer& t) {
         t.insertPoint({2e9, -200}, 0);
         t.insertPoint({3e9, 200}, 0);
       },
       nullptr},
      {"frequency 2e11",
       [](Transducer& t) {
         t.insertPoint({2e11, 0}, 0);
       },
       nullptr},
      {"frequency beyond 2e11",
       [](Transducer& t) {
         t.insertPoint({2.1e11, 0}, 0);
       },
       ": Invalid factor detected."},
      {"NaN factor",
       [](Transducer& t) {
         // Comparisons with NaN are false, so a check that only looked for values below -200 or
         // above 200 would let it through.
         t.insertPoint({2e9, std::numeric_limits<double>::quiet_NaN()}, 0);
       },
       ": Invalid factor detected."},
      {"unnamed: anything goes",
       [](Transducer& t) {
         // Unequal counts and a missing unit would each fail on a named transducer; clearing the
         // name switches the checks off.
         Shape(t, {5, 1});
         t.setUnit(Sys::Unit::None);
         t.setName(u"");
       },
       nullptr},
  };
  for (const Case& c : cases) {
    // Every case starts from a new valid sample, so its change is the only possible cause of a
    // failure.
    Transducer t = SampleTransducer();
    c.change(t);
    EXPECT_EQ(t.isValid(), c.reason == nullptr) << c.what;
    if (c.reason)
      EXPECT_TRUE(
          Raises<FileError>([&] { t.validate(); }, std::string("Invalid transducer") + c.reason))
          << c.what;
    else
      EXPECT_NO_THROW(t.validate()) << c.what;
  }
}

TEST(Transducer, SingleTestsAreOfferedOneByOne) {
  Transducer t = SampleTransducer();
  // The tests do not depend on each other: the unit and the counts fail here while the other three
  // still pass.
  Shape(t, {2, 2, 3});
  EXPECT_FALSE(t.isUnitValid());  // dB with three directions
  EXPECT_TRUE(t.isNumberOfDirectionsValid());
  EXPECT_FALSE(t.isNumberOfFactorsValid());
  EXPECT_TRUE(t.areFactorsValid());
  EXPECT_TRUE(t.areFactorsAscending());
  // insertPoint appends and does not sort. Direction 1 already holds 0 and 1 MHz, so a further
  // point at 0 Hz breaks the order, and its factor of 300 breaks the range. Using the middle
  // direction shows that not only the first is examined.
  t.insertPoint({0, 300}, 1);
  EXPECT_FALSE(t.areFactorsValid());
  EXPECT_FALSE(t.areFactorsAscending());
}

TEST(Transducer, ATypeNameFromAnotherKindGivesAFullStop) {
  TempDir dir;
  Transducer valid = SampleTransducer();
  std::string bytes = SavedBytes(valid, dir);
  const size_t at = bytes.find("SaTransducer");
  // An ASSERT, because the index below would be meaningless if the text had not been found.
  ASSERT_NE(at, std::string::npos);
  // Index 11 is the last of the twelve letters. Changing a letter keeps the length, so the file
  // still reads properly and only the type name is wrong.
  bytes[at + 11] = 'x';
  WriteAll(dir.path() / "x", bytes);
  Transducer t;
  EXPECT_TRUE(
      Raises<FileError>([&] { ser::LoadFile(t, dir.path() / "x"); }, "Invalid transducer."));
  EXPECT_EQ(t.getName(), u"T");  // read in place: it keeps what was read
  // A copy takes the kind's own type name.
  EXPECT_TRUE(t.clone()->isValid());
}

TEST(Transducer, WideTextsAreCutAt32UnitsWithoutSplittingAPair) {
  Transducer t;
  t.setName(std::u16string(40, u'n'));
  EXPECT_EQ(t.getName(), std::u16string(32, u'n'));
  // The pair takes units 31 and 32, counted from 0. A plain cut after 32 units would keep only its
  // first half, so the cut moves back and 31 units remain.
  const std::u16string pairAtTheCut = std::u16string(31, u'a') + u"\U0001F600" + u"tail";
  t.setName(pairAtTheCut);
  EXPECT_EQ(t.getName(), std::u16string(31, u'a'));
  // Here the pair takes units 30 and 31 and just fits, so all 32 units are kept.
  const std::u16string pairInside = std::u16string(30, u'a') + u"\U0001F600" + u"tail";
  t.setDescription(pairInside);
  EXPECT_EQ(t.getDescription(), pairInside.substr(0, 32));
  t.setDescription(u"short");
  EXPECT_EQ(t.getDescription(), u"short");
}

TEST(Transducer, SortIsByFrequencyAndStable) {
  Transducer t;
  for (const auto& [f, v] : std::vector<std::pair<double, double>>{
           {3e9, 3}, {1e9, 1}, {std::numeric_limits<double>::quiet_NaN(), 9}, {2e9, 2}, {1e9, 4}})
    t.insertPoint({f, v}, 0);
  // The factors serve as labels for the points. The two at 1e9 Hz keep their insertion order, 1
  // before 4, and the NaN frequency goes last. It needs a rule of its own, since a plain less-than
  // with NaN is not a valid ordering for sorting.
  t.sortDirection(0);
  std::vector<double> factors;
  for (const auto& p : t.getDirection(0)) factors.push_back(p.y);
  EXPECT_EQ(factors, (std::vector<double>{1, 4, 2, 3, 9}));
}

TEST(Transducer, CopiesAndIndexes) {
  Transducer source = SampleTransducer();
  source.setDescription(u"D");
  // Raising the count from 1 to 3 adds empty directions and keeps the two points of direction 0,
  // as the copy shows below.
  source.setNrOfDirections(3);
  const std::unique_ptr<Transducer> copy = source.clone();
  EXPECT_EQ(copy->getName(), u"T");
  EXPECT_EQ(copy->getDescription(), u"D");
  EXPECT_EQ(copy->getUnit(), Sys::Unit::dB);
  EXPECT_EQ(copy->getNrOfDirections(), 3u);
  EXPECT_EQ(copy->getDirection(0).size(), 2u);
  EXPECT_EQ(copy->getDirection(0)[1].x, 1e9);

  EXPECT_THROW(source.getDirection(3), std::out_of_range);
  EXPECT_THROW(source.insertPoint({1, 1}, 3), std::out_of_range);
  // The largest possible index: a range check that added 1 to it would wrap to 0 and accept it.
  EXPECT_THROW(source.sortDirection(size_t(-1)), std::out_of_range);
  // The rejected insertPoint left nothing behind.
  EXPECT_EQ(source.getNumberOfPoints(), 2u);

  // With no directions the number of points is 0, not an out-of-range error.
  source.setNrOfDirections(0);
  EXPECT_EQ(source.getNumberOfPoints(), 0u);
}

// Named "Ω", unit dBuV/m, one direction of (0 Hz, 1) and (1e9 Hz, 2), by the container rules.
const std::string kOmega =
    kTableHeader +
    "00 0F 0C 00 00 00 53 61 54 72 61 6E 73 64 75 63 65 72 "  // 0 "SaTransducer"
    "01 10 02 00 00 00 CE A9 "                                // 1 "Ω" (UTF-8)
    "02 10 00 00 00 00 "                                      // 2 ""
    "03 14 08 00 00 00 "                                      // 3 dBuV/m
    "04 12 01 00 00 00 12 "                                   // 4 one direction, collections
    "   02 00 00 00 11 "                                      //   of two points
    "   00 0D 00 00 00 00 00 00 00 00  01 0D 00 00 00 00 00 00 F0 3F  FF "
    "   00 0D 00 00 00 00 65 CD CD 41  01 0D 00 00 00 00 00 00 00 40  FF "
    "FF";

TEST(Transducer, StoredForm) {
  TempDir dir;
  Transducer t = SampleTransducer();
  t.setName(u"Ω");
  t.setUnit(Sys::Unit::dBuV_m);
  EXPECT_EQ(ToHex(SavedBytes(t, dir)), ToHex(FromHex(kOmega)));

  // Three directions read back whole.
  Transducer three = SampleTransducer();
  Shape(three, {2, 2, 2});
  // Needed before saving, as dB is not valid with three directions.
  three.setUnit(Sys::Unit::dBuA_m);
  three.insertPoint({5e6, -7}, 2);
  EXPECT_THROW(SavedBytes(three, dir), FileError);  // 2, 2, 3 points
  // The factors 7, 0 and -7 differ between the directions, so directions stored in the wrong order
  // would show when read back.
  three.insertPoint({5e6, 7}, 0);
  three.insertPoint({5e6, 0}, 1);
  const auto file = dir.path() / "iso.ISOTRD";
  three.saveFile(file);
  Transducer back;
  back.loadFile(file);
  EXPECT_EQ(back.getNrOfDirections(), 3u);
  EXPECT_EQ(back.getDirection(2).back().y, -7);
  EXPECT_EQ(ToHex(SavedBytes(back, dir)), ToHex(ReadAll(file)));
}

TEST(Transducer, ReadingInPlaceKeepsTheDirectionsLoadingDoesNot) {
  TempDir dir;
  const auto file = dir.path() / "fresh.PRITRD";
  // A default transducer can be saved because it has no name and so is valid. The file serves for
  // both ways of reading below.
  Transducer().saveFile(file);

  Transducer inPlace = SampleTransducer();
  inPlace.setDescription(u"D");
  inPlace.setNrOfDirections(3);
  // Reading into the object overwrites name, description and unit and empties the directions, but
  // their number stays at the three set before.
  ser::LoadFile(inPlace, file);
  EXPECT_EQ(inPlace.getName(), u"");
  EXPECT_EQ(inPlace.getDescription(), u"");
  EXPECT_EQ(inPlace.getUnit(), Sys::Unit::None);
  EXPECT_EQ(inPlace.getNrOfDirections(), 3u);
  EXPECT_EQ(inPlace.getNumberOfPoints(), 0u);

  Transducer loaded = SampleTransducer();
  loaded.setNrOfDirections(3);
  // loadFile gives the same result as a new transducer reading the file: the three directions set
  // before are gone and one remains.
  loaded.loadFile(file);
  EXPECT_EQ(loaded.getNrOfDirections(), 1u);
  EXPECT_EQ(loaded.getName(), u"");
}

}  // namespace

}  // namespace transducer_test
}  // namespace
