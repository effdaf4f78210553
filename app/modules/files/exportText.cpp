#include "modules/files/exportText.h"

#include <platform/text.h>

#include <QFile>

namespace vdk {

std::optional<QByteArray> ExportEncode(const QString& text, qsizetype* bad) {
  size_t at = 0;
  const std::optional<std::string> bytes = platform::text::Utf16ToCp1252(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())),
      &at);
  if (!bytes) {
    if (bad) *bad = static_cast<qsizetype>(at);
    return std::nullopt;
  }
  return QByteArray::fromStdString(*bytes);
}

bool ExportWriteFile(const QString& path, const QString& text, QString& reason) {
  qsizetype bad = 0;
  const std::optional<QByteArray> bytes = ExportEncode(text, &bad);
  if (!bytes) {
    reason = QStringLiteral("The character \"%1\" cannot be written.").arg(text.mid(bad, 1));
    return false;
  }
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(*bytes) != bytes->size() ||
      !f.flush()) {
    reason = f.errorString();
    return false;
  }
  return true;
}

}  // namespace vdk
