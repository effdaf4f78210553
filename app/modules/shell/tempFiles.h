// The program's numbered temporary files in its private temporary folder (a fetched dataset, a
// fetched screen): reserved by name, deleted together at start.
#pragma once

#include <QString>

namespace vdk {

// The first free temporary name in the folder: `name`, two digits 00 to 09, "." and the
// extension, reserved by creating the empty file; "" when all ten are taken.
QString SwGetTempFileName(const QString& folder, const QString& name, const QString& extension);
// Deletes the ten numbered files that exist.
void SwDeleteTempFiles(const QString& folder, const QString& name, const QString& extension);
// Deletes, with what they hold, the folders in `folder` whose names start with `prefix` that are
// this user's own (no links) and older than `minAgeSeconds`; a younger one may be another
// running instance's. Returns how many were deleted.
int SwDeleteStaleFolders(const QString& folder, const QString& prefix, int minAgeSeconds);
// Creates an empty file where none is (never overwriting one); false on any error.
bool SwTryCreateFile(const QString& path);
// Deletes a file; false on any error.
bool SwDeleteFile(const QString& path);

}  // namespace vdk
