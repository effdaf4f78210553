/*
 * Passes dropped files through the caller's openable test and opens those accepted; without the
 * callbacks nothing is taken.
 */
#include "modules/shell/drop.h"

#include <algorithm>

namespace vdk::drop {

bool DropTakesFiles(const QStringList& files, const std::function<bool(const QString&)>& openable) {
  return openable && std::any_of(files.begin(), files.end(), openable);
}

int DropOpenFiles(const QStringList& files, const std::function<bool(const QString&)>& openable,
                  const std::function<bool(const QString&)>& open) {
  int opened = 0;
  if (!openable || !open) return 0;
  for (const QString& f : files) {
    if (!openable(f)) continue;
    // With A opened, B not openable and C failing, the result is 1.
    if (!open(f)) break;
    ++opened;
  }
  return opened;
}

}  // namespace vdk::drop
