// The result objects of the power-meter application: the identification of the connected power
// sensor (six texts of 50 characters and the model), its status and error code, and six
// measured values. Each is an interface, a table of its storage record (FieldTable.h), a data
// class over RecordData, and a data object (NamedDOB) that owns the record.
//
// File form: identification 0 valid, 1 text1, 2 text2, 4 text3, 5 text4, 6 text5, 7 text6 (each
// a collection of 50 chars, NULs included), 3 model; status 0 valid, 1 status, 2 errorCode;
// values 0 valid, 1 to 6 value1 to value6 (numerics as composites of Numeric.h).
#pragma once

#include <cstdint>
#include <string>

#include "data/FieldTable.h"
#include "data/Numeric.h"
#include "values/Enumerations.h"
#include "values/StoredDOB.h"

namespace PmStatus {
enum Type : uint32_t {};
}

namespace PmErrorCode {
enum Type : uint32_t {};
}

namespace Sys::SA {

inline constexpr uint32_t kPmTextLength = 50;
// One identification text: 50 characters, NUL-terminated when shorter.
using PmText = char[kPmTextLength];

#pragma pack(push, 4)
struct PmIdentifierRecord {
  bool valid;
  PmText text1;
  PmText text2;
  PmText text3;
  PmText text4;
  PmText text5;
  PmText text6;
  PmModel::Type model;
};

struct PmStatusRecord {
  bool valid;
  NumericField<PmStatus::Type> status;
  NumericField<PmErrorCode::Type> errorCode;
};

struct PmValueRecord {
  bool valid;
  NumericField<double> values[6];
};
#pragma pack(pop)

// Each text getter returns the 50 characters of the text.
class PmIdentifierBase {
 public:
  virtual ~PmIdentifierBase() = default;
  virtual const char* getText1() const = 0;
  virtual char* getText1() = 0;
  virtual const char* getText2() const = 0;
  virtual char* getText2() = 0;
  virtual const char* getText3() const = 0;
  virtual char* getText3() = 0;
  virtual const char* getText4() const = 0;
  virtual char* getText4() = 0;
  virtual const char* getText5() const = 0;
  virtual char* getText5() = 0;
  virtual const char* getText6() const = 0;
  virtual char* getText6() = 0;
  virtual PmModel::Type getModel() const = 0;
  // Each copies the 50 characters and then ends the text at its 50th place: at most 49 stay.
  virtual void setText1(const PmText& text) = 0;
  virtual void setText2(const PmText& text) = 0;
  virtual void setText3(const PmText& text) = 0;
  virtual void setText4(const PmText& text) = 0;
  virtual void setText5(const PmText& text) = 0;
  virtual void setText6(const PmText& text) = 0;
  virtual void setModel(PmModel::Type model) = 0;
  virtual void setValid(bool v) = 0;
  virtual bool isValid() const = 0;
  // Not valid, every text empty (only its first character cleared), model 23.
  virtual void reset() = 0;
};

// A read of a text takes at most 50 characters from the file; places beyond what the file holds
// keep their contents.
inline constexpr auto kPmIdentifierFields = MakeFieldTable<PmIdentifierRecord>(
    ValueRow(0, &PmIdentifierRecord::valid, false), TextRow(1, &PmIdentifierRecord::text1),
    TextRow(2, &PmIdentifierRecord::text2), TextRow(4, &PmIdentifierRecord::text3),
    TextRow(5, &PmIdentifierRecord::text4), TextRow(6, &PmIdentifierRecord::text5),
    TextRow(7, &PmIdentifierRecord::text6), ValueRow(3, &PmIdentifierRecord::model, 23));

class PmIdentifierData : public RecordData<PmIdentifierBase, kPmIdentifierFields> {
 public:
  explicit PmIdentifierData(Record* record);
  ~PmIdentifierData() override;
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;

  const char* getText1() const override { return storage()->text1; }
  char* getText1() override { return storage()->text1; }
  const char* getText2() const override { return storage()->text2; }
  char* getText2() override { return storage()->text2; }
  const char* getText3() const override { return storage()->text3; }
  char* getText3() override { return storage()->text3; }
  const char* getText4() const override { return storage()->text4; }
  char* getText4() override { return storage()->text4; }
  const char* getText5() const override { return storage()->text5; }
  char* getText5() override { return storage()->text5; }
  const char* getText6() const override { return storage()->text6; }
  char* getText6() override { return storage()->text6; }
  PmModel::Type getModel() const override { return storage()->model; }
  void setText1(const PmText& text) override { store(storage()->text1, text); }
  void setText2(const PmText& text) override { store(storage()->text2, text); }
  void setText3(const PmText& text) override { store(storage()->text3, text); }
  void setText4(const PmText& text) override { store(storage()->text4, text); }
  void setText5(const PmText& text) override { store(storage()->text5, text); }
  void setText6(const PmText& text) override { store(storage()->text6, text); }
  void setModel(PmModel::Type model) override { storage()->model = model; }
  void setValid(bool v) override { storage()->valid = v; }
  bool isValid() const override { return storage()->valid; }

 private:
  static void store(PmText& target, const PmText& text);
};

using PmIdentifierDOB = NamedDOB<PmIdentifierData, "PmIdentifierDOB">;

class PmStatusBase {
 public:
  virtual ~PmStatusBase() = default;
  virtual const Numeric<PmStatus::Type>& getStatus() const = 0;
  virtual Numeric<PmStatus::Type>& getStatus() = 0;
  virtual const Numeric<PmErrorCode::Type>& getErrorCode() const = 0;
  virtual Numeric<PmErrorCode::Type>& getErrorCode() = 0;
  virtual void setValid(bool v) = 0;
  virtual bool isValid() const = 0;
  // Not valid, both numerics reset.
  virtual void reset() = 0;
};

inline constexpr auto kPmStatusFields = MakeFieldTable<PmStatusRecord>(
    ValueRow(0, &PmStatusRecord::valid, false), NumericRows(1, &PmStatusRecord::status),
    NumericRows(2, &PmStatusRecord::errorCode));

class PmStatusData : public RecordData<PmStatusBase, kPmStatusFields> {
 public:
  explicit PmStatusData(Record* record);
  ~PmStatusData() override;
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;

  const Numeric<PmStatus::Type>& getStatus() const override { return status(); }
  Numeric<PmStatus::Type>& getStatus() override { return status(); }
  const Numeric<PmErrorCode::Type>& getErrorCode() const override { return errorCode(); }
  Numeric<PmErrorCode::Type>& getErrorCode() override { return errorCode(); }
  void setValid(bool v) override { storage()->valid = v; }
  bool isValid() const override { return storage()->valid; }

 private:
  Numeric<PmStatus::Type>& status() const { return object<&PmStatusRecord::status>(); }
  Numeric<PmErrorCode::Type>& errorCode() const { return object<&PmStatusRecord::errorCode>(); }
};

using PmStatusDOBBase = NamedDOB<PmStatusData, "PmStatusDOB">;

class PmValueBase {
 public:
  virtual ~PmValueBase() = default;
  virtual const Numeric<double>& getValue1() const = 0;
  virtual Numeric<double>& getValue1() = 0;
  virtual const Numeric<double>& getValue2() const = 0;
  virtual Numeric<double>& getValue2() = 0;
  virtual const Numeric<double>& getValue3() const = 0;
  virtual Numeric<double>& getValue3() = 0;
  virtual const Numeric<double>& getValue4() const = 0;
  virtual Numeric<double>& getValue4() = 0;
  virtual const Numeric<double>& getValue5() const = 0;
  virtual Numeric<double>& getValue5() = 0;
  virtual const Numeric<double>& getValue6() const = 0;
  virtual Numeric<double>& getValue6() = 0;
  virtual void setValid(bool v) = 0;
  virtual bool isValid() const = 0;
  // Not valid, the six numerics reset.
  virtual void reset() = 0;
};

// The six values under the members 1 to 6.
inline constexpr auto kPmValueFields = MakeFieldTable<PmValueRecord>(
    ValueRow(0, &PmValueRecord::valid, false), NumericRows(1, &PmValueRecord::values));

class PmValueData : public RecordData<PmValueBase, kPmValueFields> {
 public:
  explicit PmValueData(Record* record);
  ~PmValueData() override;
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;

  const Numeric<double>& getValue1() const override { return value(0); }
  Numeric<double>& getValue1() override { return value(0); }
  const Numeric<double>& getValue2() const override { return value(1); }
  Numeric<double>& getValue2() override { return value(1); }
  const Numeric<double>& getValue3() const override { return value(2); }
  Numeric<double>& getValue3() override { return value(2); }
  const Numeric<double>& getValue4() const override { return value(3); }
  Numeric<double>& getValue4() override { return value(3); }
  const Numeric<double>& getValue5() const override { return value(4); }
  Numeric<double>& getValue5() override { return value(4); }
  const Numeric<double>& getValue6() const override { return value(5); }
  Numeric<double>& getValue6() override { return value(5); }
  void setValid(bool v) override { storage()->valid = v; }
  bool isValid() const override { return storage()->valid; }

 private:
  Numeric<double>& value(size_t k) const { return object<&PmValueRecord::values>(k); }
};

using PmValueDOBBase = NamedDOB<PmValueData, "PMValueDOB">;

}  // namespace Sys::SA

namespace Sys {

// The data objects are compiled once, in PowerMeter.cpp.
extern template class StoredDOB<SA::PmIdentifierData, SA::PmIdentifierData::Record>;
extern template class NamedDOB<SA::PmIdentifierData, "PmIdentifierDOB">;
extern template class StoredDOB<SA::PmStatusData, SA::PmStatusData::Record>;
extern template class NamedDOB<SA::PmStatusData, "PmStatusDOB">;
extern template class StoredDOB<SA::PmValueData, SA::PmValueData::Record>;
extern template class NamedDOB<SA::PmValueData, "PMValueDOB">;

}  // namespace Sys
