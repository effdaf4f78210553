// The main window's menus and toolbar as data: every menu item with its parent, caption text
// number, shortcut key, picture, help id and command; the 44 toolbar buttons with their commands,
// hints, help ids, pictures and enabling rule; and what each instrument family shows of them.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "modules/shell/commands.h"

namespace vdk {

class Lang;

// Program types.
enum ProgramType : int16_t {
  kTypeSpectrum = 2,  // handheld spectrum analyzer
  kTypeTv = 3,        // TV analyzer (this build)
  kTypeCableAntenna = 4
};

// Pictures of our own beyond the 50 menu pictures.
inline constexpr int16_t kPictureStop = 50;
inline constexpr int16_t kPictureCount = 51;

// A picture by program type: type 3, types other than 3 and 4, type 4 (-1: none).
struct MenuPicture {
  int16_t tv = -1;
  int16_t other = -1;
  int16_t cableAntenna = -1;
  int16_t forType(int16_t programType) const;
};

enum MenuItemFlags : uint8_t {
  kItemPlain = 0,
  kItemTop = 1,        // a menu of the menu bar
  kItemHolder = 2,     // a hidden top-level menu that serves as a context menu
  kItemSubmenu = 4,    // opens a sub-menu; its items name it as parent
  kItemSeparator = 8,  // caption "-" and nothing else
  kItemNoBlank = 16,   // caption without the leading blank of items
  kItemDesign = 32,    // keeps its design caption
};

struct MenuItemDef {
  const char* name;
  const char* parent;   // "" for menus of the menu bar and context-menu holders
  int32_t textId;       // 0: no text from the table
  int32_t textIdType4;  // 0: the same as textId
  const char* key;      // shortcut as Qt writes it, "" for none
  MenuPicture picture;
  int32_t helpId;  // 0: none
  Cmd command;
  int32_t arg;
  uint8_t flags;
  const char* designCaption;  // for kItemDesign and separators
};

// Every item in menu order: each menu is followed by its items, a sub-menu by its own items.
std::span<const MenuItemDef> MnuItems();
const MenuItemDef* MnuFindItem(const QString& name);

// The eight menus of the menu bar and the five context-menu holders, in order.
extern const std::array<const char*, 8> kMenuBarMenus;
extern const std::array<const char*, 5> kContextHolders;

// `MnuItemCaption`: the text, preceded by one blank on NT-family systems.
QString MnuItemCaption(const Lang& lang, int32_t textId);
// `MnuStripDoubleAmp`: the first "&&" becomes "&".
QString MnuStripDoubleAmp(QString text);
// The main window's caption for a program type.
QString MnuWindowCaption(const Lang& lang, int16_t programType);
// The caption `MnuLoadCaptions` gives an item; nothing for separators and design captions.
std::optional<QString> MnuCaptionOf(const Lang& lang, const MenuItemDef& item, int16_t programType);
// Menu pictures are shown only when the check-mark area is at least 13 x 13 pixels.
inline bool MnuPicturesFit(int width, int height) {
  return width >= 13 && height >= 13;
}

// ---- toolbar ---------------------------------------------------------------------------------

inline constexpr int kToolbarButtons = 44;
inline constexpr int kStopButton = 31;
inline constexpr int kWhatsThisButton = 36;

// When a toolbar button may be used (the menu state decides, except for Stop).
enum class ButtonRule : uint8_t { Ready, HasWin, Connected, ZoomIn, ZoomOut, ZoomReset, RunState };

struct ToolbarButtonDef {
  Cmd command;
  int32_t arg;
  int32_t hintId;  // 0: no hint
  int32_t helpId;  // 0: none
  ButtonRule rule;
};
const ToolbarButtonDef& MnuToolbarButton(int index);
// `MnuIsToolbarIndex`.
inline bool MnuIsToolbarIndex(int index) {
  return index >= 0 && index < kToolbarButtons;
}
// The hint of a button (button 0 by the connection); 0 when it has none.
int32_t MnuToolbarHintId(int index, bool connected);
// The picture a button shows for a program type (menu picture numbers, kPictureStop for Stop).
int16_t MnuToolbarPicture(int index, int16_t programType);

// Place of a toolbar button in twips.
struct ButtonPlace {
  bool visible = true;
  int32_t left = 0;
  int32_t width = 360;
};
using ToolbarLayout = std::array<ButtonPlace, kToolbarButtons>;
inline constexpr int32_t kButtonWidthTw = 360;
inline constexpr int32_t kButtonHeightTw = 330;
inline constexpr int32_t kButtonTopTw = 30;
inline constexpr int32_t kRemovedLeftTw = 20000;

// The window design's toolbar for a program type, before the family set-up.
ToolbarLayout MnuDesignToolbar(int16_t programType);
// The family set-up of the buttons on the design layout (removing, showing and placing).
ToolbarLayout MnuFamilyToolbar(int16_t programType);
// The visible buttons from left to right.
std::vector<int> MnuToolbarOrder(const ToolbarLayout& layout);

// ---- items per family ------------------------------------------------------------------------

struct ItemVisibility {
  const char* name;
  bool visible;
};
// The menu items the family set-up hides or shows for a program type, in order.
std::vector<ItemVisibility> MnuFamilyItems(int16_t programType);
// Keys of the window icon and the connection button's picture.
QString MnuFamilyIconKey(int16_t programType);
QString MnuFamilyConnectKey(int16_t programType);

}  // namespace vdk
