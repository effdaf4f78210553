// A comma-decimal locale for the tests that prove numbers in files, commands and item texts do
// not follow the C library's or Qt's locale.
#pragma once

#include <QLocale>
#include <clocale>
#include <string>

namespace vdk::test {

// While alive, the C library's locale and Qt's default locale are German. `active` is false when
// the locale is missing (scripts/setup generates de_DE.UTF-8).
class GermanLocale {
 public:
  GermanLocale() : saved_(std::setlocale(LC_ALL, nullptr)) {
    active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  }
  ~GermanLocale() {
    std::setlocale(LC_ALL, saved_.c_str());
    QLocale::setDefault(savedQt_);
  }
  GermanLocale(const GermanLocale&) = delete;
  GermanLocale& operator=(const GermanLocale&) = delete;

  bool active = false;

 private:
  std::string saved_;
  QLocale savedQt_;
};

}  // namespace vdk::test
