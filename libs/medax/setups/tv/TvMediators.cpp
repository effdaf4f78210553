/*
 * Keeps the settings of a TV-analyzer setup consistent with one another by a set of mediators,
 * each responsible for one group of linked settings. A mediator fetches references to its settings
 * from the setup by row, registers in the dependency graph as a watcher, and in mediate() receives
 * the list of changed settings, from which it decides which value leads and which ones follow.
 * Mode 1 is the strict commit, in which a conflict is raised as an exception; otherwise the values
 * are adjusted until they fit. Mediators do not call each other: they meet through shared
 * settings, so the RF written for a channel number is in turn an input of the frequency and
 * attenuation rules. BuildTvMediators creates the whole set for one setup.
 */
#include "setups/tv/TvMediators.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "Common/Exception.h"
#include "Runtime/Compare.h"
#include "Settings/Change.h"
#include "Settings/Settings.h"
#include "Settings/Stepper.h"
#include "setups/tv/ChannelAnalysisSetup.h"
#include "setups/tv/LimitTableSettings.h"
#include "setups/tv/Setup.h"
#include "setups/tv/SetupHost.h"
#include "tables/ChannelTable.h"
#include "tables/TableSettings.h"
#include "values/EnumSetting.h"

namespace Kdl::Ta::Dvb {

namespace {

using Kdl::Common::BoolSetting;
using Kdl::Common::DoubleSetting;
using Kdl::Common::EnumSettingBase;
using Kdl::Common::RangeError;
using Kdl::Common::Setting;
using Kdl::Common::SettingConflict;
using Kdl::Common::SettingList;
using Kdl::Common::UnsignedIntegerSetting;
using Row = Setup::Row;

// Tolerance handed to the floating-point comparisons, so that values which differ by rounding
// noise after a calculation still count as equal.
constexpr int kUlps = 10;
// Item numbers of the TV-standard setting. Item 0 means that no standard is set; the
// selectable-standard setting numbers the same three from 0, so its item is one lower.
constexpr uint32_t kDvbTH = 1, kIsdbT = 2, kDvbT2 = 3;

// A mediator that watches settings; it leaves the graph when destroyed.
class TvMediator : public Kdl::Common::Mediator {
 public:
  using Mediator::Mediator;
  // Takes this mediator's connections out of the graph before the object goes, so that the graph
  // keeps no pointer to it. The graph must therefore still exist when a mediator is destroyed.
  ~TvMediator() override { graph().removeOutputsOf(this); }

 protected:
  // Makes the setting an input of this mediator. Settings that a mediator writes or reads without
  // watching them do not start it.
  void watch(Setting& setting) { graph().addInput(&setting, this); }
  // Tells whether the setting is among those changed in this run. Where two settings express the
  // same quantity, this decides which one is the source and which one is recalculated.
  bool changed(const SettingList& list, const Setting& setting) const {
    return wasChanged(list, &setting);
  }
};

// Writing only on a difference lets a mediator that also watches its own outputs come to rest once
// the values agree. SetIfDifferent below serves the same end for flags.
void AssignIfDifferent(EnumSettingBase& setting, uint32_t item) {
  if (setting.getItem() != item) setting.assign(item);
}
void SetIfDifferent(BoolSetting& setting, bool value) {
  if (setting.getValue() != value) setting.set(value);
}
// A setting may have no rounder; the value then passes through unchanged.
double RoundWith(const DoubleSetting& setting, double x) {
  return setting.rounder ? setting.rounder->round(x) : x;
}
// Moves the limits only and leaves the value alone, so a caller has to check or clamp the value
// itself. The comparison is exact: even a difference in the last bit is written.
void SetRangeIfDifferent(DoubleSetting& setting, double low, double high) {
  if (setting.getMinimum() != low) setting.setMinimum(low);
  if (setting.getMaximum() != high) setting.setMaximum(high);
}

// ---- frequency and channel

class FrequencyMediator : public TvMediator {
 public:
  // Maintains RF = frequency without offset + offset. The frequency without offset is not watched:
  // it is the stored base from which RF is rebuilt when the offset or the bandwidth changes.
  explicit FrequencyMediator(Setup& s)
      : TvMediator("Frequency Mediator"),
        rf_(s.get<DoubleSetting>(Row::Rf)),
        offset_(s.get<DoubleSetting>(Row::FreqOffset)),
        withoutOffset_(s.get<DoubleSetting>(Row::RfWithoutOffset)),
        bandwidth_(s.get<DoubleSetting>(Row::ChannelBandwidth)) {
    // The mediator checks both ranges itself, after it has moved them.
    rf_.rangeChecked = false;
    withoutOffset_.rangeChecked = false;
    watch(rf_);
    watch(offset_);
    watch(bandwidth_);
  }

  void mediate(const SettingList& list, int mode) override {
    // A new RF is first converted into the base. With an offset of 10 MHz, entering 500 MHz stores
    // 490 MHz; raising the offset to 20 MHz later leaves the 490 MHz alone and moves RF to 510
    // MHz.
    if (changed(list, rf_)) withoutOffset_.setIfDifferent(rf_.getValue() - offset_.getValue());
    // The centre must lie at least half a channel above zero, so that the lower channel edge does
    // not become negative: a bandwidth of 8 MHz gives a minimum of 4 MHz. The limits are moved
    // before the check, which would otherwise judge against the old bandwidth.
    SetRangeIfDifferent(withoutOffset_, bandwidth_.getValue() * 0.5 + 0.0, 20000000000.0);
    withoutOffset_.checkRange(mode);

    // RF is rebuilt from the base after its range check, so a base corrected there carries through
    // to RF. The limits are shifted by the same offset as the value.
    const double offset = offset_.getValue();
    double rf = withoutOffset_.getValue() + offset;
    double low = withoutOffset_.getMinimum() + offset;
    double high = withoutOffset_.getMaximum() + offset;
    // The limits are rounded outwards and the value to the nearest step. A value at the very edge
    // of the range could otherwise round to just outside it.
    if (rf_.rounder) {
      low = rf_.rounder->roundDown(low);
      high = rf_.rounder->roundUp(high);
      rf = rf_.rounder->round(rf);
    }
    rf_.setIfDifferent(rf);
    SetRangeIfDifferent(rf_, low, high);
    rf_.checkRange(mode);
  }

 private:
  DoubleSetting& rf_;
  DoubleSetting& offset_;
  DoubleSetting& withoutOffset_;
  DoubleSetting& bandwidth_;
};

// Keeps the channel number and RF together by way of the channel table. RF is written only when
// the entry mode is item 1 (entry by channel); in the other mode the number is still validated and
// corrected. RF is not watched, so tuning by frequency does not move the channel number at once;
// the number is looked up again when the table changes or entry by channel is chosen.
class ChannelNumberMediator : public TvMediator {
 public:
  explicit ChannelNumberMediator(Setup& s)
      : TvMediator("ChannelNumber Mediator"),
        entryMode_(s.get<EnumSettingBase>(Row::FreqEntryMode)),
        number_(s.get<UnsignedIntegerSetting>(Row::ChannelNumber)),
        table_(s.get<Kdl::SA::ChannelTableSetting>(Row::ChannelTable)),
        rf_(s.get<DoubleSetting>(Row::Rf)) {
    watch(entryMode_);
    watch(number_);
    watch(table_);
  }

  void mediate(const SettingList& list, int mode) override {
    const Kdl::SA::ChannelTable& table = table_.getChannelTable();
    const bool loaded = table.getNumberOfBands() > 0;
    const bool byChannel = entryMode_.getItem() == 1;
    // A changed number leads, even if the table or the entry mode changed in the same transaction.
    // The limits of the number are left as they are in this branch.
    if (changed(list, number_)) {
      if (!loaded) return reset("No channel table loaded.", mode);
      // The table works with signed numbers. Without the cap, 4000000000 would turn into a
      // negative channel in the conversion.
      const auto number = static_cast<int32_t>(std::min<uint32_t>(number_.getValue(), INT32_MAX));
      // A strict commit refuses a number the table does not hold; otherwise the nearest existing
      // channel is taken and written back below.
      if (mode == 1 && !table.isValidChannel(number)) throw SettingConflict("Invalid channel nr.");
      const int32_t channel = table.getNearestChannel(number);
      const double f = table.getFrequencyOfChannel(channel);
      // The table may hold channels beyond the current RF limits. This is checked in both entry
      // modes, before the number or RF is written.
      if (f < rf_.getMinimum() || f > rf_.getMaximum())
        return reset("Channel table frequency not in range.", mode);
      if (number_.getValue() != Unsigned(channel)) number_.set(Unsigned(channel));
      if (byChannel) rf_.setIfDifferent(RoundWith(rf_, f));
    } else if (changed(list, table_) || (changed(list, entryMode_) && byChannel)) {
      if (!loaded) return reset("No channel table loaded.", mode);
      const int32_t low = table.getMinChannel(), high = table.getMaxChannel();
      // RF is first brought into the span of the table, so a frequency below the first channel
      // leads to the low end and one above the last channel to the high end. std::clamp needs a
      // table whose minimum does not exceed its maximum.
      const double rf =
          std::clamp(rf_.getValue(), table.getMinFrequency(), table.getMaxFrequency());
      const int32_t channel = std::clamp(table.getNearestChannelOfFrequency(rf), low, high);
      const double f = table.getFrequencyOfChannel(channel);
      // Here the number follows RF, and its limits become those of the table. If the frequency
      // check below fails, reset() replaces all three values or raises.
      number_.set(Unsigned(channel));
      number_.setMinimum(Unsigned(low));
      number_.setMaximum(Unsigned(high));
      if (f < rf_.getMinimum() || f > rf_.getMaximum())
        return reset("Channel table frequency not in range.", mode);
      if (byChannel) rf_.setIfDifferent(RoundWith(rf_, f));
    }
  }

 private:
  // Channel numbers are unsigned here: a negative channel counts as 0.
  static uint32_t Unsigned(int32_t channel) { return channel < 0 ? 0u : uint32_t(channel); }

  // The common way out when the table cannot supply a usable channel. A strict commit is refused
  // with the given reason; otherwise the number's range is opened to 0..100000, then the number
  // becomes 0, which a table starting at channel 21 would have excluded. RF stays as it is.
  void reset(const char* why, int mode) {
    if (mode == 1) throw SettingConflict(why);
    number_.setMinimum(0);
    number_.setMaximum(100000);
    if (number_.getValue() != 0) number_.set(0);
  }

  EnumSettingBase& entryMode_;
  UnsignedIntegerSetting& number_;
  Kdl::SA::ChannelTableSetting& table_;
  DoubleSetting& rf_;
};

// ---- bandwidths

class OccupiedBandwidthMediator : public TvMediator {
 public:
  explicit OccupiedBandwidthMediator(Setup& s)
      : TvMediator("OccupiedBandwidth Mediator"),
        standard_(s.get<EnumSettingBase>(Row::TvStandard)),
        channel_(s.get<DoubleSetting>(Row::ChannelBandwidth)),
        occupied_(s.get<DoubleSetting>(Row::OccupiedBandwidth)),
        useChannel_(s.get<BoolSetting>(Row::UseChannelBandwidth)),
        extension_(s.get<BoolSetting>(Row::ChannelBandwidthExtension)) {
    watch(standard_);
    watch(channel_);
    watch(occupied_);
    watch(useChannel_);
    watch(extension_);
  }

  // Converts between channel bandwidth and occupied bandwidth. For DVB-T2 the channel is the sole
  // source; for standard 2 the channel is fixed; otherwise the changed side leads, and the channel
  // wins if both changed.
  void mediate(const SettingList& list, int) override {
    const uint32_t t = standard_.getItem();
    if (t == kDvbT2) {
      // A change of the occupied bandwidth is not carried back to the channel here, unlike in the
      // branch for the other standards.
      if (!changed(list, channel_) && !changed(list, extension_)) return;
      double b = channel_.getValue();
      // The limited value serves this calculation alone; the channel bandwidth setting itself is
      // not corrected here.
      b = b < channel_.getMinimum() ? channel_.getMinimum() : std::min(b, 8000000.0);
      // Without the extension 8 MHz gives 8000000 * 6816 / 7168 = 7607142.86 Hz, with it
      // 7767857.14 Hz. The 1.7 MHz channel has a ratio of its own: 6816 * 917 / 4071424 * 1000000
      // = 1535156.25 Hz. The setting's rounder is applied afterwards.
      const double c = extension_.getValue() ? 6960.0 : 6816.0;
      double x = b == 1700000.0 ? c * 917 / 4071424 * 1000000 : b * c / 7168;
      occupied_.setIfDifferent(RoundWith(occupied_, x));
      return;
    }
    if (t == kIsdbT) {
      // The channel is forced to 6 MHz whatever was entered, and the occupied bandwidth becomes
      // 6000000 - 428571.43 = 5571428.57 Hz before rounding. A change of the occupied bandwidth is
      // overwritten in the same way.
      channel_.setIfDifferent(6000000.0);
      deriveOccupied(t);
    } else if (changed(list, channel_)) {
      deriveOccupied(t);
    } else if (changed(list, occupied_)) {
      deriveChannel(t);
    }
    if (t == kIsdbT) useChannel_.set(true);
  }

 private:
  // Calculates the occupied bandwidth from the channel, for instance 8 MHz * 0.95089 = 7607142.86
  // Hz. If the setting does not accept the result, its range is checked leniently (mode 0) even in
  // a strict commit, and the channel is recalculated from what the setting then holds. The second
  // call gets handOver = false, which stops the two functions from calling each other without end.
  void deriveOccupied(uint32_t t, bool handOver = true) {
    double x = channel_.getValue();
    x = t == kIsdbT ? x - 428571.4285714285 : x * 0.9508928571428571;
    occupied_.setIfDifferent(RoundWith(occupied_, x));
    if (!occupied_.isValid()) {
      occupied_.checkRange(0);
      if (handOver) deriveChannel(t, false);
    }
  }
  // The inverse of deriveOccupied: the factor 1.051643 is the reciprocal of 0.950893, so
  // 7607142.86 Hz leads back to 8 MHz. Change the constants of the two functions together, or the
  // values will drift on each conversion.
  void deriveChannel(uint32_t t, bool handOver = true) {
    double x = occupied_.getValue();
    x = t == kIsdbT ? x + 428571.4285714285 : x * 1.051643192488263;
    channel_.setIfDifferent(RoundWith(channel_, x));
    if (!channel_.isValid()) {
      channel_.checkRange(0);
      if (handOver) deriveOccupied(t, false);
    }
  }

  EnumSettingBase& standard_;
  DoubleSetting& channel_;
  DoubleSetting& occupied_;
  BoolSetting& useChannel_;
  BoolSetting& extension_;
};

// ---- TV standard

// Clears the name and description of the standard held by a setting; undone with the
// transaction.
class StandardClearing : public Kdl::Common::Change {
 public:
  // The clearing itself takes place here, once the initialisers have saved both texts. An empty
  // name is what the mediators read as "no standard held". The object keeps a reference, so the
  // standard must outlive it.
  explicit StandardClearing(DVBStandard& standard)
      : standard_(standard), name_(standard.getName()), description_(standard.getDescription()) {
    standard.setName(u"");
    standard.setDescription(u"");
  }
  // The undo step: it puts the saved texts back and does not repeat the clearing.
  void apply() override {
    standard_.setName(name_);
    standard_.setDescription(description_);
  }

 private:
  DVBStandard& standard_;
  std::u16string name_;
  std::u16string description_;
};

// Decides which TV standard is in force and brings everything that depends on it into line. Three
// settings take part: the standard in force, the requested one with the same numbering, and the
// selectable one, numbered from 0. mediate() picks the candidate, trySwitch() asks the host where
// that is needed, and apply() does the writing.
class TvStandardMediator : public TvMediator {
 public:
  TvStandardMediator(Setup& s, SetupHost& host)
      : TvMediator("TvStandardMediator"),
        host_(host),
        standard_(s.get<EnumSettingBase>(Row::TvStandard)),
        requested_(s.get<EnumSettingBase>(Row::RequestedTvStandard)),
        selectable_(s.get<EnumSettingBase>(Row::SelectableTvStandard)),
        option_(s.get<EnumSettingBase>(Row::AlwaysOnOption)),
        dvbStandard_(s.get<DVBStandardSetting>(Row::Standard)),
        current_(s.get<CurrentLimitTableSetting>(Row::LimitTableCurrent)),
        dvbTH_(s.get<DvbTHLimitTableSetting>(Row::LimitTableDvbTH)),
        isdbT_(s.get<IsdbTLimitTableSetting>(Row::LimitTableIsdbT)),
        dvbT2_(s.get<DvbT2LimitTableSetting>(Row::LimitTableDvbT2)),
        tps_(s.get<BoolSetting>(Row::TpsInfoActive)),
        tmcc_(s.get<BoolSetting>(Row::TmccInfoActive)),
        peakTH_(s.get<BoolSetting>(Row::PeakListActiveDvbTH)),
        peakIsdb_(s.get<BoolSetting>(Row::PeakListActiveIsdbT)),
        signalling_(s.get<BoolSetting>(Row::SignallingInfoActive)),
        peakT2_(s.get<BoolSetting>(Row::PeakListActiveDvbT2)) {
    for (Setting* input : std::initializer_list<Setting*>{
             &standard_, &requested_, &selectable_, &option_, &dvbStandard_, &tps_, &tmcc_,
             &peakTH_, &peakIsdb_, &signalling_, &peakT2_})
      watch(*input);
  }

  // The requested standard normally wins. If the selectable setting was changed and differs from
  // the request, it leads, but only with the host's consent: with request 1, choosing item 1 asks
  // the host about standard 2.
  void mediate(const SettingList& list, int) override {
    const uint32_t c = requested_.getItem();
    const uint32_t b = selectable_.getItem();
    if (allowed(c) && allowed(b + 1)) {
      if (b != Selectable(c) && changed(list, selectable_))
        trySwitch(b + 1);
      else
        apply(c);
    } else {
      // The request or the selection is not available. The standard in force is kept if it is
      // still allowed, otherwise the lowest allowed one is taken: standard 3 without its hardware
      // becomes 1. With the option off none is allowed, d stays 0 and the standard is left as it
      // is.
      uint32_t d = standard_.getItem();
      if (!allowed(d)) {
        d = 0;
        for (uint32_t s = 1; s <= 3 && d == 0; ++s)
          if (allowed(s)) d = s;
      }
      if (d != 0) {
        // The selection is corrected before the host is asked, so it is valid even if the host
        // declines.
        AssignIfDifferent(selectable_, Selectable(d));
        trySwitch(d);
      }
    }
    // A DVB standard of another TV standard is dropped.
    DVBStandard& held = dvbStandard_.getStandard();
    // Compared after the switch above, so that the held standard is measured against the new TV
    // standard. With an empty name there is nothing to clear.
    if (!held.getName().empty() && uint32_t(held.getTvStandard()) != standard_.getItem())
      dvbStandard_.submitChange(std::make_unique<StandardClearing>(held));
  }

 private:
  // Maps the standards 1, 2, 3 to the selectable items 0, 1, 2. Any other number also yields 0.
  static uint32_t Selectable(uint32_t s) { return s == 2 ? 1 : s == 3 ? 2 : 0; }
  bool on() const { return option_.getItem() == 1; }
  // Standard 0 is never allowed, so a request of 0 leads to the fallback in mediate(). Without the
  // option no standard is available at all.
  bool allowed(uint32_t s) const {
    return (s == kDvbTH || s == kIsdbT || (s == kDvbT2 && host_.dvbt2HardwareFitted())) && on();
  }

  // The host decides; a refusal it raises rolls the transaction back.
  void trySwitch(uint32_t s) {
    // If the host returns false without raising, nothing is applied and the transaction goes on.
    if (host_.acceptSwitch(s)) apply(s);
  }

  // Puts a standard in force. Displays of the other standards are switched off and the limit table
  // is exchanged before the standard itself is written.
  void apply(uint32_t s) {
    prepare(s);
    AssignIfDifferent(standard_, s);
    AssignIfDifferent(selectable_, Selectable(s));
    // Bit i stands for selectable item i, that is standard i + 1. Without the DVB-T2 hardware the
    // result is on, on, off, so item 2 is disabled. Only bits that differ are touched.
    const bool bits[3] = {on(), on(), on() && host_.dvbt2HardwareFitted()};
    for (uint32_t i = 0; i < 3; ++i) {
      const bool enabled = (selectable_.getEnabledMask() >> i) & 1u;
      if (bits[i] && !enabled) selectable_.enableItem(i);
      if (!bits[i] && enabled) selectable_.disableItem(i);
    }
  }

  // Switches off the information and peak-list flags that belong to the other two standards and
  // points the current limit table at the one for s. Flags of the chosen standard keep their
  // values. A new flag tied to a standard has to be added to the lists of both other standards.
  void prepare(uint32_t s) {
    const auto off = [](std::initializer_list<BoolSetting*> flags) {
      for (BoolSetting* f : flags)
        if (f->getValue()) f->set(false);
    };
    if (s == kDvbTH) {
      off({&tmcc_, &peakIsdb_, &signalling_, &peakT2_});
      current_.select(dvbTH_);
    } else if (s == kIsdbT) {
      off({&tps_, &peakTH_, &signalling_, &peakT2_});
      current_.select(isdbT_);
    } else if (s == kDvbT2) {
      off({&tps_, &peakTH_, &tmcc_, &peakIsdb_});
      current_.select(dvbT2_);
    }
  }

  SetupHost& host_;
  EnumSettingBase& standard_;
  EnumSettingBase& requested_;
  EnumSettingBase& selectable_;
  EnumSettingBase& option_;
  DVBStandardSetting& dvbStandard_;
  CurrentLimitTableSetting& current_;
  DvbTHLimitTableSetting& dvbTH_;
  IsdbTLimitTableSetting& isdbT_;
  DvbT2LimitTableSetting& dvbT2_;
  BoolSetting &tps_, &tmcc_, &peakTH_, &peakIsdb_, &signalling_, &peakT2_;
};

// ---- DVB standard and RF input

class DvbStandardMediator : public TvMediator {
 public:
  explicit DvbStandardMediator(Setup& s)
      : TvMediator("DVBStandardMediator"),
        standard_(s.get<DVBStandardSetting>(Row::Standard)),
        compliant_(s.get<BoolSetting>(Row::DvbStandardCompliant)),
        tv_(s.get<EnumSettingBase>(Row::TvStandard)),
        bandwidth_(s.get<DoubleSetting>(Row::ChannelBandwidth)),
        useChannel_(s.get<BoolSetting>(Row::UseChannelBandwidth)),
        unit_(s.get<EnumSettingBase>(Row::AmptUnit)),
        bitStream_(s.get<EnumSettingBase>(Row::DemodBitStream)),
        symbolLoop_(s.get<EnumSettingBase>(Row::DemodSymbolLoop)),
        adaption_(s.get<EnumSettingBase>(Row::DemodChannelAdaption)),
        lock_(s.get<EnumSettingBase>(Row::DemodLockCondition)),
        fftAuto_(s.get<BoolSetting>(Row::FftWindowPositionAuto)),
        fftPosition_(s.get<DoubleSetting>(Row::FftWindowPosition)),
        plpAuto_(s.get<BoolSetting>(Row::DecodedPlpAuto)),
        plpId_(s.get<UnsignedIntegerSetting>(Row::DecodedPlpId)),
        sideband_(s.get<EnumSettingBase>(Row::SidebandPosition)),
        profile_(s.get<EnumSettingBase>(Row::DemodDvbt2Profile)) {
    // Each setting compared in isCompliant() has to be in this list, or a change of it would leave
    // the compliance flag out of date.
    for (Setting* input :
         std::initializer_list<Setting*>{&tv_, &standard_, &bandwidth_, &useChannel_, &unit_,
                                         &bitStream_, &symbolLoop_, &adaption_, &lock_, &fftAuto_,
                                         &fftPosition_, &plpAuto_, &plpId_, &sideband_, &profile_})
      watch(*input);
  }

  void mediate(const SettingList&, int) override {
    const bool c = isCompliant();
    if (c != compliant_.getValue()) compliant_.set(c);
  }

  // Compares the live settings with those of the held DVB standard. Which fields count depends on
  // the TV standard, since a field without meaning there must not break compliance.
  bool isCompliant() const {
    const DVBStandard& st = standard_.getStandard();
    const uint32_t a = tv_.getItem();
    // Without a held standard or a TV standard there is nothing to comply with, so the answer is
    // false.
    if (st.getName().empty() || a == 0) return false;
    if (a == kDvbTH && bitStream_.getItem() != uint32_t(st.getBitstream())) return false;
    if (symbolLoop_.getItem() != uint32_t(st.getSymbolLoop()) ||
        adaption_.getItem() != uint32_t(st.getChannelAdaption()))
      return false;
    if (a != kDvbT2 && lock_.getItem() != uint32_t(st.getLockCondition())) return false;
    // The channel bandwidth is left out for standard 2, where the bandwidth rule fixes it at 6 MHz
    // anyway.
    if (a != kIsdbT && !Sys::AlmostEqual(bandwidth_.getValue(), st.getChannelBandwidth(), kUlps))
      return false;
    if (a == kIsdbT || a == kDvbT2) {
      if (fftAuto_.getValue() != st.getFFTWindowPositionAuto()) return false;
      // The position counts only in manual mode. With automatic positioning on both sides,
      // different stored positions still comply. The PLP id below is treated alike.
      if (!fftAuto_.getValue() &&
          !Sys::AlmostEqual(fftPosition_.getValue(), st.getFFTWindowPosition(), kUlps))
        return false;
    }
    if (a == kDvbT2) {
      if (plpAuto_.getValue() != st.getDecodedPLPIDAuto()) return false;
      if (!plpAuto_.getValue() && plpId_.getValue() != st.getDecodedPLPID()) return false;
      if (sideband_.getItem() != uint32_t(st.getSidebandPosition()) ||
          profile_.getItem() != uint32_t(st.getDVBT2Profile()))
        return false;
    }
    return true;
  }

 private:
  DVBStandardSetting& standard_;
  BoolSetting& compliant_;
  EnumSettingBase& tv_;
  DoubleSetting& bandwidth_;
  BoolSetting& useChannel_;
  EnumSettingBase& unit_;
  EnumSettingBase &bitStream_, &symbolLoop_, &adaption_, &lock_;
  BoolSetting& fftAuto_;
  DoubleSetting& fftPosition_;
  BoolSetting& plpAuto_;
  UnsignedIntegerSetting& plpId_;
  EnumSettingBase &sideband_, &profile_;
};

// Derives the non-compliance flag, which is more than the negation of the compliance flag: with no
// standard held, both are false.
class StandardNonCompliancyMediator : public TvMediator {
 public:
  explicit StandardNonCompliancyMediator(Setup& s)
      : TvMediator("DVBStandardNonCompliancyMediator"),
        compliant_(s.get<BoolSetting>(Row::DvbStandardCompliant)),
        standard_(s.get<DVBStandardSetting>(Row::Standard)),
        nonCompliant_(s.get<BoolSetting>(Row::DvbStandardNonCompliant)) {
    watch(compliant_);
  }
  void mediate(const SettingList&, int) override {
    nonCompliant_.set(!compliant_.getValue() && !standard_.getStandardName().empty());
  }

 private:
  BoolSetting& compliant_;
  DVBStandardSetting& standard_;
  BoolSetting& nonCompliant_;
};

// Ties the RF input to impedance and matching pad: input 0 means 50, and input n from 1 upwards
// means 75 with pad n - 1.
class RfInputMediator : public TvMediator {
 public:
  explicit RfInputMediator(Setup& s)
      : TvMediator("RFInputMediator"),
        input_(s.get<EnumSettingBase>(Row::RfInput)),
        impedance_(s.get<DoubleSetting>(Row::RfImpedanceVal)),
        pad_(s.get<EnumSettingBase>(Row::MatchingPad)) {
    watch(input_);
    watch(impedance_);
    watch(pad_);
  }

  void mediate(const SettingList& list, int) override {
    uint32_t input = input_.getItem();
    uint32_t pad = pad_.getItem();
    double impedance;
    // A changed input leads: input 2 gives impedance 75 and pad 1. Input 0 leaves the pad item as
    // it was, so that a later return to 75 finds the same pad again.
    if (changed(list, input_)) {
      impedance = input == 0 ? 50.0 : 75.0;
      if (input != 0) pad = input - 1;
    } else {
      // Any impedance is pulled to the nearer of the two values, with 62.5 as the midpoint: 60
      // becomes 50 and input 0, while 70 becomes 75 and, with pad 1, input 2. A changed pad takes
      // this path too, and at 50 it has no effect on the input.
      impedance = impedance_.getValue() < 62.5 ? 50.0 : 75.0;
      input = Sys::AlmostEqual(impedance, 50.0, kUlps) ? 0 : pad + 1;
    }
    AssignIfDifferent(input_, input);
    impedance_.setIfDifferent(impedance);
    AssignIfDifferent(pad_, pad);
  }

 private:
  EnumSettingBase& input_;
  DoubleSetting& impedance_;
  EnumSettingBase& pad_;
};

// ---- attenuation, gain control, log detector, transducers, dirty flag

class LogDetectorMediator : public TvMediator {
 public:
  explicit LogDetectorMediator(Setup& s)
      : TvMediator("LogDetectorMediator"),
        available_(s.get<BoolSetting>(Row::LogDetectorAvailable)),
        gain_(s.get<EnumSettingBase>(Row::GainControlStatus)),
        enabled_(s.get<EnumSettingBase>(Row::LogDetectorEnabled)) {
    watch(available_);
    watch(gain_);
    watch(enabled_);
  }
  void mediate(const SettingList&, int) override {
    // The detector runs only if it is available and the gain control is not manual (status 2). As
    // the enable setting is watched as well, a value written from outside is corrected.
    AssignIfDifferent(enabled_, available_.getValue() && gain_.getItem() != 2 ? 1 : 0);
  }

 private:
  BoolSetting& available_;
  EnumSettingBase& gain_;
  EnumSettingBase& enabled_;
};

// Adjusts the RF attenuation to the level reported by the log detector and enforces the rules for
// preselector and preamplifier.
class AttenuationMediator : public TvMediator {
 public:
  explicit AttenuationMediator(Setup& s)
      : TvMediator("Attenuation Mediator"),
        gain_(s.get<EnumSettingBase>(Row::GainControlStatus)),
        detector_(s.get<EnumSettingBase>(Row::LogDetectorEnabled)),
        result_(s.get<DoubleSetting>(Row::LogDetectorResult)),
        rf_(s.get<DoubleSetting>(Row::Rf)),
        preselector_(s.get<BoolSetting>(Row::PreSelectorEnabled)),
        preamp_(s.get<BoolSetting>(Row::PreAmpEnabled)),
        attenuation_(s.get<DoubleSetting>(Row::RfAttenuation)),
        option_(s.get<EnumSettingBase>(Row::K1PreselectWin32)) {
    for (Setting* input : std::initializer_list<Setting*>{
             &gain_, &detector_, &result_, &rf_, &preselector_, &preamp_, &attenuation_, &option_})
      watch(*input);
  }

  void mediate(const SettingList&, int mode) override {
    double att = attenuation_.getValue();
    bool presel = preselector_.getValue();
    // Item 0 of the option means that no preselector is installed. A strict commit is refused;
    // otherwise the preselector is switched off at the end.
    if (option_.getItem() == 0 && presel) {
      if (mode == 1) throw SettingConflict("Preselector option not installed.");
      presel = false;
    }
    if (detector_.getItem() == 1) {
      const double r = result_.getValue();
      const double f = rf_.getValue();
      // The level window depends on frequency; the boundaries 3.6 GHz and 6 GHz belong to the
      // lower band. Gain status 1 moves both edges down by 10, so up to 3.6 GHz the window is -32
      // to -24 instead of -22 to -14.
      double low = f <= 3600000000.0 ? -22.0 : f <= 6000000000.0 ? -24.0 : -28.0;
      double high = -14.0;
      if (gain_.getItem() == 1) {
        low -= 10.0;
        high = -24.0;
      }
      // Inside the window nothing moves, which keeps small level changes from altering the
      // attenuation. Outside it, the correction aims at the centre: at 500 MHz and status 0 a
      // result of -10 adds -10 - (-18) = 8, so 10 becomes 18 and is rounded to 20.
      if (r > high || r < low) att += r - (low + high) / 2;
    }
    // This also applies with the detector off: an entered 12 becomes 10. Rounding comes after
    // clamping, so the result stays within the limits as long as these are multiples of 5
    // themselves.
    att = rounder_.round(std::clamp(att, attenuation_.getMinimum(), attenuation_.getMaximum()));
    attenuation_.setIfDifferent(att);
    // The preamplifier is switched off on every run. Unlike the preselector, it does not cause a
    // strict commit to be refused.
    if (preamp_.getValue()) preamp_.set(false);
    SetIfDifferent(preselector_, presel);
  }

 private:
  Kdl::Common::SingleRangeDoubleRounder rounder_{5.0};
  EnumSettingBase& gain_;
  EnumSettingBase& detector_;
  DoubleSetting& result_;
  DoubleSetting& rf_;
  BoolSetting& preselector_;
  BoolSetting& preamp_;
  DoubleSetting& attenuation_;
  EnumSettingBase& option_;
};

// Links the gain control status with an automatic flag and a mode. Status 2 is manual; other items
// are automatic and are also remembered as the mode. After status 1, clearing the flag gives
// status 2 while the mode stays 1, so setting the flag again restores status 1.
class AttenuationModeMediator : public TvMediator {
 public:
  explicit AttenuationModeMediator(Setup& s)
      : TvMediator("AttenuationModeMediator"),
        status_(s.get<EnumSettingBase>(Row::GainControlStatus)),
        mode_(s.get<EnumSettingBase>(Row::GainControlMode)),
        auto_(s.get<BoolSetting>(Row::AutoGainControl)) {
    watch(status_);
    watch(mode_);
    watch(auto_);
  }
  void mediate(const SettingList& list, int) override {
    // A changed status leads over a change of mode or flag in the same transaction. A manual
    // status does not overwrite the mode, which would otherwise lose the last automatic choice.
    if (changed(list, status_)) {
      const uint32_t status = status_.getItem();
      const bool automatic = status != 2;
      if (automatic) AssignIfDifferent(mode_, status);
      SetIfDifferent(auto_, automatic);
    } else {
      AssignIfDifferent(status_, auto_.getValue() ? mode_.getItem() : 2);
    }
  }

 private:
  EnumSettingBase& status_;
  EnumSettingBase& mode_;
  BoolSetting& auto_;
};

// Empties a transducer setting: its points, texts and unit; undone with the transaction.
class TransducerClearing : public Kdl::Common::Change {
 public:
  // Saves a full copy first and then clears at once, so creating the object already empties the
  // setting. The setting must outlive the object.
  explicit TransducerClearing(Kdl::SA::TransducerSetting& setting)
      : setting_(setting), saved_(setting.getTransducer()) {
    setting.getTransducer().clear();
  }
  // The undo step; it assigns a copy, so the saved transducer itself remains intact.
  void apply() override { setting_.getTransducer() = Sys::SA::Transducer(saved_); }

 private:
  Kdl::SA::TransducerSetting& setting_;
  Sys::SA::Transducer saved_;
};

// Coordinates two transducers, their switches and the amplitude unit. A primary transducer in use
// determines which units may be chosen; the secondary one is a pure dB correction and does not
// affect the unit.
class TransducerMediator : public TvMediator {
 public:
  explicit TransducerMediator(Setup& s)
      : TvMediator("TransducerMediator"),
        primaryOn_(s.get<BoolSetting>(Row::PrimaryTransducerEnable)),
        secondaryOn_(s.get<BoolSetting>(Row::SecondaryTransducerEnabled)),
        primary_(s.get<Kdl::SA::TransducerSetting>(Row::PrimaryTransducer)),
        secondary_(s.get<Kdl::SA::TransducerSetting>(Row::SecondaryTransducer)),
        unit_(s.get<EnumSettingBase>(Row::AmptUnit)) {
    watch(primaryOn_);
    watch(secondaryOn_);
    watch(primary_);
    watch(secondary_);
    watch(unit_);
  }

  // Works on local copies and writes the settings at the end. All strict refusals are raised
  // before the first write, so new checks belong above that block.
  void mediate(const SettingList& list, int mode) override {
    using Sys::Unit::dB;
    bool pLoaded = Loaded(primary_), sLoaded = Loaded(secondary_);
    bool pe = primaryOn_.getValue(), se = secondaryOn_.getValue();
    const uint32_t pUnit = primary_.getUnit(), sUnit = secondary_.getUnit();
    // A refusal clears nothing; a lenient clearing is undone with the transaction.
    if (pLoaded && pUnit == dB) {
      if (mode == 1) throw SettingConflict("Unit of primary transducer may not be dB", 74);
      clear(primary_);
      pLoaded = pe = false;
    }
    if (sLoaded && sUnit != dB) {
      if (mode == 1) throw SettingConflict("Unit of secondary transducer may only be dB", 75);
      clear(secondary_);
      sLoaded = se = false;
    }
    // A newly loaded transducer is switched on by itself, unless its switch was changed in the
    // same transaction; then the explicit choice counts.
    if (changed(list, primary_) && pLoaded && !pe && !changed(list, primaryOn_)) pe = true;
    if (changed(list, secondary_) && sLoaded && !se && !changed(list, secondaryOn_)) se = true;

    const bool primaryInUse = pLoaded && pe;
    uint32_t allowed = 174;  // dBm, dBmV, dBuV, V, W
    // Bit n of the mask permits unit number n. A primary in dBuV_m permits 3328 = 2048 + 1024 +
    // 256, that is units 8, 10 and 11; dBuA_m permits 512, unit 9 alone. Any other unit of a
    // primary in use leaves the mask empty.
    if (primaryInUse) {
      allowed = pUnit == Sys::Unit::dBuV_m ? 3328u : pUnit == Sys::Unit::dBuA_m ? 512u : 0u;
    }
    // The test for u < 32 comes first because a shift by the full width of the mask or more is
    // undefined.
    const auto isAllowed = [allowed](uint32_t u) { return u < 32 && ((allowed >> u) & 1u); };
    // The fallback is the lowest permitted unit number, or 0 if the mask is empty.
    const auto lowest = [allowed]() -> uint32_t {
      for (uint32_t u = 0; u < 32; ++u)
        if ((allowed >> u) & 1u) return u;
      return 0;
    };
    uint32_t unit = unit_.getItem();
    // When the primary has just come into use, the amplitude unit follows it, even over a unit
    // entered in the same transaction.
    if ((changed(list, primary_) || changed(list, primaryOn_)) && primaryInUse)
      unit = isAllowed(pUnit) ? pUnit : lowest();
    // A unit that does not fit is refused only if it was itself changed in a strict commit. If it
    // became unsuitable through another change, such as switching the primary off, it is replaced
    // silently: by the primary's unit, by dBm without a primary, or by the lowest permitted one.
    if (!isAllowed(unit)) {
      if (mode == 1 && changed(list, unit_))
        throw SettingConflict("Incompatible transducer / amplitude unit");
      if (primaryInUse && isAllowed(pUnit))
        unit = pUnit;
      else if (!primaryInUse && isAllowed(Sys::Unit::dBm))
        unit = Sys::Unit::dBm;
      else
        unit = lowest();
    }
    // Switching on an empty transducer is a conflict. One emptied further up is already marked as
    // off and does not get here.
    if (pe && !pLoaded) {
      if (mode == 1) throw SettingConflict("Primary transducer not loaded.");
      pe = false;
    }
    if (se && !sLoaded) {
      if (mode == 1) throw SettingConflict("Secondary transducer not loaded.");
      se = false;
    }
    SetIfDifferent(primaryOn_, pe);
    SetIfDifferent(secondaryOn_, se);
    AssignIfDifferent(unit_, unit);
    if (unit_.getEnabledMask() != allowed) unit_.setEnabledMask(allowed);
    // The enabled state is kept in the transducer setting as well as in the switch; both have to
    // agree.
    if (primary_.getEnabled() != pe) primary_.setEnabled(pe);
    if (secondary_.getEnabled() != se) secondary_.setEnabled(se);
  }

 private:
  static bool Loaded(const Kdl::SA::TransducerSetting& t) { return t.isUsable(); }
  static void clear(Kdl::SA::TransducerSetting& t) {
    t.submitChange(std::make_unique<TransducerClearing>(t));
  }

  BoolSetting& primaryOn_;
  BoolSetting& secondaryOn_;
  Kdl::SA::TransducerSetting& primary_;
  Kdl::SA::TransducerSetting& secondary_;
  EnumSettingBase& unit_;
};

// Raises the flag as soon as the gain control is manual or the reference or frequency offset
// differs from 0, and lowers it when none of this holds any more.
class DirtyFlagMediator : public TvMediator {
 public:
  explicit DirtyFlagMediator(Setup& s)
      : TvMediator("DirtyFlagMediator"),
        gain_(s.get<EnumSettingBase>(Row::GainControlStatus)),
        refOffset_(s.get<DoubleSetting>(Row::RefOffset)),
        freqOffset_(s.get<DoubleSetting>(Row::FreqOffset)),
        lock_(s.get<EnumSettingBase>(Row::DemodLockCondition)),
        dirty_(s.get<BoolSetting>(Row::DirtyFlagIsSet)) {
    watch(gain_);
    watch(refOffset_);
    watch(freqOffset_);
    watch(lock_);
  }
  void mediate(const SettingList&, int) override {
    dirty_.set(gain_.getItem() == 2 || !Sys::AlmostEqual(refOffset_.getValue(), 0.0, kUlps) ||
               !Sys::AlmostEqual(freqOffset_.getValue(), 0.0, kUlps));
  }

 private:
  EnumSettingBase& gain_;
  DoubleSetting& refOffset_;
  DoubleSetting& freqOffset_;
  EnumSettingBase& lock_;
  BoolSetting& dirty_;
};

// ---- demodulator, measurement mode, display

class PlpIdAutoProcessMediator : public TvMediator {
 public:
  explicit PlpIdAutoProcessMediator(Setup& s)
      : TvMediator("PLPID AutoProcess Enable Mediator"),
        tv_(s.get<EnumSettingBase>(Row::TvStandard)),
        enable_(s.get<EnumSettingBase>(Row::DecodedPlpIdAutoProcessEnable)),
        automatic_(s.get<BoolSetting>(Row::DecodedPlpAuto)),
        id_(s.get<UnsignedIntegerSetting>(Row::DecodedPlpId)) {
    watch(tv_);
    watch(automatic_);
    watch(id_);
  }
  void mediate(const SettingList& list, int) override {
    // Outside DVB-T2 the auto process is always off. Within DVB-T2 it follows the automatic flag,
    // in runs in which that flag was changed.
    if (tv_.getItem() != kDvbT2)
      enable_.assign(0);
    else if (changed(list, automatic_))
      enable_.assign(automatic_.getValue() ? 1 : 0);
  }

 private:
  EnumSettingBase& tv_;
  EnumSettingBase& enable_;
  BoolSetting& automatic_;
  UnsignedIntegerSetting& id_;
};

class BwExtAutoProcessMediator : public TvMediator {
 public:
  explicit BwExtAutoProcessMediator(Setup& s)
      : TvMediator("BwExtension AutoProcess Enable Mediator"),
        tv_(s.get<EnumSettingBase>(Row::TvStandard)),
        enable_(s.get<EnumSettingBase>(Row::ChannelBwExtAutoProcessEnable)) {
    watch(tv_);
  }
  void mediate(const SettingList&, int) override {
    enable_.assign(tv_.getItem() == kDvbT2 ? 1 : 0);
  }

 private:
  EnumSettingBase& tv_;
  EnumSettingBase& enable_;
};

class SigInfoMediator : public TvMediator {
 public:
  explicit SigInfoMediator(Setup& s)
      : TvMediator("SigInfo Mediator"),
        active_(s.get<BoolSetting>(Row::SignallingInfoActive)),
        info_(s.get<EnumSettingBase>(Row::SignallingInfo)) {
    watch(active_);
  }
  void mediate(const SettingList&, int) override {
    // Keeps item 0 equivalent to "inactive". Activation replaces only item 0 by 1, so that a view
    // already chosen is preserved.
    if (active_.getValue() && info_.getItem() == 0) info_.assign(1);
    if (!active_.getValue() && info_.getItem() != 0) info_.assign(0);
  }

 private:
  BoolSetting& active_;
  EnumSettingBase& info_;
};

// CellCount and SymbolCount: a count may change in a strict commit only with trace mode 0.
class CountMediator : public TvMediator {
 public:
  CountMediator(const char* name, Setup& s, Row count)
      : TvMediator(name),
        traceMode_(s.get<EnumSettingBase>(Row::ConstellationDiagramTraceMode)),
        count_(s.get<UnsignedIntegerSetting>(count)) {
    watch(traceMode_);
    watch(count_);
  }
  void mediate(const SettingList& list, int mode) override {
    // The trace mode is read as it stands in this run, so a transaction that sets it to 0 and
    // changes the count together passes. Changing the trace mode alone is not refused.
    if (mode == 1 && traceMode_.getItem() != 0 && changed(list, count_))
      throw SettingConflict("Incompatible trace mode.");
  }

 private:
  EnumSettingBase& traceMode_;
  UnsignedIntegerSetting& count_;
};

class MeasurementModeMediator : public TvMediator {
 public:
  explicit MeasurementModeMediator(Setup& s)
      : TvMediator("MeasurementModeMediator"),
        mode_(s.get<EnumSettingBase>(Row::MeasurementMode)),
        alwaysOn_(s.get<EnumSettingBase>(Row::AlwaysOnOption)),
        decoder_(s.get<EnumSettingBase>(Row::MpegDecoderActivate)) {
    watch(mode_);
    watch(alwaysOn_);
    watch(decoder_);
  }
  // Replaces measurement modes that cannot stay selected. A change of the decoder setting alone
  // has no effect here.
  void mediate(const SettingList& list, int) override {
    if (!changed(list, mode_) && !changed(list, alwaysOn_)) return;
    // Mode 12 depends on the option; without it, mode 2 takes its place, also when the option is
    // taken away while mode 12 is active.
    if (alwaysOn_.getItem() == 0 && mode_.getItem() == 12) mode_.assign(2);
    // Mode 15 acts as a command and does not remain set: selecting it activates the decoder and
    // leaves the mode at 2.
    if (changed(list, mode_) && mode_.getItem() == 15) {
      AssignIfDifferent(decoder_, 1);
      mode_.assign(2);
    }
  }

 private:
  EnumSettingBase& mode_;
  EnumSettingBase& alwaysOn_;
  EnumSettingBase& decoder_;
};

class AutoProcessEnableMediator : public TvMediator {
 public:
  explicit AutoProcessEnableMediator(Setup& s)
      : TvMediator("AutoProcessEnableMediator"),
        mode_(s.get<EnumSettingBase>(Row::MeasurementMode)),
        merk_(s.get<EnumSettingBase>(Row::MerKCurrentMarkerPosAutoProcessEnable)),
        channelAnalysis_(
            s.get<EnumSettingBase>(Row::ChannelAnalysisCurrentMarkerPosAutoProcessEnable)) {
    watch(mode_);
  }
  void mediate(const SettingList&, int) override {
    // The marker auto processes belong to modes 7 and 12, so at most one of them is on, and
    // leaving the mode switches it off.
    merk_.assign(mode_.getItem() == 7 ? 1 : 0);
    channelAnalysis_.assign(mode_.getItem() == 12 ? 1 : 0);
  }

 private:
  EnumSettingBase& mode_;
  EnumSettingBase& merk_;
  EnumSettingBase& channelAnalysis_;
};

class ChannelAnalysisTypeMediator : public TvMediator {
 public:
  explicit ChannelAnalysisTypeMediator(Setup& s)
      : TvMediator("ChannelAnalysisTypeMediator"),
        type_(s.get<EnumSettingBase>(Row::ChannelAnalysisType)),
        first_(s.get<ChannelAnalysis::CommonChannelAnalysisSetup>(Row::ChannelAnalysis0)),
        second_(s.get<ChannelAnalysis::CommonChannelAnalysisSetup>(Row::ChannelAnalysis1)) {
    watch(type_);
  }
  // Any change of the type resets the traces of both analyses to fixed starting values, whichever
  // type was chosen; ranges set by the user before are overwritten.
  void mediate(const SettingList& list, int) override {
    if (!changed(list, type_)) return;
    // Both analyses get trace mode 1, a detector equal to the trace number, and 50 dB for trace 0.
    // Trace 1 differs between them and is set after the loop: 360 degrees in the first, 50
    // microseconds in the second.
    for (auto* analysis : {&first_, &second_}) {
      for (uint32_t t = 0; t < 2; ++t) {
        ChannelAnalysis::Trace& trace = analysis->getTrace(t);
        AssignIfDifferent(trace.getTraceMode(), 1);
        AssignIfDifferent(trace.getDetector(), t);
      }
      analysis->getTrace(0).getRange().setValueAndUnit(50.0, Sys::Unit::dB);
    }
    first_.getTrace(1).getRange().setValueAndUnit(360.0, Sys::Unit::Degree);
    second_.getTrace(1).getRange().setValueAndUnit(0.00005, Sys::Unit::Second);
  }

 private:
  EnumSettingBase& type_;
  ChannelAnalysis::CommonChannelAnalysisSetup& first_;
  ChannelAnalysis::CommonChannelAnalysisSetup& second_;
};

// Controls the start and stop of the long-term measurement log. The enable setting, the auto
// process and the log status move together, and a change of TV standard or certain external modes
// end a running log.
class LongTermLogMeasMediator : public TvMediator {
 public:
  explicit LongTermLogMeasMediator(Setup& s)
      : TvMediator("LongTermLogMeasMediator"),
        status_(s.get<EnumSettingBase>(Row::LongTermMeasLogStatus)),
        enabled_(s.get<EnumSettingBase>(Row::LongTermMeasEnabled)),
        external_(s.get<EnumSettingBase>(Row::ExternalMeasurementMode)),
        tv_(s.get<EnumSettingBase>(Row::TvStandard)),
        autoProcess_(s.get<EnumSettingBase>(Row::LongTermMeasAutoProcessEnable)) {
    watch(tv_);
    watch(external_);
    watch(enabled_);
  }
  void mediate(const SettingList& list, int) override {
    // The stops come before the enable setting is evaluated, so the block below already sees 0 if
    // a running log was ended here.
    if (changed(list, tv_)) stop();
    if (changed(list, external_) && (external_.getItem() == 4 || external_.getItem() == 8)) stop();
    if (changed(list, enabled_)) {
      // A start resets the status to 0, whatever the previous run left there. An end turns status
      // 1 into 3 and leaves any other status alone.
      const uint32_t on = enabled_.getItem();
      if (on == 1 && status_.getItem() != 0) status_.assign(0);
      AssignIfDifferent(autoProcess_, on);
      if (on == 0 && status_.getItem() == 1) status_.assign(3);
    }
  }

 private:
  // Ends the log only if its auto process is on; otherwise the call has no effect, and a start
  // made in the same transaction survives.
  void stop() {
    if (autoProcess_.getItem() != 1) return;
    autoProcess_.assign(0);
    AssignIfDifferent(enabled_, 0);
    if (status_.getItem() == 1) status_.assign(3);
  }

  EnumSettingBase& status_;
  EnumSettingBase& enabled_;
  EnumSettingBase& external_;
  EnumSettingBase& tv_;
  EnumSettingBase& autoProcess_;
};

// ---- echo-pattern span and centre

struct EchoUnit {
  uint32_t unit;
  double factor;  // value in the unit per second
  // All limits are given in the row's own unit; divided by the factor they become seconds. The
  // span limits are not conversions of each other: 1000 m is about 3.3 microseconds, whereas the
  // row for seconds starts at 5. The centre limits do agree, at 2 milliseconds either way.
  double spanLow, spanHigh;
  double centreLow, centreHigh;
};

// The row of the span unit; another unit is refused (strict) or becomes seconds (lenient).
EchoUnit EchoUnitOf(uint32_t unit, int mode) {
  switch (unit) {
    case Sys::Unit::Meter:
      return {unit, 300000000.0, 1000.0, 5000000.0, -600000.0, 600000.0};
    case Sys::Unit::Second:
      return {unit, 1.0, 0.000005, 0.01, -0.002, 0.002};
    case Sys::Unit::Mile:
      return {unit, 186411.35767120018, 1.0, 2000.0, -372.82271534240033, 372.82271534240033};
    default:
      if (mode == 1) throw SettingConflict("Illegal span unit.");
      // The recursion ends after one step, because seconds have a row of their own.
      return EchoUnitOf(Sys::Unit::Second, mode);
  }
}

class EchoPatternAutoCenterSpanMediator : public TvMediator {
 public:
  explicit EchoPatternAutoCenterSpanMediator(Setup& s)
      : TvMediator("EchoPatternAutoCenterSpanMediator") {
    auto& autoSpan = s.get<EnumSettingBase>(Row::EchoPatternAutoSpan);
    auto& unit = s.get<EnumSettingBase>(Row::EchoPatternSpanUnit);
    // The lasting effect of this mediator lies here: the settings no longer check their own
    // ranges, since the limits change with the unit and the span and centre rules below handle
    // them.
    for (Setting* held : std::initializer_list<Setting*>{
             &autoSpan, &s.get<DoubleSetting>(Row::EchoPatternSpan),
             &s.get<DoubleSetting>(Row::EchoPatternCenterPosition), &unit})
      held->rangeChecked = false;
    watch(autoSpan);
    watch(unit);
  }
  // No handler is ever given: nothing to do.
  void mediate(const SettingList&, int) override {}
};

// Keeps the echo span in the chosen unit equal to the span in seconds and snaps it to the steps of
// a stepper. The stepper is held by reference, so the setup must already have it at construction
// and keep it.
class EchoPatternSpanMediator : public TvMediator {
 public:
  explicit EchoPatternSpanMediator(Setup& s)
      : TvMediator("EchoPatternSpanMediator"),
        autoSpan_(s.get<EnumSettingBase>(Row::EchoPatternAutoSpan)),
        span_(s.get<DoubleSetting>(Row::EchoPatternSpan)),
        seconds_(s.get<DoubleSetting>(Row::EchoPatternSpanInSeconds)),
        unit_(s.get<EnumSettingBase>(Row::EchoPatternSpanUnit)),
        stepper_(*s.doubleStepper(18)) {
    for (Setting* held : std::initializer_list<Setting*>{&autoSpan_, &span_, &seconds_, &unit_}) {
      held->rangeChecked = false;
      watch(*held);
    }
  }

  void mediate(const SettingList& list, int mode) override {
    const EchoUnit u = EchoUnitOf(unit_.getItem(), mode);
    const bool spanChanged = changed(list, span_);
    // The seconds are the stored base unless the span itself was entered. A change of unit alone
    // therefore converts: 0.001 s becomes 300000 m.
    double value = spanChanged ? span_.getValue() : u.factor * seconds_.getValue();
    // An entered span out of range is refused in a strict commit, unless the unit changed with it.
    // Converted values are clamped further down instead, because the limits of the units differ.
    if (mode == 1 && spanChanged && (value < u.spanLow || value > u.spanHigh) &&
        !changed(list, unit_))
      throw RangeError("Setting out of range.", 665);
    // Going up and then down from there yields the two neighbouring steps; the nearer one is
    // taken, and the lower one on a tie. Zero and negative values skip the stepper and are raised
    // to the minimum by the clamp.
    if (value > 0) {
      const double up = stepper_.up(value);
      const double down = stepper_.down(up);
      value = Sys::IsDefinitelyLess(up - value, value - down, kUlps) ? up : down;
    }
    // Conversion by the factor can miss a limit by the last digits; such a value is set to the
    // limit exactly.
    if (Sys::AlmostEqual(value, u.spanLow, kUlps)) value = u.spanLow;
    if (Sys::AlmostEqual(value, u.spanHigh, kUlps)) value = u.spanHigh;
    value = std::clamp(value, u.spanLow, u.spanHigh);

    SetRangeIfDifferent(span_, u.spanLow, u.spanHigh);
    SetRangeIfDifferent(seconds_, u.spanLow / u.factor, u.spanHigh / u.factor);
    if (span_.getUnit() != u.unit) span_.setUnit(static_cast<Sys::Unit::Type>(u.unit));
    // The seconds are taken from the snapped and clamped value, so both settings describe the same
    // span.
    seconds_.setIfDifferent(value / u.factor);
    span_.setIfDifferent(value);
    AssignIfDifferent(unit_, u.unit);
  }

 private:
  EnumSettingBase& autoSpan_;
  DoubleSetting& span_;
  DoubleSetting& seconds_;
  EnumSettingBase& unit_;
  const Kdl::Common::DoubleStepper& stepper_;
};

// The counterpart for the centre position, which may be negative and uses a rounder in place of a
// stepper. That rounder belongs to the caller of BuildTvMediators and is reconfigured here for the
// current unit.
class EchoPatternCenterPositionMediator : public TvMediator {
 public:
  EchoPatternCenterPositionMediator(Setup& s, Kdl::Common::SingleRangeDoubleRounder& rounder)
      : TvMediator("EchoPatternSpanMediator"),
        autoSpan_(s.get<EnumSettingBase>(Row::EchoPatternAutoSpan)),
        centre_(s.get<DoubleSetting>(Row::EchoPatternCenterPosition)),
        seconds_(s.get<DoubleSetting>(Row::EchoPatternCenterPositionInSeconds)),
        unit_(s.get<EnumSettingBase>(Row::EchoPatternSpanUnit)),
        rounder_(rounder) {
    for (Setting* held : std::initializer_list<Setting*>{&autoSpan_, &centre_, &seconds_, &unit_}) {
      held->rangeChecked = false;
      watch(*held);
    }
  }

  void mediate(const SettingList& list, int mode) override {
    EchoUnit u = EchoUnitOf(unit_.getItem(), mode);
    // Has to come before any rounding, since the rounder still holds the configuration of the
    // previous unit.
    setRounder(u.unit);
    // The limit in miles does not fall on a rounding step: 372.82272 rounds to 372.823 and would
    // exceed the unrounded limit. Rounding the limits as well keeps the outermost position valid.
    if (u.unit == Sys::Unit::Mile) {
      u.centreLow = rounder_.round(u.centreLow);
      u.centreHigh = rounder_.round(u.centreHigh);
    }
    double value = changed(list, centre_) ? centre_.getValue() : u.factor * seconds_.getValue();
    value = rounder_.round(value);
    if (value < u.centreLow || value > u.centreHigh) {
      // Unlike the span, a strict commit refuses any value out of range here, whether it was
      // entered or converted.
      if (mode == 1) throw RangeError("Setting out of range.", 671);
      value = std::clamp(value, u.centreLow, u.centreHigh);
    }
    SetRangeIfDifferent(centre_, u.centreLow, u.centreHigh);
    SetRangeIfDifferent(seconds_, u.centreLow / u.factor, u.centreHigh / u.factor);
    if (centre_.getUnit() != u.unit) centre_.setUnit(static_cast<Sys::Unit::Type>(u.unit));
    seconds_.setIfDifferent(value / u.factor);
    centre_.setIfDifferent(value);
    AssignIfDifferent(unit_, u.unit);
  }

 private:
  // Sets the resolution for the unit: whole metres through a step of 1, thousandths of a mile and
  // billionths of a second through the multiplier. Step and multiplier are alternatives, so each
  // branch resets the one it does not use.
  void setRounder(uint32_t unit) {
    if (unit == Sys::Unit::Meter) {
      if (rounder_.scaled) rounder_.multiplier = 1;
      rounder_.scaled = false;
      rounder_.step = 1.0;
    } else {
      rounder_.scaled = true;
      rounder_.step = 0.0;
      rounder_.multiplier = unit == Sys::Unit::Mile ? 1000 : 1000000000;
    }
  }

  EnumSettingBase& autoSpan_;
  DoubleSetting& centre_;
  DoubleSetting& seconds_;
  EnumSettingBase& unit_;
  Kdl::Common::SingleRangeDoubleRounder& rounder_;
};

}  // namespace

// Builds the complete set and hands ownership to the caller. The mediators keep references to the
// setup and its settings, to the host and to the rounder, so all of these must outlive the
// returned vector. Construction already takes effect, as the constructors register watchers and
// switch off range checks; the setup must therefore hold all its settings by then.
std::vector<std::unique_ptr<Kdl::Common::Mediator>> BuildTvMediators(
    Setup& setup, SetupHost& host, Kdl::Common::SingleRangeDoubleRounder& echoRounder) {
  std::vector<std::unique_ptr<Kdl::Common::Mediator>> m;
  m.push_back(std::make_unique<ChannelNumberMediator>(setup));
  m.push_back(std::make_unique<OccupiedBandwidthMediator>(setup));
  m.push_back(std::make_unique<BwExtAutoProcessMediator>(setup));
  m.push_back(std::make_unique<SigInfoMediator>(setup));
  m.push_back(std::make_unique<PlpIdAutoProcessMediator>(setup));
  m.push_back(std::make_unique<CountMediator>("CellCountMediator", setup,
                                              Row::ConstellationDiagramCellCount));
  m.push_back(std::make_unique<FrequencyMediator>(setup));
  m.push_back(std::make_unique<DvbStandardMediator>(setup));
  m.push_back(std::make_unique<StandardNonCompliancyMediator>(setup));
  m.push_back(std::make_unique<TransducerMediator>(setup));
  m.push_back(std::make_unique<LogDetectorMediator>(setup));
  m.push_back(std::make_unique<AttenuationMediator>(setup));
  m.push_back(std::make_unique<AttenuationModeMediator>(setup));
  m.push_back(std::make_unique<RfInputMediator>(setup));
  m.push_back(std::make_unique<DirtyFlagMediator>(setup));
  m.push_back(std::make_unique<CountMediator>("SymbolCountMediator", setup,
                                              Row::ConstellationDiagramSymbolCount));
  m.push_back(std::make_unique<EchoPatternAutoCenterSpanMediator>(setup));
  m.push_back(std::make_unique<EchoPatternSpanMediator>(setup));
  m.push_back(std::make_unique<EchoPatternCenterPositionMediator>(setup, echoRounder));
  m.push_back(std::make_unique<AutoProcessEnableMediator>(setup));
  m.push_back(std::make_unique<ChannelAnalysisTypeMediator>(setup));
  m.push_back(std::make_unique<MeasurementModeMediator>(setup));
  m.push_back(std::make_unique<LongTermLogMeasMediator>(setup));
  m.push_back(std::make_unique<TvStandardMediator>(setup, host));
  return m;
}

}  // namespace Kdl::Ta::Dvb
