// The file managers' parts over a test shell `S` (one of the BasicTestShell kinds) against the
// simulated instrument: the libraries loaded with their table texts, a PC folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <sim_process.h>

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "modules/codes/model.h"
#include "modules/files/file.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/instrument/link.h"
#include "modules/instrument/transfer.h"
#include "modules/shell/shell.h"
#include "tests/fakes.h"

namespace vdk::test {

// The link with a hook that runs after each file fetched from the instrument.
struct HookedLink : KxscpiLink {
  using KxscpiLink::KxscpiLink;
  void GetFile(int16_t& status, const QString& instrumentFile, const QString& localFile,
               int32_t timeoutMs) override {
    KxscpiLink::GetFile(status, instrumentFile, localFile, timeoutMs);
    if (afterGetFile) afterGetFile(status, localFile);
  }
  std::function<void(int16_t status, const QString& localFile)> afterGetFile;
};

template <class S>
struct SimulatedInstrument {
  explicit SimulatedInstrument(const std::vector<std::string>& simArgs = {}) : sim(simArgs) {}
  ~SimulatedInstrument() {
    link.Disconnect();
    qunsetenv("XDG_DATA_HOME");
  }
  // Points the desktop's data folder (the trash) at `dataHome`, loads the libraries and connects
  // the link to the simulated instrument.
  void connectSim(const QString& dataHome) {
    qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());
    EXPECT_TRUE(t->libs.LibCheckLibraries({kLibKxgen, kLibKxscpi, kLibMedax}));
    int16_t status = 1;
    link.Connect(status, 1, "127.0.0.1", static_cast<int16_t>(sim.port()), 5000);
    EXPECT_EQ(status, 0);
  }
  std::string instr(const std::string& leaf) const { return sim.rootPath("Public/" + leaf); }
  std::vector<int32_t> shownIds() const { return t.presenter->shownIds(); }

  TableTexts table;
  S t{kProgramType, VDK_BIN_DIR, &table};
  TempDir pcDir{"vdkview-pc"};
  kxscpi::testing::Sim sim;
  HookedLink link{t->libs};
  MedaxDatasetLibrary medax{t->libs};
  DatasetViewer viewer{t->swp, t->win, t->msg, t->prj, t->lang, medax};
  DatasetControl dc{t->ini, t->lang, link, t->libs, t->win, viewer};
  ModelTypes model{t->lang, t.regional, t->ini.settings()};
  Files files{t->msg, t->lang, t->ini, t->win, t->sb, t->prj, link};
  Transfers tr{link, t->msg, t->lang, t.regional, files, model, dc};
};

}  // namespace vdk::test
