/*
 * Reads a marker's fields straight from its constant field table when the object is of exactly
 * that class; for a derived class it returns false before touching the source, leaving the read to
 * the registered members.
 */
#include "data/tv/Markers.h"

namespace Sys::Ta::Dvb {

MarkerData::MarkerData(Record* record) : MarkerDataBase(record) {}
MarkerData::~MarkerData() = default;
bool MarkerData::readMembersDirect(Serialization::Source& source) {
  if (typeid(*this) != typeid(MarkerData)) return false;
  fields_.readFields(source);
  return true;
}

ChannelAnalysisMarkerData::ChannelAnalysisMarkerData(Record* record) : MarkerDataBase(record) {}
ChannelAnalysisMarkerData::~ChannelAnalysisMarkerData() = default;
bool ChannelAnalysisMarkerData::readMembersDirect(Serialization::Source& source) {
  if (typeid(*this) != typeid(ChannelAnalysisMarkerData)) return false;
  fields_.readFields(source);
  return true;
}

}  // namespace Sys::Ta::Dvb
