// Sweep windows of a test workspace with the real dataset library: datasets open into sweep
// windows as File > Open opens them, each window the active one, in the document area of a main
// window (`Main`: the program's, or a plain one that holds only the document area).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "forms/present/PresentArea.h"
#include "forms/shell/tests/workspace_fakes.h"
#include "forms/sweep/MdiWindowHost.h"
#include "forms/sweep/MfSweep.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/shell/shell.h"
#include "modules/sweep/sweepIni.h"
#include "tests/fakes.h"

namespace vdk::test {

// Runs `act` on the modal dialog of type D once it is shown.
template <class D>
void WhenShown(std::function<void(D&)> act) {
  QTimer::singleShot(0, [act] {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    act(*d);
  });
}

// A main window with nothing but the document area and the sweep windows' forms in it.
class DocumentArea : public QWidget {
 public:
  explicit DocumentArea(Workspace& shell)
      : shell_(shell), mdi_(new QMdiArea(this)), host_(shell.win, *mdi_, *this) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mdi_);
    shell_.win.setHost(&host_);
    forms_ = std::make_unique<SweepForms>(shell_, host_);
  }
  ~DocumentArea() override {
    forms_.reset();
    shell_.win.setHost(nullptr);
  }
  QMdiArea* mdiArea() const { return mdi_; }
  MdiWindowHost& windowHost() { return host_; }
  SweepForms& sweepForms() const { return *forms_; }

 private:
  Workspace& shell_;
  QMdiArea* mdi_;
  MdiWindowHost host_;
  std::unique_ptr<SweepForms> forms_;
};

template <class Main>
struct DatasetWindowsIn {
  DatasetWindowsIn(QSize size, const QStringList& libraryNames)
      : libraries(shell.libs.LibCheckLibraries(libraryNames)) {
    main.resize(size);
    main.show();
    shell.win.WinInitTable();
    // The look of new sweep windows as a first start reads it.
    SwIniReadSettings(shell.swp, shell.ini, t.folder + "/none.ini");
  }
  ~DatasetWindowsIn() {
    for (int16_t id = 1; id <= swp::kWindows; ++id) shell.win.WinClose(id);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The window of the dataset at `path` (titled `title` where one is given), or 0.
  int16_t OpenDataset(const QString& path, const QString& title = {}) {
    if (!viewer.DvReadDataset(path, -1)) return 0;
    viewer.DvAdaptToDataset();
    const int16_t id = viewer.DvWinId;
    if (!title.isEmpty()) shell.win.WinSetTitle(title, id);
    shell.win.WinShowAndDraw(id);
    main.mdiArea()->setActiveSubWindow(main.windowHost().frame(id));
    QCoreApplication::processEvents();
    return id;
  }

  TableTexts table;
  TestWorkspace t{kProgramType, VDK_BIN_DIR, &table};
  Workspace& shell = *t;
  bool libraries;
  Main main{shell};
  MedaxDatasetLibrary medax{shell.libs};
  DatasetViewer viewer{shell.swp, shell.win, shell.msg, shell.prj, shell.lang, medax};
  PresentArea area{shell};
};

}  // namespace vdk::test
