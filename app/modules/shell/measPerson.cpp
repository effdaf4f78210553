/*
 * Keeps the operator names in order of recency and stores them under numbered keys, MeasPerson0 to
 * MeasPerson4, in the settings file.
 */
#include "modules/shell/measPerson.h"

#include "modules/shell/ini.h"

namespace vdk {

namespace {

const QString kSection = QStringLiteral("MeasPerson");

QString KeyOf(size_t position) {
  return kSection + QString::number(position);
}

}  // namespace

MeasPersonList MpWithPerson(const MeasPersonList& list, const QString& name) {
  if (name.isEmpty()) return list;
  MeasPersonList out;
  out[0] = name;
  size_t next = 1;
  for (const QString& old : list) {
    // With A B C D E stored, choosing C gives C A B D E; choosing a new F gives F A B C D, and E
    // drops out here.
    if (next == out.size()) break;
    if (old == name) continue;
    out[next++] = old;
  }
  return out;
}

void MeasPerson::MpReadIni(const QString& iniFile) {
  for (size_t i = 0; i < list_.size(); ++i)
    ini_.IniReadString(iniFile, kSection, KeyOf(i), QString(), list_[i]);
}

void MeasPerson::MpWriteIni(const QString& iniFile) const {
  for (size_t i = 0; i < list_.size(); ++i)
    ini_.IniWriteEntry(iniFile, kSection, KeyOf(i), list_[i]);
}

}  // namespace vdk
