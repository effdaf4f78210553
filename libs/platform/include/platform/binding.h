// Run-time binding of a library by file name, from the program's own folder, at first use.
//
//   VDK_DEFINE_API(KxgenApi, KXGEN_EXPORTS)      // a struct of function pointers
//   platform::BoundLibrary<KxgenApi> kxgen("libkxgen.so");
//   kxgen.api().GenElemsAlloc(...);              // loads and binds on first call
//
// A missing library or symbol raises BindError naming the library and the symbol.
#pragma once

#include <platform/export.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace platform {

class VDK_EXPORT BindError : public std::runtime_error {
 public:
  BindError(std::string library, std::string symbol, const std::string& what)
      : std::runtime_error(what), library_(std::move(library)), symbol_(std::move(symbol)) {}
  const std::string& library() const { return library_; }
  const std::string& symbol() const { return symbol_; }  // empty when the library itself failed

 private:
  std::string library_;
  std::string symbol_;
};

// The folder that holds the running program.
VDK_EXPORT std::string ProgramFolder();

// One dlopen handle, closed when the object goes.
class VDK_EXPORT SharedLibrary {
 public:
  SharedLibrary() = default;
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Loads folder/fileName (the program folder when folder is empty). Throws BindError.
  void load(const std::string& fileName, const std::string& folder = {});
  // Throws BindError naming the symbol when it is missing.
  void* symbol(const char* name) const;
  bool loaded() const { return handle_ != nullptr; }
  const std::string& fileName() const { return fileName_; }
  void close();

 private:
  void* handle_ = nullptr;
  std::string fileName_;
};

// Loads a library, calls its VbLoad and releases it again: the start-up check of a library.
// Returns an empty text on success, else what failed.
[[nodiscard]] VDK_EXPORT std::string TestLoadLibrary(const std::string& fileName,
                                                     const std::string& folder = {});

template <class Api>
class BoundLibrary {
 public:
  explicit BoundLibrary(std::string fileName, std::string folder = {})
      : fileName_(std::move(fileName)), folder_(std::move(folder)) {}

  // Loads and binds at first use; throws BindError on failure (and tries again next time).
  const Api& api() {
    std::scoped_lock lock(mutex_);
    if (!api_) {
      auto lib = std::make_unique<SharedLibrary>();
      lib->load(fileName_, folder_);
      auto api = std::make_unique<Api>();
      api->bind(*lib);
      lib_ = std::move(lib);
      api_ = std::move(api);
    }
    return *api_;
  }
  bool bound() const { return api_ != nullptr; }
  const std::string& fileName() const { return fileName_; }

 private:
  std::string fileName_;
  std::string folder_;
  std::mutex mutex_;
  std::unique_ptr<SharedLibrary> lib_;
  std::unique_ptr<Api> api_;
};

}  // namespace platform

#define VDK_API_MEMBER_(ret, name, params) ret(*name) params = nullptr;
#define VDK_API_BIND_(ret, name, params) name = reinterpret_cast<ret(*) params>(lib.symbol(#name));

// A struct with one function pointer per export of `list`, and bind() that fills them.
#define VDK_DEFINE_API(Name, list)                                                                \
  struct Name {                                                                                   \
    list(VDK_API_MEMBER_) void bind(const ::platform::SharedLibrary& lib) { list(VDK_API_BIND_) } \
  }
