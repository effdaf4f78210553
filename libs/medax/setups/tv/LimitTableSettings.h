// The limit tables as settings of the TV setup: one setting per family of standards owning its
// table, and "Limit Table Current", which refers to the table of the selected TV standard.
//
// A LimitTableSetting is stored as a composite with one member, 0: its table (code 17). The
// current setting stores nothing (an empty composite). The tables keep the data-object name
// "LimitsDOB" and the ids 194, 195, 196, in private blocks: two setups (or two program instances)
// must not reset each other's tables.
#pragma once

#include <cstdint>
#include <string>

#include "Runtime/DOB.h"
#include "Settings/Setting.h"
#include "setups/tv/LimitTables.h"

namespace Kdl::Ta::Dvb {

class LimitTableSettingBase : public Kdl::Common::Setting {
 public:
  using Setting::Setting;

  // Each query holds the table's read lock. A setting not pointed at a table answers the empty
  // name and description and false.
  std::string getName() const;
  std::string getDescription() const;
  bool isValid() const override;
  bool isChanged() const;
  bool hasName() const;

  const Sys::Ta::Dvb::Limits_Common* getTable() const { return table_; }
  Sys::DOB* getDataObject() const { return dataObject_; }

 protected:
  void pointAt(Sys::Ta::Dvb::Limits_Common* table, Sys::DOB* dataObject) {
    table_ = table;
    dataObject_ = dataObject;
  }

 private:
  template <class R, class F>
  R query(R none, F f) const;

  Sys::Ta::Dvb::Limits_Common* table_ = nullptr;
  Sys::DOB* dataObject_ = nullptr;
};

// The setting names and data-object ids of the three tables.
template <class D>
struct LimitTableSettingTraits;
template <>
struct LimitTableSettingTraits<Sys::Ta::Dvb::Limits_DVBT_H_DOB> {
  static constexpr const char* name = "Limit Table DVBT_H";
  static constexpr int32_t id = 194;
};
template <>
struct LimitTableSettingTraits<Sys::Ta::Dvb::Limits_ISDB_T_DOB> {
  static constexpr const char* name = "Limit Table ISDB_T";
  static constexpr int32_t id = 195;
};
template <>
struct LimitTableSettingTraits<Sys::Ta::Dvb::Limits_DVBT2_DOB> {
  static constexpr const char* name = "Limit Table DVBT2";
  static constexpr int32_t id = 196;
};

template <class D>
class LimitTableSetting final : public LimitTableSettingBase {
 public:
  static constexpr const char* kName = LimitTableSettingTraits<D>::name;
  static constexpr int32_t kDataObjectId = LimitTableSettingTraits<D>::id;

  LimitTableSetting(bool checkOnCommit, bool transactional)
      : LimitTableSettingBase(kName, checkOnCommit, transactional),
        table_("LimitsDOB", kDataObjectId, false) {
    pointAt(&table_, &table_);
    submitChange(nullptr);
  }
  ~LimitTableSetting() override { pointAt(nullptr, nullptr); }

  void registerMembers(Sys::Serialization::MemberMap& map) override;
  // A read is a change of the setting.
  void afterUnserialize() override { submitChange(nullptr); }

  D& table() { return table_; }
  const D& table() const { return table_; }

 private:
  D table_;
};

using DvbTHLimitTableSetting = LimitTableSetting<Sys::Ta::Dvb::Limits_DVBT_H_DOB>;
using IsdbTLimitTableSetting = LimitTableSetting<Sys::Ta::Dvb::Limits_ISDB_T_DOB>;
using DvbT2LimitTableSetting = LimitTableSetting<Sys::Ta::Dvb::Limits_DVBT2_DOB>;
extern template class LimitTableSetting<Sys::Ta::Dvb::Limits_DVBT_H_DOB>;
extern template class LimitTableSetting<Sys::Ta::Dvb::Limits_ISDB_T_DOB>;
extern template class LimitTableSetting<Sys::Ta::Dvb::Limits_DVBT2_DOB>;

class CurrentLimitTableSetting final : public LimitTableSettingBase {
 public:
  static constexpr const char* kName = "Limit Table Current";
  CurrentLimitTableSetting(bool checkOnCommit, bool transactional)
      : LimitTableSettingBase(kName, checkOnCommit, transactional) {}
  ~CurrentLimitTableSetting() override { pointAt(nullptr, nullptr); }

  void registerMembers(Sys::Serialization::MemberMap&) override {}

  // Refers to the table of `setting` from now on; a change of this setting.
  template <class D>
  void select(LimitTableSetting<D>& setting) {
    pointAt(&setting.table(), &setting.table());
    submitChange(nullptr);
  }
};

}  // namespace Kdl::Ta::Dvb
