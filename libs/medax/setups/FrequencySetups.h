// The frequency block that every mode's frequency group owns (SaGroups.h, NaGroups.h,
// DtfGroups.h): per channel the center frequency, span, start and stop frequency and the span
// flags, plus the step size, the frequency offset and the frequency input mode. The values are
// computed once, at construction; nothing keeps center, span, start and stop consistent later.
//
// Stored ids: 0 "FreqInputMode", 1 "CenterFreqStepSizeMode", 2 "CenterFreqStepSizeManual",
// 3 "FreqOffset", 10 + i channel i. In a channel: 0 "CenterFreq[i]", 1 "Span[i]",
// 2 "StartFreq[i]", 3 "StopFreq[i]", 4 "LastSpan[i]", 5 "ZeroSpan[i]", 6 "FullSpan[i]",
// 7 "AutoSpan[i]", 8 "FreqIndicator[i]", 100 "InternalStartFreq[i]", 101 "InternalStopFreq[i]".
//
// The channel-table group that the spectrum and network-analyzer frequency groups own: the
// channel table in use (0 "ChannelTable") and each channel's selected channel number
// (10 + i "ChannelNr[i]", 0 to 100000).
#pragma once

#include <cstdint>

#include "setups/SettingsGroup.h"
#include "tables/TableSettings.h"

namespace Kdl::SA {

class CenterFrequencySetup : public SettingsGroup {
 public:
  struct Channel : SettingsGroup {
    Channel(SettingFlags flags, uint32_t index, double minFrequency, double maxFrequency,
            double minSpan, double start, double stop);
  };

  // A full span: start and stop at the frequency limits.
  CenterFrequencySetup(bool checkOnCommit, bool transactional, uint32_t channels,
                       double minFrequency, double maxFrequency, double minSpan);
  // Start and stop given (Hz).
  CenterFrequencySetup(bool checkOnCommit, bool transactional, uint32_t channels,
                       double minFrequency, double maxFrequency, double minSpan, double start,
                       double stop);

  Kdl::Common::DoubleSetting* getCenterFreqStepSizeManual() const;
  Kdl::Common::EnumSetting<FreqInputMode>* getFreqInputMode() const;
  Kdl::Common::EnumSetting<CenterFreqStepSizeMode>* getCenterFreqStepSizeMode() const;
  Kdl::Common::DoubleSetting* getFreqOffset() const;
  Kdl::Common::DoubleSetting* getCenterFreq(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getSpan(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getStartFreq(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getStopFreq(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getInternalStartFreq(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getInternalStopFreq(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getLastSpan(uint32_t channel) const;
  Kdl::Common::EnumSetting<OffOnType>* getZeroSpan(uint32_t channel) const;
  Kdl::Common::EnumSetting<OffOnType>* getFullSpan(uint32_t channel) const;
  Kdl::Common::EnumSetting<OffOnType>* getAutoSpan(uint32_t channel) const;
  Kdl::Common::BoolSetting* getFreqIndicator(uint32_t channel) const;
  uint32_t getChannelCount() const { return channels_.size(); }

 private:
  Entries<Channel> channels_;
};

class ChannelTableSetup : public SettingsGroup {
 public:
  // One or two channels; more raise std::out_of_range.
  ChannelTableSetup(bool checkOnCommit, bool transactional, uint32_t channels);

  ChannelTableSetting* getChannelTable() const;
  Kdl::Common::UnsignedIntegerSetting* getChannelNr(uint32_t channel) const;
  uint32_t getChannelCount() const { return channelCount_; }

 private:
  uint32_t channelCount_;
};

// What the three frequency groups share: their center-frequency block, built first, and the
// accessors that pass through to it.
class FrequencyGroup : public SettingsGroup {
 public:
  CenterFrequencySetup* getCenterFrequencySetup() const { return center_; }

  Kdl::Common::DoubleSetting* getCenterFreqStepSizeManual() const;
  Kdl::Common::EnumSetting<FreqInputMode>* getFreqInputMode() const;
  Kdl::Common::EnumSetting<CenterFreqStepSizeMode>* getCenterFreqStepSizeMode() const;
  Kdl::Common::DoubleSetting* getFreqOffset() const;
  Kdl::Common::DoubleSetting* getCenterFreq(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getStopFreq(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getInternalStartFreq(uint32_t channel) const;
  Kdl::Common::DoubleSetting* getInternalStopFreq(uint32_t channel) const;
  Kdl::Common::EnumSetting<OffOnType>* getZeroSpan(uint32_t channel) const;
  Kdl::Common::EnumSetting<OffOnType>* getFullSpan(uint32_t channel) const;
  Kdl::Common::EnumSetting<OffOnType>* getAutoSpan(uint32_t channel) const;
  Kdl::Common::BoolSetting* getFreqIndicator(uint32_t channel) const;

 protected:
  // The block is stored under id 0.
  FrequencyGroup(SettingFlags flags, std::unique_ptr<CenterFrequencySetup> center);

 private:
  CenterFrequencySetup* center_;
};

}  // namespace Kdl::SA
