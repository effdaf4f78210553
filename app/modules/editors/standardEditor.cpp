#include "modules/editors/standardEditor.h"

#include <QFileInfo>

#include "modules/instrument/model.h"
#include "modules/shell/lang.h"
#include "modules/shell/message.h"

namespace vdk {

namespace {

const QString kNotAvailable = QStringLiteral("This command is not available yet.");

bool ProfileFace(int16_t modelType) {
  return modelType == 11 || modelType == 22 || modelType == 26;
}

bool IsProfile(int code) {
  return code == kStdDvbTh || code == kStdIsdbT || code == kStdDvbT2;
}

}  // namespace

StandardEditor::StandardEditor(EditorServices& s, StandardLibrary& lib, QString decimalSep)
    : TableEditorFrame(s), lib_(lib), sep_(std::move(decimalSep)) {}

StdFileContext StandardEditor::files() {
  return StdFileContext{lib_, s_.msg, s_.lang, s_.eg, sep_};
}

uint8_t StandardEditor::code() const {
  return StdTypeCode(s_.eg, model.type);
}

StdContext StandardEditor::context() const {
  StdContext c;
  c.code = code();
  c.limits = s_.eg.limits;
  c.decimalSep = sep_;
  return c;
}

int32_t StandardEditor::titleTextId() const {
  // "Profile Editor" for the digital-TV profiles, else "Standards Editor".
  return ProfileFace(s_.eg.EgModelType) ? 12860 : 12857;
}

namespace {

// What the layout of a type changes besides the controls: the extension of the type and the
// fixed channel bandwidth of ISDB-T (a changed text marks the standard modified).
void Arrange(EditorGeneral& eg, const Lang& lang, StdModel& m, const QString& sep) {
  const uint8_t code = StdTypeCode(eg, m.type);
  if (const int32_t ext = StdExtensionTextId(code)) eg.EgExtension = lang.LangGetStr(ext).toLower();
  if (StdLayoutOf(code).cbw == StdCbwState::Fixed6MHz) {
    const QString fixed = EgFormatEngineering(6000000, 6, sep);
    if (m.cbw != fixed) {
      m.cbw = fixed;
      eg.EgModified = true;
    }
  }
}

}  // namespace

void StandardEditor::ClearRows() {
  StdSetDefaults(model, s_.eg, s_.eg.EgModelType, sep_);
  model.name = name;
  model.descr = description;
  extIndex = model.ext = 0;
  auto f = files();
  StdResetAdjacent(f, model.adjacent);
  s_.eg.EgAdjacentSettings = model.adjacent;
  Arrange(s_.eg, s_.lang, model, sep_);
}

bool StandardEditor::LoadFile(const QString& path) {
  return StdOpenFile(path);
}

bool StandardEditor::StdOpenFile(const QString& path) {
  // The file is read into a copy, which replaces the model only when every step succeeded.
  StdModel m = model;
  m.name = name;
  m.descr = description;
  auto f = files();
  StdResetAdjacent(f, m.adjacent);
  const QString ext = QFileInfo(path.trimmed()).suffix().trimmed().toUpper();
  bool ok = false;
  bool csv = false;
  if (ext == QLatin1String("CSV") || ext == QLatin1String("KXU")) {
    csv = ext == QLatin1String("CSV");
    if (!importCsv) {
      s_.msg.MsgShowText(kNotAvailable, 0);
      return false;
    }
    ok = importCsv(path, m);
  } else {
    const int type = StdTypeOfExtension(ext);
    // A carrier-to-noise file has no family; a profile opens only in the profile face and a
    // standard only in the standards face.
    if (type < 0 || type == kStdCarrierToNoise ||
        IsProfile(type) != ProfileFace(s_.eg.EgModelType)) {
      s_.msg.MsgShow(10488);  // "This filetype is not supported"
      return false;
    }
    if (type == kStdSem) {
      s_.msg.MsgShowText(kNotAvailable, 0);
      return false;
    }
    m.type = StdTypeText(s_.eg, uint8_t(type));
    ok = StdLoadStandardFile(f, uint8_t(type), path, m);
  }
  if (!ok) return false;
  m.ext = csv ? 1 : 0;
  EgAcpLimit(m.adjacent);
  model = m;
  name = m.name;
  description = m.descr;
  extIndex = m.ext;
  s_.eg.EgAdjacentSettings = model.adjacent;
  Arrange(s_.eg, s_.lang, model, sep_);
  return true;
}

bool StandardEditor::SaveFile(const QString& path) {
  return StdSaveFile(path);
}

bool StandardEditor::StdSaveFile(const QString& path) {
  model.name = name;
  model.descr = description;
  model.ext = extIndex;
  if (QFileInfo(path.trimmed()).suffix().trimmed().toUpper() == QLatin1String("CSV")) {
    if (!exportCsv) {
      s_.msg.MsgShowText(kNotAvailable, 0);
      return false;
    }
    return exportCsv(path, model);
  }
  return StdSaveStandardFile(path);
}

bool StandardEditor::StdSaveStandardFile(const QString& path) {
  const uint8_t c = code();
  if (c == kStdCarrierToNoise ||
      StdTypeOfExtension(QFileInfo(path).suffix()) == kStdCarrierToNoise) {
    s_.msg.MsgShow(10488);  // "This filetype is not supported"
    return false;
  }
  if (c == kStdSem) {
    s_.msg.MsgShowText(kNotAvailable, 0);
    return false;
  }
  if (!EgMayWrite(s_.msg, s_.eg, path)) return false;
  auto f = files();
  return StdWriteStandard(f, c, path, model);
}

bool StandardEditor::CheckTable() {
  model.name = name;
  model.descr = description;
  // Name and description were checked by the frame.
  const EgCheck r = StdValidateAll(model, context(), nullptr);
  s_.eg.EgAdjacentSettings = model.adjacent;
  notify();
  if (!r.ok()) return refuse(r);
  return true;
}

void StandardEditor::BtEditClick() {
  model.adjacent.TxChannelBandwidth = StdTextToDouble(model.cbw);
  const EgAdjacentRecord before = model.adjacent;
  if (showAdjacent) showAdjacent(model.adjacent);
  model.cbw = EgFormatEngineering(model.adjacent.TxChannelBandwidth, 6, sep_);
  if (EgAcpDiffers(before, model.adjacent)) s_.eg.EgModified = true;
  s_.eg.EgAdjacentSettings = model.adjacent;
  notify();
}

void StandardEditor::CbStandardTypeClick(const QString& text) {
  model.type = text;
  s_.eg.EgModified = true;
  Arrange(s_.eg, s_.lang, model, sep_);
  notify();
}

void StandardEditor::CbAutoClick(uint8_t StdModel::*box, uint8_t state) {
  model.*box = state;
  s_.eg.EgModified = true;
  notify();
}

void StandardEditor::FieldChange(QString StdModel::*field, const QString& text) {
  if (model.*field == text) return;
  model.*field = text;
  s_.eg.EgModified = true;
}

void StandardEditor::ChoiceClick(QString StdModel::*field, const QString& text, bool marks) {
  if (model.*field == text) return;
  model.*field = text;
  if (marks) s_.eg.EgModified = true;
  notify();
}

bool StandardEditor::FieldValidate(StdField field) {
  const StdContext c = context();
  EgCheck r;
  switch (field) {
    case StdField::Descr:
      return TbDescrValidate();
    case StdField::RBW:
      r = StdCheckRBW(model, c);
      break;
    case StdField::VBW:
      r = StdCheckVBW(model, c);
      break;
    case StdField::SWT:
      r = StdCheckSWT(model, c);
      break;
    case StdField::Span:
      r = StdCheckSpan(model, c);
      break;
    case StdField::CBW:
      r = StdCheckCBW(model, c, false);
      break;
    case StdField::BurstLength:
      r = StdCheckBurstLength(model, c);
      break;
    case StdField::FftWindowPos:
      r = StdCheckFftWindowPos(model, c);
      break;
    case StdField::DecodedPLPID:
      r = StdCheckDecodedPLPID(model, c);
      break;
    default:
      return true;
  }
  s_.eg.EgAdjacentSettings = model.adjacent;
  notify();
  if (!r.ok()) {
    EgShowCheck(s_.msg, r);
    validateFailed = true;
    return false;
  }
  return true;
}

}  // namespace vdk
