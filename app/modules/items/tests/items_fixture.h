// A sweep window with one register, the items over it with the shipped English texts, and the
// dataset library's conversions.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <cstring>
#include <utility>
#include <vector>

#include "modules/items/value.h"
#include "modules/sweep/tests/sweep_fakes.h"
#include "modules/sweep/tests/sweep_shell_fakes.h"

namespace vdk::test {

struct ItemsFixture : ::testing::Test {
  ItemsFixture() { model.Window(1); }
  ~ItemsFixture() override { Wipe(); }

  TableTexts table;
  TestSweepShell shell{kProgramType, VDK_BIN_DIR, &table};
  SweepModel model;
  Items it{model.swp, shell->lang, shell->str, shell.regional, LibrarySeams(shell->libs)};
  static constexpr int16_t kRg = 0;

  Register& reg() { return *model.swp.reg(kRg); }
  RegisterRecords& records() { return reg(); }
  // The register's records as bytes (and its extras after them).
  std::vector<uint8_t> bytes() {
    std::vector<uint8_t> out(sizeof(RegisterRecords) + sizeof(RegisterExtras));
    std::memcpy(out.data(), &records(), sizeof(RegisterRecords));
    std::memcpy(out.data() + sizeof(RegisterRecords), it.extras(kRg), sizeof(RegisterExtras));
    return out;
  }
  void Fill(uint8_t pattern) {
    std::memset(static_cast<void*>(&records()), pattern, sizeof(RegisterRecords));
    std::memset(static_cast<void*>(it.extras(kRg)), pattern, sizeof(RegisterExtras));
  }
  // Empty records own no blocks; a pattern-filled register must not reach the block store.
  void Wipe() {
    if (model.swp.reg(kRg)) {
      records() = RegisterRecords{};
      it.ClearExtras(kRg);
    }
  }

  std::pair<QString, QString> Get(int32_t id, bool autoPrefix = true, uint8_t mode = 0) {
    const ItemRow* row = vlFindRow(id);
    EXPECT_TRUE(row && row->get) << id;
    QString value, unit;
    if (row && row->get) {
      GetCall c{kRg, id, value, unit, autoPrefix, mode};
      row->get(it, c);
    }
    return {value, unit};
  }
  bool Set(int32_t id, const QString& value, const QString& unit = {}, QString label = {}) {
    const ItemRow* row = vlFindRow(id);
    EXPECT_TRUE(row && row->set) << id;
    if (!row || !row->set) return false;
    if (label.isEmpty()) label = shell->lang.LangGetStr(id);
    QString v = value, u = unit;
    SetCall c{kRg, id, label, v, u};
    return row->set(it, c);
  }
};

using Texts = std::pair<QString, QString>;

}  // namespace vdk::test
