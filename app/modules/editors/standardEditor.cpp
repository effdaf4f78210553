/*
 * Drives the standards and profile form without widgets: it opens, checks, edits and saves one
 * StdModel and converts it to and from the CSV form. Opening works on a copy that replaces `model`
 * after the last step has succeeded, then hands name, description and format to the frame's own
 * members; saving and checking copy name and description back first. The adjacent-channel record
 * lives twice, in the model and in EgAdjacentSettings, and the handlers that may change it update
 * both. The type is held as text, from which code, layout and file family are derived when needed.
 */
#include "modules/editors/standardEditor.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>

#include "modules/codes/model.h"
#include "modules/codes/translate.h"
#include "modules/shell/lang.h"
#include "modules/shell/message.h"

namespace vdk {

namespace {

const QString kNotAvailable = QStringLiteral("This command is not available yet.");

// Tells by the model type which of the two faces the editor shows; the title, the CSV model type
// and the extensions that may be opened follow from it.
bool ProfileFace(int16_t modelType) {
  return modelType == 11 || modelType == 22 || modelType == 26;
}

// Looks at the type code of a standard, where ProfileFace looks at the model type. StdOpenFile
// compares the two answers, so a profile file is refused in the standards face and the other way
// round.
bool IsProfile(int code) {
  return code == kStdDvbTh || code == kStdIsdbT || code == kStdDvbT2;
}

// A drop-down value from its code: false when the list lacks the text.
bool PickText(const EgList& list, const QString& text, QString& out) {
  for (const EgListEntry& e : list)
    if (e.Text == text) {
      out = text;
      return true;
    }
  return false;
}

// A check box keeps its grayed state while the file says it is ticked.
uint8_t AutoState(uint8_t before, bool on) {
  // A state that already agrees with the file is returned as it is, so a ticked state other than 1
  // survives; a disagreement gives a plain 1 or 0.
  if (StdTicked(before) == on) return before;
  return on ? 1 : 0;
}

std::optional<double> Optional(double v) {
  return SemIsEmpty(v) ? std::nullopt : std::optional<double>(v);
}

double OrEmpty(const std::optional<double>& v) {
  return v ? *v : SemEmpty();
}

}  // namespace

StdCsvForm StdModelToCsv(const StdModel& m, const EditorGeneral& eg, const Lang& lang) {
  StdCsvForm f;
  f.name = m.name;
  f.description = m.descr;
  const uint8_t code = StdTypeCode(eg, m.type);
  f.type = code;
  f.autoRbw = StdTicked(m.autoRbw);
  f.autoVbw = StdTicked(m.autoVbw);
  f.autoSwt = StdTicked(m.autoSwt);
  f.autoSpan = StdTicked(m.autoSpan);
  f.autoFft = StdTicked(m.autoFft);
  f.autoPlp = StdTicked(m.autoPlp);
  f.rbw = m.rbw;
  f.vbw = m.vbw;
  f.cbw = m.cbw;
  f.swt = m.swt;
  f.span = m.span;
  f.burstLength = m.burst;
  f.fft = m.fft;
  f.plp = m.plp;
  // The model keeps one detector text for profiles and another for standards, but the form has a
  // single number. The type decides which text fills it, and StdModelFromCsv makes the same choice
  // on the way back.
  f.detector = SuDetectorToNumber(lang, IsProfile(code) ? m.dvbDetector : m.detector);
  f.unit = SuUnitToNumber(lang, m.powerUnit);
  f.bitstream = SuBitstreamToNumber(lang, m.bitstream);
  f.symbolLoop = SuSymbolLoopToNumber(lang, m.symbolLoop);
  f.channelAdaption = SuChannelAdaptionToNumber(lang, m.channelAdaption);
  f.lockCondition = SuLockConditionToNumber(lang, m.lockCondition);
  f.sideband = SuSidebandPositionToNumber(lang, m.sideband);
  f.t2Profile = SuT2ProfileToNumber(lang, m.t2Profile);
  f.channelBandwidth = m.channelBw;
  f.adjacent = m.adjacent;
  for (const SemSegment& g : m.sem) {
    StdSemSegment s;
    s.rangeStart = Optional(g.RangeStart);
    s.rangeStop = Optional(g.RangeStop);
    s.rbw = Optional(g.RBW);
    s.limitCheckMode = g.LimitCheckMode;
    s.limitStartAbs = Optional(g.LimitStartAbs);
    s.limitStopAbs = Optional(g.LimitStopAbs);
    s.limitStartRel = Optional(g.LimitStartRel);
    s.limitStopRel = Optional(g.LimitStopRel);
    f.segments.push_back(s);
  }
  return f;
}

bool StdModelFromCsv(const StdCsvForm& f, const EditorGeneral& eg, const Lang& lang, StdModel& m) {
  StdModel r = m;
  r.name = f.name;
  r.descr = f.description;
  r.type = StdTypeText(eg, f.type);
  r.autoRbw = AutoState(m.autoRbw, f.autoRbw);
  r.autoVbw = AutoState(m.autoVbw, f.autoVbw);
  r.autoSwt = AutoState(m.autoSwt, f.autoSwt);
  r.autoSpan = AutoState(m.autoSpan, f.autoSpan);
  r.autoFft = AutoState(m.autoFft, f.autoFft);
  r.autoPlp = AutoState(m.autoPlp, f.autoPlp);
  r.rbw = f.rbw;
  r.vbw = f.vbw;
  r.cbw = f.cbw;
  r.swt = f.swt;
  r.span = f.span;
  r.burst = f.burstLength;
  r.fft = f.fft;
  r.plp = f.plp;
  const bool profile = IsProfile(f.type);
  // Picks the list and the target together, so a profile's detector number is looked up among the
  // profile detectors. After a miss the && chain skips the remaining look-ups.
  bool ok = PickText(profile ? eg.EgDvbDetectors : eg.EgDetectors,
                     SuDetectorToString(lang, f.detector), profile ? r.dvbDetector : r.detector);
  ok = ok && PickText(eg.EgPowerUnits, SuUnitToString(lang, f.unit), r.powerUnit);
  // Standards have none of these choices: their codes in the form are not looked at, and the
  // model's present texts stay.
  if (profile) {
    ok = ok && PickText(eg.EgBitstreams, SuBitstreamToString(lang, f.bitstream), r.bitstream) &&
         PickText(eg.EgSymbolLoops, SuSymbolLoopToString(lang, f.symbolLoop), r.symbolLoop) &&
         PickText(eg.EgChannelAdaptions, SuChannelAdaptionToString(lang, f.channelAdaption),
                  r.channelAdaption) &&
         PickText(eg.EgLockConditions, SuLockConditionToString(lang, f.lockCondition),
                  r.lockCondition) &&
         PickText(eg.EgSidebandPositions, SuSidebandPositionToString(lang, f.sideband),
                  r.sideband) &&
         PickText(eg.EgT2Profiles, SuT2ProfileToString(lang, f.t2Profile), r.t2Profile) &&
         PickText(eg.EgChannelBandwidths, f.channelBandwidth, r.channelBw);
  }
  if (!ok) return false;
  r.adjacent = f.adjacent;
  ClearSegments(r.sem);
  // Bounded by both sides: of 25 segments in the form the first 20 are taken, and with 3 the other
  // 17 stay empty from ClearSegments.
  for (size_t k = 0; k < f.segments.size() && k < r.sem.size(); ++k) {
    const StdSemSegment& s = f.segments[k];
    SemSegment& g = r.sem[k];
    g.RangeStart = OrEmpty(s.rangeStart);
    g.RangeStop = OrEmpty(s.rangeStop);
    g.RBW = OrEmpty(s.rbw);
    g.LimitCheckMode = s.limitCheckMode;
    g.LimitStartAbs = OrEmpty(s.limitStartAbs);
    g.LimitStopAbs = OrEmpty(s.limitStopAbs);
    g.LimitStartRel = OrEmpty(s.limitStartRel);
    g.LimitStopRel = OrEmpty(s.limitStopRel);
  }
  m = r;
  return true;
}

StandardEditor::StandardEditor(EditorServices& s, StandardLibrary& lib, QString decimalSep)
    : TableEditorFrame(s), lib_(lib), sep_(std::move(decimalSep)) {}

StdFileContext StandardEditor::files() {
  return StdFileContext{lib_, s_.msg, s_.lang, s_.eg, sep_};
}

uint8_t StandardEditor::code() const {
  return StdTypeCode(s_.eg, model.type);
}

int16_t StandardEditor::csvModelType() const {
  return ProfileFace(s_.eg.EgModelType) ? int16_t{kStdCsvProfileEditor} : s_.eg.EgModelType;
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
    // The texts are compared first, so a standard that already shows the fixed 6 MHz is not marked
    // modified.
    if (m.cbw != fixed) {
      m.cbw = fixed;
      eg.EgModified = true;
    }
  }
}

}  // namespace

void StandardEditor::ClearRows() {
  // The defaults go in first; the frame's name and description and format 0 are then laid over
  // them. Arrange comes last because it reads the type now in the model.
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
  // This also resets the channel-power object inside the library, even if the file then fails to
  // open. A type without adjacent channels is thus opened with the default record, not with that
  // of the standard shown before.
  StdResetAdjacent(f, m.adjacent);
  ClearSegments(m.sem);
  m.semTab = 1;
  const QString ext = QFileInfo(path.trimmed()).suffix().trimmed().toUpper();
  bool ok = false;
  bool csv = false;
  if (ext == QLatin1String("CSV") || ext == QLatin1String("KXU")) {
    csv = ext == QLatin1String("CSV");
    if (!importCsv) {
      s_.msg.MsgShowText(kNotAvailable, 0);
      return false;
    }
    // The importer starts from a form filled with the model's values, so a field it does not set
    // keeps its present value; the segments were cleared above and start empty.
    StdCsvForm form = StdModelToCsv(m, s_.eg, s_.lang);
    ok = importCsv(path, form, csvModelType());
    // A false from the importer itself shows no message here; 10577 is for a form that was read
    // but holds a code without a drop-down text.
    if (ok && !StdModelFromCsv(form, s_.eg, s_.lang, m)) {
      // "Undefined Error in reading file %s."
      s_.msg.MsgShow1Arg(10577, QFileInfo(path).fileName());
      ok = false;
    }
  } else {
    const int type = StdTypeOfExtension(ext);
    // A carrier-to-noise file has no family; a profile opens only in the profile face and a
    // standard only in the standards face.
    if (type < 0 || type == kStdCarrierToNoise ||
        IsProfile(type) != ProfileFace(s_.eg.EgModelType)) {
      s_.msg.MsgShow(10488);  // "This filetype is not supported"
      return false;
    }
    // A first choice from the extension: for profiles LoadProfile replaces it with the type the
    // file's TvStandard names.
    m.type = StdTypeText(s_.eg, uint8_t(type));
    ok = StdLoadStandardFile(f, uint8_t(type), path, m);
  }
  if (!ok) return false;
  // KXU comes in through the CSV importer but gets format 0, like a standard file.
  m.ext = csv ? 1 : 0;
  EgAcpLimit(m.adjacent);
  // No step can refuse the file from here on. Arrange runs after the model is replaced, since it
  // may rewrite the channel bandwidth and set EgModified.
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
    return exportCsv(path, StdModelToCsv(model, s_.eg, s_.lang), csvModelType());
  }
  return StdSaveStandardFile(path);
}

bool StandardEditor::StdSaveStandardFile(const QString& path) {
  // Both the model's type and the path's extension are tested, as either one can name the
  // carrier-to-noise type, which has no family to save through.
  const uint8_t c = code();
  if (c == kStdCarrierToNoise ||
      StdTypeOfExtension(QFileInfo(path).suffix()) == kStdCarrierToNoise) {
    s_.msg.MsgShow(10488);  // "This filetype is not supported"
    return false;
  }
  // Asked before the table is touched: if the answer is no, the empty limits stay empty.
  if (!EgMayWrite(s_.msg, s_.eg, path)) return false;
  // The table holds what the file will: 0 for a limit that is not set.
  if (c == kStdSem) StdSemZeroLimits(model.sem);
  auto f = files();
  return StdWriteStandard(f, c, path, model);
}

bool StandardEditor::CheckTable() {
  model.name = name;
  model.descr = description;
  // Name and description were checked by the frame.
  const EgCheck r = StdValidateAll(model, context(), nullptr);
  // The settings and the form are updated before the result is looked at, so a value the check
  // altered is shown even when the table is refused.
  s_.eg.EgAdjacentSettings = model.adjacent;
  notify();
  if (!r.ok()) return refuse(r);
  return true;
}

void StandardEditor::BtEditClick() {
  // The box value enters the record before the `before` copy is taken. A bandwidth typed earlier
  // thus does not count as a change made in the dialog; what the dialog itself alters sets
  // EgModified.
  model.adjacent.TxChannelBandwidth = StdBoxValue(model.cbw, model.cbwRead);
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
  // An unchanged text is ignored, so refilling a box with the model's own text does not mark the
  // standard modified. No notify() follows a change: the box already shows what was typed.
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

// ---- the SEM page ------------------------------------------------------------------------------

QString StandardEditor::SemFieldText(int segment, SemField field) const {
  if (segment < 1 || segment > kSemSegments) return {};
  // The qualifier is needed: the member of the same name hides the free function.
  return vdk::SemFieldText(model.sem[size_t(segment - 1)], field, s_.eg.limits, sep_);
}

bool StandardEditor::SemFieldValidate(int segment, SemField field, const QString& text) {
  if (segment < 1 || segment > kSemSegments) return true;
  SemCheckResult r;
  // Start and stop depend on the neighbouring segments and on the smallest width, so they go
  // through the range check; the limits are merely clamped and stored.
  if (field == SemField::RangeStart || field == SemField::RangeStop) {
    const double width = s_.eg.limits.sem.minRangeSa;
    r = StdSemRangeCheck(model.sem, segment, field, text, width,
                         formatWidth ? formatWidth(width) : QString::number(width), s_.eg.limits);
  } else if (field == SemField::RBW) {
    r = StdSemRbwCheck(model.sem, segment, text, s_.eg.limits);
  } else if (!SemStoreField(model.sem[size_t(segment - 1)], field, text, s_.eg.limits)) {
    r = SemCheckResult{10454, {}, segment, field};  // "Only numeric input allowed in this field"
  }
  if (!r.ok()) {
    if (r.argument.isEmpty())
      s_.msg.MsgShow(r.textId);
    else
      s_.msg.MsgShow1Arg(r.textId, r.argument);
    // A segment too narrow keeps the focus but is no failed field check.
    if (r.textId != 10522) validateFailed = true;
    return false;
  }
  notify();  // a range may have pushed its neighbours and sorted the table
  return true;
}

void StandardEditor::SemRangeChange() {
  // Typing just marks the change; the number is stored when the box is left, in SemFieldValidate.
  s_.eg.EgModified = true;
}

void StandardEditor::SemModeValidate(int segment, uint8_t mode) {
  if (segment < 1 || segment > kSemSegments) return;
  model.sem[size_t(segment - 1)].LimitCheckMode = mode;
}

void StandardEditor::SemTabClick(int tab) {
  model.semTab = std::clamp(tab, 1, kSemTabs);
  notify();
}

EgPreviewRecord StandardEditor::semPreview() const {
  EgPreviewRecord p;
  p.title = caption;
  p.labels = QStringList{caption, QString()};
  p.xUnit = 10;         // Hz
  p.yUnit = 22;         // dBm
  p.yUnitValid = true;  // the axis is in the y unit (the curves are drawn in it)
  p.interpolation = 2;  // straight lines, none drawn from an empty value
  Segments copy = model.sem;
  const SemPreviewPoints pts = SemBuildPreview(copy);
  p.x = pts.x;
  p.curves = {pts.y1, pts.y2};  // the absolute and the relative limits
  return p;
}

void StandardEditor::BtViewClick() {
  // A focused field that fails its check stops the view. Then the real table is sorted, not a
  // copy, and the form is told, so that grid and preview show the same order; segments with equal
  // starts keep theirs.
  if (validateFocused && !validateFocused()) return;
  SortSegments(model.sem, false);
  notify();
  preview(semPreview());
}

}  // namespace vdk
