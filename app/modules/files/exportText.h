// What every text export shares: text turned into the bytes of an exported file (the system's
// charset, UTF-8 on Linux; lines ending in CR LF, no byte-order mark). Instrument files and
// stored fields keep Windows-1252 in their own writers. The exports' number form,
// ExportFormatDouble, is with the other number texts in modules/shell/numberText.h.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace vdk {

// The text as the bytes of an exported file; nothing when a character cannot be held (the first
// such character's position in `bad`).
std::optional<QByteArray> ExportEncode(const QString& text, qsizetype* bad = nullptr);

// Writes the text into a new file at `path` (the caller's temporary file); false with the reason.
bool ExportWriteFile(const QString& path, const QString& text, QString& reason);

}  // namespace vdk
