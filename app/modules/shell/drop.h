// Files and sweeps dragged onto the main window.
#pragma once

#include <QStringList>
#include <functional>

namespace vdk::drop {

// A drag of files is taken when at least one of them is a file the program opens.
bool DropTakesFiles(const QStringList& files, const std::function<bool(const QString&)>& openable);
// Opens the dropped files the program opens, in order; the first that fails ends the drop.
// Returns the number opened.
int DropOpenFiles(const QStringList& files, const std::function<bool(const QString&)>& openable,
                  const std::function<bool(const QString&)>& open);

}  // namespace vdk::drop
