// The samples that only the program can make, from the dataset library's samples
// (medax_make_fixtures --samples <dir> writes them into <dir>):
// - the sweep-window file uhf-band.swp: the four UHF-band samples opened as sweeps of one window,
//   as Display Sweep adds sweeps to the active window, and saved as the program saves a
//   sweep-window file, so the file holds the program's own records (window colours and layout,
//   plots, registers) as a user's file would;
// - the instrument screen "Screen Shots/UHF band.png": the first UHF-band sample drawn and
//   shrunk to the instrument's 320 x 240 screen, in the instrument's PNG screenshot form (8-bit
//   palette of 128 entries: 64 colours and their 64 alternatives).
#pragma once

#include <QString>

namespace vdk::test {

inline constexpr const char* kSampleWindowFile = "uhf-band.swp";
inline constexpr const char* kSampleScreenFile = "Screen Shots/UHF band.png";

// Writes both into `samples`; false with the reason when it cannot. Needs a QApplication (any
// platform) and the libraries in `libraryFolder`.
bool WriteProgramSamples(const QString& samples, const QString& libraryFolder, QString& reason);

}  // namespace vdk::test
