#include "modules/files/exportText.h"

#include "modules/files/atomicFile.h"

namespace vdk {

std::optional<QByteArray> ExportEncode(const QString& text, qsizetype* bad) {
  // The system's charset: on Linux the locale's, UTF-8 (as Qt itself takes it). It holds every
  // character but half of a surrogate pair.
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;
    } else if (c.isSurrogate()) {
      if (bad) *bad = i;
      return std::nullopt;
    }
  }
  return text.toUtf8();
}

bool ExportWriteFile(const QString& path, const QString& text, QString& reason) {
  qsizetype bad = 0;
  const std::optional<QByteArray> bytes = ExportEncode(text, &bad);
  if (!bytes) {
    reason = QStringLiteral("The character \"%1\" cannot be written.").arg(text.mid(bad, 1));
    return false;
  }
  return WriteIntoFile(path, *bytes, reason);
}

}  // namespace vdk
