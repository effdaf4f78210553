/*
 * Wraps an embedded limit line and its on/off flag as a setting, storing both as members and
 * submitting a change after setEnabled, reset or a read.
 */
#include "tables/LimitLineSetting.h"

#include "Serialization/Members.h"

namespace Kdl::SA {

namespace ser = Sys::Serialization;

LimitLineSetting::LimitLineSetting(const char* name) : LimitLineSetting(name, true, true) {}

LimitLineSetting::LimitLineSetting(const char* name, bool checkOnCommit, bool transactional)
    : Setting(name, checkOnCommit, transactional) {}

void LimitLineSetting::setEnabled(bool v) {
  enabled = v;
  // Submitted even when v equals the old value.
  submitChange(nullptr);
}

void LimitLineSetting::reset() {
  limitLine.clear();
  enabled = false;
  // One submission follows both writes, so the change covers the cleared line and the flag
  // together.
  submitChange(nullptr);
}

void LimitLineSetting::registerMembers(ser::MemberMap& map) {
  map.add(0, ser::Var(limitLine));
  map.add(1, ser::Var(enabled));
}

void LimitLineSetting::afterUnserialize() {
  submitChange(nullptr);
}

}  // namespace Kdl::SA
