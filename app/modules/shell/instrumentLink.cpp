#include "modules/shell/instrumentLink.h"

namespace vdk {

// ---- defaults: as without a link ---------------------------------------------------------------

QString InstrumentLink::GetCurrentDirectory(int16_t& status) {
  status = 1;
  return {};
}
bool InstrumentLink::FindFile(int16_t& status, const QString&, bool& folder) {
  status = 1;
  folder = false;
  return false;
}
void InstrumentLink::CreateDirectory(int16_t& status, const QString&) {
  status = 1;
}
void InstrumentLink::RemoveDirectory(int16_t& status, const QString&) {
  status = 1;
}
void InstrumentLink::RemoveFile(int16_t& status, const QString&) {
  status = 1;
}
void InstrumentLink::Rename(int16_t& status, const QString&, const QString&) {
  status = 1;
}
void InstrumentLink::PutFile(int16_t& status, const QString&, const QString&, int32_t) {
  status = 1;
}
void InstrumentLink::GetFile(int16_t& status, const QString&, const QString&, int32_t) {
  status = 1;
}
void InstrumentLink::StartFindAllFiles(int16_t& status, int16_t& listStatus) {
  status = listStatus = 1;
}
void InstrumentLink::GetFolder(int16_t& status, const QString&, const QString&, int32_t,
                               int16_t& listStatus) {
  status = listStatus = 1;
}
InstrumentLink::CatalogEntry InstrumentLink::GetNextFile(int16_t& status) {
  status = 1;
  return {};
}
void InstrumentLink::PutActiveDatasetFile(int16_t& status, const QString&, int32_t) {
  status = 1;
}
void InstrumentLink::GetActiveDatasetFile(int16_t& status, const QString&, int32_t) {
  status = 1;
}
void InstrumentLink::GetFileFromStream(int16_t& status, const QString&, int32_t) {
  status = 1;
}
int16_t InstrumentLink::CheckConnection() {
  return 1;
}
QString InstrumentLink::SendRecvCommand(int16_t& status, const QString&, int32_t) {
  status = 1;
  return {};
}

}  // namespace vdk
