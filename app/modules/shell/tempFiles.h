// The program's numbered temporary files in its settings folder (a fetched dataset, a fetched
// screen): reserved by name, deleted together at start and exit.
#pragma once

#include <QString>

namespace vdk {

// The first free temporary name in the folder: `name`, two digits 00 to 09, "." and the
// extension, reserved by creating the empty file; "" when all ten are taken.
QString SwGetTempFileName(const QString& folder, const QString& name, const QString& extension);
// Deletes the ten numbered files that exist.
void SwDeleteTempFiles(const QString& folder, const QString& name, const QString& extension);
// Creates an empty file where none is (never overwriting one); false on any error.
bool SwTryCreateFile(const QString& path);
// Deletes a file; false on any error.
bool SwDeleteFile(const QString& path);

}  // namespace vdk
