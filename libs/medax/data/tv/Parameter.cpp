#include "data/tv/Parameter.h"

namespace Sys::Ta::Dvb {

std::string ParameterUnitText(Unit::Type unit) {
  return unit == Unit::None ? "none" : Unit::toString(unit);
}

ParameterTextFormat::ParameterTextFormat(std::ostream& os)
    : os_(os), flags_(os.flags()), precision_(os.precision()), fill_(os.fill()) {
  os.flags((flags_ & std::ios_base::floatfield) | std::ios_base::dec | std::ios_base::right);
  os.fill(' ');
}

ParameterTextFormat::~ParameterTextFormat() {
  os_.flags(flags_);
  os_.precision(precision_);
  os_.fill(fill_);
}

}  // namespace Sys::Ta::Dvb
