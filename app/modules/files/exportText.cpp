#include "modules/files/exportText.h"

#include <platform/text.h>

#include <QFile>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace vdk {

void ExportAppendDouble(QString& out, double value, const QString& decimal, int digits) {
  if (!std::isfinite(value)) return;
  if (value == 0) value = 0;  // no "-0"
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
  if (r.ec != std::errc()) return;
  char* dot = std::find(buf, r.ptr, '.');
  // A one-character ASCII separator goes in place; any other takes the point's place around it.
  if (dot != r.ptr && decimal.size() == 1 && decimal[0].unicode() < 0x80) {
    *dot = char(decimal[0].unicode());
    dot = r.ptr;
  }
  out.append(QLatin1String(buf, dot - buf));
  if (dot == r.ptr) return;
  out.append(decimal);
  out.append(QLatin1String(dot + 1, r.ptr - dot - 1));
}

QString ExportFormatDouble(double value, const QString& decimal, int digits) {
  QString s;
  ExportAppendDouble(s, value, decimal, digits);
  return s;
}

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
