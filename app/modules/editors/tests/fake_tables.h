// A dataset library whose table families keep their current objects in memory, with one call
// that can be made to fail.
#pragma once

#include <QFile>
#include <QString>
#include <map>
#include <vector>

#include "modules/editors/tableLibrary.h"

namespace vdk::test {

// Stands in for the dataset library in tests by keeping one current limit line in memory, with
// saved lines in a map by path. The calls for the line pass through ok, which records a short
// name, sets the status and tells whether the call may act. A test picks the failing call by
// putting that recorded name into failAt, for instance "SetX" for LimitLineRowSetXValue.
class FakeTableLibrary : public TableLibrary {
 public:
  // The defaults match the units of the CSV tests, where x unit 10 is written as Hz and y unit 22
  // as dBm.
  struct Line {
    QString name, description;
    uint8_t xScale = 0, xUnit = 10, yUnit = 22;
    std::vector<double> x, y;
  };
  Line line;
  std::map<QString, Line> files;  // what SaveFile wrote, by path
  QString failAt;                 // the call that answers failStatus
  int16_t failStatus = 7;
  QString exceptionText = QStringLiteral("boom");
  std::vector<QString> calls;

  QString GetExceptionString() override { return exceptionText; }
  EgSemConstants SemConstants() override { return {}; }

  void LimitLineClear(int16_t& s) override {
    if (ok(s, "LimitLineClear")) line = {};
  }
  void LimitLineLoadFile(int16_t& s, const QString& path) override {
    if (!ok(s, "LimitLineLoadFile")) return;
    const auto it = files.find(path);
    // A path that was not saved through this object answers 54 and leaves the current line as it
    // was.
    if (it == files.end())
      s = 54;
    else
      line = it->second;
  }
  void LimitLineSaveFile(int16_t& s, const QString& path) override {
    if (!ok(s, "LimitLineSaveFile")) return;
    // The contents go into the map and are loaded from there. The file on disk holds just a
    // marker, so that checks for its existence find it.
    files[path] = line;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write("fake");
  }
  QString LimitLineGetName(int16_t& s) override { return ok(s, "GetName") ? line.name : QString(); }
  QString LimitLineGetDescription(int16_t& s) override {
    return ok(s, "GetDescription") ? line.description : QString();
  }
  void LimitLineSetName(int16_t& s, const QString& t) override {
    if (ok(s, "SetName")) line.name = t;
  }
  void LimitLineSetDescription(int16_t& s, const QString& t) override {
    if (ok(s, "SetDescription")) line.description = t;
  }
  uint8_t LimitlineGetXScale(int16_t& s) override { return ok(s, "GetXScale") ? line.xScale : 0; }
  uint8_t LimitlineGetXUnit(int16_t& s) override { return ok(s, "GetXUnit") ? line.xUnit : 0; }
  uint8_t LimitlineGetYUnit(int16_t& s) override { return ok(s, "GetYUnit") ? line.yUnit : 0; }
  void LimitlineSetXScale(int16_t& s, uint8_t v) override {
    if (ok(s, "SetXScale")) line.xScale = v;
  }
  void LimitlineSetXUnit(int16_t& s, uint8_t v) override {
    if (ok(s, "SetXUnit")) line.xUnit = v;
  }
  void LimitLineSetYUnit(int16_t& s, uint8_t v) override {
    if (ok(s, "SetYUnit")) line.yUnit = v;
  }
  int16_t LimitLineGetNumberOfPoints(int16_t& s) override {
    return ok(s, "GetNumberOfPoints") ? static_cast<int16_t>(line.x.size()) : 0;
  }
  void LimitLineInsertPoint(int16_t& s) override {
    if (!ok(s, "InsertPoint")) return;
    line.x.push_back(0);
    line.y.push_back(0);
  }
  double LimitLineRowGetXValue(int16_t& s, int16_t i) override {
    // Reading a row past the end gives 0 with status 0, while the setters below use at(), which
    // throws for such a row. A point therefore has to be inserted before it is set.
    return ok(s, "GetX") && i < static_cast<int>(line.x.size()) ? line.x[size_t(i)] : 0;
  }
  double LimitLineRowGetYValue(int16_t& s, int16_t i) override {
    return ok(s, "GetY") && i < static_cast<int>(line.y.size()) ? line.y[size_t(i)] : 0;
  }
  void LimitLineRowSetXValue(int16_t& s, int16_t i, double v) override {
    if (ok(s, "SetX")) line.x.at(size_t(i)) = v;
  }
  void LimitLineRowSetYValue(int16_t& s, int16_t i, double v) override {
    if (ok(s, "SetY")) line.y.at(size_t(i)) = v;
  }

 private:
  // The name is recorded before the outcome is decided, so a failing call is the last entry if the
  // caller stops there. The status is set anew on each call: a caller that goes on after a failure
  // sees 0 again from the next call.
  bool ok(int16_t& s, const char* name) {
    calls.push_back(QString::fromLatin1(name));
    s = failAt == QLatin1String(name) ? failStatus : 0;
    return s == 0;
  }
};

}  // namespace vdk::test
