// What the table editors share for their files: the check of a write target (read-only,
// overwrite question, the conversion's overwrite rule), writing bytes through a temporary file,
// the number form and the code page of table CSV text, file kinds by extension, the result of a
// pure check, and the dataset library's cable-model, channel-table and transducer families.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "modules/shell/lib.h"

namespace vdk {

class Messages;
struct EditorGeneral;

// A check's answer: a text number (0 when it passed), its arguments and the cell (or field) to
// focus.
struct EgCheck {
  int32_t textId = 0;
  QStringList args;
  int focus = 0;
  bool ok() const { return textId == 0; }
  static EgCheck Fail(int32_t id, QStringList a, int focusCell) {
    return EgCheck{id, std::move(a), focusCell};
  }
};
// Shows a failed check's text with its arguments.
void EgShowCheck(Messages& msg, const EgCheck& c);

// May `path` be written? A read-only file is refused (10401 with the path); an existing file is
// replaced after "%s Exists ... Overwrite?" (10407) is answered Yes, and in the conversion mode
// only when the conversion agreed to replace it (nothing asked).
bool EgMayWrite(Messages& msg, const EditorGeneral& eg, const QString& path);
// Writes the bytes through a temporary file in the target's folder; false with the reason, the
// old file untouched.
bool EgWriteAtomically(const QString& path, const QByteArray& bytes, QString& reason);
// How an editor writes its files (tests put a failing writer in its place).
using EgFileWriter =
    std::function<bool(const QString& path, const QByteArray& bytes, QString& reason)>;
// Writes a table's CSV text: a character the code page cannot hold (`refused`) is named and
// nothing is written; a failed write shows 10423 with the path when `show`.
bool EgWriteCsvText(Messages& msg, const QString& path, const QByteArray& bytes,
                    const QString& refused, const EgFileWriter& write, bool show = true);
// The bytes of a CSV file to import; nothing after 10540 (no such file) or 10577 with its name
// (unreadable).
std::optional<QByteArray> EgReadCsvFile(Messages& msg, const QString& path);
// The text in Windows-1252; empty with the first character the code page cannot hold.
std::optional<QByteArray> EgToCodePage(const QString& text, QString& refused);
// True when the path's extension, trimmed and in any case, is one of `extensions` ("CSV").
bool EgHasExtension(const QString& path, const QStringList& extensions);
// The file's bytes; nothing when it is not a file that can be read.
std::optional<QByteArray> EgReadBytes(const QString& path);
// A cell's text as a whole number, rounded to the nearest (halves to even); nothing for a text
// that is no number or lies outside 64 bits.
std::optional<int64_t> EgCellWhole(const QString& text);

// The cable-model, channel-table and transducer families of libmedax (one current object each).
// Every call writes a status (0 success; 7 when the library cannot be bound; 4 for a text the
// code page cannot hold).
class TableFamilies {
 public:
  explicit TableFamilies(Libraries& libs) : libs_(libs) {}

  template <class F>
  void Call(int16_t& status, F&& f) {
    status = 0;
    try {
      f(libs_.medax().api());
    } catch (const platform::BindError&) {
      status = 7;
    }
  }
  // A text getter's answer (the automation string is freed).
  template <class M>
  QString GetText(int16_t& status, M getter) {
    QString out;
    Call(status, [&](const MedaxApi& api) { out = Take((api.*getter)(&status)); });
    return out;
  }
  template <class M>
  void SetText(int16_t& status, M setter, const QString& text) {
    Call(status, [&](const MedaxApi& api) {
      if (const auto t = CodePage(text, status)) {
        const char* p = t->c_str();
        (api.*setter)(&status, &p);
      }
    });
  }
  template <class M>
  void File(int16_t& status, M loadOrSave, const QString& path) {
    SetText(status, loadOrSave, path);
  }
  QString BandName(int16_t& status, int16_t band);
  void SetBandName(int16_t& status, int16_t band, const QString& text);
  double SpeedOfLight();

  static QString Take(char16_t* s);
  static std::optional<std::string> CodePage(const QString& text, int16_t& status);

 private:
  Libraries& libs_;
};

}  // namespace vdk
