// The dataset and table managers' parts on a test workspace, connected to the simulated
// instrument, with the dataset folders in the settings: the PC folder `pc` and the instrument's
// "\Public".
#pragma once

#include <QDir>
#include <QString>
#include <string>
#include <vector>

#include "forms/shell/tests/workspace_fakes.h"
#include "modules/instrument/combo.h"
#include "modules/instrument/connect.h"
#include "modules/instrument/controlGeneral.h"
#include "modules/instrument/interval.h"
#include "modules/instrument/tests/fake_clock.h"
#include "modules/instrument/tests/instrument_fixtures.h"

namespace vdk::test {

struct DatasetManagers : SimulatedInstrument<TestWorkspace> {
  explicit DatasetManagers(const std::vector<std::string>& simArgs = {})
      : SimulatedInstrument(simArgs) {
    connectSim(pc + ".share");
    const QString ini = t->ini.IniGetFileName();
    t->ini.IniWriteDatasetPcPath(ini, pc);
    t->ini.IniWriteDatasetInstrPath(ini, "\\Public");
  }

  QString pc = QDir(FolderOf(pcDir)).absolutePath();
  FakeClock clock;
  Interval interval{clock};
  Connection con{link, t->lang, interval, kProgramType};
  FolderCombos combos{link, t->msg, dc};
  ControlGeneral tables{model, t->msg, t->lang, link, t->libs, dc, kProgramType};
};

}  // namespace vdk::test
