#include "modules/items/itemDispatch.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "modules/items/itemsCommon.h"

namespace vdk {
namespace {

// Names of standards, transducers, limit lines, channel tables and the operator are shortened.
constexpr std::array<int32_t, 8> kShortened = {10898, 10916, 10917, 10944,
                                               11066, 10997, 10998, 11003};

// The three MER layers share one unit, set before the layers are read and kept after them.
constexpr int32_t kMerLayers = 11277;
constexpr uint8_t kUnitDb = 25;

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
  if (itemId == kMerLayers && it.reg(rgId)) unit = it.unitText(kUnitDb);
  GetCall c{rgId, itemId, value, unit, autoPrefix, outputMode};
  row->get(it, c);
  Printable(value);
  Printable(unit);
  if (std::find(kShortened.begin(), kShortened.end(), itemId) != kShortened.end())
    value = vlShortenText(value);
}

QString vlShortenText(const QString& text) {
  return text.size() >= 16 ? text.left(16) + QStringLiteral("...") : text;
}

}  // namespace vdk
