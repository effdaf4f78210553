// The channel table: setters that refuse, the validation, reading in place against loading, and
// the channel and frequency lookups (gaps, ties, falling bands, band edges, tables without bands
// and bands read from files that no setter would accept).

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Exception.h"
#include "Serialization/File.h"
#include "tables/ChannelTable.h"
#include "tables_test_util.h"

namespace {
namespace channel_table_test {

namespace {

namespace ser = Sys::Serialization;
using namespace tables_test;
using Kdl::Common::ListError;
using Kdl::Common::ParameterError;
using Kdl::Common::RangeError;
using Kdl::SA::ChannelTable;
using Kdl::SA::FrequencyBand;

// The integer limits serve both as extreme channel numbers and as the answers of a table without
// bands.
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();
// NaN compares false with everything, so a range check that only asks whether a value is too small
// or too large would accept it. The setters have to refuse it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Frequencies and spacings are in hertz; this factor keeps the tables below readable.
constexpr double MHz = 1e6;

// Plain values of one band, with no checks, so the same type can describe bands that the setters
// refuse. {"A", 1, 10, 100 * MHz, MHz} means channels 1 to 10 at 100, 101, ... 109 MHz.
struct Band {
  std::string name;
  int32_t first, count;
  double firstFrequency, spacing;
};

// Through the setters.
ChannelTable Table(const std::vector<Band>& bands, const std::string& name = "T") {
  ChannelTable t;
  t.setName(name);
  for (const Band& b : bands) {
    // A default band is inserted first and then filled field by field, so each value passes its
    // setter's check. A refused value throws here, while the table is still being built.
    t.insertBand(FrequencyBand());
    // The new band is the last one, so its index is the count minus one.
    const size_t i = t.getNumberOfBands() - 1;
    t.setBandName(i, b.name);
    t.setBandFirstChannel(i, b.first);
    t.setBandNumberOfChannels(i, b.count);
    t.setBandFirstCenterFrequency(i, b.firstFrequency);
    t.setBandSpacing(i, b.spacing);
  }
  return t;
}

// A channel-table file written by the container rules, with bands as given (no setter tests).
template <class T>
std::string Raw(T v) {
  // Copies the value's bytes in the machine's own order. The argument's type decides the width:
  // four bytes for an int32_t, eight for a double. Callers therefore cast wherever the type would
  // otherwise be wider.
  std::string s(sizeof v, '\0');
  std::memcpy(s.data(), &v, sizeof v);
  return s;
}
// One member is an id byte, a type code byte and the value's bytes. The calls below use code 15
// for texts, 6 for 32-bit integers, 13 for doubles and 18 for lists.
std::string Member(int id, int code, const std::string& value) {
  return std::string{static_cast<char>(id), static_cast<char>(code)} + value;
}
std::string Text(const std::string& s) {
  // The length is cast to 32 bits because size() is wider on 64-bit platforms and would shift
  // everything after it. No terminating zero is written.
  return Raw(static_cast<uint32_t>(s.size())) + s;
}
std::string TableFile(const std::string& name, const std::vector<Band>& bands) {
  // The band count comes first, then one byte 0x11 ahead of the bands. Each band, and the table
  // itself, ends with 0xFF.
  std::string list = Raw(static_cast<uint32_t>(bands.size())) + "\x11";
  for (const Band& b : bands)
    list += Member(0, 15, Text(b.name)) + Member(1, 6, Raw(b.first)) + Member(2, 6, Raw(b.count)) +
            Member(3, 13, Raw(b.firstFrequency)) + Member(4, 13, Raw(b.spacing)) + "\xFF";
  // The description is fixed to "D", which the tests can look for after a successful load. No
  // value is checked here, so a count of 0 or a negative channel number reaches the reader
  // unchanged.
  return FromHex(kTableHeader) + Member(0, 15, Text("SaChannelTable")) + Member(1, 15, Text(name)) +
         Member(2, 15, Text("D")) + Member(3, 18, list) + "\xFF";
}

// ---- Editing ------------------------------------------------------------------------------

TEST(ChannelTable, BandSettersRefuseAndKeepTheOldValue) {
  struct Case {
    const char* setter;
    double value;
    const char* error;  // null: accepted
  };
  // The accepted and refused values bracket the limits: first channel up to 100000, count from 1,
  // frequency 0 to 2e11. Spacing may be negative, down to -2e11 here, which gives a band whose
  // frequencies fall. Channel 100000 passes this setter, although validation of a named table
  // refuses it.
  const Case cases[] = {
      {"first channel", 100000, nullptr},
      {"first channel", 100001, "first channel number out of range"},
      {"first channel", -1, "first channel number out of range"},
      {"count", 1, nullptr},
      {"count", 0, "number of channels out of range"},
      {"count", -5, "number of channels out of range"},
      {"frequency", 0, nullptr},
      {"frequency", 2e11, nullptr},
      {"frequency", -1, "first center frequency out of range"},
      {"frequency", 2.1e11, "first center frequency out of range"},
      {"frequency", kNaN, "first center frequency out of range"},
      {"spacing", -1e6, nullptr},
      {"spacing", -2e11, nullptr},
      {"spacing", 3e11, "channel spacing out of range"},
      {"spacing", kNaN, "channel spacing out of range"},
  };
  for (const Case& c : cases) {
    // The starting values 7, 3, 5 MHz and 2 MHz differ from the accepted case values, so a setter
    // that did nothing would be noticed.
    ChannelTable t = Table({{"A", 7, 3, 5 * MHz, 2 * MHz}});
    const std::string s = c.setter;
    // Both functions refer to this round's table by reference, so the getter sees what the setter
    // did. Integer fields pass through double without loss, since each int32_t has an exact
    // double.
    std::function<void()> set;
    std::function<double()> get;
    if (s == "first channel") {
      set = [&] { t.setBandFirstChannel(0, static_cast<int32_t>(c.value)); };
      get = [&] { return t.getBandFirstChannel(0); };
    } else if (s == "count") {
      set = [&] { t.setBandNumberOfChannels(0, static_cast<int32_t>(c.value)); };
      get = [&] { return t.getBandNumberOfChannels(0); };
    } else if (s == "frequency") {
      set = [&] { t.setBandFirstChannelFrequency(0, c.value); };
      get = [&] { return t.getBandFirstChannelFrequency(0); };
    } else {
      set = [&] { t.setBandSpacing(0, c.value); };
      get = [&] { return t.getBandSpacing(0); };
    }
    // Read before the setter runs, because a refused call has to leave exactly this value behind.
    const double before = get();
    if (c.error) {
      EXPECT_TRUE(Raises<RangeError>(set, c.error)) << s << " " << c.value;
      // This also catches a stored NaN, which would compare unequal to the old value.
      EXPECT_EQ(get(), before) << s << " " << c.value;
    } else {
      set();
      EXPECT_EQ(get(), c.value) << s;
    }
  }
}

TEST(ChannelTable, TextsBandsAndIndexesAreLimited) {
  ChannelTable t;
  // 32 bytes is the longest accepted name. One byte more throws and keeps the old text; nothing is
  // cut to fit.
  t.setName(std::string(32, 'n'));
  EXPECT_TRUE(Raises<ParameterError>([&] { t.setName(std::string(33, 'x')); },
                                     "channel table name too long"));
  EXPECT_EQ(t.getName(), std::string(32, 'n'));
  t.setDescription("D");
  EXPECT_TRUE(Raises<ParameterError>([&] { t.setDescription(std::string(33, 'x')); },
                                     "channel table description too long"));
  EXPECT_EQ(t.getDescription(), "D");

  // Fifteen bands fill the table for insertBand. Reading a file is not bound by this limit: a
  // later test loads sixteen.
  for (int k = 0; k < 15; ++k) t.insertBand(FrequencyBand());
  EXPECT_TRUE(Raises<ListError>([&] { t.insertBand(FrequencyBand()); },
                                "Can't insert band because table is full"));
  EXPECT_EQ(t.getNumberOfBands(), 15u);

  // Band names have a shorter limit than the table's own texts: 15 bytes fit, 16 are refused.
  t.setBandName(14, std::string(15, 'b'));
  EXPECT_TRUE(Raises<ParameterError>([&] { t.setBandName(14, std::string(16, 'b')); },
                                     "frequency band name too long"));
  EXPECT_EQ(t.getBandName(14), std::string(15, 'b'));
  EXPECT_THROW(t.setBandName(15, "x"), std::out_of_range);
  // The largest size_t has to be refused as it stands, without wrapping round to a valid band.
  EXPECT_THROW(t.setBandSpacing(size_t(-1), 1), std::out_of_range);
  EXPECT_THROW(t.getBandFirstChannel(15), std::out_of_range);
  EXPECT_EQ(t.getNumberOfBands(), 15u);

  t.clear();
  EXPECT_EQ(t.getName(), "");
  EXPECT_EQ(t.getDescription(), "");
  EXPECT_EQ(t.getNumberOfBands(), 0u);

  // A new band already has one channel, because a count of 0 would be out of range. It is channel
  // 0 at 0 Hz with a spacing of 1 Hz.
  const FrequencyBand fresh;
  EXPECT_EQ(fresh.getName(), "");
  EXPECT_EQ(fresh.getFirstChannel(), 0);
  EXPECT_EQ(fresh.getNumberOfChannels(), 1);
  EXPECT_EQ(fresh.getFirstCenterFrequency(), 0.0);
  EXPECT_EQ(fresh.getSpacing(), 1.0);
}

// ---- Validation and files -----------------------------------------------------------------

TEST(ChannelTable, Validation) {
  struct Case {
    const char* what;
    std::function<ChannelTable()> make;
    std::function<void(const ChannelTable&)> expect;
  };
  const auto valid = [](const ChannelTable& t) { EXPECT_NO_THROW(t.validate()); };
  // The first argument is passed just for its type, which decltype turns into the exception to
  // expect. The text is captured as a pointer, which is sound here because the callers pass string
  // literals.
  const auto raises = [](auto error, const char* text) {
    return [text](const ChannelTable& t) {
      EXPECT_TRUE(Raises<decltype(error)>([&] { t.verify(); }, text));
    };
  };
  // The name decides how much is checked. An empty name accepts any of these bands, while a named
  // table needs at least one band, channel numbers used once, and channels that fit a bitset with
  // positions 0 to 99999.
  const std::vector<Case> cases = {
      {"empty", [] { return ChannelTable(); }, valid},
      {"unnamed, overlapping bands",
       [] {
         // Channels 5 to 10 belong to both bands, which is accepted because the table has no name.
         return Table({{"", 1, 10, 0, 1}, {"", 5, 10, 0, 1}}, "");
       },
       valid},
      {"named, no bands", [] { return Table({}); },
       raises(ListError(""), "Channel table shall contain at least one frequency band")},
      {"channels 1-10 and 5-14",
       [] {
         // The first band marks 1 to 10. The second starts at 5, which is already marked, so 5 is
         // the number reported.
         return Table({{"", 1, 10, 0, 1}, {"", 5, 10, 0, 1}});
       },
       raises(ListError(""), "Multiple used channel number 5")},
      {"channels 1-10 and 10-20",
       [] {
         // The last channel is first + count - 1, so 1 + 10 - 1 = 10 still belongs to the first
         // band and collides with the start of the second.
         return Table({{"", 1, 10, 0, 1}, {"", 10, 11, 0, 1}});
       },
       raises(ListError(""), "Multiple used channel number 10")},
      {"channel 100000",
       [] {
         // The setter allows 100000, but the set ends at 99999, so this band can be built and
         // fails in verify().
         return Table({{"", 100000, 1, 0, 1}});
       },
       raises(std::out_of_range(""), "invalid bitset<N> position")},
      {"channels 99990-100009",
       [] {
         // Ten of the twenty channels, 99990 to 99999, still fit. The next one, 100000, is past
         // the end of the set.
         return Table({{"", 99990, 20, 0, 1}});
       },
       raises(std::out_of_range(""), "invalid bitset<N> position")},
      {"channels 0-99999 in two bands",
       [] {
         // The bands meet at 49999 and 50000 without sharing a number and use each position of the
         // set once.
         return Table({{"", 0, 50000, 0, 1}, {"", 50000, 50000, 0, 1}});
       },
       valid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.expect(c.make());
  }
}

TEST(ChannelTable, BandsFromFilesThatNoSetterAccepts) {
  TempDir dir;
  ChannelTable t;
  const auto file = dir.path() / "t.CHNTAB";
  // The same file is overwritten and the same table is reloaded each time, so a failed load can be
  // checked against what the last good one left.
  const auto load = [&](const std::vector<Band>& bands) {
    WriteAll(file, TableFile("T", bands));
    t.loadFile(file);
  };
  // Sixteen bands read and validate.
  std::vector<Band> sixteen;
  // Band k holds channels 10k to 10k + 9, so the sixteen bands cover 0 to 159 without a shared
  // number. That is one band more than insertBand allows.
  for (int k = 0; k < 16; ++k) sixteen.push_back({"B", k * 10, 10, k * 100 * MHz, MHz});
  load(sixteen);
  EXPECT_EQ(t.getNumberOfBands(), 16u);
  EXPECT_EQ(t.getDescription(), "D");

  EXPECT_TRUE(Raises<RangeError>(
      [&] {
        // The reader stores a count of 0 without going through the setter. The validation after
        // reading refuses it with the setter's message.
        load({{"", 5, 0, 0, 1}});
      },
      "number of channels out of range"));
  EXPECT_TRUE(Raises<RangeError>(
      [&] {
        load({{"", 5, -3, 0, 1}});
      },
      "number of channels out of range"));
  // The last channel lies beyond 32 bits: no overflow, the channel is out of the set.
  EXPECT_TRUE(Raises<std::out_of_range>(
      [&] {
        load({{"", 0, kMaxInt, 0, 1}});
      },
      "invalid bitset<N> position"));
  EXPECT_TRUE(Raises<std::out_of_range>(
      [&] {
        // Here the last channel is 2147483647 + 2147483647 - 1 = 4294967293, so the sum has to be
        // formed in a type wider than int32_t.
        load({{"", kMaxInt, kMaxInt, 0, 1}});
      },
      "invalid bitset<N> position"));
  EXPECT_TRUE(Raises<std::out_of_range>(
      [&] {
        // The band covers -2, -1 and 0. A negative number turned into an unsigned position is
        // huge, so it is refused as outside the set.
        load({{"", -2, 3, 0, 1}});
      },
      "invalid bitset<N> position"));
  EXPECT_EQ(t.getNumberOfBands(), 16u);  // every failed load left the table as it was

  // An unnamed table is valid whatever it holds; the lookups stay defined.
  WriteAll(file, TableFile("", {{"", kMaxInt - 1, kMaxInt, NAN, 0}, {"", kMinInt, 2, 1e300, -1}}));
  ser::LoadFile(t, file);
  // The true last channel does not fit an int32_t, so the answer is held at the largest one.
  EXPECT_EQ(t.getMaxChannel(), kMaxInt);
  EXPECT_EQ(t.getMinChannel(), kMinInt);
  // Adding 1 to the largest channel, or subtracting 1 from the smallest, would overflow. With no
  // further channel in that direction the argument itself comes back.
  EXPECT_EQ(t.getNextChannelUp(kMaxInt), kMaxInt);
  EXPECT_EQ(t.getNextChannelDown(kMinInt), kMinInt);
  EXPECT_EQ(t.getNearestChannel(kMaxInt), kMaxInt);
  EXPECT_TRUE(t.isValidChannel(kMaxInt));
  (void)t.getNearestChannelOfFrequency(5 * MHz);
  (void)t.getChannelOfFrequency(1e300);
  (void)t.findBandOfFrequency(-1e300);
}

TEST(ChannelTable, ReadingInPlaceKeepsWhatTheFileLacksLoadingDoesNot) {
  TempDir dir;
  // The table has a band but no name. Saving an unnamed table writes just its empty name, so band
  // A does not reach the file.
  ChannelTable unnamed = Table({{"A", 1, 10, 100 * MHz, MHz}}, "");
  const std::string bytes = SavedBytes(unnamed, dir);
  // Comparing hex text makes a difference readable in the failure message.
  EXPECT_EQ(
      ToHex(bytes),
      ToHex(FromHex(kTableHeader + "00 0F 0E 00 00 00 53 61 43 68 61 6E 6E 65 6C 54 61 62 6C 65 "
                                   "01 0F 00 00 00 00 FF")));
  const auto file = dir.path() / "unnamed.CHNTAB";
  WriteAll(file, bytes);

  ChannelTable inPlace = Table({{"A", 1, 10, 100 * MHz, MHz}, {"B", 21, 10, 200 * MHz, MHz}});
  inPlace.setDescription("Kept");
  // Members found in the file replace the target's, here the name. The description and the two
  // bands are not in the file and stay as they were.
  ser::LoadFile(inPlace, file);
  EXPECT_EQ(inPlace.getName(), "");
  EXPECT_EQ(inPlace.getDescription(), "Kept");
  EXPECT_EQ(inPlace.getNumberOfBands(), 2u);

  ChannelTable loaded = Table({{"A", 1, 10, 100 * MHz, MHz}});
  // loadFile gives the result of reading into an empty table, so the old band A is gone although
  // the file says nothing about bands.
  loaded.loadFile(file);
  EXPECT_EQ(loaded.getName(), "");
  EXPECT_EQ(loaded.getNumberOfBands(), 0u);

  // A named table with bands round-trips byte for byte.
  ChannelTable named =
      Table({{"A", 1, 10, 100 * MHz, MHz}, {"Falling", 40, 3, 300 * MHz, -100 * MHz}});
  named.setDescription("Two bands");
  const std::string full = SavedBytes(named, dir);
  WriteAll(file, full);
  loaded.loadFile(file);
  EXPECT_EQ(loaded.getBandName(1), "Falling");
  EXPECT_EQ(loaded.getBandSpacing(1), -100 * MHz);
  // Saving the loaded table again and comparing the bytes covers each member that is written, not
  // just the two read back above.
  EXPECT_EQ(ToHex(SavedBytes(loaded, dir)), ToHex(full));
}

// ---- Lookups ------------------------------------------------------------------------------

// Band A: channels 1-10 from 100 MHz; band B: channels 21-30 from 200 MHz; 1 MHz spacing.
ChannelTable AB(int32_t firstOfB = 21) {
  // Channels 11 to 20 and the range between 109 and 200 MHz form the gap that the lookups have to
  // cross. Passing 20 for the start of B puts channel 15 exactly halfway between the bands.
  return Table({{"A", 1, 10, 100 * MHz, MHz}, {"B", firstOfB, 10, 200 * MHz, MHz}});
}

TEST(ChannelTable, ChannelLookups) {
  const ChannelTable t = AB();
  struct Case {
    const char* op;
    std::function<int32_t(const ChannelTable&)> run;
    int32_t expected;
  };
  // Stepping inside a band moves by one; at a band's edge it jumps the gap. A start outside the
  // table gives the nearest end: up from -7 is 1, down from 99 is 30. At the last channel in a
  // direction the step stays put. For 15 the distances are 5 to channel 10 and 6 to 21, for 16
  // they are 6 and 5. With equal distances the lower channel wins.
  const std::vector<Case> cases = {
      {"up from 10", [](const ChannelTable& x) { return x.getNextChannelUp(10); }, 21},
      {"up from 5", [](const ChannelTable& x) { return x.getNextChannelUp(5); }, 6},
      {"up from 30", [](const ChannelTable& x) { return x.getNextChannelUp(30); }, 30},
      {"up from -7", [](const ChannelTable& x) { return x.getNextChannelUp(-7); }, 1},
      {"up from max int", [](const ChannelTable& x) { return x.getNextChannelUp(kMaxInt); }, 30},
      {"down from 21", [](const ChannelTable& x) { return x.getNextChannelDown(21); }, 10},
      {"down from 1", [](const ChannelTable& x) { return x.getNextChannelDown(1); }, 1},
      {"down from min int", [](const ChannelTable& x) { return x.getNextChannelDown(kMinInt); }, 1},
      {"down from 99", [](const ChannelTable& x) { return x.getNextChannelDown(99); }, 30},
      {"nearest to 15", [](const ChannelTable& x) { return x.getNearestChannel(15); }, 10},
      {"nearest to 16", [](const ChannelTable& x) { return x.getNearestChannel(16); }, 21},
      {"nearest to 25", [](const ChannelTable& x) { return x.getNearestChannel(25); }, 25},
      {"nearest to -9", [](const ChannelTable& x) { return x.getNearestChannel(-9); }, 1},
      {"min", [](const ChannelTable& x) { return x.getMinChannel(); }, 1},
      {"max", [](const ChannelTable& x) { return x.getMaxChannel(); }, 30},
      {"band of 25", [](const ChannelTable& x) { return x.findBandOfChannel(25); }, 1},
      {"band of 15", [](const ChannelTable& x) { return x.findBandOfChannel(15); }, -1},
      {"tie goes down", [](const ChannelTable&) { return AB(20).getNearestChannel(15); }, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(c.run(t), c.expected) << c.op;
  EXPECT_TRUE(t.isValidChannel(10));
  EXPECT_FALSE(t.isValidChannel(11));
  // Channel 25 is the fifth of band B: 200 MHz + (25 - 21) * 1 MHz.
  EXPECT_EQ(t.getFrequencyOfChannel(25), 204 * MHz);
  // A channel in the gap has no frequency and throws, whereas asking for its band name gives an
  // empty text.
  EXPECT_THROW(t.getFrequencyOfChannel(15), std::out_of_range);
  EXPECT_EQ(t.getBandNameOfChannel(25), "B");
  EXPECT_EQ(t.getBandNameOfChannel(15), "");
}

TEST(ChannelTable, FrequencyLookups) {
  struct Case {
    const char* what;
    ChannelTable table;
    double frequency;
    int32_t band, nearest, channel;  // findBandOfFrequency, ...NearestChannel..., ...Channel...
  };
  // Channels 1, 2 and 3 lie at 300, 200 and 100 MHz, so the first channel has the highest
  // frequency.
  const ChannelTable falling = Table({{"F", 1, 3, 300 * MHz, -100 * MHz}});
  // A single channel still covers half a spacing on each side, 299.5 to 300.5 MHz with both ends
  // included.
  const ChannelTable single = Table({{"S", 7, 1, 300 * MHz, MHz}});
  // Channels 5, 6 and 7 share one frequency. Dividing by the spacing is impossible here, and the
  // lookups settle on the first channel.
  const ChannelTable zero = Table({{"Z", 5, 3, 100 * MHz, 0}});
  // A falling band below the gap: its channel next to the gap is its first.
  const ChannelTable fallingBelowGap =
      Table({{"F", 1, 10, 109 * MHz, -MHz}, {"B", 21, 10, 200 * MHz, MHz}});
  // Both bands hold 103.4 MHz; the second's channel lies nearer.
  const ChannelTable overlapping =
      Table({{"A", 1, 10, 100 * MHz, MHz}, {"C", 50, 10, 100.5 * MHz, MHz}});
  // 103 MHz is channel 4 in A and channel 53 in C at the same distance, which makes the band order
  // decide.
  const ChannelTable same = Table({{"A", 1, 10, 100 * MHz, MHz}, {"C", 50, 10, 100 * MHz, MHz}});
  // A band reaches half a spacing beyond its outer channels, so 109.5 MHz is still in A. Inside it
  // the offset is rounded: (104.5 - 100) / 1 = 4.5 goes up to 5, which is channel 6. In the gap
  // the distance to the band ends counts: 150 MHz is 41 from A and 50 from B. The exact lookup
  // accepts 5 kHz of deviation but not 200 kHz. At 103.4 MHz the overlapping bands offer 103 and
  // 103.5, so band 1 wins with channel 53.
  const Case cases[] = {
      {"104.4 MHz", AB(), 104.4 * MHz, 0, 5, -1},
      {"104.5 MHz rounds up", AB(), 104.5 * MHz, 0, 6, -1},
      {"104.005 MHz: within 10 kHz", AB(), 104.005 * MHz, 0, 5, 5},
      {"104.2 MHz", AB(), 104.2 * MHz, 0, 5, -1},
      {"150 MHz: the gap, nearer to A", AB(), 150 * MHz, -1, 10, -1},
      {"160 MHz: the gap, nearer to B", AB(), 160 * MHz, -1, 21, -1},
      {"99 MHz: below, clamped", AB(), 99 * MHz, -1, 1, -1},
      {"300 MHz: above, clamped", AB(), 300 * MHz, -1, 30, -1},
      {"109.5 MHz: A's upper edge", AB(), 109.5 * MHz, 0, 10, -1},
      {"falling, 210 MHz", falling, 210 * MHz, 0, 2, -1},
      {"falling, 100 MHz", falling, 100 * MHz, 0, 3, 3},
      {"falling, 350 MHz edge", falling, 350 * MHz, 0, 1, -1},
      {"falling, 351 MHz", falling, 351 * MHz, -1, 1, -1},
      {"one channel, 299.5 MHz", single, 299.5 * MHz, 0, 7, -1},
      {"one channel, 300.5 MHz", single, 300.5 * MHz, 0, 7, -1},
      {"one channel, 299.4 MHz", single, 299.4 * MHz, -1, 7, -1},
      {"one channel, 300.6 MHz", single, 300.6 * MHz, -1, 7, -1},
      {"zero spacing", zero, 100 * MHz, 0, 5, 5},
      {"zero spacing, below", zero, 50 * MHz, -1, 5, -1},
      {"falling band below a gap", fallingBelowGap, 150 * MHz, -1, 1, -1},
      {"nearer channel in a later band", overlapping, 103.4 * MHz, 1, 53, -1},
      {"tie: the earlier band", same, 103 * MHz, 0, 4, 4},
      {"NaN", AB(), kNaN, -1, -1, -1},
      {"no bands", ChannelTable(), 100 * MHz, -1, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.table.findBandOfFrequency(c.frequency), c.band) << c.what;
    EXPECT_EQ(c.table.getNearestChannelOfFrequency(c.frequency), c.nearest) << c.what;
    EXPECT_EQ(c.table.getChannelOfFrequency(c.frequency), c.channel) << c.what;
    // The name lookup has to pick the same band as findBandOfFrequency, with an empty text where
    // that gives -1.
    EXPECT_EQ(c.table.getBandNameOfFrequency(c.frequency),
              c.band < 0 ? "" : c.table.getBandName(static_cast<size_t>(c.band)))
        << c.what;
  }
  EXPECT_EQ(falling.getFrequencyOfChannel(2), 200 * MHz);
  // In a falling band the minimum belongs to the last channel and the maximum to the first, so
  // neither can be taken from the first channel alone.
  EXPECT_EQ(falling.getMinFrequency(), 100 * MHz);
  EXPECT_EQ(falling.getMaxFrequency(), 300 * MHz);
}

TEST(ChannelTable, WithoutBands) {
  const ChannelTable t;
  // Nearest lookups answer -1 when there is nothing to choose from.
  EXPECT_EQ(t.getNearestChannel(5), -1);
  // Stepping up ends at the largest integer and stepping down at the smallest. Callers must not
  // take these for channels of the table.
  EXPECT_EQ(t.getNextChannelUp(5), kMaxInt);
  EXPECT_EQ(t.getNextChannelDown(5), kMinInt);
  // Minimum and maximum come out swapped, with the minimum above the maximum, which is how an
  // empty range can be recognised.
  EXPECT_EQ(t.getMinChannel(), kMaxInt);
  EXPECT_EQ(t.getMaxChannel(), kMinInt);
  EXPECT_EQ(t.getMinFrequency(), std::numeric_limits<double>::max());
  // The negated max() is the lowest double. numeric_limits<double>::min() would be the smallest
  // positive normal value instead.
  EXPECT_EQ(t.getMaxFrequency(), -std::numeric_limits<double>::max());
  EXPECT_FALSE(t.isValidChannel(0));
  EXPECT_THROW(t.getFrequencyOfChannel(0), std::out_of_range);
}

}  // namespace

}  // namespace channel_table_test
}  // namespace
