// The older-generation family of the exports: staging the records of an old dataset.
#include "api/Plx3.h"

#include <medax/medax.h>
#include <platform/guard.h>

#include <cstring>
#include <memory>
#include <string>

#include "api/Frame.h"

namespace Plx3 = Kdl::Api::Plx3;

namespace {

// A null source leaves the target as it was staged before; it does not clear it.
void StageTable(Plx3TableRecord& target, const Plx3TableRecord* source) {
  platform::Guard([&] {
    if (source) Plx3::Stage(target, *source);
  });
}

}  // namespace

// The staging exports leave their status parameter unnamed and never write it, so a caller learns
// nothing from it. The records wait in StagedRecords for the conversion.
extern "C" void DatasetConvertPLX3SaveDataSetInfoSA(int16_t*,
                                                    const Plx3TableRecord* info) noexcept {
  StageTable(Plx3::StagedRecords().info, info);
}

extern "C" void DatasetConvertPLX3SaveChannelTableSA(int16_t*,
                                                     const Plx3TableRecord* table) noexcept {
  StageTable(Plx3::StagedRecords().channelTable, table);
}

extern "C" void DatasetConvertPLX3SaveCableModelSA(int16_t*,
                                                   const Plx3TableRecord* table) noexcept {
  StageTable(Plx3::StagedRecords().cableModel, table);
}

extern "C" void DatasetConvertPLX3SaveStandardSA(int16_t*, const Plx3TableRecord* table) noexcept {
  StageTable(Plx3::StagedRecords().standard, table);
}

extern "C" void DatasetConvertPLX3SaveTraceDataSA(int16_t*, const Plx3TraceRecord* trace) noexcept {
  platform::Guard([&] {
    // Copies the full record size, so the caller must pass a complete trace record.
    if (trace) std::memcpy(&Plx3::StagedRecords().trace, trace, sizeof *trace);
  });
}

extern "C" void DatasetConvertPLX3SaveIsoAntennaSA(int16_t*, const Plx3TableRecord* a,
                                                   const Plx3TableRecord* b) noexcept {
  // The two antennas are staged independently: a null for one still lets the other be replaced.
  StageTable(Plx3::StagedRecords().isoAntenna1, a);
  StageTable(Plx3::StagedRecords().isoAntenna2, b);
}

extern "C" void DatasetConvertPLX3dataset(int16_t* status, const char* const* path,
                                          Plx3SettingsRecord* settings, Plx3AuxRecord* aux,
                                          Plx3TableRecord* l2, Plx3TableRecord* l1,
                                          Plx3TableRecord* t1, Plx3TableRecord* t2) noexcept {
  platform::Guard([&] {
    if (status) *status = Kdl::Api::kOk;
    // Receives the status as well, so a problem with the path text can already be recorded there.
    const std::string text = Kdl::Api::InText(status, path);
    Plx3AuxRecord noAux{};
    if (!settings) {
      Kdl::Api::KeepErrorText("no settings record");
      if (status) *status = Kdl::Api::kException;
      return;
    }
    // A table the caller leaves out reads as a zero record.
    auto none = std::make_unique<Plx3TableRecord[]>(4);
    // The missing tables get separate zero records, so no two of these arguments share storage.
    const int16_t result =
        Plx3::Convert(text, *settings, aux ? *aux : noAux, l2 ? *l2 : none[0], l1 ? *l1 : none[1],
                      t1 ? *t1 : none[2], t2 ? *t2 : none[3]);
    // A failed conversion always replaces the status. A successful one does so only if the status
    // is still kOk, so an earlier error from reading the path is not covered up.
    if (status && (result != Kdl::Api::kOk || *status == Kdl::Api::kOk)) *status = result;
  });
}
