// Consistency checks. Callers state what they rely on; the checks have no effect at all (no
// message, no log, no stop) and callers must not depend on any.
#pragma once

#include <QString>

namespace vdk::debug {

inline void DbgAssert(bool /*condition*/, const QString& /*procedure*/) {}
inline void DbgFail(const QString& /*procedureOrReason*/) {}
// The stored name of a failing procedure; nothing stores one.
inline QString DbgGetFunction() {
  return {};
}

}  // namespace vdk::debug
