#include "modules/shell/fonts.h"

#include <QFont>
#include <QFontDatabase>

namespace vdk::fonts {

const std::vector<std::pair<QString, QString>>& FontAliases() {
  static const std::vector<std::pair<QString, QString>> table = {
      {"Arial", "Liberation Sans"},
      {"Courier New", "Liberation Mono"},
      {"Times New Roman", "Liberation Serif"},
      {"MS Sans Serif", "Liberation Sans"},
      {"Microsoft Sans Serif", "Liberation Sans"},
      {"MS Dialog Light", "DejaVu Sans"},
      {"Small Fonts", "DejaVu Sans"},
      {"System", "DejaVu Sans"},
      {"Tahoma", "DejaVu Sans"},
      {"Verdana", "DejaVu Sans"},
  };
  return table;
}

QString FontFamilyFor(const QString& name) {
  for (const auto& [from, to] : FontAliases())
    if (from.compare(name, Qt::CaseInsensitive) == 0) return to;
  return name;
}

void FontInstallAliases() {
  for (const auto& [from, to] : FontAliases()) QFont::insertSubstitution(from, to);
}

bool FontInstalled(const QString& name) {
  return !name.trimmed().isEmpty() && QFontDatabase::hasFamily(FontFamilyFor(name.trimmed()));
}

}  // namespace vdk::fonts
