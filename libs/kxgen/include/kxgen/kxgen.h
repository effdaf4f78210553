// The public door of libkxgen: general helpers shared by every deliverable, listed once.
//
// Memory and ownership at a glance:
//  - Elements blocks (GenElems) are owned by whoever holds the handle variable; GenElemsFree
//    releases them. A lock gives a stable address until the matching unlock.
//  - Functions that return text return a new automation string (platform/autostr.h) that the
//    caller frees with AutoStrFree, unless the comment says otherwise.
//  - No export throws; failures come back as the documented status (kxgen/status.h) or empty
//    result.
#pragma once

#include <kxgen/status.h>
#include <platform/export.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Handle of one elements block; 0 means "no block".
typedef uint32_t GenElems;

// A byte cursor bounded by its buffer. `next` is the next byte to read, `end` one past the last
// byte. A reader that would pass `end` consumes nothing, returns 0 (or an empty text) and sets
// `failed` to 1; `failed` is never cleared by a reader, so a run of reads can be checked once.
typedef struct GenCursor {
  const uint8_t* next;
  const uint8_t* end;
  int32_t failed;
} GenCursor;

#pragma pack(push, 4)
// An open binary file seen through a window [base, base + length) (length <= 0: to the end).
// Owned by the caller; `path` is an automation string that the view replaces on every successful
// open and that the caller frees (AutoStrFree) when it drops the record.
typedef struct GenFileView {
  char* path;
  int32_t descriptor;  // -1 when closed
  int16_t reserved;
  int16_t padding;
  int32_t base;
  int32_t length;
} GenFileView;

typedef struct GenPoint {
  double x;
  double y;
} GenPoint;

// The point table of GenStinemanInterpolation: `count` valid points (2 to 1000), x strictly
// increasing; entries behind count belong to the record but are not used.
typedef struct GenStinemanTable {
  int16_t reserved;
  uint16_t count;
  GenPoint points[1000];
} GenStinemanTable;
#pragma pack(pop)

// What GenFileSaveDlg hands to the program's dialog. All pointers stay valid during the call only.
// `filter` is the caller's "description|pattern|description|pattern|" text, also split into
// `filterCount` descriptions and patterns. The three rule functions keep the name field in step
// with the file type; each returns a new automation string that the dialog frees (AutoStrFree).
typedef struct GenSaveDialogRequest {
  uintptr_t owner;
  const char* title;
  const char* filter;
  int32_t filterCount;
  const char* const* filterDescriptions;
  const char* const* filterPatterns;
  int16_t filterIndex;  // counts from 1
  int32_t flags;
  const char* helpFile;
  int16_t helpContext;
  const char* initialFolder;  // NULL or empty: the dialog's own choice
  const char* initialName;    // never NULL

  // Lower-cased extension of filter `index` (from 1), without the dot; "" when it has none.
  char* (*filterExtension)(const char* filter, int32_t index);
  // New name-field text after the user picked filter `index`: name, ".", extension, lower case.
  char* (*nameForFilter)(const char* nameField, const char* filter, int32_t index);
  // On OK: NULL when the name is accepted as it stands; else the name to put into the field
  // (lower-cased name with the current filter's extension), after which OK is accepted.
  char* (*confirmName)(const char* nameField, const char* filter, int32_t index);
} GenSaveDialogRequest;

// Windowing services that only the program can give; the library never links a GUI toolkit.
// Any member may be NULL.
typedef struct GenUiHooks {
  // Dispatches at most one pending event; returns non-zero when one was dispatched.
  int32_t (*doEvents)(void);
  // The window at screen point (x, y), or 0.
  uintptr_t (*windowFromPoint)(int32_t x, int32_t y);
  // Shows the save dialog; returns the chosen path as a new automation string of 8-bit bytes
  // (freed by the library), or NULL on cancel. *filterIndex starts as request->filterIndex and
  // receives the file type chosen at the end (from 1).
  char* (*fileSaveDialog)(const GenSaveDialogRequest* request, int32_t* filterIndex);
} GenUiHooks;

#ifdef __cplusplus
}
static_assert(sizeof(GenStinemanTable) == 16004, "point table layout");
static_assert(offsetof(GenStinemanTable, points) == 4, "point table layout");
static_assert(offsetof(GenFileView, descriptor) == sizeof(char*), "file view layout");
static_assert(sizeof(GenFileView) == sizeof(char*) + 16, "file view layout");
#endif

// clang-format off
#define KXGEN_EXPORTS(X)                                                                          \
  /* Does nothing: the program calls it to test that the library loads. */                       \
  X(void, VbLoad, (void))                                                                         \
  /* The library's version "a.b.c.d": a static text, not freed. */                               \
  X(const char*, VbVersion, (void))                                                               \
                                                                                                  \
  /* Elements blocks. Statuses: 0 success, -1 failure. The holder of *handle frees the block. */  \
  X(int16_t, GenElemsAlloc, (GenElems* handle, int32_t count, int16_t elementSize, int16_t keep)) \
  X(int16_t, GenElemsAllocDbl, (GenElems* handle, int32_t count, int16_t keep))                   \
  /* Frees the block (if any) and sets *handle to 0. */                                           \
  X(void, GenElemsFree, (GenElems* handle))                                                       \
  /* Address of the first element, valid until GenElemsUnlock; NULL on failure. Nobody frees. */ \
  X(void*, GenElemsLock, (GenElems* handle))                                                      \
  X(void, GenElemsUnlock, (GenElems* handle))                                                     \
  /* Refuses (-1) a copy that would pass the end of either block. */                            \
  X(int16_t, GenElemsCopy, (GenElems* source, GenElems* dest, int32_t count, int16_t elementSize)) \
  /* One element under a short lock; outside the block or without one: 0, and no store. */       \
  X(int32_t, GenElemsLongGet, (GenElems* handle, int32_t index))                                  \
  X(void, GenElemsLongSet, (GenElems* handle, int32_t index, int32_t value))                      \
  X(double, GenElemsDblGet, (GenElems* handle, int32_t index))                                    \
  X(void, GenElemsDblSet, (GenElems* handle, int32_t index, double value))                        \
                                                                                                  \
  /* File views. Statuses: 0 ok, 2 read error, 3 write error, 10 disk full. */                    \
  /* Open: 0 or -1; the view owns view->path (caller frees it with AutoStrFree when done). */     \
  X(int32_t, GenFvOpen, (GenFileView* view, const char* path, const char* mode))                  \
  X(int32_t, GenFvClose, (GenFileView* view, const char* path))                                   \
  X(int32_t, GenFvSeek, (GenFileView* view, int32_t offset, int32_t origin))                      \
  X(int32_t, GenFvSeekFile, (GenFileView* view, int32_t offset, int32_t origin))                  \
  X(int32_t, GenFvTell, (GenFileView* view))                                                      \
  X(int32_t, GenFvTellFile, (GenFileView* view))                                                  \
  X(int32_t, GenFvReadBytes, (GenFileView* view, void* buffer, int32_t count, int16_t* status))   \
  X(int32_t, GenFvWriteBytes, (GenFileView* view, const void* data, int32_t count, int16_t* status)) \
  X(int16_t, GenReadBytes, (GenFileView* view, void* buffer, int32_t count))                      \
  X(int16_t, GenWriteBytes, (GenFileView* view, const void* data, int32_t count))                 \
  X(int16_t, GenReadOneByteInt, (GenFileView* view, int32_t* value))                              \
  X(int16_t, GenReadTwoByteInt, (GenFileView* view, int32_t* value))                              \
  X(int16_t, GenWriteOneByteInt, (GenFileView* view, int32_t value))                              \
                                                                                                  \
  /* Big-endian field readers over a bounded cursor (see GenCursor). */                           \
  X(int16_t, GenGetUnsigned1Byte, (GenCursor* cursor))                                            \
  X(int16_t, GenGetSigned1Byte, (GenCursor* cursor))                                              \
  X(int32_t, GenGetUnsigned2Byte, (GenCursor* cursor))                                            \
  /* Low 16 bits hold the signed value. */                                                        \
  X(int32_t, GenGetSigned2Byte, (GenCursor* cursor))                                              \
  X(uint32_t, GenGetUnsigned4Byte, (GenCursor* cursor))                                           \
  X(int32_t, GenGetSigned4Byte, (GenCursor* cursor))                                              \
  /* Writes the 3-byte decimal float as "<mantissa>E<exponent>" into text (12 bytes). */          \
  X(void, GenGetFloatString, (GenCursor* cursor, char* text))                                     \
  X(double, GenGetDouble, (GenCursor* cursor))                                                    \
  X(double, GenGetDouble8Byte, (GenCursor* cursor))                                               \
  /* Copies count bytes, no terminator added. */                                                  \
  X(void, GenGetDigits, (GenCursor* cursor, char* out, int16_t count))                            \
  /* Decoders of a binary automation string (AutoStrAllocBytes); its byte length bounds the */    \
  /* read, and a string too short gives 0. */                                                     \
  X(int16_t, GenBinStrToByte, (const char* bytes))                                                \
  X(int32_t, GenBinStrToUint, (const char* bytes))                                                \
  X(uint32_t, GenBinStrToUlong, (const char* bytes))                                              \
  X(float, GenBinStrToSingle, (const char* bytes))                                                \
                                                                                                  \
  /* Dates: automation dates (days since 30 Dec 1899, time as fraction). */                       \
  X(double, GenCDTTD, (int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute,    \
                       int32_t second))                                                           \
  X(double, GenStrToDateC, (const char* date, const char* time))                                  \
  X(double, GenStrToDate, (const char* date, const char* time))                                   \
  X(double, GenPngStrToDateC, (const char* text))                                                 \
  /* The formatters write into the caller's buffer and return the length written; a date */       \
  /* outside the automation date range writes "" and returns 0. */                                \
  X(int32_t, GenDateShortDate, (double date, char* out, int32_t size))                            \
  X(int32_t, GenDateLongTime, (double date, char* out, int32_t size))                             \
  /* out holds 7 bytes. */                                                                        \
  X(int32_t, GenDate_HHMMSS, (double date, char* out))                                            \
  /* out holds 9 bytes. */                                                                        \
  X(int32_t, GenDate_YYYYMMDD, (double date, char* out))                                          \
                                                                                                  \
  /* Strings. The returned automation string is the caller's; when old is not NULL the string */ \
  /* it held is freed and *old holds the new one (the same string as the result: free once). */   \
  /* wide 0: the raw bytes; wide non-zero: UTF-16 converted from Windows-1252. */                 \
  X(char*, GenCtoBstrLen, (const char* text, char** old, int32_t length, int32_t wide))           \
  X(char*, GenCtoBstr, (const char* text, char** old, int32_t wide))                              \
  /* Into buffer, or a new buffer that the caller frees with GenCstrFree when buffer is NULL. */  \
  /* NULL when a wide character has no 8-bit form (a given buffer then holds ""). */              \
  X(char*, GenBtoCstr, (const char* bstr, char* buffer, int32_t wide))                            \
  X(void, GenCstrFree, (char* text))                                                              \
  /* path: NUL-terminated 8-bit text. Stores four new automation strings that the caller */     \
  /* frees; the variables' old values are not freed. */                                         \
  X(void, GenSplitPath, (const char* path, char** drive, char** folder, char** name, char** ext)) \
                                                                                                  \
  /* Files, windows and memory. */                                                                \
  /* Runs the program's dialog (GenUiHooks). The chosen path, with the extension of the chosen */ \
  /* file type added when it has none, as a new automation string (caller frees); NULL on */      \
  /* cancel or when the program registered no dialog. */                                        \
  X(char*, GenFileSaveDlg, (uintptr_t owner, const char* title, const char* filter,               \
                            int16_t filterIndex, int32_t flags, const char* helpFile,             \
                            int16_t helpContext, const char* initialFolder,                       \
                            const char* initialName))                                             \
  X(int32_t, GenFileDateAndTime, (const char* path, int16_t* year, int16_t* month, int16_t* day,  \
                                  int16_t* hour, int16_t* minute, int16_t* second))               \
  /* 0 read, 1 bad block, 2 cannot open, 3 fewer bytes read. */                                   \
  X(int32_t, GenLdFile, (GenElems block, const char* path, int32_t length))                       \
  /* 0 copied, 1 bad block or out of range. */                                                   \
  X(int16_t, GenVbStrToGlobal, (GenElems block, int32_t offset, const char* bytes, int32_t count)) \
  /* Both go through GenUiHooks; without them they do nothing and return 0. */                  \
  X(int32_t, GenDoEvents, (void))                                                                 \
  X(uintptr_t, GenWindowFromPoint, (int32_t x, int32_t y))                                        \
  /* Registers the program's windowing services (copied); NULL removes them. */                   \
  X(void, GenSetUiHooks, (const GenUiHooks* hooks))                                               \
                                                                                                  \
  /* Numbers. */                                                                                  \
  X(int32_t, GenSwapBits, (int32_t value))                                                        \
  X(int32_t, GenPower2GE, (int32_t n))                                                            \
  X(double, GenMultiple, (double value, double step))                                             \
                                                                                                  \
  /* Scrambler: both return a new automation string that the caller frees. */                     \
  X(char*, GenEncrypt, (const char* bytes, int32_t count))                                        \
  X(char*, GenDecrypt, (const char* text, int32_t length))                                        \
                                                                                                  \
  /* Adds 1201 resampled values to output[0..1200]; 0, or non-zero for a bad table (output */     \
  /* untouched). */                                                                               \
  X(int32_t, GenStinemanInterpolation, (double start, double stop, const GenStinemanTable* table, \
                                        double* output))
// clang-format on

VDK_DECLARE_EXPORTS(KXGEN_EXPORTS)
