// Writing a current dataset from an older-generation one: the tables the old file's settings
// nodes carry (transducers or an isotropic antenna, limit lines, cable model, channel table,
// standard) copied into the dataset library's table records, staged with the library one by one,
// and the new dataset built and written by the library through a temporary file.
//
// Table block in a node, from its start P: name (16), description (32), year (4 digits), month,
// day, hour, minute, second (2 digits each, from P+52), then the kind's bytes, a 16-bit count and
// the points as pairs of big-endian 4-byte floats.
#pragma once

#include <medax/exports_plx3.h>

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "modules/files/plx3Dataset.h"
#include "modules/files/plx3Settings.h"
#include "modules/files/plx3Trace.h"

namespace vdk {

class Libraries;
class Messages;

namespace plx3 {

// The dataset library's conversion exports, and the helper library's memory blocks for the raw
// area of the trace information.
class Plx3Library {
 public:
  virtual ~Plx3Library() = default;
  virtual void SaveIsoAntenna(int16_t& status, const Plx3TableRecord& a,
                              const Plx3TableRecord& b) = 0;
  virtual void SaveTraceData(int16_t& status, const Plx3TraceRecord& trace) = 0;
  virtual void SaveDataSetInfo(int16_t& status, const Plx3TableRecord& info) = 0;
  virtual void SaveStandard(int16_t& status, const Plx3TableRecord& table) = 0;
  virtual void SaveChannelTable(int16_t& status, const Plx3TableRecord& table) = 0;
  virtual void SaveCableModel(int16_t& status, const Plx3TableRecord& table) = 0;
  // Builds the dataset and writes it at `path` (8-bit text).
  virtual void ConvertDataset(int16_t& status, const std::string& path, Plx3SettingsRecord& s,
                              Plx3AuxRecord& aux, Plx3TableRecord& l2, Plx3TableRecord& l1,
                              Plx3TableRecord& t1, Plx3TableRecord& t2) = 0;
  // A memory block holding `bytes` (0 when none could be made), and its release.
  virtual uint32_t AllocBlock(ByteView bytes) = 0;
  virtual void FreeBlock(uint32_t handle) = 0;
};

// The program's libraries.
class MedaxPlx3Library : public Plx3Library {
 public:
  explicit MedaxPlx3Library(Libraries& libs) : libs_(libs) {}
  void SaveIsoAntenna(int16_t& status, const Plx3TableRecord& a, const Plx3TableRecord& b) override;
  void SaveTraceData(int16_t& status, const Plx3TraceRecord& trace) override;
  void SaveDataSetInfo(int16_t& status, const Plx3TableRecord& info) override;
  void SaveStandard(int16_t& status, const Plx3TableRecord& table) override;
  void SaveChannelTable(int16_t& status, const Plx3TableRecord& table) override;
  void SaveCableModel(int16_t& status, const Plx3TableRecord& table) override;
  void ConvertDataset(int16_t& status, const std::string& path, Plx3SettingsRecord& s,
                      Plx3AuxRecord& aux, Plx3TableRecord& l2, Plx3TableRecord& l1,
                      Plx3TableRecord& t1, Plx3TableRecord& t2) override;
  uint32_t AllocBlock(ByteView bytes) override;
  void FreeBlock(uint32_t handle) override;

 private:
  Libraries& libs_;
};

inline constexpr int kPlx3MaxPoints = kPlx3Points;
inline constexpr int kPlx3MaxBands = kPlx3Bands;

// What a table filler did: staged its records, found nothing to stage, or found a table the
// records cannot hold (more than 300 points or 15 bands, a date part beyond 16 bits, a negative
// count), which fails the file.
enum class Stage { Staged, None, Failed };

// Everything one conversion stages; built fresh for each file.
struct Plx3Staging {
  // 0 and 1 the transducers, or on the isotropic path antenna elements 1 and 2; 2 element 3;
  // 3 the second transducer, copied there on the isotropic path.
  std::array<Plx3TableRecord, 4> Plx3TableStaging{};
  // 1 the file's first limit line, 0 its second.
  std::array<Plx3TableRecord, 2> Plx3LimitStaging{};
  Plx3TableRecord Plx3DatasetInfo{};
  Plx3TraceRecord Plx3TraceData{};
  Plx3TableRecord standard{};
  Plx3TableRecord channelTable{};
  Plx3TableRecord cableModel{};
  bool isotropic = false;
  bool hasStandard = false;
  bool hasCableModel = false;
};

Stage Plx3StageTransducers(const Plx3Settings& s, ByteView nodes, Plx3TableRecord& r1,
                           Plx3TableRecord& r2, const Plx3MapServices& services);
Stage Plx3StageIsoAntenna(const Plx3Settings& s, ByteView nodes, Plx3TableRecord& r1,
                          Plx3TableRecord& r2, Plx3TableRecord& r3,
                          const Plx3MapServices& services);
Stage Plx3StageLimitLines(const Plx3Settings& s, ByteView nodes, Plx3TableRecord& first,
                          Plx3TableRecord& second, const Plx3MapServices& services);
Stage Plx3StageCableModel(ByteView nodes, Plx3TableRecord& r, const Plx3MapServices& services);
// Writes the channel fields of the settings again; None is never given (the record is always
// staged).
Stage Plx3StageChannelTable(Plx3Settings& s, ByteView nodes, Plx3TableRecord& r,
                            const Plx3MapServices& services);
// Trims the settings' standard name; "USER" or a node of 64 bytes or fewer stages nothing.
Stage Plx3StageStandard(Plx3Settings& s, ByteView nodes, Plx3TableRecord& r,
                        const Plx3MapServices& services);

// Fills every record of one file (steps before the library is called). False when a filler
// failed.
bool Plx3StageAll(Plx3File& file, Plx3Settings& s, Plx3Staging& st,
                  const Plx3MapServices& services);
// Hands the staged records to the library in the conversion's order.
void Plx3SendStaging(Plx3Library& lib, const Plx3Staging& st);

// The converter of one old dataset, with the records it reuses.
class Plx3DatasetConverter {
 public:
  Plx3DatasetConverter(Messages& msg, Plx3Library& lib, Plx3MapServices mapServices);

  // Reads `source`, maps and stages it and lets the library write `destination` through a
  // temporary file; true when it was written. Every failure is shown (10398 with the file's
  // name; "Can not convert this dataset ..." for a mode without a conversion) and leaves an
  // existing destination as it was.
  bool Plx3ConvertDataset(const QString& destination, const QString& source);

  // The unit conversion, separators and texts the mapping takes (set before a batch).
  Plx3MapServices services;
  const Plx3Settings& settings() const { return settings_; }
  const Plx3TraceInfo& traceInfo() const { return info_; }

 private:
  Messages& msg_;
  Plx3Library& lib_;
  Plx3Settings settings_;
  Plx3TraceInfo info_;
  std::unique_ptr<Plx3Staging> staging_;
};

}  // namespace plx3
}  // namespace vdk
