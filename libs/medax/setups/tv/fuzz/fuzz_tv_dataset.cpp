// Reads arbitrary bytes as a TV-analyzer dataset, reads its setup the way the exported getters
// do (every named setting, the limit tables, the markers and channel analyses), checks each
// setting, and writes back a sample of what read completely: a second read and write of that
// output must give the same bytes. Errors of the reader are fine; crashes, undefined behaviour and
// hangs are not.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Serialization/File.h"
#include "Settings/Settings.h"
#include "fuzz/ContainerIo.h"
#include "setups/tv/ChannelAnalysisSetup.h"
#include "setups/tv/Dataset.h"
#include "setups/tv/LimitTableSettings.h"
#include "setups/tv/MarkerSetups.h"

namespace {

namespace ser = Sys::Serialization;
using namespace Kdl::Ta::Dvb;
using Row = Setup::Row;

using medax_fuzz::Read;
using medax_fuzz::Write;

volatile double sink;

void UseSetup(Setup& setup, size_t pick) {
  for (Row row :
       {Row::LimitTableDvbTH, Row::LimitTableIsdbT, Row::LimitTableDvbT2, Row::LimitTableCurrent}) {
    auto& table = setup.get<LimitTableSettingBase>(row);
    sink = table.getName().size() + table.isValid() + table.isChanged() + table.hasName();
  }
  for (Row row : {Row::EchoPatternMarkers, Row::MERkMarkers, Row::ChannelAnalysisMarkers0,
                  Row::ChannelAnalysisMarkers1}) {
    auto& markers = setup.get<CommonMarkerSetup>(row);
    for (uint32_t i = 0; i < CommonMarkerSetup::kMarkers; ++i)
      sink = markers.getMarker(i).getEnabled().getItem() +
             markers.getMarker(i).getType().getValue() +
             markers.getMarker(i).getPosition().getValue();
    try {
      sink = markers.getMarker(markers.getSelectedMarker().getValue()).getPosition().getValue();
    } catch (const std::out_of_range&) {
    }
  }
  const uint32_t type = setup.get<Kdl::Common::EnumSettingBase>(Row::ChannelAnalysisType).getItem();
  auto& analysis = setup.get<ChannelAnalysis::CommonChannelAnalysisSetup>(
      type == 0 ? Row::ChannelAnalysis0 : Row::ChannelAnalysis1);
  for (uint32_t t = 0; t < 2; ++t)
    sink =
        analysis.getTrace(t).getRange().getValue() + analysis.getTrace(t).getTraceMode().getItem();
  try {
    sink = analysis.getSelectedTrace().getSweepCount().getValue();
  } catch (const std::out_of_range&) {
  }
  // Every named setting checked the way a commit checks it, taken by its row: looking each up by
  // name searched the catalogue once per setting, a tenth of an input's time. One name per input,
  // chosen by its size and last byte, is looked up and must give its row's setting.
  const auto& catalogue = Setup::Catalogue();
  const CatalogueRow& named = catalogue[pick % catalogue.size()];
  if (named.name && setup.find(named.name) != dynamic_cast<Kdl::Common::Setting*>(
                                                  &setup.object(static_cast<Row>(named.row))))
    std::abort();
  for (const CatalogueRow& r : catalogue) {
    if (!r.name) continue;
    auto* setting = dynamic_cast<Kdl::Common::Setting*>(&setup.object(static_cast<Row>(r.row)));
    sink = setting->isValid();
    try {
      setting->checkRange(1);
    } catch (const std::exception&) {
    }
    setting->checkRange(0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auto dataset = std::make_unique<Dataset>();
  const bool complete = Read(*dataset, bytes);
  if (complete && medax_fuzz::Sampled(bytes)) {
    const std::string first = Write(*dataset);
    auto again = std::make_unique<Dataset>();
    if (!Read(*again, first) || medax_fuzz::WriteStreamed(*again) != first) std::abort();
  }
  UseSetup(dataset->getSetup(), size + (size ? data[size - 1] : 0));
  return 0;
}
