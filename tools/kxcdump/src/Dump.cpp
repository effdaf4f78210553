/*
 * Turns a serialized container into JSON text in a single forward pass. The public functions
 * differ in the source they read from and all end in Dumper::run(), which checks the file header
 * and then calls members() for the root. From there value() picks the reader for a type code and
 * recurses for composites, collections and pairs. Every read advances the one source and the text
 * grows in out_, so the order of reads has to follow the wire layout. An exception abandons the
 * partial text.
 */
#include "Dump.h"

#include <platform/numtext.h>
#include <platform/text.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <sstream>

#include "Json.h"
#include "Serialization/Codec.h"
#include "Serialization/Errors.h"
#include "Serialization/File.h"
#include "Serialization/Skip.h"

namespace kxcdump {

namespace ser = Sys::Serialization;

namespace {

// JSON has no numbers for infinities or NaN, so these become strings. A NaN whose bits differ from
// quietNaN keeps them in hex, padded to the type's full width: float bits 0x7FC00001 give "NaN:"
// and eight digits, so sign and payload survive.
template <class F, class Bits>
std::string RealText(F v, Bits quietNaN) {
  if (std::isfinite(v)) return platform::numtext::Format(v);
  if (std::isinf(v)) return v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  const auto bits = std::bit_cast<Bits>(v);
  if (bits == quietNaN) return "\"NaN\"";
  std::string text = "\"NaN:";
  platform::numtext::AppendPadded(text, bits, int(sizeof(Bits) * 2), 16);
  return text + "\"";
}

std::string HexText(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out = "\"";
  out.reserve(bytes.size() * 2 + 2);
  // The unsigned type matters: a negative char would shift to a negative index into digits.
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out + "\"";
}

class Dumper {
 public:
  explicit Dumper(ser::Source& s) : s_(s) {}

  std::string run() {
    ser::CheckFileMagic(s_);
    ser::CheckType<std::string>(s_);
    std::string creator;
    s_.read(creator);
    // Consumes the root's type code, which is why members() can start directly at the first member
    // id.
    ser::CheckType<ser::Serializeable>(s_);
    out_ = "{\n  \"magic\": ";
    AppendJsonString(out_, platform::text::Cp1252ToUtf8(ser::kFileMagic));
    out_ += ",\n  \"creator\": ";
    AppendJsonString(out_, platform::text::Cp1252ToUtf8(creator));
    out_ += ",\n  \"root\": ";
    members(1);
    out_ += "\n}\n";
    // out_ is a member, so a plain return would copy it. The move leaves the Dumper fit for one
    // run only.
    return std::move(out_);
  }

 private:
  void newline(int indent) {
    out_ += '\n';
    out_.append(size_t(indent) * 2, ' ');
  }

  template <class T>
  void integer() {
    T v{};
    s_.read(v);
    out_ += std::to_string(v);
  }

  // Reads id, type code and value repeatedly until the end id, which is consumed too. A composite
  // without members gives [].
  void members(int indent) {
    // The input decides how deeply members(), collection() and pair() recurse, so each holds a
    // guard for its own level.
    ser::Source::NestingGuard guard(s_);
    unsigned char id = 0;
    s_.read(id);
    out_ += '[';
    bool any = false;
    while (id != ser::kEndOfComposite) {
      if (any) out_ += ',';
      any = true;
      newline(indent + 1);
      int code = 0;
      s_.readTypeCode(code);
      out_ += "{\"id\": " + std::to_string(id) + ", \"type\": " + std::to_string(code) +
              ", \"value\": ";
      value(code, indent + 1);
      out_ += '}';
      s_.read(id);
    }
    if (any) newline(indent);
    out_ += ']';
  }

  // The element type code is stored once, after the count, so the items are written without codes
  // of their own.
  void collection(int indent) {
    ser::Source::NestingGuard guard(s_);
    uint32_t count = 0;
    s_.read(count);
    int elem = 0;
    s_.readTypeCode(elem);
    out_ += "{\"elem\": " + std::to_string(elem) + ", \"items\": [";
    if (count > 0) {
      const uint32_t least = ser::MinWireSize(elem, true);
      if (least == 0) throw ser::TypeMismatch(ser::kErrUnknownType);
      // Checks the claimed count against the input before looping over it. The product is 64-bit
      // because 0x80000000 items of 4 bytes would wrap to 0 in 32 bits.
      s_.requireAvailable(uint64_t{count} * least);
      // Elements of fixed size share one line; the others get a line each.
      const bool oneLine = ser::FixedWireSize(elem) != 0;
      for (uint32_t k = 0; k < count; ++k) {
        if (k) out_ += oneLine ? ", " : ",";
        if (!oneLine) newline(indent + 1);
        value(elem, indent + 1);
      }
      if (!oneLine) newline(indent);
    }
    out_ += "]}";
  }

  // Unlike collection items, each half carries its own type code, so the result is [[code, value],
  // [code, value]].
  void pair(int indent) {
    ser::Source::NestingGuard guard(s_);
    out_ += '[';
    for (int k = 0; k < 2; ++k) {
      if (k) out_ += ", ";
      int code = 0;
      s_.readTypeCode(code);
      out_ += '[' + std::to_string(code) + ", ";
      value(code, indent);
      out_ += ']';
    }
    out_ += ']';
  }

  void value(int code, int indent) {
    switch (code) {
      case ser::kCodeBool: {
        unsigned char b = 0;
        s_.readRaw(&b, 1);
        // A byte other than 0 or 1 is written as a number, so a stored 2 does not turn into true.
        out_ += b == 0 ? "false" : b == 1 ? "true" : std::to_string(b);
        return;
      }
      case ser::kCodeChar: {
        char c = 0;
        s_.read(c);
        // The cast fixes the sign on every platform: byte 0xFF is written as -1 even where plain
        // char is unsigned.
        out_ += std::to_string(int(static_cast<signed char>(c)));
        return;
      }
      case ser::kCodeUChar:
        return integer<unsigned char>();
      case ser::kCodeWChar: {
        char16_t c = 0;
        s_.read(c);
        // Written as a number because a lone surrogate could not stand as a JSON string.
        out_ += std::to_string(unsigned(c));
        return;
      }
      case ser::kCodeInt16:
        return integer<int16_t>();
      case ser::kCodeUInt16:
        return integer<uint16_t>();
      case ser::kCodeInt:
      case ser::kCodeLong:
        return integer<int32_t>();
      case ser::kCodeUInt:
      case ser::kCodeULong:
      case ser::kCodeEnum:
        return integer<uint32_t>();
      case ser::kCodeInt64:
        return integer<int64_t>();
      case ser::kCodeUInt64:
        return integer<uint64_t>();
      case ser::kCodeFloat: {
        float f = 0;
        s_.read(f);
        out_ += FloatText(f);
        return;
      }
      case ser::kCodeDouble:
      case ser::kCodeLongDouble: {
        double d = 0;
        s_.read(d);
        out_ += DoubleText(d);
        return;
      }
      case ser::kCodeString:
      case ser::kCodeBlob: {
        std::string bytes;
        s_.read(bytes);
        // Hex holds any bytes without assuming an encoding: "AB" becomes "4142".
        out_ += HexText(bytes);
        return;
      }
      case ser::kCodeWString: {
        std::string bytes;  // the stored UTF-8, unconverted
        s_.read(bytes);
        if (platform::text::IsValidUtf8(bytes)) {
          AppendJsonString(out_, bytes);
        } else {
          // Bytes that are not valid UTF-8 go into an object, which a reader can tell from an
          // ordinary string.
          out_ += "{\"hex\": " + HexText(bytes) + "}";
        }
        return;
      }
      case ser::kCodeComposite:
        return members(indent);
      case ser::kCodeCollection:
        return collection(indent);
      case ser::kCodePair:
        return pair(indent);
      default:
        // Without a known type the value's length is unknown too, so reading cannot go on past it.
        throw ser::TypeMismatch(ser::kErrUnknownType);
    }
  }

  ser::Source& s_;
  std::string out_;
};

}  // namespace

std::string FloatText(float v) {
  return RealText(v, uint32_t{0x7FC00000});
}
std::string DoubleText(double v) {
  return RealText(v, uint64_t{0x7FF8000000000000});
}

std::string DumpContainer(ser::Source& source) {
  return Dumper(source).run();
}

std::string DumpFile(const std::filesystem::path& file) {
  ser::FileSource source(file, 0);
  return DumpContainer(source);
}

std::string DumpBytes(const std::string& bytes) {
  std::istringstream in(bytes);
  ser::StreamSource<ser::Binary, ser::Versioned> source(in, 0);
  return DumpContainer(source);
}

}  // namespace kxcdump
