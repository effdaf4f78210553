// The settings file: one private INI file in the program folder named after the program, read
// completely at start-up and written completely whenever the program may close.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace vdk {

class Shell;
struct IniBatch;

// Model types of table files that have folder keys: 0 .. 28.
inline constexpr int kModelTypes = 29;

// Values of the program-wide sections that other parts of the program use.
struct Settings {
  int16_t mainWindowState = 2;  // as read at start-up
  // "Window"
  bool toolbar = true;
  bool statusbar = true;
  bool autoTile = false;
  // "File": the last used file
  QString lastFolder;
  QString lastName;
  // "File": PC and instrument folders per model type
  std::array<QString, kModelTypes> pcFolder;
  std::array<QString, kModelTypes> instrFolder;
  // "File" and "Transfer": repeated acquisition and its automatic saving
  QString autoSavePath;
  QString autoSaveName = QStringLiteral("Sweep");
  QString autoSaveType = QStringLiteral("SWP");
  bool autoSave = false;
  int16_t acqMode = 0;  // 0 single, 1 continuous
  int32_t acqTimes = 1;
  int32_t acqInterval = 1;
};

struct WindowRect {
  float left = -1;
  float top = -1;
  float width = -1;
  float height = -1;
};

// The folder keys of a model type; empty keys for types without folders.
struct ModelFolderKeys {
  QString pcKey;
  QString instrKey;
  QString subfolder;
  QString instrDefault;  // the instrument folder when the key is absent
};
ModelFolderKeys IniModelFolderKeys(int modelType);

// The leading number of a text as the invariant parse reads it ("12abc" is 12, "abc" is 0).
double IniParseNumber(const QString& text);
// A number in the invariant form ("." as decimal point, no grouping).
QString IniNumberText(double value);

class Ini {
 public:
  explicit Ini(Shell& shell) : shell_(shell) {}

  QString IniGetFileName() const;
  // The program folder, or for program type 4 the common documents folder of its maker.
  QString IniGetBaseFolder() const;

  // Typed access.
  bool IniReadBool(const QString& file, const QString& section, const QString& key, bool def) const;
  uint8_t IniReadByte(const QString& file, const QString& section, const QString& key,
                      uint8_t def) const;
  int16_t IniReadInt(const QString& file, const QString& section, const QString& key,
                     int16_t def) const;
  int32_t IniReadLong(const QString& file, const QString& section, const QString& key,
                      int32_t def) const;
  float IniReadSingle(const QString& file, const QString& section, const QString& key,
                      float def) const;
  int32_t IniReadColor(const QString& file, const QString& section, const QString& key,
                       int32_t def) const;
  // Returns the count of characters read; the text goes to `out`.
  int32_t IniReadString(const QString& file, const QString& section, const QString& key,
                        const QString& def, QString& out) const;
  QString IniReadText(const QString& file, const QString& section, const QString& key,
                      const QString& def) const;
  WindowRect IniReadWindowRect(const QString& file, const QString& section,
                               const QString& prefix) const;

  // Returns false when the file could not be written.
  bool IniWriteEntry(const QString& file, const QString& section, const QString& key,
                     const QString& value) const;
  bool IniWriteBool(const QString& file, const QString& section, const QString& key,
                    bool value) const;
  bool IniWriteByte(const QString& file, const QString& section, const QString& key,
                    uint8_t value) const;
  bool IniWriteInt(const QString& file, const QString& section, const QString& key,
                   int16_t value) const;
  bool IniWriteLong(const QString& file, const QString& section, const QString& key,
                    int32_t value) const;
  bool IniWriteSingle(const QString& file, const QString& section, const QString& key,
                      float value) const;
  bool IniWriteWindowRect(const QString& file, const QString& section, const QString& prefix,
                          const WindowRect& r) const;

  // Sections.
  void IniReadMainWindow(const QString& file);
  void IniWriteMainWindow(const QString& file);
  void IniReadLastFile(const QString& file);
  void IniWriteLastFile(const QString& file);
  QString IniReadModelPcPath(const QString& file, int modelType) const;
  QString IniReadModelInstrPath(const QString& file, int modelType) const;
  void IniWriteModelPcPath(const QString& file, int modelType, const QString& folder) const;
  void IniWriteModelInstrPath(const QString& file, int modelType, const QString& folder) const;
  QString IniReadDatasetPcPath(const QString& file) const;
  void IniWriteDatasetPcPath(const QString& file, const QString& folder) const;
  QString IniReadDatasetInstrPath(const QString& file) const;
  void IniWriteDatasetInstrPath(const QString& file, const QString& folder) const;
  void IniReadAutoSave(const QString& file);
  void IniWriteAutoSave(const QString& file);
  void IniReadTransfer(const QString& file);
  void IniWriteTransfer(const QString& file);
  void IniReadWindowKeys(const QString& file);
  void IniWriteWindowKeys(const QString& file);

  // The two passes and the command that restores the defaults. IniWriteAll answers whether the
  // file was saved; a settings file that could not be read is left as it is.
  void IniReadAll();
  [[nodiscard]] bool IniWriteAll();
  // The message that the settings could not be saved, with the reason of the last failed save.
  void IniShowSaveError();
  void IniLoadDefaults();
  // The settings folders of the sibling programs that the program starts (deleted by
  // IniLoadDefaults); `dataHome` is the user's local application-data folder.
  static QStringList SiblingSettingsFolders(const QString& dataHome);

  // Regional values.
  QString IniGetDecimalSep() const;
  QString IniGetListSep() const;
  QString IniGetTimeSep() const;
  int IniGetDateOrder() const;
  QString IniGetDefaultPrinter() const;
  QString IniFormatShortDate(double dateNumber) const;
  QString IniFormatLongTime(double dateNumber) const;

  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }

 private:
  QString sectionOfProgram() const;
  IniBatch* batchFor(const QString& file) const;
  std::optional<QString> rawGet(const QString& file, const QString& section,
                                const QString& key) const;
  bool rawSet(const QString& file, const QString& section, const QString& key,
              const QString& value) const;
  int32_t rawGetInt(const QString& file, const QString& section, const QString& key,
                    int32_t def) const;

  Shell& shell_;
  Settings settings_;
  // The settings file held in memory while a pass runs.
  IniBatch* batch_ = nullptr;
  // The errno value of the last failed IniWriteAll.
  int saveError_ = 0;
};

}  // namespace vdk
