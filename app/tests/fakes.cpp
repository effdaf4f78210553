/*
 * Answers a shell's calls for texts, number rounding, date conversion and message boxes from plain
 * in-memory code, so that tests need neither the real libraries nor a user. Texts come from a
 * table filled once at construction, and control sizes are parsed from the same table. Date
 * conversions and message boxes also leave a record of what they were given, which a test can read
 * afterwards. The last part makes a folder of links to the built libraries, from which chosen ones
 * can be left out.
 */
#include "fakes.h"

#include <QDate>
#include <QFile>
#include <cmath>

namespace vdk::test {

// The table literal is assigned first because it replaces the whole map; the prefixes and units
// are then added by id.
FakeTexts::FakeTexts() {
  texts = {
      {10001, "About @5"},
      {10011, "Waiting for interval timer."},
      {10012, "Connecting to @2."},
      {10020, "Loading %s."},
      {10166, "Close dialog box."},
      {10223, "VDK View"},
      {10224, "Norvalis"},
      {10225, "Q&&T\xAE TXView"},
      {10226, "PLX4View"},
      {10228, "MQR View"},
      {10229, "VDK View"},
      {10231, "PLX4"},
      {10233, "MQR"},
      {10234, "VDK"},
      {10235, "NO"},
      {10236, "Portable Receiver"},
      {10237, "Spectrum Analyzer"},
      {10238, "TV Analyzer"},
      {10239, "MQR"},
      {10320, "Are you sure you want to load the default application settings?"},
      {10352, "@3 View no Server."},
      {10356, "Communication error."},
      {10357, "Synchronized instrument time with PC time."},
      {10359, "Program is running as server."},
      {10360, "Program is running as Server.\nDo you want exit?"},
      {10361, "%s  library not found."},
      {10362, "THIS IS A TEST VERSION OF:\n\n<< %s >>\n\n!!! NOT FOR SALE !!!"},
      {10363, "Insufficient Memory."},
      {10372, "Could not open window, because of reading error."},
      {10423, "Could not overwrite file %s"},
      {10429, "Maximum of %s sweeps per window."},
      {10657, "OK"},
      {10658, "&Yes"},
      {10659, "Perform action and close dialog box."},
      {10660, "&No"},
      {10661, "Close dialog box. Do not perform action."},
      {10662, "Cancel"},
      {10663, "Close dialog box. Cancel action."},
      {10664, "Yes to &All"},
      {10665, "Answer yes to all subsequent questions"},
      {10666, "No to All"},
      {10667, "Answer no to all subsequent questions"},
      {11009, "--.-"},
  };
  // The order fixes the ids: "y" gets 12331, "m" 12338, "k" 12339 and "E" 12344. There is no entry
  // for a plain unit without prefix, and the loop bound must match the array's length.
  const char* prefixes[] = {"y", "z", "a", "f", "p", "n", "u", "m", "k", "M", "G", "T", "P", "E"};
  for (int i = 0; i < 14; ++i) texts[12331 + i] = prefixes[i];
  const std::pair<int32_t, const char*> units[] = {{12347, "Hz"},
                                                   {12348, "V"},
                                                   {12349, "dBm"},
                                                   {12350, "dBV"},
                                                   {12351, "dBW"},
                                                   {12352, "D%+"},
                                                   {12353, "D%-"},
                                                   {12354, "RPM"},
                                                   {12356, "\xB0"},
                                                   {12357,
                                                    "\xB0"
                                                    "C"},
                                                   {12358,
                                                    "\xB0"
                                                    "F"},
                                                   {12364, "W"},
                                                   {12366, "%"},
                                                   {12369, "dB"},
                                                   {12371, "\xB0K"},
                                                   {12373, "m"},
                                                   {12374, "F"},
                                                   {12377, "%r"},
                                                   {12378, "%f"},
                                                   {12386, "dBmV"},
                                                   {12387, "dBuV"},
                                                   {12388, "(VSWR)"},
                                                   {12389, "s"},
                                                   {12391, "dBuA/m"},
                                                   {12392, "dBuV/m"},
                                                   {12393, "ft"},
                                                   {12396, "V/m"},
                                                   {12397, "bit/s"},
                                                   {12399, "IRE"},
                                                   {12400, "dBc"},
                                                   {12401, "rho"},
                                                   {12402, "mrho"},
                                                   {12403, "W/m2"},
                                                   {12407, "H"},
                                                   {12408, "B"},
                                                   {12410, "miles"}};
  // The degree sign is the single byte B0, which is valid Latin-1 but not valid UTF-8, so a plain
  // conversion from const char* would lose it.
  for (const auto& [id, text] : units) texts[id] = QString::fromLatin1(text);
  for (auto& [id, text] : texts) text = QString::fromLatin1(text.toLatin1());
}

// An unknown id gives an empty string, and the lookup adds no entry to the table.
QString FakeTexts::getText(int32_t id) const {
  const auto it = texts.find(id);
  return it == texts.end() ? QString() : it->second;
}

// Reads the text of the id as comma-separated integers and returns how many it stored. A text "10,
// 20,x,5" stores 10 and 20 and returns 2; the other elements of out keep their old values.
int FakeTexts::getCtrlSize(int32_t id, int32_t out[4]) const {
  const QString t = getText(id);
  if (t.isEmpty()) return 0;
  const QStringList parts = t.split(',');
  int n = 0;
  for (const QString& p : parts) {
    bool ok = false;
    const int v = p.trimmed().toInt(&ok);
    // Testing the count before the store keeps a fifth number from being written past the end of
    // out.
    if (!ok || n == 4) break;
    out[n++] = v;
  }
  return n;
}

// Rounds to the nearest multiple of step, with halves going away from zero: 7 with step 2 gives
// trunc((7 + 1) / 2) = 4 steps, so 8. A zero step returns 0 before it could be divided by.
double FakeSupport::GenMultiple(double value, double step) const {
  if (step == 0) return 0;
  const double s = std::abs(step);
  const double n = std::trunc((std::abs(value) + s / 2) / s);
  // The step count was taken from magnitudes, so the sign has to be put back: -7 with step 2 gives
  // -8.
  const bool same = (value > 0) == (step > 0);
  return same ? s * n : -s * n;
}

// Records both strings as received, then returns days with the time of day as the fraction. Fields
// are read in the order year, month, day and hour, minute, second: "24-01-02" with "12:00:00"
// gives 45293.5.
double FakeSupport::GenStrToDate(const std::string& date, const std::string& time) const {
  dates.emplace_back(date, time);
  auto fields = [](const std::string& t) {
    int v[3] = {0, 0, 0};
    size_t i = 0;
    for (int f = 0; f < 3; ++f) {
      // The cap stops a long run of digits from overflowing int, here and in the seconds sum
      // below; fields that are absent stay 0.
      while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
        v[f] = std::min(v[f] * 10 + (t[i++] - '0'), 100000);
      // Exactly one character is skipped as the separator, whatever it is, so two in a row leave a
      // field at 0.
      ++i;
    }
    return std::array<int, 3>{v[0], v[1], v[2]};
  };
  auto d = fields(date);
  // Two-digit years 0 to 79 become 2000 to 2079, and 80 to 99 become 1980 to 1999.
  if (d[0] < 100) d[0] += d[0] < 80 ? 2000 : 1900;
  const auto t = fields(time);
  // Day 0 is 30 December 1899, so 1 January 1900 is day 2. QDate counts 0 days to an invalid date,
  // so an empty date string leaves just the time fraction.
  const double days = static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(d[0], d[1], d[2])));
  return days + (t[0] * 3600 + t[1] * 60 + t[2]) / 86400.0;
}

// Runs a whole box without waiting: load, record, press at most one button, unload. The record is
// made after loading and before the press, so it holds the box as it stood when it was answered.
void ScriptedPresenter::present() {
  Messages& msg = shell_.msg;
  msg.onLoad();
  shown.push_back({msg.MsgStyle(), msg.MsgText(), msg.MsgTextId()});
  const auto def = MsgDefaultButtonOf(msg.MsgStyle());
  // Each box uses up one scripted button; with the script empty and no default button for the
  // style, nothing is pressed.
  if (!script.empty()) {
    msg.onButton(script.front());
    script.pop_front();
  } else if (def) {
    // As the real box: a question asked with No as its default answers No.
    msg.onButton(msg.MsgDefaultNo() && *def == kBtYes ? kBtNo : *def);
  }
  msg.onUnload();
}

// The names in missing must match the file names exactly, such as "libkxgen.so", to be left out.
LibraryFolder::LibraryFolder(const QStringList& missing) {
  for (const char* name : {"libkxgen.so", "libkxlng.so", "libkxscpi.so", "libmedax.so",
                           "libkxswp.so", "libplatform.so"})
    if (!missing.contains(name)) QFile::link(QStringLiteral(VDK_BIN_DIR "/") + name, path() + name);
}

}  // namespace vdk::test
