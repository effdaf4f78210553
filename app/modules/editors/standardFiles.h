// Standard and profile files through the dataset library's standard families: the binding of
// the families by export name, the loaders (a file fills a copy of the model, which is handed
// back only when every step succeeded), the save sequences of each type, and the default
// adjacent-channel settings.
#pragma once

#include <QString>
#include <cstdint>

#include "modules/editors/standardModel.h"

namespace vdk {

class Lang;
class Libraries;
class Messages;

// The standard families of libmedax, called by export name ("CPStandardSetSpan"). Every call
// writes the status (0 success; 7 when the library cannot be bound or the name is unknown; 4 for
// a text the code page cannot hold). Values cross as doubles; flags, codes and counts are
// whole numbers in them.
class StandardLibrary {
 public:
  virtual ~StandardLibrary() = default;
  virtual QString GetExceptionString() = 0;
  // Load and save files ("…LoadFile", "…SaveFile").
  virtual void File(int16_t& status, const char* fn, const QString& path) = 0;
  virtual QString GetText(int16_t& status, const char* fn) = 0;
  virtual void SetText(int16_t& status, const char* fn, const QString& text) = 0;
  // A member; `index` -1 for a member without index.
  virtual double Get(int16_t& status, const char* fn, int16_t index) = 0;
  virtual void Set(int16_t& status, const char* fn, int16_t index, double value) = 0;
};

class MedaxStandardLibrary : public StandardLibrary {
 public:
  explicit MedaxStandardLibrary(Libraries& libs) : libs_(libs) {}
  QString GetExceptionString() override;
  void File(int16_t& status, const char* fn, const QString& path) override;
  QString GetText(int16_t& status, const char* fn) override;
  void SetText(int16_t& status, const char* fn, const QString& text) override;
  double Get(int16_t& status, const char* fn, int16_t index) override;
  void Set(int16_t& status, const char* fn, int16_t index, double value) override;

 private:
  Libraries& libs_;
  QString reason_;  // why the last call could not be made
};

// What loading and saving need.
struct StdFileContext {
  StandardLibrary& lib;
  Messages& msg;
  const Lang& lang;
  const EditorGeneral& eg;
  QString decimalSep = QStringLiteral(".");
};

// The library's status message (nothing for 0): a code with a text of its own shows it, every
// other code 10592 with the library's last error text.
void StdReportStatus(StdFileContext& c, int16_t status);

// Copies the channel-power object's adjacent-channel settings into `rec` (all 11 spacings and
// 12 entries); a failing call is reported and answers false, `rec` then unchanged.
bool StdReadAdjacent(StdFileContext& c, EgAdjacentRecord& rec);
// Writes the default adjacent-channel settings into the channel-power object (stopping silently
// at the first failing call) and reads them back into `rec`.
bool StdResetAdjacent(StdFileContext& c, EgAdjacentRecord& rec);

// Reads the file of type `code` into `m`. Every step works on a copy: on any failure (a library
// status, reported, or a value the drop-down list lacks) `m` is unchanged and the answer false.
// The digital-TV loader follows the TV standard the file holds. The adjacent record of `m` is
// replaced only by the channel-power loader.
bool StdLoadStandard(StdFileContext& c, uint8_t code, const QString& path, StdModel& m);
// StdLoadStandard, and 10577 with the file's name when it fails.
bool StdLoadStandardFile(StdFileContext& c, uint8_t code, const QString& path, StdModel& m);

// Runs the save sequence of type `code` and the family's save export (no target checks): the
// first failing call is reported and ends it with false, no file written.
bool StdWriteStandard(StdFileContext& c, uint8_t code, const QString& path, const StdModel& m);

}  // namespace vdk
