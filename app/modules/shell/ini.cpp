/*
 * Turns the text of a settings file into typed values and back: numbers, flags, folders and window
 * places. The typed methods end in rawGet and rawSet, which work on the document in memory while a
 * pass is open on that file and otherwise go to disk for the single value. IniReadAll and
 * IniWriteAll open such a pass through batch_ and run the section methods and the neighbours'
 * callbacks in the same sequence; only the write pass commits. Sections with a plain layout are
 * described by field tables that drive both directions.
 */
#include "modules/shell/ini.h"

#include <platform/files.h>
#include <platform/ini.h>
#include <platform/text.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>

#include "modules/shell/general.h"
#include "modules/shell/numberText.h"
#include "modules/shell/ports.h"
#include "modules/shell/regional.h"
#include "modules/shell/serialDate.h"
#include "modules/shell/shell.h"

namespace vdk {

namespace {

constexpr int32_t kTextReadError = 10398;  // "Error reading from file %s"

const QString kFile = QStringLiteral("File");
// Keys read and written outside the tables: the main window's state and place in the program's
// own section, and the dataset folders.
const QString kWinState = QStringLiteral("WinState");
const QString kWinLeft = QStringLiteral("WinLeft");
const QString kWinTop = QStringLiteral("WinTop");
const QString kWinWidth = QStringLiteral("WinWidth");
const QString kWinHeight = QStringLiteral("WinHeight");
const QString kPcPathDs = QStringLiteral("PcPathDs");
const QString kInstrPathDs = QStringLiteral("InstrPathDs");
const QString kPublic = QStringLiteral("\\Public");

// The settings file holds UTF-8 so that any local path survives; a file written elsewhere in
// the 8-bit code page still reads.
QString Decode(const std::string& bytes) {
  // The test decides per value, not per file. Plain ASCII passes and reads the same either way; a
  // lone byte 0xE9 at the end of "Caf" is not valid UTF-8, so that value is taken as code page
  // 1252 and becomes "Café".
  if (platform::text::IsValidUtf8(bytes)) return QString::fromStdString(bytes);
  return QString::fromStdU16String(platform::text::Cp1252ToUtf16(bytes));
}

// Gives UTF-8, for section names and keys as well as values. File names go through PathOf instead,
// because the file system may use another encoding.
std::string Encode(const QString& s) {
  return s.toStdString();
}

std::string PathOf(const QString& file) {
  return QFile::encodeName(file).toStdString();
}

// False for an empty name and for a path that names a plain file, so callers can fall back to a
// base folder on one test.
bool FolderExists(const QString& folder) {
  return !folder.isEmpty() && QFileInfo(folder).isDir();
}

int32_t ToLong(double v) {
  const double r = general::RoundHalfEven(v);
  // Both range tests are negated so that NaN, which fails every comparison, ends here and never
  // reaches the cast, where it would be undefined. Values beyond the range saturate: 1e10 becomes
  // 2147483647.
  if (!(r >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (!(r <= std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}

}  // namespace

// ---- one file open across a pass --------------------------------------------------------------

// While a pass runs, every read and write of the settings file goes to one document in memory,
// saved once at the end (one safe save instead of one per key).
struct IniBatch {
  // The name given when the pass was opened. Ini::batchFor compares it with the file of each
  // access to decide whether the access belongs to the pass.
  QString file;
  platform::IniDocument doc;
  int loadError = 0;  // the file exists but could not be read: nothing is ever written to it
  // Set by each accepted rawSet, even if the value is unchanged. While it is false, commit()
  // leaves the file alone.
  bool dirty = false;
};

namespace {

// Opens a pass on the settings file, or joins the pass already open. Only commit() writes; a
// scope left without it (an early return, an exception) discards what was set.
class IniBatchScope {
 public:
  IniBatchScope(IniBatch*& slot, const QString& file) : slot_(slot), file_(file) {
    if (slot_) return;  // nested passes share the outer one
    batch_.file = file;
    std::string text;
    // The size limit is applied while reading; a file beyond it comes back as EFBIG, which
    // IniReadAll reports to the user.
    const int e = platform::files::ReadFile(PathOf(file), text, platform::kIniMaxFileBytes);
    if (e == 0) batch_.doc.parse(text);
    // A missing file is an empty one; any other failure keeps the file as it is.
    if (e != 0 && e != ENOENT) batch_.loadError = e;
    // The slot is the Ini's batch_ member. From here on rawGet and rawSet find this document, so
    // it must be filled before the slot is set. After a failed read the slot is set all the same,
    // with an empty document, so reads yield defaults and writes are refused.
    slot_ = &batch_;
    owner_ = true;
  }
  // Only the owner clears the slot: a nested scope doing so would end the outer pass early. The
  // owner must clear it, since batch_ dies with this object and the slot would be left dangling.
  ~IniBatchScope() {
    if (owner_) slot_ = nullptr;
  }
  // 0, or the errno value of a file that exists but could not be read.
  int loadError() const { return slot_ ? slot_->loadError : 0; }
  // A copy would carry the owner flag, and its destructor would close the pass while the original
  // is still using it.
  IniBatchScope(const IniBatchScope&) = delete;
  IniBatchScope& operator=(const IniBatchScope&) = delete;

  // Saves what the pass changed. 0 or an errno value; a file that could not be read is never
  // written. A nested pass reports the outer pass's state; the outer one saves.
  [[nodiscard]] int commit() {
    // A nested scope for another file than the outer one answers 0: it holds nothing to save,
    // because accesses to that file bypass the pass and go straight to disk.
    if (!owner_) return (slot_ && slot_->file == file_) ? slot_->loadError : 0;
    if (batch_.loadError) return batch_.loadError;
    if (!batch_.dirty) return 0;
    const int e = batch_.doc.save(PathOf(batch_.file));
    // After a failed save the changes stay marked, so a second commit() on the same scope tries
    // again.
    if (e == 0) batch_.dirty = false;
    return e;
  }

 private:
  // A reference to the Ini's pointer, not a copy of it, so that opening and closing the pass here
  // is seen by each access made through the Ini.
  IniBatch*& slot_;
  QString file_;
  IniBatch batch_;
  bool owner_ = false;
};

}  // namespace

// The names are compared as text. Another spelling of the same path counts as another file and
// bypasses the open pass, so callers should pass on the name they were given.
IniBatch* Ini::batchFor(const QString& file) const {
  return (batch_ && batch_->file == file) ? batch_ : nullptr;
}

std::optional<QString> Ini::rawGet(const QString& file, const QString& section,
                                   const QString& key) const {
  std::optional<std::string> v;
  if (IniBatch* b = batchFor(file)) {
    v = b->doc.get(Encode(section), Encode(key));
  } else {
    platform::IniDocument d;
    // Outside a pass each read loads and parses the whole file anew, which is why reading many
    // keys belongs inside one.
    if (!d.load(PathOf(file))) return std::nullopt;  // unreadable: the defaults
    v = d.get(Encode(section), Encode(key));
  }
  if (!v) return std::nullopt;
  return Decode(*v);
}

bool Ini::rawSet(const QString& file, const QString& section, const QString& key,
                 const QString& value) const {
  // Inside a pass true means only that the value was taken into memory. Outside one, the key is
  // written to disk at once and the result tells whether that worked.
  if (IniBatch* b = batchFor(file)) {
    if (b->loadError) return false;  // the pass will not save
    b->doc.set(Encode(section), Encode(key), Encode(value));
    b->dirty = true;
    return true;  // the pass's commit reports the save
  }
  return platform::ProfileWriteString(PathOf(file), Encode(section), Encode(key), Encode(value)) ==
         0;
}

int32_t Ini::rawGetInt(const QString& file, const QString& section, const QString& key,
                       int32_t def) const {
  // The leading integer of the value, as the profile's integer read takes it.
  const auto v = rawGet(file, section, key);
  if (!v) return def;
  // The value may come from the pass's document or from disk, so it is put into a throwaway
  // document with one key, and that document's own integer read parses it. Both sources thus
  // follow the same rules.
  platform::IniDocument d;
  d.set("s", "k", Encode(*v));
  return d.getInt("s", "k", def);
}

// ---- numbers --------------------------------------------------------------------------------

double IniParseNumber(const QString& text) {
  // Blanks anywhere are passed over, as the invariant parse does.
  QString t;
  // Removing blanks first means that "1 234" is read as 1234, not as 1.
  for (QChar c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') t += c;
  qsizetype i = 0;
  const qsizetype n = t.size();
  auto digit = [&](qsizetype k) { return k < n && t[k] >= '0' && t[k] <= '9'; };
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  // Records whether a digit was seen on either side of the point: "-.5" and "5." are numbers,
  // while "-" and "." give 0.
  bool any = false;
  while (digit(i)) ++i, any = true;
  if (i < n && t[i] == '.') {
    ++i;
    while (digit(i)) ++i, any = true;
  }
  if (!any) return 0.0;
  if (i < n && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
    // The exponent is looked at through a second index, and i stays on its letter. If no digit
    // follows, as in "3e" or "3e+", the letter counts as trailing text and the result is 3.
    qsizetype j = i + 1;
    if (j < n && (t[j] == '+' || t[j] == '-')) ++j;
    if (digit(j)) {
      while (digit(j)) ++j;
      QString s = t.left(j);
      s[i] = 'e';
      return s.toDouble();
    }
  }
  return t.left(i).toDouble();
}

// ---- folders ----------------------------------------------------------------------------------

ModelFolderKeys IniModelFolderKeys(int t) {
  auto keys = [](const char* suffix, const char* sub) {
    const QString subfolder = QString::fromLatin1(sub);
    return ModelFolderKeys{QStringLiteral("PcPath") + suffix, QStringLiteral("InstrPath") + suffix,
                           subfolder, kPublic + "\\" + subfolder};
  };
  switch (t) {
    case 0:
      return keys("Cm", "Cable Models");
    case 1:
    case 2:
      return keys("Ll", "Limit Lines");
    case 3:
    case 4:
    case 5:
      return keys("Tf", "Transducers");
    case 6:
      return keys("Ct", "Channel Tables");
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 22:
    case 26:
      return keys("St", "Standards");
    case 13:
    case 23:
    case 27:
      return keys("Lt", "Limit Lines");
    case 19:
    case 24:
      return keys("Ss", "Screen Shots");
    case 20:
      return keys("Emmask", "Standards");
    case 21:
      return keys("MQR", "Wizard Sets");
    case 25: {
      ModelFolderKeys k = keys("WizardResults", "Wizard Results");
      // This type alone does not start below \Public on the instrument; its keys and PC subfolder
      // follow the common pattern.
      k.instrDefault = QStringLiteral("\\Storage Card");
      return k;
    }
    case 28:
      return keys("Dl", "LongTermMeasLogs");
    default:
      // Types 14 to 18 and numbers outside the range end here. The empty keys tell the folder
      // methods that nothing is stored for the type.
      return {};
  }
}

QString Ini::IniGetFileName() const {
  // The parts are joined without a separator, so the folder must already end in "/".
  return IniGetAppFolder() + shell_.prj.PrjGetProgramName() + ".ini";
}

QString Ini::IniGetAppFolder() const {
  return shell_.prj.PrjAppFolder();
}

QString Ini::IniGetBaseFolder() const {
  if (shell_.prj.PrjGetProjectType() != 4) return shell_.prj.PrjDocumentsFolder();
  QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Qt returns an empty string when it cannot determine the location. The result must end in "/"
  // because callers append a subfolder name directly.
  if (docs.isEmpty()) docs = QStringLiteral("/");
  if (!docs.endsWith('/')) docs += '/';
  return docs + "Norvalis/MQR View/";
}

QString Ini::sectionOfProgram() const {
  return shell_.prj.PrjGetProgramName();
}

// ---- typed access -----------------------------------------------------------------------------

bool Ini::IniReadBool(const QString& file, const QString& section, const QString& key,
                      bool def) const {
  // Only the number 1 is true; a stored 2 or -1 reads as false, whatever the default is.
  return rawGetInt(file, section, key, def ? 1 : 0) == 1;
}

uint8_t Ini::IniReadByte(const QString& file, const QString& section, const QString& key,
                         uint8_t def) const {
  // Keeps the low eight bits instead of clamping: 300 reads as 44 and -1 as 255.
  return static_cast<uint8_t>(rawGetInt(file, section, key, def) & 0xFF);
}

int16_t Ini::IniReadInt(const QString& file, const QString& section, const QString& key,
                        int16_t def) const {
  const int32_t v = IniReadLong(file, section, key, def);
  // Clamped before the cast, so a stored 40000 reads as 32767 and does not wrap to a negative
  // number.
  return static_cast<int16_t>(std::clamp<int32_t>(v, -32768, 32767));
}

int32_t Ini::IniReadLong(const QString& file, const QString& section, const QString& key,
                         int32_t def) const {
  // The default is turned into text and takes the same path as a stored value. It replaces only an
  // absent key: a stored "abc" reads as 0, not as the default. Exponents are accepted, so "1e3"
  // gives 1000.
  return ToLong(IniParseNumber(IniReadText(file, section, key, QString::number(def))));
}

float Ini::IniReadSingle(const QString& file, const QString& section, const QString& key,
                         float def) const {
  return static_cast<float>(
      IniParseNumber(IniReadText(file, section, key, IniNumberText(static_cast<double>(def)))));
}

int32_t Ini::IniReadColor(const QString& file, const QString& section, const QString& key,
                          int32_t def) const {
  const int32_t v = IniReadLong(file, section, key, def);
  // 16777215 is 0xFFFFFF, the largest 24-bit value. Anything outside is replaced by the default
  // rather than clamped, since a clamped number would be an unrelated color. The default itself is
  // not checked.
  return (v < 0 || v > 16777215) ? def : v;
}

int32_t Ini::IniReadString(const QString& file, const QString& section, const QString& key,
                           const QString& def, QString& out) const {
  out = IniReadText(file, section, key, def);
  // Counts UTF-16 units, and counts the default's when the key is absent.
  return static_cast<int32_t>(out.size());
}

QString Ini::IniReadText(const QString& file, const QString& section, const QString& key,
                         const QString& def) const {
  // The default stands in for an absent key or an unreadable file. The text is returned untrimmed;
  // callers that need a clean path trim it themselves.
  return rawGet(file, section, key).value_or(def);
}

WindowRect Ini::IniReadWindowRect(const QString& file, const QString& section,
                                  const QString& prefix) const {
  WindowRect r;
  r.left = IniReadSingle(file, section, prefix + "Left", -1);
  r.top = IniReadSingle(file, section, prefix + "Top", -1);
  r.width = IniReadSingle(file, section, prefix + "Width", -1);
  r.height = IniReadSingle(file, section, prefix + "Height", -1);
  // -1 is also what an absent key gives, so a left edge further out, such as -300, becomes the
  // same as no stored value. The other three are passed on as read.
  if (r.left < -1) r.left = -1;
  return r;
}

bool Ini::IniWriteEntry(const QString& file, const QString& section, const QString& key,
                        const QString& value) const {
  // All typed writes come through here, so blanks at the ends of a text are not kept.
  return rawSet(file, section, key, value.trimmed());
}

bool Ini::IniWriteBool(const QString& file, const QString& section, const QString& key,
                       bool value) const {
  return IniWriteEntry(file, section, key, value ? "1" : "0");
}

bool Ini::IniWriteByte(const QString& file, const QString& section, const QString& key,
                       uint8_t value) const {
  return IniWriteEntry(file, section, key, QString::number(value));
}

bool Ini::IniWriteInt(const QString& file, const QString& section, const QString& key,
                      int16_t value) const {
  return IniWriteEntry(file, section, key, QString::number(value));
}

bool Ini::IniWriteLong(const QString& file, const QString& section, const QString& key,
                       int32_t value) const {
  return IniWriteEntry(file, section, key, QString::number(value));
}

bool Ini::IniWriteSingle(const QString& file, const QString& section, const QString& key,
                         float value) const {
  return IniWriteEntry(file, section, key, IniSingleText(value));
}

bool Ini::IniWriteWindowRect(const QString& file, const QString& section, const QString& prefix,
                             const WindowRect& r) const {
  // Stops at the first failure; parts written before it stay written.
  return IniWriteSingle(file, section, prefix + "Left", r.left) &&
         IniWriteSingle(file, section, prefix + "Top", r.top) &&
         IniWriteSingle(file, section, prefix + "Width", r.width) &&
         IniWriteSingle(file, section, prefix + "Height", r.height);
}

// ---- sections ---------------------------------------------------------------------------------

void Ini::IniReadMainWindow(const QString& file) {
  const QString s = sectionOfProgram();
  // Stored before the window is looked at, so the value is there without a window too, and
  // IniWriteMainWindow can write it back unchanged.
  settings_.mainWindowState = IniReadInt(file, s, kWinState, kStateMaximized);
  MainWindowPort* w = shell_.mainWindow;
  if (!w) return;
  w->setWindowState(settings_.mainWindowState);
  // The state is asked back from the window, not taken from the file. Size and place are applied
  // only in the normal state.
  if (w->windowState() != kStateNormal) return;
  const QSize screen = w->screenSizeTwips();
  // The stored place is fitted into the desktop: a size no screen holds (an edited or damaged
  // file) would cost a window of that many pixels, a place off every screen an unreachable one.
  const QRect desktop = w->desktopRectTwips();
  // The lower bound of 1 prevents an empty window. std::max keeps the upper bound from falling
  // below it, since std::clamp is undefined when the bounds cross.
  const int width =
      std::clamp(ToLong(IniReadSingle(file, s, kWinWidth, static_cast<float>(screen.width()))), 1,
                 std::max(desktop.width(), 1));
  const int height =
      std::clamp(ToLong(IniReadSingle(file, s, kWinHeight, static_cast<float>(screen.height()))), 1,
                 std::max(desktop.height(), 1));
  w->setSizeTwips(width, height);
  // The size is read back because the window may not have taken exactly what was asked for. The
  // default place and the limits below depend on it, so the size has to be set before the place.
  const QSize now = w->sizeTwips();
  // Without a stored place the window goes to the lower right corner: on a screen 19200 twips
  // wide, a window of 12000 gets left 7200.
  const int left =
      ToLong(IniReadSingle(file, s, kWinLeft, static_cast<float>(screen.width() - now.width())));
  const int top =
      ToLong(IniReadSingle(file, s, kWinTop, static_cast<float>(screen.height() - now.height())));
  // QRect::right() is left + width - 1, hence the + 1. On a desktop from 0 with width 28800, a
  // window of 12000 can start at 16800 at most, so a stored 20000 becomes 16800. If the window is
  // larger than the desktop, std::max makes both bounds the left or top edge.
  w->setPosTwips(
      std::clamp(left, desktop.left(), std::max(desktop.left(), desktop.right() + 1 - now.width())),
      std::clamp(top, desktop.top(), std::max(desktop.top(), desktop.bottom() + 1 - now.height())));
}

void Ini::IniWriteMainWindow(const QString& file) {
  const QString s = sectionOfProgram();
  MainWindowPort* w = shell_.mainWindow;
  // In server mode, or without a window, the state read at start-up is written back, so such a run
  // does not change it.
  const int state =
      (shell_.prj.PrjIsServerMode() || !w) ? settings_.mainWindowState : w->windowState();
  IniWriteInt(file, s, kWinState, static_cast<int16_t>(state));
  if (!w) return;
  // The place is written in every window state, whereas IniReadMainWindow uses it only in the
  // normal one.
  const QRect r = w->restoredRectTwips();
  IniWriteSingle(file, s, kWinLeft, static_cast<float>(r.x()));
  IniWriteSingle(file, s, kWinTop, static_cast<float>(r.y()));
  IniWriteSingle(file, s, kWinWidth, static_cast<float>(r.width()));
  IniWriteSingle(file, s, kWinHeight, static_cast<float>(r.height()));
}

void Ini::IniReadLastFile(const QString& file) {
  IniReadFields(file, settings_, IniLastFileFields());
}

void Ini::IniWriteLastFile(const QString& file) {
  IniWriteFields(file, settings_, IniLastFileFields());
}

QString Ini::IniReadModelPcPath(const QString& file, int modelType) const {
  const ModelFolderKeys k = IniModelFolderKeys(modelType);
  const QString base = IniGetBaseFolder();
  if (k.pcKey.isEmpty()) return base;
  // An absent key leads to the type's own subfolder, for type 1 "Limit Lines" below the base. If
  // the folder found does not exist, the base is returned, itself unchecked.
  const QString folder = IniReadText(file, kFile, k.pcKey, base + k.subfolder).trimmed();
  return FolderExists(folder) ? folder : base;
}

QString Ini::IniReadModelInstrPath(const QString& file, int modelType) const {
  const ModelFolderKeys k = IniModelFolderKeys(modelType);
  if (k.instrKey.isEmpty()) return {};
  // An absent key and a blank value differ: for type 25 the first gives "\Storage Card", the
  // second "\Public". Whether the folder exists is not tested here, unlike for the PC folders.
  const QString folder = IniReadText(file, kFile, k.instrKey, k.instrDefault).trimmed();
  return folder.isEmpty() ? kPublic : folder;
}

void Ini::IniWriteModelPcPath(const QString& file, int modelType, const QString& folder) const {
  const ModelFolderKeys k = IniModelFolderKeys(modelType);
  if (k.pcKey.isEmpty()) return;
  // For project type 4 the PC folders behind the "Ll", "Tf" and "St" keys are read but not stored;
  // what the file holds for them stays as it is.
  if (shell_.prj.PrjGetProjectType() == 4 &&
      ((modelType >= 1 && modelType <= 5) || (modelType >= 7 && modelType <= 12) ||
       modelType == 22 || modelType == 26))
    return;
  IniWriteEntry(file, kFile, k.pcKey, folder);
}

void Ini::IniWriteModelInstrPath(const QString& file, int modelType, const QString& folder) const {
  const ModelFolderKeys k = IniModelFolderKeys(modelType);
  if (k.instrKey.isEmpty()) return;
  IniWriteEntry(file, kFile, k.instrKey, folder);
}

QString Ini::IniReadDatasetPcPath(const QString& file) const {
  const QString base = IniGetBaseFolder();
  // Follows the same fallback as the model folders: the stored folder, else "Datasets" below the
  // base, else the base itself.
  const QString folder = IniReadText(file, kFile, kPcPathDs, base + "Datasets").trimmed();
  return FolderExists(folder) ? folder : base;
}

void Ini::IniWriteDatasetPcPath(const QString& file, const QString& folder) const {
  IniWriteEntry(file, kFile, kPcPathDs, folder);
}

QString Ini::IniReadDatasetInstrPath(const QString& file) const {
  const QString folder = IniReadText(file, kFile, kInstrPathDs, kPublic + "\\Datasets").trimmed();
  return folder.isEmpty() ? kPublic : folder;
}

void Ini::IniWriteDatasetInstrPath(const QString& file, const QString& folder) const {
  IniWriteEntry(file, kFile, kInstrPathDs, folder);
}

void Ini::IniReadAutoSave(const QString& file) {
  IniReadFields(file, settings_, IniAutoSaveFields());
}

void Ini::IniWriteAutoSave(const QString& file) {
  IniWriteFields(file, settings_, IniAutoSaveFields());
}

void Ini::IniReadTransfer(const QString& file) {
  IniReadFields(file, settings_, IniTransferFields());
}

void Ini::IniWriteTransfer(const QString& file) {
  IniWriteFields(file, settings_, IniTransferFields());
}

void Ini::IniReadWindowKeys(const QString& file) {
  IniReadFields(file, settings_, IniWindowKeyFields());
}

void Ini::IniWriteWindowKeys(const QString& file) {
  IniWriteFields(file, settings_, IniWindowKeyFields());
}

// ---- sections as tables -----------------------------------------------------------------------

namespace {

// A resolver for the field tables. It receives the trimmed text, so a value of blanks only counts
// as empty and also gives the base folder.
QString BaseFolderWhenEmpty(const Ini& ini, const std::optional<QString>& read) {
  return (!read || read->isEmpty()) ? ini.IniGetBaseFolder() : *read;
}

// The automatic saving goes to the PC folders' base unless the folder read exists.
QString AutoSaveFolder(const Ini& ini, const std::optional<QString>& read) {
  const QString program = ini.IniGetBaseFolder();
  const QString path = read.value_or(program + "Autosave");
  return FolderExists(path) ? path : program;
}

// The position is the value held in acqMode, so the order must not change. The first word is also
// what an unknown stored text reads as.
constexpr const char* kAcqModes[] = {"Single", "Continuous"};

// clang-format off
const IniField<Settings> kLastFile[] = {
  {.section = "File", .key = "Path", .member = &Settings::lastFolder,
   .resolve = BaseFolderWhenEmpty},
  {.section = "File", .key = "Name", .member = &Settings::lastName},
};
// Defaults pass through the clamp as well: an absent "AcqTimes" starts as 0 and is raised to 1,
// while a stored 20000 becomes 9999. "AcqInterval" may be 0.
const IniField<Settings> kTransfer[] = {
  {.section = "Transfer", .key = "AcqMode", .member = &Settings::acqMode, .words = kAcqModes},
  {.section = "Transfer", .key = "AcqTimes", .member = &Settings::acqTimes,
   .number = 0, .lo = 1, .hi = 9999},
  {.section = "Transfer", .key = "AcqInterval", .member = &Settings::acqInterval,
   .number = 1, .lo = 0, .hi = 9999},
};
const IniField<Settings> kWindowKeys[] = {
  {.section = "Window", .key = "Toolbar", .member = &Settings::toolbar, .number = 1},
  {.section = "Window", .key = "Statusbar", .member = &Settings::statusbar, .number = 1},
  {.section = "Window", .key = "AutoTile", .member = &Settings::autoTile, .number = 0},
};
// These fields lie in two sections of the file, so the table follows what belongs together in use,
// not the file's layout.
const IniField<Settings> kAutoSave[] = {
  {.section = "File", .key = "AutoSavePath", .member = &Settings::autoSavePath,
   .resolve = AutoSaveFolder},
  {.section = "File", .key = "AutoSaveName", .member = &Settings::autoSaveName, .text = "Sweep"},
  {.section = "File", .key = "AutoSaveType", .member = &Settings::autoSaveType, .text = "SWP"},
  {.section = "Transfer", .key = "AutoSave", .member = &Settings::autoSave, .number = 0},
};
// clang-format on

}  // namespace

// The spans refer to arrays with static lifetime, so callers may keep them.
std::span<const IniField<Settings>> IniLastFileFields() {
  return kLastFile;
}
std::span<const IniField<Settings>> IniTransferFields() {
  return kTransfer;
}
std::span<const IniField<Settings>> IniWindowKeyFields() {
  return kWindowKeys;
}
std::span<const IniField<Settings>> IniAutoSaveFields() {
  return kAutoSave;
}

// ---- passes -----------------------------------------------------------------------------------

void Ini::IniReadAll() {
  const QString file = IniGetFileName();
  // Must stay a named object that lives to the end of the function: every read below finds the
  // document through it. Nothing is committed, so this pass does not write the file.
  IniBatchScope batch(batch_, file);
  const Neighbours& nb = shell_.nb;
  IniReadMainWindow(file);
  IniReadLastFile(file);
  for (const IniSection& section : sections_) CallIf(section.read, *this, file);
  CallIf(nb.PrnIniRead, file);
  IniReadTransfer(file);
  CallIf(nb.LoadConnectionSettings, file);
  CallIf(nb.MeasPersonIniRead, file);
  CallIf(nb.ScIniRead, file);
  CallIf(nb.SweepIniRead, file);
  IniReadWindowKeys(file);
  IniReadAutoSave(file);
  // A file too large to be the settings file is not read: the defaults hold, and the file is
  // never written.
  if (batch.loadError() == EFBIG)
    shell_.msg.MsgShowFileTooLarge(kTextReadError, file, platform::kIniMaxFileBytes);
}

bool Ini::IniWriteAll() {
  const QString file = IniGetFileName();
  IniBatchScope batch(batch_, file);
  const Neighbours& nb = shell_.nb;
  IniWriteMainWindow(file);
  IniWriteLastFile(file);
  for (const IniSection& section : sections_) CallIf(section.write, *this, file);
  CallIf(nb.PrnIniWrite, file);
  IniWriteTransfer(file);
  CallIf(nb.SaveConnectionSettings, file);
  CallIf(nb.MeasPersonIniWrite, file);
  CallIf(nb.ScIniWrite, file);
  CallIf(nb.SweepIniWrite, file);
  IniWriteWindowKeys(file);
  IniWriteAutoSave(file);
  // The results of the single writes are not needed, since within the pass they only reach memory.
  // If the file existed but could not be read, commit() returns that error, and the caller gets
  // false with the reason kept for IniShowSaveError.
  saveError_ = batch.commit();
  return saveError_ == 0;
}

void Ini::IniShowSaveError() {
  // 10423: "Could not overwrite file %s"
  const QString file = IniGetFileName();
  // Relies on the error kept by the last IniWriteAll, so it is to be called right after one that
  // returned false.
  const QString reason = saveError_ == EFBIG ? MsgFileTooLargeText(platform::kIniMaxFileBytes)
                                             : qt_error_string(saveError_);
  shell_.msg.MsgShowText(shell_.lang.LangGetStr1Arg(10423, file) + '\n' + reason, 10423);
}

QStringList Ini::SiblingSettingsFolders(const QString& dataHome) {
  // Exactly the folders the two sibling programs own; nothing that merely begins with their
  // names.
  const QString maker = dataHome + "/Norvalis/";
  return {maker + "MQRReport", maker + "MQRWizardSetEditor"};
}

void Ini::IniLoadDefaults() {
  // Any answer but 6 ends the command before anything is deleted.
  if (shell_.msg.MsgAskYesNoDefNo(10320) != 6) return;
  const QString file = IniGetFileName();
  // A file that is already absent is no obstacle. If the removal fails, the command stops, because
  // the old values would otherwise be read straight back.
  if (QFileInfo::exists(file) && !QFile::remove(file)) return;
  const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  for (const QString& folder : SiblingSettingsFolders(dataHome)) {
    const QFileInfo fi(folder);
    // Links are tested first because isDir() follows them. Removing the link alone leaves the
    // folder it points to untouched, whereas the recursive removal is meant for a real folder.
    if (fi.isSymLink()) {
      if (!QFile::remove(folder)) return;
    } else if (fi.isDir()) {
      if (!QDir(folder).removeRecursively()) return;
    }
  }
  // With the file gone, the read pass finds nothing and fills the settings with their defaults,
  // applying them to the main window as well. Only then can IniWriteAll create a new file from
  // them, so the order matters.
  IniReadAll();
  CallIf(shell_.nb.LoadConnectionSettings, file);
  if (!IniWriteAll()) IniShowSaveError();
  CallIf(shell_.nb.SaveConnectionSettings, file);
}

// ---- regional values --------------------------------------------------------------------------

QString Ini::IniGetDecimalSep() const {
  return shell_.regional.decimalSep();
}
QString Ini::IniGetListSep() const {
  return shell_.regional.listSep();
}
QString Ini::IniGetTimeSep() const {
  return shell_.regional.timeSep();
}
int Ini::IniGetDateOrder() const {
  return shell_.regional.dateOrder();
}
QString Ini::IniGetDefaultPrinter() const {
  return shell_.regional.defaultPrinter();
}

QString Ini::IniFormatShortDate(double dateNumber) const {
  // Only the date part of the converted value is used here, and only the time part in
  // IniFormatLongTime, so one number can supply both texts.
  return shell_.regional.formatShortDate(DateTimeOfSerialDay(dateNumber).date());
}

QString Ini::IniFormatLongTime(double dateNumber) const {
  return shell_.regional.formatLongTime(DateTimeOfSerialDay(dateNumber).time());
}

}  // namespace vdk
