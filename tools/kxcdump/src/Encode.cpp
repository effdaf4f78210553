#include "Encode.h"

#include <platform/text.h>

#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <sstream>

#include "Serialization/File.h"
#include "Serialization/Skip.h"

namespace kxcdump {

namespace ser = Sys::Serialization;

namespace {

class Encoder {
 public:
  explicit Encoder(ser::Destination& d) : d_(d) {}

  void document(const Json& doc) {
    if (doc.kind != Json::Kind::Object) fail("document", "expected an object");
    d_.writeTypeCode(ser::kCodeString);
    d_.write(eightBit(doc.find("magic"), "magic", ser::kFileMagic));
    d_.writeTypeCode(ser::kCodeString);
    d_.write(eightBit(doc.find("creator"), "creator", ""));
    const Json* root = doc.find("root");
    if (!root) fail("root", "missing");
    d_.writeTypeCode(ser::kCodeComposite);
    members(*root, "root");
  }

 private:
  [[noreturn]] static void fail(const std::string& where, const std::string& what) {
    throw EncodeError(where + ": " + what);
  }

  std::string eightBit(const Json* v, const std::string& where, const std::string& fallback) {
    if (!v) return fallback;
    if (v->kind != Json::Kind::String) fail(where, "expected a text");
    size_t bad = 0;
    auto text = platform::text::Utf8ToCp1252(v->text, &bad);
    if (!text) fail(where, "character at byte " + std::to_string(bad) + " has no 8-bit form");
    return *text;
  }

  static bool isInteger(const Json& v) {
    return v.kind == Json::Kind::Number && v.text.find_first_of(".eE") == std::string::npos;
  }

  int64_t signedInt(const Json& v, const std::string& where, int64_t lo, int64_t hi) {
    int64_t x = 0;
    if (isInteger(v)) {
      const auto r = std::from_chars(v.text.data(), v.text.data() + v.text.size(), x);
      if (r.ec == std::errc() && r.ptr == v.text.data() + v.text.size() && x >= lo && x <= hi)
        return x;
    }
    fail(where, "expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
  }

  uint64_t unsignedInt(const Json& v, const std::string& where, uint64_t hi) {
    uint64_t x = 0;
    if (isInteger(v) && v.text[0] != '-') {
      const auto r = std::from_chars(v.text.data(), v.text.data() + v.text.size(), x);
      if (r.ec == std::errc() && r.ptr == v.text.data() + v.text.size() && x <= hi) return x;
    }
    fail(where, "expected an integer from 0 to " + std::to_string(hi));
  }

  template <class F, class Bits>
  F real(const Json& v, const std::string& where, Bits quietNaN) {
    if (v.kind == Json::Kind::Number) {
      F x{};
      const auto r = std::from_chars(v.text.data(), v.text.data() + v.text.size(), x);
      if (r.ec == std::errc() && r.ptr == v.text.data() + v.text.size()) return x;
      fail(where, "number out of range: " + v.text);
    }
    if (v.kind == Json::Kind::String) {
      if (v.text == "Infinity") return std::numeric_limits<F>::infinity();
      if (v.text == "-Infinity") return -std::numeric_limits<F>::infinity();
      if (v.text == "NaN") return std::bit_cast<F>(quietNaN);
      if (v.text.rfind("NaN:", 0) == 0) {
        Bits bits = 0;
        const char* first = v.text.data() + 4;
        const char* last = v.text.data() + v.text.size();
        const auto r = std::from_chars(first, last, bits, 16);
        if (r.ec == std::errc() && r.ptr == last && first != last) return std::bit_cast<F>(bits);
      }
    }
    fail(where, "expected a number, \"Infinity\", \"-Infinity\", \"NaN\" or \"NaN:<hex>\"");
  }

  std::string hexBytes(const Json& v, const std::string& where) {
    if (v.kind != Json::Kind::String || v.text.size() % 2 != 0)
      fail(where, "expected an even number of hex digits");
    std::string out;
    out.reserve(v.text.size() / 2);
    for (size_t k = 0; k < v.text.size(); k += 2) {
      unsigned b = 0;
      const auto r = std::from_chars(v.text.data() + k, v.text.data() + k + 2, b, 16);
      if (r.ec != std::errc() || r.ptr != v.text.data() + k + 2)
        fail(where, "expected an even number of hex digits");
      out += static_cast<char>(b);
    }
    return out;
  }

  int typeCode(const Json* v, const std::string& where) {
    if (!v) fail(where, "missing");
    const auto code = static_cast<int>(unsignedInt(*v, where, ser::kCodeBlob));
    return code;
  }

  void members(const Json& list, const std::string& where) {
    if (list.kind != Json::Kind::Array) fail(where, "expected a list of members");
    for (size_t k = 0; k < list.items.size(); ++k) {
      const Json& m = list.items[k];
      const std::string at = where + "[" + std::to_string(k) + "]";
      if (m.kind != Json::Kind::Object) fail(at, "expected {\"id\", \"type\", \"value\"}");
      const Json* id = m.find("id");
      if (!id) fail(at + ".id", "missing");
      const auto idByte = static_cast<unsigned char>(unsignedInt(*id, at + ".id", 254));
      const int code = typeCode(m.find("type"), at + ".type");
      const Json* v = m.find("value");
      if (!v) fail(at + ".value", "missing");
      d_.write(idByte);
      d_.writeTypeCode(code);
      value(code, *v, at + ".value");
    }
    d_.write(static_cast<unsigned char>(ser::kEndOfComposite));
  }

  void value(int code, const Json& v, const std::string& where) {
    switch (code) {
      case ser::kCodeBool:
        if (v.kind == Json::Kind::Bool)
          d_.write(static_cast<unsigned char>(v.boolean ? 1 : 0));
        else
          d_.write(static_cast<unsigned char>(unsignedInt(v, where, 255)));
        return;
      case ser::kCodeChar:
        d_.write(static_cast<char>(static_cast<unsigned char>(signedInt(v, where, -128, 255))));
        return;
      case ser::kCodeUChar:
        d_.write(static_cast<unsigned char>(unsignedInt(v, where, 255)));
        return;
      case ser::kCodeWChar:
        d_.write(static_cast<char16_t>(unsignedInt(v, where, 0xFFFF)));
        return;
      case ser::kCodeInt16:
        d_.write(static_cast<int16_t>(signedInt(v, where, INT16_MIN, INT16_MAX)));
        return;
      case ser::kCodeUInt16:
        d_.write(static_cast<uint16_t>(unsignedInt(v, where, UINT16_MAX)));
        return;
      case ser::kCodeInt:
      case ser::kCodeLong:
        d_.write(static_cast<int32_t>(signedInt(v, where, INT32_MIN, INT32_MAX)));
        return;
      case ser::kCodeUInt:
      case ser::kCodeULong:
      case ser::kCodeEnum:
        d_.write(static_cast<uint32_t>(unsignedInt(v, where, UINT32_MAX)));
        return;
      case ser::kCodeInt64:
        d_.write(static_cast<int64_t>(signedInt(v, where, INT64_MIN, INT64_MAX)));
        return;
      case ser::kCodeUInt64:
        d_.write(static_cast<uint64_t>(unsignedInt(v, where, UINT64_MAX)));
        return;
      case ser::kCodeFloat:
        d_.write(real<float>(v, where, uint32_t{0x7FC00000}));
        return;
      case ser::kCodeDouble:
      case ser::kCodeLongDouble:
        d_.write(real<double>(v, where, uint64_t{0x7FF8000000000000}));
        return;
      case ser::kCodeString:
      case ser::kCodeBlob:
        d_.write(hexBytes(v, where));
        return;
      case ser::kCodeWString:
        if (v.kind == Json::Kind::String) {
          d_.write(v.text);  // the UTF-8 bytes as they are
        } else if (v.kind == Json::Kind::Object && v.find("hex")) {
          d_.write(hexBytes(*v.find("hex"), where + ".hex"));
        } else {
          fail(where, "expected a text or {\"hex\": ...}");
        }
        return;
      case ser::kCodeComposite:
        members(v, where);
        return;
      case ser::kCodeCollection:
        collection(v, where);
        return;
      case ser::kCodePair:
        pair(v, where);
        return;
      default:
        fail(where, "unknown type " + std::to_string(code));
    }
  }

  void collection(const Json& v, const std::string& where) {
    const Json* items = v.kind == Json::Kind::Object ? v.find("items") : nullptr;
    if (!items || items->kind != Json::Kind::Array)
      fail(where, "expected {\"elem\": <type>, \"items\": [...]}");
    // Any byte may stand for the element code of an empty collection.
    const Json* elemCode = v.find("elem");
    if (!elemCode) fail(where + ".elem", "missing");
    const int elem = static_cast<int>(unsignedInt(*elemCode, where + ".elem", 255));
    if (items->items.size() > std::numeric_limits<uint32_t>::max()) fail(where, "too many items");
    d_.write(static_cast<uint32_t>(items->items.size()));
    d_.writeTypeCode(elem);
    for (size_t k = 0; k < items->items.size(); ++k)
      value(elem, items->items[k], where + ".items[" + std::to_string(k) + "]");
  }

  void pair(const Json& v, const std::string& where) {
    if (v.kind != Json::Kind::Array || v.items.size() != 2)
      fail(where, "expected [[type, value], [type, value]]");
    for (size_t k = 0; k < 2; ++k) {
      const Json& half = v.items[k];
      const std::string at = where + "[" + std::to_string(k) + "]";
      if (half.kind != Json::Kind::Array || half.items.size() != 2)
        fail(at, "expected [type, value]");
      const int code = typeCode(&half.items[0], at + "[0]");
      d_.writeTypeCode(code);
      value(code, half.items[1], at + "[1]");
    }
  }

  ser::Destination& d_;
};

}  // namespace

void EncodeContainer(const Json& document, ser::Destination& destination) {
  Encoder(destination).document(document);
}

void EncodeFile(const Json& document, const std::filesystem::path& file) {
  ser::FileDestination destination(file, 0);
  EncodeContainer(document, destination);
  destination.commit();
}

std::string EncodeBytes(const Json& document) {
  std::ostringstream out;
  {
    ser::StreamDestination<ser::Binary, ser::Versioned> destination(out, 0);
    EncodeContainer(document, destination);
  }
  return out.str();
}

}  // namespace kxcdump
