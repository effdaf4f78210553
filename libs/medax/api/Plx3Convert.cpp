// The conversion of an older-generation dataset: the dispatch on the old measurement mode, the
// dataset header from the staged information, the converters built so far and the writer.
#include <platform/text.h>

#include <cstring>
#include <exception>
#include <string>

#include "Serialization/Errors.h"
#include "Serialization/File.h"
#include "api/Frame.h"
#include "api/Plx3.h"
#include "data/PmDataset.h"
#include "setups/UnitMappings.h"

namespace Kdl::Api::Plx3 {

namespace ser = Sys::Serialization;

namespace {

// A staged 8-bit text as the header's wide text: at most 15 characters, Windows-1252.
std::u16string HeaderText(const char* field, size_t size) {
  return platform::text::Cp1252ToUtf16(FieldText(field, size).substr(0, 15));
}

// The header of every converted dataset, from the staged information.
void FillHeader(Kdl::Common::DatasetBase& header, const char* application) {
  const Plx3TableRecord& info = StagedRecords().info;
  header.setApplicationName(application);
  // A negative number is stored as the unsigned number of the same 32-bit pattern.
  const auto number = [&](int k) {
    return static_cast<uint32_t>(static_cast<int32_t>(info.headerNumbers[k]));
  };
  header.setUnsigned20(number(0));
  header.setUnsigned21(number(1));
  header.setUnsigned22(number(2));
  header.setUnsigned23(number(3));
  header.setUnsigned24(number(4));
  header.setUnsigned25(number(5));
  header.setWstring12(HeaderText(info.name, sizeof info.name));
  header.setWstring10(HeaderText(info.description, sizeof info.description));
  header.setWstring11(HeaderText(info.bandNames[0], sizeof info.bandNames[0]));
}

void Write(ser::Serializeable& dataset, const std::string& path) {
  ser::SaveFile(dataset, PathFromText(path), ser::kCreatorPlx4View);
}

void ConvertPowerMeter(const std::string& path, const Plx3SettingsRecord& s,
                       const Plx3AuxRecord& r2) {
  Kdl::SA::PmDataset dataset;
  FillHeader(dataset.header, "PowerMeter");
  Kdl::SA::PmSetup& setup = *dataset.getSetup();
  const uint32_t unit = MapUnit(s.pmUnit);
  setup.getFrequency()->set(s.pmFrequency);
  setup.getPowerUnit()->assign(Kdl::SA::UnitTypeToPmPowerUnit(unit));
  setup.getExtFwdDispMode()->assign(Kdl::SA::UnitTypeToPmFwdDispMode(unit));
  setup.getReference()->set(s.pmReference);
  setup.getMeasTime()->assign(MapThreeLevels(s.pmMeasTime));
  setup.getRefOffset()->set(s.pmReferenceOffset);
  setup.getFwdMeasMode()->assign(MapThreeWay(r2.pmForwardMode));
  setup.getStandardExt()->assign(MapPmStandardExt(s.pmStandard));
  setup.getUserVbw()->assign(MapPmUserVbw(s.pmUserVbw));
  setup.getRflDispMode()->assign(Kdl::SA::UnitTypeToPmRflDispMode(MapUnit(s.pmReflectionDisplay)));
  dataset.getIdentifier()->setModel(
      static_cast<PmModel::Type>(MapPowerSensor(FieldText(s.powerSensor, sizeof s.powerSensor))));
  Write(dataset, path);
}

}  // namespace

int16_t Convert(const std::string& path, Plx3SettingsRecord& s, Plx3AuxRecord& r2) {
  int16_t result = kOk;
  try {
    switch (s.measurementMode) {
      case 3:
        ConvertPowerMeter(path, s, r2);
        break;
      case 1:
      case 2:
      case 4:
      case 5:
      case 6:
      case 7:
      case 11:
        // Spectrum, network-analyzer and distance-to-fault conversions are not built yet.
        result = kFailed;
        break;
      default:
        result = kUnsupported;
        break;
    }
  } catch (const ser::TypeMismatch&) {
    result = kTypeMismatch;
  } catch (const ser::ReadError&) {
    result = kReadError;
  } catch (const ser::PointerError&) {
    result = kPointerError;
  } catch (const std::exception& e) {
    KeepErrorText(e.what());
    result = kException;
  }
  ResetStaged();
  return result;
}

}  // namespace Kdl::Api::Plx3
