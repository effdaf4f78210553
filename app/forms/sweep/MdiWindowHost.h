// The document windows' forms inside the main window's document area: each registered window
// gets a frame (a sub-window) around its kind's form. A kind registers the maker of its form; a
// kind without one gets a plain form whose graph box fills it. The host keeps each frame's normal
// place and size, forwards the forms' resize and activation events to the registry, refuses a
// close that the registry does not allow, and answers the window-from-point query.
#pragma once

#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

#include "modules/sweep/window.h"

class QMdiArea;

namespace vdk {

// Makes the form of a window of a kind. The form holds its graph box as a child named "PbGraph"
// (a screen window's also "PbDefGraph").
using WindowFormMaker = std::function<QWidget*(int16_t winId)>;

// The frame of a document window: its close asks the registry first.
class WindowFrame : public QMdiSubWindow {
  Q_OBJECT

 public:
  WindowFrame(Windows& win, int16_t winId);
  int16_t winId() const { return winId_; }
  // Set when the program unloads the form: the close asks nothing.
  bool unloading = false;
  // Runs when the registry refuses the close.
  std::function<void()> closeRefused;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  Windows& win_;
  int16_t winId_;
};

// Makes the program's style keep the icons of the frames' title bars once made (the style
// stays the same one).
void MdiKeepTitleBarIcons();

// How often, over the process, a titled frame's title bar was fitted through the program's style:
// each time the toolkit shortens the title to the bar's width anew.
uint64_t MdiTitleFits();

// Moves a normal frame left and up as far as needed to show it whole in its area's visible part
// (a frame larger than that keeps its top left corner in view).
void MdiKeepInView(QMdiSubWindow& frame);

class MdiWindowHost : public QObject, public WindowHost {
  Q_OBJECT

 public:
  // `main` is the main window whose activity counts as the program's.
  MdiWindowHost(Windows& win, QMdiArea& area, QWidget& main);
  ~MdiWindowHost() override;

  // `refused` runs when the registry refuses to close a window of the kind.
  void registerKind(int16_t kind, WindowFormMaker make,
                    std::function<void(int16_t winId)> refused = {});
  // The main window's arrangements (0 cascade, 1 tile horizontally, 2 vertically, 3 icons).
  std::function<void(int)> arrangeWith;
  // The left mouse button's state (replaceable for tests).
  std::function<bool()> leftButton;
  WindowFrame* frame(int16_t winId) const;
  // Makes the window the active one as a click on its title does (a minimised one is restored):
  // in front, with the keyboard focus.
  void activate(int16_t winId);

  // WindowHost
  void select(int16_t winId, int16_t kind) override;
  void unload(int16_t winId) override;
  QString caption(int16_t winId) const override;
  void setCaption(int16_t winId, const QString& caption) override;
  void processEvents() override;
  QWidget* form(int16_t winId) const override;
  int state(int16_t winId) const override;
  void setState(int16_t winId, int state) override;
  QRect normalGeometry(int16_t winId) const override;
  void move(int16_t winId, const QPoint& topLeft) override;
  void setClientSize(int16_t winId, const QSize& size) override;
  void keepInView(int16_t winId) override;
  QSize graphSize(int16_t winId) const override;
  QSize defGraphSize(int16_t winId) const override;
  void placeScreenBoxes(int16_t winId, const QSize& size) override;
  void setCloseEnabled(int16_t winId, bool enable) override;
  void raise(int16_t winId) override;
  void setFocus(int16_t winId) override;
  void arrange(int mode) override;
  bool leftButtonDown() const override;
  bool mainActive() const override;
  void setBackColor(int16_t winId, int32_t color) override;
  void setIcon(int16_t winId, const QString& key) override;
  bool copyImage(const QImage& image) override;
  QPoint formToScreen(int16_t winId, const QPoint& p) const override;
  QPoint graphToScreen(int16_t winId, const QPoint& p) const override;
  uintptr_t backgroundHandle() const override;
  uintptr_t graphHandle(int16_t winId) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  WindowFrame* create(int16_t winId, int16_t kind);
  void activate(WindowFrame* f);
  QWidget* graph(int16_t winId) const;
  void activated();

  Windows& win_;
  QMdiArea& area_;
  QWidget& main_;
  std::map<int16_t, WindowFormMaker> makers_;
  std::map<int16_t, std::function<void(int16_t)>> refused_;
  std::map<int16_t, QPointer<WindowFrame>> frames_;
  std::map<int16_t, QRect> normal_;
  // Client sizes asked for while a frame was maximised or minimised, applied when it is restored.
  std::map<int16_t, QSize> restoreSize_;
};

}  // namespace vdk
