/*
 * Reads CSV bytes: decides between UTF-8 and Windows-1252, cuts lines at CR LF, splits fields with
 * quotes, and tells which kind of table or sweep export a file holds. CsvReadLines gives decoded
 * lines, enough for DetectCsvKind, while CsvFields splits the raw bytes once and CsvSplitColumns
 * shares that result among the sweeps of the file.
 */
#include "modules/files/csvImport.h"

#include <platform/text.h>

#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "modules/files/exportText.h"
#include "modules/shell/lang.h"

namespace vdk {

bool CsvIsUtf8(std::string_view bytes) {
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  // Decoding happens when the result is converted to a QString, so hasError means something only
  // after this line, although the text itself is not needed. Stateless makes a sequence cut off at
  // the end count as an error.
  const QString text = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
  return !utf8.hasError();
}

QString CsvDecode(std::string_view bytes, bool utf8) {
  if (utf8) return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
  // Windows-1252 is Latin-1 but for 0x80 to 0x9F.
  QString text = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
  // Latin-1 turns these bytes into control characters; byte 0x80, for example, has to become the
  // euro sign.
  for (QChar& c : text)
    if (c.unicode() >= 0x80 && c.unicode() <= 0x9F)
      c = QChar(platform::text::Cp1252ToUnit(static_cast<unsigned char>(c.unicode())));
  return text;
}

QString CsvDecode(std::string_view bytes) {
  return CsvDecode(bytes, CsvIsUtf8(bytes));
}

QStringList CsvReadLines(const QByteArray& bytes, qsizetype limit) {
  QStringList lines;
  const std::string_view all(bytes.constData(), size_t(bytes.size()));
  // Judged once on all bytes, so that a line of plain ASCII and a line with accents are decoded
  // the same way. A negative limit reads every line; a CR LF at the very end gives one more, empty
  // line.
  const bool utf8 = CsvIsUtf8(all);
  size_t at = 0;
  while (limit < 0 || lines.size() < limit) {
    const size_t end = all.find("\r\n", at);
    lines << CsvDecode(all.substr(at, end == std::string_view::npos ? end : end - at), utf8);
    if (end == std::string_view::npos) break;
    at = end + 2;
  }
  return lines;
}

CsvFields::CsvFields(const QByteArray& bytes, char separator)
    : bytes_(bytes), utf8_(CsvIsUtf8(std::string_view(bytes.constData(), size_t(bytes.size())))) {
  const char* p = bytes_.constData();
  const char* const stop = p + bytes_.size();
  fields_.reserve(size_t(bytes_.size() / 8));
  for (;;) {
    // Holds the index of each line's first field. The extra entry after the loop closes the last
    // line, so a line's fields run from its entry up to the next one.
    lineStart_.push_back(fields_.size());
    // The line: up to the next CR LF.
    const char* e = p;
    for (;;) {
      e = static_cast<const char*>(std::memchr(e, '\r', size_t(stop - e)));
      if (!e) {
        e = stop;
        break;
      }
      // A CR without LF is ordinary data and the search goes on. Lines are cut before quotes are
      // looked at, so a CR LF inside quotes still ends the line.
      if (e + 1 < stop && e[1] == '\n') break;
      ++e;
    }
    const auto next = [&](const char* from) {
      const void* at = std::memchr(from, separator, size_t(e - from));
      return at ? static_cast<const char*>(at) : e;
    };
    // An empty line adds no field at all, while "a," adds two.
    for (const char* i = p; i < e;) {
      const char* end;
      if (*i == '"') {
        // Quoted: to the closing quote; a doubled quote is one quote. Text after the closing
        // quote up to the separator belongs to the field as it is.
        const char* const open = ++i;
        bool doubled = false;
        for (; i < e; ++i) {
          if (*i != '"') continue;
          if (i + 1 < e && i[1] == '"') {
            doubled = true;
            ++i;
            continue;
          }
          break;
        }
        const char* const close = i;
        if (i < e) ++i;
        end = next(i);
        // Without doubled quotes or trailing text the field is a plain stretch of the bytes.
        // Otherwise it is built in own_: "a""b"c becomes a"bc.
        if (!doubled && end == i) {
          fields_.emplace_back(open, size_t(close - open));
        } else {
          std::string& text = own_.emplace_back();
          for (const char* q = open; q < close; ++q) {
            text += *q;
            if (*q == '"') ++q;  // the second of a doubled quote
          }
          text.append(i, end);
          fields_.emplace_back(text);
        }
      } else {
        end = next(i);
        fields_.emplace_back(i, size_t(end - i));
      }
      i = end;
      if (i >= e) break;
      ++i;                                 // the separator
      if (i == e) fields_.emplace_back();  // a separator ends the line: one more empty field
    }
    if (e >= stop) break;
    p = e + 2;
  }
  lineStart_.push_back(fields_.size());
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
  // The first line is tested before the line count, so these kinds are recognised even in a file
  // of one or two lines. value(0) gives an empty text when there are no lines.
  const QString first = lines.value(0);
  for (const auto& f : kFirst)
    if (CsvStartsWithText(first, lang.LangGetStr(f.textId))) return f.kind;
  if (lines.size() < 3) return std::nullopt;
  for (const auto& t : kThird)
    if (CsvEndsWithText(lines[2], lang.LangGetStr(t.textId))) return t.kind;
  return kCsvKindSweep;
}

std::optional<QChar> CsvGetSweepSeparator(const Lang& lang, const QByteArray& bytes) {
  // Only the label's length is used, as the offset of the separator: with "Name" it is the byte at
  // index 4.
  const qsizetype at = lang.LangGetStr(11002).size();  // "Name"
  if (at >= bytes.size()) return std::nullopt;
  const char c = bytes[at];
  if (c != ',' && c != ';' && c != '\t') return std::nullopt;
  return QChar(c);
}

int CsvSweepCount(qsizetype fields) {
  // The first sweep takes two fields and each further one four: 2 fields give 1, 6 give 2. Halves
  // go to even, so 4 fields (1.5) and 8 fields (2.5) both give 2.
  return int(std::nearbyint(double(fields - 2) / 4 + 1));  // the default mode: halves to even
}

std::string_view CsvSweepColumns::bytes(int k, qsizetype line) const {
  if (!fields || k < 0 || k > 6 || line < 0 || line >= lineCount()) return {};
  // Sweeps start four fields apart but k reaches 6, so neighbours overlap: k 4 of sweep 0 is k 0
  // of sweep 1.
  return fields->field(line, 4 * qsizetype(sweep) + k);
}

std::optional<std::vector<CsvSweepColumns>> CsvSplitColumns(const QByteArray& bytes,
                                                            char separator) {
  auto fields = std::make_shared<const CsvFields>(bytes, separator);
  // An empty or missing second line reads as one field.
  const qsizetype second = fields->lineCount() > 1 ? fields->fieldCount(1) : 0;
  const int count = CsvSweepCount(std::max<qsizetype>(second, 1));
  if (count < 1 || count > kCsvMaxSweeps) return std::nullopt;
  std::vector<CsvSweepColumns> out;
  for (int i = 0; i < count; ++i) out.push_back({fields, i});
  return out;
}

std::optional<std::vector<CsvSweepColumns>> CsvSplitColumns(const QStringList& lines,
                                                            QChar separator) {
  const QString text = lines.join(QStringLiteral("\r\n"));
  const std::optional<QByteArray> bytes = ExportEncode(text);
  // Fields are split on a single byte, so a separator outside ASCII is refused.
  if (separator.unicode() >= 0x80) return std::nullopt;
  return CsvSplitColumns(bytes ? *bytes : text.toLatin1(), char(separator.unicode()));
}

}  // namespace vdk
