#include "modules/files/csvImport.h"

#include <platform/text.h>

#include <cmath>

#include "modules/shell/lang.h"

namespace vdk {

QStringList CsvReadLines(const QByteArray& bytes) {
  // Windows-1252 is Latin-1 but for 0x80 to 0x9F.
  QString text = QString::fromLatin1(bytes);
  for (QChar& c : text)
    if (c.unicode() >= 0x80 && c.unicode() <= 0x9F)
      c = QChar(platform::text::Cp1252ToUnit(static_cast<unsigned char>(c.unicode())));
  return text.split(QStringLiteral("\r\n"));
}

QStringList CsvSplitFields(const QString& line, QChar separator) {
  QStringList fields;
  QString field;
  qsizetype i = 0;
  const qsizetype n = line.size();
  for (;;) {
    field.clear();
    if (i < n && line[i] == '"') {
      // Quoted: to the closing quote; a doubled quote is one quote. Text after the closing
      // quote up to the separator belongs to the field as it is.
      ++i;
      while (i < n) {
        if (line[i] == '"') {
          if (i + 1 < n && line[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += line[i++];
      }
    }
    qsizetype end = line.indexOf(separator, i);
    if (end < 0) end = n;
    if (field.isEmpty()) {
      fields << line.mid(i, end - i);
    } else {
      field.append(QStringView(line).mid(i, end - i));
      fields << field;
    }
    i = end;
    if (i >= n) break;
    ++i;  // the separator
  }
  return fields;
}

bool CsvStartsWithText(const QString& text, const QString& label) {
  return text.size() >= label.size() && text.startsWith(label, Qt::CaseInsensitive);
}

bool CsvEndsWithText(const QString& text, const QString& label) {
  return text.endsWith(label, Qt::CaseSensitive);
}

std::optional<int16_t> DetectCsvKind(const Lang& lang, const QStringList& lines) {
  static constexpr struct {
    int32_t textId;
    int16_t kind;
  } kFirst[] = {{12814, 0}, {12823, 1}, {12831, 3}, {12837, 6}},     // "Cable Model Name" ...
      kThird[] = {{12850, 7}, {12849, 8}, {12851, 9}, {12854, 12}};  // "Channel Power" ...
  const QString first = lines.value(0);
  for (const auto& f : kFirst)
    if (CsvStartsWithText(first, lang.LangGetStr(f.textId))) return f.kind;
  if (lines.size() < 3) return std::nullopt;
  for (const auto& t : kThird)
    if (CsvEndsWithText(lines[2], lang.LangGetStr(t.textId))) return t.kind;
  return kCsvKindSweep;
}

std::optional<QChar> CsvGetSweepSeparator(const Lang& lang, const QByteArray& bytes) {
  const qsizetype at = lang.LangGetStr(11002).size();  // "Name"
  if (at >= bytes.size()) return std::nullopt;
  const char c = bytes[at];
  if (c != ',' && c != ';' && c != '\t') return std::nullopt;
  return QChar(c);
}

int CsvSweepCount(qsizetype fields) {
  return int(std::nearbyint(double(fields - 2) / 4 + 1));  // the default mode: halves to even
}

QString CsvSweepColumns::at(int k, qsizetype line) const {
  if (!fields || k < 0 || k > 6 || line < 0 || line >= lineCount()) return {};
  return (*fields)[size_t(line)].value(4 * qsizetype(sweep) + k);
}

std::optional<std::vector<CsvSweepColumns>> CsvSplitColumns(const QStringList& lines,
                                                            QChar separator) {
  const int count = CsvSweepCount(CsvSplitFields(lines.value(1), separator).size());
  if (count < 1 || count > kCsvMaxSweeps) return std::nullopt;
  auto fields = std::make_shared<std::vector<QStringList>>(size_t(lines.size()));
  for (qsizetype j = 0; j < lines.size(); ++j)
    if (!lines[j].isEmpty()) (*fields)[size_t(j)] = CsvSplitFields(lines[j], separator);
  std::vector<CsvSweepColumns> out;
  for (int i = 0; i < count; ++i) out.push_back({fields, i});
  return out;
}

}  // namespace vdk
