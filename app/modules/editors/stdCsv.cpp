/*
 * Writes a standard or profile from the editor's form to a comma-separated text file and reads
 * such a file back into the form. Both directions walk the same ordered key list for the
 * measurement type, so that list fixes which setting lines exist and in what order. Channel power
 * then adds a block of adjacent-channel lines, and SEM has a table with one line per field and one
 * column per segment instead of settings. Export builds and encodes the whole text before it
 * writes to disk. Import passes one line index from reader to reader and fills a copy of the form,
 * which replaces the caller's form only when everything was read.
 */
#include "modules/editors/stdCsv.h"

#include <platform/missing.h>
#include <platform/text.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "modules/codes/translate.h"
#include "modules/editors/tableCsv.h"
#include "modules/editors/tableFiles.h"
#include "modules/shell/lang.h"
#include "modules/shell/message.h"
#include "modules/shell/numberText.h"
#include "modules/shell/regional.h"
#include "modules/shell/strings.h"

namespace vdk {
namespace {

constexpr int32_t kTextStandardName = 12858, kTextProfileName = 12859, kTextDescription = 12778,
                  kTextTvStandard = 12865, kTextMeasurementType = 12772;
constexpr int32_t kTextOn = 10989, kTextOff = 10988;
constexpr int32_t kTextReadOnly = 10401;    // "%s is read only"
constexpr int32_t kTextExists = 10407;      // "%s Exists\n\nOverwrite?"
constexpr int32_t kTextSaveFailed = 10423;  // the save failed
constexpr int32_t kTextNoFile = 10540;      // "File does not exist"
constexpr int32_t kTextUndefined = 10577;   // "Undefined Error in reading file %s."
constexpr int32_t kTextNotSupported = 10488;
constexpr int32_t kTextBadMeasurement = 10489;

// Setting keys: label text and the message of a failed line.
enum Key : int32_t {
  AutoRBW = 12883,
  RBW = 12884,
  AutoVBW = 12887,
  VBW = 12888,
  CBW = 12765,
  AutoSWT = 12766,
  SWT = 12767,
  Detector = 12768,
  AutoSpan = 12769,
  Span = 12770,
  Unit = 12786,
  BurstLength = 12773,
  Bitstream = 11208,
  SymbolLoop = 11215,
  ChannelAdaption = 11219,
  LockCondition = 11223,
  Sideband = 11226,
  AutoFFT = 12885,
  FFT = 12886,
  AutoPLP = 13000,
  PLP = 13001,
  // Not a text id, unlike the other keys. It needs a value of its own because its written label is
  // the one CBW already uses, and two equal enumerators could not have separate cases in one
  // switch. Code that uses a key as a label id must therefore treat this one apart, as StdCsvLines
  // and StdReadCsvSettings do.
  T2Bandwidth = 1,  // label 12765 on write, 11256 on read
  T2Profile = 12163,
};

// The order matters beyond the look of the file: each Auto key stands before its value, because
// the reader passes the flag just read to BoxText when it fills the value's box. Detector must
// stay in the occupied-bandwidth and TDMA lists, since the reader hangs their defaults for absent
// lines on it. SEM gets an empty list, as its table is handled separately.
std::vector<Key> KeysOf(uint8_t type) {
  switch (type) {
    case kStdCsvChannelPower:
      return {AutoRBW, RBW, AutoVBW, VBW, CBW, AutoSWT, SWT, Detector, AutoSpan, Span, Unit};
    case kStdCsvOccupiedBw:
      return {AutoRBW, RBW, AutoVBW, VBW, CBW, AutoSWT, SWT, Detector, AutoSpan, Span};
    case kStdCsvTdmaPower:
      return {AutoRBW, RBW, AutoVBW, VBW, AutoSWT, SWT, Detector, BurstLength};
    case kStdCsvDvbTh:
      return {AutoRBW,      RBW,      AutoVBW, VBW,  CBW,       AutoSWT,    SWT,
              Detector,     AutoSpan, Span,    Unit, Bitstream, SymbolLoop, ChannelAdaption,
              LockCondition};
    case kStdCsvIsdbT:
      return {AutoRBW,       RBW,      AutoVBW, VBW,  AutoSWT,    SWT,
              Detector,      AutoSpan, Span,    Unit, SymbolLoop, ChannelAdaption,
              LockCondition, AutoFFT,  FFT};
    case kStdCsvDvbT2:
      return {AutoRBW,  RBW,     AutoVBW, VBW,         AutoSWT,         SWT,      Detector,
              AutoSpan, Span,    Unit,    SymbolLoop,  ChannelAdaption, Sideband, AutoFFT,
              FFT,      AutoPLP, PLP,     T2Bandwidth, T2Profile};
    default:
      return {};
  }
}

// The message of a failed setting line.
int32_t FailureText(Key k) {
  switch (k) {
    case AutoRBW:
      return 10491;
    case RBW:
      return 10490;
    case AutoVBW:
      return 10493;
    case VBW:
      return 10492;
    case CBW:
      return 10503;
    case AutoSWT:
      return 10495;
    case SWT:
      return 10494;
    case Detector:
      return 10509;
    case AutoSpan:
      return 10502;
    case Span:
      return 10501;
    case Unit:
      return 10510;
    case BurstLength:
      return 10504;
    case Bitstream:
      return 10511;
    case SymbolLoop:
      return 10512;
    case ChannelAdaption:
      return 10513;
    case LockCondition:
      return 10514;
    case Sideband:
      return 10515;
    case AutoFFT:
      return 10497;
    case FFT:
      return 10496;
    case AutoPLP:
      return 10499;
    case PLP:
      return 10498;
    case T2Bandwidth:
      return 10516;
    case T2Profile:
      return 10500;
  }
  // Reached only by a value that is none of the enumerators; a new key needs its own case above,
  // or its failed line is reported with this general text.
  return kTextUndefined;
}

// A text box's number: empty counts as 0; otherwise either decimal separator.
std::optional<double> BoxNumber(const QString& text) {
  // This makes an empty automatic box writable: it goes out as 0, and BoxText turns that 0 back
  // into an empty box on import.
  if (text.trimmed().isEmpty()) return 0.0;
  return EgTextToNumber(text);
}

// A segment value: a limit that is not set is written as the not-set marker's plain number.
QString SegmentValue(const std::optional<double>& v) {
  return EgCellNumber(v ? *v : platform::kMissingValue);
}

// The inverse of SegmentValue: the marker's number becomes an unset field again. The bound lies
// just below the largest double, 1.7976931348623157e308, so a text of that value that lost its
// last digits still counts as not set. Text that is no number also gives an unset field here,
// which is why ReadSem checks for that case before it calls this.
std::optional<double> ReadSegmentValue(const QString& text) {
  const auto v = EgTextToNumber(text);
  if (!v || platform::IsMissingValue(*v) || *v >= 1.7976931348623e308) return std::nullopt;
  return v;
}

}  // namespace

// The tie holds references into the two forms, so nothing is copied for the comparison. A field
// added to StdCsvForm must be added to the tie as well, otherwise two forms that differ only in it
// compare equal. The adjacent-channel record is left out of the tie and compared by EgAcpDiffers.
bool operator==(const StdCsvForm& a, const StdCsvForm& b) {
  const auto fields = [](const StdCsvForm& f) {
    return std::tie(f.name, f.description, f.type, f.autoRbw, f.autoVbw, f.autoSwt, f.autoSpan,
                    f.autoFft, f.autoPlp, f.rbw, f.vbw, f.cbw, f.swt, f.span, f.burstLength, f.fft,
                    f.plp, f.detector, f.unit, f.bitstream, f.symbolLoop, f.channelAdaption,
                    f.lockCondition, f.sideband, f.t2Profile, f.channelBandwidth, f.segments);
  };
  return fields(a) == fields(b) && !EgAcpDiffers(a.adjacent, b.adjacent);
}

StdCsv::StdCsv(Messages& msg, const Lang& lang, const Regional& regional, const EditorGeneral& eg,
               TableCsv& csv)
    : msg_(msg), lang_(lang), regional_(regional), eg_(eg), csv_(csv) {}

QString StdCsv::Text(int32_t id) const {
  return lang_.LangGetStr(id);
}

// An automatic setting with a value of 0 or less shows an empty box, while a manual one shows its
// number whatever the sign. With 0 read for the RBW, the box is empty if its Auto flag is on; with
// the flag off the 0 is passed on and formatted with the regional decimal separator.
QString StdCsv::BoxText(double value, bool autoOn) const {
  if (autoOn && value <= 0) return {};
  return strings::StrPlainNumber(value, regional_.decimalSep());
}

// Builds the file's lines without touching the disk. One value that cannot be turned into text
// gives no result at all, so a file never goes out with a setting line left out. The line order
// has to match what StdReadCsvSettings, ReadAdjacent and ReadSem expect.
std::optional<QStringList> StdCsv::StdCsvLines(const StdCsvForm& f, int16_t modelType) const {
  const bool profileEditor = modelType == kStdCsvProfileEditor;
  const QString sep = QStringLiteral(",");
  QStringList out;
  const auto line = [&](const QString& label, const QString& value) { out << label + sep + value; };
  const auto onOff = [&](bool on) { return Text(on ? kTextOn : kTextOff); };
  // Distinguishes an empty box, which is written as 0, from a text that is no number, which gives
  // no value and makes the whole export fail.
  const auto number = [&](const QString& box) -> std::optional<QString> {
    const auto v = BoxNumber(box);
    if (!v) return std::nullopt;
    return StdSettingNumber(*v);
  };
  // Outside the profile editor, model types 22 and 26 label the first line as a profile name; the
  // profile editor itself and the remaining model types use the standard name label.
  const int32_t nameLabel =
      !profileEditor && (modelType == 22 || modelType == 26) ? kTextProfileName : kTextStandardName;
  QString typeText;
  // The form holds only the type's code, while the file carries the text of the list entry with
  // that code. A code the list lacks leaves the value on the type line empty.
  for (const EgListEntry& e : eg_.EgStandardTypes)
    if (e.Code == f.type) typeText = e.Text;
  line(Text(nameLabel), f.name);
  line(Text(kTextDescription), f.description);
  line(Text(profileEditor ? kTextTvStandard : kTextMeasurementType), typeText);

  for (Key k : KeysOf(f.type)) {
    // Stays empty until a case delivers a value; the check after the switch turns a value still
    // missing into a failed export.
    std::optional<QString> v;
    switch (k) {
      case AutoRBW:
        v = onOff(f.autoRbw);
        break;
      case RBW:
        v = number(f.rbw);
        break;
      case AutoVBW:
        v = onOff(f.autoVbw);
        break;
      case VBW:
        v = number(f.vbw);
        break;
      case CBW:
        v = number(f.cbw);
        break;
      case AutoSWT:
        v = onOff(f.autoSwt);
        break;
      case SWT:
        v = number(f.swt);
        break;
      case Detector:
        v = SuDetectorToString(lang_, f.detector);
        break;
      case AutoSpan:
        v = onOff(f.autoSpan);
        break;
      case Span:
        v = number(f.span);
        break;
      case Unit:
        v = SuUnitToString(lang_, f.unit);
        break;
      // The burst length in point form like every number; a text that is none fails the file.
      case BurstLength:
        if (const auto n = EgTextToNumber(f.burstLength)) v = StdSettingNumber(*n);
        break;
      case Bitstream:
        v = SuBitstreamToString(lang_, f.bitstream);
        break;
      case SymbolLoop:
        v = SuSymbolLoopToString(lang_, f.symbolLoop);
        break;
      case ChannelAdaption:
        v = SuChannelAdaptionToString(lang_, f.channelAdaption);
        break;
      case LockCondition:
        v = SuLockConditionToString(lang_, f.lockCondition);
        break;
      case Sideband:
        v = SuSidebandPositionToString(lang_, f.sideband);
        break;
      case AutoFFT:
        v = onOff(f.autoFft);
        break;
      case FFT:
        v = number(f.fft);
        break;
      case AutoPLP:
        v = onOff(f.autoPlp);
        break;
      case PLP:
        v = number(f.plp);
        break;
      case T2Bandwidth:
        v = StdSettingNumber(SuChannelBandwidthToNumber(lang_, f.channelBandwidth));
        break;
      case T2Profile:
        v = SuT2ProfileToString(lang_, f.t2Profile);
        break;
    }
    if (!v) return std::nullopt;
    // The key itself serves as label id, except T2Bandwidth, whose number 1 is not a text and is
    // replaced by the channel bandwidth label.
    line(Text(k == T2Bandwidth ? CBW : k), *v);
  }

  // The block has 85 lines: the channel count, the Tx bandwidth, 12 adjacent bandwidths, 11 Tx
  // spacings, 12 adjacent spacings, then 24 lines each for the absolute and the relative limits.
  // All of them are written whatever the channel count says, and ReadAdjacent reads the same full
  // set.
  if (f.type == kStdCsvChannelPower) {
    const EgAdjacentRecord& a = f.adjacent;
    const QString bw = Text(12952), spacing = Text(12953), abs = Text(12954), rel = Text(12955),
                  tx = Text(12956), alt = Text(12958), enabled = Text(12896);
    line(Text(12951), QString::number(a.NofAdjChannels));
    line(bw + ' ' + tx, EgCellNumber(a.TxChannelBandwidth));
    for (int i = 0; i < 12; ++i)
      line(bw + ' ' + alt + QString::number(i), EgCellNumber(a.AdjChannelBandwidth[size_t(i)]));
    // Twelve Tx channels have eleven gaps, and each label names the two channels around its gap: i
    // = 0 gives "1-2" and i = 10 gives "11-12".
    for (int i = 0; i < 11; ++i)
      line(spacing + ' ' + tx + QString::number(i + 1) + '-' + QString::number(i + 2),
           EgCellNumber(a.TxChannelSpacing[size_t(i)]));
    for (int i = 0; i < 12; ++i)
      line(spacing + ' ' + alt + QString::number(i), EgCellNumber(a.AdjChannelSpacing[size_t(i)]));
    // Each limit takes two lines, the on/off flag first and the value second. The value's label is
    // the flag's label without the last word.
    for (int i = 0; i < 12; ++i) {
      line(abs + ' ' + alt + QString::number(i) + ' ' + enabled,
           onOff(a.AdjChannelAbsLimitEnabled[size_t(i)] != 0));
      line(abs + ' ' + alt + QString::number(i), EgCellNumber(a.AdjChannelAbsLimit[size_t(i)]));
    }
    for (int i = 0; i < 12; ++i) {
      line(rel + ' ' + alt + QString::number(i) + ' ' + enabled,
           onOff(a.AdjChannelRelLimitEnabled[size_t(i)] != 0));
      line(rel + ' ' + alt + QString::number(i), EgCellNumber(a.AdjChannelRelLimit[size_t(i)]));
    }
  }

  if (f.type == kStdCsvSem) {
    // The segments from the first up to the first that is not valid, at most 20.
    std::vector<const StdSemSegment*> rows;
    for (const StdSemSegment& s : f.segments) {
      if (!s.valid() || rows.size() == 20) break;
      rows.push_back(&s);
    }
    // The table is turned on its side: k picks the field and its label, and the segments become
    // columns. Two segments give eight lines of a label and two values each. ReadSem relies on the
    // same numbering from 0 to 7, so the cases here, the label ids and its slot table must change
    // together.
    for (int k = 0; k < 8; ++k) {
      QString text = Text(12969 + k);
      for (const StdSemSegment* s : rows) {
        QString v;
        switch (k) {
          case 0:
            v = SegmentValue(s->rangeStart);
            break;
          case 1:
            v = SegmentValue(s->rangeStop);
            break;
          case 2:
            v = SegmentValue(s->rbw);
            break;
          case 3:
            v = SuLimitCheckModeToString(lang_, s->limitCheckMode);
            break;
          case 4:
            v = SegmentValue(s->limitStartAbs);
            break;
          case 5:
            v = SegmentValue(s->limitStopAbs);
            break;
          case 6:
            v = SegmentValue(s->limitStartRel);
            break;
          case 7:
            v = SegmentValue(s->limitStopRel);
            break;
        }
        text += sep + v;
      }
      out << text;
    }
  }
  return out;
}

// Returns true only when the file was written. A read-only target or an answer other than yes ends
// the export before any text is built, and the save-failed message is not shown in those cases.
bool StdCsv::StdExportCsv(const QString& path, const StdCsvForm& form, int16_t modelType) {
  const QFileInfo info(path);
  if (info.exists()) {
    // The read-only attribute: no write permission for the owner (root may write anyway).
    if (!(info.permissions() & QFileDevice::WriteOwner)) {
      msg_.MsgShow1Arg(kTextReadOnly, path);
      return false;
    }
    if (msg_.MsgAskYesNoDefNo1Arg(kTextExists, info.fileName()) != kAnswerYes) return false;
  }
  // Missing lines, a character that code page 1252 lacks and a failed write all end in the same
  // save-failed message. The first two are found before the write starts, so a file already at the
  // path keeps its content.
  const auto lines = StdCsvLines(form, modelType);
  QString reason;
  bool ok = false;
  if (lines) {
    const auto bytes = platform::text::Utf16ToCp1252(
        (lines->join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toStdU16String());
    ok = bytes &&
         EgWriteAtomically(path, QByteArray(bytes->data(), qsizetype(bytes->size())), reason);
  }
  if (!ok) msg_.MsgShow1Arg(kTextSaveFailed, info.fileName());
  return ok;
}

// The form changes only if the whole file is accepted; after a false return it holds what it held
// before.
bool StdCsv::StdImportCsv(const QString& path, StdCsvForm& form, int16_t modelType) {
  QFile f(path);
  if (!f.exists()) {
    msg_.MsgShow(kTextNoFile);
    return false;
  }
  const QString name = QFileInfo(path).fileName();
  if (!f.open(QIODevice::ReadOnly)) {
    msg_.MsgShow1Arg(kTextUndefined, name);
    return false;
  }
  const auto bytes = EgReadAll(f, msg_, kTextUndefined);
  return bytes && StdReadCsv(EgCsvSplitLines(*bytes), name, form, modelType);
}

bool StdCsv::StdReadCsv(const QStringList& lines, const QString& fileName, StdCsvForm& form,
                        int16_t modelType) {
  // Starting from the current form means that settings the file's type does not carry keep their
  // present values. A TDMA file, for example, has no channel bandwidth line, so that box stays as
  // it was.
  StdCsvForm copy = form;
  // Kept for ReadAdjacent, which names the file in its error message but does not get the name as
  // a parameter.
  fileName_ = fileName;
  QChar sep;
  int index = 0;
  QString name, description;
  // The separator has to be found first, as the header and all later lines are split with it. The
  // last condition covers a file that ends after its header and protects the access to the type
  // line below.
  if (!csv_.EgCsvGetSeparator(lines, sep) ||
      !csv_.EgCsvReadHeader(lines, name, description, sep, true, index) || index >= lines.size()) {
    msg_.MsgShow1Arg(kTextUndefined, fileName);
    return false;
  }
  const QStringList typeFields = EgCsvFields(lines[index], sep);
  // A type line without a second field gives an empty text here rather than an access out of
  // range.
  const QString typeText = typeFields.value(1);
  // Each editor accepts only its own types, compared by their exact text in the current language.
  // A file of a type meant for the other editor is refused here, before any of its settings is
  // read.
  const std::vector<int32_t> allowed = modelType == kStdCsvProfileEditor
                                           ? std::vector<int32_t>{12853, 12866, 12867}
                                           : std::vector<int32_t>{12849, 12850, 12851, 12854};
  bool supported = false;
  for (int32_t id : allowed) supported = supported || typeText == Text(id);
  if (!supported) {
    msg_.MsgShow(kTextNotSupported);
    return false;
  }
  copy.name = name;
  copy.description = description;
  if (!StdReadCsvSettings(lines, sep, index, copy)) return false;
  form = std::move(copy);
  return true;
}

// Fills the form it is given step by step and may leave it half changed when it fails, so callers
// should pass a copy, as StdReadCsv does.
bool StdCsv::StdReadCsvSettings(const QStringList& lines, QChar sep, int& index, StdCsvForm& f) {
  uint8_t type = 0;
  // The type line may carry either label, whichever editor is importing; one match is enough, and
  // both attempts write to the same type variable.
  const bool byTv = csv_.EgCsvReadStandardType(lines, type, sep, kTextTvStandard, index);
  const bool byMeasurement =
      csv_.EgCsvReadStandardType(lines, type, sep, kTextMeasurementType, index);
  if (!byTv && !byMeasurement) {
    msg_.MsgShow(kTextBadMeasurement);
    return false;
  }
  f.type = type;
  // SEM files have no setting lines, so the segment table takes the place of everything below.
  if (type == kStdCsvSem) return ReadSem(lines, sep, index, f.segments);

  const auto fail = [&](Key k) {
    msg_.MsgShow(FailureText(k));
    return false;
  };
  uint8_t on = 0;
  double v = 0;
  for (Key k : KeysOf(type)) {
    bool ok = true;
    switch (k) {
      case AutoRBW:
      case AutoVBW:
      case AutoSWT:
      case AutoSpan:
      case AutoFFT:
      case AutoPLP:
        ok = csv_.EgCsvReadOnOff(lines, on, sep, k, index);
        if (ok) {
          // The chain picks the flag that belongs to the key, and its last branch takes whatever
          // is left. A further Auto key would land in autoPlp unless it gets a branch of its own.
          bool& flag = k == AutoRBW    ? f.autoRbw
                       : k == AutoVBW  ? f.autoVbw
                       : k == AutoSWT  ? f.autoSwt
                       : k == AutoSpan ? f.autoSpan
                       : k == AutoFFT  ? f.autoFft
                                       : f.autoPlp;
          flag = on != 0;
        }
        break;
      case RBW:
        ok = csv_.EgCsvReadRbw(lines, v, sep, k, index);
        // Depends on the Auto flag having been updated by the key before this one; with the flag
        // still at its old value, a 0 could be shown or hidden wrongly. The same holds for the
        // VBW, sweep time, span, FFT and PLP boxes.
        if (ok) f.rbw = BoxText(v, f.autoRbw);
        break;
      case VBW:
        ok = csv_.EgCsvReadVbw(lines, v, sep, k, index);
        if (ok) f.vbw = BoxText(v, f.autoVbw);
        break;
      case CBW:
        ok = csv_.EgCsvReadDouble(lines, v, sep, k, index);
        // There is no Auto flag for this box, so only a negative number empties it and 0 is
        // formatted as a value. The burst length below differs: there 0 empties the box too.
        if (ok) f.cbw = v < 0 ? QString() : EgFormatEngineering(v, 6, regional_.decimalSep());
        break;
      case SWT:
        ok = csv_.EgCsvReadDouble(lines, v, sep, k, index);
        if (ok) f.swt = BoxText(v, f.autoSwt);
        break;
      case Span:
        ok = csv_.EgCsvReadDouble(lines, v, sep, k, index);
        if (ok) f.span = BoxText(v, f.autoSpan);
        break;
      case FFT:
        ok = csv_.EgCsvReadDouble(lines, v, sep, k, index);
        if (ok) f.fft = BoxText(v, f.autoFft);
        break;
      case PLP:
        ok = csv_.EgCsvReadDouble(lines, v, sep, k, index);
        if (ok) f.plp = BoxText(v, f.autoPlp);
        break;
      case Detector:
        ok = csv_.EgCsvReadDetector(lines, f.detector, sep, k, index);
        break;
      case Unit:
        ok = csv_.EgCsvReadUnitCode(lines, f.unit, sep, k, index);
        break;
      case BurstLength:
        ok = csv_.EgCsvReadDouble(lines, v, sep, BurstLength, index) ||
             csv_.EgCsvReadDouble(lines, v, sep, 12774, index);  // "Measurement Time"
        if (ok)
          f.burstLength = v <= 0 ? QString() : EgFormatEngineering(v, 6, regional_.decimalSep());
        break;
      case Bitstream:
        ok = csv_.EgCsvReadBitstream(lines, f.bitstream, sep, k, index);
        break;
      case SymbolLoop:
        ok = csv_.EgCsvReadSymbolLoop(lines, f.symbolLoop, sep, k, index);
        break;
      case ChannelAdaption:
        ok = csv_.EgCsvReadChannelAdaption(lines, f.channelAdaption, sep, k, index);
        break;
      case LockCondition:
        ok = csv_.EgCsvReadLockCondition(lines, f.lockCondition, sep, k, index);
        break;
      case Sideband:
        ok = csv_.EgCsvReadSidebandPosition(lines, f.sideband, sep, k, index);
        break;
      case T2Bandwidth:
        // Read under label 11256 because the key's own number is not a text id. The number in the
        // file is then turned into the text of the channel bandwidth list, the reverse of what the
        // export does.
        ok = csv_.EgCsvReadNonNegative(lines, v, sep, 11256, index);
        if (ok) f.channelBandwidth = SuChannelBandwidthToString(lang_, v);
        break;
      case T2Profile:
        ok = csv_.EgCsvReadT2Profile(lines, f.t2Profile, sep, k, index);
        break;
    }
    if (!ok) return fail(k);
    // Types without a span line have automatic span; without a unit line, dBm.
    if (k == Detector && type == kStdCsvTdmaPower) {
      // Without this the copy would keep the span of whatever standard was open before the import.
      f.autoSpan = true;
      f.span.clear();
    }
    if (k == Detector && (type == kStdCsvOccupiedBw || type == kStdCsvTdmaPower)) f.unit = 22;
  }
  // Comes after the setting lines, in the order StdCsvLines writes them, since both parts advance
  // through the file with the same index.
  if (type == kStdCsvChannelPower && !ReadAdjacent(lines, sep, index, f.adjacent)) return false;
  return true;
}

// Works on a copy of the record and assigns it only at the end, so a failed line leaves the
// caller's record unchanged. Once a read fails, ok stops every later loop and a single message is
// shown. The labels here are put together from several texts, so they are passed as strings with 0
// in place of the text id.
bool StdCsv::ReadAdjacent(const QStringList& lines, QChar sep, int& index, EgAdjacentRecord& a) {
  EgAdjacentRecord r = a;
  const QString bw = Text(12952), spacing = Text(12953), abs = Text(12954), rel = Text(12955),
                tx = Text(12956), alt = Text(12958), enabled = Text(12896);
  bool ok = csv_.EgCsvReadInteger(lines, r.NofAdjChannels, sep, 12951, index) &&
            csv_.EgCsvReadDouble(lines, r.TxChannelBandwidth, sep, 0, index, bw + ' ' + tx);
  for (int i = 0; ok && i < 12; ++i)
    ok = csv_.EgCsvReadDouble(lines, r.AdjChannelBandwidth[size_t(i)], sep, 0, index,
                              bw + ' ' + alt + QString::number(i));
  for (int i = 0; ok && i < 11; ++i)
    ok = csv_.EgCsvReadDouble(
        lines, r.TxChannelSpacing[size_t(i)], sep, 0, index,
        spacing + ' ' + tx + QString::number(i + 1) + '-' + QString::number(i + 2));
  for (int i = 0; ok && i < 12; ++i)
    ok = csv_.EgCsvReadDouble(lines, r.AdjChannelSpacing[size_t(i)], sep, 0, index,
                              spacing + ' ' + alt + QString::number(i));
  for (int i = 0; ok && i < 12; ++i) {
    const QString label = abs + ' ' + alt + QString::number(i);
    ok = csv_.EgCsvReadOnOff(lines, r.AdjChannelAbsLimitEnabled[size_t(i)], sep, 0, index,
                             label + ' ' + enabled) &&
         csv_.EgCsvReadDouble(lines, r.AdjChannelAbsLimit[size_t(i)], sep, 0, index, label);
  }
  for (int i = 0; ok && i < 12; ++i) {
    const QString label = rel + ' ' + alt + QString::number(i);
    ok = csv_.EgCsvReadOnOff(lines, r.AdjChannelRelLimitEnabled[size_t(i)], sep, 0, index,
                             label + ' ' + enabled) &&
         csv_.EgCsvReadDouble(lines, r.AdjChannelRelLimit[size_t(i)], sep, 0, index, label);
  }
  if (!ok) {
    msg_.MsgShow1Arg(kTextUndefined, fileName_);
    return false;
  }
  a = r;
  return true;
}

// Turns the sideways table back into rows. With the line "label,1,2" the first segment gets 1 and
// the second gets 2 in the field the label names. The caller's segments are replaced only after
// all eight lines were read.
bool StdCsv::ReadSem(const QStringList& lines, QChar sep, int& index,
                     std::vector<StdSemSegment>& out) {
  // The eight lines after the type line, their labels in any order (a line naming none is
  // skipped); the j-th value of a line goes into row j, values after the twentieth are dropped.
  // Rows are kept as read: the editor's checks judge them.
  std::vector<StdSemSegment> rows;
  // Counts lines, not recognised fields: a line with an unknown label uses up one of the eight,
  // and the field it stood for remains unset. Fewer than eight remaining lines fail the reading.
  for (int k = 0; k < 8; ++k, ++index) {
    if (index >= lines.size()) return false;
    const QStringList fields = EgCsvFields(lines[index], sep);
    int field = -1;
    for (int i = 0; i < 8 && field < 0; ++i)
      if (fields.value(0).trimmed().compare(Text(12969 + i).trimmed(), Qt::CaseInsensitive) == 0)
        field = i;
    if (field < 0) continue;
    const qsizetype count = std::min<qsizetype>(fields.size() - 1, 20);
    // The rows grow to the longest line read so far and never shrink. A shorter line leaves its
    // field at the default in the rows it does not reach.
    if (rows.size() < size_t(count)) rows.resize(size_t(count));
    for (qsizetype s = 0; s < count; ++s) {
      const QString& t = fields[s + 1];
      StdSemSegment& seg = rows[size_t(s)];
      // The limit check mode is a word from the language texts, not a number, so it has to be
      // taken before the number test below, which would refuse it.
      if (field == 3) {
        seg.limitCheckMode = SuLimitCheckModeToNumber(lang_, t);
        continue;
      }
      // A value that is no number ends the reading; an empty one leaves the field unset.
      if (!t.trimmed().isEmpty() && !EgTextToNumber(t)) return false;
      const std::optional<double> v = ReadSegmentValue(t);
      // The position in this table is the field number, equal to the label's offset from 12969.
      // Entry 3 is null because the mode has already been handled above, so it is never
      // dereferenced.
      std::optional<double>* slots[] = {
          &seg.rangeStart,    &seg.rangeStop,    &seg.rbw,           nullptr,
          &seg.limitStartAbs, &seg.limitStopAbs, &seg.limitStartRel, &seg.limitStopRel};
      *slots[field] = v;
    }
  }
  out = std::move(rows);
  return true;
}

}  // namespace vdk
