/*
 * Moves a limit table between three holders: the form's copy `t`, the table inside the TV library,
 * and CSV text. Reading fills a separate content and assigns it to `t` only after the read has
 * succeeded, then renders the power boxes, runs the checks and records the values as read. Edits
 * arrive as text through FieldChange and are judged by FieldValidate, which CheckTable runs again
 * over the boxes that count. Writing prefers the recorded values to the box texts, because the
 * texts are rounded. Power levels take their own path: the dBm numbers are the truth and the two
 * texts are derived from them.
 */
#include "modules/editors/limitTableEditor.h"

#include <QFile>
#include <QFileInfo>

#include "modules/codes/translate.h"
#include "modules/editors/dispatch.h"
#include "modules/editors/tableCsv.h"
#include "modules/editors/tableFiles.h"
#include "modules/editors/tableLibrary.h"
#include "modules/editors/tvTableLibrary.h"
#include "modules/shell/general.h"
#include "modules/shell/lang.h"
#include "modules/shell/message.h"
#include "modules/shell/numberText.h"
#include "modules/shell/regional.h"
#include "modules/shell/strings.h"

namespace vdk {

namespace {

constexpr uint8_t kDbm = 22;
// These bounds apply twice to a typed level, first to the number in its own unit and then to the
// dBm result.
constexpr double kPowerMin = -199.9;
constexpr double kPowerMax = 999.9;
// Ordered by standard code, so that index is code minus one; ArrangeFrames and CbExtSelect both
// count on it.
constexpr std::array<int32_t, 3> kExtensionTexts{12868, 12869, 12870};  // ".DVBLIM" ...

// Blanks around the path or the suffix do not matter, nor does the case, so "a.csv " is a CSV path
// too.
bool IsCsvPath(const QString& path) {
  return QFileInfo(path.trimmed())
             .suffix()
             .trimmed()
             .compare(QStringLiteral("CSV"), Qt::CaseInsensitive) == 0;
}

}  // namespace

LimitTableEditor::LimitTableEditor(EditorServices& s, const Regional& regional,
                                   const strings::Strings& str, TableCsv& csv, TableLibrary& errors,
                                   TvTableLibrary& lib)
    : TableEditorFrame(s),
      writeFile(EgWriteAtomically),
      regional_(regional),
      str_(str),
      csv_(csv),
      errors_(errors),
      lib_(lib) {
  // The hook captures `this`, so it is valid only while this editor stays at its address.
  validateFocused = [this] { return commitEditing(); };
  FillLists();
}

void LimitTableEditor::FillLists() {
  t.standard = 0;
  t.powerUnit = 0;
  ArrangeFrames();
}

uint8_t LimitTableEditor::code() const {
  return LtStandardCode(s_.eg.EgTvStandards, t.standard);
}

// The positions match `extIndex`: 0 to 2 are the standards in code order and 3 is CSV.
QStringList LimitTableEditor::extensions() const {
  QStringList out;
  for (int32_t id : kExtensionTexts) out << s_.lang.LangGetStr(id);
  return out << s_.lang.LangGetStr(12781);  // ".CSV"
}

// The frame values of the standards equal their codes, which is what makes the cast comparison
// work; the common frame is 0 and matches no code.
bool LimitTableEditor::fieldShown(int field) const {
  const LtFrame f = LtFields()[size_t(field)].frame;
  return f == LtFrame::Common || static_cast<uint8_t>(f) == code();
}

// Needs `t.standard` to be set first, as everything here derives from it. Position 1 gives code 2,
// index 1 and so text 12869. It also replaces a CSV choice in `extIndex`, so a caller that wants
// CSV must set 3 afterwards.
void LimitTableEditor::ArrangeFrames() {
  const int i = code() - 1;
  extIndex = i;
  s_.eg.EgExtension = s_.lang.LangGetStr(kExtensionTexts[size_t(i)]).toLower();
}

void LimitTableEditor::CbLimitTableTypeClick(int position) {
  t.standard = static_cast<int16_t>(position);
  s_.eg.EgModified = true;
  ArrangeFrames();
  notify();
}

void LimitTableEditor::CbExtSelect(int index) {
  if (index >= 0 && index < 3) {
    // The file type index plus one is the standard's code, which still has to be turned into a
    // list position: index 2 looks up code 3.
    CbLimitTableTypeClick(EgListFindValue(s_.eg.EgTvStandards, static_cast<uint8_t>(index + 1)));
    return;
  }
  // Only the file type changes here; the standard, its extension text and the modified flag stay
  // as they are.
  extIndex = 3;
  notify();
}

uint8_t LimitTableEditor::unitNumber() const {
  return EgListFindCode(s_.eg.EgYUnits, t.powerUnit);
}

double LimitTableEditor::toDbm(double value, uint8_t unit) {
  return general::GnlLimitDouble(lib_.ConvertPower(value, unit, kDbm), kPowerMin, kPowerMax);
}

// Derives both texts from the dBm numbers and remembers them in `shownPower_`. FieldValidate and
// storedPower compare against that copy to tell an untouched box from a typed one, so any other
// code that writes these two texts has to keep it in step.
void LimitTableEditor::ShowPowerLevels() {
  const bool modified = s_.eg.EgModified;
  const uint8_t unit = unitNumber();
  const QString unitText = EgListGetText(s_.eg.EgYUnits, t.powerUnit);
  const auto show = [&](bool empty, double dbm) {
    if (empty) return QString();
    // Each call works on its own copy of the unit text, so the second box starts from the same
    // text as the first.
    QString u = unitText;
    return str_.StrValueFormat(lib_.ConvertPower(dbm, kDbm, unit), u, false);
  };
  t.text[kLtPowerLow] = show(t.powerLowEmpty, t.powerLowDbm);
  t.text[kLtPowerHigh] = show(t.powerHighEmpty, t.powerHighDbm);
  shownPower_ = {t.text[kLtPowerLow], t.text[kLtPowerHigh]};
  s_.eg.EgModified = modified;
}

// The dBm numbers are not recalculated, so switching units back and forth cannot add up rounding
// errors.
void LimitTableEditor::CbPowerLevelUnitClick(int index) {
  t.powerUnit = static_cast<int16_t>(index);
  ShowPowerLevels();
  notify();
}

void LimitTableEditor::CbDemodUnlockClick(uint8_t state) {
  t.demodUnlock = state;
  s_.eg.EgModified = true;
}

void LimitTableEditor::CbFECUnlockClick(uint8_t state) {
  t.fecUnlock = state;
  s_.eg.EgModified = true;
}

// Only the text and its marks change here; for a power box the dBm number follows when
// FieldValidate accepts the text. The typed mark makes readValue give up the value from the file,
// so the new text is what gets written.
void LimitTableEditor::FieldChange(int field, const QString& text) {
  if (field < 0 || field >= kLtFieldCount) return;
  t.text[size_t(field)] = text;
  typed_[size_t(field)] = true;
  if (field == kLtPowerLow) t.powerLowEmpty = text.isEmpty();
  if (field == kLtPowerHigh) t.powerHighEmpty = text.isEmpty();
  s_.eg.EgModified = true;
}

bool LimitTableEditor::FieldValidate(int field) {
  if (field < 0 || field >= kLtFieldCount) return true;
  const LtFieldRow& row = LtFields()[size_t(field)];
  QString& text = t.text[size_t(field)];
  if (field == kLtPowerLow || field == kLtPowerHigh) {
    if (text.isEmpty()) return true;
    // A text as shown stays: its rounding must not replace the stored level.
    if (text == shownPower_[size_t(field)]) return true;
    // A number beyond the bounds is cut, not refused: 1500 becomes 999.9 before the conversion.
    // Only text that is no number fails.
    const auto v = EgTextToNumber(text);
    if (!v) {
      if (!quiet()) s_.msg.MsgShow(10454);  // "Only numeric input allowed in this field"
      validateFailed = true;
      return false;
    }
    // The typed number itself is converted, not its one-decimal text.
    const double dbm = toDbm(general::GnlLimitDouble(*v, kPowerMin, kPowerMax), unitNumber());
    (field == kLtPowerLow ? t.powerLowDbm : t.powerHighDbm) = dbm;
    (field == kLtPowerLow ? t.powerLowEmpty : t.powerHighEmpty) = false;
    // Renders the accepted level and renews `shownPower_`, so validating the same box again
    // returns early and converts nothing twice.
    ShowPowerLevels();
    return true;
  }
  // Has to come before the check, which then sees the plain number. `text` refers to the box
  // itself, so the rewriting shows in the form.
  if (row.normalise) text = LtNormalise(text, regional_.decimalSep());
  double value = 0;
  if (!EgValidateNumber(s_.msg, regional_, text, value, row.min, row.max, LtFormatMask(row.format),
                        false, !quiet())) {
    validateFailed = true;
    return false;
  }
  return true;
}

bool LimitTableEditor::quiet() const {
  return s_.eg.Plx3Converting;
}

// With no box in editing there is nothing to check. On refusal the box is named in `focusRequest`,
// so that the user can be led back to it.
bool LimitTableEditor::commitEditing() {
  if (editingField < 0) return true;
  validateFailed = false;
  if (!FieldValidate(editingField)) {
    focusRequest = editingField;
    return false;
  }
  return true;
}

bool LimitTableEditor::CheckTable() {
  const auto refuse = [this](int field) {
    focusRequest = field;
    if (focus) focus(field);
    return false;
  };
  // The first eight fields are four pairs, 0/1 to 6/7. Both boxes of a pair are validated before
  // they are compared, since validation may still change their texts.
  for (int low = 0; low < 8; low += 2) {
    for (int f : {low, low + 1}) {
      if (!FieldValidate(f)) {
        if (!quiet()) s_.msg.MsgShow(10454);  // "Only numeric input allowed in this field"
        return refuse(f);
      }
    }
    const auto a = EgTextToNumber(t.text[size_t(low)]);
    const auto b = EgTextToNumber(t.text[size_t(low + 1)]);
    // An empty box leaves its pair uncompared, and equal limits pass. With 10 in the first box and
    // 5 in the second, the second one is refused.
    if (a && b && *b < *a) {
      if (!quiet()) s_.msg.MsgShow(10477);  // "The Higher Limit must be higher as the Lower Limit."
      return refuse(low + 1);
    }
  }
  // Boxes of the standards not selected are skipped, so a text left in a hidden frame cannot block
  // a save.
  for (int f = 8; f < kLtFieldCount; ++f)
    if (fieldShown(f) && !FieldValidate(f)) return refuse(f);
  return true;
}

// The power unit is kept. The dBm numbers also stay, but the empty flags keep them from being
// shown or written.
void LimitTableEditor::ClearRows() {
  t.standard = 0;
  for (QString& text : t.text) text.clear();
  t.powerLowEmpty = t.powerHighEmpty = true;
  t.demodUnlock = t.fecUnlock = 0;
  editingField = -1;
  ArrangeFrames();
  shownPower_ = {};
  read_ = {};
  typed_ = {};
  int16_t status = 0;
  lib_.LimitTableClear(status);  // a fresh table in the library; its status is not reported
}

// The context holds references into the services and a lambda on `this`, so it is meant for the
// duration of one call.
LtCsvContext LimitTableEditor::csvContext() {
  return {s_.msg,         s_.lang,
          csv_,           s_.eg.EgTvStandards,
          s_.eg.EgYUnits, [this](double v, uint8_t unit) { return toDbm(v, unit); }};
}

bool LimitTableEditor::OpenTableFile(const QString& path) {
  LimitTableContent c;
  const bool csv = IsCsvPath(path);
  if (csv) {
    // An import starts from an empty table, as New; the power unit stays.
    c.powerUnit = t.powerUnit;
    if (!ImportCsv(path, c)) return false;
  } else {
    c = t;  // the other standards' boxes keep their texts
    if (!LoadTableFile(path, c)) return false;
  }
  // The values as read: the table file's own, or the numbers of the CSV texts.
  std::array<bool, kLtFieldCount> filled{};
  std::array<std::optional<double>, kLtFieldCount> values{};
  for (int i = 0; i < kLtFieldCount; ++i) {
    const LtFrame frame = LtFields()[size_t(i)].frame;
    // A CSV import starts from empty content and so settles every box. A table file settles only
    // the common boxes and those of its standard; the others keep their texts together with their
    // earlier read values and typed marks.
    filled[size_t(i)] =
        csv || frame == LtFrame::Common ||
        static_cast<uint8_t>(frame) == LtStandardCode(s_.eg.EgTvStandards, c.standard);
    // Taken before the checks round the texts: a CSV value of 12.3456 in a one-decimal box is
    // later shown as 12.3, yet 12.3456 is what is kept.
    values[size_t(i)] = csv ? EgTextToNumber(c.text[size_t(i)]) : loaded_[size_t(i)];
  }
  t = c;
  name = c.name;
  description = c.description;
  ArrangeFrames();
  // After ArrangeFrames, which has just selected the standard's own file type.
  if (csv) extIndex = 3;
  // Must precede the checks, which treat a power text equal to `shownPower_` as untouched.
  ShowPowerLevels();
  CheckForm();  // reformats what it accepts; the reading stands either way
  keepRead(filled, values);
  notify();
  return true;
}

void LimitTableEditor::keepRead(const std::array<bool, kLtFieldCount>& filled,
                                const std::array<std::optional<double>, kLtFieldCount>& values) {
  for (size_t i = 0; i < size_t(kLtFieldCount); ++i) {
    if (!filled[i]) continue;
    read_[i] = values[i];
    typed_[i] = false;
  }
}

std::optional<double> LimitTableEditor::readValue(int field) const {
  // Not the box's text: the checks rewrite it in the box's format (once at the reading, or only
  // at the save when the reading stopped at a refused name), which says nothing of its value.
  const size_t i = size_t(field);
  return typed_[i] ? std::nullopt : read_[i];
}

std::optional<double> LimitTableEditor::valueToWrite(int field) const {
  const auto v = readValue(field);
  return v ? v : EgTextToNumber(t.text[size_t(field)]);
}

std::optional<double> LimitTableEditor::storedPower(int field) const {
  const bool low = field == kLtPowerLow;
  if ((low ? t.powerLowEmpty : t.powerHighEmpty) ||
      t.text[size_t(field)] != shownPower_[low ? 0 : 1])
    return std::nullopt;
  return lib_.ConvertPower(low ? t.powerLowDbm : t.powerHighDbm, kDbm, unitNumber());
}

bool LimitTableEditor::LoadTableFile(const QString& path, LimitTableContent& c) {
  if (!QFileInfo(path).isFile()) {
    s_.msg.MsgShow(10540);  // "File does not exist"
    return false;
  }
  const QString ext = QFileInfo(path).suffix();
  const auto named = [&](int32_t id) {
    // The extension texts start with a dot and suffix() has none, hence mid(1).
    return ext.compare(s_.lang.LangGetStr(id).mid(1), Qt::CaseInsensitive) == 0;
  };
  // Any extension that is neither of the two named ones is read as code 1.
  const uint8_t standardCode = named(12869) ? 2 : named(12870) ? 3 : 1;
  c.standard = EgListFindValue(s_.eg.EgTvStandards, standardCode);
  using L = TvTableLibrary;
  TvCalls call(lib_);
  call(&L::LimitTableClear);
  call(&L::LimitTableSetTvStandard, c.standard);
  call(&L::LimitTableLoadFile, path);
  c.name = call(&L::LimitTableGetName);
  c.description = call(&L::LimitTableGetDescription);
  const uint8_t unit = call(&L::LimitTableGetPowerLevelUnit);
  if (!call.ok()) return TableFileFailed(s_.msg, errors_, call.status, 0);
  c.powerUnit = EgListFindValue(s_.eg.EgYUnits, unit);
  // Cleared so that no value of an earlier file can pass for one of this file.
  loaded_ = {};
  for (int i = 0; i < kLtFieldCount && call.ok(); ++i) {
    const LtFieldRow& row = LtFields()[size_t(i)];
    if (row.frame != LtFrame::Common && static_cast<uint8_t>(row.frame) != standardCode) continue;
    double value = 0;
    bool off = true;
    call(&L::LimitTableGetLimit, row.item, row.layer, value, off);
    if (!call.ok()) break;
    // The power levels go into the dBm numbers only; their texts depend on the unit and are made
    // by ShowPowerLevels after the reading.
    if (i == kLtPowerLow || i == kLtPowerHigh) {
      (i == kLtPowerLow ? c.powerLowDbm : c.powerHighDbm) = value;
      (i == kLtPowerLow ? c.powerLowEmpty : c.powerHighEmpty) = off;
      continue;
    }
    c.text[size_t(i)] = off ? QString() : LtNumberText(value, regional_.decimalSep());
    loaded_[size_t(i)] = off ? std::nullopt : std::optional(value);
  }
  c.demodUnlock = call(&L::LimitTableGetDemodulatorUnlocked) ? 1 : 0;
  c.fecUnlock = call(&L::LimitTableGetFECUnlocked) ? 1 : 0;
  return call.ok() || TableFileFailed(s_.msg, errors_, call.status, 0);
}

bool LimitTableEditor::ImportCsv(const QString& path, LimitTableContent& c) {
  if (!QFileInfo(path).isFile()) {
    s_.msg.MsgShow(10540);  // "File does not exist"
    return false;
  }
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    s_.msg.MsgShow1Arg(10577, QFileInfo(path).fileName());  // "Undefined Error in reading ..."
    return false;
  }
  const auto bytes = EgReadAll(f, s_.msg, 10577);  // "Undefined Error in reading file %s."
  if (!bytes) return false;
  return LtReadCsvBytes(csvContext(), QFileInfo(path).fileName(), *bytes, c);
}

bool LimitTableEditor::mayWrite(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return true;
  // Tested before the question, so nobody is asked about overwriting a file that cannot be
  // written.
  if (!(QFile::permissions(path) & QFileDevice::WriteOwner)) {
    s_.msg.MsgShow1Arg(10401, path);  // "%s is read only"
    return false;
  }
  // "%s Exists\n\nOverwrite?": No is no save.
  return s_.msg.MsgAskYesNoDefNo1Arg(10407, info.fileName()) == kAnswerYes;
}

// The path's extension decides the format, not the file type selected in the form.
bool LimitTableEditor::SaveFile(const QString& path) {
  return IsCsvPath(path) ? ExportCsv(path) : SaveTableFile(path);
}

bool LimitTableEditor::SaveTableFile(const QString& path) {
  if (!mayWrite(path)) return false;
  // The library clears the table it has selected: select the one being saved first, so that
  // its empty boxes are written switched off.
  using L = TvTableLibrary;
  TvCalls call(lib_);
  call(&L::LimitTableSetTvStandard, t.standard);
  call(&L::LimitTableClear);
  // Selected again so that what follows goes to the table of `t.standard`, whatever selection the
  // clear left.
  call(&L::LimitTableSetTvStandard, t.standard);
  call(&L::LimitTableSetName, name);
  call(&L::LimitTableSetDescription, description);
  call(&L::LimitTableSetPowerLevelUnit, unitNumber());
  for (int i = 0; i < kLtFieldCount; ++i) {
    // Skipped boxes stay as the clear left them, which is how an emptied limit gets switched off
    // in the file.
    if (!fieldShown(i) || t.text[size_t(i)].isEmpty()) continue;
    const LtFieldRow& row = LtFields()[size_t(i)];
    double value = 0;
    if (i == kLtPowerLow || i == kLtPowerHigh) {
      value = i == kLtPowerLow ? t.powerLowDbm : t.powerHighDbm;
    } else {
      const auto v = valueToWrite(i);
      if (!v) continue;  // the check has refused such a box
      value = *v;
    }
    call(&L::LimitTableSetLimit, row.item, row.layer, value);
  }
  // A grey tick (2) is written as not unlocked, since only 1 counts as ticked. For code 3 the FEC
  // flag is not written.
  if (code() != 3) call(&L::LimitTableSetFECUnlocked, t.fecUnlock == 1);
  call(&L::LimitTableSetDemodulatorUnlocked, t.demodUnlock == 1);
  call(&L::LimitTableSaveFile, path);
  return call.ok() || TableFileFailed(s_.msg, errors_, call.status, 0);
}

bool LimitTableEditor::ExportCsv(const QString& path) {
  if (!mayWrite(path)) return false;
  // Works on a copy, so the form keeps its rounded texts while the file gets the full values.
  LimitTableContent c = t;
  c.name = name;
  c.description = description;
  // Values not edited are written as they were read (the boxes show them rounded).
  for (int i = 0; i < kLtFieldCount; ++i) {
    const bool power = i == kLtPowerLow || i == kLtPowerHigh;
    // Seventeen significant digits are enough to get the same double back on reading: 0.1 becomes
    // 0.10000000000000001. A box that was typed into yields no value here and keeps its text.
    if (const auto v = power ? storedPower(i) : readValue(i))
      c.text[size_t(i)] = QString::number(*v, 'g', 17);
  }
  QString refused;
  // Has to run before the write, because it also fills `refused`, which EgWriteCsvText takes.
  const QByteArray bytes = LtCsvBytes(csvContext(), c, refused);
  return EgWriteCsvText(s_.msg, path, bytes, refused, writeFile);
}

}  // namespace vdk
