// The description area of sweep and screen windows: a fixed-pitch text box ("TbDescription") with
// a separator line ("LnDescr") above it under the graph, in a font sized so that the window's
// number of characters per line fills the graph's width; shown, hidden, laid out and coloured
// here, and its lines handed to drawing and printing.
//
// The text and the characters per line belong to the window record (description, windowWord);
// the record keeps line breaks as CR LF, the text box as line feeds.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QPlainTextEdit;
class QWidget;

namespace vdk {

struct WindowPort;
class Swp;

// The default and the allowed characters per line of a window kind (1 sweep, 2 screen).
int16_t DescrDefaultChars(int16_t kind);
int16_t DescrMinChars(int16_t kind);
int16_t DescrMaxChars(int16_t kind);

// Cuts a text (lines separated by CR LF) to at most 10 lines of at most `charsPerLine`
// characters, as they would wrap.
QString DescrLimitLines(const QString& text, int16_t charsPerLine);

// Where the text box and the line go on a form of that inner size.
struct DescrPlacement {
  int32_t boxLeft = 0;
  int32_t boxTop = 0;
  int32_t boxWidth = 0;
  int32_t boxHeight = 0;
  int32_t lineY = 0;
  int32_t lineRight = 0;
};
DescrPlacement DescrComputePlacement(bool maximized, int32_t innerWidth, int32_t innerHeight,
                                     int32_t blanksWidth, int16_t lines, double lineHeight);

// The window record's description as shown (line feeds, trailing blanks removed), and back.
QString DescrRecordText(const Swp& swp, int16_t winId);
// False when the text holds a character the record cannot keep (the record is left as it was).
bool DescrSetRecordText(Swp& swp, int16_t winId, const QString& text);

// Adds the hidden line to a window's form, and its hidden text box when first asked for (most
// windows never show one); `made` is given each new box.
void DescrAddArea(QWidget* form, std::function<void(QPlainTextEdit&)> made = {});
// The form's text box, made when it was not yet.
QPlainTextEdit* DescrTextBox(const QWidget* form);
// The form's text box; null while it is not made (then it is hidden and empty).
QPlainTextEdit* DescrTextBoxIfMade(const QWidget* form);
QWidget* DescrLine(const QWidget* form);

// The lines of a text box as it wraps them (one empty line for an empty text).
QStringList DescrGetLines(const QPlainTextEdit* box);

class Description {
 public:
  // Asks the window registry only for a window's form and its layout.
  Description(const WindowPort& win, Swp& swp) : nb_(win), swp_(swp) {}

  // True while the description options dialog is open: the windows' text boxes ignore changes.
  bool DescrEditing = false;

  void DescrUpdate(int16_t winId);
  void DescrInit(int16_t winId);
  void DescrHide(int16_t winId);
  void DescrLoadText(int16_t winId);
  // A width below 2 is the form's inner width.
  void DescrSetFont(int16_t winId, int16_t width);
  void DescrArrange(int16_t winId);
  void DescrResizeGraph(int16_t winId);
  void DescrSetColors(int16_t winId);
  int16_t DescrGetLineCount(int16_t winId) const;
  // Takes the window's edited text box into its record. More than ten lines, or a character the
  // record cannot keep, brings the stored text back into the box: false then.
  bool DescrTakeBoxText(int16_t winId, QPlainTextEdit& box);
  int16_t DescrGetTextHeight(int16_t winId) const;
  int16_t DescrGetHeight(int16_t winId) const;

 private:
  QWidget* form(int16_t winId) const;
  bool shown(int16_t winId) const;
  int16_t charsPerLine(int16_t winId) const;

  const WindowPort& nb_;
  Swp& swp_;
  bool updating_ = false;
};

}  // namespace vdk
