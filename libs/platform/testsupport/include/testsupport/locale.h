// A comma-decimal locale for the scope of a test: proves that number text in files and SCPI does
// not follow the user's locale. Sets the C library's locale and the C++ global locale, and puts
// back both at the end.
//
//   vdk::test::CommaDecimalLocale locale;
//   ASSERT_TRUE(locale.active());
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <locale>
#include <stdexcept>
#include <string>

namespace vdk::test {

class CommaDecimalLocale {
 public:
  static constexpr const char* kName = "de_DE.UTF-8";

  CommaDecimalLocale() : savedCxx_(std::locale()) {
    if (const char* c = std::setlocale(LC_ALL, nullptr)) savedC_ = c;
    try {
      std::locale::global(std::locale(kName));
    } catch (const std::runtime_error&) {
      return;
    }
    if (!std::setlocale(LC_ALL, kName)) return;
    active_ = std::strcmp(std::localeconv()->decimal_point, ",") == 0;
  }
  ~CommaDecimalLocale() {
    std::locale::global(savedCxx_);
    std::setlocale(LC_ALL, savedC_.c_str());
  }
  CommaDecimalLocale(const CommaDecimalLocale&) = delete;
  CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

  // Success when the locale is in force with a decimal comma; else why not.
  ::testing::AssertionResult active() const {
    if (active_) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the locale " << kName
           << " is missing or has no decimal comma (scripts/setup generates it)";
  }

 private:
  std::string savedC_ = "C";
  std::locale savedCxx_;
  bool active_ = false;
};

}  // namespace vdk::test
