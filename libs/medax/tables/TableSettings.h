// The settings that hold a table or a standard inside a setup, so that it takes part in the
// setup's file form, transactions and observers like any other setting. The owning groups give
// the names ("ChannelTable", "HvmPrimaryTransducer", "DVBStandardSetting", ...) and the flags.
//
// Stored as the setting's composite: 0 the contained object (17, its table-file root without the
// file header, read in place with the object's own hooks, so an invalid standard fails the read
// of the whole setup), 1 the flag of the transducer and cable-model settings (0). After a read
// every table setting submits a change without a record (a transactional setting is marked
// changed in the open transaction); so do loadFile, clear and the flag setters.
//
// The contained objects are handed out by reference; the transducer and the standards are owned
// through std::unique_ptr, the channel table and the cable model are embedded. loadFile and
// saveFile are the table's own: a failed load leaves the table as it was. loadFile, clear and
// setEnabled on a read-only setting do nothing and report nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "Runtime/Unit.h"
#include "Settings/Setting.h"
#include "tables/ACPStandard.h"
#include "tables/CHPStandard.h"
#include "tables/CableModel.h"
#include "tables/ChannelTable.h"
#include "tables/DVBStandard.h"
#include "tables/OBWStandard.h"
#include "tables/SEMStandard.h"
#include "tables/Standard.h"
#include "tables/TDMAStandard.h"
#include "tables/Transducer.h"

namespace Kdl::SA {

// An embedded channel table, empty at construction; always valid.
class ChannelTableSetting : public Kdl::Common::Setting {
 public:
  ChannelTableSetting(const char* name, bool checkOnCommit, bool transactional);

  ChannelTable& getChannelTable() { return channelTable; }
  const ChannelTable& getChannelTable() const { return channelTable; }

  std::string getTableName() const { return channelTable.getName(); }
  std::string getTableDescription() const { return channelTable.getDescription(); }
  // A band holds the channel.
  bool isValidChannel(int32_t channel) const { return channelTable.isValidChannel(channel); }
  // The name of the band holding the channel, or of the band the table picks for the
  // frequency; "" when none.
  std::string getChannelName(int32_t channel) const;
  std::string getChannelNameAt(double frequency) const;
  // The centre frequency of the channel in the band holding it; std::out_of_range when no band
  // holds it.
  double getChannelFrequency(int32_t channel) const;
  // The channel the table computes for the frequency when its centre lies within 10000 Hz of
  // it (10 ulps tolerance), else -1.
  int32_t getChannelAt(double frequency) const;
  // The table has a band and a name: it is in use.
  bool hasTable() const;

  void saveFile(const std::filesystem::path& file) const;
  void loadFile(const std::filesystem::path& file);

  void registerMembers(Sys::Serialization::MemberMap& map) override;
  bool readMembersDirect(Sys::Serialization::Source& source) override;
  void afterUnserialize() override;

 private:
  ChannelTable channelTable;
};

// An owned transducer and an enable flag (off at construction).
class TransducerSetting : public Kdl::Common::Setting {
 public:
  // std::invalid_argument for a null transducer.
  TransducerSetting(const char* name, bool checkOnCommit, bool transactional,
                    std::unique_ptr<Sys::SA::Transducer> transducer);

  Sys::SA::Transducer& getTransducer() { return *transducer; }
  const Sys::SA::Transducer& getTransducer() const { return *transducer; }

  bool getEnabled() const { return enabled; }
  void setEnabled(bool value);
  // Whatever the read-only flag says (the older-generation conversion).
  void setEnabledUnchecked(bool value);
  // The transducer is valid and named.
  bool isUsable() const;
  bool isThreeDirectional() const { return transducer->getNrOfDirections() == 3; }
  std::u16string getTransducerName() const { return transducer->getName(); }
  std::u16string getTransducerDescription() const { return transducer->getDescription(); }
  Sys::Unit::Type getUnit() const { return transducer->getUnit(); }

  void saveFile(const std::filesystem::path& file) const;
  void loadFile(const std::filesystem::path& file);
  // Switches the setting off and removes every point of the transducer.
  void clear();

  // The transducer's validity.
  bool isValid() const override { return transducer->isValid(); }

  void registerMembers(Sys::Serialization::MemberMap& map) override;
  bool readMembersDirect(Sys::Serialization::Source& source) override;
  void afterUnserialize() override;

 private:
  std::unique_ptr<Sys::SA::Transducer> transducer;
  bool enabled = false;
};

// An embedded cable model and a used flag (off at construction); always named "CableModel".
class CableModelSetting : public Kdl::Common::Setting {
 public:
  CableModelSetting(bool checkOnCommit, bool transactional);

  CableModel& getCableModel() { return cableModel; }
  const CableModel& getCableModel() const { return cableModel; }

  bool isUsed() const { return used; }
  // The cable model's name while used, else "<none>".
  std::string getCableModelName() const;
  void markUsed();

  // While used the cable model's cached validity, otherwise whether it has no points.
  bool isValid() const override;

  void registerMembers(Sys::Serialization::MemberMap& map) override;
  void afterUnserialize() override;

 private:
  CableModel cableModel;
  bool used = false;
};

// An owned standard; valid when the standard is.
class StandardSetting : public Kdl::Common::Setting {
 public:
  Standard& getStandard() { return *standard; }
  const Standard& getStandard() const { return *standard; }

  bool isValid() const override { return standard->isValid(); }

  void registerMembers(Sys::Serialization::MemberMap& map) override;
  void afterUnserialize() override;

 protected:
  // std::invalid_argument for a null standard.
  StandardSetting(const char* name, bool checkOnCommit, bool transactional,
                  std::unique_ptr<Standard> standard);

  template <class S>
  S& standardAs() {
    return static_cast<S&>(*standard);
  }
  template <class S>
  const S& standardAs() const {
    return static_cast<const S&>(*standard);
  }

 private:
  std::unique_ptr<Standard> standard;
};

class CHPStandardSetting : public StandardSetting {
 public:
  // "CHPStandardSetting" with a new channel-power standard.
  CHPStandardSetting(bool checkOnCommit, bool transactional);

  CHPStandard& getStandard() { return standardAs<CHPStandard>(); }
  const CHPStandard& getStandard() const { return standardAs<CHPStandard>(); }

 protected:
  // For the adjacent-channel setting: its standard and name.
  CHPStandardSetting(std::unique_ptr<CHPStandard> standard, const char* name, bool checkOnCommit,
                     bool transactional);
};

class ACPStandardSetting : public CHPStandardSetting {
 public:
  // "ACPStandardSetting" with a new adjacent-channel standard.
  ACPStandardSetting(bool checkOnCommit, bool transactional);

  ACPStandard& getStandard() { return standardAs<ACPStandard>(); }
  const ACPStandard& getStandard() const { return standardAs<ACPStandard>(); }
};

class OBWStandardSetting : public StandardSetting {
 public:
  // "OBWStandardSetting" with a new occupied-bandwidth standard.
  OBWStandardSetting(bool checkOnCommit, bool transactional);

  OBWStandard& getStandard() { return standardAs<OBWStandard>(); }
  const OBWStandard& getStandard() const { return standardAs<OBWStandard>(); }
};

class TDMAStandardSetting : public StandardSetting {
 public:
  // "TDMAStandardSetting" with a new TDMA standard.
  TDMAStandardSetting(bool checkOnCommit, bool transactional);

  TDMAStandard& getStandard() { return standardAs<TDMAStandard>(); }
  const TDMAStandard& getStandard() const { return standardAs<TDMAStandard>(); }
};

class SEMStandardSetting : public StandardSetting {
 public:
  // "SEMStandardSetting" with a new emission-mask standard.
  SEMStandardSetting(bool checkOnCommit, bool transactional);

  SEMStandard& getStandard() { return standardAs<SEMStandard>(); }
  const SEMStandard& getStandard() const { return standardAs<SEMStandard>(); }
};

}  // namespace Kdl::SA

namespace Kdl::Ta::Dvb {

// A new digital-TV standard under the owner's name ("DVBStandardSetting", "Standard").
class DVBStandardSetting : public Kdl::SA::StandardSetting {
 public:
  DVBStandardSetting(const char* name, bool checkOnCommit, bool transactional);

  DVBStandard& getStandard() { return standardAs<DVBStandard>(); }
  const DVBStandard& getStandard() const { return standardAs<DVBStandard>(); }
  const std::u16string& getStandardName() const { return getStandard().getName(); }
  const std::u16string& getStandardDescription() const { return getStandard().getDescription(); }

  bool readMembersDirect(Sys::Serialization::Source& source) override;
};

}  // namespace Kdl::Ta::Dvb
