// The sweep window's form: the graph picture box "PbGraph" (a persistent picture that the drawing
// pipeline draws and paint events only show), the description box under it, the zoom and list
// scroll bars, and the form's input: the graph's keys and mouse, the description's edits, and the
// close that the window registry decides. SweepForms registers the form as the sweep windows'
// on the document windows' host and answers the drawing hooks of the sweep windows.
#pragma once

#include <QEvent>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "modules/sweep/swpDraw.h"
#include "modules/sweep/swpMouse.h"
#include "modules/sweep/swpScroll.h"
#include "modules/sweep/swpWindow.h"

class QMimeData;
class QPlainTextEdit;
class QScrollBar;

namespace vdk {

class MdiWindowHost;
class MfSweep;
class Workspace;

// The Windows key code of a Qt key (0 for a key the program does not use) and the shift state
// of modifiers (1 Shift, 2 Ctrl, 4 Alt).
int16_t WinKeyCodeOf(int qtKey);
int16_t WinShiftOf(Qt::KeyboardModifiers modifiers);

// The graph picture box of a sweep window.
class GraphBox : public QWidget {
  Q_OBJECT

 public:
  explicit GraphBox(MfSweep& form);
  ~GraphBox() override;
  // The picture at the box's size; a box that changed its size gets a new picture in the back
  // colour.
  PictureBox& picture();
  // The picture as it is shown (empty before the first drawing).
  QImage image() const;
  // Whether there is a picture and it has the box's size.
  bool pictureFits() const;
  // Frees the picture (the form is unloaded).
  void release();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  MfSweep& form_;
  std::unique_ptr<PictureBox> picture_;
};

class SweepForms;

class MfSweep : public QWidget {
  Q_OBJECT

 public:
  MfSweep(SweepForms& forms, int16_t winId);

  int16_t winId() const { return winId_; }
  GraphBox* PbGraph() const { return graph_; }
  QPlainTextEdit* TbDescription() const;
  QScrollBar* HsX() const { return hsX_; }
  QScrollBar* VsY() const { return vsY_; }
  QScrollBar* VsScrollableList() const { return vsList_; }

  // The mouse interaction's state: its mode, the button of the last release over the graph, the
  // drag and the zoom box.
  MouseState mouse;

  // The graph's events, by Windows key code and shift state, and graph pixels. Moves with a
  // button held are taken together: the last one runs once the events before it are handled.
  void graphKeyDown(int16_t keyCode, int16_t shift);
  void graphKeyUp(int16_t keyCode, int16_t shift);
  void graphMouse(QEvent::Type type, int16_t button, int16_t shift, const QPoint& at);
  void graphDblClick();
  // A drag over the graph (`leave` when it left) and a drop; the effect taken (kDropNone, Copy
  // or Move). `source` the window the drag started from, -1 for another program.
  int16_t graphDragOver(const QMimeData& data, int16_t source, const QPoint& at, bool leave);
  // Whether the data hold a sweep in any of the program's formats (a drag the graph follows).
  bool graphTakesDragData(const QMimeData& data) const;
  int16_t graphDrop(const QMimeData& data, int16_t source, const QPoint& at);
  // Drags the active sweep until it is dropped (the platform's drag loop runs inside).
  void runSweepDrag();
  MouseEnv mouseEnv();
  // The window's back colour.
  platform::Color backColor() const;
  // The form is unloaded: its state back to idle and its picture freed.
  void unloadForm();

  // A bar as a model, and a model applied to a bar with its signals blocked (graph pixels are
  // the form's: the graph sits at the form's origin).
  static ScrollBarModel barModel(const QScrollBar* bar);
  static void applyBar(QScrollBar* bar, const ScrollBarModel& model);
  // Sets a zoom bar up from the scales and places it.
  void SwSetXScrollBar();
  void SwSetYScrollBar();
  // Sets the channel table's list bar up for a register and shows it.
  void SwSetListScrollBar(int16_t rgId);

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void descriptionChanged();
  bool ready() const;
  void barMoved(QScrollBar* bar, int value);
  void flushMove();
  // The y labels of the active sweep drawn as a drag of `distance` pixels would leave them.
  void previewYScale(int32_t distance);

  SweepForms& forms_;
  Workspace& shell_;
  int16_t winId_;
  GraphBox* graph_ = nullptr;
  QScrollBar* hsX_ = nullptr;
  QScrollBar* vsY_ = nullptr;
  QScrollBar* vsList_ = nullptr;
  std::unique_ptr<MouseView> view_;
  // A move with a button held that has not run yet.
  bool movePending_ = false;
  int16_t moveButtons_ = 0;
  QPoint moveAt_;
};

// The sweep windows' forms of the program, and the drawing of their graphs.
class SweepForms : public SweepGraphView {
 public:
  // Without a library the sweep drawing library is bound by the program's libraries.
  SweepForms(Workspace& shell, MdiWindowHost& host, SweepDrawLibrary* lib = nullptr);
  ~SweepForms() override;
  SweepForms(const SweepForms&) = delete;
  SweepForms& operator=(const SweepForms&) = delete;

  MfSweep* form(int16_t winId) const;
  // The window's form, made and laid out when it has none.
  MfSweep* load(int16_t winId);
  SweepScreen& screen() { return screen_; }
  SweepDraw& draw() { return draw_; }
  HitConversions& hitConversions() { return *hitCv_; }
  Workspace& shell() const { return shell_; }

  // Places the form's graph and description and redraws the window laid out anew.
  void SwArrangeWindow(int16_t winId);

  // SweepGraphView
  PictureBox* graphPicture(int16_t winId) override;
  void showGraph(int16_t winId) override;

 private:
  Workspace& shell_;
  MdiWindowHost& host_;
  std::unique_ptr<SweepDrawLibrary> ownLib_;
  std::unique_ptr<HitConversions> hitCv_;
  SweepDraw draw_;
  SweepScreen screen_;
};

}  // namespace vdk
