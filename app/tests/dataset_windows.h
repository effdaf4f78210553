// The main window over a test workspace with the real dataset library: datasets open into sweep
// windows as File > Open opens them, each window the active one.
#pragma once

#include "forms/present/tests/dataset_forms.h"
#include "program/MfMain.h"

namespace vdk::test {

struct DatasetWindows : DatasetWindowsIn<MfMain> {
  using DatasetWindowsIn::DatasetWindowsIn;
};

}  // namespace vdk::test
