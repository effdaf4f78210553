#include "data/PowerMeter.h"

#include <cstddef>
#include <cstring>

namespace Sys::SA {

static_assert(sizeof(PmIdentifierRecord) == 308 && offsetof(PmIdentifierRecord, model) == 304);
static_assert(sizeof(PmStatusRecord) == 52);
static_assert(sizeof(PmValueRecord) == 196);

using Serialization::Var;

void PmIdentifierData::store(PmText& target, const PmText& text) {
  std::memmove(target, text, kPmTextLength);
  target[kPmTextLength - 1] = '\0';
}

void PmIdentifierData::reset() {
  storage_->valid = false;
  for (char* text : {storage_->text1, storage_->text2, storage_->text3, storage_->text4,
                     storage_->text5, storage_->text6})
    text[0] = '\0';
  storage_->model = PmModel::Type{23};
}

void PmIdentifierData::registerMembers(Serialization::MemberMap& map) {
  map.add(0, Var(storage_->valid));
  map.add(1, Var(storage_->text1));
  map.add(2, Var(storage_->text2));
  map.add(3, Var(storage_->model));
  map.add(4, Var(storage_->text3));
  map.add(5, Var(storage_->text4));
  map.add(6, Var(storage_->text5));
  map.add(7, Var(storage_->text6));
}

PmStatusData::PmStatusData(PmStatusRecord* record)
    : storage_(record),
      status_(std::make_unique<NumericData<PmStatus::Type>>(&record->status)),
      errorCode_(std::make_unique<NumericData<PmErrorCode::Type>>(&record->errorCode)) {}

void PmStatusData::reset() {
  storage_->valid = false;
  status_->reset();
  errorCode_->reset();
}

void PmStatusData::registerMembers(Serialization::MemberMap& map) {
  map.add(0, Var(storage_->valid));
  map.add(1, Var(status_));
  map.add(2, Var(errorCode_));
}

PmValueData::PmValueData(PmValueRecord* record) : storage_(record) {
  MakeNumerics(values_, record->values);
}

void PmValueData::reset() {
  storage_->valid = false;
  for (auto& value : values_) value->reset();
}

void PmValueData::registerMembers(Serialization::MemberMap& map) {
  map.add(0, Var(storage_->valid));
  for (uint8_t k = 0; k < 6; ++k) map.add(1 + k, Var(values_[k]));
}

}  // namespace Sys::SA
