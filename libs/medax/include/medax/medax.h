// The public door of libmedax: its flat exports, one list per family, joined here.
//
// Adding a family of exports:
//  1. a header include/medax/exports_<family>.h that defines MEDAX_<FAMILY>_EXPORTS(X), with the
//     records and types its declarations use;
//  2. here, its #include and its list joined into MEDAX_EXPORTS (one line each);
//  3. one source file api/<family>.cpp with the bodies, added in api/CMakeLists.txt with
//     target_sources(medax PRIVATE ...).
// The declarations, the program's binding and the export-list test all follow from MEDAX_EXPORTS.
#pragma once

#include <medax/exports_base.h>
#include <platform/export.h>

#include <cstdint>

#define MEDAX_EXPORTS(X) MEDAX_BASE_EXPORTS(X)

VDK_DECLARE_EXPORTS(MEDAX_EXPORTS)
