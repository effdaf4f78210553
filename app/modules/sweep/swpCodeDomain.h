// The code-domain views of the mobile-radio measurements: the WCDMA scrambling-code bars, the
// cdma2000 code-domain power bars and the cdma2000 code-domain channel table.
//
// The cdma2000 results keep their code channels in the dataset library's generic entries; the
// names the views use (see CdmaChannelOf): value0 AbsPower (dBm), value8 CdpRelTotal, value16
// CdpRelPilot, value24 RelTotal, value32 RelPilot (dB), value72 SymbolRate (ksps); count48
// WalshCode, count52 RadioConfig, count56 ChannelState, count60 ChannelSf; code84 BitReverseIndex,
// code88 ChannelType; flag80 Active (> 0). The results' codeIndex is the display order CdctOrder
// (-1 none) and value76 the spreading factor of the results. The settings: value8 CodeOrder,
// value12 PowerReference (1 relative to the total power), flag80 AbsPowerUnit. WCDMA: the
// settings' flag12 ViewScramblingCodes, each scrambling code's power its CPICH power.
#pragma once

#include <medax/records.h>

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace vdk {

class Lang;
class PictureBox;
class Register;
class Swp;
struct SweepDraw;
namespace strings {
class Strings;
}

// The spreading factor of a cdma2000 register's settings (64 when the stored number is 0, else
// 128); 64 for an id without a register.
int32_t SuGetCdmaSpreadingFactor(const Swp& swp, int16_t rgId);

struct CdmaChannel {
  double absPower = 0;
  double cdpRelTotal = 0;
  double cdpRelPilot = 0;
  double relTotal = 0;
  double relPilot = 0;
  double symbolRate = 0;
  int32_t walshCode = 0;
  int32_t radioConfig = 0;
  int32_t channelState = 0;
  int32_t channelSf = 0;
  int32_t bitReverseIndex = 0;
  int32_t channelType = 0;
  bool active = false;
};

inline constexpr int kCdmaChannels = 128;

// Entry `index` (0 to 127) of a register's cdma2000 results; an empty entry outside.
CdmaChannel CdmaChannelOf(const Register& r, int index);
// The channel index shown at a table position; -1 for none or a position outside the table.
int32_t CdmaOrderAt(const Register& r, int position);
// The spreading factor of the results: their own when it is 64 or 128, else the settings'.
int32_t CdmaResultSpreadingFactor(const Swp& swp, int16_t rgId);

// The level scale of the bars: the pixel row of a level, within top..bottom.
int32_t SwCodeDomainLevelY(const SwpSwRect& area, double yMax, double range, double level);

// The WCDMA scrambling-code bars of a window's sweeps (the active one on top, numbered).
void SwWcdmaCodeDomainDraw(PictureBox& box, SweepDraw& d, const SwpSwWin& w);
// The cdma2000 code-domain power bars of the active sweep, on a fixed 50 dB range.
void SwCDMA2000CDPViewDraw(PictureBox& box, SweepDraw& d, const SwpSwWin& w);
// The view of a window's active sweep that is drawn as bars, if any.
void SwDrawCodeDomainView(PictureBox& box, SweepDraw& d, int16_t fmId);

// ---- the cdma2000 code-domain channel table --------------------------------------------------

// The table's cells by column and row: rows 4 and 5 the header, row 1 the sync state, rows 7 to
// 32 the channels from the window's first entry on.
inline constexpr uint32_t kCdctTextColour = 0x00F7F3F7;  // the lists' text colour
struct CdctCell {
  QString text;
  QString unit;
  uint32_t colour = kCdctTextColour;
};
struct CdctTable {
  static constexpr int kColumns = 7;
  static constexpr int kRows = 35;
  static constexpr int kChannelRows = 26;
  static constexpr int kFirstChannelRow = 7;
  std::array<SwpSwRect, kColumns> columns{};
  std::array<int16_t, kColumns> align{};
  std::array<std::array<CdctCell, kRows>, kColumns> cells{};
};

// A level from one unit to another: value, from unit, base unit, reference, impedance code, to
// unit (the dataset library's conversion).
using CdctConvert = std::function<double(double, int16_t, int16_t, double, int16_t, int16_t)>;

// Seven columns over the area: 15, 10, 15, 7.5, 15 and 15 % of 95 % of its width, the last one
// up to that width.
std::array<SwpSwRect, CdctTable::kColumns> SwCdctColumns(const SwpSwRect& area);
void SwCdctHeaderItems(const Swp& swp, const Lang& lang, int16_t rgId, CdctTable& table);
// The sync state and the channel rows. Absolute powers in V or W are shown in uV or pW, as the
// heading says.
void SwListGetCDMA2000CDCTDataItems(const Swp& swp, const Lang& lang, const strings::Strings& str,
                                    const CdctConvert& convert, int16_t rgId, int16_t firstEntry,
                                    CdctTable& table);

}  // namespace vdk
