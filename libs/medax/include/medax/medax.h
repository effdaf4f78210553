// The public door of libmedax: its flat exports, one list per family, joined here.
//
// Adding a family of exports:
//  1. a header include/medax/exports_<family>.h that defines MEDAX_<FAMILY>_EXPORTS(X), with the
//     records and types its declarations use;
//  2. here, its #include and its list joined into MEDAX_EXPORTS (one line each);
//  3. one source file api/<family>.cpp with the bodies, added in api/CMakeLists.txt with
//     target_sources(medax PRIVATE ...).
// The declarations, the program's binding and the export-list test all follow from MEDAX_EXPORTS.
//
// Status codes (int16_t, written through the first argument): the list and their names are in
// medax/status.h (0 success, 1 failed as a whole, 7 any other error with its text kept, ...).
//
// In-texts are `const char* const*`: the address of a variable holding a NUL-terminated
// Windows-1252 text, or NULL. Out-texts are new UTF-16 automation strings (platform/autostr.h)
// of at most 199 characters, freed by the caller with AutoStrFree; NULL on failure. The records
// that cross the door are those of medax/records.h.
#pragma once

#include <medax/exports_base.h>
#include <medax/exports_calculation.h>
#include <medax/exports_dataset.h>
#include <medax/exports_limittables.h>
#include <medax/exports_plx3.h>
#include <medax/exports_standards.h>
#include <medax/exports_sweepwindow.h>
#include <medax/exports_tables.h>
#include <medax/status.h>
#include <platform/export.h>

#define MEDAX_EXPORTS(X)       \
  MEDAX_BASE_EXPORTS(X)        \
  MEDAX_DATASET_EXPORTS(X)     \
  MEDAX_CALCULATION_EXPORTS(X) \
  MEDAX_SWEEPWINDOW_EXPORTS(X) \
  MEDAX_PLX3_EXPORTS(X)        \
  MEDAX_TABLES_EXPORTS(X)      \
  MEDAX_STANDARDS_EXPORTS(X)   \
  MEDAX_LIMITTABLE_EXPORTS(X)

VDK_DECLARE_EXPORTS(MEDAX_EXPORTS)
