// A sweep window's data to the clipboard as text (Edit > Copy Data).
#pragma once

#include <QString>
#include <cstdint>

namespace vdk {

class Shell;

namespace clip {

void ClipCopyActive(Shell& shell);
void ClipCopyWindow(Shell& shell, int16_t windowId);
// Puts the 8-bit text of a file on the clipboard and deletes the file.
void ClipCopyFile(Shell& shell, const QString& path);

}  // namespace clip
}  // namespace vdk
