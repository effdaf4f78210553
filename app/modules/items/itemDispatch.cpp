#include "modules/items/itemDispatch.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "modules/codes/unitCodes.h"
#include "modules/items/itemsCommon.h"
#include "modules/shell/regional.h"
#include "modules/shell/services.h"

namespace vdk {
namespace {

// Names of standards, transducers, limit lines, channel tables and the operator are shortened.
constexpr std::array<int32_t, 8> kShortened = {10898, 10916, 10917, 10944,
                                               11066, 10997, 10998, 11003};

// The three MER layers share one unit, set before the layers are read and kept after them.
constexpr int32_t kMerLayers = 11277;

// A text as shown: cut at a NUL, control characters as blanks (names from a dataset may hold
// any byte).
void Printable(QString& text) {
  const qsizetype nul = text.indexOf(QChar(0));
  if (nul >= 0) text.truncate(nul);
  for (QChar& ch : text)
    if (ch.unicode() < 32) ch = QChar(' ');
}

bool InRange(int32_t id) {
  return id >= kFirstItemId && id <= kLastItemId;
}

}  // namespace

ItemTable::ItemTable(const std::vector<const ItemFamily*>& families) {
  for (const ItemFamily* family : families) {
    for (const ItemRow& row : family->rows) {
      if (!row.get) continue;  // read back only
      for (int32_t id : row.ids) {
        if (!InRange(id))
          throw std::logic_error("item " + std::to_string(id) + " of " + family->name +
                                 " is outside the item ids");
        const ItemRow*& slot = rows_[static_cast<size_t>(id - kFirstItemId)];
        if (slot)
          throw std::logic_error("item " + std::to_string(id) + " is claimed twice (" +
                                 family->name + ")");
        slot = &row;
      }
    }
  }
}

const ItemRow* ItemTable::row(int32_t itemId) const {
  return InRange(itemId) ? rows_[static_cast<size_t>(itemId - kFirstItemId)] : nullptr;
}

std::vector<int32_t> ItemTable::ids() const {
  std::vector<int32_t> out;
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i]) out.push_back(kFirstItemId + static_cast<int32_t>(i));
  return out;
}

const ItemTable& vlItemTable() {
  static const ItemTable table(vlFamilies());
  return table;
}

void vlGetItem(Items& it, int16_t rgId, int32_t itemId, QString& label, QString& value,
               QString& unit, bool autoPrefix, uint8_t outputMode) {
  if (rgId < 0) {
    debug::DbgAssert(false, QStringLiteral("vlGetItem"));
    return;
  }
  label = it.text(itemId);
  value.clear();
  unit.clear();
  const ItemRow* row = vlItemTable().row(itemId);
  if (!row) {
    debug::DbgFail(QStringLiteral("vlGetItem ") + QString::number(itemId) + ' ' + label);
    return;
  }
  if (itemId == kMerLayers && it.reg(rgId)) unit = it.unitText(unit::kDb);
  GetCall c{rgId, itemId, value, unit, autoPrefix, outputMode};
  row->get(it, c);
  Printable(value);
  Printable(unit);
  if (std::find(kShortened.begin(), kShortened.end(), itemId) != kShortened.end())
    value = vlShortenText(value);
}

namespace {

// The records of a register as the getters read them: the echo pattern's samples and lists and
// the code-domain channels are left out (no item shows them; they are two thirds of the records).
void AddRecords(InputKey& key, const RegisterRecords& r) {
#define VDK_ADD_RECORD(type, name)                            \
  if constexpr (!std::is_same_v<type, SwpMtDvbEchoPattern> && \
                !std::is_same_v<type, SwpMtCDMA2000Dob>)      \
    key.addValue(r.name);
  VDK_REGISTER_RECORDS(VDK_ADD_RECORD)
#undef VDK_ADD_RECORD
  const auto* echo = reinterpret_cast<const char*>(&r.RgDvbEchoPattern);
  using Echo = SwpMtDvbEchoPattern;
  key.add(echo, offsetof(Echo, pattern));
  key.add(echo + offsetof(Echo, value32792), offsetof(Echo, listA) - offsetof(Echo, value32792));
  key.add(echo + offsetof(Echo, setupValueA), sizeof(Echo) - offsetof(Echo, setupValueA));
  key.add(&r.RgCDMA2000Dob, offsetof(SwpMtCDMA2000Dob, codeChannel));
}

// What the getters read of the window's other registers: their traces, dataset identity, mode,
// format and bridge (bridge items, partner tests, memory traces).
void AddOtherRecords(InputKey& key, const RegisterRecords& r) {
  key.addValue(r.SwRgTab);
  key.addValue(r.RgAdminSettings);
  key.addValue(r.RgMeasurementSettings);
  key.addValue(r.RgTraceSettings);
}

void AddExtras(InputKey& key, const RegisterExtras& e) {
  key.addValue(e.uplinkText);
  key.addValue(e.downlinkText);
  key.addValue(e.calFlags);
  key.addValue(e.isotropicAntenna);
  key.addValue(e.tvTransformerLoss);
  key.addValue(e.transformerLoss);
}

}  // namespace

void vlGetItemInputs(Items& it, int16_t rgId, InputKey& key) {
  Register* r = it.reg(rgId);
  key.addValue(rgId);
  if (!r) return;
  // The verdict items check their limit lines first and keep the fresh verdicts in the records.
  for (int16_t line = 0; line < 2; ++line) {
    const SwpSuLineSettings& l = r->RgLineSettings;
    uint8_t fresh = 0;
    if ((line == 0 ? l.limitLine1.enabled : l.limitLine2.enabled) != 0 &&
        it.seams.updateLimitLineResult)
      if (const auto v = it.seams.updateLimitLineResult(rgId, line))
        fresh = static_cast<uint8_t>(1 + *v);
    key.addValue(fresh);
  }
  // The register's own records, then its window's sweeps.
  AddRecords(key, *r);
  if (const RegisterExtras* e = it.extras(rgId)) AddExtras(key, *e);
  const Swp& swp = it.swp;
  const SwpSwPlot* own = swp.plot(r->SwRgTab.swId);
  const SwpSwWin* w = own && own->rgId == rgId ? swp.swWin(own->fmId) : nullptr;
  if (w) {
    // Of the window and plot records only the chain and the plots' register, bridge and trace
    // bytes (the rest is the drawing's and changes with each layout).
    for (int16_t s : swp.chain(*w)) {
      const SwpSwPlot* p = swp.plot(s);
      key.addValue(std::array<int16_t, 5>{s, p->fmId, p->nextSwId, p->rgId, p->winId});
      key.addValue(std::array<uint8_t, 2>{p->plotByteA, p->plotByteB});
      key.addValue(it.seams.isMemTraceOn && it.seams.isMemTraceOn(s));
      if (p->rgId == rgId) continue;
      const Register* other = swp.reg(p->rgId);
      key.addValue(other != nullptr);
      if (!other) continue;
      AddOtherRecords(key, *other);
    }
  }
  key.addText(it.regional.decimalSep());
  key.addText(it.regional.timeSep());
  key.addValue(it.regional.dateOrder());
  key.addValue(CallOr<int16_t>(it.seams.familyCode, int16_t{0}));
  const ItemSeams& seams = it.seams;
  key.addValue(std::array<bool, 6>{bool(seams.convert), bool(seams.convertPower),
                                   bool(seams.convertFdwRflPower),
                                   bool(seams.updateLimitLineResult), bool(seams.isMemTraceOn),
                                   seams.conversionsBound && seams.conversionsBound()});
}

QString vlShortenText(const QString& text) {
  return text.size() >= 16 ? text.left(16) + QStringLiteral("...") : text;
}

}  // namespace vdk
