/*
 * Resolves font names through one alias table and remembers which names can be drawn.
 * FontInstalled looks up the aliased family and keeps the answer until FontGeneration returns a
 * new number, which happens when Qt signals a font database change.
 */
#include "modules/shell/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <atomic>
#include <mutex>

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
  // One step only: the replacement is not looked up again. Case is ignored, so "arial" gives
  // "Liberation Sans".
  for (const auto& [from, to] : FontAliases())
    if (from.compare(name, Qt::CaseInsensitive) == 0) return to;
  return name;
}

void FontInstallAliases() {
  for (const auto& [from, to] : FontAliases()) QFont::insertSubstitution(from, to);
}

uint64_t FontGeneration() {
  static std::atomic<uint64_t> generation{0};
  static std::once_flag watch;
  // Without an application object there is nothing to connect to. The once-flag stays unused then,
  // so a later call can still make the connection.
  if (qGuiApp)
    std::call_once(watch, [] {
      QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp,
                       [] { generation.fetch_add(1); });
    });
  return generation.load();
}

bool FontInstalled(const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return false;
  // Asking the font database costs a fontconfig match; drawings ask for the same few names
  // many times each, so answers are kept until the fonts change.
  static std::mutex guard;
  static QHash<QString, bool> known;
  static uint64_t knownGeneration = 0;
  const uint64_t generation = FontGeneration();
  {
    std::lock_guard lock(guard);
    if (knownGeneration != generation) {
      known.clear();
      knownGeneration = generation;
    }
    if (const auto it = known.constFind(trimmed); it != known.cend()) return *it;
  }
  // Asked without holding the lock, so other threads can read known meanwhile; two threads that
  // miss the same name both ask and store.
  const bool installed = QFontDatabase::hasFamily(FontFamilyFor(trimmed));
  std::lock_guard lock(guard);
  known.insert(trimmed, installed);
  return installed;
}

}  // namespace vdk::fonts
