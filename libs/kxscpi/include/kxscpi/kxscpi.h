// The public door of libkxscpi: its flat exports, listed once.
//
// Conventions of every export that takes `status`: it writes 1 first, then 0 success, 1 failure
// (not connected, no reply, time-out, refused text, local file error), 2 the instrument reported
// an error code (or an unreadable one, or sent a text or nothing at all in place of a requested
// block; after nothing the connection is opened afresh), 3 a reply line reached 1024 bytes (it
// was read to its end and dropped); named in kxscpi/status.h. A null `status` is allowed.
// Instrument-side texts (names, folders, commands) go in as 8-bit (Windows-1252) strings; local
// file paths (`localFile`) are the system's own bytes (UTF-8 on Linux), used as they are. Both
// are passed either by value (`const char*`) or by reference (`const char* const*`, the address
// of a variable that holds the text); null means empty. Texts come out as UTF-16 automation
// strings that the CALLER frees with AutoStrFree; an export that fails returns null. Time-outs
// are milliseconds; reads wait whole seconds of them. Names and command texts that could end a
// string or a command (a double quote in a name, a control byte, an unclosed string) are refused
// before anything is sent. Blocks hold at most 999,999,999 bytes (nine length digits): a larger
// file is refused before anything is sent. In mode 0 the file channel talks to the FTP server on
// port 21 of the instrument's address (the environment variable KXSCPI_FTP_PORT names another
// port, for tests), through libcurl.so.4, which the library loads when a connect in mode 0 first
// needs it; where it cannot, that connect reports KXSCPI_NO_FTP_LIBRARY.
#pragma once

#include <kxscpi/status.h>
#include <platform/export.h>

#include <cstdint>

// clang-format off
#define KXSCPI_EXPORTS(X)                                                                         \
  /* Opens the command link (mode 1: files over it too; 0: files over anonymous FTP) and returns \
     the answer to "*IDN?". Caller frees the result. */                                          \
  X(char16_t*, scpiConnect, (int16_t* status, int16_t mode, const char* address, int16_t port,   \
                             int32_t timeoutMs))                                                 \
  /* 0 when the command link and the file channel are both up (also while another thread's     \
     call holds the link), else 1. Never waits for the link. Nothing to free. */                 \
  X(int16_t, scpiGetConnected, ())                                                               \
  /* Asks "*IDN?" (3000 ms) and the file channel's folder: 0 when both answer. */                \
  X(int16_t, scpiCheckConnection, ())                                                            \
  /* Closes and releases the command link and the file channel. */                              \
  X(void, scpiDisconnect, ())                                                                    \
  /* Sends one command line. In a lock command (SYST:SET:LOCK?, SYST:SET:LOCK, SYST:SET:UNLOCK), \
     and so in the two exports below, a file name that the folder's last catalog showed          \
     without the instrument's blanks is sent with them. */                                       \
  X(void, scpiSend, (int16_t* status, const char* const* command))                               \
  /* Sends the command with the error-code query and returns the reply before the code (link    \
     time-out). Caller frees the result. */                                                      \
  X(char16_t*, scpiSendCommand, (int16_t* status, const char* const* command))                   \
  /* As scpiSendCommand with its own time-out. Caller frees the result. */                       \
  X(char16_t*, scpiSendRecvCommand, (int16_t* status, const char* const* command,                \
                                     int32_t timeoutMs))                                         \
  /* Receives the block that an earlier command requested into a local file. */                 \
  X(void, scpiGetFileFromStream, (int16_t* status, const char* const* localFile,                 \
                                  int32_t timeoutMs))                                            \
  /* The instrument's current folder. Caller frees the result. */                                \
  X(char16_t*, scpiGetCurrentDirectory, (int16_t* status))                                       \
  X(void, scpiSetCurrentDirectory, (int16_t* status, const char* const* directory))              \
  X(void, scpiCreateDirectory, (int16_t* status, const char* const* directory))                  \
  X(void, scpiRemoveDirectory, (int16_t* status, const char* const* directory))                  \
  X(void, scpiRename, (int16_t* status, const char* const* oldName,                              \
                       const char* const* newName))                                              \
  /* Downloads into a temporary file beside the local file, renamed over it on success. */       \
  X(void, scpiGetFile, (int16_t* status, const char* const* instrumentFile,                      \
                        const char* const* localFile, int32_t timeoutMs))                        \
  X(void, scpiPutFile, (int16_t* status, const char* const* localFile,                           \
                        const char* const* instrumentFile, int32_t timeoutMs))                   \
  X(void, scpiRemoveFile, (int16_t* status, const char* const* file))                            \
  /* 1 when the current folder holds the name, else 0 (also without a link, with status 1). */  \
  X(int16_t, scpiFindFile, (int16_t* status, const char* const* name, int16_t* isDirectory))     \
  X(void, scpiStartFindAllFiles, (int16_t* status, int16_t* listStatus, double* usedBytes,       \
                                  double* freeBytes))                                            \
  /* The next catalog entry (name and extension). Caller frees the result. */                    \
  X(char16_t*, scpiGetNextFile, (int16_t* status, int16_t* isDirectory, int16_t* isLast,         \
                                 int16_t* year, int16_t* month, int16_t* day, int16_t* hour,     \
                                 int16_t* minute, int16_t* second))                              \
  /* Lists parent\folder and every folder below it into the catalog (names relative to the     \
     parent); the time-out is not used. */                                                       \
  X(void, scpiGetFolder, (int16_t* status, const char* const* parent, const char* const* folder, \
                          int32_t timeoutMs, int16_t* listStatus, int16_t* entryCount))          \
  X(void, scpiGetActiveDatasetFile, (int16_t* status, const char* const* localFile,              \
                                     int32_t timeoutMs))                                         \
  X(void, scpiPutActiveDatasetFile, (int16_t* status, const char* const* localFile,              \
                                     int32_t timeoutMs))                                         \
  X(void, scpiGetAntennaListFile, (int16_t* status, const char* const* ignored,                  \
                                   const char* const* localFile, int32_t timeoutMs))             \
  X(void, scpiPutAntennaListFile, (int16_t* status, const char* const* localFile,                \
                                   const char* const* ignored, int32_t timeoutMs))               \
  X(void, scpiGetKfactorTableFile, (int16_t* status, const char* const* tableName,               \
                                    const char* const* localFile, int32_t timeoutMs))            \
  X(void, scpiPutKfactorTableFile, (int16_t* status, const char* const* localFile,               \
                                    const char* const* tableName, int32_t timeoutMs))            \
  X(void, scpiGetMemoryListFile, (int16_t* status, const char* const* ignored,                   \
                                  const char* const* localFile, int32_t timeoutMs))              \
  X(void, scpiPutMemoryListFile, (int16_t* status, const char* const* localFile,                 \
                                  const char* const* ignored, int32_t timeoutMs))                \
  X(void, scpiGetSuppressListFile, (int16_t* status, const char* const* ignored,                 \
                                    const char* const* localFile, int32_t timeoutMs))            \
  X(void, scpiPutSuppressListFile, (int16_t* status, const char* const* localFile,               \
                                    const char* const* ignored, int32_t timeoutMs))              \
  X(void, scpiRemoveKfactorTableFile, (int16_t* status, const char* const* tableName))           \
  /* As scpiFindFile over the k-factor tables. */                                                \
  X(int16_t, scpiFindInKfactorTableFiles, (int16_t* status, const char* const* name,             \
                                           int16_t* isDirectory))                                \
  X(void, scpiStartFindAntennaListFiles, (int16_t* status, int16_t* listStatus,                  \
                                          double* usedBytes, double* freeBytes))                 \
  X(void, scpiStartFindKfactorTableFiles, (int16_t* status, int16_t* listStatus,                 \
                                           double* usedBytes, double* freeBytes))                \
  X(void, scpiStartFindMemoryListFiles, (int16_t* status, int16_t* listStatus,                   \
                                         double* usedBytes, double* freeBytes))                  \
  X(void, scpiStartFindSuppressListFiles, (int16_t* status, int16_t* listStatus,                 \
                                           double* usedBytes, double* freeBytes))                \
  /* Percentage of the running file transfer (a block sent or received); without a link 0 and  \
     the status is not written. May be called from another thread during the transfer. */       \
  X(void, scpiGetPutFileProgress, (int16_t* status, int32_t* percentage))                        \
  /* Asks the running block transfer to stop after its current piece: the local file and the   \
     instrument's file stay as they were, the connection is opened afresh (status 1). May be    \
     called from another thread; the next transfer clears the request. */                       \
  X(void, scpiCancelTransfer, ())                                                                \
  /* Service handshake on a connection of its own; returns the collected lines. Caller frees    \
     the result. */                                                                              \
  X(char16_t*, scpiStart, (int16_t* status, const char* address, int16_t port,                   \
                           int32_t timeoutMs))                                                   \
  /* Does nothing: the program calls it to prove that the library loads. */                      \
  X(void, VbLoad, ())                                                                          \
  /* The library's version "a.b.c.d": a static text, not freed. */                             \
  X(const char*, VbVersion, ())
// clang-format on

VDK_DECLARE_EXPORTS(KXSCPI_EXPORTS)
