// Pieces of the dataset library stand-ins and of the simulated instrument's start.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "modules/instrument/datasetViewer.h"
#include "modules/shell/lib.h"

namespace vdk::test {

// The record's first trace as one complete trace of ten samples.
inline void GiveTenSamples(Libraries& libs, int16_t& status, int16_t& complete, SwpSwRg& rg) {
  status = 0;
  complete = 1;
  GenElems block = 0;
  libs.kxgen().api().GenElemsAlloc(&block, 10, 8, 0);
  rg.trace1.samples = block;
  rg.trace1.pointCount = 10;
}

// A dataset library stand-in whose datasets have no echo patterns and no phases.
class DatasetWithoutEchoes : public DatasetLibrary {
 public:
  void GetDvbEchoPattern(int16_t&, SwpMtDvbEchoPattern&, SwpMtDvbEchoPattern&) override {}
  void UpdateDvbEchoPattern(int16_t&, SwpMtDvbEchoPattern&, SwpSuDvbSettings&, SwpSwRg&,
                            int16_t) override {}
  void GetPhaseGD(int16_t&, SwpSwRg&) override {}
  void GetPhaseGDPeakToPeak(SwpSwRg&, double&, double&) override {}
};

// The simulated instrument's command line.
inline std::vector<std::string> SimArgs(const QStringList& args) {
  std::vector<std::string> out;
  for (const QString& a : args) out.push_back(a.toStdString());
  return out;
}

}  // namespace vdk::test
