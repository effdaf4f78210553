// The parts that the converters of older-generation datasets share: the dataset header, the
// settings addressed by their stored names, the trace resampling, the table builders and the
// writer.
#pragma once

#include <medax/exports_plx3.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "Runtime/Unit.h"
#include "Serialization/Serializeable.h"
#include "datasets/SaDataset.h"
#include "setups/SettingsGroup.h"

namespace Kdl::Common {
class DatasetBase;
}

namespace Sys::SA {
class Spectrum;
}

namespace Kdl::SA {
class CableModelSetting;
class ChannelTableSetting;
class LimitLineSetting;
class SaMeasurementSettings;
class TransducerSetting;
}  // namespace Kdl::SA

namespace Kdl::Api::Plx3 {

// The header of every converted dataset, from the staged information.
void FillHeader(Kdl::Common::DatasetBase& header, const char* application);
// Writes the dataset as a current dataset file (atomic; an unwritable path raises WriteError).
void Write(Sys::Serialization::Serializeable& dataset, const std::string& path);

void ConvertDistanceToFault(const std::string& path, Plx3SettingsRecord& s);
void ConvertNetworkAnalyzer(const std::string& path, Plx3SettingsRecord& s,
                            const Plx3AuxRecord& r2);
void ConvertSpectrum(const std::string& path, Plx3SettingsRecord& s, const Plx3AuxRecord& r2,
                     Plx3TableRecord& l2, Plx3TableRecord& l1, Plx3TableRecord& t1,
                     Plx3TableRecord& t2);

// A setting of the group by its stored name: the first, in building order, whose member path
// starts with `under`. std::logic_error when there is none.
Kdl::Common::Setting& Named(const Kdl::SA::SettingsGroup& group, std::string_view name,
                            std::initializer_list<int> under = {});

// Assignments through the settings' own mutators. An item beyond the enumeration's items, or a
// range item beyond the setting's list of ranges, leaves the setting as it is.
void SetValue(const Kdl::SA::SettingsGroup& g, std::string_view name, double value,
              std::initializer_list<int> under = {});
// Unit first, then the value.
void SetValueIn(const Kdl::SA::SettingsGroup& g, std::string_view name, uint32_t unit, double value,
                std::initializer_list<int> under = {});
void SetItem(const Kdl::SA::SettingsGroup& g, std::string_view name, uint32_t item,
             std::initializer_list<int> under = {});
void SetBool(const Kdl::SA::SettingsGroup& g, std::string_view name, bool value,
             std::initializer_list<int> under = {});
void SetUnsigned(const Kdl::SA::SettingsGroup& g, std::string_view name, uint32_t value,
                 std::initializer_list<int> under = {});
void SetRangeItem(const Kdl::SA::SettingsGroup& g, std::string_view name, uint32_t item,
                  std::initializer_list<int> under = {});
uint32_t ItemOf(const Kdl::SA::SettingsGroup& g, std::string_view name,
                std::initializer_list<int> under = {});
double ValueOf(const Kdl::SA::SettingsGroup& g, std::string_view name,
               std::initializer_list<int> under = {});

// The staged trace resampled onto the trace's 631 points: its state flag set, every y series
// used valid, channel 0 from the first old y series (or the second with `swap`), channel 1
// from the other.
void FillTrace(Sys::SA::Spectrum& trace, const Plx3SettingsRecord& s, bool swap);

// The table builders: each fills the setting from the record.
void BuildCableModel(Kdl::SA::CableModelSetting& setting, const Plx3TableRecord& record);
void BuildLimitLine(uint32_t index, Kdl::SA::LimitLineSetting& setting,
                    Kdl::SA::SaLimitLineDOB& line, const Plx3TableRecord& record);
void BuildTransducer(Kdl::SA::TransducerSetting& setting, const Plx3TableRecord& record);
void BuildIsoTransducer(Kdl::SA::TransducerSetting& setting, const Plx3TableRecord& x,
                        const Plx3TableRecord& y, const Plx3TableRecord& z);
void BuildStandard(uint32_t kind, Kdl::SA::SaMeasurementSettings& measurement,
                   const Plx3TableRecord& record);
void BuildChannelTable(Kdl::SA::ChannelTableSetting& setting, const Plx3TableRecord& record);

// The rows of a table record that count: its count, 0 when negative; above 300, std::length_error.
size_t PointCount(const Plx3TableRecord& record);

}  // namespace Kdl::Api::Plx3
