// The dataset library's TV limit-table and emission-mask families as the editors call them: one
// current object per family, a status written by every call (0 success), texts and paths in the
// code page (one the code page cannot hold is not passed: status 4).
//
// The limits of a limit table are named by one enumeration made from the library's own item
// list, so that the field table of the editor and the library's exports cannot drift apart.
#pragma once

#include <medax/exports_limittables.h>

#include <QString>
#include <cstdint>
#include <utility>

#include "modules/editors/semSegments.h"

namespace vdk {

class Libraries;

#define VDK_LT_ENUM(X, stem, side, kind, table, shape) stem##side,
enum class LtItem : uint8_t { MEDAX_LIMITTABLE_ITEMS(VDK_LT_ENUM, _) Count };
#undef VDK_LT_ENUM

class TvTableLibrary;

// Calls of the library in order, each given the status: once one has failed the rest are not
// made (and answer their type's default), so a sequence is checked once at its end.
class TvCalls {
 public:
  explicit TvCalls(TvTableLibrary& lib) : lib_(lib) {}
  template <class R, class... P, class... A>
  R operator()(R (TvTableLibrary::*call)(int16_t&, P...), A&&... args) {
    if (status) return R();
    return (lib_.*call)(status, std::forward<A>(args)...);
  }
  bool ok() const { return status == 0; }

  int16_t status = 0;

 private:
  TvTableLibrary& lib_;
};

class TvTableLibrary {
 public:
  explicit TvTableLibrary(Libraries& libs) : libs_(libs) {}

  // Why the library could not be bound ("" when it was).
  QString unboundReason() const { return unbound_; }

  // Limit tables (TV standard 0 DVB-T/H, 1 ISDB-T, 2 DVB-T2).
  void LimitTableClear(int16_t& status);
  void LimitTableSetTvStandard(int16_t& status, int16_t standard);
  void LimitTableLoadFile(int16_t& status, const QString& path);
  void LimitTableSaveFile(int16_t& status, const QString& path);
  QString LimitTableGetName(int16_t& status);
  QString LimitTableGetDescription(int16_t& status);
  void LimitTableSetName(int16_t& status, const QString& text);
  void LimitTableSetDescription(int16_t& status, const QString& text);
  uint8_t LimitTableGetPowerLevelUnit(int16_t& status);
  void LimitTableSetPowerLevelUnit(int16_t& status, uint8_t unit);
  bool LimitTableGetDemodulatorUnlocked(int16_t& status);
  void LimitTableSetDemodulatorUnlocked(int16_t& status, bool on);
  bool LimitTableGetFECUnlocked(int16_t& status);
  void LimitTableSetFECUnlocked(int16_t& status, bool on);
  // One limit side (layer 0 to 2 for the per-layer items, ignored by the others): its value
  // and whether it is switched off. Counts cross as whole numbers.
  void LimitTableGetLimit(int16_t& status, LtItem item, int16_t layer, double& value, bool& off);
  // Sets a limit side in use (off flag 0); a count is rounded, halves to even.
  void LimitTableSetLimit(int16_t& status, LtItem item, int16_t layer, double value);

  // A power level from one unit into another through the dataset library's y-value conversion
  // (base unit dBm, reference 0); the missing value when the library cannot be bound.
  double ConvertPower(double value, uint8_t fromUnit, uint8_t toUnit);

  // Emission masks (segment index 0 to 19).
  void SEMStandardLoadFile(int16_t& status, const QString& path);
  void SEMStandardSaveFile(int16_t& status, const QString& path);
  QString SEMStandardGetName(int16_t& status);
  QString SEMStandardGetDescription(int16_t& status);
  void SEMStandardSetName(int16_t& status, const QString& text);
  void SEMStandardSetDescription(int16_t& status, const QString& text);
  void SEMStandardSetType(int16_t& status, int16_t type);
  int16_t SEMStandardGetNrOfSegments(int16_t& status);
  void SEMStandardSetNrOfSegments(int16_t& status, int16_t count);
  // The numeric fields of a segment, and its mode.
  double SEMStandardGetField(int16_t& status, SemField field, int16_t segment);
  void SEMStandardSetField(int16_t& status, SemField field, int16_t segment, double value);
  int16_t SEMStandardGetLimitCheckMode(int16_t& status, int16_t segment);
  void SEMStandardSetLimitCheckMode(int16_t& status, int16_t segment, int16_t code);

 private:
  Libraries& libs_;
  QString unbound_;
};

}  // namespace vdk
