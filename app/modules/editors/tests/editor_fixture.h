// A table editor on its frame over the editors' world, with a folder for its saves: opened on a
// file as the dispatch opens one of its type, its cells edited as a user types and leaves them.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <memory>
#include <vector>

#include "modules/editors/tests/editor_world.h"

namespace vdk::test {

template <class Editor, int16_t Type>
struct TableEditorTest : ::testing::Test {
  TableEditorTest() {
    out = w.t.folder + "out";
    QDir().mkpath(out);
  }
  // Opened as the dispatch opens a table of `type` (by default the fixture's).
  Editor& load(const QString& file, int16_t type = Type) {
    w.open(type, file);
    ed = std::make_unique<Editor>(w.services, w.csv, w.lib, w.fam);
    loaded = ed->FormLoad();
    return *ed;
  }
  // Two saves of the edited table over `target`, a file it was saved to, that are refused: No to
  // the overwrite question (10407), then a read-only target (10401). Neither touches the file,
  // and the editor keeps its changes; the file is writable again afterwards.
  void expectRefusedSaves(const QString& target) {
    const QByteArray old = FileBytes(target);
    w.t.presenter->script = {kBtNo};
    ed->BtSaveClick();
    EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10407});
    QFile::setPermissions(target, QFileDevice::ReadOwner);
    w.t.presenter->shown.clear();
    ed->BtSaveClick();
    EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10401});
    EXPECT_TRUE(w.eg.EgModified);
    EXPECT_EQ(FileBytes(target), old);
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  void edit(int row, int column, const QString& text) {
    ed->CellChange(row, column, text);
    EXPECT_TRUE(ed->CellValidate(row, column));
  }
  EditorWorld w;
  QString out;
  std::unique_ptr<Editor> ed;
  bool loaded = false;
};

}  // namespace vdk::test
