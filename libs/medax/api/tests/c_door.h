/* What the plain C translation units of the interface tests offer to the C++ tests. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The summed sizes of three records, as C sees them. */
int32_t CDoorRecordBytes(void);

#ifdef __cplusplus
}
#endif
