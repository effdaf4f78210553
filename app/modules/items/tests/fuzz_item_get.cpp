// Any register bytes through the item dispatcher, for any id around the item ids, in every output
// form: nothing may crash, the register may change only in the names a getter repairs, and no
// text may hold a NUL or a control character.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "modules/items/itemDispatch.h"
#include "modules/items/tests/fuzz_items_world.h"

namespace {

using namespace vdk;

using World = test::ItemsWorld;

bool Printable(const QString& s) {
  for (QChar c : s)
    if (c.unicode() < 32) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  static World w;
  const auto offset =
      static_cast<int32_t>(static_cast<size_t>(data[0] | data[1] << 8) % (kItemIdCount + 2));
  const int32_t id = kFirstItemId - 1 + offset;
  const uint8_t output = data[2] % 3;
  const bool prefix = data[2] & 0x80;
  w.regional.decimal = data[3] & 0x80 ? "," : ".";
  RegisterRecords& r = *w.swp.reg(0);
  RegisterExtras& e = *w.items.extras(0);
  // The record bytes repeat the rest of the input.
  std::vector<uint8_t> bytes(sizeof r + sizeof e, 0);
  if (size > 4) {
    const size_t n = std::min(size - 4, bytes.size());
    std::memcpy(bytes.data(), data + 4, n);
    // Doubling copies: a loop over each byte cost most of an input's time.
    for (size_t done = n; done < bytes.size(); done *= 2)
      std::memcpy(bytes.data() + done, bytes.data(), std::min(done, bytes.size() - done));
  }
  std::memcpy(static_cast<void*>(&r), bytes.data(), sizeof r);
  std::memcpy(static_cast<void*>(&e), bytes.data() + sizeof r, sizeof e);

  QString label, value, unit;
  vlGetItem(w.items, 0, id, label, value, unit, prefix, output);
  if (!Printable(label) || !Printable(value) || !Printable(unit)) std::abort();

  std::vector<uint8_t> after(bytes.size());
  std::memcpy(after.data(), &r, sizeof r);
  std::memcpy(after.data() + sizeof r, &e, sizeof e);
  const ItemRow* row = vlItemTable().row(id);
  if (test::ChangedOutside(
          bytes, after, row ? std::span<const FieldRef>(row->cleans) : std::span<const FieldRef>()))
    std::abort();

  // Empty records own no blocks.
  r = RegisterRecords{};
  w.items.ClearExtras(0);
  return 0;
}
