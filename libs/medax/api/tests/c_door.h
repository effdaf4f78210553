/* What the plain C program over libmedax's door offers to the C++ tests. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The summed sizes of three records, as C sees them. */
int32_t CDoorRecordBytes(void);
/* DatasetLoadFile's status for the path. */
int16_t CDoorLoad(const char* path);
/* The first trace of the loaded dataset: its point count (-1 on failure) and first and last
 * sample; then everything is freed and unloaded. */
int32_t CDoorFirstTrace(double* first, double* last);
double CDoorDbmToDbuv(double dbm);
/* The length of GetExceptionStringSA's text, -1 on failure. */
int32_t CDoorExceptionTextLength(void);

#ifdef __cplusplus
}
#endif
