#include "modules/editors/converters.h"

#include <memory>

#include "modules/editors/cableModelEditor.h"
#include "modules/editors/channelTableEditor.h"
#include "modules/editors/limitLineEditor.h"
#include "modules/editors/transducerEditor.h"

namespace vdk {

void EgRegisterConverters(EditorDispatch& dispatch, EditorParts p) {
  auto& c = dispatch.converters;
  c[EditorKind::LimitLine] =
      EgConverter([p] { return std::make_unique<LimitLineEditor>(p.services, p.limitLines); });
  c[EditorKind::ChannelTable] = EgConverter(
      [p] { return std::make_unique<ChannelTableEditor>(p.services, p.csv, p.lib, p.fam); });
  c[EditorKind::Transducer] = EgConverter(
      [p] { return std::make_unique<TransducerEditor>(p.services, p.csv, p.lib, p.fam); });
  c[EditorKind::CableModel] = EgConverter(
      [p] { return std::make_unique<CableModelEditor>(p.services, p.csv, p.lib, p.fam); });
}

}  // namespace vdk
