// The marker position dialog's logic: one row per marker of the active window that is on, a
// normal marker as its position, a delta marker as its offset from marker 1 (a MER(k) marker in
// its TV marker type). Every accepted entry is stored at once and the window redrawn; Cancel
// puts back the six markers of the opening, Restore the register's memory copy.
#pragma once

#include <medax/records.h>

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace vdk {

class Lang;
class MarkerDialogLibrary;
class Regional;
class Swp;

// A number typed in the user's format: the regional decimal separator only (no group marks, not
// the other separator), an optional sign and exponent, blanks around it. Empty when it is none.
std::optional<double> MiParseNumber(const QString& text, const QString& decimalSep);

class MarkInput {
 public:
  struct Row {
    bool shown = false;
    QString label;  // "Main", "Delta" or empty
    QString text;
    QString unit;
  };
  struct CloseResult {
    bool close = false;
    int focusRow = -1;  // the first row that failed, or -1
  };

  MarkInput(Swp& swp, const Lang& lang, const Regional& regional, MarkerDialogLibrary& lib,
            std::function<void(int32_t)> message);

  // Load: saves the markers of the active window's first register, decides the rows and fills
  // them.
  void Load();
  const std::array<Row, 6>& Rows() const { return rows_; }
  // The text a box holds now (as the user typed it).
  void SetText(int row, const QString& text);

  // A row's entry taken over when the focus leaves it; false (message 10454 shown, nothing
  // stored) when it is not a number.
  bool Validate(int row);
  // Close: every shown row stored; the dialog stays open when a row failed.
  CloseResult Close();
  void Cancel();
  void Restore();
  // Unload: the window redrawn.
  void Unload();

  int16_t WinId() const;

 private:
  void fillValues();
  // Stores row r's number (delta markers relative to row 0); false when a MER(k) conversion has
  // no register to read from.
  bool store(int row, double number);
  std::optional<double> number(int row) const;
  // The reference of the delta markers.
  double reference() const;
  bool merK() const;

  Swp& swp_;
  const Lang& lang_;
  const Regional& regional_;
  MarkerDialogLibrary& lib_;
  std::function<void(int32_t)> message_;
  std::array<Row, 6> rows_{};
  std::array<SwpSuMarker, 6> saved_{};
};

}  // namespace vdk
