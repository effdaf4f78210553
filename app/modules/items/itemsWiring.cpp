#include <tuple>

#include "modules/items/itemDispatch.h"
#include "modules/items/statusText.h"
#include "modules/items/value.h"
#include "modules/shell/services.h"

namespace vdk {

void VlWireItems(Neighbours& nb, Items& items) {
  // What the items ask of the instrument and screen areas.
  items.seams.familyCode = [&nb] { return CallOr<int16_t>(nb.conFamilyCode, int16_t{0}); };
  items.seams.showScreenStatus = [&nb](int16_t winId, const QString& text) {
    CallIf(nb.ScSetStatusText, winId, text);
  };
  nb.SwGetCenterFreq = [&](int16_t rgId) { return SwGetCenterFreq(items, rgId); };
  nb.ItemsClearExtras = [&](int16_t rgId) { items.ClearExtras(rgId); };
  nb.vlGetAmModDepth = [&](int16_t rgId, QString& value, QString& unit, bool autoPrefix) {
    vlGetAmModDepth(items, rgId, value, unit, autoPrefix);
  };
  // The item table is built at start: an id claimed by two rows stops the program here.
  std::ignore = vlItemTable();
  nb.vlGetItem = [&](int16_t rgId, int32_t itemId, QString& label, QString& value, QString& unit,
                     bool autoPrefix, uint8_t outputMode) {
    vlGetItem(items, rgId, itemId, label, value, unit, autoPrefix, outputMode);
  };
  nb.vlGetItemInputs = [&](int16_t rgId, InputKey& key) { vlGetItemInputs(items, rgId, key); };
  nb.vlCreateStatusStr = [&](int16_t swId, uint8_t outputMode, const QString& separator) {
    return vlCreateStatusStr(items, swId, outputMode, separator);
  };
}

}  // namespace vdk
