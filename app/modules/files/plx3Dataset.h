// Reading a dataset file of the older instrument generation (".KXD"): the header fields, the
// settings nodes, the data blocks and the trace blocks, every node and block checked against its
// checksum. The contents are not interpreted here (see plx3Settings.h and plx3Trace.h).
//
// Layout: comma-ended header fields; "#0" and the nodes (code byte, bit 7 on the last node;
// big-endian 16-bit length L; L payload bytes; checksum byte); then blocks, each after a comma:
// "#0", type byte (bit 6: the first payload byte is a flag), L, payload, checksum. The checksum
// byte is the low 8 bits of the payload's sum.
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vdk::plx3 {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

// Larger files are refused before they are read.
inline constexpr size_t kPlx3MaxFileSize = 16u * 1024u * 1024u;

struct Plx3FileHeader {
  std::string Name;  // 8-bit text, one character per byte
  int16_t Version = 0;
  std::array<int16_t, 6> Stamp{};
  bool OptionA = false;
  bool OptionB = false;
  bool OptionC = false;
  int16_t Mode = 0;
  int16_t SubMode = 0;  // 0 below version 8
  uint8_t Block1Flag = 0;
  uint8_t TraceFlag = 0;  // the flag of the last trace block
  std::string Ident1;     // the model code; the three texts are empty below version 7
  std::string Ident2;
  std::string Ident3;
};

// What one file holds. The node array keeps each node whole (code, length, payload, checksum)
// without the leading "#0"; a block keeps type, length, payload and checksum; the trace blocks
// are joined by ",#0".
struct Plx3File {
  Plx3FileHeader header;
  Bytes Plx3SettingsNodes;
  Bytes Plx3Block1;
  Bytes Plx3Block2;
  Bytes Plx3TraceBlocks;
};

// The options of the option letter, any case: R (C), Q (A, C), Y (A), P (B), else none.
void Plx3DecodeOptionLetter(char letter, Plx3FileHeader& header);

// Low 8 bits of the sum of all bytes but the last (0 for fewer than two bytes), and whether the
// last byte equals it.
uint8_t Plx3ByteSum(ByteView bytes);
bool PLX3_checksum(ByteView bytes);

// The index of the node's code byte and its length L, or -1 and 0 when the array has no such
// node. The walk stops at the last node and at the end of the array.
struct NodeRef {
  ptrdiff_t index = -1;
  uint16_t length = 0;
};
NodeRef Plx3FindNode(ByteView nodes, int code);
// The node's payload (without the checksum byte); empty when the node is missing, has L = 0 or
// is cut short by the end of the array.
ByteView Plx3GetNode(ByteView nodes, int code);

// The name messages give a dataset: "TEST.012" gives "TEST012.kxd"; a name of fewer than four
// characters gets ".kxd" appended.
std::string Plx3OldDatasetName(const std::string& name);

// Parses the bytes of a whole file. False when the content ends inside a header field, a node or
// a block, a length runs past the end, a header number is no 16-bit number, or a node or block
// fails its checksum; `nameRead` then holds the dataset name read so far.
bool Plx3ParseDataset(ByteView data, Plx3File& out, std::string& nameRead);

// Reads the file at `path` (which must exist and end in ".kxd", any case, and hold at most
// kPlx3MaxFileSize bytes). On failure `failName` is what message 10398 names: the path when the
// file could not be taken at all, else the dataset's message name.
bool Plx3ReadDatasetFile(const QString& path, Plx3File& out, QString& failName);

}  // namespace vdk::plx3
