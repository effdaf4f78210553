#include "data/tv/Mpeg.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "Serialization/Members.h"

namespace Sys::Ta::Dvb {

using Serialization::Fun;
using Serialization::Var;

void StoreMpegText(char16_t* field, uint32_t length, const std::u16string& text) {
  size_t n = std::min<size_t>(text.size(), length);
  // A pair cut in two would leave half a character.
  if (n > 0 && n < text.size() && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  std::copy_n(text.data(), n, field);
  field[n] = u'\0';
}

std::u16string LoadMpegText(const char16_t* field, uint32_t length) {
  return std::u16string(field, std::find(field, field + length, u'\0'));
}

void MpegVideoInfoData::registerMembers(Serialization::MemberMap& map) {
  map.add(10, Var(storage_->valid));
  map.add(11, Var(storage_->videoValue1));
  map.add(12, Var(storage_->videoValue2));
  map.add(13, Var(storage_->frameRate));
  map.add(14, Var(storage_->format));
  map.add(15, Var(storage_->videoValue3));
  map.add(16, Var(storage_->videoValue4));
}

std::u16string MpegAudioInfoData::getLanguage() const {
  return LoadMpegText(storage_->language, MpegAudioRecord::kLanguageLength + 1);
}

void MpegAudioInfoData::setLanguage(const std::u16string& language) {
  StoreMpegText(storage_->language, MpegAudioRecord::kLanguageLength, language);
}

void MpegAudioInfoData::registerMembers(Serialization::MemberMap& map) {
  map.add(10, Var(storage_->valid));
  map.add(11, Var(storage_->audioValue1));
  map.add(12, Var(storage_->audioValue2));
  map.add(13, Var(storage_->audioValue3));
  map.add(14, Var(storage_->format));
  map.add(15, Fun(*this, &MpegAudioInfoData::getLanguage, &MpegAudioInfoData::setLanguage));
}

template <class Interface>
MpegNamedPart<Interface>::MpegNamedPart(MpegServiceRecord* record)
    : MpegPart<Interface, MpegServiceRecord>(record) {
  std::memset(static_cast<void*>(record), 0, sizeof(MpegServiceRecord));
}

template <class Interface>
std::u16string MpegNamedPart<Interface>::getName() const {
  return LoadMpegText(this->storage_->name, MpegServiceRecord::kNameLength + 1);
}

template <class Interface>
void MpegNamedPart<Interface>::setName(const std::u16string& name) {
  StoreMpegText(this->storage_->name, MpegServiceRecord::kNameLength, name);
}

template <class Interface>
void MpegNamedPart<Interface>::registerMembers(Serialization::MemberMap& map) {
  map.add(10, Var(this->storage_->valid));
  map.add(11, Var(this->storage_->number));
  map.add(12, Fun(*this, &MpegNamedPart::getName, &MpegNamedPart::setName));
}

template class MpegNamedPart<MpegService>;
template class MpegNamedPart<MpegNetworkInfo>;

MpegServiceInfoData::MpegServiceInfoData(MpegServiceInfoRecord* record)
    : MpegPart(record), service_(std::make_unique<MpegServiceData>(&record->service)) {}

uint32_t MpegServiceInfoData::getInfoValue(uint32_t element) const {
  if (element >= MpegServiceInfoRecord::kInfoValues)
    throw std::out_of_range("MPEG info value index out of range");
  return storage_->infoValues[element];
}

void MpegServiceInfoData::setInfoValue(uint32_t element, uint32_t v) {
  if (element >= MpegServiceInfoRecord::kInfoValues)
    throw std::out_of_range("MPEG info value index out of range");
  storage_->infoValues[element] = v;
}

void MpegServiceInfoData::registerMembers(Serialization::MemberMap& map) {
  map.add(10, Var(storage_->infoValue1));
  map.add(11, Var(storage_->infoValue2));
  map.add(12, Var(storage_->infoValues));
  map.add(13, Var(service_));
}

MpegServiceInfoArrData::MpegServiceInfoArrData(MpegServiceInfoArrRecord* record)
    : MpegPart(record) {
  for (uint32_t k = 0; k < kEntries; ++k)
    entries_[k] = std::make_unique<MpegServiceInfoData>(&record->entries[k]);
}

MpegServiceInfoData& MpegServiceInfoArrData::at(uint32_t entry) const {
  if (entry >= kEntries) throw std::out_of_range("MPEG service entry index out of range");
  return *entries_[entry];
}

uint32_t MpegServiceInfoArrData::getServiceCount() const {
  return std::min(storage_->serviceCount, kEntries);
}

void MpegServiceInfoArrData::registerMembers(Serialization::MemberMap& map) {
  map.add(10, Var(storage_->valid));
  map.add(11, Fun(*this, &MpegServiceInfoArrData::getServiceCount,
                  &MpegServiceInfoArrData::setServiceCount));
}

void MpegServiceInfoArrData::registerUnserializeMembers(Serialization::MemberMap& map) {
  for (uint32_t k = 0; k < kEntries; ++k) map.add(static_cast<uint8_t>(12 + k), Var(entries_[k]));
}

void MpegServiceInfoArrData::registerSerializeMembers(Serialization::MemberMap& map) {
  for (uint32_t k = 0; k < getServiceCount(); ++k)
    map.add(static_cast<uint8_t>(12 + k), Var(entries_[k]));
}

MpegDecodedServiceInfoData::MpegDecodedServiceInfoData(MpegDecodedServiceInfoRecord* record)
    : MpegPart(record),
      service_(std::make_unique<MpegServiceData>(&record->service)),
      audio_(std::make_unique<MpegAudioInfoData>(&record->audio)),
      video_(std::make_unique<MpegVideoInfoData>(&record->video)) {}

std::u16string MpegDecodedServiceInfoData::getText() const {
  return LoadMpegText(storage_->text, MpegDecodedServiceInfoRecord::kTextLength + 1);
}

void MpegDecodedServiceInfoData::setText(const std::u16string& text) {
  StoreMpegText(storage_->text, MpegDecodedServiceInfoRecord::kTextLength, text);
}

void MpegDecodedServiceInfoData::registerMembers(Serialization::MemberMap& map) {
  map.add(10, Var(storage_->valid));
  map.add(11, Var(service_));
  map.add(12, Var(audio_));
  map.add(13, Var(video_));
}

MpegData::MpegData(MpegRecord* record)
    : MpegPart(record),
      network_(std::make_unique<MpegNetworkInfoData>(&record->network)),
      serviceTable_(std::make_unique<MpegServiceInfoArrData>(&record->serviceTable)),
      decodedService_(std::make_unique<MpegDecodedServiceInfoData>(&record->decodedService)) {}

void MpegData::reset() {
  std::memset(getStorage(), 0, getStorageSize());
}

void MpegData::registerMembers(Serialization::MemberMap& map) {
  map.add(0, Var(storage_->valid));
  map.add(1, Var(network_));
  map.add(2, Var(decodedService_));
  map.add(3, Var(serviceTable_));
}

}  // namespace Sys::Ta::Dvb
