// The about box, the version-information list and the splash window.
#include "modules/shell/about.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "fakes.h"
#include "forms/shell/FmAbout.h"
#include "forms/shell/FmLogo.h"
#include "modules/shell/pictures.h"

namespace vdk {
namespace {

using about::FileVersion;

TEST(About, VersionTexts) {
  // Each number packs two parts, the high 16 bits first: 0x00010028 holds 1 and 0x28, which is 40.
  EXPECT_EQ(about::AbtFormatVersion(0x00010028, 0x00000000), "1.40.0.0");
  // Parts above 32767 are unsigned.
  EXPECT_EQ(about::AbtFormatVersion((40000u << 16) | 65535u, 0x9C400001), "40000.65535.40000.1");
  uint32_t ms = 0;
  uint32_t ls = 0;
  // Parts left out of the text count as 0.
  ASSERT_TRUE(about::AbtParseVersion("6.4", ms, ls));
  EXPECT_EQ(about::AbtFormatVersion(ms, ls), "6.4.0.0");
  EXPECT_FALSE(about::AbtParseVersion("1.2.3.4.5", ms, ls));
  // 70000 does not fit the 16 bits of a part, which end at 65535.
  EXPECT_FALSE(about::AbtParseVersion("1.70000", ms, ls));
  EXPECT_FALSE(about::AbtParseVersion("a.b", ms, ls));

  test::TableTexts table;
  test::TestShell t(kProgramType, {}, &table);
  EXPECT_EQ(about::AbtVersionLabel(t->lang, t->prj), "Version: 1.40.11 (January 20, 2015)");
  test::TestShell sibling(2, {}, &table);  // a development build names its status
  EXPECT_EQ(about::AbtVersionLabel(sibling->lang, sibling->prj),
            "Version: 1.41.15 - Development -  (September 29, 2010)");
}

TEST(About, InformationListOfFilesAndComponents) {
  // Versions by file name; anything else cannot be read.
  std::map<QString, FileVersion> files = {
      {"/p/vdkview", {"1.40.0.0", "1.40.0.0", true}},
      {"/p/libkxgen.so", {"2.0.0.1", "2.0.0.0", true}},
      {"/p/libkximg.so", {"2.0.0.1", "2.0.0.0", true}},
      {"/p/libkxlng.so", {"1.40.0.0", "1.5.0.0", true}},
      {"/p/libkxswp.so", {"2.0.0.1", "2.0.0.0", true}},
      {"/p/libmedax.so", {"2.0.0.1", "2.0.0.0", true}},
  };
  // Takes the place of the disk: a path without an entry reads as unknown, with ok false.
  const auto reader = [&files](const QString& path) {
    const auto it = files.find(path);
    return it == files.end() ? FileVersion{"?.?.?.?", "?.?.?.?", false} : it->second;
  };
  const auto components = [](const QString& name) {
    return name == "libz.so.1" ? FileVersion{"1.2.13.0", "1.2.13.0", true}
                               : FileVersion{"?.?.?.?", "?.?.?.?", false};
  };
  about::InfoInput in;
  in.programType = 3;
  in.programFolder = "/p/";
  in.versionBuild = "11";
  in.versionRevision = "0";
  in.unknown = "?.?.?.?";
  in.helpExists = true;
  const QString text = about::AbtInfoText(in, reader, components);
  const QStringList lines = text.split("\r\n");
  // The build "11" and revision "0" replace the last two parts of the product version only; the
  // file version stays 1.40.0.0.
  EXPECT_EQ(lines[0], "vdkview\t1.40.0.0\t1.40.11.0");      // the build number goes in
  EXPECT_EQ(lines[1], "vdkview-help\t12.40.0.0\t1.5.0.0");  // the language library's
  EXPECT_EQ(lines[2], "libkxgen.so\t2.0.0.1\t2.0.0.0");
  EXPECT_EQ(lines[6], "libkxscpi.so\t?.?.?.?\t?.?.?.?");  // a missing library: its line only
  EXPECT_EQ(lines[7], "libmedax.so\t2.0.0.1\t2.0.0.0");
  EXPECT_EQ(lines[8], "");  // the components follow an empty line
  EXPECT_TRUE(lines.contains("libz.so.1\t1.2.13.0\t1.2.13.0"));
  // The first nine lines are eight files and the empty line. The - 1 and + 1 cancel out, which
  // leaves one line for each platform component.
  EXPECT_EQ(lines.size(), 9 + about::AbtPlatformComponents().size() - 1 + 1);
  EXPECT_FALSE(text.endsWith("\r\n"));

  // The help file keeps its place as the second line when it does not exist; only its versions
  // become unknown.
  in.helpExists = false;
  EXPECT_EQ(about::AbtInfoText(in, reader, components).split("\r\n")[1],
            "vdkview-help\t?.?.?.?\t?.?.?.?");
  // The cable-and-antenna program also lists its sibling programs.
  in.programType = 4;
  // The reader has no entry for mqrview, so its line shows the unknown text in both columns: the
  // build number does not go into a version that could not be read.
  const QString caa = about::AbtInfoText(in, reader, components);
  EXPECT_TRUE(caa.contains("MQRWizardSetEditor\t")) << caa.toStdString();
  EXPECT_TRUE(caa.startsWith("mqrview\t?.?.?.?\t?.?.?.?\r\n"));
}

TEST(About, ReadingVersionsOfRealFiles) {
  test::TestShell t;
  const QString lib = QString(VDK_BIN_DIR) + "/libkxgen.so";
  // For a file that is there, the two versions passed in come back as its file and product
  // versions; the last call below shows that a missing file is still reported.
  const FileVersion own = about::AbtReadOwnVersion(lib, "1.40.11.0", "1.40.11.0", "?");
  EXPECT_TRUE(own.ok);
  EXPECT_EQ(own.file, "1.40.11.0");
  const FileVersion program = about::AbtReadOwnVersion(QString(VDK_BIN_DIR) + "/vdkview_tests",
                                                       "1.40.11.0", "1.40.0.0", "?");
  EXPECT_EQ(program.product, "1.40.0.0");
  EXPECT_FALSE(about::AbtReadOwnVersion(t.folder + "libnone.so", "1.0", "1.0", "?").ok);

  // The installed version differs between systems, so only its first part is compared.
  const FileVersion z = about::AbtReadSystemVersion("libz.so.1", "?");
  EXPECT_TRUE(z.ok);
  EXPECT_TRUE(z.file.startsWith("1.")) << z.file.toStdString();
  EXPECT_EQ(about::AbtReadSystemVersion("libnot-there.so.3", "?").file, "?");
}

TEST(About, BoxesShowTheirTexts) {
  test::TableTexts table;
  test::TestShell t(kProgramType, {}, &table);
  FmAbout box(*t);
  // Queued before DlgShow, which returns only when the box has closed; the checks therefore run
  // inside its modal loop, and the click on BtClose at their end lets the test go on.
  QTimer::singleShot(0, &box, [&] {
    EXPECT_EQ(box.windowTitle(), "About VDK View");
    EXPECT_EQ(box.LbVers()->text(), "Version: 1.40.11 (January 20, 2015)");
    EXPECT_EQ(box.LbProd()->text(), "VDK View(R) Software");
    // Top to bottom: the product, its version, the licence and the copyright.
    const char* order[] = {"LbProd", "LbVers", "LbUse1", "LbCopy"};
    for (int i = 1; i < 4; ++i)
      EXPECT_LT(box.findChild<QLabel*>(order[i - 1])->y(), box.findChild<QLabel*>(order[i])->y())
          << order[i];
    EXPECT_FALSE(box.BtHelp()->isVisible());  // no Help buttons in this program
    // Version Info runs as a command and opens the list on top of the about box.
    QTimer::singleShot(0, &box, [&] {
      auto* info = box.findChild<FmInfo*>();
      ASSERT_NE(info, nullptr);
      EXPECT_FALSE(t->sb.SbGetReady());
      // The about box stays on the stack beneath the list, hence two dialogs.
      EXPECT_EQ(t->dlg.count(), 2);
      EXPECT_EQ(info->windowTitle(), "Version Information");
      EXPECT_TRUE(info->infoText().contains("\r\n\r\nlibplatform.so\t"));
      EXPECT_TRUE(info->TbInfo()->toPlainText().contains("libkxgen.so"));
      t->dlg.DlgClose(*info, 0);
    });
    // The checks on the list are queued before this click because the click does not come back
    // until they have closed the list. The shell is busy during the command and ready again after
    // it.
    box.BtInfo()->click();
    EXPECT_TRUE(t->sb.SbGetReady());
    box.BtClose()->click();
  });
  EXPECT_EQ(t->dlg.DlgShow(box), 0);
  EXPECT_FALSE(t->dlg.DlgIsOpen());
}

TEST(Splash, ClosesItselfWhateverTheUserDoes) {
  test::TestShell t;
  FmLogo logo(*t, 150);
  // At 20 ms the splash is still up, well before the 150 it was given runs out.
  QTimer::singleShot(20, &logo, [&] {
    EXPECT_TRUE(t->dlg.contains(&logo));
    EXPECT_FALSE(logo.ImLogo()->pixmap().isNull());
    EXPECT_EQ(logo.size(), logo.ImLogo()->pixmap().size());
    // Neither Escape nor a close request may end the splash: it must still be visible after both.
    logo.reject();  // Escape
    logo.close();
    EXPECT_TRUE(logo.isVisible());
  });
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(t->dlg.DlgShow(logo), 0);
  // The limit is 10 ms below the 150 given, since a timer may fire slightly early.
  EXPECT_GE(clock.elapsed(), 140);
  EXPECT_FALSE(t->dlg.DlgIsOpen());
  // The picture is released once the splash has closed, though the form itself still exists.
  EXPECT_TRUE(logo.ImLogo()->pixmap().isNull());
}

TEST(Pictures, EveryMenuPictureIsDrawn) {
  // Holds the bytes of the pictures met so far; insert answers false for bytes already there,
  // which exposes two equal pictures.
  std::set<QByteArray> seen;
  for (int16_t i = 0; i < kPictureCount; ++i) {
    const QImage small = pictures::PicMenuPicture(i, pictures::kMenuPictureSize);
    ASSERT_EQ(small.size(), QSize(13, 12)) << i;
    const QImage big = pictures::PicMenuPicture(i, pictures::kButtonPictureSize);
    // Something is drawn; the 16 x 16 twins (40 of 39, 47 of 45) aside, no two look alike.
    const QByteArray bits(reinterpret_cast<const char*>(big.constBits()), big.sizeInBytes());
    // An image with nothing drawn on it would be zero bytes throughout.
    EXPECT_NE(bits, QByteArray(bits.size(), '\0')) << i;
    // Only the later picture of each pair is left out; 39 and 45 go into the set and must still
    // differ from the others.
    if (i != 40 && i != 47) {
      EXPECT_TRUE(seen.insert(bits).second) << "picture " << i;
    }
  }
  // Valid indexes run from 0 to kPictureCount - 1; one step outside at either end gives a null
  // image.
  EXPECT_TRUE(pictures::PicMenuPicture(-1, {13, 12}).isNull());
  EXPECT_TRUE(pictures::PicMenuPicture(kPictureCount, {13, 12}).isNull());
  EXPECT_NE(pictures::PicConnectionIcon(true, 16), pictures::PicConnectionIcon(false, 16));
}

}  // namespace
}  // namespace vdk
