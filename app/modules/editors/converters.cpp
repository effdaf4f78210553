/*
 * Registers, for each editor kind, a function that builds a fresh editor and runs its conversion.
 * Building is put off until the call because an editor may size its table from the state that
 * EgConvertTable prepares just before. The captured parts are mostly references, so the services
 * behind them must outlive the dispatch; registering a kind again replaces its entry.
 */
#include "modules/editors/converters.h"

#include <memory>

#include "modules/editors/cableModelEditor.h"
#include "modules/editors/channelTableEditor.h"
#include "modules/editors/emissionMaskEditor.h"
#include "modules/editors/limitLineEditor.h"
#include "modules/editors/limitTableEditor.h"
#include "modules/editors/standardEditor.h"
#include "modules/editors/transducerEditor.h"
#include "modules/shell/regional.h"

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

void EgRegisterTvConverters(EditorDispatch& dispatch, TvEditorParts p) {
  auto& c = dispatch.converters;
  c[EditorKind::LimitTable] = EgConverter([p] {
    return std::make_unique<LimitTableEditor>(p.services, p.regional, p.str, p.csv, p.lib, p.tv);
  });
  c[EditorKind::EmissionMask] = EgConverter([p] {
    // The decimal separator is asked for at each conversion, whereas the standards editor gets the
    // one stored at registration.
    return std::make_unique<EmissionMaskEditor>(p.services, p.regional.decimalSep(), p.csv, p.lib,
                                                p.tv);
  });
}

void EgRegisterStandardConverter(EditorDispatch& dispatch, StandardEditorParts p) {
  dispatch.converters[EditorKind::Standard] = EgConverter([p] {
    auto editor = std::make_unique<StandardEditor>(p.services, p.lib, p.decimalSep);
    // The wiring is optional and must be done before the editor is returned, since EgConverter
    // starts the conversion right after.
    if (p.wire) p.wire(*editor);
    return editor;
  });
}

}  // namespace vdk
