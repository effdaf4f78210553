// The older-generation family of the exports: staging the records of an old dataset.
#include "api/Plx3.h"

#include <medax/medax.h>
#include <platform/guard.h>

#include <cstring>

namespace Plx3 = Kdl::Api::Plx3;

namespace {

void StageTable(Plx3TableRecord& target, const Plx3TableRecord* source) {
  platform::Guard([&] {
    if (source) Plx3::Stage(target, *source);
  });
}

}  // namespace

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
    if (trace) std::memcpy(&Plx3::StagedRecords().trace, trace, sizeof *trace);
  });
}

extern "C" void DatasetConvertPLX3SaveIsoAntennaSA(int16_t*, const Plx3TableRecord* a,
                                                   const Plx3TableRecord* b) noexcept {
  StageTable(Plx3::StagedRecords().isoAntenna1, a);
  StageTable(Plx3::StagedRecords().isoAntenna2, b);
}
