// The sample sweep-window file: the four UHF-band samples of the dataset library
// (medax_make_fixtures <dir> writes them into <dir>/samples) opened as sweeps of one window, as
// Display Sweep adds sweeps to the active window, and saved as the program saves a sweep-window
// file. The program's own records (window colours and layout, plots, registers) are what the
// file holds, as a user's file would.
#pragma once

#include <QString>

namespace vdk::test {

inline constexpr const char* kSampleWindowFile = "uhf-band.swp";

// Writes `out` from the samples in `samples`; false with the reason when it cannot. Needs a
// QApplication (any platform) and the libraries in `libraryFolder`.
bool WriteSampleWindow(const QString& samples, const QString& out, const QString& libraryFolder,
                       QString& reason);

}  // namespace vdk::test
