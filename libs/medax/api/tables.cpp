// The table-file families of the exports: cable model, channel table, limit line and transducer,
// each on one current object of the process.
#include <medax/medax.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "api/Families.h"
#include "tables/CableModel.h"
#include "tables/ChannelTable.h"
#include "tables/LimitLine.h"
#include "tables/Transducer.h"

namespace Api = Kdl::Api;
namespace F = Kdl::Api::Families;

namespace {

// A function-local static, built by the first call that needs it and then kept for the process.
// Setters, inserts, load and save act on this same object, so its state carries over from one
// export to the next.
Kdl::SA::CableModel& CurrentCableModel() {
  static Kdl::SA::CableModel model;
  return model;
}

Kdl::SA::ChannelTable& CurrentChannelTable() {
  static Kdl::SA::ChannelTable table;
  return table;
}

Kdl::SA::LimitLine& CurrentLimitLine() {
  static Kdl::SA::LimitLine line;
  return line;
}

// Unlike the other three, this class takes a constructor argument and works with wide strings,
// which is why its text exports use GetWideText and InWideString.
Sys::SA::Transducer& CurrentTransducer() {
  static Sys::SA::Transducer transducer(1);
  return transducer;
}

// The scratch points of a transducer row, one per direction x, y, z.
std::array<Sys::SA::Transducer::Point, 3>& TransducerNewPoints() {
  // Kept between calls because one row is built by several exports: the frequency goes into x, the
  // factors into y, and TransducerTableInsertPoint copies the result into the table. Neither the
  // insert nor TransducerTableClear resets the points, so a factor that is not set again is
  // repeated in the next row.
  static std::array<Sys::SA::Transducer::Point, 3> points{};
  return points;
}

int16_t Count(size_t n) {
  // Limits before narrowing: 40000 points are reported as 32767, where a bare cast would give
  // -25536.
  return static_cast<int16_t>(std::min<size_t>(n, INT16_MAX));
}

}  // namespace

// Cable model.

extern "C" void CableModelClear(int16_t* status) noexcept {
  F::Run(status, [] { CurrentCableModel().clear(); });
}

extern "C" char16_t* CableModelGetName(int16_t* status) noexcept {
  return F::GetText(status, [] { return CurrentCableModel().getName(); });
}

extern "C" void CableModelSetName(int16_t* status, const char* const* text) noexcept {
  F::Run(status, [&] { CurrentCableModel().setName(Api::InText(status, text)); });
}

extern "C" char16_t* CableModelGetDescription(int16_t* status) noexcept {
  return F::GetText(status, [] { return CurrentCableModel().getDescription(); });
}

extern "C" void CableModelSetDescription(int16_t* status, const char* const* text) noexcept {
  // The conversion is not handed the status here, so it cannot write the caller's code itself; the
  // name setter does hand it over.
  F::Run(status, [&] { CurrentCableModel().setDescription(Api::InTextNoStatus(text)); });
}

MEDAX_CABLEMODEL_ITEMS(MEDAX_ITEM_DEFINE, CurrentCableModel)

extern "C" void CableModelGetSpeedOfLight(int16_t* status, double* value) noexcept {
  F::Run(status, [&] {
    // A null output pointer is accepted, and the call then only reports its status.
    if (value) *value = Kdl::SA::CableModel::kSpeedOfLight;
  });
}

extern "C" void CableModelGetNumberOfPoints(int16_t* status, int16_t* count) noexcept {
  F::Run(status, [&] {
    if (count) *count = Count(CurrentCableModel().getNumberOfPoints());
  });
}

extern "C" void CableModelInsertPoint(int16_t* status) noexcept {
  F::Run(status, [] { CurrentCableModel().insertPoint(); });
}

extern "C" void CableModelLoadFile(int16_t* status, const char* const* path) noexcept {
  // The lambda's deduced return type drops the reference, so it answers a copy of the current
  // model, taken at the moment it is called.
  F::LoadFamily(status, path, CurrentCableModel(), [] { return CurrentCableModel(); });
}

extern "C" void CableModelSaveFile(int16_t* status, const char* const* path) noexcept {
  F::Run(status, [&] {
    // Checked before SaveFamily sees the path, so an invalid model does not touch a file that is
    // already there.
    if (!CurrentCableModel().isValid()) return F::SetStatus(status, Api::kWriteError);
    F::SaveFamily(status, path, [](const auto& file) { CurrentCableModel().saveFile(file); });
  });
}

// Channel table.

extern "C" void ChannelTableClear(int16_t* status) noexcept {
  F::Run(status, [] { CurrentChannelTable().clear(); });
}

extern "C" char16_t* ChannelTableGetName(int16_t* status) noexcept {
  return F::GetText(status, [] { return CurrentChannelTable().getName(); });
}

namespace {

// A channel-table text setter: the class's ParameterError answers `refused` with its text.
template <class Set>
void SetChannelTableText(int16_t* status, int16_t refused, Set&& set) {
  F::Run(status, [&] {
    // Caught inside the body so that a refused text gets its own code and keeps its message. Other
    // exceptions pass on to F::Run.
    try {
      set();
    } catch (const Kdl::Common::ParameterError& e) {
      Api::KeepErrorText(e.what());
      F::SetStatus(status, refused);
    }
  });
}

}  // namespace

extern "C" void ChannelTableSetName(int16_t* status, const char* const* text) noexcept {
  // The text is converted inside the lambda, so an exception from the conversion meets the same
  // handler as one from setName.
  SetChannelTableText(status, MEDAX_NAME_REFUSED,
                      [&] { CurrentChannelTable().setName(Api::InText(status, text)); });
}

extern "C" char16_t* ChannelTableGetDescription(int16_t* status) noexcept {
  return F::GetText(status, [] { return CurrentChannelTable().getDescription(); });
}

extern "C" void ChannelTableSetDescription(int16_t* status, const char* const* text) noexcept {
  SetChannelTableText(status, MEDAX_DESCRIPTION_REFUSED,
                      [&] { CurrentChannelTable().setDescription(Api::InTextNoStatus(text)); });
}

extern "C" void ChannelTableGetNumberOfBands(int16_t* status, int16_t* count) noexcept {
  F::Run(status, [&] {
    if (count) *count = Count(CurrentChannelTable().getNumberOfBands());
  });
}

extern "C" void ChannelTableInsertBand(int16_t* status) noexcept {
  F::Run(status, [] {
    // One default-built band serves as the pattern for each insertion; its name is set afterwards
    // by index through ChannelBandSetName.
    static const Kdl::SA::FrequencyBand kNewFrequencyBand;
    CurrentChannelTable().insertBand(kNewFrequencyBand);
  });
}

extern "C" char16_t* ChannelBandGetName(int16_t* status, int16_t band) noexcept {
  return F::GetText(status, [&] { return CurrentChannelTable().getBandName(F::Index(band)); });
}

extern "C" void ChannelBandSetName(int16_t* status, int16_t band,
                                   const char* const* text) noexcept {
  // Uses plain F::Run, so a ParameterError for a band name is not turned into a refusal code as it
  // is for the table's name and description.
  F::Run(status,
         [&] { CurrentChannelTable().setBandName(F::Index(band), Api::InTextNoStatus(text)); });
}

MEDAX_CHANNELTABLE_ITEMS(MEDAX_ITEM_DEFINE, CurrentChannelTable)

extern "C" void ChannelTableLoadFile(int16_t* status, const char* const* path) noexcept {
  F::LoadFamily(status, path, CurrentChannelTable(), [] { return CurrentChannelTable(); });
}

extern "C" void ChannelTableSaveFile(int16_t* status, const char* const* path) noexcept {
  F::Run(status, [&] {
    const Kdl::SA::ChannelTable& table = CurrentChannelTable();
    // The result is not looked at, so verify can stop the save only by throwing. This check and
    // the name check come before SaveFamily, so a refused table leaves the file alone. A table
    // with neither name nor bands passes the name check.
    table.verify();
    // An unnamed table would be written without its bands.
    if (table.getName().empty() && table.getNumberOfBands() > 0)
      throw Kdl::Common::ParameterError("channel table without a name", 0);
    F::SaveFamily(status, path, [](const auto& file) { CurrentChannelTable().saveFile(file); });
  });
}

// Limit line.

extern "C" void LimitLineClear(int16_t* status) noexcept {
  F::Run(status, [] { CurrentLimitLine().clear(); });
}

extern "C" char16_t* LimitLineGetName(int16_t* status) noexcept {
  return F::GetText(status, [] { return CurrentLimitLine().getName(); });
}

extern "C" void LimitLineSetName(int16_t* status, const char* const* text) noexcept {
  F::Run(status, [&] { CurrentLimitLine().setName(Api::InText(status, text)); });
}

extern "C" char16_t* LimitLineGetDescription(int16_t* status) noexcept {
  return F::GetText(status, [] { return CurrentLimitLine().getDescription(); });
}

extern "C" void LimitLineSetDescription(int16_t* status, const char* const* text) noexcept {
  F::Run(status, [&] { CurrentLimitLine().setDescription(Api::InTextNoStatus(text)); });
}

MEDAX_LIMITLINE_ITEMS(MEDAX_ITEM_DEFINE, CurrentLimitLine)

extern "C" void LimitlineGetYUnit(int16_t* status, int16_t* unit) noexcept {
  F::Run(status, [&] {
    // Converted before the null test, so that a unit without a code fails the call even when the
    // caller passes no output.
    const int16_t code = F::Codec_Unit::out<uint8_t>(CurrentLimitLine().getYUnit());
    if (unit) *unit = code;
  });
}

extern "C" void LimitLineSetYUnit(int16_t* status, uint8_t unit) noexcept {
  // The code is translated before setYUnit is entered, so a code that cannot be translated leaves
  // the line's unit as it was.
  F::Run(status, [&] { CurrentLimitLine().setYUnit(F::Codec_Unit::in<Sys::Unit::Type>(unit)); });
}

extern "C" void LimitLineGetNumberOfPoints(int16_t* status, int16_t* count) noexcept {
  F::Run(status, [&] {
    if (count) *count = Count(CurrentLimitLine().getNumberOfPoints());
  });
}

extern "C" void LimitLineInsertPoint(int16_t* status) noexcept {
  F::Run(status, [] { CurrentLimitLine().insertPoint(); });
}

extern "C" void LimitLineLoadFile(int16_t* status, const char* const* path) noexcept {
  F::LoadFamily(status, path, CurrentLimitLine(), [] { return CurrentLimitLine(); });
}

extern "C" void LimitLineSaveFile(int16_t* status, const char* const* path) noexcept {
  F::Run(status, [&] {
    // The same gate as for the cable model: an invalid line is answered with kWriteError before
    // the path is used.
    if (!CurrentLimitLine().isValid()) return F::SetStatus(status, Api::kWriteError);
    F::SaveFamily(status, path, [](const auto& file) { CurrentLimitLine().saveFile(file); });
  });
}

// Transducer.

namespace {

// At most the three directions that have scratch points.
size_t ScratchDirections() {
  // Keeps loops over the scratch array inside its three elements: a transducer with one direction
  // gives 1, one with five would give 3.
  return std::min<size_t>(CurrentTransducer().getNrOfDirections(), 3);
}

// The row of a direction; std::out_of_range beyond its points.
const Sys::SA::Transducer::Point& TransducerRow(size_t direction, int16_t row) {
  const auto& points = CurrentTransducer().getDirection(direction);
  const size_t i = F::Index(row);
  // With five points, rows 0 to 4 are accepted and row 5 throws. Only the row is tested here;
  // GetFactor tests the direction before it calls.
  if (i >= points.size()) throw std::out_of_range("row index out of range");
  return points[i];
}

void GetFactor(int16_t* status, size_t direction, int16_t row, double* value) {
  F::Run(status, [&] {
    // Directions count from 0, so a transducer with one direction answers kFailed for y (1) and z
    // (2).
    if (CurrentTransducer().getNrOfDirections() <= direction)
      return F::SetStatus(status, Api::kFailed);
    // Read into a local before the null test, so that a row out of range is reported even when
    // value is null.
    const double factor = TransducerRow(direction, row).y;
    if (value) *value = factor;
  });
}

void SetFactor(int16_t* status, size_t direction, double factor) {
  // Changes only the scratch point, not the table. The index is not checked, so callers must pass
  // 0, 1 or 2. A factor for a direction the transducer lacks is stored but not inserted.
  F::Run(status, [&] { TransducerNewPoints()[direction].y = factor; });
}

// Whether the save would refuse the transducer: its check, and no points under an empty name
// (they would not be written).
bool TransducerSavable() {
  const Sys::SA::Transducer& t = CurrentTransducer();
  // True means that the save may go on. Four points under an empty name give false, while a valid
  // transducer with neither name nor points gives true.
  return t.isValid() && !(t.getName().empty() && t.getNumberOfPoints() > 0);
}

}  // namespace

extern "C" void TransducerTableClear(int16_t* status) noexcept {
  F::Run(status, [] { CurrentTransducer().clear(); });
}

MEDAX_TRANSDUCER_ITEMS(MEDAX_ITEM_DEFINE, CurrentTransducer)

extern "C" void TransducerTableGetNumberOfPoints(int16_t* status, int16_t* count) noexcept {
  F::Run(status, [&] {
    if (count) *count = Count(CurrentTransducer().getNumberOfPoints());
  });
}

extern "C" void TransducerPointSetFrequency(int16_t* status, double frequency) noexcept {
  F::Run(status, [&] {
    // Each direction stores its own x, so the frequency is repeated for the directions that exist
    // now. Set the number of directions first, or a direction added later still holds its older
    // scratch frequency.
    for (size_t d = 0; d < ScratchDirections(); ++d) TransducerNewPoints()[d].x = frequency;
  });
}

extern "C" void TransducerPointSetxTRD(int16_t* status, double factor) noexcept {
  SetFactor(status, 0, factor);
}

extern "C" void TransducerPointSetyTRD(int16_t* status, double factor) noexcept {
  SetFactor(status, 1, factor);
}

extern "C" void TransducerPointSetzTRD(int16_t* status, double factor) noexcept {
  SetFactor(status, 2, factor);
}

extern "C" void TransducerTableInsertPoint(int16_t* status) noexcept {
  F::Run(status, [] {
    // Adds one point per direction, so that the same row belongs together in x, y and z. Calling
    // it twice without new values inserts the same row twice.
    for (size_t d = 0; d < ScratchDirections(); ++d)
      CurrentTransducer().insertPoint(TransducerNewPoints()[d], d);
  });
}

extern "C" void TransducerTableSort(int16_t* status) noexcept {
  F::Run(status, [] {
    Sys::SA::Transducer& t = CurrentTransducer();
    // Covers the full direction count and not ScratchDirections, because it works on stored points
    // and needs no scratch array. The directions are sorted separately.
    for (size_t d = 0; d < t.getNrOfDirections(); ++d) t.sortDirection(d);
  });
}

extern "C" void TransducerPointGetFrequency(int16_t* status, int16_t row, double* value) noexcept {
  F::Run(status, [&] {
    // Direction 0 stands for the whole row, since an insert gives its points the same frequency in
    // each direction.
    const double frequency = TransducerRow(0, row).x;
    if (value) *value = frequency;
  });
}

extern "C" void TransducerPointGetxTRD(int16_t* status, int16_t row, double* value) noexcept {
  F::Run(status, [&] {
    const double factor = TransducerRow(0, row).y;
    if (value) *value = factor;
  });
}

extern "C" void TransducerPointGetyTRD(int16_t* status, int16_t row, double* value) noexcept {
  GetFactor(status, 1, row, value);
}

extern "C" void TransducerPointGetzTRD(int16_t* status, int16_t row, double* value) noexcept {
  GetFactor(status, 2, row, value);
}

extern "C" char16_t* TransducerTableGetName(int16_t* status) noexcept {
  return F::GetWideText(status, [] { return CurrentTransducer().getName(); });
}

extern "C" void TransducerTableSetName(int16_t* status, const char* const* text) noexcept {
  F::Run(status, [&] { CurrentTransducer().setName(Api::InWideString(status, text)); });
}

extern "C" char16_t* TransducerTableGetDescription(int16_t* status) noexcept {
  return F::GetWideText(status, [] { return CurrentTransducer().getDescription(); });
}

extern "C" void TransducerTableSetDescription(int16_t* status, const char* const* text) noexcept {
  F::Run(status, [&] { CurrentTransducer().setDescription(Api::InWideStringNoStatus(text)); });
}

extern "C" void TransducerVerify(int16_t* status) noexcept {
  F::Run(status, [&] {
    const Sys::SA::Transducer& t = CurrentTransducer();
    // The checks below run in a fixed order and the first failure decides the code: a transducer
    // with a wrong unit and unsorted factors reports only the unit. Points under an empty name are
    // not tested here, so a transducer that passes can still be refused by the save.
    if (t.isValid()) return;
    if (!t.isUnitValid()) return F::SetStatus(status, MEDAX_TRANSDUCER_UNIT);
    if (!t.isNumberOfDirectionsValid()) return F::SetStatus(status, MEDAX_TRANSDUCER_DIRECTIONS);
    if (!t.isNumberOfFactorsValid()) return F::SetStatus(status, MEDAX_TRANSDUCER_FACTORS);
    if (!t.areFactorsAscending()) return F::SetStatus(status, MEDAX_TRANSDUCER_ORDER);
  });
}

extern "C" void TransducerTableLoadFile(int16_t* status, const char* const* path) noexcept {
  // Spells out the copy that the other families get from their deduced return type.
  F::LoadFamily(status, path, CurrentTransducer(),
                [] { return Sys::SA::Transducer(CurrentTransducer()); });
}

extern "C" void TransducerTableSaveFile(int16_t* status, const char* const* path) noexcept {
  F::Run(status, [&] {
    if (!TransducerSavable()) return F::SetStatus(status, Api::kWriteError);
    F::SaveFamily(status, path, [](const auto& file) { CurrentTransducer().saveFile(file); });
  });
}
