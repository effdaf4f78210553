#include "forms/shell/Workspace.h"

#include "modules/codes/model.h"
#include "modules/items/statusText.h"

namespace vdk {

Workspace::Workspace(const ShellConfig& config, TextSource* texts, Regional* regional,
                     Support* support)
    : SweepShell(config, texts, regional, support),
      items(swp, lang, str, this->regional, LibrarySeams(libs)),
      presentLib(libs),
      present(swp, nb, lang, str, this->regional, presentLib) {
  present.Wire(nb);
  VlWireItems(nb, items);
  // The folders of the table kinds are a section of the settings file.
  ModAddFolderSection(ini, prj);
  // What remote-control commands do to the windows.
  DdeServices& remote = dde.services();
  remote.copyWindowPicture = [this](int16_t id) { return win.WinCopyGraphics(id); };
  remote.closeWindow = [this](int16_t id) {
    win.WinSetModified(false, id);
    win.WinClose(id);
  };
  remote.colorChanged = [this](bool color) { swp.SwColorMode = color; };
  remote.statusText = [this](int16_t swId, const QString& separator) {
    return vlCreateStatusStr(items, swId, 1, separator);
  };
}

}  // namespace vdk
