// Any bytes as a file of one table family (chosen by the input), loaded through the exports, then
// every getter of the family, or as a TV limit table of one standard (also after a refused load,
// which leaves the object as it was). Load errors are fine; crashes, undefined behaviour, leaks and
// hangs are not.
#include <medax/medax.h>
#include <platform/autostr.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "scratch.h"

namespace {

void Drop(char16_t* text) {
  platform::AutoStr owned(text);
}

void CableModel(const char* const* path) {
  int16_t s = 0, n = 0;
  double v = 0;
  CableModelLoadFile(&s, path);
  Drop(CableModelGetName(&s));
  Drop(CableModelGetDescription(&s));
  CableModelGetPropagationVelocity(&s, &v);
  CableModelGetNumberOfPoints(&s, &n);
  for (int16_t r = -1; r <= n; ++r) {
    CableModelRowGetFrequency(&s, r, &v);
    CableModelRowGetAttenuation(&s, r, &v);
  }
}

void ChannelTable(const char* const* path) {
  int16_t s = 0, n = 0;
  int32_t l = 0;
  double v = 0;
  ChannelTableLoadFile(&s, path);
  Drop(ChannelTableGetName(&s));
  Drop(ChannelTableGetDescription(&s));
  ChannelTableGetNumberOfBands(&s, &n);
  for (int16_t b = -1; b <= n; ++b) {
    Drop(ChannelBandGetName(&s, b));
    ChannelBandGetFirstChannel(&s, b, &l);
    ChannelBandGetNumberOfChannels(&s, b, &l);
    ChannelBandGetFirstChannelFrequency(&s, b, &v);
    ChannelBandGetSpacing(&s, b, &v);
  }
}

void LimitLine(const char* const* path) {
  int16_t s = 0, n = 0, y = 0;
  uint8_t b = 0;
  double v = 0;
  LimitLineLoadFile(&s, path);
  Drop(LimitLineGetName(&s));
  Drop(LimitLineGetDescription(&s));
  LimitlineGetXScale(&s, &b);
  LimitlineGetXUnit(&s, &b);
  LimitlineGetYUnit(&s, &y);
  LimitLineGetNumberOfPoints(&s, &n);
  for (int16_t r = -1; r <= n; ++r) {
    LimitLineRowGetXValue(&s, r, &v);
    LimitLineRowGetYValue(&s, r, &v);
  }
}

void Transducer(const char* const* path) {
  int16_t s = 0, n = 0, d = 0;
  uint8_t b = 0;
  double v = 0;
  TransducerTableLoadFile(&s, path);
  Drop(TransducerTableGetName(&s));
  Drop(TransducerTableGetDescription(&s));
  TransducerTableGetUnit(&s, &b);
  TransducerTableGetNrOfDirections(&s, &d);
  TransducerTableGetNumberOfPoints(&s, &n);
  for (int16_t r = -1; r <= n; ++r) {
    TransducerPointGetFrequency(&s, r, &v);
    TransducerPointGetxTRD(&s, r, &v);
    TransducerPointGetyTRD(&s, r, &v);
    TransducerPointGetzTRD(&s, r, &v);
  }
  TransducerVerify(&s);
}

// The item getters of a standard family, from its item table.
#define FUZZ_GET(X, getter, setter, shape, kind, member, codec) FUZZ_GET_##shape(getter, kind)
#define FUZZ_GET_VALUE(getter, kind) \
  {                                  \
    MEDAX_OUT_##kind v{};            \
    getter(&s, &v);                  \
  }
#define FUZZ_GET_INDEX(getter, kind)   \
  for (int16_t i = -1; i <= 12; ++i) { \
    MEDAX_OUT_##kind v{};              \
    getter(&s, i, &v);                 \
  }
#define FUZZ_GET_SEGMENT(getter, kind) \
  for (int16_t i = -1; i <= 20; ++i) (void)getter(i);

// Standard `kind` of the five: channel power, occupied bandwidth, TDMA, emission mask, digital TV.
void Standard(int kind, const char* const* path) {
  int16_t s = 0;
  switch (kind) {
    case 0:
      CPStandardLoadFile(&s, path);
      MEDAX_CPSTANDARD_ITEMS(FUZZ_GET, _)
      Drop(CPStandardGetName(&s));
      break;
    case 1:
      OBWStandardLoadFile(&s, path);
      MEDAX_OBWSTANDARD_ITEMS(FUZZ_GET, _)
      Drop(OBWStandardGetDescription(&s));
      break;
    case 2:
      TDMAStandardLoadFile(&s, path);
      MEDAX_TDMASTANDARD_ITEMS(FUZZ_GET, _)
      break;
    case 3:
      SEMStandardLoadFile(&s, path);
      MEDAX_SEMSTANDARD_ITEMS(FUZZ_GET, _)
      for (int16_t i = -1; i <= 20; ++i) (void)SEMStandardGetLimitCheckMode(i);
      (void)SEMStandardGetNrOfSegments();
      Drop(SEMStandardGetName(&s));
      break;
    default:
      DvbStandardLoadFile(&s, path);
      MEDAX_DVBSTANDARD_ITEMS(FUZZ_GET, _)
      Drop(DvbStandardGetName(&s));
      break;
  }
}

// Every limit getter of the item table (layers -1 to 3).
#define FUZZ_LIMIT_GET(X, stem, side, kind, table, shape) FUZZ_LIMIT_GET_##shape(stem##side, kind)
#define FUZZ_LIMIT_GET_PLAIN(name, kind) \
  {                                      \
    MEDAX_LIMIT_DOOR_##kind v{};         \
    LimitTableGet##name(&s, &v, &off);   \
  }
#define FUZZ_LIMIT_GET_LAYER(name, kind)          \
  for (int16_t layer = -1; layer <= 3; ++layer) { \
    MEDAX_LIMIT_DOOR_##kind v{};                  \
    LimitTableGet##name(&s, layer, &v, &off);     \
  }

void LimitTable(int16_t standard, const char* const* path) {
  int16_t s = 0;
  uint8_t off = 0;
  LimitTableSetTvStandard(&s, standard);
  LimitTableLoadFile(&s, path);
  Drop(LimitTableGetName(&s));
  Drop(LimitTableGetDescription(&s));
  LimitTableGetPowerLevelUnit(&s, &off);
  MEDAX_LIMITTABLE_ITEMS(FUZZ_LIMIT_GET, _)
}

// The family an input is loaded as: one of twelve (four tables, five standards, a TV limit table
// of each of three standards) per input, chosen by its size and last byte, so that a finding
// reproduces. Loading every input as each of them cost twelve loads, nearly all refused at once
// (an exception each, costly under ASan), for the one that went deep; mutations that keep an
// input's size keep its family, and the others soon try every family.
int FamilyOf(const uint8_t* data, size_t size) {
  return static_cast<int>((size + (size ? data[size - 1] : 0)) % 12);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file = fuzz::ScratchFolder("fuzz_table_families") + "/input";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const char* text = file.c_str();
  switch (const int family = FamilyOf(data, size)) {
    case 0:
      CableModel(&text);
      break;
    case 1:
      ChannelTable(&text);
      break;
    case 2:
      LimitLine(&text);
      break;
    case 3:
      Transducer(&text);
      break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
      Standard(family - 4, &text);
      break;
    default:
      LimitTable(static_cast<int16_t>(family - 9), &text);
      break;
  }
  ::unlink(file.c_str());
  return 0;
}
