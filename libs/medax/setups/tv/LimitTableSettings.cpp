/*
 * Answers questions about a limit table on behalf of a setting and registers the table for
 * storage. The public queries pass a fallback answer and a small function to one helper, which
 * does the null check and the locking.
 */
#include "setups/tv/LimitTableSettings.h"

#include "Serialization/Members.h"

namespace Kdl::Ta::Dvb {

template <class R, class F>
R LimitTableSettingBase::query(R none, F f) const {
  if (!table_ || !dataObject_) return none;
  // The lock lasts until the result has been built. R is returned by value, so a text is copied
  // while the table is still locked.
  Sys::DOB::ScopedReadLock lock(*dataObject_);
  lock.lock();
  return f(*table_);
}

std::string LimitTableSettingBase::getName() const {
  return query(std::string(), [](const Sys::Ta::Dvb::Limits_Common& t) { return t.getName(); });
}

std::string LimitTableSettingBase::getDescription() const {
  return query(std::string(),
               [](const Sys::Ta::Dvb::Limits_Common& t) { return t.getDescription(); });
}

bool LimitTableSettingBase::isValid() const {
  return query(false, [](const Sys::Ta::Dvb::Limits_Common& t) { return t.isValid(); });
}

bool LimitTableSettingBase::isChanged() const {
  return query(false, [](const Sys::Ta::Dvb::Limits_Common& t) { return t.isChanged(); });
}

bool LimitTableSettingBase::hasName() const {
  return query(false, [](const Sys::Ta::Dvb::Limits_Common& t) { return !t.getName().empty(); });
}

template <class D>
void LimitTableSetting<D>::registerMembers(Sys::Serialization::MemberMap& map) {
  // This is the table object of the derived class, which hides the base's pointer of the same
  // name.
  map.add(0, Sys::Serialization::Var(table_));
}

template class LimitTableSetting<Sys::Ta::Dvb::Limits_DVBT_H_DOB>;
template class LimitTableSetting<Sys::Ta::Dvb::Limits_ISDB_T_DOB>;
template class LimitTableSetting<Sys::Ta::Dvb::Limits_DVBT2_DOB>;

}  // namespace Kdl::Ta::Dvb
