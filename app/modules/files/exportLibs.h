// The exports' calls into the sweep drawing library, the dataset library and the sample blocks,
// bound at run time; a library that cannot be bound answers the invalid value or nothing.
#pragma once

#include "modules/files/exportCsv.h"

namespace vdk {

class Libraries;

class KxswpCsvLibrary : public CsvSweepLibrary {
 public:
  explicit KxswpCsvLibrary(Libraries& libs) : libs_(libs) {}
  int16_t NofYseries(const SwpSwRg& rg, int16_t kind) override;
  bool YvalueIsValid(double value) override;
  double ConvertDb(double dB, uint8_t toUnit) override;
  double ConvertYvalueToUnit(double value, int16_t fromUnit, int16_t baseUnit, double reference,
                             int16_t impedance, int16_t toUnit) override;
  std::optional<std::vector<uint8_t>> ReadBlock(GenElems block, int32_t count,
                                                int16_t elementSize) override;
  double ConvertToYvalue(double shown, uint8_t fromUnit) override;
  GenElems NewBlock(const std::vector<uint8_t>& bytes, int16_t elementSize) override;
  void FreeBlock(GenElems& block) override;

 private:
  Libraries& libs_;
};

}  // namespace vdk
