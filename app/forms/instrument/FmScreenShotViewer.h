// The screenshot viewer: one PNG, JPEG or GIF file of the manager's PC list stretched over the
// dialog; the arrow keys step through the list's files without closing it.
#pragma once

#include <QImage>
#include <QWidget>

#include "forms/shell/StackedDialog.h"
#include "modules/instrument/screenViewer.h"

namespace vdk {

// The stretched picture; a resize paints the same picture anew.
class ViewerGraph : public QWidget {
  Q_OBJECT

 public:
  explicit ViewerGraph(QWidget* parent);
  QImage image;
  std::function<void(int16_t keyCode)> keyDown;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};

class FmScreenShotViewer : public StackedDialog {
  Q_OBJECT

 public:
  FmScreenShotViewer(Shell& shell, ScreenShotViewer& viewer, QWidget* parent = nullptr);

  ViewerGraph* PbGraph() const { return graph_; }
  // The arrow keys' step (also from the graph's key events).
  void stepKey(int16_t keyCode);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void showPicture();

  ScreenShotViewer& viewer_;
  ViewerGraph* graph_ = nullptr;
};

}  // namespace vdk
