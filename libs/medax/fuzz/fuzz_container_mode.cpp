// The read of one fuzz target of fuzz_container.cpp (FUZZ_GENERIC_SKIP, given per target: the
// generic composite skip, else a bare dataset), which the targets share compiled once.
extern const bool kFuzzGenericSkip;
const bool kFuzzGenericSkip = FUZZ_GENERIC_SKIP;
