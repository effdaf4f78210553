// A small JSON reader for the encoder: numbers keep their text so that each is converted exactly
// to the type it is stored as.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kxcdump {

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Json {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  std::string text;               // a number's text, or a string's UTF-8 bytes
  std::vector<Json> items;        // an array's values, or an object's values
  std::vector<std::string> keys;  // an object's keys, one per value

  const Json* find(std::string_view key) const;
};

// Parses one JSON value (with nothing but white space around it). JsonError on bad input.
Json ParseJson(std::string_view text);

// Appends s as a JSON string literal (s must be UTF-8).
void AppendJsonString(std::string& out, std::string_view s);

}  // namespace kxcdump
