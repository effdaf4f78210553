// The settings file: one private INI file in the program folder named after the program, read
// completely at start-up and written completely whenever the program may close.
#pragma once

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

namespace vdk {

class Ini;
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

// One stored value of a settings section: its section and key (the key is a file format), the
// member of `Record` it is read into and written from, its default, and the range a number is
// clamped into. Reading and writing are derived from tables of these (Ini::IniReadFields and
// IniWriteFields), so that no key is named twice.
template <class Record>
struct IniField {
  using Member =
      std::variant<bool Record::*, int16_t Record::*, int32_t Record::*, QString Record::*>;
  const char* section;
  const char* key;
  Member member;
  int32_t number = 0;     // the default of a flag or number; for `words`, the default word's index
  const char* text = "";  // the default of a text
  int32_t lo = std::numeric_limits<int32_t>::min();
  int32_t hi = std::numeric_limits<int32_t>::max();
  // An int16_t member stored as one of these words, its value the word's index: a stored text
  // that begins with a later word reads as that word; anything else as the first.
  std::span<const char* const> words = {};
  // A text as read (trimmed; nothing when the key is absent) becomes the member through this:
  // a folder that must exist, a default that depends on the program folder.
  QString (*resolve)(const Ini& ini, const std::optional<QString>& read) = nullptr;
};

// The tables of the program-wide sections' parts, in the order of the passes.
std::span<const IniField<Settings>> IniLastFileFields();
std::span<const IniField<Settings>> IniTransferFields();
std::span<const IniField<Settings>> IniWindowKeyFields();
std::span<const IniField<Settings>> IniAutoSaveFields();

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

// A section another area keeps in the settings file: read and written by the passes of IniReadAll
// and IniWriteAll, after the last-file section, in the order the sections were added.
struct IniSection {
  std::function<void(Ini&, const QString& file)> read;
  std::function<void(const Ini&, const QString& file)> write;
};

class Ini {
 public:
  explicit Ini(Shell& shell) : shell_(shell) {}

  void IniAddSection(IniSection section) { sections_.push_back(std::move(section)); }

  QString IniGetFileName() const;
  // The program folder (settings and temporary files), ending in "/".
  QString IniGetAppFolder() const;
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

  // The generic read and write of a table of fields.
  template <class Record>
  void IniReadFields(const QString& file, Record& record,
                     std::span<const IniField<Record>> fields) const;
  template <class Record>
  void IniWriteFields(const QString& file, const Record& record,
                      std::span<const IniField<Record>> fields) const;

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
  std::vector<IniSection> sections_;
  // The settings file held in memory while a pass runs.
  IniBatch* batch_ = nullptr;
  // The errno value of the last failed IniWriteAll.
  int saveError_ = 0;
};

// Calls fn(field, section, key, member) for each field, the member of `record` typed.
template <class Field, class Record, class Fn>
void IniVisitFields(std::span<const Field> fields, Record& record, Fn&& fn) {
  for (const Field& f : fields)
    std::visit(
        [&](auto member) { fn(f, QLatin1String(f.section), QLatin1String(f.key), record.*member); },
        f.member);
}

template <class Record>
void Ini::IniReadFields(const QString& file, Record& record,
                        std::span<const IniField<Record>> fields) const {
  IniVisitFields(
      fields, record,
      [&](const IniField<Record>& f, const QString& section, const QString& key, auto& v) {
        using T = std::remove_reference_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) {
          v = IniReadBool(file, section, key, f.number != 0);
        } else if constexpr (std::is_same_v<T, QString>) {
          std::optional<QString> read = rawGet(file, section, key);
          if (read) read = read->trimmed();
          v = f.resolve ? f.resolve(*this, read) : read.value_or(QLatin1String(f.text));
        } else if (!f.words.empty()) {
          const QString read = IniReadText(file, section, key, QLatin1String(f.words[0]));
          v = 0;
          for (size_t i = 1; i < f.words.size(); ++i)
            if (read.startsWith(QLatin1String(f.words[i]))) v = static_cast<T>(i);
        } else {
          const int32_t lo = std::max<int32_t>(f.lo, std::numeric_limits<T>::min());
          const int32_t hi = std::min<int32_t>(f.hi, std::numeric_limits<T>::max());
          v = static_cast<T>(std::clamp(IniReadLong(file, section, key, f.number), lo, hi));
        }
      });
}

template <class Record>
void Ini::IniWriteFields(const QString& file, const Record& record,
                         std::span<const IniField<Record>> fields) const {
  // A failed write shows in the pass's commit, or for a single write in the next read.
  IniVisitFields(
      fields, record,
      [&](const IniField<Record>& f, const QString& section, const QString& key, const auto& v) {
        using T = std::remove_cvref_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) {
          std::ignore = IniWriteBool(file, section, key, v);
        } else if constexpr (std::is_same_v<T, QString>) {
          std::ignore = IniWriteEntry(file, section, key, v);
        } else if (!f.words.empty()) {
          const auto i = static_cast<size_t>(v);
          std::ignore = IniWriteEntry(file, section, key,
                                      QLatin1String(i < f.words.size() ? f.words[i] : f.words[0]));
        } else {
          std::ignore = IniWriteLong(file, section, key, v);
        }
      });
}

}  // namespace vdk
