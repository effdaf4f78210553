// ACLR items: the start and stop frequencies and the powers of the transmit channels (1 to 12 in
// the labels) and of the lower and upper adjacent channels (0 to 11), one channel per item with
// its number at the end of the label, and the overall settings and results as plain numbers. A
// label whose number is missing or outside its range shows "- - -" and stores nothing.
#include "modules/items/itemsCommon.h"
#include "modules/shell/lang.h"
#include "modules/shell/numberText.h"
#include "modules/shell/regional.h"

namespace vdk {
namespace {

using items::Check;

constexpr int kChannels = 12;

// The channel kinds of the labels.
enum Kind : int { kTx = 1, kLower = 2, kUpper = 3 };

#define VDK_ACP(record, member) VDK_FIELD(record, member)
constexpr FieldRef kTxStart = VDK_ACP(RgAcpAclrSettings, txChannelStartFreqs),
                   kTxStop = VDK_ACP(RgAcpAclrSettings, txChannelStopFreqs),
                   kLowerStart = VDK_ACP(RgAcpAclrSettings, lowerAdjChannelStartFreqs),
                   kLowerStop = VDK_ACP(RgAcpAclrSettings, lowerAdjChannelStopFreqs),
                   kUpperStart = VDK_ACP(RgAcpAclrSettings, upperAdjChannelStartFreqs),
                   kUpperStop = VDK_ACP(RgAcpAclrSettings, upperAdjChannelStopFreqs),
                   kTxPower = VDK_ACP(RgAcpAclrDob, txPower),
                   kLowerPower = VDK_ACP(RgAcpAclrDob, lowerAdjPower),
                   kUpperPower = VDK_ACP(RgAcpAclrDob, upperAdjPower);
#undef VDK_ACP

// The element of a label's channel: transmit channel n is element n - 1, adjacent channel n is
// element n.
std::optional<FieldRef> Channel(FieldRef array, int kind, const QString& label) {
  const auto n = kind == kTx ? items::LabelNumber(label, 2, 1, kChannels)
                             : items::LabelNumber(label, 2, 0, kChannels - 1);
  if (!n) return std::nullopt;
  const int i = kind == kTx ? *n - 1 : *n;
  return FieldRef{array.offset + static_cast<uint32_t>(i * sizeof(double)), sizeof(double), false};
}

template <FieldRef Array, int Kind>
void vlGetAcp(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetAcp");
  if (!r) return;
  const auto f = Channel(Array, Kind, it.text(c.itemId));
  c.value = f ? strings::StrPlainNumber(items::GetDouble(*r, *f), it.regional.decimalSep())
              : it.noValue();
}

template <FieldRef Array, int Kind>
bool vlSetAcp(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetAcp");
  const auto f = r ? Channel(Array, Kind, c.label) : std::nullopt;
  const auto v = f ? items::Number(c.value) : std::nullopt;
  if (!v) return false;
  items::PutDouble(*r, *f, *v);
  return true;
}

// The plain number text of a field.
template <FieldRef Field, bool Byte>
void GetPlain(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (!r) return;
  c.value = Byte ? QString::number(items::GetByte(*r, Field))
                 : strings::StrPlainNumber(items::GetDouble(*r, Field), it.regional.decimalSep());
}

std::vector<int32_t> Ids(int32_t first, int step) {
  std::vector<int32_t> ids;
  for (int i = 0; i < kChannels; ++i) ids.push_back(first + step * i);
  return ids;
}

ItemRow Row(int32_t first, int step, void (*get)(Items&, GetCall&), bool (*set)(Items&, SetCall&),
            FieldRef array) {
  return ItemRow{Ids(first, step), ItemShape::NL, get, set, 0, {array}};
}

}  // namespace

const ItemFamily& AclrItems() {
#define VDK_ACP_ROW(first, step, array, kind) \
  Row(first, step, vlGetAcp<array, kind>, vlSetAcp<array, kind>, array)
  static const ItemFamily family{
      "ACLR",
      {
          VDK_ACP_ROW(11668, 1, kTxPower, kTx),
          VDK_ACP_ROW(11680, 2, kLowerPower, kLower),
          VDK_ACP_ROW(11681, 2, kUpperPower, kUpper),
          VDK_ACP_ROW(11704, 1, kTxStart, kTx),
          VDK_ACP_ROW(11716, 1, kTxStop, kTx),
          VDK_ACP_ROW(11728, 2, kLowerStart, kLower),
          VDK_ACP_ROW(11729, 2, kUpperStart, kUpper),
          VDK_ACP_ROW(11752, 2, kLowerStop, kLower),
          VDK_ACP_ROW(11753, 2, kUpperStop, kUpper),
          {{11660},
           ItemShape::P,
           GetPlain<VDK_FIELD(RgAcpAclrSettings, txChannelCount), false>,
           nullptr,
           0},
          {{11661},
           ItemShape::P,
           GetPlain<VDK_FIELD(RgAcpAclrSettings, adjChannelCount), false>,
           nullptr,
           0},
          {{11662},
           ItemShape::P,
           GetPlain<VDK_FIELD(RgAcpAclrSettings, powerUnit), true>,
           nullptr,
           0},
          {{11663},
           ItemShape::P,
           GetPlain<VDK_FIELD(RgAcpAclrSettings, displayMode), true>,
           nullptr,
           0},
          {{11664},
           ItemShape::P,
           GetPlain<VDK_FIELD(RgAcpAclrSettings, referenceTxChannel), false>,
           nullptr,
           0},
          {{11665},
           ItemShape::P,
           GetPlain<VDK_FIELD(RgAcpAclrDob, upperRefChannel), false>,
           nullptr,
           0},
          {{11666},
           ItemShape::P,
           GetPlain<VDK_FIELD(RgAcpAclrDob, lowerRefChannel), false>,
           nullptr,
           0},
          {{11667}, ItemShape::P, GetPlain<VDK_FIELD(RgAcpAclrDob, totalPower), false>, nullptr, 0},
      }};
#undef VDK_ACP_ROW
  return family;
}

}  // namespace vdk
