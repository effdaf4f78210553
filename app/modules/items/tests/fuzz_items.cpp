// Any value, unit and label text through every setter row of the item tables, over a
// pattern-filled register in any instrument mode: nothing may crash, and nothing outside the
// row's fields may change (nothing at all when the setter refuses the text).
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "modules/items/tests/fuzz_items_world.h"
#include "modules/items/value.h"

namespace {

using namespace vdk;

struct World : test::ItemsWorld {
  std::vector<const ItemRow*> rows;
};

std::vector<uint8_t> Bytes(Items& it, RegisterRecords& r) {
  std::vector<uint8_t> out(sizeof r + sizeof(RegisterExtras));
  std::memcpy(out.data(), &r, sizeof r);
  std::memcpy(out.data() + sizeof r, it.extras(0), sizeof(RegisterExtras));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  static World w;
  if (w.rows.empty()) {
    for (const ItemFamily* f : vlFamilies())
      for (const ItemRow& row : f->rows)
        if (row.set) w.rows.push_back(&row);
  }
  const ItemRow& row = *w.rows[data[0] % w.rows.size()];
  const int32_t id = row.ids[data[1] % row.ids.size()];
  RegisterRecords& r = *w.swp.reg(0);
  std::memset(static_cast<void*>(&r), data[2], sizeof r);
  std::memset(static_cast<void*>(w.items.extras(0)), data[2], sizeof(RegisterExtras));
  r.RgAdminSettings.instrumentMode = data[3] % 12;
  r.SwRgTab.trace1.application = data[3] % 12;
  w.regional.decimal = data[3] & 0x80 ? "," : ".";

  const QStringList parts =
      QString::fromUtf8(reinterpret_cast<const char*>(data + 4), static_cast<qsizetype>(size - 4))
          .split('\n');
  auto part = [&parts](int i) { return i < parts.size() ? parts[i] : QString(); };
  QString value = part(0), unit = part(1);
  const QString label = parts.size() > 2 ? part(2) : w.lang.LangGetStr(id);

  const std::vector<uint8_t> before = Bytes(w.items, r);
  SetCall c{0, id, label, value, unit};
  const bool stored = row.set(w.items, c);
  const std::vector<uint8_t> after = Bytes(w.items, r);
  if (test::ChangedOutside(
          before, after,
          stored ? std::span<const FieldRef>(row.writes) : std::span<const FieldRef>()))
    std::abort();

  // Empty records own no blocks.
  r = RegisterRecords{};
  w.items.ClearExtras(0);
  return 0;
}
