// The command link to the instrument: lines and queries with the error-code suffix, the file
// commands, definite-length blocks both ways and the catalogs. It is also the SCPI file channel.
#pragma once

#include <platform/files.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_channel.h"
#include "reply_reader.h"
#include "transport.h"

namespace kxscpi {

// Appended to a query (and sent after an uploaded block): the reply line then ends with ";"
// and the instrument's error code.
inline constexpr std::string_view kErrorQuerySuffix = ";*WAI;:SYST:ERR:CODE?";

// Bounds of a recursive folder listing.
inline constexpr int kMaxFolderDepth = 32;
inline constexpr size_t kMaxTreeEntries = 32767;
// A catalog reply longer than this is not collected further (its entries so far are kept).
inline constexpr size_t kMaxCatalogText = 4 * 1024 * 1024;

class ScpiLink final : public FileChannel {
 public:
  explicit ScpiLink(std::unique_ptr<Transport> transport);
  ~ScpiLink() override;
  ScpiLink(const ScpiLink&) = delete;
  ScpiLink& operator=(const ScpiLink&) = delete;

  // The file channel.
  bool isConnected() const override { return connected_; }
  KXSCPI_FILE_CHANNEL_OVERRIDES

  // Sends text and a line feed. A connection found reset is opened again once and the line
  // sent again.
  [[nodiscard]] Status sendLine(std::string_view text);

  struct Reply {
    Status status = kFailed;
    std::optional<std::string> text;  // the reply before its error code
  };
  // Sends the command with the error-code suffix and reads the reply line. A non-zero or
  // unreadable error code gives status 2 with the reply still returned. Lines without an error
  // code are no answer and are passed over.
  [[nodiscard]] Reply query(std::string_view command, int32_t timeoutMs);

  // Reads a definite-length block that an earlier command requested into a local file.
  [[nodiscard]] Status receiveBlock(const std::string& local, int32_t timeoutMs);
  // Reads one block into the writer (committed on success), or drops it without one.
  [[nodiscard]] Status receiveInto(platform::files::AtomicFileWriter* writer, int32_t timeoutMs);
  // Sends "command" (with ` "name"` when given) and reads the block it returns.
  [[nodiscard]] Status getBlock(std::string_view command, const std::string* name,
                                const std::string& local, int32_t timeoutMs);
  // Sends a local file as a block after "command" (with ` "name",` when given).
  [[nodiscard]] Status putBlock(std::string_view command, const std::string* name,
                                const std::string& local, int32_t timeoutMs);
  // The program's lock commands (`SYST:SET:LOCK? "name"`, `SYST:SET:LOCK`, `SYST:SET:UNLOCK`)
  // name a file of the current folder: a name the instrument pads is put in as it knows it.
  // Every other command comes back as it is.
  std::string withKnownFileName(std::string_view command) const;
  // Sends `command "name"` and checks the instrument's error code.
  [[nodiscard]] Status nameCommand(std::string_view command, const std::string& name);

  // A list catalog (only its file command).
  [[nodiscard]] Status startFindList(std::string_view command, CatalogSummary& summary);
  [[nodiscard]] Status findInList(std::string_view command, const std::string& name, bool& found,
                                  bool& isDirectory);

  struct FolderListing {
    Status status = kFailed;
    int16_t listStatus = 1;
    int16_t entryCount = 0;
  };
  // Lists parent\folder and every folder below it into the catalog.
  [[nodiscard]] FolderListing getFolder(const std::string& parent, const std::string& folder);

  void close();
  void markDown() { connected_ = false; }
  int32_t timeoutMs() const { return timeoutMs_; }
  void setProgressSink(std::atomic<int32_t>* progress) { progress_ = progress; }
  // A flag another thread may raise to stop the block in hand after its current piece: the
  // local file is left untouched and the connection is opened afresh, so that the rest of the
  // block cannot be taken for replies.
  void setCancelFlag(std::atomic<bool>* cancel) { cancel_ = cancel; }
  const std::vector<FileProps>& catalog() const { return catalog_; }

 private:
  [[nodiscard]] Reply readReply(int32_t timeoutMs);
  [[nodiscard]] Status errorCheckAfter(Status sendStatus);
  // The status of a line that answers an error query alone (a bare code).
  [[nodiscard]] Status codeLineStatus(const std::string& line);
  [[nodiscard]] Status readCatalogReply(std::string_view command, CatalogKind kind,
                                        ParsedCatalog& parsed);
  [[nodiscard]] Status readCatalog(std::string_view fileCommand, bool withFolders,
                                   CatalogSummary& summary);
  [[nodiscard]] Status findIn(std::string_view listCommand, const std::string& name, bool& found,
                              bool& isDirectory);
  size_t listFolder(const std::string& parent, const std::string& folder, int depth,
                    Status& status);
  // The name the instrument knows a file of the current folder by: a name of the last catalog
  // that the instrument padded with blanks is sent with them (the catalog shows it without).
  std::string knownName(const std::string& name) const;
  // Forgets the bytes buffered or waiting on the connection before a command is sent (and the
  // rest of a line that the drop cut).
  void dropStale();
  void setProgress(int32_t percent);
  bool cancelRequested() const { return cancel_ && cancel_->load(); }
  // Drops the connection and opens it again; false (link down) when that fails.
  bool reopen();

  std::unique_ptr<Transport> transport_;
  ReplyReader reader_;
  std::string address_;
  uint16_t port_ = 0;
  bool connected_ = false;
  int32_t timeoutMs_ = 0;
  std::string directory_;   // the current folder last set, restored after a reopen
  bool reopening_ = false;  // a reopen restores the folder: no second reopen inside it
  std::vector<FileProps> catalog_;
  int32_t cursor_ = 0;
  std::atomic<int32_t>* progress_ = nullptr;
  std::atomic<bool>* cancel_ = nullptr;
};

}  // namespace kxscpi
