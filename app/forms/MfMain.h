// The program's main window: a multiple-document frame with the status bar. Its load runs the
// start-up; closing it runs the exit query and the shut-down.
#pragma once

#include <QFrame>
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <memory>

#include "modules/ports.h"

class QLabel;
class QMdiArea;

namespace vdk {

class KeyHookFilter;
class Shell;

// The picture box in the status bar that shows the progress of long operations.
class ProgressBox : public QFrame {
  Q_OBJECT

 public:
  explicit ProgressBox(QWidget* parent = nullptr);
  void setPercent(int percent);  // -1: empty
  int percent() const { return percent_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  int percent_ = -1;
};

class MfMain : public QMainWindow, public MainWindowPort, public StatusView {
  Q_OBJECT

 public:
  explicit MfMain(Shell& shell, QWidget* parent = nullptr);
  ~MfMain() override;

  // The form's load: the two start-up phases. False when the program must end.
  bool formLoad(const QStringList& args);

  QMdiArea* mdiArea() const { return mdi_; }
  ProgressBox* progressBar() const { return progress_; }
  QTimer& TmProgress() { return tmProgress_; }

  // MainWindowPort
  int windowState() const override;
  void setWindowState(int state) override;
  QSize screenSizeTwips() const override;
  QSize sizeTwips() const override;
  void setSizeTwips(int width, int height) override;
  void setPosTwips(int left, int top) override;
  QRect restoredRectTwips() const override;
  bool isVisible() const override { return QMainWindow::isVisible(); }
  void setVisible(bool visible) override { QMainWindow::setVisible(visible); }
  bool isActive() const override { return QMainWindow::isActiveWindow(); }
  void setPointer(int pointer) override;
  void installKeyboardHook(bool install) override;

  // StatusView
  QString panelText(int panel) const override;
  void setPanelText(int panel, const QString& text) override;
  void drawProgress(int percent) override;
  void clearProgress() override;
  void setProgressTimer(bool enabled, int intervalMs) override;
  void processEvents() override;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  Shell& shell_;
  QMdiArea* mdi_ = nullptr;
  ProgressBox* progress_ = nullptr;
  std::array<QLabel*, 5> panels_{};  // 1..4 used
  QTimer tmProgress_;
  std::unique_ptr<KeyHookFilter> keyHook_;
};

}  // namespace vdk
