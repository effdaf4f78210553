// The screenshot viewer: the arrow keys' steps over a list of folders and files, what each kind
// of file shows, and a resize that paints the same picture without reading the file again.
#include "modules/instrument/screenViewer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QResizeEvent>

#include "forms/instrument/FmScreenShotViewer.h"
#include "modules/shell/shell.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

FileRow Folder(const QString& name) {
  return {"F" + name, name, kIconFolder, false, {}, {}, "+" + name, {}};
}

FileRow File(const QString& name) {
  return {name, name, kIconFile, false, {}, {}, "-" + name, {}};
}

TEST(ScreenViewerSteps, ArrowKeysWalkTheFilesAndSkipTheFolders) {
  const std::vector<FileRow> rows = {Folder("x"), File("a.png"), Folder("y"), File("b.png"),
                                     File("c.png")};
  struct Case {
    int from;
    int16_t key;
    int to;
  };
  for (const Case& c : {Case{1, kKeyRight, 3}, Case{3, kKeyRight, 4}, Case{4, kKeyRight, 4},
                        Case{4, kKeyUp, 1}, Case{1, kKeyDown, 4}, Case{4, kKeyLeft, 3},
                        Case{3, kKeyLeft, 1}, Case{1, kKeyLeft, 1}, Case{1, 13, 1}})
    EXPECT_EQ(ScvStep(rows, c.from, c.key), c.to) << c.from << " " << c.key;
  // Only folders around the file: no key moves.
  const std::vector<FileRow> alone = {Folder("x"), File("a.png"), Folder("y")};
  for (int16_t key : {kKeyLeft, kKeyUp, kKeyRight, kKeyDown}) EXPECT_EQ(ScvStep(alone, 1, key), 1);
}

TEST(ScreenViewer, PngAndJpegShowABmpShowsNothingNewAndAResizeReadsNothing) {
  test::TestShell t;
  const QString folder = t.folder;
  QImage red(8, 6, QImage::Format_RGB32), blue(8, 6, QImage::Format_RGB32);
  red.fill(Qt::red);
  blue.fill(Qt::blue);
  ASSERT_TRUE(red.save(folder + "a.png", "PNG"));
  ASSERT_TRUE(blue.save(folder + "b.jpg", "JPEG"));
  ASSERT_TRUE(blue.save(folder + "c.png", "BMP"));  // a bitmap under a picture name
  const std::vector<FileRow> rows = {File("a.png"), File("b.jpg"), File("c.png")};
  ScreenShotViewer viewer(rows, folder, 0);
  int pngReads = 0;
  viewer.readPng = [&pngReads](const QString& path, QImage& out) {
    ++pngReads;
    return out.load(path, "PNG") ? int16_t{0} : int16_t{-2};
  };
  FmScreenShotViewer form(*t, viewer);
  EXPECT_EQ(form.windowTitle(), "a.png");
  EXPECT_EQ(form.PbGraph()->image.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(pngReads, 1);
  form.stepKey(kKeyRight);
  EXPECT_EQ(form.windowTitle(), "b.jpg");
  EXPECT_GT(qBlue(form.PbGraph()->image.pixel(4, 3)), 200);  // through the picture loader
  form.stepKey(kKeyRight);
  EXPECT_EQ(form.windowTitle(), "c.png");
  EXPECT_GT(qBlue(form.PbGraph()->image.pixel(4, 3)), 200);  // the JPEG's picture stays
  EXPECT_EQ(pngReads, 1);
  const int reads = viewer.reads();
  form.resize(300, 200);
  QResizeEvent resize(QSize(300, 200), QSize(8, 6));
  QCoreApplication::sendEvent(&form, &resize);
  EXPECT_EQ(form.PbGraph()->size(), form.size());
  EXPECT_EQ(viewer.reads(), reads);
}

}  // namespace
}  // namespace vdk
