// The dataset kind of one fuzz target of fuzz_dataset_modes.cpp (FUZZ_DATASET_KIND, given per
// target), which the targets share compiled once.
extern const int kFuzzDatasetKind;
const int kFuzzDatasetKind = FUZZ_DATASET_KIND;
