// Every message and question of the program, shown in the program's own message box: text by
// number with up to two arguments, the style's buttons, answer codes and the "to All" flags.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QEventLoop;

namespace vdk {

class Shell;

// Answer codes.
enum Answer : int16_t {
  kAnswerNone = 0,
  kAnswerOk = 1,
  kAnswerCancel = 2,
  kAnswerYes = 6,
  kAnswerNo = 7
};

// Styles: the low three bits choose the buttons, 32 in bits 0x70 the question icon.
enum MsgStyleBits : int16_t {
  kStyleOk = 0,
  kStyleOkCancel = 1,
  kStyleAll = 2,
  kStyleYesNoCancel = 3,
  kStyleYesNo = 4,
  kStyleOk5 = 5,
  kStyleYesNoNoAllCancel = 6,
  kStyleNone = 7,
  kStyleQuestion = 32,
  kStyleExclamation = 48,
};

// The buttons of the box.
enum MsgButton : int { kBtOk, kBtYes, kBtNo, kBtYesAll, kBtNoAll, kBtCancel, kMsgButtons };

// The buttons of a style from left to right, and its default button (nothing for style 7).
std::vector<MsgButton> MsgButtonsOf(int16_t style);
std::optional<MsgButton> MsgDefaultButtonOf(int16_t style);
bool MsgIsQuestionIcon(int16_t style);
// Answer of a button and its caption and hint text numbers.
int16_t MsgAnswerOf(MsgButton b);
int32_t MsgCaptionIdOf(MsgButton b);
int32_t MsgHintIdOf(MsgButton b);

// Layout of the box for its text and style, in pixels. The label's unwrapped size is the text's
// extent; `wrappedHeight` gives the label's height when it wraps at a width.
struct MsgLayoutInput {
  int16_t style = 0;
  int32_t labelLeft = 64;
  int32_t labelWidth = 0;
  int32_t labelHeight = 0;
  int32_t iconSize = 32;
  int32_t buttonWidth = 80;
  int32_t buttonHeight = 25;
  int32_t screenWidth = 1280;
  std::function<int32_t(int32_t width)> wrappedHeight;
};

struct MsgLayout {
  int32_t labelTop = 0;
  int32_t labelWidth = 0;
  int32_t labelHeight = 0;
  bool wrap = false;
  int32_t iconTop = 0;
  int32_t buttonTop = 0;
  std::array<std::optional<double>, kMsgButtons> buttonLeft;  // empty: hidden
  std::optional<MsgButton> defaultButton;
  int32_t clientWidth = 0;
  int32_t clientHeight = 0;
};

MsgLayout MsgComputeLayout(const MsgLayoutInput& in);

// Shows the box for the message module (the program's form, or a scripted stand-in in tests).
class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  // Shows the box for the module's current style, text and text number; returns when it has
  // been closed. The box reports through Messages::onLoad, onButton and onUnload.
  virtual void present() = 0;
  // A plain system message box with an OK button.
  virtual void systemBox(const QString& title, const QString& text, bool exclamation) = 0;
};

// Why a file larger than `limitBytes` is not read: "File too large (the limit is 32 MiB)".
QString MsgFileTooLargeText(uint64_t limitBytes);

class Messages {
 public:
  explicit Messages(Shell& shell);
  ~Messages();

  // Messages (exclamation icon, OK).
  void MsgShow(int32_t textId);
  void MsgShow1Arg(int32_t textId, const QString& a1);
  void MsgShow2Arg(int32_t textId, const QString& a1, const QString& a2);
  void MsgShowIntArg(int32_t textId, int16_t value);
  void MsgShowText(const QString& text, int32_t textId);
  // Number 0 shows `errorText`, the description of the error being handled.
  void MsgShowErrorText(int32_t textId, const QString& errorText = {});
  void MsgShowOutOfMemory() { MsgShow(10347); }
  // A file refused for its size: text `textId` (its %s the file's name, when the text takes
  // one), then the reason, naming the limit.
  void MsgShowFileTooLarge(int32_t textId, const QString& name, uint64_t limitBytes);

  // Questions; each returns the answer code.
  int16_t MsgAskYesNo(int32_t textId);
  int16_t MsgAskYesNoDefNo(int32_t textId);
  int16_t MsgAskYesNoDefNo1Arg(int32_t textId, const QString& a1);
  int16_t MsgAskYesNoCancel1Arg(int32_t textId, const QString& a1);
  int16_t MsgAskYesNoNoAllCancel1Arg(int32_t textId, const QString& a1);
  int16_t MsgAskYesAllNoAll1Arg(int32_t textId, const QString& a1);
  int16_t MsgAskYesNoOnce(int32_t textId);
  void MsgResetAnswer() { remembered_ = 0; }
  // The remembered answer of MsgAskYesNoOnce (0 when none).
  int16_t MsgRememberedAnswer() const { return remembered_; }

  // Core: shows the box and returns when it is closed. A request made while a box is open waits
  // in an event loop until that box has closed.
  void MsgShowForm(int16_t style, const QString& text, int32_t textId);
  int16_t MsgShowFormResult(const QString& text, int16_t style, int32_t textId);
  // A question of the program's own text, Yes and No with No the default (Enter keeps).
  int16_t MsgAskTextYesNoDefNo(const QString& text, int32_t textId);

  // Status texts.
  void MsgStatusText(const QString& text);
  void MsgStatus(int32_t textId);
  void MsgStatus2Arg(int32_t textId, const QString& a1, const QString& a2);

  // Run-time error reports in a plain system box (work while a box is open or without texts).
  void MsgProgramFailure(const QString& procedure, const QString& detail);
  void MsgShowError(const QString& procedure, int16_t errorNumber);
  void MsgShowPending(const QString&) {}

  // What the box reports.
  void onLoad();
  void onButton(MsgButton b);
  void onUnload();

  bool MsgOpen() const { return open_; }
  // True while a box is being shown (a command waits on its answer).
  bool MsgShowing() const { return presenting_ > 0 || open_; }
  int16_t MsgStyle() const { return style_; }
  const QString& MsgText() const { return text_; }
  int32_t MsgTextId() const { return textId_; }
  int16_t MsgAnswer() const { return answer_; }
  bool MsgYesToAll() const { return yesToAll_; }
  bool MsgNoToAll() const { return noToAll_; }
  void setYesToAll(bool v) { yesToAll_ = v; }
  void setNoToAll(bool v) { noToAll_ = v; }
  bool MsgDefaultNo() const { return defaultNo_; }
  void clearDefaultNo() { defaultNo_ = false; }

 private:
  int16_t ask(int16_t style, const QString& text, int32_t textId, bool defaultNo);

  Shell& shell_;
  bool open_ = false;
  int presenting_ = 0;
  int16_t style_ = 0;
  QString text_;
  int32_t textId_ = 0;
  int16_t answer_ = kAnswerNone;
  bool yesToAll_ = false;
  bool noToAll_ = false;
  int16_t remembered_ = 0;
  bool defaultNo_ = false;
  std::vector<QEventLoop*> waiting_;
};

// The description of a run-time error number.
QString RunTimeErrorText(int16_t errorNumber);

}  // namespace vdk
