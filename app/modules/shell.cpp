/*
 * Puts the shell together: it takes the text source, regional settings and support it is given or
 * makes its own, hands them to the parts that need them, and links key handling to the dialogs and
 * the optional neighbour entries.
 */
#include "modules/shell.h"

#include "modules/bound.h"
#include "modules/regional.h"

namespace vdk {

// Members initialise in the order of their declaration, whatever this list's order. The parameter
// texts hides the member, hence this->texts.
Shell::Shell(const ShellConfig& config, TextSource* texts, Regional* regional, Support* support)
    : ownTexts_(texts ? nullptr : std::make_unique<KxlngTextSource>(libs)),
      ownRegional_(regional ? nullptr : std::make_unique<LocaleRegional>()),
      ownSupport_(support ? nullptr : std::make_unique<KxgenSupport>(libs)),
      prj(*this, config.programType, config.appFolder),
      libs(*this, config.libraryFolder),
      texts(texts ? *texts : *ownTexts_),
      regional(regional ? *regional : *ownRegional_),
      support(support ? *support : *ownSupport_),
      lang(this->texts, config.programType,
           [this] { return CallOr<int16_t>(nb.conFamilyCode, int16_t{0}); }),
      str(lang, this->regional, this->support),
      ini(*this),
      sb(*this),
      pgb(*this),
      dlg(*this),
      msg(*this) {
  BindLinkLibrary(libs, nb);
  keys.escapeTarget = [this](bool close) { return dlg.escapeTarget(close); };
  // Looks the entry up at each call, so one assigned later still takes effect.
  keys.whatsThis = [this] { CallIf(nb.WhatsThisMode); };
  keys.openMenuHelpId = [this]() -> std::optional<int32_t> {
    return nb.OpenMenuHelpId ? nb.OpenMenuHelpId() : std::nullopt;
  };
  keys.showHelp = [this](int32_t id) { CallIf(nb.HlpShowContext, id); };
}

Shell::~Shell() = default;

}  // namespace vdk
