// The Print Preview dialog: one page at a time in a picture of the paper's shape, a scroll bar
// through the pages, and a column of buttons, switches and the screens-per-page box; the
// picture's mouse and the dialog's keys edit the selected picture.
#pragma once

#include <QWidget>
#include <memory>

#include "forms/shell/StackedDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace vdk {

class Preview;
class PreviewDrawing;
class PreviewPages;
class Printing;
class QtDc;

// The page picture: paints the drawing surface and hands the mouse to the preview.
class PreviewPicture : public QWidget {
 public:
  PreviewPicture(Preview& preview, QWidget* parent);
  std::unique_ptr<QtDc> surface;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  Preview& preview_;
};

class FmPreview : public StackedDialog {
  Q_OBJECT

 public:
  FmPreview(Shell& shell, Printing& prn, PreviewPages& pv, PreviewDrawing& draw, Preview& preview,
            QWidget* parent = nullptr);
  ~FmPreview() override;

  QPushButton* BtPrint() const { return btPrint_; }
  QPushButton* BtSetup() const { return btSetup_; }
  QPushButton* BtClose() const { return btClose_; }
  QPushButton* BtCancel() const { return btCancel_; }
  QPushButton* BtDflt() const { return btDflt_; }
  QPushButton* BtAdd() const { return btAdd_; }
  QPushButton* BtDel() const { return btDel_; }
  QPushButton* BtHelp() const { return btHelp_; }
  QCheckBox* ChOutline() const { return chOutline_; }
  QCheckBox* ChTitle() const { return chTitle_; }
  QCheckBox* ChBw() const { return chBw_; }
  QLineEdit* TbNrOfWindows() const { return tbNrOfWindows_; }
  QScrollBar* VsNrPages() const { return vsNrPages_; }
  QLabel* LbPosVal(int i) const { return lbPosVal_[i]; }
  PreviewPicture* PbPreview() const { return pbPreview_; }

  // Sizes the page picture into the free area with the paper's shape.
  void SizePreview();

 protected:
  void formLoad() override;
  void formUnload() override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void showState();

  Printing& prn_;
  PreviewPages& pv_;
  PreviewDrawing& draw_;
  Preview& preview_;
  bool flagsLocked_ = false;
  bool loaded_ = false;

  QPushButton* btPrint_;
  QPushButton* btSetup_;
  QPushButton* btClose_;
  QPushButton* btCancel_;
  QPushButton* btDflt_;
  QCheckBox* chOutline_;
  QCheckBox* chTitle_;
  QCheckBox* chBw_;
  QLabel* lbNrOfWindows_;
  QLineEdit* tbNrOfWindows_;
  QPushButton* btAdd_;
  QPushButton* btDel_;
  QPushButton* btHelp_;
  QGroupBox* frPos_;
  QLabel* lbPos_[4];
  QLabel* lbPosVal_[4];
  QWidget* area_;
  PreviewPicture* pbPreview_;
  QScrollBar* vsNrPages_;
};

}  // namespace vdk
