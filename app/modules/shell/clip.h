// A sweep window's data to the clipboard as text (Edit > Copy Data).
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class QImage;
class QMimeData;

namespace vdk {

class Shell;

namespace clip {

// Puts data (made by `make`, once per attempt) on the system clipboard in place of what is
// there; false when the
// window system refused it. Under X the program's server time is brought up to date first: a
// selection claimed with a time older than another program's claim is refused, and a command
// that arrives over the socket brings no X event that would have updated it.
bool ClipPut(const std::function<QMimeData*()>& make);
bool ClipPutText(const QString& text);
bool ClipPutImage(const QImage& image);

void ClipCopyActive(Shell& shell);
void ClipCopyWindow(Shell& shell, int16_t windowId);
// Puts the 8-bit text of a file on the clipboard and deletes the file.
void ClipCopyFile(Shell& shell, const QString& path);

}  // namespace clip
}  // namespace vdk
