// The dataset preview: one sweep graph of a PC dataset in a modal window, without a document
// window; the arrow keys step through the datasets of the dataset manager's PC list.
#pragma once

#include <memory>

#include "forms/shell/StackedDialog.h"
#include "modules/instrument/previewData.h"
#include "modules/instrument/transfer.h"

namespace vdk {

class Workspace;

class DatasetControl;
class DatasetViewer;
class PictureBox;

class FmDatasetViewer : public StackedDialog {
  Q_OBJECT

 public:
  // Shows the slot DvWinId of `viewer` (already read); `pcList` is the manager's list.
  FmDatasetViewer(Workspace& shell, DatasetViewer& viewer, DatasetControl& datasets,
                  const FileList& pcList, QWidget* parent = nullptr);
  ~FmDatasetViewer() override;

  QWidget* PbGraph() const { return graph_; }
  QImage picture() const;
  // The arrow keys' step (Windows key codes 37 to 40).
  void stepKey(int key);

 protected:
  void formLoad() override;
  void formUnload() override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void draw();

  DatasetViewer& viewer_;
  DatasetControl& datasets_;
  const FileList& pcList_;
  QWidget* graph_ = nullptr;
  std::unique_ptr<PictureBox> box_;
  bool drawing_ = false;
  Workspace& ws_;
};

// DvShowDataset: reads the manager's current PC row into a preview slot and shows the viewer
// modally; nothing when the file cannot be read (the reader has said why).
void DvShowDataset(Workspace& shell, DatasetViewer& viewer, DatasetControl& datasets,
                   const FileList& pcList);
// DvShowPreview: a table editor's points as a trace with up to two limit lines in the viewer,
// shown modally; nothing when the table cannot be shown. Always true.
bool DvShowPreview(Workspace& shell, DatasetViewer& viewer, DatasetControl& datasets,
                   const DvPreviewData& data);

}  // namespace vdk
