/*
 * Maps channel numbers to centre frequencies and back over a list of frequency bands, and checks,
 * reads and writes that list as a table file. FrequencyBand does the arithmetic for one run of
 * channels; ChannelTable picks the band and delegates to it. The setters test one value at a time,
 * while rules that span bands, such as a channel number used twice, are left to validate, which
 * saveFile and the serialization hooks call. The lookups walk the bands on each call and keep no
 * index, so they see an edit at once.
 */
#include "tables/ChannelTable.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "Common/Exception.h"
#include "Runtime/Compare.h"
#include "Runtime/Format.h"
#include "Serialization/DirectFields.h"
#include "Serialization/Members.h"
#include "tables/TableFile.h"

namespace Kdl::SA {

namespace ser = Sys::Serialization;
using Kdl::Common::ListError;
using Kdl::Common::ParameterError;
using Kdl::Common::RangeError;

namespace {

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr double kLargest = std::numeric_limits<double>::max();
// A channel lies within this of a frequency to be the channel of the frequency (Hz).
constexpr double kChannelCapture = 10000.0;

int32_t Saturate(int64_t channel) {
  return static_cast<int32_t>(std::clamp(channel, kInt32Min, kInt32Max));
}

// Truncates toward zero to a 32-bit number, saturating; NaN gives 0.
int64_t Truncate(double v) {
  if (std::isnan(v)) return 0;
  // Both limits are tested before the cast, because converting a double outside the integer's
  // range is undefined.
  if (v <= static_cast<double>(kInt32Min)) return kInt32Min;
  if (v >= static_cast<double>(kInt32Max)) return kInt32Max;
  return static_cast<int64_t>(v);
}

bool Near(double a, double b) {
  return Sys::AlmostEqual<double>(a, b, kTableUlps);
}

}  // namespace

// ---- FrequencyBand ------------------------------------------------------------------------

void FrequencyBand::setName(const std::string& text) {
  if (text.size() > kMaxNameLength) throw ParameterError("frequency band name too long", 0);
  name = text;
}

void FrequencyBand::setFirstChannel(int32_t channel) {
  // As an unsigned number -1 becomes 4294967295, so this one comparison refuses negative channels
  // too.
  if (static_cast<uint32_t>(channel) > static_cast<uint32_t>(kMaxFirstChannel))
    throw RangeError("first channel number out of range", 0);
  firstChannel = channel;
}

void FrequencyBand::setNumberOfChannels(int32_t count) {
  if (count <= 0) throw RangeError("number of channels out of range", 0);
  numberOfChannels = count;
}

void FrequencyBand::setFirstCenterFrequency(double f) {
  // Written as a negated range test so that NaN, which fails both comparisons, is refused as well.
  if (!(f >= 0 && f <= kMaxFrequency)) throw RangeError("first center frequency out of range", 0);
  firstCenterFrequency = f;
}

void FrequencyBand::setSpacing(double s) {
  if (!(s >= -kMaxFrequency && s <= kMaxFrequency))
    throw RangeError("channel spacing out of range", 0);
  spacing = s;
}

int64_t FrequencyBand::getLastChannel() const {
  // Widened before the addition: first channel 100000 with 2147483647 channels ends at 2147583646,
  // beyond 32 bits.
  return int64_t{firstChannel} + numberOfChannels - 1;
}

bool FrequencyBand::holds(int64_t channel) const {
  // A count of 0 or less, possible in a band read from a file, puts the last channel below the
  // first, so nothing matches.
  return channel >= firstChannel && channel <= getLastChannel();
}

bool FrequencyBand::isRising() const {
  return Sys::IsGreaterOrAlmostEqual(spacing, 0, kTableUlps);
}

// A falling band is lowest at its last channel: 100 Hz, 5 channels and spacing -10 give 100 + 4 *
// -10 = 60. Subtracting 1.0 does the arithmetic in double, so no count overflows.
double FrequencyBand::getLowestFrequency() const {
  return isRising() ? firstCenterFrequency
                    : firstCenterFrequency + (numberOfChannels - 1.0) * spacing;
}

double FrequencyBand::getHighestFrequency() const {
  return isRising() ? firstCenterFrequency + (numberOfChannels - 1.0) * spacing
                    : firstCenterFrequency;
}

double FrequencyBand::getLowerEdge() const {
  // The absolute value keeps the edge outside the band for a falling one too: centres from 60 to
  // 100 Hz with spacing -10 have edges at 55 and 105.
  return getLowestFrequency() - std::fabs(spacing) / 2;
}

double FrequencyBand::getUpperEdge() const {
  return getHighestFrequency() + std::fabs(spacing) / 2;
}

double FrequencyBand::getChannelFrequency(int64_t channel) const {
  return static_cast<double>(channel - firstChannel) * spacing + firstCenterFrequency;
}

// Both edges belong to the band, so neighbouring bands can contain the same frequency;
// findBandOfFrequency settles which one wins.
bool FrequencyBand::contains(double frequency) const {
  const double upper = getUpperEdge();
  return Sys::IsGreaterOrAlmostEqual(frequency, getLowerEdge(), kTableUlps) &&
         (frequency < upper || Near(frequency, upper));
}

// Counts spacings from the lowest centre frequency and rounds by adding 0.5 and truncating. Rising
// from channel 1 at 100 Hz in steps of 10, 126 Hz gives 2.6 + 0.5, truncated to 3, so channel 4. A
// falling band counts back from its last channel: with channels 1 to 5 at 100 down to 60 Hz, 83 Hz
// gives 2.3 + 0.5, truncated to 2, so channel 5 - 2 = 3.
FrequencyBand::Nearest FrequencyBand::getNearestChannel(double frequency) const {
  const int64_t last = getLastChannel();
  int64_t channel = firstChannel;
  // A zero spacing would divide by zero; all its channels share one frequency, so the first stands
  // for them.
  if (spacing != 0) {
    const double lowest = getLowestFrequency();
    channel = isRising() ? firstChannel + Truncate((frequency - lowest) / spacing + 0.5)
                         : last - Truncate((lowest - frequency) / spacing + 0.5);
  }
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires, when the count is 0 or less.
  channel = std::clamp<int64_t>(channel, firstChannel, std::max<int64_t>(firstChannel, last));
  // The offset is signed: channel 3 at 80 Hz for 83 Hz gives -3. Callers that compare distances
  // take its absolute value.
  return {channel, getChannelFrequency(channel) - frequency};
}

// The ids and their fields must agree with the list in readMembersDirect, since both describe the
// same stored band.
void FrequencyBand::registerMembers(ser::MemberMap& map) {
  map.add(0, ser::Var(name));
  map.add(1, ser::Var(firstChannel));
  map.add(2, ser::Var(numberOfChannels));
  map.add(3, ser::Var(firstCenterFrequency));
  map.add(4, ser::Var(spacing));
}

bool FrequencyBand::readMembersDirect(ser::Source& source) {
  using C = FrequencyBand;
  static constexpr ser::DirectMember kMembers[] = {
      ser::DirectFields::Field<C, &C::name>(0), ser::DirectFields::Field<C, &C::firstChannel>(1),
      ser::DirectFields::Field<C, &C::numberOfChannels>(2),
      ser::DirectFields::Field<C, &C::firstCenterFrequency>(3),
      ser::DirectFields::Field<C, &C::spacing>(4)};
  return ser::DirectFields::Read(*this, kMembers, source);
}

// ---- ChannelTable: editing ----------------------------------------------------------------

void ChannelTable::clear() {
  name.clear();
  description.clear();
  bands.clear();
}

void ChannelTable::setName(const std::string& text) {
  if (text.size() > kMaxTableTextLength) throw ParameterError("channel table name too long", 0);
  name = text;
}

void ChannelTable::setDescription(const std::string& text) {
  if (text.size() > kMaxTableTextLength)
    throw ParameterError("channel table description too long", 0);
  description = text;
}

void ChannelTable::insertBand(const FrequencyBand& band) {
  if (bands.size() >= kMaxBands) throw ListError("Can't insert band because table is full");
  bands.push_back(band);
}

const FrequencyBand& ChannelTable::getBand(size_t band) const {
  if (band >= bands.size()) throw std::out_of_range("band index out of range");
  return bands[band];
}

// The only way to a changeable band: getBand hands out const references, so edits pass through the
// checks of FrequencyBand's setters.
FrequencyBand& ChannelTable::bandAt(size_t band) {
  if (band >= bands.size()) throw std::out_of_range("band index out of range");
  return bands[band];
}

void ChannelTable::setBandName(size_t band, const std::string& text) {
  bandAt(band).setName(text);
}

void ChannelTable::setBandFirstChannel(size_t band, int32_t channel) {
  bandAt(band).setFirstChannel(channel);
}

void ChannelTable::setBandNumberOfChannels(size_t band, int32_t count) {
  bandAt(band).setNumberOfChannels(count);
}

void ChannelTable::setBandFirstCenterFrequency(size_t band, double f) {
  bandAt(band).setFirstCenterFrequency(f);
}

void ChannelTable::setBandSpacing(size_t band, double s) {
  bandAt(band).setSpacing(s);
}

// ---- ChannelTable: validation and files ---------------------------------------------------

void ChannelTable::validate() const {
  // beforeUnserialize empties the type name, so data without member 0 fails here instead of
  // passing on the name the table had before.
  if (typeName != "SaChannelTable") throw Kdl::Common::FileError("Invalid format");
  // Bands of an unnamed table are not looked at, so a default or cleared table passes.
  if (name.empty()) return;
  if (bands.empty()) throw ListError("Channel table shall contain at least one frequency band");
  // One bit for each permitted channel number, shared by all bands so that overlaps between bands
  // show up; it lives on the heap because 100000 bits take about 12.5 kB.
  const auto used = std::make_unique<std::bitset<kChannelLimit>>();
  for (const FrequencyBand& band : bands) {
    if (band.getNumberOfChannels() < 1) throw RangeError("number of channels out of range", 0);
    // Ends at the first channel outside the set or used twice: at most kChannelLimit steps.
    for (int64_t c = band.getFirstChannel(); c <= band.getLastChannel(); ++c) {
      // Tested before the cast to size_t, which would turn a negative channel into a huge index.
      if (c < 0 || c >= kChannelLimit) throw std::out_of_range("invalid bitset<N> position");
      if (used->test(static_cast<size_t>(c)))
        throw ListError(Sys::FormatString("Multiple used channel number %d", static_cast<int>(c)));
      used->set(static_cast<size_t>(c));
    }
  }
}

void ChannelTable::loadFile(const std::filesystem::path& file) {
  LoadTableFile(*this, ChannelTable(), file);
}

void ChannelTable::saveFile(const std::filesystem::path& file) {
  // Checked before the writing starts, so an invalid table throws without SaveTableFile being
  // called.
  validate();
  SaveTableFile(*this, file);
}

// Members 0 and 1 are common to both directions. The description and the bands are registered
// separately, because reading accepts them unconditionally while writing depends on the table's
// content.
void ChannelTable::registerMembers(ser::MemberMap& map) {
  map.add(0, ser::Var(typeName));
  map.add(1, ser::Var(name));
}

void ChannelTable::registerUnserializeMembers(ser::MemberMap& map) {
  map.add(2, ser::Var(description));
  map.add(3, ser::Var(bands));
}

void ChannelTable::registerSerializeMembers(ser::MemberMap& map) {
  // A table without a name or without bands is written as members 0 and 1 alone; its description
  // is left out too.
  if (bands.empty() || name.empty()) return;
  map.add(2, ser::Var(description));
  map.add(3, ser::Var(bands));
}

bool ChannelTable::readMembersDirect(ser::Source& source) {
  using C = ChannelTable;
  // Lists the members of registerMembers and registerUnserializeMembers together; a new stored
  // member has to be added in both places under the same id.
  static constexpr ser::DirectMember kMembers[] = {
      ser::DirectFields::Field<C, &C::typeName>(0), ser::DirectFields::Field<C, &C::name>(1),
      ser::DirectFields::Field<C, &C::description>(2), ser::DirectFields::Field<C, &C::bands>(3)};
  return ser::DirectFields::Read(*this, kMembers, source);
}

// ---- ChannelTable: lookups ----------------------------------------------------------------

int32_t ChannelTable::bandIndexOf(int64_t channel) const {
  for (size_t i = 0; i < bands.size(); ++i)
    if (bands[i].holds(channel)) return static_cast<int32_t>(i);
  return -1;
}

bool ChannelTable::isValidChannel(int32_t channel) const {
  return bandIndexOf(channel) >= 0;
}

int32_t ChannelTable::findBandOfChannel(int32_t channel) const {
  return bandIndexOf(channel);
}

int32_t ChannelTable::getMinChannel() const {
  // Starts at the largest value so that any band lowers it; without bands it is returned as it is.
  int64_t lowest = kInt32Max;
  for (const FrequencyBand& band : bands)
    lowest = std::min<int64_t>(lowest, band.getFirstChannel());
  return Saturate(lowest);
}

int32_t ChannelTable::getMaxChannel() const {
  int64_t highest = kInt32Min;
  for (const FrequencyBand& band : bands) highest = std::max(highest, band.getLastChannel());
  // A band read from a file can end beyond 32 bits, so the result may be the limit instead of the
  // true last channel.
  return Saturate(highest);
}

// Steps up by one, clamps into the table's range, then jumps a gap if it landed in one. With bands
// 1 to 10 and 20 to 30, channel 10 gives 11 and then 20, channel 30 gives 31 and is held at 30,
// and -5 gives 1.
int32_t ChannelTable::getNextChannelUp(int32_t channel) const {
  // Widened first, as adding 1 to the largest 32-bit channel would overflow.
  int64_t n = int64_t{channel} + 1;
  if (n < getMinChannel()) {
    n = getMinChannel();
  } else if (n > getMaxChannel()) {
    n = getMaxChannel();
  }
  if (bandIndexOf(n) >= 0) return Saturate(n);
  int64_t next = kInt32Max;
  // The bands need not be sorted, so all are searched for the smallest first channel above n.
  for (const FrequencyBand& band : bands)
    if (band.getFirstChannel() > n) next = std::min<int64_t>(next, band.getFirstChannel());
  return Saturate(next);
}

// With the same bands, channel 20 gives 19 and then 10, and channel 1 gives 0 and is held at 1.
int32_t ChannelTable::getNextChannelDown(int32_t channel) const {
  int64_t n = int64_t{channel} - 1;
  if (n < getMinChannel()) {
    n = getMinChannel();
  } else if (n > getMaxChannel()) {
    n = getMaxChannel();
  }
  if (bandIndexOf(n) >= 0) return Saturate(n);
  int64_t next = kInt32Min;
  for (const FrequencyBand& band : bands)
    if (band.getLastChannel() < n) next = std::max(next, band.getLastChannel());
  return Saturate(next);
}

int32_t ChannelTable::getNearestChannel(int32_t channel) const {
  if (bands.empty()) return -1;
  int32_t n = channel;
  if (n < getMinChannel()) {
    n = getMinChannel();
  } else if (n > getMaxChannel()) {
    n = getMaxChannel();
  }
  if (n == -1) return -1;
  if (isValidChannel(n)) return n;
  // Here n lies in a gap between bands, so both searches find a valid channel. They are kept in 64
  // bits so the differences below cannot overflow.
  const int64_t up = getNextChannelUp(n);
  const int64_t down = getNextChannelDown(n);
  // Between 10 and 20, channel 16 goes to 20, since 4 is less than 6; channel 15 is a tie and goes
  // to 10.
  return static_cast<int32_t>(up - n < n - down ? up : down);
}

double ChannelTable::getFrequencyOfChannel(int32_t channel) const {
  const int32_t band = bandIndexOf(channel);
  if (band < 0) throw std::out_of_range("channel number not in the channel table");
  return bands[static_cast<size_t>(band)].getChannelFrequency(channel);
}

double ChannelTable::getMinFrequency() const {
  double lowest = kLargest;
  for (const FrequencyBand& band : bands)
    if (band.getLowestFrequency() < lowest) lowest = band.getLowestFrequency();
  return lowest;
}

double ChannelTable::getMaxFrequency() const {
  double highest = -kLargest;
  for (const FrequencyBand& band : bands)
    if (band.getHighestFrequency() > highest) highest = band.getHighestFrequency();
  return highest;
}

int32_t ChannelTable::findBandOfFrequency(double frequency) const {
  if (std::isnan(frequency)) return -1;
  int32_t best = -1;
  double bestOffset = 0;
  for (size_t i = 0; i < bands.size(); ++i) {
    // Only containing bands compete. If one ends at 900 Hz and another starts at 906 Hz, both with
    // spacing 10, then 904 Hz lies in both; the offsets are 4 and 2, so the second wins.
    if (!bands[i].contains(frequency)) continue;
    const double offset = std::fabs(bands[i].getNearestChannel(frequency).offset);
    // The tolerance keeps rounding noise from counting as closer, so a tie stays with the earlier
    // band.
    if (best < 0 || Sys::IsDefinitelyLess(offset, bestOffset, kTableUlps)) {
      best = static_cast<int32_t>(i);
      bestOffset = offset;
    }
  }
  return best;
}

// Clamps the frequency to the outermost centre frequencies, looks for a containing band, and
// otherwise chooses between the bands on either side of the gap. The result carries no distance
// limit; getChannelOfFrequency adds one.
int32_t ChannelTable::getNearestChannelOfFrequency(double frequency) const {
  if (bands.empty() || std::isnan(frequency)) return -1;
  double x = frequency;
  if (x < getMinFrequency()) {
    x = getMinFrequency();
  } else if (x > getMaxFrequency()) {
    x = getMaxFrequency();
  }
  int32_t chosen = findBandOfFrequency(x);
  if (chosen < 0) {
    // In a gap: the band below with the highest top, the band above with the lowest bottom.
    int32_t below = -1, above = -1;
    for (size_t i = 0; i < bands.size(); ++i) {
      const double high = bands[i].getHighestFrequency();
      const double low = bands[i].getLowestFrequency();
      if (high < x && (below < 0 || high > bands[below].getHighestFrequency()))
        below = static_cast<int32_t>(i);
      if (low > x && (above < 0 || low < bands[above].getLowestFrequency()))
        above = static_cast<int32_t>(i);
    }
    // With a neighbour on one side only, that one is taken; with none, chosen stays -1.
    if (below < 0 || above < 0) {
      chosen = below < 0 ? above : below;
    } else {
      const double toBelow = x - bands[below].getHighestFrequency();
      const double toAbove = bands[above].getLowestFrequency() - x;
      // Distances run to the outermost centre frequencies, not to the band edges. Between 900 and
      // 1000 Hz, 940 goes below (40 against 60); an equal distance, as at 950, goes above.
      chosen = Sys::IsDefinitelyLess(toBelow, toAbove, kTableUlps) ? below : above;
    }
    if (chosen < 0) return -1;
  }
  // Beside a gap this is the band's channel next to the gap, rising or falling.
  return Saturate(bands[static_cast<size_t>(chosen)].getNearestChannel(x).channel);
}

int32_t ChannelTable::getChannelOfFrequency(double frequency) const {
  const int32_t channel = getNearestChannelOfFrequency(frequency);
  if (channel == -1) return -1;
  const int32_t band = bandIndexOf(channel);
  if (band < 0) return -1;
  const double f = bands[static_cast<size_t>(band)].getChannelFrequency(channel);
  // Measured from the caller's frequency, not the clamped one, so a frequency far outside the
  // table gives -1 although a nearest channel exists. An offset of 12000 Hz is refused, 8000 Hz
  // accepted.
  if (Sys::IsDefinitelyGreater(std::fabs(frequency - f), kChannelCapture, kTableUlps)) return -1;
  return channel;
}

std::string ChannelTable::getBandNameOfChannel(int32_t channel) const {
  const int32_t band = bandIndexOf(channel);
  return band < 0 ? std::string() : bands[static_cast<size_t>(band)].getName();
}

std::string ChannelTable::getBandNameOfFrequency(double frequency) const {
  const int32_t band = findBandOfFrequency(frequency);
  return band < 0 ? std::string() : bands[static_cast<size_t>(band)].getName();
}

}  // namespace Kdl::SA
