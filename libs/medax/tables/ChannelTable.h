// A channel table: channel numbers mapped to centre frequencies in up to 15 frequency bands, as
// the instrument keeps it in a table file (".CHNTAB", type name "SaChannelTable").
//
// Stored members (TableFile.h; 2 and 3 are written only for a named table with bands):
//   0 type name (15)   1 name (15)   2 description (15)   3 bands (18 of 17, FrequencyBand)
// A band: 0 name (15)   1 firstChannel (6)   2 numberOfChannels (6)   3 firstCenterFrequency (13)
//         4 spacing (13)
//
// Unlike the cable model and the limit line, the setters test their values and throw, the table
// keeps no cached check, and validate throws with its own errors. Reading in place empties only
// the type name: members the file lacks keep their values. Band indexes count from 0; an index
// beyond the bands raises std::out_of_range and changes nothing.
//
// Channels are signed 32-bit numbers (-1: no channel). A band read from a file may hold any
// numbers: last channels are computed in 64 bits and the lookups saturate at the 32-bit limits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Serialization/Serializeable.h"

namespace Kdl::SA {

// A run of equally spaced channels: channel c lies at
// firstCenterFrequency + (c - firstChannel) * spacing (Hz); a negative spacing makes the
// frequencies fall with the channel number.
class FrequencyBand : public Sys::Serialization::Serializeable {
 public:
  static constexpr size_t kMaxNameLength = 15;
  static constexpr int32_t kMaxFirstChannel = 100000;
  static constexpr double kMaxFrequency = 2e11;

  FrequencyBand() = default;

  // Each setter stores the value only when it passes; otherwise it throws and the old value
  // stays. ParameterError "frequency band name too long" beyond 15 bytes.
  void setName(const std::string& text);
  std::string getName() const { return name; }
  // RangeError "first channel number out of range" above 100000 taken as unsigned (so below 0).
  void setFirstChannel(int32_t channel);
  int32_t getFirstChannel() const { return firstChannel; }
  // RangeError "number of channels out of range" for 0 or less.
  void setNumberOfChannels(int32_t count);
  int32_t getNumberOfChannels() const { return numberOfChannels; }
  // RangeError "first center frequency out of range" outside 0 .. 2e11 and for NaN.
  void setFirstCenterFrequency(double f);
  double getFirstCenterFrequency() const { return firstCenterFrequency; }
  void setFirstChannelFrequency(double f) { setFirstCenterFrequency(f); }
  double getFirstChannelFrequency() const { return getFirstCenterFrequency(); }
  // RangeError "channel spacing out of range" outside -2e11 .. 2e11 and for NaN.
  void setSpacing(double s);
  double getSpacing() const { return spacing; }

  // firstChannel + numberOfChannels - 1, in 64 bits.
  int64_t getLastChannel() const;
  bool holds(int64_t channel) const;
  // Rising when the spacing is at least 0 (10 ulps tolerance).
  bool isRising() const;
  double getLowestFrequency() const;
  double getHighestFrequency() const;
  // Half a spacing beyond the lowest and highest centre frequency.
  double getLowerEdge() const;
  double getUpperEdge() const;
  // The centre frequency of any channel number, inside the band or not.
  double getChannelFrequency(int64_t channel) const;
  // From the lower edge (10 ulps tolerance) up to the upper edge (10 ulps tolerance).
  bool contains(double frequency) const;

  // The channel of this band nearest to the frequency (clamped to the band; the first channel
  // for a zero spacing), and its centre frequency minus the frequency.
  struct Nearest {
    int64_t channel;
    double offset;
  };
  Nearest getNearestChannel(double frequency) const;

  void registerMembers(Sys::Serialization::MemberMap& map) override;
  bool readMembersDirect(Sys::Serialization::Source& source) override;

 private:
  std::string name;
  int32_t firstChannel = 0;
  int32_t numberOfChannels = 1;
  double firstCenterFrequency = 0.0;
  double spacing = 1.0;
};

class ChannelTable : public Sys::Serialization::Serializeable {
 public:
  static constexpr size_t kMaxBands = 15;
  // Channel numbers of a valid table lie below this.
  static constexpr int64_t kChannelLimit = 100000;

  ChannelTable() = default;

  // Empties name and description and removes every band; the type name stays.
  void clear();

  // ParameterError "channel table name too long" beyond 32 bytes; the old name stays.
  void setName(const std::string& text);
  std::string getName() const { return name; }
  // ParameterError "channel table description too long" beyond 32 bytes.
  void setDescription(const std::string& text);
  std::string getDescription() const { return description; }

  // Appends a copy; ListError "Can't insert band because table is full" with 15 bands.
  void insertBand(const FrequencyBand& band);
  size_t getNumberOfBands() const { return bands.size(); }
  const FrequencyBand& getBand(size_t band) const;

  // The band setters of FrequencyBand on band `band`, with their errors.
  void setBandName(size_t band, const std::string& text);
  std::string getBandName(size_t band) const { return getBand(band).getName(); }
  void setBandFirstChannel(size_t band, int32_t channel);
  int32_t getBandFirstChannel(size_t band) const { return getBand(band).getFirstChannel(); }
  void setBandNumberOfChannels(size_t band, int32_t count);
  int32_t getBandNumberOfChannels(size_t band) const { return getBand(band).getNumberOfChannels(); }
  void setBandFirstCenterFrequency(size_t band, double f);
  double getBandFirstCenterFrequency(size_t band) const {
    return getBand(band).getFirstCenterFrequency();
  }
  void setBandFirstChannelFrequency(size_t band, double f) { setBandFirstCenterFrequency(band, f); }
  double getBandFirstChannelFrequency(size_t band) const {
    return getBandFirstCenterFrequency(band);
  }
  void setBandSpacing(size_t band, double s);
  double getBandSpacing(size_t band) const { return getBand(band).getSpacing(); }

  // Returns for a valid table, throws otherwise, in this order: FileError "Invalid format" for
  // another type name; an unnamed table is valid; ListError "Channel table shall contain at
  // least one frequency band"; per band in list order RangeError "number of channels out of
  // range" for fewer than 1 channel, then per channel std::out_of_range "invalid bitset<N>
  // position" outside 0 .. 99999 and ListError "Multiple used channel number %d" for a channel
  // used before.
  void validate() const;
  void verify() const { validate(); }

  // Reads a channel-table file; the table changes only when the whole file reads and validates.
  void loadFile(const std::filesystem::path& file);
  // Validates, then writes the table file.
  void saveFile(const std::filesystem::path& file);

  // Lookups. A channel lies in a band from its first to its last channel.
  bool isValidChannel(int32_t channel) const;
  // Index of the first band holding the channel, else -1.
  int32_t findBandOfChannel(int32_t channel) const;
  // The smallest first channel (the largest 32-bit number without bands).
  int32_t getMinChannel() const;
  // The largest last channel (the smallest 32-bit number without bands).
  int32_t getMaxChannel() const;
  // The next valid channel above: from the highest channel itself, across a gap the next band's
  // first channel.
  int32_t getNextChannelUp(int32_t channel) const;
  // The mirror image of getNextChannelUp.
  int32_t getNextChannelDown(int32_t channel) const;
  // The valid channel nearest to a number (a tie goes down); -1 without bands.
  int32_t getNearestChannel(int32_t channel) const;
  // The centre frequency of the channel in the first band holding it; std::out_of_range when
  // no band holds it.
  double getFrequencyOfChannel(int32_t channel) const;
  // The lowest (highest) centre frequency of all bands; the largest double (its negative)
  // without bands.
  double getMinFrequency() const;
  double getMaxFrequency() const;
  // The band containing the frequency whose nearest channel lies closest to it (the earlier
  // band on a tie), else -1.
  int32_t findBandOfFrequency(double frequency) const;
  // The channel nearest to the frequency: in its band, else the channel beside the nearer
  // side of the gap; -1 without bands and for NaN.
  int32_t getNearestChannelOfFrequency(double frequency) const;
  // The nearest channel when its centre frequency lies within 10 kHz, else -1.
  int32_t getChannelOfFrequency(double frequency) const;
  // The name of the band holding the channel or the frequency; "" when none.
  std::string getBandNameOfChannel(int32_t channel) const;
  std::string getBandNameOfFrequency(double frequency) const;

  void registerMembers(Sys::Serialization::MemberMap& map) override;
  void registerUnserializeMembers(Sys::Serialization::MemberMap& map) override;
  void registerSerializeMembers(Sys::Serialization::MemberMap& map) override;
  bool readMembersDirect(Sys::Serialization::Source& source) override;
  void beforeSerialize() override { validate(); }
  void beforeUnserialize() override { typeName.clear(); }
  void afterUnserialize() override { validate(); }

 private:
  FrequencyBand& bandAt(size_t band);
  int32_t bandIndexOf(int64_t channel) const;

  std::string typeName = "SaChannelTable";
  std::string name;
  std::string description;
  std::vector<FrequencyBand> bands;
};

}  // namespace Kdl::SA
