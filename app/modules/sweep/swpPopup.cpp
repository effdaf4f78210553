/*
 * Builds the item states for three context menus and returns each as a new map from item name to
 * ItemState. The inputs are only read and nothing is kept between calls, so a map describes just
 * the moment it was asked for. Small builders in the unnamed namespace set one or two fields and
 * leave the rest at ItemState's defaults. The client menu is made in two passes, states first and
 * pictures second, because the second looks up what the first put in the map.
 */
#include "modules/sweep/swpPopup.h"

#include "modules/shell/instrumentMode.h"
#include "modules/shell/menuTree.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/window.h"
#include "modules/sweep/windowCommands.h"

namespace vdk {
namespace {

constexpr int32_t kTextConnect = 10299, kTextDisconnect = 10300;

// Sets the enabled field alone; the check mark, caption and picture stay at ItemState's defaults.
ItemState Enabled(bool on) {
  ItemState s;
  s.enabled = on;
  return s;
}
ItemState Checked(bool on) {
  ItemState s;
  s.checked = on;
  return s;
}
ItemState Both(bool enabled, bool checked) {
  ItemState s;
  s.enabled = enabled;
  s.checked = checked;
  return s;
}

}  // namespace

// The program type decides which instrument items get an entry, the link whether they are enabled.
// Connected with type 3, the limit line items are enabled and the three type 3 items are added;
// with type 4 the limit line items are present but disabled.
std::map<QString, ItemState> MnuClientPopupState(const ClientPopupInputs& in) {
  std::map<QString, ItemState> out;
  const bool c = in.connected;
  const int16_t type = in.programType;
  out["ClMnViewToolbar"] = Checked(in.showToolbar);
  out["ClMnViewStatusBar"] = Checked(in.showStatusbar);
  out["ClMnInstrDispSc"] = Enabled(c);
  // Other types get no entry for these items, which is different from an entry that disables them.
  if (type >= 2 && type <= 4) {
    for (const char* item :
         {"ClMnInstrDispSw", "ClMnInstrDispMt", "ClMnInstrDatasetControl",
          "ClMnInstrScreenShotControl", "ClMnInstrCableControl", "ClMnInstrCNControl",
          "ClMnInstrWizardControl", "ClMnInstrResultsControl"})
      out[item] = Enabled(c);
    // Type 4 overrides the link here: the entries exist, but stay disabled even when connected.
    for (const char* item : {"ClMnInstrLimitControl", "ClMnInstrTRDControl", "ClMnInstrStdControl"})
      out[item] = Enabled(type != 4 && c);
    if (type == 3)
      for (const char* item :
           {"ClMnInstrProfileControl", "ClMnInstrLimitTableControl", "ClMnInstrDataLogControl"})
        out[item] = Enabled(c);
  }
  // Only the caption is set, so this entry carries no enabled state of its own: connected gives
  // 10300, otherwise 10299.
  ItemState connect;
  connect.captionId = c ? kTextDisconnect : kTextConnect;
  out["ClMnInstrConnect"] = connect;

  // Pictures: Open and Display Screen always; the others only where this program type enables
  // the item with the link (type 4 disables Limit Line, Transducer and Standards Control: no
  // picture there), the Connect item's for types 2 to 4.
  const bool family = type >= 2 && type <= 4;
  // Must follow the states above, since it searches the map for them.
  for (const MenuItemDef& item : MnuItems()) {
    const QString name = QString::fromLatin1(item.name);
    const int16_t picture = item.picture.forType(type);
    // Only direct children of the client menu with a picture for this type go on; a negative
    // number means there is none, and such an item gets no entry here.
    if (QLatin1String(item.parent) != QLatin1String("ClMn") || picture < 0) continue;
    bool shown = name == QLatin1String("ClMnFileOpen") || name == QLatin1String("ClMnInstrDispSc");
    // Judged by program type, because its entry holds only a caption and the enabled test below
    // would not fit it.
    if (name == QLatin1String("ClMnInstrConnect"))
      shown = family;
    else if (const auto it = out.find(name); it != out.end() && it->second.enabled)
      shown = type != 4 || !(name == QLatin1String("ClMnInstrLimitControl") ||
                             name == QLatin1String("ClMnInstrTRDControl") ||
                             name == QLatin1String("ClMnInstrStdControl"));
    // Indexing adds an entry when the first pass made none. The explicit -1 says that the item has
    // no picture now, rather than leaving the field unset.
    out[name].picture = shown ? picture : int16_t{-1};
  }
  return out;
}

std::map<QString, ItemState> MnuScreenPopupState(const Windows& win, const Swp& swp, int16_t w) {
  std::map<QString, ItemState> out;
  out["ScMnViewDescription"] =
      Both(win.WinIsNotMaximized(w), WinGetDescriptionVisible(win, swp, w));
  out["ScMnViewMeasSetup"] = Both(WinCanShowMeasResults(win, swp, w), WinGetStatusVisible(swp, w));
  // Follows the same visibility test as the check mark of the description item, so the options are
  // enabled only while the description shows.
  out["ScMnOptionsDescr"] = Enabled(WinGetDescriptionVisible(win, swp, w));
  return out;
}

std::map<QString, ItemState> MnuSweepPopupState(const Windows& win, const Swp& swp,
                                                const Project& prj, int16_t w) {
  std::map<QString, ItemState> out;
  // The id is checked first, so the form lookup is not made for an invalid window.
  if (!WinIsValidId(w) || win.WinGetFmId(w) < 1) return out;
  // Measurement mode 1 in TV mode blocks the grid item even where a marker could be set to a peak;
  // its check mark still follows the grid's visibility.
  const bool gridBlocked = InstrumentModeOf(win.WinGetInstrumentMode(w)) == InstrumentMode::Tv &&
                           win.WinGetMeasMode(w) == 1;
  out["SwMnEditCopyData"] = Enabled(!win.WinHasNoSweeps(w));
  // Both marker items are written as unchecked on purpose, so they do not show a mark whatever the
  // markers' state.
  out["SwMnViewMarker"] = Both(WinCanUseDeltaMarkers(win, swp, w), false);
  out["SwMnViewMarkerEditor"] = Both(WinCanUseDeltaMarkers(win, swp, w), false);
  out["SwMnViewDisplayLine"] =
      Both(WinCanUseMarkers(win, swp, w), WinGetDisplayLineVisible(win, swp, w));
  out["SwMnViewMeasSetup"] = Checked(WinGetStatusVisible(swp, w));
  out["SwMnViewMeasResults"] = Checked(WinGetMeasResultsVisible(win, swp, prj, w));
  out["SwMnViewDescription"] =
      Both(win.WinIsNotMaximized(w), WinGetDescriptionVisible(win, swp, w));
  out["SwMnViewResult"] = Both(WinCanUseDisplayLine(win, swp, w), WinGetResultTableVisible(swp, w));
  out["SwMnViewGrid"] =
      Both(WinCanSetMarkerToPeak(win, swp, w) && !gridBlocked, WinGetGridVisible(win, swp, w));
  out["SwMnViewZoomIn"] = Enabled(WinCanZoomIn(win, swp, w));
  out["SwMnViewZoomOut"] = Enabled(WinCanZoomOut(win, swp, w));
  out["SwMnViewZoomRes"] = Enabled(WinCanZoomReset(win, swp, w));
  out["SwMnOptionsDescr"] = Enabled(WinGetDescriptionVisible(win, swp, w));
  out["SwMnOptionsTitle"] = Enabled(!swp.SwHasNoSweeps(w));
  out["SwMnOptionsSetting"] = Enabled(WinHasExportableSweep(win, swp, w));
  return out;
}

}  // namespace vdk
