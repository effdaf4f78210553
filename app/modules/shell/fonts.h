// The fonts the program's texts name, mapped onto fonts this system has.
#pragma once

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace vdk::fonts {

// Each named font and the installed family drawn in its place.
const std::vector<std::pair<QString, QString>>& FontAliases();
// The family drawn for a named font (the name itself when it has no alias).
QString FontFamilyFor(const QString& name);
// Makes Qt draw every aliased name with its family.
void FontInstallAliases();
// Counts changes of the system's or the program's fonts; caches of font answers compare it.
uint64_t FontGeneration();
// Whether a named font can be drawn: its family (through the aliases) is on this system.
bool FontInstalled(const QString& name);

}  // namespace vdk::fonts
