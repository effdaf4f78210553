/*
 * Turns the current model type number into library functions, an Edit button number, an icon key
 * and folders. ControlGeneral reads the type from the shared ModelTypes object on each call, so a
 * result holds only for the kind selected at that moment. CgInitActiveFolder writes the PC folder
 * into DatasetControl and moves the instrument's current directory along with it; RenameModelFile
 * runs a table file through the dataset library. Types outside the tables fall back to a default
 * instead of failing.
 */
#include "modules/instrument/controlGeneral.h"

#include <QDir>
#include <QFileInfo>
#include <optional>
#include <string>

#include "modules/codes/model.h"
#include "modules/files/file.h"
#include "modules/instrument/datasetControl.h"
#include "modules/instrument/link.h"
#include "modules/shell/lang.h"
#include "modules/shell/lib.h"
#include "modules/shell/message.h"
#include "platform/text.h"

namespace vdk {

namespace {

constexpr int32_t kTextNameInvalid = 10455;  // "The %s name is invalid"
constexpr int32_t kTextNameChosen = 10460;   // "The chosen %s name is invalid"
const QString kPublic = QStringLiteral("\\Public");

// One table family's steps of a rename: clear (may be absent), load, set the name, save.
using Step = void (*)(int16_t*, const char* const*);
struct Family {
  // Null for types 7, 8, 9, 11 and 12, so it must be tested before the call.
  void (*clear)(int16_t*);
  Step load;
  Step setName;
  Step save;
};

// Types that share a file format share a row: 1 and 2 use the limit line functions, 3 to 5 the
// transducer ones. An empty result tells RenameModelFile to leave the file alone.
std::optional<Family> FamilyOf(const MedaxApi& m, int16_t type) {
  switch (type) {
    case 0:
      return Family{m.CableModelClear, m.CableModelLoadFile, m.CableModelSetName,
                    m.CableModelSaveFile};
    case 1:
    case 2:
      return Family{m.LimitLineClear, m.LimitLineLoadFile, m.LimitLineSetName, m.LimitLineSaveFile};
    case 3:
    case 4:
    case 5:
      return Family{m.TransducerTableClear, m.TransducerTableLoadFile, m.TransducerTableSetName,
                    m.TransducerTableSaveFile};
    case 6:
      return Family{m.ChannelTableClear, m.ChannelTableLoadFile, m.ChannelTableSetName,
                    m.ChannelTableSaveFile};
    case 7:
      return Family{nullptr, m.CPStandardLoadFile, m.CPStandardSetName, m.CPStandardSaveFile};
    case 8:
      return Family{nullptr, m.OBWStandardLoadFile, m.OBWStandardSetName, m.OBWStandardSaveFile};
    case 9:
      return Family{nullptr, m.TDMAStandardLoadFile, m.TDMAStandardSetName, m.TDMAStandardSaveFile};
    case 11:
      return Family{nullptr, m.DvbStandardLoadFile, m.DvbStandardSetName, m.DvbStandardSaveFile};
    case 12:
      return Family{nullptr, m.SEMStandardLoadFile, m.SEMStandardSetName, m.SEMStandardSaveFile};
    default:
      return std::nullopt;  // 10, 13 and above keep their stored name
  }
}

}  // namespace

bool HasNoForbiddenChars(const QString& text) {
  static const QString kForbidden = QStringLiteral("\";',");
  for (const QChar c : text)
    if (kForbidden.contains(c)) return false;
  return true;
}

bool IsValidModelName(const QString& name) {
  // The length test alone does not reject characters, so FileIsValidName still has to pass; an
  // empty name fails before it is called.
  return name.size() >= 1 && name.size() <= 33 && FileIsValidName(name);
}

CgControlState CgComputeControls(bool enabled, bool instrSelected, int pcSelected) {
  CgControlState s;
  s.close = s.help = s.whatsThis = s.instrFrame = s.pcFrame = enabled;
  // Both transfer flags also need `enabled`, so a disabled window offers no transfer even while
  // rows are selected.
  s.download = enabled && instrSelected;
  s.upload = enabled && pcSelected > 0;
  return s;
}

int GetBtPcEditNumber(int16_t type) {
  switch (type) {
    case 0:
      return 0;
    case 1:
    case 2:
      return 1;
    case 3:
    case 4:
    case 5:
      return 2;
    case 6:
      return 3;
    case 7:
    case 8:
    case 9:
    case 10:
    case 12:
      return 4;
    case 11:
    case 22:
    case 26:
      return 10;
    case 13:
    case 23:
    case 27:
      return 5;
    case 20:
      return 12;
    case 21:
      return 11;
    default:
      return 13;
  }
}

QString CgWindowIconKey(int16_t type) {
  // Goes through the button number so that kinds sharing an editor share an icon: types 3, 4 and 5
  // all give 2 and so the MDI_TRD_C picture.
  switch (GetBtPcEditNumber(type)) {
    case 0:
      return QStringLiteral("MDI_CABLE_C");
    case 1:
      return QStringLiteral("MDI_LIMIT_C");
    case 2:
      return QStringLiteral("MDI_TRD_C");
    case 3:
      return QStringLiteral("MDI_CT_C");
    case 4:
      return QStringLiteral("MDI_ST_C");
    case 5:
      return QStringLiteral("MDI_LT_C");
    case 10:
      return QStringLiteral("MDI_PROFILE_C");
    case 12:
      return QStringLiteral("MDI_DVBSEM_C");
    default:
      break;
  }
  // Number 13 covers several kinds at once, so from here the type itself decides. What matches
  // nothing, such as number 11, gets the empty key.
  if (type == kModelScreenPng || type == kModelScreenJpg)
    return QStringLiteral("MDI_SCREEN_SHOT_C");
  if (type == kModelDataLog) return QStringLiteral("MDI_SL_C");
  return {};
}

ControlGeneral::ControlGeneral(ModelTypes& model, Messages& msg, const Lang& lang,
                               InstrumentLink& link, Libraries& libs, DatasetControl& datasets,
                               int16_t projectType)
    : model_(model),
      msg_(msg),
      lang_(lang),
      link_(link),
      libs_(libs),
      datasets_(datasets),
      projectType_(projectType) {}

bool ControlGeneral::CgIsValidTableName(const QString& name) {
  // The general rules run first, so a malformed name shows only the first message. The comparison
  // with "none" ignores case: "None" and "NONE" are refused as well.
  if (!IsValidModelName(name)) {
    msg_.MsgShow1Arg(kTextNameInvalid, model_.CgModelName());
    return false;
  }
  if (name.toLower() == QStringLiteral("none")) {
    msg_.MsgShow1Arg(kTextNameChosen, model_.CgModelName());
    return false;
  }
  return true;
}

void ControlGeneral::CgInitActiveFolder() {
  const int16_t t = model_.CgModelType;
  // The range test must precede the cast, since a negative type would become a huge array index.
  // An out-of-range type counts as having no folder.
  const QString pc =
      t >= 0 && t < kModelTypes ? model_.CgPcPath[static_cast<size_t>(t)] : QString();
  datasets_.FcPcFolder =
      !pc.isEmpty() && QFileInfo(pc).isDir() ? QDir(pc).absolutePath() : QDir::currentPath();
  // The PC folder is already set at this point; for project types other than 2, 3 and 4 the
  // instrument is sent nothing.
  if (projectType_ < 2 || projectType_ > 4) return;
  const QString instr =
      t >= 0 && t < kModelTypes ? model_.CgInstrPath[static_cast<size_t>(t)] : QString();
  // Starts as a failure, so the fallback to \Public is tried unless the call itself sets 0.
  int16_t status = 1;
  link_.SetCurrentDirectory(status, instr);
  if (status != 0) link_.SetCurrentDirectory(status, kPublic);  // its outcome is not examined
}

QString ControlGeneral::CgGetSaveFolder(const QString& editorFile) const {
  if (!editorFile.isEmpty()) {
    const QFileInfo info(editorFile);
    // Only an existing directory is accepted here; a path to a file goes on to the kind's PC
    // folder.
    if (info.isDir()) return info.absoluteFilePath();
  }
  const int16_t t = model_.CgModelType;
  if (t >= 0 && t < kModelTypes) {
    const QString pc = model_.CgPcPath[static_cast<size_t>(t)];
    if (!pc.isEmpty() && QFileInfo(pc).isDir()) return pc;
  }
  return QDir::currentPath();
}

void ControlGeneral::CgEditFile(const QString& path) {
  // An empty std::function throws when it is called, so the unset editor is caught here and
  // answered with a message.
  if (!openModelEditor) {
    msg_.MsgShowText(QStringLiteral("This command is not available yet."), 0);
    return;
  }
  openModelEditor(path);
}

void ControlGeneral::RenameModelFile(const QString& path, const QString& newName) {
  // The path is the file system's; the name is a stored field, in the code page.
  const auto bytesPath = LibraryPathBytes(path);
  const auto bytesName = platform::text::Utf16ToCp1252(newName.toStdU16String());
  if (!bytesPath || !bytesName) return;  // the library cannot be given them
  try {
    const std::optional<Family> f = FamilyOf(libs_.medax().api(), model_.CgModelType);
    if (!f) return;
    // The library takes the address of a char pointer. Both pointers look into bytesPath and
    // bytesName, which therefore have to live until the save is done.
    const char* p = bytesPath->c_str();
    const char* n = bytesName->c_str();
    // Starts at 0 so that a family without a clear step goes straight to load. Each later step
    // runs only while the status is still 0, so a failed load or rename never reaches the save,
    // which writes to the same path that was read.
    int16_t status = 0;
    if (f->clear) f->clear(&status);
    if (status == 0) f->load(&status, &p);
    if (status == 0) f->setName(&status, &n);
    if (status == 0) f->save(&status, &p);
  } catch (const platform::BindError&) {
    // Without the dataset library the stored name stays; the start-up check has reported it.
  }
}

}  // namespace vdk
