/*
 * Shows one sweep graph in a modal dialog, drawn off screen and copied to the widget.
 * DvShowDataset and DvShowPreview first have the viewer fill a slot, then open the form on it.
 * Form and viewer share that slot through DvWinId: formLoad titles and draws it, stepKey reads
 * another dataset into it, and formUnload releases it. Drawing goes from draw() into a PictureBox,
 * whose image GraphView copies on each repaint.
 */
#include "forms/instrument/FmDatasetViewer.h"

#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>

#include "forms/shell/Workspace.h"
#include "modules/instrument/datasetControl.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/instrument/preview.h"
#include "modules/shell/menuTree.h"
#include "modules/shell/pictures.h"
#include "modules/sweep/layout.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/qtDc.h"

namespace vdk {

namespace {

// The picture box's surface on the screen.
class GraphView : public QWidget {
 public:
  GraphView(FmDatasetViewer& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName("PbGraph");
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  // Only copies the finished image, so uncovering the window costs no new graph layout. Until
  // draw() has made the box the image is null and the plain window background shows.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QImage shown = form_.picture();
    if (shown.isNull())
      p.fillRect(rect(), palette().window());
    else
      p.drawImage(0, 0, shown);
  }

 private:
  FmDatasetViewer& form_;
};

// Returns 0 for a key that does not step, which keyPressEvent takes as the sign to hand the event
// to the base class.
int KeyCodeOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Left:
      return kDvKeyLeft;
    case Qt::Key_Up:
      return kDvKeyUp;
    case Qt::Key_Right:
      return kDvKeyRight;
    case Qt::Key_Down:
      return kDvKeyDown;
    default:
      return 0;
  }
}

}  // namespace

FmDatasetViewer::FmDatasetViewer(Workspace& shell, DatasetViewer& viewer, DatasetControl& datasets,
                                 const FileList& pcList, QWidget* parent)
    : StackedDialog(shell, parent),
      viewer_(viewer),
      datasets_(datasets),
      pcList_(pcList),
      ws_(shell) {
  setObjectName("FmDatasetViewer");
  graph_ = new GraphView(*this, this);
  resize(792, 560);  // the size of a new sweep window
}

FmDatasetViewer::~FmDatasetViewer() = default;

// Yields a null image when there is no box or its surface is not a QtDc; callers must allow for
// that.
QImage FmDatasetViewer::picture() const {
  const auto* dc = box_ ? dynamic_cast<const QtDc*>(&box_->dc()) : nullptr;
  return dc ? dc->image() : QImage();
}

void FmDatasetViewer::formLoad() {
  shell_.dlg.DlgFormLoad(*this, false);
  viewer_.DvViewerOpen = true;
  graph_->setGeometry(rect());
  // The graph's texts and marks scale from the size the viewer opens with.
  if (SwpWin* w = ws_.swp.win(viewer_.DvWinId)) {
    w->referenceWidth = width();
    w->referenceHeight = height();
  }
  // The index may be -1 or past the end, hence the range check before the row's text is used.
  const int index = viewer_.DvListIndex;
  if (shell_.prj.PrjDdeBusy || shell_.GnlDdeRecall)
    setWindowTitle(QString());
  else if (viewer_.DvTablePreview != 0)
    setWindowTitle(viewer_.DvPreviewTitle);
  else if (index >= 0 && index < static_cast<int>(pcList_.rows.size()))
    setWindowTitle(pcList_.rows[static_cast<size_t>(index)].text);
  // The family's icon in the programs of the TV analyzers (3) and the cable testers (4).
  const int16_t type = shell_.prj.PrjGetProjectType();
  if (type == 3 || type == 4)
    setWindowIcon(QIcon(QPixmap::fromImage(pictures::PicImageByKey(MnuFamilyIconKey(type), 16))));
  draw();
}

// The slot is given up before the previously active window becomes active again. After this
// DvWinId must not be drawn, and picture() is null because the box is gone.
void FmDatasetViewer::formUnload() {
  viewer_.DvViewerOpen = false;
  ws_.win.WinRelease(viewer_.DvWinId);
  ws_.win.WinSetActiveId(viewer_.DvPrevActiveWinId);
  box_.reset();
  StackedDialog::formUnload();
}

// The flag stops a nested call from drawing into the box while it is in use. The box is kept
// between calls and resized only when the graph's size has changed, so it has to be cleared each
// time; sizes are held to at least 1 for a collapsed window.
void FmDatasetViewer::draw() {
  if (drawing_) return;
  drawing_ = true;
  const int w = std::max(1, graph_->width());
  const int h = std::max(1, graph_->height());
  if (!box_)
    box_ = std::make_unique<PictureBox>(PbScreenSurfaces(), w, h);
  else if (box_->ScaleWidth() != w || box_->ScaleHeight() != h)
    box_->Resize(w, h);
  box_->Cls();
  // The slot has no window of its own: the viewer shows its graph, so it may be drawn. The
  // layout fits the panes' font to the graph of the last layout, which a slot never kept (its
  // records are put back after each drawing): the whole picture stands in for it.
  ws_.win.WinSetDrawEnabled(viewer_.DvWinId, true);
  // The rectangle's edges are inclusive: a graph of 792 by 560 gives 0, 0, 791, 559.
  if (SwpSwWin* sw = ws_.swp.swWinOfWindow(viewer_.DvWinId))
    SwGraphRect(*sw) = SwpSwRect{0, 0, w - 1, h - 1};
  CallIf(shell_.nb.SwPaintTo, viewer_.DvWinId, *box_, false);
  graph_->update();
  drawing_ = false;
}

void FmDatasetViewer::resizeEvent(QResizeEvent* e) {
  StackedDialog::resizeEvent(e);
  if (!graph_) return;
  graph_->setGeometry(rect());
  // Before loading there is nothing to draw yet; formLoad makes the first drawing itself.
  if (isLoaded()) draw();
}

void FmDatasetViewer::keyPressEvent(QKeyEvent* e) {
  const int key = KeyCodeOf(e->key());
  if (key == 0) {
    StackedDialog::keyPressEvent(e);
    return;
  }
  stepKey(key);
}

// Moves to another row of the PC list and shows it in place. The result of DvStepIndex is used as
// a subscript unchecked, so it must be a valid row whenever it differs from the current index. The
// index moves on even if the file cannot be read; title and graph then stay as they were.
void FmDatasetViewer::stepKey(int key) {
  if (viewer_.DvTablePreview != 0) return;
  graph_->setEnabled(false);
  shell_.sb.SbSetBusy(true);
  const int next = DvStepIndex(pcList_, viewer_.DvListIndex, key);
  if (next != viewer_.DvListIndex) {
    viewer_.DvListIndex = next;
    const FileRow& row = pcList_.rows[static_cast<size_t>(next)];
    const QString path = datasets_.FcPcPath(row.key);
    // The same slot is read again.
    if (!path.isEmpty() && viewer_.DvReadDataset(path, viewer_.DvWinId)) {
      viewer_.DvAdaptToDataset();
      setWindowTitle(row.text);
      draw();
    }
  }
  shell_.sb.SbSetBusy(false);
  graph_->setEnabled(true);
}

void DvShowDataset(Workspace& shell, DatasetViewer& viewer, DatasetControl& datasets,
                   const FileList& pcList) {
  shell.sb.SbSetBusy(true);
  viewer.DvTablePreview = 0;
  const int index = pcList.current;
  viewer.DvListIndex = index;
  const QString path = index >= 0 && index < static_cast<int>(pcList.rows.size())
                           ? datasets.FcPcPath(pcList.rows[static_cast<size_t>(index)].key)
                           : QString();
  // The -1 stands where stepKey passes DvWinId, as there is no slot to reuse yet.
  if (!path.isEmpty() && viewer.DvReadDataset(path, -1)) {
    viewer.DvAdaptToDataset();
    // Busy ends before the dialog opens, since DlgShow is modal and would otherwise keep it set
    // until the viewer closes.
    shell.sb.SbSetBusy(false);
    FmDatasetViewer form(shell, viewer, datasets, pcList);
    shell.dlg.DlgShow(form);
    return;
  }
  shell.sb.SbSetBusy(false);
}

bool DvShowPreview(Workspace& shell, DatasetViewer& viewer, DatasetControl& datasets,
                   const DvPreviewData& data) {
  shell.sb.SbSetBusy(true);
  int16_t winId = -1;
  const bool built = viewer.DvConvertMultiTraceData(shell.libs, data, winId);
  shell.sb.SbSetBusy(false);
  if (built) {
    // The form keeps a reference to the list, so the list is declared first and outlives it.
    const FileList noList;  // a table preview does not step
    FmDatasetViewer form(shell, viewer, datasets, noList);
    shell.dlg.DlgShow(form);
  }
  return true;
}

}  // namespace vdk
