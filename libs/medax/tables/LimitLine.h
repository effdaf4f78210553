// A limit line: a polyline of (x, y) points against which a trace is judged, as the instrument
// keeps it in a table file (".ABSLIM", ".RELLIM", type name "SaLimitLine"). An upper line must
// not be exceeded, a lower line not undercut.
//
// Stored members (TableFile.h; 2 to 8 are written only when the line has points):
//   0 type name (15)   1 name (15)   2 description (15)   3 xUnit (20)   4 yUnit (20)
//   5 xScaling (20)    6 limitType (20)   7 traceId (20)   8 points (18 of 17: 0 x, 1 y)
//
// No setter tests or clamps its value; the validation decides.
#pragma once

#include <filesystem>

#include "Runtime/Unit.h"
#include "tables/TableFile.h"
#include "values/LimitEnums.h"

namespace Kdl::SA {

class LimitLine : public PointTable {
 public:
  LimitLine();

  // Empty texts, x unit Hz, y unit dBm, absolute x, upper line, trace 0, no points.
  void clear() override;

  void setXUnit(Sys::Unit::Type unit);
  Sys::Unit::Type getXUnit() const { return xUnit; }
  void setYUnit(Sys::Unit::Type unit);
  Sys::Unit::Type getYUnit() const { return yUnit; }
  void setXScale(XScaling::Type scaling);
  XScaling::Type getXScale() const { return xScaling; }
  void setLimitType(LimitType::Type type);
  LimitType::Type getLimitType() const { return limitType; }
  void setTraceId(TraceId::Type id);
  TraceId::Type getTraceId() const { return traceId; }

  void setPointX(size_t row, double x);
  double getPointX(size_t row) const { return pointAt(row).x; }
  void setPointY(size_t row, double y);
  double getPointY(size_t row) const { return pointAt(row).y; }

  // The limit at x, interpolated between the points around it (10 ulps tolerance). At an x
  // shared by several points (a vertical step) an upper line gives the smaller and a lower line
  // the larger y of the first and the last of them. Outside the x range, at a NaN x, and for a
  // line without points or whose x values are out of order or not finite, the line sets no
  // limit: +infinity for an upper line, -infinity for a lower one.
  double getLimitValue(double x) const;

  // Reads a limit-line file; the line changes only when the whole file reads and validates.
  void loadFile(const std::filesystem::path& file);

 protected:
  void registerContent(Sys::Serialization::MemberMap& map) override;
  bool contentValid() const override;

 private:
  Sys::Unit::Type xUnit = Sys::Unit::Hertz;
  Sys::Unit::Type yUnit = Sys::Unit::dBm;
  XScaling::Type xScaling = XScaling::Absolute;
  LimitType::Type limitType = LimitType::Upper;
  TraceId::Type traceId{};
};

}  // namespace Kdl::SA
