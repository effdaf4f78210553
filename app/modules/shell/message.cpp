/*
 * Turns message requests into a stored style, text and text id, has the shell's presenter show
 * them, and hands back the answer. Free functions work out from the style bits which buttons a box
 * has, where they go and what each one answers. The text usually comes from the language table,
 * and MsgShowForm is the shared path for message boxes and questions. The form reports back
 * through onLoad, onButton and onUnload; these change the open state and the answer that
 * MsgShowForm and its callers then read. Status texts and program failures bypass this path.
 */
#include "modules/shell/message.h"

#include <QEventLoop>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <exception>

#include "modules/shell/lang.h"
#include "modules/shell/shell.h"

namespace vdk {

// ---- styles and buttons -----------------------------------------------------------------------

std::vector<MsgButton> MsgButtonsOf(int16_t style) {
  // The low three bits choose the button set; the icon bits above them play no part.
  // MsgComputeLayout takes only the number of buttons from here and places them in a switch of its
  // own, so a changed set must be changed in both.
  switch (style & 7) {
    case 0:
    case 5:
      return {kBtOk};
    case 1:
      return {kBtOk, kBtCancel};
    case 2:
      return {kBtYes, kBtNo, kBtYesAll, kBtNoAll, kBtCancel};
    case 3:
      return {kBtYes, kBtNo, kBtCancel};
    case 4:
      return {kBtYes, kBtNo};
    case 6:
      return {kBtYes, kBtNo, kBtNoAll, kBtCancel};
    default:
      return {};
  }
}

// Looks at the button bits alone; a question that prefers No carries that wish separately in
// defaultNo_. Style 7 has no buttons and so no default.
std::optional<MsgButton> MsgDefaultButtonOf(int16_t style) {
  switch (style & 7) {
    case 0:
    case 1:
    case 5:
      return kBtOk;
    case 7:
      return std::nullopt;
    default:
      return kBtYes;
  }
}

bool MsgIsQuestionIcon(int16_t style) {
  // The whole icon field must equal 32, not just contain that bit: 36 (32 + 4) is a question, 48
  // is not.
  return (style & 0x70) == 32;
}

// The "all" buttons give the plain Yes or No answer; onButton records the "all" part in flags of
// its own.
int16_t MsgAnswerOf(MsgButton b) {
  switch (b) {
    case kBtOk:
      return kAnswerOk;
    case kBtYes:
    case kBtYesAll:
      return kAnswerYes;
    case kBtNo:
    case kBtNoAll:
      return kAnswerNo;
    case kBtCancel:
      return kAnswerCancel;
    default:
      return kAnswerNone;
  }
}

int32_t MsgCaptionIdOf(MsgButton b) {
  // Indexed by the button's value, so the order here must follow the MsgButton values, as it must
  // in the hint table below.
  constexpr int32_t ids[kMsgButtons] = {10657, 10658, 10660, 10664, 10666, 10662};
  return ids[b];
}

int32_t MsgHintIdOf(MsgButton b) {
  constexpr int32_t ids[kMsgButtons] = {10166, 10659, 10661, 10665, 10667, 10663};
  return ids[b];
}

// ---- layout -----------------------------------------------------------------------------------

MsgLayout MsgComputeLayout(const MsgLayoutInput& in) {
  constexpr int32_t kMargin = 16;
  constexpr int32_t kMinClientTwips = 3000;
  MsgLayout out;
  const auto buttons = MsgButtonsOf(in.style);
  const int32_t n = static_cast<int32_t>(buttons.size());
  const int32_t w = in.buttonWidth;
  // Buttons, the gaps between them and a margin at both ends. Three buttons 80 wide need 3 * 80 +
  // 2 * 16 + 32 = 304.
  const int32_t rowWidth = n == 0 ? 2 * kMargin : n * w + kMargin * (n - 1) + 2 * kMargin;

  // Label width: at least as wide as the button row needs, at most the screen allows.
  out.labelWidth = std::max(in.labelWidth, rowWidth - in.labelLeft - kMargin);
  out.labelHeight = in.labelHeight;
  // This cap is applied after the button-row minimum and wins over it. Without a wrappedHeight
  // callback the label keeps its unwrapped height.
  const int32_t maxWidth = in.screenWidth - 274;
  if (out.labelWidth > maxWidth) {
    out.labelWidth = maxWidth;
    out.wrap = true;
    if (in.wrappedHeight) out.labelHeight = in.wrappedHeight(maxWidth);
  }

  // Icon and label centred on each other.
  int32_t h = 0;
  // The taller of the two sits at the margin and the other is centred on it. A label 20 high
  // beside an icon of 32 gets top 6 + 16 = 22, the icon gets 16, and the buttons start at 32 + 32
  // = 64.
  if (out.labelHeight >= in.iconSize) {
    out.labelTop = kMargin;
    out.iconTop = (out.labelHeight - in.iconSize) / 2 + kMargin;
    h = out.labelHeight;
  } else {
    out.labelTop = (in.iconSize - out.labelHeight) / 2 + kMargin;
    out.iconTop = kMargin;
    h = in.iconSize;
  }
  out.buttonTop = h + 2 * kMargin;

  // 3000 twips at 15 twips per pixel make a minimum width of 200 pixels.
  const int32_t minWidth = static_cast<int32_t>(std::lround(double{kMinClientTwips} / 15.0));
  const int32_t W = std::max(in.labelLeft + out.labelWidth + kMargin, minWidth);
  out.clientWidth = W;

  // Buttons the style lacks are left unset here. The outer positions are derived by dereferencing
  // a neighbour's, so the anchor button must be assigned first.
  auto& L = out.buttonLeft;
  switch (in.style & 7) {
    case 0:
    case 5:
      L[kBtOk] = (W - w) / 2.0;
      break;
    case 1:
      // With an even number of buttons the middle gap is centred, half a margin to each side of W
      // / 2.
      L[kBtCancel] = (W + kMargin) / 2.0;
      L[kBtOk] = (W - kMargin) / 2.0 - w;
      break;
    case 2:
      L[kBtYesAll] = (W - w) / 2.0;
      L[kBtNo] = *L[kBtYesAll] - kMargin - w;
      L[kBtYes] = *L[kBtNo] - kMargin - w;
      L[kBtNoAll] = *L[kBtYesAll] + w + kMargin;
      L[kBtCancel] = *L[kBtNoAll] + w + kMargin;
      break;
    case 3:
      // With an odd number the middle button is centred. For W = 304 and w = 80, No is at 112, Yes
      // at 16 and Cancel at 208, which ends at 288 and leaves the margin of 16.
      L[kBtNo] = (W - w) / 2.0;
      L[kBtYes] = *L[kBtNo] - kMargin - w;
      L[kBtCancel] = *L[kBtNo] + w + kMargin;
      break;
    case 4:
      L[kBtNo] = (W + kMargin) / 2.0;
      L[kBtYes] = (W - kMargin) / 2.0 - w;
      break;
    case 6:
      L[kBtNoAll] = (W + kMargin) / 2.0;
      L[kBtNo] = *L[kBtNoAll] - kMargin - w;
      L[kBtYes] = *L[kBtNo] - kMargin - w;
      L[kBtCancel] = *L[kBtNoAll] + w + kMargin;
      break;
    default:
      break;
  }
  out.defaultButton = MsgDefaultButtonOf(in.style);
  // Without buttons the client area ends at buttonTop, which already includes the margin below the
  // text.
  out.clientHeight =
      (in.style & 7) == 7 ? out.buttonTop : out.buttonTop + in.buttonHeight + kMargin;
  return out;
}

// ---- the module -------------------------------------------------------------------------------

Messages::Messages(Shell& shell) : shell_(shell) {}
Messages::~Messages() = default;

void Messages::MsgShow(int32_t textId) {
  MsgShowForm(kStyleExclamation, shell_.lang.LangGetStr(textId), textId);
}

void Messages::MsgShow1Arg(int32_t textId, const QString& a1) {
  MsgShowForm(kStyleExclamation, shell_.lang.LangGetStr1Arg(textId, a1), textId);
}

void Messages::MsgShow2Arg(int32_t textId, const QString& a1, const QString& a2) {
  MsgShowForm(kStyleExclamation, shell_.lang.LangGetStr2Arg(textId, a1, a2), textId);
}

void Messages::MsgShowIntArg(int32_t textId, int16_t value) {
  MsgShow1Arg(textId, QString::number(value));
}

void Messages::MsgShowText(const QString& text, int32_t textId) {
  MsgShowForm(kStyleExclamation, text, textId);
}

void Messages::MsgShowErrorText(int32_t textId, const QString& errorText) {
  // A text id of 0 shows errorText itself; with any other id the table text replaces it. The form
  // is given 10077 as its text id either way.
  MsgShowForm(kStyleExclamation, textId == 0 ? errorText : shell_.lang.LangGetStr(textId), 10077);
}

QString MsgFileTooLargeText(uint64_t limitBytes) {
  constexpr uint64_t kMiB = uint64_t{1} << 20;
  // Exact multiples are given in MiB, everything else in bytes: 67108864 becomes "64 MiB", 1000000
  // becomes "1000000 bytes".
  const QString limit = limitBytes % kMiB == 0 ? QString::number(limitBytes / kMiB) + " MiB"
                                               : QString::number(limitBytes) + " bytes";
  return qt_error_string(EFBIG) + " (the limit is " + limit + ")";
}

void Messages::MsgShowFileTooLarge(int32_t textId, const QString& name, uint64_t limitBytes) {
  // The name is filled in only when the table text has a place for it; otherwise the text is used
  // as it stands.
  const QString text = shell_.lang.LangGetStr(textId).contains("%s")
                           ? shell_.lang.LangGetStr1Arg(textId, name)
                           : shell_.lang.LangGetStr(textId);
  MsgShowText(text + '\n' + MsgFileTooLargeText(limitBytes), textId);
}

// The answer is read as soon as MsgShowForm returns, so onButton must have run before present()
// comes back. The result is kAnswerNone if no button was reported or there is no presenter.
int16_t Messages::ask(int16_t style, const QString& text, int32_t textId, bool defaultNo) {
  defaultNo_ = defaultNo;
  MsgShowForm(style, text, textId);
  defaultNo_ = false;
  return answer_;
}

int16_t Messages::MsgAskYesNo(int32_t textId) {
  return ask(kStyleQuestion | kStyleYesNo, shell_.lang.LangGetStr(textId), textId, false);
}

int16_t Messages::MsgAskYesNoDefNo(int32_t textId) {
  return ask(kStyleQuestion | kStyleYesNo, shell_.lang.LangGetStr(textId), textId, true);
}

int16_t Messages::MsgAskYesNoDefNo1Arg(int32_t textId, const QString& a1) {
  return ask(kStyleQuestion | kStyleYesNo, shell_.lang.LangGetStr1Arg(textId, a1), textId, true);
}

int16_t Messages::MsgAskYesNoCancel1Arg(int32_t textId, const QString& a1) {
  return ask(kStyleQuestion | kStyleYesNoCancel, shell_.lang.LangGetStr1Arg(textId, a1), textId,
             false);
}

int16_t Messages::MsgAskYesNoNoAllCancel1Arg(int32_t textId, const QString& a1) {
  return ask(kStyleQuestion | kStyleYesNoNoAllCancel, shell_.lang.LangGetStr1Arg(textId, a1),
             textId, false);
}

int16_t Messages::MsgAskYesAllNoAll1Arg(int32_t textId, const QString& a1) {
  return ask(kStyleQuestion | kStyleAll, shell_.lang.LangGetStr1Arg(textId, a1), textId, true);
}

int16_t Messages::MsgAskYesNoOnce(int32_t textId) {
  // Zero means not asked yet. One answer is kept for all text ids, so after the first answer a
  // call with a different id returns it without showing a box.
  if (remembered_ != 0) return remembered_;
  remembered_ = MsgAskYesNo(textId);
  return remembered_;
}

void Messages::MsgShowForm(int16_t style, const QString& text, int32_t textId) {
  // One box at a time: a second request waits, with events running, until the first has closed.
  while (open_) {
    QEventLoop loop;
    // The loop lives on the stack, so its pointer must leave waiting_ before this pass ends. open_
    // is tested again after waking, because onUnload wakes every waiter and another may have
    // opened a box first.
    waiting_.push_back(&loop);
    loop.exec();
    waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), &loop), waiting_.end());
  }
  style_ = style;
  text_ = text;
  textId_ = textId;
  // Cleared before the presenter check, so that a request that shows nothing cannot return the
  // previous box's answer.
  answer_ = kAnswerNone;
  if (!shell_.presenter) return;
  ++presenting_;
  try {
    shell_.presenter->present();
  } catch (const std::exception&) {
    // A box that cannot be shown leaves the answer at none.
  }
  --presenting_;
}

int16_t Messages::MsgAskTextYesNoDefNo(const QString& text, int32_t textId) {
  return ask(kStyleQuestion | kStyleYesNo, text, textId, true);
}

// Unlike ask, this leaves defaultNo_ alone.
int16_t Messages::MsgShowFormResult(const QString& text, int16_t style, int32_t textId) {
  MsgShowForm(style, text, textId);
  return answer_;
}

void Messages::MsgStatusText(const QString& text) {
  shell_.sb.SbShowBusyText(text);
}
void Messages::MsgStatus(int32_t textId) {
  MsgStatusText(shell_.lang.LangGetStr(textId));
}
void Messages::MsgStatus2Arg(int32_t textId, const QString& a1, const QString& a2) {
  MsgStatusText(shell_.lang.LangGetStr2Arg(textId, a1, a2));
}

// Goes straight to the presenter's system box: it does not wait for an open message and leaves
// answer_ untouched. Without a presenter the report is dropped.
void Messages::MsgProgramFailure(const QString& procedure, const QString& detail) {
  const QString text = "Program Failure: " + procedure + "( )" + QChar(13) + detail;
  if (shell_.presenter) shell_.presenter->systemBox(shell_.prj.PrjProgramName, text, false);
}

// For procedure "Load" and error 11 the lines are "Program Failure: Load( )", "Error = 11" and "
// -> Division by zero".
void Messages::MsgShowError(const QString& procedure, int16_t errorNumber) {
  MsgProgramFailure(procedure, "Error = " + QString::number(errorNumber) + QChar(13) + " -> " +
                                   RunTimeErrorText(errorNumber));
}

// From here until onUnload, new calls of MsgShowForm wait.
void Messages::onLoad() {
  open_ = true;
}

void Messages::onButton(MsgButton b) {
  answer_ = MsgAnswerOf(b);
  // These flags are set but not reset here, so a later plain Yes or No leaves them standing.
  if (b == kBtYesAll) yesToAll_ = true;
  if (b == kBtNoAll) noToAll_ = true;
}

void Messages::onUnload() {
  // Must be false by the time a waiter resumes, or it would go back to waiting. quit() only asks a
  // loop to end; each waiter removes its own entry afterwards, so the list does not change during
  // this walk.
  open_ = false;
  for (QEventLoop* loop : waiting_) loop->quit();
}

// Fixed English texts that do not pass through the language table; numbers not listed share the
// general last text.
QString RunTimeErrorText(int16_t n) {
  switch (n) {
    case 5:
      return QStringLiteral("Invalid procedure call or argument");
    case 6:
      return QStringLiteral("Overflow");
    case 7:
      return QStringLiteral("Out of memory");
    case 9:
      return QStringLiteral("Subscript out of range");
    case 11:
      return QStringLiteral("Division by zero");
    case 13:
      return QStringLiteral("Type mismatch");
    case 52:
      return QStringLiteral("Bad file name or number");
    case 53:
      return QStringLiteral("File not found");
    case 54:
      return QStringLiteral("Bad file mode");
    case 55:
      return QStringLiteral("File already open");
    case 57:
      return QStringLiteral("Device I/O error");
    case 58:
      return QStringLiteral("File already exists");
    case 61:
      return QStringLiteral("Disk full");
    case 62:
      return QStringLiteral("Input past end of file");
    case 67:
      return QStringLiteral("Too many files");
    case 68:
      return QStringLiteral("Device unavailable");
    case 70:
      return QStringLiteral("Permission denied");
    case 71:
      return QStringLiteral("Disk not ready");
    case 75:
      return QStringLiteral("Path/File access error");
    case 76:
      return QStringLiteral("Path not found");
    case 91:
      return QStringLiteral("Object variable or With block variable not set");
    case 94:
      return QStringLiteral("Invalid use of Null");
    default:
      return QStringLiteral("Application-defined or object-defined error");
  }
}

}  // namespace vdk
