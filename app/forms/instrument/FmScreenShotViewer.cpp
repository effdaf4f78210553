/*
 * Stretches one picture over the dialog and swaps it when a key is pressed. The graph widget
 * passes its keys to stepKey, which asks the ScreenShotViewer to move; showPicture then takes the
 * new caption and image from it.
 */
#include "forms/instrument/FmScreenShotViewer.h"

#include <QKeyEvent>
#include <QPainter>

#include "forms/sweep/MfSweep.h"
#include "modules/shell/shell.h"

namespace vdk {

ViewerGraph::ViewerGraph(QWidget* parent) : QWidget(parent) {
  setObjectName("PbGraph");
  setFocusPolicy(Qt::StrongFocus);
}

void ViewerGraph::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  if (!image.isNull()) p.drawImage(rect(), image);
}

void ViewerGraph::keyPressEvent(QKeyEvent* e) {
  if (keyDown) keyDown(WinKeyCodeOf(e->key()));
}

FmScreenShotViewer::FmScreenShotViewer(Shell& shell, ScreenShotViewer& viewer, QWidget* parent)
    : StackedDialog(shell, parent), viewer_(viewer) {
  setObjectName("FmScreenShotViewer");
  graph_ = new ViewerGraph(this);
  graph_->keyDown = [this](int16_t key) { stepKey(key); };
  viewer_.LoadScreenShot();
  // The window opens at the picture's own size, or at 320 x 240 when nothing could be loaded.
  resize(viewer_.picture().isNull() ? QSize(320, 240) : viewer_.picture().size());
  showPicture();
}

void FmScreenShotViewer::showPicture() {
  setWindowTitle(viewer_.caption());
  graph_->setGeometry(rect());
  graph_->image = viewer_.picture();
  graph_->update();
}

void FmScreenShotViewer::stepKey(int16_t keyCode) {
  // Disabling the graph takes its keyboard focus away, so the focus is set again at the end;
  // without it the next arrow key would not arrive here.
  graph_->setEnabled(false);
  shell_.sb.SbSetBusy(true);
  shell_.sb.MouseSetPointer();
  if (viewer_.step(keyCode)) showPicture();
  shell_.sb.SbSetBusy(false);
  shell_.sb.MouseSetPointer();
  graph_->setEnabled(true);
  graph_->setFocus();
}

void FmScreenShotViewer::resizeEvent(QResizeEvent* e) {
  StackedDialog::resizeEvent(e);
  // The graph sits in no layout, so its geometry has to follow the dialog from here.
  showPicture();
}

}  // namespace vdk
