// The frame every table editor repeats, as logic without widgets: opening and closing with the
// guard against losing changes, New, Open, Save and the conversion mode, the name, description
// and file-type fields, the caption and the one validation layer (a field is checked when it is
// left; Save, Sort and View ask the focused field first, New, Open and Close do not). An editor
// adds its table, its files and its checks.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "modules/editors/tableFiles.h"
#include "modules/instrument/previewData.h"

namespace vdk {

class ControlGeneral;
class EditorDispatch;
class Lang;
class Messages;
class ModelTypes;
struct EditorGeneral;

// What an editor takes of the program.
struct EditorServices {
  EditorGeneral& eg;
  ModelTypes& model;
  ControlGeneral& tables;
  EditorDispatch& dispatch;
  Messages& msg;
  const Lang& lang;
  // The folder browser: title and start folder; "" when cancelled.
  std::function<QString(const QString& title, const QString& startFolder)> browseFolder;
  // Plots a table in the preview window (the View commands).
  std::function<void(const DvPreviewData&)> showPreview;
};

// What the View command hands to the plot of a table.
using EgPreviewRecord = DvPreviewData;

// A typed character that a table file cannot hold (Windows-1252), or "" when there is none.
QString EgRefusedCharacter(const QString& text);

// The file a save of the table named `fileName` into `folder` writes: the file the editor holds
// (`opened`) when it is that one, spelled as on disk (the file system tells case apart: a table
// opened as "A.CHNTAB" is saved over itself, not forked as "A.chntab"); else the new name.
QString EgSaveTarget(const QString& folder, const QString& fileName, const QString& opened);

class TableEditorFrame {
 public:
  explicit TableEditorFrame(EditorServices& s);
  virtual ~TableEditorFrame() = default;

  QString caption;
  QString name;         // TbName
  QString description;  // TbDescr
  int extIndex = 0;     // CbExt: 0 the kind's extension, 1 ".CSV"
  bool validateFailed = false;
  // The grid's rows were cleared or sorted: its next redraw shows it from the first row.
  bool showFromTop = false;
  // The file the table was read from or last saved to; "" for a new table.
  QString openedPath;

  // The form's check of the field that has the focus (true when it accepts or no field is
  // focused); Save, Sort and View run it first.
  std::function<bool()> validateFocused;
  // Closes the form (the conversion mode closes itself).
  std::function<void()> close;
  // The form redraws from the editor.
  std::function<void()> changed;
  // Shows the plot of a table (the View command); unset, the editors' shared one.
  std::function<void(const EgPreviewRecord&)> showPreview;

  // Load: false when the file named by EgFileName could not be read (the form then closes).
  bool FormLoad();
  // The conversion mode: writes the table into the conversion's folder and closes; the checks
  // say nothing then.
  void FormActivate();
  // Load and Activate of the conversion mode without a window: true when the table was written.
  bool Convert();
  // The close request: false keeps the editor open (changes that could not be saved).
  bool FormUnload();
  void BtNewClick();
  void BtOpenClick();
  void BtSaveClick();
  void BtSortClick();

  void TbNameChange(const QString& text);
  void TbDescrChange(const QString& text);
  // Refuses (10453) a description holding " ; ' or a comma, and a character outside the code
  // page.
  bool TbDescrValidate();
  void CbExtClick(int index);
  // The file-type entries of CbExt: the kind's extension in upper case and ".CSV".
  virtual QStringList extensions() const;

  // Name, description, then the editor's table checks.
  bool CheckForm();
  QString Title() const;
  EditorServices& services() { return s_; }

 protected:
  virtual int32_t titleTextId() const = 0;
  virtual bool LoadFile(const QString& path) = 0;
  virtual bool SaveFile(const QString& path) = 0;
  virtual bool CheckTable() = 0;
  virtual void ClearRows() = 0;
  virtual void SortRows() {}
  // Save sorts before its check (the frame) or checks before it sorts.
  virtual bool sortBeforeCheck() const { return true; }
  // A failed check: its text (not while converting), the focus request; false.
  bool refuse(const EgCheck& c);

  void notify();
  // The View command's plot: the editor's own, else the shared one, else not available yet.
  void preview(const EgPreviewRecord& record);
  // Asks 10458 when there are changes; false when the action must stop (Yes and still modified).
  bool guard();
  void ClearForm();

  EditorServices& s_;

 public:
  // Focus requests of the checks (the form follows them): -1 name, -2 description, else the
  // editor's cell or field.
  std::function<void(int field)> focus;
  // The focus requested by the last failed check (see `focus`).
  int focusRequest = 0;
};

class TableCsv;

// A table editor with a CSV form of its table: Export writes the text CsvBytes gives, Import reads
// a file's bytes through ImportCsvBytes.
class CsvTableEditor : public TableEditorFrame {
 public:
  CsvTableEditor(EditorServices& s, TableCsv& csv);

  // Writes the bytes through a temporary file; tests replace it to inject failures.
  std::function<bool(const QString& path, const QByteArray& bytes, QString& reason)> writeFile;

  bool ImportCsv(const QString& path);
  // The CSV reading of a file's bytes; `path` names the file in messages. A file that cannot be
  // read leaves the editor as it was.
  virtual bool ImportCsvBytes(const QString& path, const QByteArray& bytes) = 0;
  bool ExportCsv(const QString& path);
  // The CSV text of the form (empty with the first character the code page cannot hold).
  virtual QByteArray CsvBytes(QString& refused) const = 0;

 protected:
  // The text's first two lines, "," between the fields: the name under its label (the CSV
  // reader's, else text `nameLabel`), then the description.
  QString csvHeader(int32_t nameLabel) const;
  // What a refused read adds to the message of the step that refused: 10577 naming the file, or
  // nothing (an editor whose every step says what went wrong).
  enum class CsvRefusal { NameTheFile, StepOnly };
  // The lines of `bytes`, their separator and the name and description header, then the table by
  // `body` from the first line after the header. When a step refuses, `refusal` says what follows
  // its message and the editor keeps its name and description; else it takes those read.
  bool readCsv(const QString& path, const QByteArray& bytes,
               const std::function<bool(const QStringList& lines, QChar sep, int index)>& body,
               CsvRefusal refusal = CsvRefusal::NameTheFile);

  TableCsv& csv_;
};

}  // namespace vdk
