/*
 * Loads shared libraries by explicit path and looks up their exports, turning failures into
 * `BindError`. A `SharedLibrary` owns at most one handle, which it releases on a reload or on
 * destruction. Without a folder, the library is sought beside the running executable.
 */
#include <dlfcn.h>
#include <platform/binding.h>
#include <unistd.h>

#include <climits>

namespace platform {

std::string ProgramFolder() {
  char buf[PATH_MAX];
  // readlink adds no terminator, so the string is built from the returned count.
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string path(buf, static_cast<size_t>(n));
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

SharedLibrary::~SharedLibrary() {
  close();
}

void SharedLibrary::close() {
  if (handle_) dlclose(handle_);
  handle_ = nullptr;
}

void SharedLibrary::load(const std::string& fileName, const std::string& folder) {
  // The old library goes first: after a failed load nothing is loaded, and `fileName_` already
  // names the new file.
  close();
  fileName_ = fileName;
  const std::string path = (folder.empty() ? ProgramFolder() : folder) + "/" + fileName;
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* e = dlerror();
    throw BindError(fileName, {}, "cannot load " + fileName + ": " + (e ? e : "unknown error"));
  }
}

void* SharedLibrary::symbol(const char* name) const {
  if (!handle_) throw BindError(fileName_, name, fileName_ + " is not loaded");
  dlerror();
  void* p = dlsym(handle_, name);
  if (!p) throw BindError(fileName_, name, fileName_ + " has no export " + name);
  return p;
}

std::string TestLoadLibrary(const std::string& fileName, const std::string& folder) {
  try {
    SharedLibrary lib;
    lib.load(fileName, folder);
    auto vbLoad = reinterpret_cast<void (*)()>(lib.symbol("VbLoad"));
    // Runs while `lib` is in scope; the handle is closed on return, and an empty text means
    // success.
    vbLoad();
    return {};
  } catch (const BindError& e) {
    return e.what();
  }
}

}  // namespace platform
