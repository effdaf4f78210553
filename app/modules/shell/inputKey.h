// The inputs a kept result was formed from, as bytes: each use adds the inputs as they are now
// and they are compared with the kept ones as they come, so an unchanged key costs one pass over
// them and no copy. A result is kept only as long as its key stays the same.
#pragma once

#include <QString>
#include <cstddef>
#include <cstring>
#include <string>

namespace vdk {

class InputKey {
 public:
  // Starts adding the inputs of a new use.
  void begin() {
    at_ = 0;
    same_ = true;
  }
  void add(const void* bytes, size_t size) {
    const auto* p = static_cast<const char*>(bytes);
    if (same_ && size <= kept_.size() - at_ && std::memcmp(kept_.data() + at_, p, size) == 0) {
      at_ += size;
      return;
    }
    if (same_) {
      same_ = false;
      kept_.resize(at_);
    }
    kept_.append(p, size);
    at_ += size;
  }
  // A value's bytes (whole records or locals: never a reference into a packed record's field).
  template <class T>
  void addValue(const T& value) {
    add(&value, sizeof value);
  }
  void addText(const QString& text) {
    addValue(text.size());
    add(text.constData(), static_cast<size_t>(text.size()) * sizeof(QChar));
  }
  // True when the inputs added since begin() are the kept ones; they are kept from now on.
  bool end() {
    if (same_ && at_ != kept_.size()) {
      same_ = false;
      kept_.resize(at_);
    }
    return same_;
  }
  // Forgets the kept inputs: the next use differs.
  void clear() {
    kept_.clear();
    kept_.shrink_to_fit();
  }

 private:
  std::string kept_;
  size_t at_ = 0;
  bool same_ = true;
};

}  // namespace vdk
