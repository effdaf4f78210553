// The editors over the real limit-line family and the file managers' kinds and name checks,
// with a scripted folder browser and Open dialog.
#pragma once

#include <QDir>
#include <QString>
#include <vector>

#include "modules/codes/model.h"
#include "modules/editors/dispatch.h"
#include "modules/editors/editorGeneral.h"
#include "modules/editors/limitLineFile.h"
#include "modules/editors/tableCsv.h"
#include "modules/editors/tableEditor.h"
#include "modules/editors/tableFiles.h"
#include "modules/editors/tableLibrary.h"
#include "modules/instrument/controlGeneral.h"
#include "modules/instrument/datasetControl.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/instrument/tests/fake_link.h"
#include "modules/shell/shell.h"
#include "modules/sweep/tests/sweep_shell_fakes.h"
#include "tests/fakes.h"

namespace vdk::test {

struct EditorWorld {
  explicit EditorWorld(QString libraryFolder = VDK_BIN_DIR)
      : t(kProgramType, libraryFolder, &table) {
    model.EgInitLists = [this] { eg.EgInitLists(t->lang, model.CgModelType); };
    csv.nameLabelId = [this] { return EgCsvNameLabel(model.CgModelType, model.CgNameLabelId); };
    csv.isValidTableName = [this](const QString& n) { return cg.CgIsValidTableName(n); };
    services.browseFolder = [this](const QString& title, const QString&) {
      browseTitles.push_back(title);
      return browseAnswer;
    };
    dispatch.openDialog = [this](const QString&, const std::vector<FileFilterEntry>&,
                                 const QString&) {
      ++openDialogs;
      return openAnswer;
    };
  }
  // Prepares the state of an opening of `type` (as the dispatch does before showing the form).
  void open(int16_t type, const QString& file = {}) {
    eg.EgFileName = file;
    eg.EgInitLimits(lib.SemConstants());
    dispatch.EgInitEditorType(type);
  }
  // A new folder "out" that the folder browser answers with, as a user choosing it to save in.
  QString saveFolder() {
    const QString out = t.folder + "out";
    QDir().mkpath(out);
    browseAnswer = out;
    return out;
  }
  std::vector<int32_t> shownIds() const { return t.presenter->shownIds(); }
  std::vector<QString> shownTexts() const { return t.presenter->shownTexts(); }

  TableTexts table;
  TestSweepShell t;
  ModelTypes model{t->lang, t.regional, t->ini.settings()};
  FakeLink link;
  MedaxDatasetLibrary datasets{t->libs};
  DatasetViewer viewer{t->swp, t->win, t->msg, t->prj, t->lang, datasets};
  DatasetControl dc{t->ini, t->lang, link, t->libs, t->win, viewer};
  ControlGeneral cg{model, t->msg, t->lang, link, t->libs, dc, kProgramType};
  EditorGeneral eg;
  MedaxTableLibrary lib{t->libs};
  TableFamilies fam{t->libs};
  TableCsv csv{t->msg, t->lang, eg};
  LimitLineFiles files{t->msg, t->lang, csv, lib};
  EditorDispatch dispatch{eg, model, t->lang, t->msg, t->sb, t->launcher, lib};
  EditorServices services{eg, model, cg, dispatch, t->msg, t->lang, {}, {}};
  QString browseAnswer, openAnswer;
  std::vector<QString> browseTitles;
  int openDialogs = 0;
};

}  // namespace vdk::test
