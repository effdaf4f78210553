#include "modules/editors/tableLibrary.h"

#include "modules/editors/libraryCall.h"
#include "modules/shell/lib.h"

namespace vdk {

using editors::Call;
using editors::FromAuto;
using editors::ToCodePage;

QString MedaxTableLibrary::GetExceptionString() {
  if (!unbound_.isEmpty()) return std::exchange(unbound_, QString());
  int16_t status = 0;
  return Call(libs_, unbound_, status,
              [&](const MedaxApi& api) { return FromAuto(api.GetExceptionStringSA(&status)); });
}

EgSemConstants MedaxTableLibrary::SemConstants() {
  int16_t status = 0;
  EgSemConstants c;
  Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    c.minRangeSa = api.SEMStandardGetMinSegmentFreqRangeSASem();
    c.minRangeTv = api.SEMStandardGetMinSegmentFreqRangeTVSem();
    c.minSegments = api.SEMStandardGetMinNrOfSegment();
    c.maxSegments = api.SEMStandardGetMaxNrOfSegment();
    c.relLimitMin = api.SEMStandardGetMinRelLimit();
    c.relLimitMax = api.SEMStandardGetMaxRelLimit();
    c.absLimitMin = api.SEMStandardGetMinAbsLimit();
    c.absLimitMax = api.SEMStandardGetMaxAbsLimit();
  });
  return c;
}

void MedaxTableLibrary::LimitLineClear(int16_t& status) {
  Call(libs_, unbound_, status, [&](const MedaxApi& api) { api.LimitLineClear(&status); });
}

void MedaxTableLibrary::LimitLineLoadFile(int16_t& status, const QString& path) {
  Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    const LibraryReadPath file(path);  // a PC path 8-bit text cannot hold: through a copy
    if (const auto& p = file.bytes()) {
      const char* text = p->c_str();
      api.LimitLineLoadFile(&status, &text);
    } else {
      status = 4;
    }
  });
}

void MedaxTableLibrary::LimitLineSaveFile(int16_t& status, const QString& path) {
  Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    LibraryWritePath file(path);
    if (const auto& p = file.bytes()) {
      const char* text = p->c_str();
      api.LimitLineSaveFile(&status, &text);
      if (status == 0 && !file.commit()) status = 4;
    } else {
      status = 4;
    }
  });
}

QString MedaxTableLibrary::LimitLineGetName(int16_t& status) {
  return Call(libs_, unbound_, status,
              [&](const MedaxApi& api) { return FromAuto(api.LimitLineGetName(&status)); });
}

QString MedaxTableLibrary::LimitLineGetDescription(int16_t& status) {
  return Call(libs_, unbound_, status,
              [&](const MedaxApi& api) { return FromAuto(api.LimitLineGetDescription(&status)); });
}

void MedaxTableLibrary::LimitLineSetName(int16_t& status, const QString& text) {
  Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    if (const auto t = ToCodePage(text, status)) {
      const char* p = t->c_str();
      api.LimitLineSetName(&status, &p);
    }
  });
}

void MedaxTableLibrary::LimitLineSetDescription(int16_t& status, const QString& text) {
  Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    if (const auto t = ToCodePage(text, status)) {
      const char* p = t->c_str();
      api.LimitLineSetDescription(&status, &p);
    }
  });
}

uint8_t MedaxTableLibrary::LimitlineGetXScale(int16_t& status) {
  return Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    uint8_t v = 0;
    api.LimitlineGetXScale(&status, &v);
    return v;
  });
}

uint8_t MedaxTableLibrary::LimitlineGetXUnit(int16_t& status) {
  return Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    uint8_t v = 0;
    api.LimitlineGetXUnit(&status, &v);
    return v;
  });
}

uint8_t MedaxTableLibrary::LimitlineGetYUnit(int16_t& status) {
  return Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    int16_t v = 0;
    api.LimitlineGetYUnit(&status, &v);
    return static_cast<uint8_t>(v);
  });
}

void MedaxTableLibrary::LimitlineSetXScale(int16_t& status, uint8_t value) {
  Call(libs_, unbound_, status,
       [&](const MedaxApi& api) { api.LimitlineSetXScale(&status, value); });
}

void MedaxTableLibrary::LimitlineSetXUnit(int16_t& status, uint8_t unit) {
  Call(libs_, unbound_, status, [&](const MedaxApi& api) { api.LimitlineSetXUnit(&status, unit); });
}

void MedaxTableLibrary::LimitLineSetYUnit(int16_t& status, uint8_t unit) {
  Call(libs_, unbound_, status, [&](const MedaxApi& api) { api.LimitLineSetYUnit(&status, unit); });
}

int16_t MedaxTableLibrary::LimitLineGetNumberOfPoints(int16_t& status) {
  return Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    int16_t n = 0;
    api.LimitLineGetNumberOfPoints(&status, &n);
    return n;
  });
}

void MedaxTableLibrary::LimitLineInsertPoint(int16_t& status) {
  Call(libs_, unbound_, status, [&](const MedaxApi& api) { api.LimitLineInsertPoint(&status); });
}

double MedaxTableLibrary::LimitLineRowGetXValue(int16_t& status, int16_t index) {
  return Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    double v = 0;
    api.LimitLineRowGetXValue(&status, index, &v);
    return v;
  });
}

double MedaxTableLibrary::LimitLineRowGetYValue(int16_t& status, int16_t index) {
  return Call(libs_, unbound_, status, [&](const MedaxApi& api) {
    double v = 0;
    api.LimitLineRowGetYValue(&status, index, &v);
    return v;
  });
}

void MedaxTableLibrary::LimitLineRowSetXValue(int16_t& status, int16_t index, double value) {
  Call(libs_, unbound_, status,
       [&](const MedaxApi& api) { api.LimitLineRowSetXValue(&status, index, value); });
}

void MedaxTableLibrary::LimitLineRowSetYValue(int16_t& status, int16_t index, double value) {
  Call(libs_, unbound_, status,
       [&](const MedaxApi& api) { api.LimitLineRowSetYValue(&status, index, value); });
}

}  // namespace vdk
