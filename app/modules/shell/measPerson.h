// The person responsible for the measurements (the operator) and the four names used before:
// kept in the settings file and written into every register that is initialised.
#pragma once

#include <QString>
#include <array>

namespace vdk {

class Ini;

// Position 0 is the current name, 1 to 4 earlier names, most recent first; "" means no name.
using MeasPersonList = std::array<QString, 5>;

// The list after making `name` current: an empty name changes nothing; otherwise the name comes
// first and the old entries that differ from it follow in order while there is room.
MeasPersonList MpWithPerson(const MeasPersonList& list, const QString& name);

// The longest operator name (the register's operator field).
inline constexpr int kMeasPersonMaxLength = 32;

class MeasPerson {
 public:
  explicit MeasPerson(Ini& ini) : ini_(ini) {}

  void MpReadIni(const QString& iniFile);
  void MpWriteIni(const QString& iniFile) const;
  void MpSetPerson(const QString& name) { list_ = MpWithPerson(list_, name); }
  QString MpGetPerson() const { return list_[0]; }
  const MeasPersonList& list() const { return list_; }

 private:
  Ini& ini_;
  MeasPersonList list_;
};

}  // namespace vdk
