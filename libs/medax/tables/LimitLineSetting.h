// A limit line inside a setup: an embedded LimitLine and an on/off flag. The line groups of the
// spectrum-analyzer and network-analyzer setups own two of them ("LimitLine[0]", "LimitLine[1]").
//
// Stored as the setting's composite: 0 the line (17; an invalid line fails the read with
// ReadError "Invalid limit line"), 1 enabled (0).
//
// Only setEnabled, reset and reading submit a change (without a record: a transactional setting
// is marked changed in the open transaction). setLimitType, loadLimitLine and edits through
// getLimitLine do not. The setting never reports itself invalid.
#pragma once

#include <filesystem>

#include "Settings/Setting.h"
#include "tables/LimitLine.h"

namespace Kdl::SA {

class LimitLineSetting : public Kdl::Common::Setting {
 public:
  // Both flags set.
  explicit LimitLineSetting(const char* name);
  LimitLineSetting(const char* name, bool checkOnCommit, bool transactional);

  LimitLine& getLimitLine() { return limitLine; }
  const LimitLine& getLimitLine() const { return limitLine; }

  bool isEnabled() const { return enabled; }
  void setEnabled(bool v);
  // Clears the line and switches the setting off.
  void reset();

  std::string getLimitLineName() const { return limitLine.getName(); }
  Sys::Unit::Type getXUnit() const { return limitLine.getXUnit(); }
  Sys::Unit::Type getYUnit() const { return limitLine.getYUnit(); }
  XScaling::Type getXScale() const { return limitLine.getXScale(); }
  LimitType::Type getLimitType() const { return limitLine.getLimitType(); }
  bool isLimitLineValid() const { return limitLine.isValid(); }
  bool isEmpty() const { return limitLine.getNumberOfPoints() == 0; }
  double getLimitValue(double x) const { return limitLine.getLimitValue(x); }

  void setLimitType(LimitType::Type type) { limitLine.setLimitType(type); }
  // LimitLine::loadFile: the line is replaced only when the whole file reads and validates.
  void loadLimitLine(const std::filesystem::path& file) { limitLine.loadFile(file); }

  void registerMembers(Sys::Serialization::MemberMap& map) override;
  void afterUnserialize() override;

 private:
  LimitLine limitLine;
  bool enabled = false;
};

}  // namespace Kdl::SA
