// The folder combos: the PC chain below its drive and the instrument chain, and the folder
// changes they make.
#include "modules/instrument/combo.h"

#include <gtest/gtest.h>

#include <QDir>

#include "modules/instrument/datasetControl.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/instrument/tests/fake_link.h"
#include "modules/shell/shell.h"
#include "modules/sweep/tests/sweep_shell_fakes.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

// A link with a current folder; folders in `refusedFolders` answer 2.
struct DirLink : test::FakeLink {
  QString cwd = "\\";
  bool broken = false;
  QString GetCurrentDirectory(int16_t& status) override {
    status = broken ? 1 : 0;
    return broken ? QString() : cwd;
  }
  // Each attempt is logged, also a refused one, but cwd follows only an accepted change, as on a
  // real link where a refusal leaves the current folder alone.
  void SetCurrentDirectory(int16_t& status, const QString& folder) override {
    log << "cd " + folder;
    status = refusedFolders.contains(folder) ? 2 : 0;
    if (status == 0) cwd = folder;
  }
  void Disconnect() override { log << "disconnect"; }
};

struct Combos {
  test::TestSweepShell t;
  DirLink link;
  MedaxDatasetLibrary medax{t->libs};
  DatasetViewer viewer{t->swp, t->win, t->msg, t->prj, t->lang, medax};
  DatasetControl dc{t->ini, t->lang, link, t->libs, t->win, viewer};
  FolderCombos cmb{link, t->msg, dc};
  FolderCombo c;
  // One line for the whole list: key, text, image and indent of an item joined by bars, the items
  // parted by two blanks.
  QString items() const {
    QStringList out;
    for (const ComboItem& i : c.items)
      out << QString("%1|%2|%3|%4").arg(i.key, i.text, i.image).arg(i.indent);
    return out.join("  ");
  }
};

TEST(FolderCombosTest, PcChainBelowItsDrive) {
  Combos k;
  test::TempDir dir;
  const QString root = QDir(test::FolderOf(dir)).absolutePath();
  QDir(root).mkpath("A/B");
  // The temporary folder itself acts as a drive, so its chain is the same wherever the test runs.
  // It also lies below the drive "/", yet A and B are expected under the longer match.
  k.cmb.drives = [root] {
    return std::vector<PcDrive>{{"/", "System", true, "HardDrive"},
                                {root, "Stick", true, "Floppy"},
                                {"/no-disc", "Disc", false, "Cdrom"}};
  };
  k.dc.FcPcFolder = root + "/A/B";
  k.cmb.CmbPcInit(k.c);
  // Before expanding, the list holds the current folder alone, already with its final indent:
  // drive 1, A 2, B 3.
  EXPECT_EQ(k.items(), root + "/A/B|B|OpenFolder|3");
  k.cmb.CmbPcExpand(k.c);
  // The replace touches only the first string and makes it "/|System (/)|HardDrive|1". The drive
  // that is not ready shows no label, so its text begins with the blank before the bracket.
  EXPECT_EQ(k.items(), QString("/| (/)|HardDrive|1").replace("| (", "|System (") + "  " + root +
                           "|Stick (" + root + ")|Floppy|1  " + root + "/A|A|ClosedFolder|2  " +
                           root + "/A/B|B|OpenFolder|3  /no-disc| (/no-disc)|Cdrom|1");
  EXPECT_EQ(k.c.toolTip, root + "/A/B");
  EXPECT_EQ(k.c.selected, 3);

  // A drive that is not ready keeps everything as it was.
  k.cmb.CmbPcSelectItem(k.c, 4);
  EXPECT_EQ(k.t.presenter->shown.at(0).textId, 10400);
  EXPECT_EQ(k.dc.FcPcFolder, root + "/A/B");
  EXPECT_EQ(k.c.items.size(), 5u);

  // The rows are now "/", the stick, A, B and the disc, so 2 is A. Choosing it drops B, which lies
  // below the new folder.
  k.cmb.CmbPcSelectItem(k.c, 2);  // A
  EXPECT_EQ(k.dc.FcPcFolder, root + "/A");
  EXPECT_EQ(k.c.find(root + "/A/B"), -1);
  k.cmb.CmbPcFolderOpen(k.c, "B");
  EXPECT_EQ(k.c.items[2].image, "ClosedFolder");
  EXPECT_EQ(k.c.items[3].indent, 3);
  // From B the first step leads to A and the second to the stick, where only the three drives
  // remain and the stick is row 1.
  k.cmb.CmbPcFolderUp(k.c);
  k.cmb.CmbPcFolderUp(k.c);
  EXPECT_TRUE(k.cmb.CmbPcIsRoot());
  EXPECT_EQ(k.c.items.size(), 3u);
  EXPECT_EQ(k.c.selected, 1);
}

TEST(FolderCombosTest, InstrumentChain) {
  Combos k;
  k.link.cwd = "\\Public\\Data";
  EXPECT_TRUE(k.cmb.CmbInstrInit(k.c));
  EXPECT_EQ(k.items(), "\\Public\\Data|Data|OpenFolder|3");
  EXPECT_TRUE(k.cmb.CmbInstrExpand(k.c));
  EXPECT_EQ(k.items(),
            "\\|\\|HardDrive|1  \\Public|Public|ClosedFolder|2  \\Public\\Data|Data|OpenFolder|3");
  EXPECT_EQ(k.c.selected, 2);

  EXPECT_TRUE(k.cmb.CmbInstrFolderUp(k.c));
  EXPECT_EQ(k.link.log.last(), "cd \\Public");
  EXPECT_EQ(k.c.find("\\Public\\Data"), -1);
  EXPECT_EQ(k.c.items[1].image, "OpenFolder");
  k.cmb.CmbInstrFolderUp(k.c);
  EXPECT_EQ(k.link.log.last(), "cd \\");
  EXPECT_EQ(k.c.items.size(), 1u);
  k.cmb.CmbInstrFolderOpen(k.c, "Data");
  EXPECT_EQ(k.link.log.last(), "cd \\Data");
  EXPECT_EQ(k.items(), "\\|\\|HardDrive|1  \\Data|Data|OpenFolder|2");

  // The link answers 2 for this folder, so the message appears and the chain keeps its two rows,
  // the root and Data.
  k.link.refusedFolders << "\\Data\\Secret";
  k.cmb.CmbInstrFolderOpen(k.c, "Secret");
  EXPECT_EQ(k.t.presenter->shown.at(0).textId, 10424);
  EXPECT_EQ(k.c.items.size(), 2u);

  // A trailing separator gives no open item.
  k.link.cwd = "\\Public\\";
  k.cmb.CmbInstrSelectItem(k.c, 0);
  // An accepted folder change overwrites cwd in the fake link, so the folder with the trailing
  // separator is set again after the selection.
  k.link.cwd = "\\Public\\";
  k.c.expanded = false;
  k.cmb.CmbInstrExpand(k.c);
  EXPECT_EQ(k.items(), "\\|\\|HardDrive|1  \\Public|Public|ClosedFolder|2");

  // A link failure: the link is closed, 10356, one blank item.
  k.link.broken = true;
  EXPECT_FALSE(k.cmb.CmbInstrInit(k.c));
  EXPECT_EQ(k.items(), " | |HardDrive|1");
  EXPECT_EQ(k.link.log.last(), "disconnect");

  EXPECT_TRUE(CmbIsRootPath("\\"));
  EXPECT_FALSE(CmbIsRootPath(""));
  EXPECT_FALSE(CmbIsRootPath("\\Public"));
}

}  // namespace
}  // namespace vdk
