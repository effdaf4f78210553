// medax_tvdump FILE: what medax reads from a TV-analyzer dataset or a TV limit-table file.
//
// A dataset: every named setting of the setup as "name = value", the three limit tables, and
// the peak search over echo pattern 0 (the strongest peak and the next one after it). A
// limit-table file (.DVBLIM, .ISDLIM, .DVBT2LIM, or any file whose tag names a table): its name,
// flags and limits.

#include <platform/cli.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "Serialization/File.h"
#include "Settings/Settings.h"
#include "data/tv/EchoPatternPeakSearcher.h"
#include "setups/tv/Dataset.h"
#include "setups/tv/LimitTableSettings.h"
#include "setups/tv/LimitTables.h"
#include "tables/TableSettings.h"
#include "values/EnumSetting.h"

namespace {

using namespace Sys::Ta::Dvb;

std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// Finds the setting's kind by trying casts in turn; the first that fits decides the format. An
// object that fits none gives an empty string, so its line in the dump ends after the equals sign.
std::string ValueText(const Sys::Serialization::Serializeable& object) {
  std::ostringstream out;
  // Seventeen significant digits identify a double exactly, at the price of output such as
  // 0.10000000000000001 for 0.1.
  out.precision(17);
  if (auto* b = dynamic_cast<const Kdl::Common::BoolSetting*>(&object)) {
    out << (b->getValue() ? "true" : "false");
  } else if (auto* e = dynamic_cast<const Kdl::Common::EnumSettingBase*>(&object)) {
    out << "item " << e->getItem();
  } else if (auto* u = dynamic_cast<const Kdl::Common::UnsignedIntegerSetting*>(&object)) {
    out << u->getValue();
  } else if (auto* d = dynamic_cast<const Kdl::Common::DoubleSetting*>(&object)) {
    out << d->getValue() << ' ' << Sys::Unit::toString(d->getUnit());
  } else if (auto* l = dynamic_cast<const Kdl::Ta::Dvb::LimitTableSettingBase*>(&object)) {
    out << "table \"" << l->getName() << '"';
  } else if (auto* c = dynamic_cast<const Kdl::SA::ChannelTableSetting*>(&object)) {
    out << "channel table \"" << c->getTableName() << '"';
  } else if (auto* t = dynamic_cast<const Kdl::SA::TransducerSetting*>(&object)) {
    out << "transducer \"" << Narrow(t->getTransducerName()) << '"'
        << (t->getEnabled() ? " on" : " off");
  } else if (auto* s = dynamic_cast<const Kdl::Ta::Dvb::DVBStandardSetting*>(&object)) {
    out << "standard \"" << Narrow(s->getStandardName()) << '"';
  }
  return out.str();
}

// Formats one bound of a limit. A set second member means the bound is off, and its number is then
// left out.
template <class T>
std::string Side(const typename Limit<T>::Value& side) {
  if (side.second) return "off";
  std::ostringstream out;
  out.precision(10);
  out << side.first;
  return out.str();
}

// Prints "-" for a side the limit does not have enabled, as opposed to "off", which Side takes
// from the value itself.
template <class T>
void PrintLimit(const char* name, uint32_t id, const Limit<T>& limit) {
  std::cout << "  " << id << ' ' << name << ": low "
            << (limit.isLowEnabled() ? Side<T>(limit.getLow()) : "-") << ", high "
            << (limit.isHighEnabled() ? Side<T>(limit.getHigh()) : "-") << '\n';
}

// Both macros read whatever variable named table is in scope where the limit list is expanded, and
// ignore the list's further arguments.
#define TV_PRINT(Name, id, ...) PrintLimit(#Name, id, table.get##Name());
// The three layers share a name and differ in the printed number, which grows by 5 per layer: an
// id of 30 would give 30, 35 and 40.
#define TV_PRINT_LAYER(Name, id, ...)          \
  for (uint32_t layer = 0; layer < 3; ++layer) \
    PrintLimit(#Name, id + 5 * layer, table.get##Name(layer));

void PrintTable(const Limits_Common& table) {
  std::cout << "limit table \"" << table.getName() << "\" (" << table.getDescription() << "), unit "
            << Sys::Unit::toString(table.getPowerLevelUnit()) << ", demodulator unlocked "
            << table.getDemodulatorUnlocked() << ", FEC unlocked " << table.getFECUnlocked()
            << (table.isValid() ? ", valid" : ", not valid") << '\n';
  // These two come from the common base, so they are printed for every kind of table, ahead of the
  // limits of its own kind.
  PrintLimit("PowerLevel", 15, table.getPowerLevel());
  PrintLimit("CrestFactor", 24, table.getCrestFactor());
  if (auto* t = dynamic_cast<const Limits_DVBT_H*>(&table)) {
    // Shadows the parameter with the derived type, because the macros call getters on the name
    // table that the common base need not have.
    const auto& table = *t;
    SYS_TA_DVB_DVBTH_LIMITS(TV_PRINT)
  } else if (auto* i = dynamic_cast<const Limits_ISDB_T*>(&table)) {
    const auto& table = *i;
    SYS_TA_DVB_ISDBT_LIMITS(TV_PRINT)
    SYS_TA_DVB_ISDBT_LAYER_LIMITS(TV_PRINT_LAYER)
  } else if (auto* t2 = dynamic_cast<const Limits_DVBT2*>(&table)) {
    const auto& table = *t2;
    SYS_TA_DVB_DVBT2_LIMITS(TV_PRINT)
  }
}

// Loads the file as a D and prints it only if the kind reported by the loader is D's own. False
// means no output was made, so the caller can try another type; a loader exception passes through.
template <class D>
bool TryTable(const std::filesystem::path& file) {
  D table("LimitTable", 0, false);
  const LimitTableKind kind = LoadLimitTableFile(table, file);
  if (kind != table.kind()) return false;
  PrintTable(table);
  return true;
}

void DumpDataset(const std::filesystem::path& file) {
  auto dataset = std::make_unique<Kdl::Ta::Dvb::Dataset>();
  Sys::Serialization::LoadFile(*dataset, file);
  std::cout << "application \"" << dataset->header.getApplicationName() << "\"\n";
  Kdl::Ta::Dvb::Setup& setup = dataset->getSetup();
  // Rows without a setting name have nothing to print on the left of the equals sign and are
  // skipped.
  for (const Kdl::Ta::Dvb::CatalogueRow& r : Kdl::Ta::Dvb::Setup::Catalogue())
    if (r.name)
      std::cout << r.name << " = " << ValueText(setup.object(Kdl::Ta::Dvb::Setup::Row(r.row)))
                << '\n';
  using Row = Kdl::Ta::Dvb::Setup::Row;
  for (Row row : {Row::LimitTableDvbTH, Row::LimitTableIsdbT, Row::LimitTableDvbT2})
    PrintTable(*setup.get<Kdl::Ta::Dvb::LimitTableSettingBase>(row).getTable());

  MeasurementDOB& measurement = dataset->getMeasurement();
  const EchoPattern& echo = *measurement.EchoPattern(0);
  Kdl::Ta::Dvb::EchoPatternPeakSearcher searcher(0, 0, 1201, 500, 0.0f, 50.0f);
  // Converts seconds to microseconds, the unit in which the peak times are printed: a span of
  // 0.0002 s becomes 200.
  searcher.span = static_cast<float>(echo.getSpanInSeconds() * 1e6);
  searcher.center = static_cast<float>(echo.getCenterPositionInSeconds() * 1e6);
  searcher.update(measurement, 0);
  searcher.fillGaps();
  float time = 0, level = 0;
  if (!searcher.getFirstPeak(time, level)) {
    std::cout << "echo pattern 0: no peak\n";
    return;
  }
  std::cout << "echo pattern 0: first peak " << time << " us at " << level;
  float nextTime = 0, nextLevel = 0;
  // The search continues from the first peak's time. Finding no further peak is normal and just
  // ends the line.
  if (searcher.findNextPeak(time, nextTime, nextLevel))
    std::cout << ", next peak " << nextTime << " us at " << nextLevel;
  std::cout << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  const platform::cli::CommandLine line = platform::cli::Parse(argc, argv, {});
  // Help is tested before the parse error, so it wins when both are set.
  if (line.help)
    return platform::cli::Help(
        "usage: medax_tvdump FILE\n"
        "Prints a TV dataset or TV limit table in readable form.\n"
        "  -h, --help  print this help and end\n");
  if (!line.error.empty()) return platform::cli::Refuse("medax_tvdump", line.error);
  if (line.arguments.size() != 1) return platform::cli::Refuse("medax_tvdump", "one file expected");
  try {
    const std::filesystem::path file = line.arguments[0];
    // The first matching type prints and stops the chain. Only when all three return false is the
    // file read as a dataset; an exception from any attempt goes straight to the handler below.
    if (TryTable<Limits_DVBT_H_DOB>(file) || TryTable<Limits_ISDB_T_DOB>(file) ||
        TryTable<Limits_DVBT2_DOB>(file))
      return 0;
    DumpDataset(file);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", line.arguments[0].c_str(), e.what());
    return 1;
  }
  return 0;
}
