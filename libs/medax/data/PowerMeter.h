// The result objects of the power-meter application: the identification of the connected power
// sensor (six texts of 50 characters and the model), its status and error code, and six
// measured values. Each is an interface, a data class over a storage record, and a data object
// (StoredDOB) that owns the record.
//
// File form: identification 0 valid, 1 text1, 2 text2, 4 text3, 5 text4, 6 text5, 7 text6 (each
// a collection of 50 chars, NULs included), 3 model; status 0 valid, 1 status, 2 errorCode;
// values 0 valid, 1 to 6 value1 to value6 (numerics as composites of Numeric.h).
#pragma once

#include <cstdint>
#include <string>

#include "data/Numeric.h"
#include "data/StoredDOB.h"
#include "setups/Enumerations.h"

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
class PmIdentifierData : public PmIdentifierBase, public Serialization::Serializeable {
 public:
  explicit PmIdentifierData(PmIdentifierRecord* record) : storage_(record) {}

  const char* getText1() const override { return storage_->text1; }
  char* getText1() override { return storage_->text1; }
  const char* getText2() const override { return storage_->text2; }
  char* getText2() override { return storage_->text2; }
  const char* getText3() const override { return storage_->text3; }
  char* getText3() override { return storage_->text3; }
  const char* getText4() const override { return storage_->text4; }
  char* getText4() override { return storage_->text4; }
  const char* getText5() const override { return storage_->text5; }
  char* getText5() override { return storage_->text5; }
  const char* getText6() const override { return storage_->text6; }
  char* getText6() override { return storage_->text6; }
  PmModel::Type getModel() const override { return storage_->model; }
  void setText1(const PmText& text) override { store(storage_->text1, text); }
  void setText2(const PmText& text) override { store(storage_->text2, text); }
  void setText3(const PmText& text) override { store(storage_->text3, text); }
  void setText4(const PmText& text) override { store(storage_->text4, text); }
  void setText5(const PmText& text) override { store(storage_->text5, text); }
  void setText6(const PmText& text) override { store(storage_->text6, text); }
  void setModel(PmModel::Type model) override { storage_->model = model; }
  void setValid(bool v) override { storage_->valid = v; }
  bool isValid() const override { return storage_->valid; }
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;

 private:
  static void store(PmText& target, const PmText& text);

  PmIdentifierRecord* storage_;
};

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

class PmStatusData : public PmStatusBase, public Serialization::Serializeable {
 public:
  explicit PmStatusData(PmStatusRecord* record);

  const Numeric<PmStatus::Type>& getStatus() const override { return *status_; }
  Numeric<PmStatus::Type>& getStatus() override { return *status_; }
  const Numeric<PmErrorCode::Type>& getErrorCode() const override { return *errorCode_; }
  Numeric<PmErrorCode::Type>& getErrorCode() override { return *errorCode_; }
  void setValid(bool v) override { storage_->valid = v; }
  bool isValid() const override { return storage_->valid; }
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;

 private:
  PmStatusRecord* storage_;
  NumericPtr<PmStatus::Type> status_;
  NumericPtr<PmErrorCode::Type> errorCode_;
};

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

class PmValueData : public PmValueBase, public Serialization::Serializeable {
 public:
  explicit PmValueData(PmValueRecord* record);

  const Numeric<double>& getValue1() const override { return *values_[0]; }
  Numeric<double>& getValue1() override { return *values_[0]; }
  const Numeric<double>& getValue2() const override { return *values_[1]; }
  Numeric<double>& getValue2() override { return *values_[1]; }
  const Numeric<double>& getValue3() const override { return *values_[2]; }
  Numeric<double>& getValue3() override { return *values_[2]; }
  const Numeric<double>& getValue4() const override { return *values_[3]; }
  Numeric<double>& getValue4() override { return *values_[3]; }
  const Numeric<double>& getValue5() const override { return *values_[4]; }
  Numeric<double>& getValue5() override { return *values_[4]; }
  const Numeric<double>& getValue6() const override { return *values_[5]; }
  Numeric<double>& getValue6() override { return *values_[5]; }
  void setValid(bool v) override { storage_->valid = v; }
  bool isValid() const override { return storage_->valid; }
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;

 private:
  PmValueRecord* storage_;
  NumericPtr<double> values_[6];
};

class PmIdentifierDOB final : public StoredDOB<PmIdentifierData, PmIdentifierRecord> {
 public:
  using StoredDOB::StoredDOB;
  std::string typeName() const override { return "PmIdentifierDOB"; }
};

class PmStatusDOBBase final : public StoredDOB<PmStatusData, PmStatusRecord> {
 public:
  using StoredDOB::StoredDOB;
  std::string typeName() const override { return "PmStatusDOB"; }
};

class PmValueDOBBase final : public StoredDOB<PmValueData, PmValueRecord> {
 public:
  using StoredDOB::StoredDOB;
  std::string typeName() const override { return "PMValueDOB"; }
};

}  // namespace Sys::SA
