/*
 * Takes a table from load through editing and checking to save, with no widgets of its own. The
 * frame holds name, description and file type, and leaves rows, file format and table checks to
 * virtual methods of the concrete editor. Control enters through button and field handlers; they
 * share the modified flag in EditorGeneral, by which a save also reports its success to guard.
 * Conversion runs the same checks and the same SaveFile quietly, with FormLoad before
 * FormActivate. The CSV layer adds import and export, and takes over a read name and description
 * only after the whole text was accepted.
 */
#include "modules/editors/tableEditor.h"

#include <platform/text.h>

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "modules/codes/model.h"
#include "modules/editors/dispatch.h"
#include "modules/editors/editorGeneral.h"
#include "modules/editors/tableCsv.h"
#include "modules/instrument/controlGeneral.h"
#include "modules/shell/lang.h"
#include "modules/shell/message.h"

namespace vdk {

// Tests one UTF-16 unit at a time and stops at the first without a code: "a→b" gives "→", an empty
// text gives "".
QString EgRefusedCharacter(const QString& text) {
  for (QChar c : text)
    if (!platform::text::UnitToCp1252(c.unicode())) return QString(c);
  return {};
}

// The base name is compared with its case, the suffix without: with "/t/A.CHNTAB" held, "A.chntab"
// in /t resolves to the held file, while "a.chntab" or another folder gives the new path. The base
// name runs to the last dot, so names with dots inside compare whole.
QString EgSaveTarget(const QString& folder, const QString& fileName, const QString& opened) {
  const QString fresh = folder + QChar('/') + fileName;
  if (opened.isEmpty()) return fresh;
  const QFileInfo held(opened), target(fresh);
  // The same folder and base name; only the extension's case may differ.
  if (held.absoluteDir() != target.absoluteDir() ||
      held.completeBaseName() != target.completeBaseName() ||
      held.suffix().compare(target.suffix(), Qt::CaseInsensitive) != 0)
    return fresh;
  return held.absoluteFilePath();
}

TableEditorFrame::TableEditorFrame(EditorServices& s) : s_(s) {}

QString TableEditorFrame::Title() const {
  return s_.lang.LangGetStr(titleTextId());
}

void TableEditorFrame::notify() {
  if (changed) changed();
}

void TableEditorFrame::preview(const EgPreviewRecord& record) {
  if (showPreview)
    showPreview(record);
  else if (s_.showPreview)
    s_.showPreview(record);
  else
    s_.msg.MsgShowText(QStringLiteral("This command is not available yet."), 0);
}

// extIndex counts into this list, so the order is part of the contract. The first entry is upper
// case because FormActivate looks it up with an upper-case key.
QStringList TableEditorFrame::extensions() const {
  return {s_.eg.EgExtension.toUpper(), s_.lang.LangGetStr(12781)};  // ".CSV"
}

// EgFileName and extIndex stay as they are. The modified flag is reset last, so nothing ClearRows
// does to it counts as a change by the user.
void TableEditorFrame::ClearForm() {
  caption = Title();
  name.clear();
  description.clear();
  openedPath.clear();
  ClearRows();
  s_.eg.EgModified = false;
}

// An empty EgFileName gives a blank table and counts as success. While converting, openedPath
// stays empty, as the source file is not the one to be written.
bool TableEditorFrame::FormLoad() {
  ClearForm();
  bool ok = true;
  if (!s_.eg.EgFileName.isEmpty()) ok = LoadFile(s_.eg.EgFileName);
  if (ok && !s_.eg.Plx3Converting) openedPath = s_.eg.EgFileName;
  s_.eg.EgModified = false;
  notify();
  return ok;
}

void TableEditorFrame::FormActivate() {
  EditorGeneral& eg = s_.eg;
  if (!eg.Plx3Converting) return;
  // The file type of the kind's extension (a limit table's follows its standard).
  extIndex =
      static_cast<int>(std::max<qsizetype>(0, extensions().indexOf(eg.EgExtension.toUpper())));
  // An extension not in the list falls back to entry 0. With folder "/out", name "T1" and entry
  // ".CHNTAB" the target is "/out/T1.chntab".
  const QString path =
      eg.FileConvertFolder + QChar('/') + name + extensions().value(extIndex).toLower();
  eg.EgModified = false;
  // Sorted as a save sorts, so that an older file's points in any order convert. A name that
  // cannot name a file, or a table the checks refuse, is not written; the checks say nothing
  // while converting.
  SortRows();
  if (CheckForm() && SaveFile(path)) eg.Plx3ConvertOk = true;
  // Cleared before closing: a close request runs guard, which would ask about unsaved changes in
  // the middle of a conversion.
  eg.EgModified = false;
  if (close) close();
}

// The answer is the shared flag, which FormActivate sets on success and does not reset, so it has
// to be false before the call to speak for this file.
bool TableEditorFrame::Convert() {
  if (!FormLoad()) return false;
  FormActivate();
  return s_.eg.Plx3ConvertOk;
}

// Keeps the focus in focusRequest as well as calling the hook, so a form without the hook can
// still read it. The constant false lets a check end with "return refuse(...)".
bool TableEditorFrame::refuse(const EgCheck& c) {
  if (!s_.eg.Plx3Converting) EgShowCheck(s_.msg, c);
  validateFailed = true;
  focusRequest = c.focus;
  if (focus) focus(c.focus);
  return false;
}

bool TableEditorFrame::guard() {
  if (!s_.eg.EgModified) return true;
  // An answer other than Yes lets the action go on and leaves the modified flag set; the caller's
  // next step replaces or drops the data.
  if (s_.msg.MsgAskYesNo(10458) != kAnswerYes) return true;  // "Data has changed. Save to file?"
  BtSaveClick();
  // BtSaveClick returns nothing, so the flag tells the outcome: a refused check, a cancelled
  // folder or a failed write leaves it set and stops the action.
  return !s_.eg.EgModified;
}

bool TableEditorFrame::FormUnload() {
  if (!guard()) return false;
  // Forgotten only once closing is certain, so that the next FormLoad starts with a new table.
  s_.eg.EgFileName.clear();
  return true;
}

void TableEditorFrame::BtNewClick() {
  if (!guard()) return;
  ClearForm();
  notify();
}

void TableEditorFrame::BtOpenClick() {
  if (!guard()) return;
  const QString folder = s_.tables.CgGetSaveFolder(s_.eg.EgFileName);
  const QString path = s_.dispatch.EgGetFileFilter(folder).trimmed();
  if (path.isEmpty()) return;
  if (LoadFile(path)) {
    openedPath = path;
    caption = Title();
    const QString file = QFileInfo(path).fileName();
    if (!file.isEmpty()) caption += s_.lang.LangGetStr(12776) + file;  // " - "
    s_.eg.EgModified = false;
  } else {
    openedPath.clear();  // the table holds what the reader left: no file's own any more
  }
  // The kind's folder follows the chosen file, whether it could be read or not.
  const auto type = static_cast<size_t>(s_.model.CgModelType);
  // The cast turns a negative type into a huge index, so this one comparison covers both ends of
  // the array.
  if (type < s_.model.CgPcPath.size()) s_.model.CgPcPath[type] = QFileInfo(path).absolutePath();
  notify();
}

void TableEditorFrame::BtSortClick() {
  if (validateFocused && !validateFocused()) return;
  SortRows();
  notify();
}

// The order is field check, table check, folder, write. Each refusal returns before the modified
// flag is cleared, which is what guard relies on.
void TableEditorFrame::BtSaveClick() {
  if (validateFocused && !validateFocused()) return;
  if (sortBeforeCheck()) SortRows();
  if (!CheckForm()) {
    notify();
    return;
  }
  // Editors that check first are sorted only now, so a refused table keeps the row order in which
  // its focus request was made.
  if (!sortBeforeCheck()) SortRows();
  const QString ext = extensions().value(extIndex);
  // "Select a location for the file %s"
  const QString title = s_.lang.LangGetStr1Arg(12874, (name + ext).toUpper());
  // Without a folder browser the result is the same as a cancelled one: nothing is written.
  const QString folder = s_.browseFolder
                             ? s_.browseFolder(title, s_.tables.CgGetSaveFolder(s_.eg.EgFileName))
                             : QString();
  if (folder.isEmpty()) {
    notify();
    return;
  }
  const QString path = EgSaveTarget(folder, name + ext.toLower(), openedPath);
  if (SaveFile(path)) {
    caption = Title();
    // Reads the file back so that the editor shows what was stored. The path, caption and modified
    // flag are set after it and so have the last word.
    LoadFile(path);
    openedPath = path;
    if (!name.isEmpty()) caption = Title() + s_.lang.LangGetStr(12776) + name + ext;
    const auto type = static_cast<size_t>(s_.model.CgModelType);
    if (type < s_.model.CgPcPath.size()) s_.model.CgPcPath[type] = folder;
    s_.eg.EgModified = false;
  } else {
    caption = Title();
  }
  notify();
}

void TableEditorFrame::TbNameChange(const QString& text) {
  name = text;
  caption = Title();
  s_.eg.EgModified = true;
}

void TableEditorFrame::TbDescrChange(const QString& text) {
  description = text;
  s_.eg.EgModified = true;
}

// csvHeader writes the description without quoting, so a comma in it would split the field when
// read back. One message at most is shown: the forbidden marks are tested before the code page.
bool TableEditorFrame::TbDescrValidate() {
  if (!HasNoForbiddenChars(description)) {
    // "Comma, single quote and/or double quote not allowed in this field"
    s_.msg.MsgShow(10453);
    validateFailed = true;
    return false;
  }
  if (const QString c = EgRefusedCharacter(description); !c.isEmpty()) {
    s_.msg.MsgShowText(
        QStringLiteral("The character \"%1\" cannot be stored in a table file.").arg(c), 0);
    validateFailed = true;
    return false;
  }
  return true;
}

void TableEditorFrame::CbExtClick(int index) {
  extIndex = index;
  caption = Title();
  s_.eg.EgModified = true;
}

bool TableEditorFrame::CheckForm() {
  validateFailed = false;
  const bool quiet = s_.eg.Plx3Converting;
  // The quiet branch makes its own test, refusing "none" in any case, so that a conversion does
  // not go through the interactive name check.
  const bool nameOk = quiet ? IsValidModelName(name) && name.toLower() != QStringLiteral("none")
                            : s_.tables.CgIsValidTableName(name);
  if (!nameOk || !EgRefusedCharacter(name).isEmpty()) {
    // This text is kept for a name whose only fault is its character; a name already refused by
    // the name check does not get it as well.
    if (const QString c = EgRefusedCharacter(name); !quiet && !c.isEmpty() && nameOk)
      s_.msg.MsgShowText(
          QStringLiteral("The character \"%1\" cannot be stored in a table file.").arg(c), 0);
    focusRequest = -1;
    if (focus) focus(-1);
    return false;
  }
  if (quiet ? !HasNoForbiddenChars(description) || !EgRefusedCharacter(description).isEmpty()
            : !TbDescrValidate()) {
    focusRequest = -2;
    if (focus) focus(-2);
    return false;
  }
  return CheckTable();
}

CsvTableEditor::CsvTableEditor(EditorServices& s, TableCsv& csv)
    : TableEditorFrame(s), writeFile(EgWriteAtomically), csv_(csv) {}

// The test is on the optional, not on the size: an empty file still goes to the parser, and only
// an unread one, already reported, stops here.
bool CsvTableEditor::ImportCsv(const QString& path) {
  const auto bytes = EgReadCsvFile(s_.msg, path);
  return bytes && ImportCsvBytes(path, *bytes);
}

// Permission comes first, so a declined overwrite costs no text building. A character CsvBytes
// could not store travels in `refused` and stops the write in EgWriteCsvText.
bool CsvTableEditor::ExportCsv(const QString& path) {
  if (!EgMayWrite(s_.msg, s_.eg, path)) return false;
  QString refused;
  const QByteArray bytes = CsvBytes(refused);
  return EgWriteCsvText(s_.msg, path, bytes, refused, writeFile);
}

// A label set in the CSV reader wins over `nameLabel`. Name "T1" and description "Lab" give two
// CRLF lines ending in ",T1" and ",Lab".
QString CsvTableEditor::csvHeader(int32_t nameLabel) const {
  const QString sep = QStringLiteral(",");
  const QString nl = QStringLiteral("\r\n");
  const int32_t label = csv_.nameLabelId ? csv_.nameLabelId() : nameLabel;
  return s_.lang.LangGetStr(label) + sep + name + nl + s_.lang.LangGetStr(12778) + sep +
         description + nl;  // "Description"
}

bool CsvTableEditor::readCsv(
    const QString& path, const QByteArray& bytes,
    const std::function<bool(const QStringList& lines, QChar sep, int index)>& body,
    CsvRefusal refusal) {
  const QStringList lines = EgCsvSplitLines(bytes);
  QChar sep;
  QString n, d;
  int index = 0;
  // The order matters: the header needs the separator, and the body needs the index that the
  // header reader sets. The first refusal skips the rest.
  if (!csv_.EgCsvGetSeparator(lines, sep) || !csv_.EgCsvReadHeader(lines, n, d, sep, true, index) ||
      !body(lines, sep, index)) {
    if (refusal == CsvRefusal::NameTheFile)
      s_.msg.MsgShow1Arg(kTextUndefinedError, QFileInfo(path).fileName());
    return false;
  }
  // Reached only after `body` accepted the table. To leave the editor untouched on a refusal,
  // `body` must likewise hold back its rows until it is sure to return true.
  name = n;
  description = d;
  return true;
}

}  // namespace vdk
