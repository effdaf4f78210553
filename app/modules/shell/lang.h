// Texts by number: the one door to the string table. Fetches a text, formats "%s" arguments into
// it and replaces the program-wide names "@1" to "@5"; adjusts captions and sizes of forms and
// controls from the table.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace vdk {

class TextSource;

class Lang {
 public:
  // `familyCode` answers the family code of the connected instrument (2, 3, 4, else none).
  Lang(const TextSource& texts, int16_t programType, std::function<int16_t()> familyCode);

  QString LangGetStr(int32_t id) const;
  QString LangGetStrDef(int32_t id, const QString& def) const;
  // The names are put into the table text before the arguments go in, so an argument such as a
  // file name holding "@3" is shown as it is.
  QString LangGetStr1Arg(int32_t id, const QString& a1) const;
  QString LangGetStr2Arg(int32_t id, const QString& a1, const QString& a2) const;
  QString LangReplaceVars(const QString& text) const;

  void LangSetForm(QWidget* form, int32_t sizeId, int32_t captionId) const;
  void LangSetCtrl(QWidget* ctrl, int32_t id) const;

  // The short name of an instrument family (2, 3, 4; anything else is "no family").
  QString GetFamilyShortName(int16_t familyCode) const;

  // The fixed English message for a support library that cannot be loaded (no table yet).
  static QString LangGetLoadErrorText(const QString& programName, const QString& libraryFile);

  int16_t programType() const { return programType_; }

 private:
  const TextSource& texts_;
  int16_t programType_;
  std::function<int16_t()> familyCode_;
};

// printf-style "%s" substitution: each "%s" takes the next argument (missing ones are empty),
// "%%" is one "%", anything else stays. Arguments are never read as formats.
QString FormatArgs(const QString& format, const QStringList& args);

}  // namespace vdk
