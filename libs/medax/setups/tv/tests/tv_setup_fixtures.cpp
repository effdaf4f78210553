/*
 * Fills a TV setup, its limit tables and whole datasets with values computed from the catalogue
 * row or limit id, so equal input gives equal content and a test can recompute what it expects.
 * FillSetup walks the catalogue and picks a filler by the dynamic type of each object, with Move
 * for plain settings. Limit tables take one path whether they sit in a setup or stand alone:
 * FillLimitTable, then the FillStandardPart overload of their kind, then FillLimit. FillDataset
 * adds header, measurement and MPEG data, and DatasetBytes and WriteDatasetFixture serialize that
 * same dataset to memory or to a file.
 */
#include "tv_setup_fixtures.h"

#include <sstream>
#include <string>

#include "Serialization/File.h"
#include "Settings/EnabledItems.h"
#include "Settings/Settings.h"
#include "setups/tv/ChannelAnalysisSetup.h"
#include "setups/tv/LimitTableSettings.h"
#include "setups/tv/MarkerSetups.h"
#include "tables/TableSettings.h"
#include "tv_fixtures.h"
#include "values/EnumSetting.h"

namespace tv_setup_fixtures {

namespace {

using namespace Kdl::Ta::Dvb;
using Sys::Ta::ErrorRateType;

// The value of a number setting of row `row`: within its range, never its initial end.
double Between(double minimum, double maximum, uint32_t row) {
  // The eighths run from 1/8 to 7/8 and repeat every seven rows. Row 9 in the range 0 to 80 gives
  // 9 % 7 + 1 = 3, so 30.
  return minimum + (maximum - minimum) * (row % 7 + 1) / 8;
}

// Tries the concrete setting types in turn and leaves a setting of none of these types as it was.
void Move(Kdl::Common::Setting& setting, uint32_t row) {
  if (auto* b = dynamic_cast<Kdl::Common::BoolSetting*>(&setting)) {
    b->set(!b->getValue());
  } else if (auto* e = dynamic_cast<Kdl::Common::EnumSettingBase*>(&setting)) {
    e->assign(Kdl::Common::NextEnabledItem(true, e->getEnabledItems(), e->getItem()));
  } else if (auto* u = dynamic_cast<Kdl::Common::UnsignedIntegerSetting*>(&setting)) {
    // The span is 64 bits wide because a full 32-bit range times 7 would overflow 32 bits. With
    // the range 10 to 20, row 8 gives 10 + 10 * 2 / 8 = 12.
    const uint64_t span = uint64_t{u->getMaximum()} - u->getMinimum();
    u->set(static_cast<uint32_t>(u->getMinimum() + span * (row % 7 + 1) / 8));
  } else if (auto* i = dynamic_cast<Kdl::Common::IntegerSetting*>(&setting)) {
    // Signed integers stay 1 to 3 above their minimum whatever the maximum is: row 4 gives minimum
    // + 2.
    i->assign(i->getMinimum() + static_cast<int32_t>(row % 3) + 1);
  } else if (auto* d = dynamic_cast<Kdl::Common::DoubleSetting*>(&setting)) {
    // A maximum above 1e300 counts as no limit, since an eighth of such a range would be a
    // useless, huge value. Row 12 then gives 12.25, which a double holds exactly.
    const bool unbounded = d->getMaximum() > 1e300;
    d->set(unbounded ? row + 0.25 : Between(d->getMinimum(), d->getMaximum(), row));
  }
}

// Sets just the sides that are enabled, so a limit with one side keeps its other side untouched.
template <class T>
void FillLimit(Sys::Ta::Dvb::Limit<T>& limit, uint32_t id) {
  if constexpr (std::is_same_v<T, ErrorRateType>) {
    // The two parts stay within 15 to 94 and 3 to 11. Id 85 gives 15 + 5 = 20 and 3 + 4 = 7.
    if (limit.isHighEnabled()) limit.setHigh(ErrorRateType(15 + id % 80, 3 + id % 9), false);
  } else {
    // Both sides move inwards by the same step. Id 15 with a resolution of 0.1 gives 1.6, so low
    // is minimum + 1.6 and high is maximum - 1.6.
    const T step = static_cast<T>(limit.getResolution() * (id + 1));
    if (limit.isLowEnabled()) limit.setLow(static_cast<T>(limit.getMinimum() + step), false);
    if (limit.isHighEnabled()) limit.setHigh(static_cast<T>(limit.getMaximum() - step), false);
  }
}

// Applied to each entry of a limit list macro; it expands to code that uses the name `table`, so
// the enclosing function must call its parameter that.
#define TV_FILL_LIMIT(Name, id, ...) FillLimit(table.get##Name(), id);
// Ids are spaced by 5 per layer, so a limit with id 30 uses 30, 35 and 40 and its layers get
// different values.
#define TV_FILL_LAYER(Name, id, ...) \
  for (uint32_t layer = 0; layer < 3; ++layer) FillLimit(table.get##Name(layer), id + 5 * layer);

// The overload is chosen at compile time, so callers must first cast the common table to its real
// kind.
void FillStandardPart(Sys::Ta::Dvb::Limits_DVBT_H& table) {
  SYS_TA_DVB_DVBTH_LIMITS(TV_FILL_LIMIT)
}
void FillStandardPart(Sys::Ta::Dvb::Limits_ISDB_T& table) {
  SYS_TA_DVB_ISDBT_LIMITS(TV_FILL_LIMIT)
  SYS_TA_DVB_ISDBT_LAYER_LIMITS(TV_FILL_LAYER)
}
void FillStandardPart(Sys::Ta::Dvb::Limits_DVBT2& table) {
  SYS_TA_DVB_DVBT2_LIMITS(TV_FILL_LIMIT)
}

void FillMarkers(CommonMarkerSetup& setup, uint32_t row) {
  // Echo pattern positions are in seconds, so they are scaled to microseconds: row 3, marker 2
  // gives 3.5e-6.
  const double scale = dynamic_cast<EchoPatternMarkerSetup*>(&setup) ? 1e-6 : 1.0;
  for (uint32_t i = 0; i < CommonMarkerSetup::kMarkers; ++i) {
    auto& marker = setup.getMarker(i);
    marker.getEnabled().assign(i % 2);
    marker.getType().set(i);
    marker.getPosition().set((row + i * 0.25) * scale);
  }
  setup.getCurrentMarker().getEnabled().assign(1);
  setup.getCurrentMarker().getPosition().set(row * scale);
  setup.getSelectedMarker().set(3);
  setup.getNumberOfActiveMarkers().assign(3);
  // The visibility set here lives in memory alone, as it is not part of the stored form; the
  // marker view list is stored.
  if (auto* ca = dynamic_cast<ChannelAnalysisMarkerSetup*>(&setup)) {
    ca->getMarkerViewList().set(true);
    ca->getVisibleMarker(1).assign(0);
  }
}

// Neighbouring eighths keep the values of one trace apart: row 0 puts trace 0 at 1/8 and 2/8,
// trace 1 at 2/8 and 3/8.
void FillChannelAnalysis(ChannelAnalysis::CommonChannelAnalysisSetup& setup, uint32_t row) {
  for (uint32_t t = 0; t < 2; ++t) {
    auto& trace = setup.getTrace(t);
    trace.getReference().set(
        Between(trace.getReference().getMinimum(), trace.getReference().getMaximum(), row + t));
    trace.getRange().set(
        Between(trace.getRange().getMinimum(), trace.getRange().getMaximum(), row + t + 1));
    trace.getDetector().assign(t + 1);
    trace.getTraceMode().assign(2 + t);
    trace.getSweepCount().set(20 + t);
  }
  setup.getTraceData().selectTrace(1);
  setup.getTraceData().getAutoRange().set(false);
}

}  // namespace

// Ids 15 and 24 belong to the two limits that every kind shares. The dynamic type then decides the
// name and the remaining limits.
void FillLimitTable(Sys::Ta::Dvb::Limits_Common& table) {
  FillLimit(table.getPowerLevel(), 15);
  FillLimit(table.getCrestFactor(), 24);
  table.setDemodulatorUnlocked(true);
  table.setPowerLevelUnit(Sys::Unit::dBuV);
  if (auto* t = dynamic_cast<Sys::Ta::Dvb::Limits_DVBT_H*>(&table)) {
    table.setName("Limits DVB-T/H");
    FillStandardPart(*t);
  } else if (auto* i = dynamic_cast<Sys::Ta::Dvb::Limits_ISDB_T*>(&table)) {
    table.setName("Limits ISDB-T");
    FillStandardPart(*i);
  } else if (auto* t2 = dynamic_cast<Sys::Ta::Dvb::Limits_DVBT2*>(&table)) {
    table.setName("Limits DVB-T2");
    table.setFECUnlocked(true);
    FillStandardPart(*t2);
  }
  table.setDescription("From formulas");
}

void FillSetup(Setup& setup) {
  for (const CatalogueRow& r : Setup::Catalogue()) {
    // A negative file id marks a row that has no place in the file, so it keeps its initial value.
    if (r.fileId < 0) continue;
    auto& object = setup.object(static_cast<Setup::Row>(r.row));
    const std::string name = "Table " + std::to_string(r.row);
    // The first matching cast wins, so the general Setting branch must stay last or it could take
    // objects that need their own filler.
    if (auto* markers = dynamic_cast<CommonMarkerSetup*>(&object)) {
      FillMarkers(*markers, r.row);
    } else if (auto* analysis =
                   dynamic_cast<ChannelAnalysis::CommonChannelAnalysisSetup*>(&object)) {
      FillChannelAnalysis(*analysis, r.row);
    } else if (auto* limits = dynamic_cast<LimitTableSettingBase*>(&object)) {
      // getTable() gives read access only; the cast lets the table be filled in place.
      FillLimitTable(const_cast<Sys::Ta::Dvb::Limits_Common&>(*limits->getTable()));
    } else if (auto* channels = dynamic_cast<Kdl::SA::ChannelTableSetting*>(&object)) {
      // A named table is stored only with its bands: channels 5 to 9 from 100 MHz, 1 MHz apart.
      Kdl::SA::ChannelTable& table = channels->getChannelTable();
      Kdl::SA::FrequencyBand band;
      band.setName("B");
      band.setFirstChannel(5);
      band.setNumberOfChannels(5);
      band.setFirstCenterFrequency(1e8);
      band.setSpacing(1e6);
      table.insertBand(band);
      table.setName(name);
    } else if (auto* transducer = dynamic_cast<Kdl::SA::TransducerSetting*>(&object)) {
      // A named transducer is stored only when valid: one direction of two points, in dB.
      auto& t = transducer->getTransducer();
      t.setNrOfDirections(1);
      t.insertPoint({1e6, 0}, 0);
      t.insertPoint({2e6, 1}, 0);
      t.setUnit(Sys::Unit::dB);
      // Widening char by char is correct because the name is plain ASCII.
      t.setName(std::u16string(name.begin(), name.end()));
      transducer->setEnabled(true);
    } else if (auto* standard = dynamic_cast<DVBStandardSetting*>(&object)) {
      // A named standard is stored only when valid: DVB-T/H, 8 MHz channel.
      auto& st = standard->getStandard();
      st.setResolutionBandwidth(30000);
      st.setVideoBandwidth(100000);
      st.setSweepTime(0.1);
      st.setChannelBandwidth(8e6);
      st.setSpan(1e7);
      st.setName(std::u16string(name.begin(), name.end()));
    } else if (auto* setting = dynamic_cast<Kdl::Common::Setting*>(&object)) {
      Move(*setting, r.row);
    }
  }
}

void FillDataset(Dataset& dataset) {
  dataset.header.setApplicationName("DVB_TH_Receiver");
  dataset.header.setUnsigned20(2026);
  FillSetup(dataset.getSetup());
  medax_tv_fixtures::FillMeasurement(dataset.getMeasurement());
  medax_tv_fixtures::FillMpeg(dataset.getMpeg());
}

std::string DatasetBytes() {
  // The dataset is freed on return, and the bytes are all that remains.
  auto dataset = std::make_unique<Dataset>();
  FillDataset(*dataset);
  return medax_tv_fixtures::ContainerBytes(*dataset);
}

void WriteDatasetFixture(const std::filesystem::path& file) {
  auto dataset = std::make_unique<Dataset>();
  FillDataset(*dataset);
  Sys::Serialization::SaveFile(*dataset, file, Sys::Serialization::kCreatorPlx4View);
}

// The concrete table types pass through the same dynamic type choice as the tables of a setup, so
// both get equal limits.
void WriteLimitTableFixtures(const std::filesystem::path& folder) {
  Sys::Ta::Dvb::Limits_DVBT_H_DOB dvb("LimitTable", 1, false);
  Sys::Ta::Dvb::Limits_ISDB_T_DOB isdb("LimitTable", 1, false);
  Sys::Ta::Dvb::Limits_DVBT2_DOB t2("LimitTable", 1, false);
  FillLimitTable(dvb);
  FillLimitTable(isdb);
  FillLimitTable(t2);
  Sys::Ta::Dvb::SaveLimitTableFile(dvb, folder / "limits.DVBLIM");
  Sys::Ta::Dvb::SaveLimitTableFile(isdb, folder / "limits.ISDLIM");
  Sys::Ta::Dvb::SaveLimitTableFile(t2, folder / "limits.DVBT2LIM");
}

}  // namespace tv_setup_fixtures
