#include "modules/editors/tableCsv.h"

#include <platform/text.h>

#include <QFileInfo>
#include <array>

#include "modules/codes/translate.h"
#include "modules/editors/tableFiles.h"
#include "modules/editors/tableLibrary.h"
#include "modules/instrument/controlGeneral.h"
#include "modules/shell/general.h"
#include "modules/shell/lang.h"
#include "modules/shell/message.h"
#include "modules/shell/strings.h"

namespace vdk {

namespace {

struct CodeText {
  int16_t code;
  int32_t textId;
};

// The status codes with a text of their own.
constexpr std::array<CodeText, 18> kStatusTexts{{{52, 10635},
                                                 {53, 10636},
                                                 {54, 10637},
                                                 {55, 10638},
                                                 {56, 10639},
                                                 {57, 10640},
                                                 {60, 10641},
                                                 {61, 10642},
                                                 {65, 10643},
                                                 {66, 10644},
                                                 {70, 10649},
                                                 {71, 10650},
                                                 {72, 10645},
                                                 {73, 10646},
                                                 {74, 10647},
                                                 {75, 10648}}};

constexpr int32_t kTextUnspecified = 10592;  // "File I/O Unspecified Exception %s"

bool FreeOfDelimiters(const QString& text) {
  for (QChar c : text)
    if (c == '"' || c == ';' || c == '\'' || c == ',') return false;
  return true;
}

bool HasQuote(const QString& text) {
  return text.contains(QChar('"')) || text.contains(QChar('\''));
}

}  // namespace

int32_t TableFileErrorText(int16_t code) {
  if (code == 0) return 0;
  for (const CodeText& c : kStatusTexts)
    if (c.code == code && c.textId != 0) return c.textId;
  return kTextUnspecified;
}

void ReportTableFileError(Messages& msg, TableLibrary& lib, int16_t code, int32_t line, bool show) {
  if (!show || code == 0) return;
  const int32_t text = TableFileErrorText(code);
  if (text == kTextUnspecified)
    msg.MsgShow1Arg(text, lib.GetExceptionString());
  else if (line < 0)
    msg.MsgShow(text);
  else
    msg.MsgShow1Arg(text, QString::number(line));
}

bool TableFileFailed(Messages& msg, TableLibrary& lib, int16_t code, int32_t line) {
  ReportTableFileError(msg, lib, code, line, true);
  return false;
}

bool TableLoadOk(Messages& msg, TableLibrary& lib, TableFamilies& fam, const TableFamily& f,
                 const QString& path, int32_t line) {
  if (!QFileInfo(path).isFile()) {
    msg.MsgShow(10540);  // "File does not exist"
    return false;
  }
  if (const int16_t st = fam.Load(f, path)) return TableFileFailed(msg, lib, st, line);
  return true;
}

bool TableReadOk(Messages& msg, TableLibrary& lib, const TableOutcome& r) {
  if (r.tooMany) {
    msg.MsgShow(10541);  // "Data file contains more lines then maximum"
    return false;
  }
  if (r.status) return TableFileFailed(msg, lib, r.status, r.row);
  return true;
}

QStringList EgCsvSplitLines(const QByteArray& bytes) {
  const QString text = QString::fromStdU16String(
      platform::text::Cp1252ToUtf16(std::string_view(bytes.constData(), size_t(bytes.size()))));
  return text.split(QStringLiteral("\r\n"));
}

int EgCsvEnd(const QStringList& lines) {
  const int n = static_cast<int>(lines.size());
  return n > 0 && lines.back().isEmpty() ? n - 1 : n;
}

QStringList EgCsvFields(const QString& line, QChar sep) {
  return line.split(sep);
}

TableCsv::TableCsv(Messages& msg, const Lang& lang, const EditorGeneral& eg)
    : msg_(msg), lang_(lang), eg_(eg) {}

void TableCsv::EgReportIf(int32_t textId, bool show) {
  if (show) msg_.MsgShow(textId);
}

bool TableCsv::EgCsvGetSeparator(const QStringList& lines, QChar& sep) {
  if (lines.size() < 3) {
    msg_.MsgShow(10534);  // "Invalid number of lines in file"
    return false;
  }
  const QString& first = lines.front();
  // The character after the name label decides, so that a name holding ";" reads back.
  const QString label = nameLabelId ? lang_.LangGetStr(nameLabelId()) : QString();
  if (!label.isEmpty() && first.startsWith(label) && first.size() > label.size()) {
    const QChar c = first[label.size()];
    if (c == ';' || c == ',') {
      sep = c;
      return true;
    }
  }
  bool found = false;
  for (QChar c : first)
    if (c == ';' || c == ',') {
      sep = c;
      found = true;
    }
  if (!found) msg_.MsgShow(10535);  // "Error in finding seperators in file"
  return found;
}

int32_t EgCsvNameLabel(int16_t modelType, int32_t kindLabel) {
  return modelType == 11 ? 12858 : kindLabel;  // "Standard Name"
}

bool TableCsv::EgCsvReadHeader(const QStringList& lines, QString& name, QString& description,
                               QChar sep, bool show, int& index) {
  const QStringList f =
      index < lines.size() ? EgCsvFields(lines[index], sep) : QStringList{QString()};
  const QString label = nameLabelId ? lang_.LangGetStr(nameLabelId()) : QString();
  if (f.size() < 2 || f[0] != label) {
    EgReportIf(10536, show);  // "No Name found in file"
    return false;
  }
  // The conversion checks the name without a word.
  if (eg_.Plx3Converting ? !IsValidModelName(f[1]) || f[1].toLower() == QStringLiteral("none")
                         : isValidTableName && !isValidTableName(f[1]))
    return false;
  name = f[1];
  ++index;
  const QStringList d =
      index < lines.size() ? EgCsvFields(lines[index], sep) : QStringList{QString()};
  if (d.size() < 2) {
    EgReportIf(10538, show);  // "No description found in file"
    return false;
  }
  if (d[0] != lang_.LangGetStr(12778)) {  // "Description"
    description.clear();
    return true;
  }
  if (!FreeOfDelimiters(d[1])) {
    EgReportIf(10539, show);  // "Invalid description in file"
    return false;
  }
  description = d[1];
  ++index;
  return true;
}

bool TableCsv::EgCsvReadTransducerType(const QStringList& lines, int16_t& type, QChar sep,
                                       int& index, bool show) {
  const QStringList f = index < lines.size() ? EgCsvFields(lines[index], sep) : QStringList{};
  if (f.size() < 2) return true;
  if (f[0] != lang_.LangGetStr(12907) || HasQuote(f[1])) {  // "Type"
    EgReportIf(10580, show);  // "Invalid tranducer type found in file "
    return false;
  }
  ++index;
  for (int16_t k = 0; k < 3; ++k)
    if (f[1] == lang_.LangGetStr(12908 + k)) {  // "Primary", "Secondary", "Isotropic"
      type = k;
      return true;
    }
  EgReportIf(10580, show);
  return false;
}

bool TableCsv::EgCsvReadUnit(const QStringList& lines, uint8_t& unit, QChar sep, int32_t labelId,
                             int& index, bool show) {
  const QStringList f = index < lines.size() ? EgCsvFields(lines[index], sep) : QStringList{};
  if (f.size() < 2) {
    EgReportIf(10581, show);  // "No Unit found in file"
    return false;
  }
  const uint8_t n = f[0] == lang_.LangGetStr(labelId) && !HasQuote(f[1])
                        ? SuUnitToNumber(lang_, f[1])
                        : kUnitUnknown;
  if (n == kUnitUnknown) {
    EgReportIf(10582, show);  // "Invalid Unit found in file"
    return false;
  }
  unit = n;
  ++index;
  return true;
}

bool TableCsv::EgCsvReadXScale(const QStringList& lines, uint8_t& scale, QChar sep, int32_t labelId,
                               int& index, bool show) {
  const QStringList f = index < lines.size() ? EgCsvFields(lines[index], sep) : QStringList{};
  if (f.size() < 2 || !strings::StrEqualNoCase(f[0], lang_.LangGetStr(labelId))) {
    EgReportIf(10583, show);  // "No scaling found in file"
    return false;
  }
  if (f.size() > 2) {
    EgReportIf(10585, show);  // "Invalid number of scaling fields in file"
    return false;
  }
  const QString v = f[1].toLower();
  if (v == QStringLiteral("absolute") || v == lang_.LangGetStr(13039).toLower()) {
    scale = 0;
  } else if (v == QStringLiteral("relative") || v == lang_.LangGetStr(13040).toLower()) {
    scale = 1;
  } else {
    EgReportIf(10583, show);
    return false;
  }
  ++index;
  return true;
}

bool TableCsv::EgReadTransducerValue(const QString& text, double& value, double min, double max,
                                     int32_t textId, int32_t lineNumber) {
  const auto v = EgTextToLimitedNumber(text, min, max);
  if (!v) {
    msg_.MsgShow1Arg(textId, QString::number(lineNumber));
    return false;
  }
  value = *v;
  return true;
}

// ---- standard CSV lines -----------------------------------------------------------------------

std::optional<QString> TableCsv::labelled(const QStringList& lines, QChar sep, const QString& label,
                                          int index) const {
  if (index < 0 || index >= lines.size()) return std::nullopt;
  const QStringList f = EgCsvFields(lines[index], sep);
  if (f.size() != 2 || !strings::StrEqualNoCase(f[0], label)) return std::nullopt;
  return f[1];
}

template <class T, class Convert>
bool TableCsv::readLabelled(const QStringList& lines, T& value, QChar sep, const QString& label,
                            int& index, Convert convert) {
  const auto field = labelled(lines, sep, label, index);
  if (!field) return false;
  const std::optional<T> v = convert(*field);
  if (!v) return false;
  value = *v;
  ++index;
  return true;
}

bool TableCsv::EgCsvReadInteger(const QStringList& lines, int16_t& value, QChar sep, int32_t label,
                                int& index) {
  return readLabelled(lines, value, sep, lang_.LangGetStr(label), index,
                      [](const QString& t) -> std::optional<int16_t> {
                        if (!general::GnlIsNumeric(t)) return std::nullopt;
                        return strings::EgStrToInt16(t);
                      });
}

bool TableCsv::EgCsvReadDouble(const QStringList& lines, double& value, QChar sep, int32_t label,
                               int& index, const QString& labelText) {
  return readLabelled(lines, value, sep, labelText.isEmpty() ? lang_.LangGetStr(label) : labelText,
                      index, [](const QString& t) { return EgTextToNumber(t); });
}

bool TableCsv::EgCsvReadOnOff(const QStringList& lines, uint8_t& value, QChar sep, int32_t label,
                              int& index, const QString& labelText) {
  const QString l = labelText.isEmpty() ? lang_.LangGetStr(label) : labelText;
  return readLabelled(lines, value, sep, l, index,
                      [this](const QString& t) -> std::optional<uint8_t> {
                        for (const SuRow& c : kSuBool.candidates)
                          if (lang_.LangGetStr(c.textId) == t) return c.value;
                        return std::nullopt;
                      });
}

bool TableCsv::EgCsvReadStandardType(const QStringList& lines, uint8_t& code, QChar sep,
                                     int32_t label, int& index) {
  return readLabelled(lines, code, sep, lang_.LangGetStr(label), index,
                      [this](const QString& t) -> std::optional<uint8_t> {
                        for (const auto& e : eg_.EgStandardTypes)
                          if (e.Text == t) return e.Code;
                        return std::nullopt;
                      });
}

bool TableCsv::EgCsvReadTvStandard(const QStringList& lines, uint8_t& code, QChar sep,
                                   int32_t label, int& index) {
  return readLabelled(lines, code, sep, lang_.LangGetStr(label), index,
                      [this](const QString& t) -> std::optional<uint8_t> {
                        if (eg_.EgTvStandards.empty()) return std::nullopt;
                        return EgListFindCode(eg_.EgTvStandards,
                                              EgListFindText(eg_.EgTvStandards, t));
                      });
}

bool TableCsv::EgCsvReadUnitCode(const QStringList& lines, uint8_t& unit, QChar sep, int32_t label,
                                 int& index) {
  return readLabelled(
      lines, unit, sep, lang_.LangGetStr(label), index,
      [this](const QString& t) -> std::optional<uint8_t> { return SuUnitToNumber(lang_, t); });
}

bool TableCsv::EgCsvReadVbw(const QStringList& lines, double& value, QChar sep, int32_t label,
                            int& index) {
  return readLabelled(lines, value, sep, lang_.LangGetStr(label), index, [this](const QString& t) {
    return EgTextToLimitedNumber(t, eg_.limits.VbwMin, eg_.limits.VbwMax);
  });
}

bool TableCsv::EgCsvReadRbw(const QStringList& lines, double& value, QChar sep, int32_t label,
                            int& index) {
  return readLabelled(lines, value, sep, lang_.LangGetStr(label), index, [this](const QString& t) {
    return EgTextToLimitedNumber(t, eg_.limits.RbwMin, eg_.limits.RbwMax);
  });
}

bool TableCsv::EgCsvReadNonNegative(const QStringList& lines, double& value, QChar sep,
                                    int32_t label, int& index) {
  return readLabelled(lines, value, sep, lang_.LangGetStr(label), index,
                      [](const QString& t) -> std::optional<double> {
                        const auto v = EgTextToNumber(t);
                        if (!v || *v < 0) return std::nullopt;
                        return v;
                      });
}

bool TableCsv::readChoice(const QStringList& lines, uint8_t& value, QChar sep, int32_t label,
                          int& index, const SuPair& pair) {
  return readLabelled(lines, value, sep, lang_.LangGetStr(label), index,
                      [this, &pair](const QString& t) -> std::optional<uint8_t> {
                        for (const SuRow& c : pair.candidates)
                          if (lang_.LangGetStr(c.textId) == t) return c.value;
                        return std::nullopt;
                      });
}

bool TableCsv::EgCsvReadDetector(const QStringList& lines, uint8_t& value, QChar sep, int32_t label,
                                 int& index) {
  return readChoice(lines, value, sep, label, index, kSuDetector);
}
bool TableCsv::EgCsvReadT2Profile(const QStringList& lines, uint8_t& value, QChar sep,
                                  int32_t label, int& index) {
  return readChoice(lines, value, sep, label, index, kSuT2Profile);
}
bool TableCsv::EgCsvReadBitstream(const QStringList& lines, uint8_t& value, QChar sep,
                                  int32_t label, int& index) {
  return readChoice(lines, value, sep, label, index, kSuBitstream);
}
bool TableCsv::EgCsvReadSymbolLoop(const QStringList& lines, uint8_t& value, QChar sep,
                                   int32_t label, int& index) {
  return readChoice(lines, value, sep, label, index, kSuSymbolLoop);
}
bool TableCsv::EgCsvReadChannelAdaption(const QStringList& lines, uint8_t& value, QChar sep,
                                        int32_t label, int& index) {
  return readChoice(lines, value, sep, label, index, kSuChannelAdaption);
}
bool TableCsv::EgCsvReadSidebandPosition(const QStringList& lines, uint8_t& value, QChar sep,
                                         int32_t label, int& index) {
  return readChoice(lines, value, sep, label, index, kSuSidebandPosition);
}
bool TableCsv::EgCsvReadLockCondition(const QStringList& lines, uint8_t& value, QChar sep,
                                      int32_t label, int& index) {
  return readChoice(lines, value, sep, label, index, kSuLockCondition);
}

}  // namespace vdk
