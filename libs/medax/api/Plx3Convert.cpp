// The conversion of an older-generation dataset: the dispatch on the old measurement mode, the
// dataset header from the staged information, the settings by name, the trace, the power meter
// and the writer.
#include "api/Plx3Convert.h"

#include <platform/text.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Serialization/Errors.h"
#include "Serialization/File.h"
#include "api/Frame.h"
#include "api/Plx3.h"
#include "datasets/PmDataset.h"
#include "setups/UnitMappings.h"

namespace Kdl::Api::Plx3 {

namespace ser = Sys::Serialization;

namespace {

// A staged 8-bit text as the header's wide text: at most 15 characters, Windows-1252.
std::u16string HeaderText(const char* field, size_t size) {
  return platform::text::Cp1252ToUtf16(FieldText(field, size).substr(0, 15));
}

template <class S>
S& NamedAs(const Kdl::SA::SettingsGroup& g, std::string_view name,
           std::initializer_list<int> under) {
  Kdl::Common::Setting& setting = Named(g, name, under);
  auto* typed = dynamic_cast<S*>(&setting);
  if (!typed) throw std::logic_error("Setting " + std::string(name) + " is of another kind");
  return *typed;
}

}  // namespace

void FillHeader(Kdl::Common::DatasetBase& header, const char* application) {
  const Plx3TableRecord& info = StagedRecords().info;
  header.setApplicationName(application);
  // A negative number is stored as the unsigned number of the same 32-bit pattern.
  const auto number = [&](int k) {
    return static_cast<uint32_t>(static_cast<int32_t>(info.headerNumbers[k]));
  };
  header.setUnsigned20(number(0));
  header.setUnsigned21(number(1));
  header.setUnsigned22(number(2));
  header.setUnsigned23(number(3));
  header.setUnsigned24(number(4));
  header.setUnsigned25(number(5));
  header.setWstring12(HeaderText(info.name, sizeof info.name));
  header.setWstring10(HeaderText(info.description, sizeof info.description));
  header.setWstring11(HeaderText(info.bandNames[0], sizeof info.bandNames[0]));
}

void Write(ser::Serializeable& dataset, const std::string& path) {
  ser::SaveFile(dataset, PathFromText(path), ser::kCreatorPlx4View);
}

namespace {

// The settings of a group by stored name, from a single walk: in building order, each with the
// member ids and the member positions from the group down to it, and a table of their names'
// hashes. A conversion looks up some hundred names in groups of up to 80 settings: one string
// comparison per lookup rather than one per setting before it. The table holds no pointers into
// the group it was made from: it serves every group of the same shape.
class GroupNames {
 public:
  struct Entry {
    std::string_view name;
    size_t hash;
    uint32_t pathBegin;
    uint32_t pathSize;
  };

  explicit GroupNames(const Kdl::SA::SettingsGroup& group) : shape_(group.shape()) {
    // Room for the largest group looked up (some 80 settings, 180 ids) at once: grown one
    // doubling at a time, the lists were copied some eight times for every group.
    entries_.reserve(128);
    ids_.reserve(256);
    positions_.reserve(256);
    // The position of the member visited next at each depth of the walk.
    std::vector<uint32_t> next;
    group.walk([&](const Kdl::SA::SettingsGroup::WalkItem& item) {
      const size_t depth = item.path.size();
      next.resize(depth);
      ++next[depth - 1];
      if (!item.setting) return;
      const auto begin = static_cast<uint32_t>(ids_.size());
      for (size_t k = 0; k < depth; ++k) {
        ids_.push_back(item.path[k].id);
        positions_.push_back(next[k] - 1);
      }
      const std::string_view name = item.setting->name;
      entries_.push_back({name, std::hash<std::string_view>{}(name), begin,
                          static_cast<uint32_t>(ids_.size()) - begin});
    });
    // Open addressing at most half full; a name's entries lie along its probe sequence in
    // building order, so the first match found is the first built.
    size_t slots = 16;
    while (slots < 2 * entries_.size()) slots *= 2;
    slots_.assign(slots, kEmpty);
    for (uint32_t k = 0; k < entries_.size(); ++k) {
      size_t slot = entries_[k].hash & (slots - 1);
      while (slots_[slot] != kEmpty) slot = (slot + 1) & (slots - 1);
      slots_[slot] = k;
    }
  }

  uint64_t shape() const { return shape_; }

  // The first setting of the name whose path starts with `under`.
  const Entry* find(std::string_view name, std::initializer_list<int> under) const {
    const size_t hash = std::hash<std::string_view>{}(name);
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hash & mask; slots_[slot] != kEmpty; slot = (slot + 1) & mask) {
      const Entry& e = entries_[slots_[slot]];
      if (e.hash == hash && e.name == name && e.pathSize >= under.size() &&
          std::equal(under.begin(), under.end(), ids_.begin() + e.pathBegin))
        return &e;
    }
    return nullptr;
  }

  // The entry's setting in `group`, a group of this table's shape; null if it is not there.
  const Kdl::Common::Setting* in(const Kdl::SA::SettingsGroup& group, const Entry& e) const {
    const Kdl::Common::Setting* setting =
        group.settingAt(std::span(positions_.data() + e.pathBegin, e.pathSize));
    return setting && setting->name == e.name.data() ? setting : nullptr;
  }

 private:
  static constexpr uint32_t kEmpty = ~0u;
  uint64_t shape_;
  std::vector<int> ids_;
  std::vector<uint32_t> positions_;  // beside ids_
  std::vector<Entry> entries_;
  std::vector<uint32_t> slots_;  // entry numbers, kEmpty where none
};

// The tables of the group shapes looked up on this thread. A conversion looks up some hundred
// names in the few groups of its new dataset, and every conversion builds the same groups: a
// walk of each group per conversion was a fifth of the converter's time beside the writing.
// Group shapes are as many as the kinds of groups built; the bound only guards the memory.
thread_local std::unordered_map<uint64_t, GroupNames> gNamesByShape;
constexpr size_t kShapesKept = 256;
// The table of the last lookup: a conversion looks up names in one group after another.
thread_local const GroupNames* gLastNames = nullptr;

const GroupNames& NamesOf(const Kdl::SA::SettingsGroup& group) {
  if (gLastNames && gLastNames->shape() == group.shape()) return *gLastNames;
  auto known = gNamesByShape.find(group.shape());
  if (known == gNamesByShape.end()) {
    gLastNames = nullptr;
    if (gNamesByShape.size() >= kShapesKept) gNamesByShape.clear();
    known = gNamesByShape.try_emplace(group.shape(), group).first;
  }
  gLastNames = &known->second;
  return known->second;
}

const Kdl::Common::Setting* Find(const Kdl::SA::SettingsGroup& group, std::string_view name,
                                 std::initializer_list<int> under) {
  const GroupNames& names = NamesOf(group);
  const GroupNames::Entry* e = names.find(name, under);
  if (!e) return nullptr;
  if (const Kdl::Common::Setting* setting = names.in(group, *e)) return setting;
  // Another group of the same shape number (a clash of the numbers): its own walk answers.
  const GroupNames own(group);
  e = own.find(name, under);
  return e ? own.in(group, *e) : nullptr;
}

}  // namespace

Kdl::Common::Setting& Named(const Kdl::SA::SettingsGroup& group, std::string_view name,
                            std::initializer_list<int> under) {
  const Kdl::Common::Setting* found = Find(group, name, under);
  if (!found) throw std::logic_error("No setting " + std::string(name));
  // The groups own their settings; the walk only hands them out as const.
  return const_cast<Kdl::Common::Setting&>(*found);
}

void SetValue(const Kdl::SA::SettingsGroup& g, std::string_view name, double value,
              std::initializer_list<int> under) {
  NamedAs<Kdl::Common::DoubleSettingBase>(g, name, under).set(value);
}

void SetValueIn(const Kdl::SA::SettingsGroup& g, std::string_view name, uint32_t unit, double value,
                std::initializer_list<int> under) {
  auto& setting = NamedAs<Kdl::Common::DoubleSetting>(g, name, under);
  setting.setUnit(static_cast<Sys::Unit::Type>(unit));
  setting.set(value);
}

void SetItem(const Kdl::SA::SettingsGroup& g, std::string_view name, uint32_t item,
             std::initializer_list<int> under) {
  auto& setting = NamedAs<Kdl::Common::EnumSettingBase>(g, name, under);
  if (item < setting.getItemCount()) setting.assign(item);
}

void SetBool(const Kdl::SA::SettingsGroup& g, std::string_view name, bool value,
             std::initializer_list<int> under) {
  NamedAs<Kdl::Common::BoolSetting>(g, name, under).set(value);
}

void SetUnsigned(const Kdl::SA::SettingsGroup& g, std::string_view name, uint32_t value,
                 std::initializer_list<int> under) {
  NamedAs<Kdl::Common::UnsignedIntegerSetting>(g, name, under).set(value);
}

void SetRangeItem(const Kdl::SA::SettingsGroup& g, std::string_view name, uint32_t item,
                  std::initializer_list<int> under) {
  auto& setting = NamedAs<Kdl::Common::EnumDoubleSettingBase>(g, name, under);
  if (item < setting.itemCount) setting.assign(setting.entry(item));
}

uint32_t ItemOf(const Kdl::SA::SettingsGroup& g, std::string_view name,
                std::initializer_list<int> under) {
  return NamedAs<Kdl::Common::EnumSettingBase>(g, name, under).getItem();
}

double ValueOf(const Kdl::SA::SettingsGroup& g, std::string_view name,
               std::initializer_list<int> under) {
  return NamedAs<Kdl::Common::DoubleSettingBase>(g, name, under).getValue();
}

void FillTrace(Sys::SA::Spectrum& trace, const Plx3SettingsRecord& s, bool swap) {
  const Plx3TraceRecord& old = StagedRecords().trace;
  constexpr size_t kOld = kPlx3Points;
  // Copied out of the packed record: its doubles need not be aligned.
  std::vector<double> tableX(kOld);
  std::vector<double> wide(kOld);
  std::vector<float> tableY[2] = {std::vector<float>(kOld), std::vector<float>(kOld)};
  std::memcpy(tableX.data(), old.x, kOld * sizeof(double));
  std::memcpy(wide.data(), old.y1, kOld * sizeof(double));
  for (size_t i = 0; i < kOld; ++i) tableY[0][i] = static_cast<float>(wide[i]);
  std::memcpy(wide.data(), old.y2, kOld * sizeof(double));
  for (size_t i = 0; i < kOld; ++i) tableY[1][i] = static_cast<float>(wide[i]);

  const double start = s.startFrequency;
  const double stop = s.stopFrequency;
  const double sweepTime = s.sweepTime;
  std::vector<double> grid(kGridPoints);
  for (size_t i = 0; i < kGridPoints; ++i) grid[i] = GridX(i, start, stop, sweepTime);

  const auto points =
      static_cast<uint32_t>(std::min<size_t>(kGridPoints, trace.getMaxNumberOfPoints()));
  std::vector<float> samples[2] = {std::vector<float>(kGridPoints),
                                   std::vector<float>(kGridPoints)};
  Interpolate(grid, samples[0], samples[1], tableX, tableY[swap ? 1 : 0], tableY[swap ? 0 : 1]);
  for (uint32_t channel = 0; channel < 2; ++channel) {
    auto& series = trace.getYSeries(channel);
    std::copy_n(samples[channel].begin(), points, series.getValues());
    series.setValid(true);
  }
  trace.setNumberOfPoints(points);
  trace.setValidPointCount(points);
  trace.setStateFlag(true);
}

size_t PointCount(const Plx3TableRecord& record) {
  const int16_t count = record.count;
  if (count > kPlx3Points) throw std::length_error("Too many points in a table");
  return count < 0 ? 0 : static_cast<size_t>(count);
}

namespace {

void ConvertPowerMeter(const std::string& path, const Plx3SettingsRecord& s,
                       const Plx3AuxRecord& r2) {
  Kdl::SA::PmDataset dataset;
  FillHeader(dataset.header, "PowerMeter");
  Kdl::SA::PmSetup& setup = *dataset.getSetup();
  const uint32_t unit = MapUnit(s.pmUnit);
  setup.getFrequency()->set(s.pmFrequency);
  setup.getPowerUnit()->assign(Kdl::SA::UnitTypeToPmPowerUnit(unit));
  setup.getExtFwdDispMode()->assign(Kdl::SA::UnitTypeToPmFwdDispMode(unit));
  setup.getReference()->set(s.pmReference);
  // An old code without a measuring time of its own (3) keeps the default, "Normal".
  SetItem(setup, "PmMeasTime", MapThreeLevels(s.pmMeasTime));
  setup.getRefOffset()->set(s.pmReferenceOffset);
  setup.getFwdMeasMode()->assign(MapThreeWay(r2.pmForwardMode));
  setup.getStandardExt()->assign(MapPmStandardExt(s.pmStandard));
  setup.getUserVbw()->assign(MapPmUserVbw(s.pmUserVbw));
  setup.getRflDispMode()->assign(Kdl::SA::UnitTypeToPmRflDispMode(MapUnit(s.pmReflectionDisplay)));
  dataset.getIdentifier()->setModel(
      static_cast<PmModel::Type>(MapPowerSensor(FieldText(s.powerSensor, sizeof s.powerSensor))));
  Write(dataset, path);
}

}  // namespace

int16_t Convert(const std::string& path, Plx3SettingsRecord& s, Plx3AuxRecord& r2,
                Plx3TableRecord& l2, Plx3TableRecord& l1, Plx3TableRecord& t1,
                Plx3TableRecord& t2) {
  int16_t result = kOk;
  try {
    switch (s.measurementMode) {
      case 3:
        ConvertPowerMeter(path, s, r2);
        break;
      case 6:
        ConvertDistanceToFault(path, s);
        break;
      case 2:
        ConvertNetworkAnalyzer(path, s, r2);
        break;
      case 1:
      case 4:
      case 5:
      case 7:
      case 11:
        ConvertSpectrum(path, s, r2, l2, l1, t1, t2);
        break;
      default:
        result = kUnsupported;
        break;
    }
  } catch (const ser::TypeMismatch&) {
    result = kTypeMismatch;
  } catch (const ser::ReadError&) {
    result = kReadError;
  } catch (const ser::PointerError&) {
    result = kPointerError;
  } catch (const std::exception& e) {
    KeepErrorText(e.what());
    result = kException;
  }
  ResetStaged();
  return result;
}

}  // namespace Kdl::Api::Plx3
