// MPEG service items: the network and service of the decoded stream and the formats of its video
// and audio, under the one valid flag of the MPEG result record. "- - -" read back marks the
// whole record invalid; any other text that converts marks it valid again.
#include "modules/items/valueTv.h"
#include "modules/shell/strings.h"

namespace vdk {
namespace {

// Named in the write list of each row below, because every setter here changes this flag, even one
// that refuses to store a value for "- - -".
constexpr FieldRef kValid = VDK_FIELD(RgMpegDob, valid);
// Width and height are separate fields but form one item, so they are written together by
// vlSetVideoSize.
constexpr FieldRef kWidth = VDK_FIELD(RgMpegDob, videoWidth),
                   kHeight = VDK_FIELD(RgMpegDob, videoHeight);

// Exactly 1 counts as valid. While it is anything else all items show the "no value" text, though
// the stored fields are still there.
bool Valid(const Register& r) {
  return r.RgMpegDob.valid == 1;
}

// A 32-bit number, the record's text fields and its format codes.
template <FieldRef F>
void GetNumber(Items& it, GetCall& c) {
  // The field must be 32 bits wide, since it is loaded as int32_t.
  if (const Register* r = items::Check(it, c.rgId, "vlGetMpeg"))
    c.value = Valid(*r) ? QString::number(items::tv::Load<int32_t>(*r, F)) : it.noValue();
}
template <FieldRef F>
void GetText(Items& it, GetCall& c) {
  // The field has a fixed size. Unprintable characters are dealt with before the right trim, which
  // takes off the blanks that SetText pads with.
  if (const Register* r = items::Check(it, c.rgId, "vlGetMpeg"))
    c.value =
        Valid(*r)
            ? items::TrimRight(strings::StrToPrintable(FieldText(items::FieldAt(*r, F), F.size)))
            : it.noValue();
}
template <FieldRef F, const SuPair& P>
void GetPair(Items& it, GetCall& c) {
  // The code is one byte, turned into text in the current language; SetPair must use the same
  // table P to read it back.
  if (const Register* r = items::Check(it, c.rgId, "vlGetMpeg"))
    c.value = Valid(*r) ? SuToString(it.lang, P, items::GetByte(*r, F)) : it.noValue();
}

// Writes the valid flag, and the field with a value; false (nothing written) when the text is
// refused.
template <class T>
bool Store(Items& it, SetCall& c, FieldRef f, const std::optional<T>& value) {
  Register* r = items::Check(it, c.rgId, "vlSetMpeg");
  if (!r) return false;
  // Tested before the value, because "- - -" does not convert and would otherwise be refused. The
  // field keeps its old contents.
  if (items::IsNone(it, c.value)) {
    r->RgMpegDob.valid = 0;
    return true;
  }
  // Refusal comes before the flag is set, so a bad text cannot make an invalid record valid.
  if (!value) return false;
  r->RgMpegDob.valid = 1;
  items::tv::Save<T>(*r, f, *value);
  return true;
}
template <FieldRef F>
bool SetNumber(Items& it, SetCall& c) {
  return Store(it, c, F, strings::EgStrToInt32(c.value));
}
template <FieldRef F, const SuPair& P>
bool SetPair(Items& it, SetCall& c) {
  // The explicit type makes Store work with T as one byte, matching the GetByte in GetPair.
  return Store(it, c, F, std::optional<uint8_t>(SuToNumber(it.lang, P, c.value)));
}
// Cut to the field or blank-padded.
template <FieldRef F>
bool SetText(Items& it, SetCall& c) {
  Register* r = items::Check(it, c.rgId, "vlSetMpeg");
  if (!r) return false;
  if (items::IsNone(it, c.value)) {
    r->RgMpegDob.valid = 0;
    return true;
  }
  // Filled in a local buffer first, so a refused text changes neither the field nor the valid
  // flag.
  char field[F.size];
  if (!StoreFieldText(field, F.size, c.value)) return false;
  std::memcpy(items::FieldAt(*r, F), field, F.size);
  r->RgMpegDob.valid = 1;
  return true;
}

// Adds a unit to the plain pair text. The register is tested first so that no unit is set without
// one; an invalid record still gets "fps".
void vlGetVideoFrameRate(Items& it, GetCall& c) {
  if (!it.reg(c.rgId)) return;
  GetPair<VDK_FIELD(RgMpegDob, videoFrameRate), kSuFrameRate>(it, c);
  c.unit = QStringLiteral("fps");
}
// Same pattern as the frame rate: the generic getter fills the value, then the unit is set even
// when the record is invalid.
void vlGetAudioSampling(Items& it, GetCall& c) {
  if (!it.reg(c.rgId)) return;
  GetNumber<VDK_FIELD(RgMpegDob, audioSampling)>(it, c);
  c.unit = it.text(strings::kTextHz);
}

// "720 x 576".
void vlGetVideoSize(Items& it, GetCall& c) {
  const Register* r = items::Check(it, c.rgId, "vlGetVideoSize");
  if (!r) return;
  c.value = Valid(*r) ? QString::number(r->RgMpegDob.videoWidth) + " x " +
                            QString::number(r->RgMpegDob.videoHeight)
                      : it.noValue();
}
// The width before the first lower-case "x", the height after the last; both must convert.
bool vlSetVideoSize(Items& it, SetCall& c) {
  Register* r = items::Check(it, c.rgId, "vlSetVideoSize");
  if (!r) return false;
  if (items::IsNone(it, c.value)) {
    r->RgMpegDob.valid = 0;
    return true;
  }
  // For "720 x 576" both positions are 4, giving "720 " and " 576"; the conversion has to cope
  // with the blanks the getter writes.
  const qsizetype first = c.value.indexOf('x'), last = c.value.lastIndexOf('x');
  if (first < 0) return false;
  const auto width = strings::EgStrToInt32(c.value.left(first));
  const auto height = strings::EgStrToInt32(c.value.mid(last + 1));
  // Both numbers are converted before any write, so a good width with a bad height leaves the old
  // size and flag.
  if (!width || !height) return false;
  r->RgMpegDob.valid = 1;
  r->RgMpegDob.videoWidth = *width;
  r->RgMpegDob.videoHeight = *height;
  return true;
}

// Shortens the template arguments and write lists in the table below.
#define VDK_MPEG(member) VDK_FIELD(RgMpegDob, member)

// Takes reading, writing and the write list from one field reference, so they cannot drift apart.
template <FieldRef F>
ItemRow NumberRow(int32_t id) {
  return ItemRow{{id}, ItemShape::C, GetNumber<F>, SetNumber<F>, 0, {kValid, F}};
}
template <FieldRef F>
ItemRow TextRow(int32_t id) {
  return ItemRow{{id}, ItemShape::C, GetText<F>, SetText<F>, 0, {kValid, F}};
}
// Passes the same table P to both directions, so a text that was shown maps back through the table
// it came from.
template <FieldRef F, const SuPair& P>
ItemRow PairRow(int32_t id) {
  return ItemRow{{id}, ItemShape::C, GetPair<F, P>, SetPair<F, P>, 0, {kValid, F}};
}

}  // namespace

// Video size, frame rate and audio sampling are written out by hand because they need their own
// getters. The last two still use the generic setters, which ignore the unit text.
const ItemFamily& MpegItems() {
  static const ItemFamily family{
      "MPEG service",
      {
          NumberRow<VDK_MPEG(networkId)>(12167),
          TextRow<VDK_MPEG(networkProvider)>(12168),
          NumberRow<VDK_MPEG(serviceId)>(12169),
          TextRow<VDK_MPEG(serviceName)>(12170),
          NumberRow<VDK_MPEG(videoPid)>(12171),
          PairRow<VDK_MPEG(videoFormat), kSuVideoFormat>(12172),
          {{12173}, ItemShape::C, vlGetVideoSize, vlSetVideoSize, 0, {kValid, kWidth, kHeight}},
          {{12174},
           ItemShape::B,
           vlGetVideoFrameRate,
           SetPair<VDK_MPEG(videoFrameRate), kSuFrameRate>,
           0,
           {kValid, VDK_MPEG(videoFrameRate)}},
          NumberRow<VDK_MPEG(videoDataRate)>(12175),
          NumberRow<VDK_MPEG(audioPid)>(12176),
          PairRow<VDK_MPEG(audioFormat), kSuAudioFormat>(12177),
          TextRow<VDK_MPEG(audioLanguage)>(12178),
          {{12179},
           ItemShape::B,
           vlGetAudioSampling,
           SetNumber<VDK_MPEG(audioSampling)>,
           0,
           {kValid, VDK_MPEG(audioSampling)}},
          NumberRow<VDK_MPEG(audioDataRate)>(12180),
      }};
  return family;
}

}  // namespace vdk
