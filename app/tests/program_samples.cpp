/*
 * Drives a workspace and main form to turn four dataset files into one saved sweep window and one
 * palette PNG. The viewer opens the first dataset; each later one is loaded through the dataset
 * library, copied into a sweep added to the same window, and unloaded. The first dataset is then
 * read again for the screenshot, and that window is closed before the four-sweep window is saved.
 * A failing step returns false at once with a reason, so the PNG can exist without the
 * sweep-window file.
 */
#include "program_samples.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QVector>

#include "forms/shell/tests/workspace_fakes.h"
#include "forms/sweep/MfSweep.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/shell/shell.h"
#include "modules/sweep/displaySweep.h"
#include "modules/sweep/sweepIni.h"
#include "modules/sweep/swpFile.h"
#include "modules/sweep/swpReg.h"
#include "program/MfMain.h"
#include "tests/fakes.h"

namespace vdk::test {

namespace {

// The picture as an instrument screen: 320 x 240 pixels of a 64-colour palette (a 4 x 4 x 4
// cube), followed by the alternative palette (the same colours in grey).
QImage InstrumentScreen(const QImage& picture) {
  QVector<QRgb> colours;
  // Blue runs fastest, so a colour's index is 16r + 4g + b: r=1, g=2, b=3 gives entry 27, (85,
  // 170, 255).
  for (int r = 0; r < 4; ++r)
    for (int g = 0; g < 4; ++g)
      for (int b = 0; b < 4; ++b) colours << qRgb(r * 85, g * 85, b * 85);
  const QImage small =
      picture.scaled(320, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
          .convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither | Qt::AvoidDither);
  QImage screen = small;
  QVector<QRgb> table = colours;
  // Each grey lands 64 entries after its colour: entry 3, (0, 0, 255), gets (39, 39, 39) at entry
  // 67. The pixels were converted with the first 64 entries only, so none of them refers to a
  // grey.
  for (QRgb c : colours) table << qRgb(qGray(c), qGray(c), qGray(c));
  screen.setColorTable(table);
  screen.setText(QStringLiteral("Creation Time"), QStringLiteral("12.03.2026 14:05:40"));
  return screen;
}

}  // namespace

bool WriteProgramSamples(const QString& samples, const QString& libraryFolder, QString& reason) {
  const QString out = samples + "/" + QString::fromLatin1(kSampleWindowFile);
  TableTexts table;
  // Declared before the form, library and viewer built on it, so it is destroyed after them.
  TestWorkspace t{kProgramType, libraryFolder, &table};
  Workspace& shell = *t;
  if (!shell.libs.LibCheckLibraries({kLibKxgen, kLibMedax, kLibKxswp})) {
    reason = QStringLiteral("the libraries are not in %1").arg(libraryFolder);
    return false;
  }
  MfMain main{shell};
  main.resize(1100, 800);
  main.show();
  shell.win.WinInitTable();
  SwIniReadSettings(shell.swp, shell.ini, t.folder + "/none.ini");
  MedaxDatasetLibrary medax{shell.libs};
  DatasetViewer viewer{shell.swp, shell.win, shell.msg, shell.prj, shell.lang, medax};

  const auto file = [&](int k) { return samples + QStringLiteral("/uhf-band-%1.set").arg(k); };
  if (!viewer.DvReadDataset(file(1), -1)) {
    reason = QStringLiteral("%1 does not open").arg(file(1));
    return false;
  }
  const int16_t winId = viewer.DvWinId;
  // Each further position a sweep of its own after the last one.
  for (int k = 2; k <= 4; ++k) {
    // Looked up anew on each pass, so sweep 3 follows sweep 2 and not the first one.
    const int16_t after = shell.swp.chainOfWindow(winId).back();
    int16_t swId = shell.swp.SwAddSweep(winId, after, false);
    if (swId <= 0) {
      reason = QStringLiteral("no sweep for %1").arg(file(k));
      return false;
    }
    int16_t rgId = shell.swp.SwRgInit(swId);
    shell.swp.plot(swId)->rgId = rgId;
    if (Register* r = shell.swp.reg(rgId)) SwRgInitAdmin(r->SwRgTab, swId, rgId, 0, QString());
    int16_t status = 0;
    medax.LoadFile(status, file(k));
    bool first = false, second = true;
    SwCopyDatasetToSweeps(shell.swp, shell.lang, viewer, first, second, rgId, swId, winId, false,
                          status);
    // Unloading comes before the status check, so a failed pass also releases the dataset.
    medax.UnloadFile();
    if (status != 0) {
      reason = QStringLiteral("%1 does not read (%2)").arg(file(k)).arg(status);
      return false;
    }
  }
  viewer.DvAdaptToDataset();
  shell.win.WinSetTitle(QString::fromLatin1(kSampleWindowFile), winId);
  shell.win.WinShowAndDraw(winId);
  QCoreApplication::processEvents();

  // The screen: the first position alone, as the instrument showed it.
  {
    if (!viewer.DvReadDataset(file(1), -1)) {
      reason = QStringLiteral("%1 does not open").arg(file(1));
      return false;
    }
    const int16_t one = viewer.DvWinId;
    viewer.DvAdaptToDataset();
    shell.win.WinShowAndDraw(one);
    // No event loop runs here, so queued events, repaints included, are handled now, before the
    // graph's image is taken.
    QCoreApplication::processEvents();
    MfSweep* form = main.sweepForms().form(one);
    const QString screen = samples + "/" + QString::fromLatin1(kSampleScreenFile);
    // The file name includes a subfolder, which QImage::save does not create.
    QDir().mkpath(QFileInfo(screen).path());
    if (!form || !InstrumentScreen(form->PbGraph()->image()).save(screen, "PNG")) {
      reason = QStringLiteral("%1 could not be saved").arg(screen);
      return false;
    }
    shell.win.WinClose(one);
  }

  MedaxSweepFile fileLib{shell.libs};
  SweepFiles files{shell.swp, shell.win, shell.msg, shell.prj, fileLib, shell.sampleBlocks};
  if (!files.SweepFileSave(out, winId)) {
    reason = QStringLiteral("%1 could not be saved").arg(out);
    return false;
  }
  shell.win.WinClose(winId);
  return true;
}

}  // namespace vdk::test
