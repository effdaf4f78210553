/*
 * Splits the bytes of an old dataset file into a header and raw node and block arrays.
 * Plx3ParseDataset moves one cursor strictly forward, and the version, mode and nodes it has
 * already read decide which parts come next. The reading helpers report trouble by throwing one of
 * three private types, which the parser turns into false; its result is built aside and handed
 * over only on success. Plx3FindNode and Plx3GetNode walk the node array that the parser keeps.
 */
#include "modules/files/plx3Dataset.h"

#include <platform/text.h>

#include <QFile>
#include <QFileInfo>
#include <charconv>
#include <cmath>

#include "modules/shell/general.h"

namespace vdk::plx3 {

namespace {

constexpr uint8_t kComma = 0x2C;

// A cursor over the file's bytes; every read past the end throws, which fails the file.
struct EndOfData {};

class Cursor {
 public:
  explicit Cursor(ByteView data) : data_(data) {}
  uint8_t byte() {
    if (pos_ >= data_.size()) throw EndOfData{};
    return data_[pos_++];
  }
  ByteView take(size_t n) {
    // pos_ does not pass the end, so this subtraction cannot wrap, whereas pos_ + n could for a
    // huge n.
    if (n > data_.size() - pos_) throw EndOfData{};
    ByteView out = data_.subspan(pos_, n);
    pos_ += n;
    return out;
  }
  bool atEnd() const { return pos_ >= data_.size(); }
  // Has no end check of its own: ask atEnd first.
  uint8_t peek() const { return data_[pos_]; }

 private:
  ByteView data_;
  size_t pos_ = 0;
};

void Append(Bytes& out, ByteView b) {
  out.insert(out.end(), b.begin(), b.end());
}

// The bytes up to the next comma, the comma consumed.
std::string ReadField(Cursor& c) {
  std::string out;
  for (;;) {
    const uint8_t b = c.byte();
    if (b == kComma) return out;
    out.push_back(static_cast<char>(b));
  }
}

// A field enclosed in one leading and one trailing character.
std::string Unquote(const std::string& field) {
  // The two outer characters are dropped whatever they are.
  return field.size() >= 2 ? field.substr(1, field.size() - 2) : std::string();
}

struct BadNumber {};

// A header number as a 16-bit integer, rounded; anything else fails the file.
int16_t ReadNumber(Cursor& c) {
  const std::string text = ReadField(c);
  size_t a = 0;
  size_t b = text.size();
  while (a < b && (text[a] == ' ' || text[a] == '+')) ++a;
  while (b > a && text[b - 1] == ' ') --b;
  double value = 0;
  // from_chars accepts neither blanks nor a plus sign in front, hence the stripping above. An
  // empty field or leftover text such as "12x" is refused.
  const auto [end, ec] = std::from_chars(text.data() + a, text.data() + b, value);
  if (a == b || ec != std::errc() || end != text.data() + b) throw BadNumber{};
  value = general::RoundHalfEven(value);
  // The negated range also refuses NaN, which from_chars can return. Rounding comes first: 32767.4
  // passes as 32767, while 32767.5 becomes 32768 and fails.
  if (!(value >= -32768.0 && value <= 32767.0)) throw BadNumber{};
  return static_cast<int16_t>(value);
}

// One block from its "#" marker: type, length, payload and checksum; the flag byte of a block
// with bit 6 of its type.
struct BadChecksum {};

Bytes GetBlock(Cursor& c, uint8_t& flag) {
  flag = 0;
  c.take(2);  // "#0"
  const ByteView head = c.take(3);
  const size_t length = static_cast<size_t>(head[1]) << 8 | head[2];
  // The extra byte is the checksum. Length bytes 01 2C give L = 300, so 301 bytes are taken; with
  // L = 0 the lone checksum byte must be 0.
  const ByteView payload = c.take(length + 1);
  if ((head[0] & 0x40) != 0) flag = payload[0];
  if (!PLX3_checksum(payload)) throw BadChecksum{};
  Bytes out(head.begin(), head.end());
  Append(out, payload);
  return out;
}

// Collects nodes until one has bit 7 set in its code byte; without such a node the cursor reaches
// the end and the file fails. Nodes are stored whole because Plx3FindNode steps over them by their
// length.
Bytes GetNodes(Cursor& c) {
  Bytes out;
  c.take(2);  // "#0"
  for (;;) {
    const ByteView head = c.take(3);
    const size_t length = static_cast<size_t>(head[1]) << 8 | head[2];
    const ByteView payload = c.take(length + 1);
    if (!PLX3_checksum(payload)) throw BadChecksum{};
    Append(out, head);
    Append(out, payload);
    if (head[0] >= 0x80) return out;
  }
}

// A data block after its comma.
Bytes ReadDataBlock(Cursor& c, uint8_t& flag) {
  c.byte();  // the comma
  return GetBlock(c, flag);
}

}  // namespace

void Plx3DecodeOptionLetter(char letter, Plx3FileHeader& h) {
  const char l = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
  h.OptionA = l == 'Q' || l == 'Y';
  h.OptionB = l == 'P';
  h.OptionC = l == 'R' || l == 'Q';
}

uint8_t Plx3ByteSum(ByteView bytes) {
  if (bytes.size() < 2) return 0;
  unsigned sum = 0;
  // Example: 01 02 FF 02 sums to 258 without its last byte; the low 8 bits are 02, which matches.
  for (size_t i = 0; i + 1 < bytes.size(); ++i) sum += bytes[i];
  return static_cast<uint8_t>(sum & 0xFF);
}

bool PLX3_checksum(ByteView bytes) {
  return !bytes.empty() && Plx3ByteSum(bytes) == bytes.back();
}

NodeRef Plx3FindNode(ByteView nodes, int code) {
  size_t i = nodes.size() >= 2 && nodes[0] == '#' && nodes[1] == '0' ? 2 : 0;
  while (i + 2 < nodes.size()) {
    const uint8_t codeByte = nodes[i];
    const uint16_t length = static_cast<uint16_t>(nodes[i + 1] << 8 | nodes[i + 2]);
    // Tested before the break below, so the last node can be found too. Of two nodes with the same
    // code the first wins.
    if ((codeByte & 0x7F) == code) return {static_cast<ptrdiff_t>(i), length};
    if (codeByte >= 0x80) break;
    // Three head bytes, L payload bytes and the checksum: L = 8 moves on by 12.
    i += static_cast<size_t>(length) + 4;
  }
  return {};
}

ByteView Plx3GetNode(ByteView nodes, int code) {
  const NodeRef n = Plx3FindNode(nodes, code);
  if (n.index < 0 || n.length == 0) return {};
  const size_t start = static_cast<size_t>(n.index) + 3;
  if (n.length > nodes.size() - start) return {};
  return nodes.subspan(start, n.length);
}

std::string Plx3OldDatasetName(const std::string& name) {
  if (name.size() < 4) return name + ".kxd";
  return name.substr(0, name.size() - 4) + name.substr(name.size() - 3) + ".kxd";
}

bool Plx3ParseDataset(ByteView data, Plx3File& out, std::string& nameRead) {
  out = Plx3File{};
  nameRead.clear();
  Plx3File f;
  Plx3FileHeader& h = f.header;
  try {
    Cursor c(data);
    h.Name = Unquote(ReadField(c));
    // Handed out at once, so that a failure further on can still be reported under this name.
    nameRead = h.Name;
    h.Version = ReadNumber(c);
    for (int16_t& s : h.Stamp) s = ReadNumber(c);
    const std::string option = ReadField(c);
    Plx3DecodeOptionLetter(option.size() >= 2 ? option[1] : 'N', h);
    h.Mode = ReadNumber(c);
    if (h.Version >= 8) h.SubMode = ReadNumber(c);
    if (h.Version >= 7) {
      h.Ident1 = Unquote(ReadField(c));
      h.Ident2 = Unquote(ReadField(c));
      h.Ident3 = Unquote(ReadField(c));
    }
    f.Plx3SettingsNodes = GetNodes(c);
    switch (h.Mode) {
      case 1: {
        f.Plx3Block1 = ReadDataBlock(c, h.Block1Flag);
        // Needs the nodes read above: a first byte of 2 or 3 announces a second block, whose flag
        // then replaces the first one's.
        const ByteView n84 = Plx3GetNode(f.Plx3SettingsNodes, 84);
        if (!n84.empty() && (n84[0] == 2 || n84[0] == 3))
          f.Plx3Block2 = ReadDataBlock(c, h.Block1Flag);
        break;
      }
      case 3:
      case 8:
      case 12:
      case 252:
      case 255:
        break;
      case 254:
        // SubMode stays 0 below version 8, so such a file has no block in this mode.
        if (h.SubMode == 201) f.Plx3Block1 = ReadDataBlock(c, h.Block1Flag);
        break;
      default:
        f.Plx3Block1 = ReadDataBlock(c, h.Block1Flag);
        break;
    }
    // Trace blocks follow while a comma does; the end of the data or any other byte ends them.
    bool first = true;
    while (!c.atEnd() && c.peek() == kComma) {
      c.byte();
      const Bytes block = GetBlock(c, h.TraceFlag);
      // The comma and "#0" were consumed while reading, so the separator is put back between
      // blocks.
      if (!first) f.Plx3TraceBlocks.insert(f.Plx3TraceBlocks.end(), {kComma, '#', '0'});
      Append(f.Plx3TraceBlocks, block);
      first = false;
    }
  } catch (const EndOfData&) {
    return false;
  } catch (const BadNumber&) {
    return false;
  } catch (const BadChecksum&) {
    return false;
  }
  out = std::move(f);
  return true;
}

bool Plx3ReadDatasetFile(const QString& path, Plx3File& out, QString& failName) {
  out = Plx3File{};
  failName = path;
  const QFileInfo info(path);
  if (!info.isFile() || path.right(4).toUpper() != QLatin1String(".KXD")) return false;
  QFile file(path);
  if (info.size() > static_cast<qint64>(kPlx3MaxFileSize) || !file.open(QIODevice::ReadOnly))
    return false;
  // Asking for one byte more than the limit reveals a file that grew after the size check.
  const QByteArray data = file.read(static_cast<qint64>(kPlx3MaxFileSize) + 1);
  if (data.size() > static_cast<qsizetype>(kPlx3MaxFileSize)) return false;
  std::string name;
  const ByteView bytes(reinterpret_cast<const uint8_t*>(data.constData()),
                       static_cast<size_t>(data.size()));
  if (Plx3ParseDataset(bytes, out, name)) return true;
  failName =
      name.empty()
          ? info.fileName()
          : QString::fromStdU16String(platform::text::Cp1252ToUtf16(Plx3OldDatasetName(name)));
  return false;
}

}  // namespace vdk::plx3
