// The look of new sweep windows: the settings file's "sweep" section (panes, grid, all y scales
// and the colours), read into the model's defaults at start-up and written back at shut-down, and
// the fixed black-and-white colours.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace vdk {

class Ini;
class Swp;

// The keys of the section, in the order they are read and written.
std::vector<QString> SwIniKeys();
// Reads the section into the defaults; a missing key (or a colour outside 0 to 16777215) gives
// its default. The fixed colours are set as well.
void SwIniReadSettings(Swp& swp, const Ini& ini, const QString& file);
// Writes the section from the defaults; false when a key could not be written.
bool SwIniWriteSettings(const Swp& swp, const Ini& ini, const QString& file);

// The colour of a slot (1 to 24) of a new window in black and white.
int32_t SwBlackWhiteColor(int slot);

}  // namespace vdk
