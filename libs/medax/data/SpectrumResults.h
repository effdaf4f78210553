// The result objects of a spectrum dataset: frequency counter, occupied bandwidth, adjacent-channel
// power and its limit results, harmonic distortion, AM modulation depth, emission-mask limit
// results and the DVB shoulder attenuation. Each is an interface, a data class over a storage
// record, and a data object (StoredDOB) that owns the record.
//
// Every record but the shoulder attenuation's begins with the valid flag (member 0). A numeric
// member is a composite of Numeric.h; arrays of enumerations are collections. Index arguments
// are 0-based (0 to 11, or 0 to 19); an index beyond raises std::out_of_range. A side argument
// of 1 selects side 1, any other value side 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/LimitEnums.h"
#include "data/Numeric.h"
#include "data/StoredDOB.h"
#include "setups/Enumerations.h"

namespace Sys::SA {

#pragma pack(push, 4)
struct FreqCountRecord {
  bool valid;
  NumericField<double> numeric1;
  NumericField<double> numeric2;  // the counter value of marker 1
};

struct OccupiedBandwidthRecord {
  bool valid;
  NumericField<double> numeric1;
  NumericField<double> numeric2;
  NumericField<double> numeric3;
};

struct AdjacentChannelPowerRecord {
  bool valid;
  uint32_t countA;
  uint32_t countB;
  uint32_t referenceTxChannel1;  // side 1
  uint32_t referenceTxChannel0;  // side 0
  NumericField<double> txValueA[12];
  NumericField<double> txValueB[12];
  NumericField<double> totalValueA;
  NumericField<double> adjacentValueA1[12];
  NumericField<double> adjacentValueB1[12];
  NumericField<double> adjacentValueA0[12];
  NumericField<double> adjacentValueB0[12];
  NumericField<double> txValueC[12];
  NumericField<double> txPower[12];
  NumericField<double> totalPower;
  NumericField<double> adjacentValueC1[12];
  NumericField<double> adjacentValueD1[12];
  NumericField<double> adjacentValueC0[12];
  NumericField<double> adjacentValueD0[12];
};

struct AdjacentChannelPowerLimitsRecord {
  bool valid;
  uint32_t count;
  NumericField<double> limitA[12];
  NumericField<double> limitB[12];
  OffOnType enabledA[12];
  OffOnType enabledB[12];
  PassFailType::Type passFail1[12];  // side 1
  PassFailType::Type passFail0[12];  // side 0
};

using ThdResultRecord = FreqCountRecord;

struct AmModDepthRecord {
  bool valid;
  NumericField<double> numeric1;
};

struct SemLimitsRecord {
  bool valid;
  uint32_t count;
  NumericField<double> rangeValueA[20];
  NumericField<double> rangeValueB[20];
  NumericField<double> rangeValueC[20];
  NumericField<double> rangeValueD[20];
  NumericField<double> totalValue;
  PassFailType::Type passFail[20];
};
#pragma pack(pop)

template <size_t K>
using NumericArray = std::array<NumericPtr<double>, K>;

// Frequency counter. Reset keeps the valid flag.
class CFreqCount {
 public:
  virtual ~CFreqCount() = default;
  virtual const Numeric<double>& getNumeric1() const = 0;
  virtual Numeric<double>& getNumeric1() = 0;
  virtual const Numeric<double>& getNumeric2() const = 0;
  virtual Numeric<double>& getNumeric2() = 0;
  virtual void setValid(bool v) = 0;
  virtual bool isValid() const = 0;
  virtual void reset() = 0;
};

// Members 0 valid, 1 numeric1, 2 numeric2.
class CFreqCountData : public CFreqCount, public Serialization::Serializeable {
 public:
  explicit CFreqCountData(FreqCountRecord* record);
  const Numeric<double>& getNumeric1() const override { return *numeric1_; }
  Numeric<double>& getNumeric1() override { return *numeric1_; }
  const Numeric<double>& getNumeric2() const override { return *numeric2_; }
  Numeric<double>& getNumeric2() override { return *numeric2_; }
  void setValid(bool v) override { storage_->valid = v; }
  bool isValid() const override { return storage_->valid; }
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;

 private:
  FreqCountRecord* storage_;
  NumericPtr<double> numeric1_;
  NumericPtr<double> numeric2_;
};

class FreqCountDOB final : public StoredDOB<CFreqCountData, FreqCountRecord> {
 public:
  using StoredDOB::StoredDOB;
  std::string typeName() const override { return "SAFreqCountDOB"; }
};

// Occupied bandwidth. Reset clears the valid flag.
class COccupiedBandwidth {
 public:
  virtual ~COccupiedBandwidth() = default;
  virtual const Numeric<double>& getNumeric1() const = 0;
  virtual Numeric<double>& getNumeric1() = 0;
  virtual const Numeric<double>& getNumeric2() const = 0;
  virtual Numeric<double>& getNumeric2() = 0;
  virtual const Numeric<double>& getNumeric3() const = 0;
  virtual Numeric<double>& getNumeric3() = 0;
  virtual void setValid(bool v) = 0;
  virtual bool isValid() const = 0;
  virtual void reset() = 0;
};

// Members 0 valid, 1 to 3 the numerics.
class COccupiedBandwidthData : public COccupiedBandwidth, public Serialization::Serializeable {
 public:
  explicit COccupiedBandwidthData(OccupiedBandwidthRecord* record);
  const Numeric<double>& getNumeric1() const override { return *numeric1_; }
  Numeric<double>& getNumeric1() override { return *numeric1_; }
  const Numeric<double>& getNumeric2() const override { return *numeric2_; }
  Numeric<double>& getNumeric2() override { return *numeric2_; }
  const Numeric<double>& getNumeric3() const override { return *numeric3_; }
  Numeric<double>& getNumeric3() override { return *numeric3_; }
  void setValid(bool v) override { storage_->valid = v; }
  bool isValid() const override { return storage_->valid; }
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;

 private:
  OccupiedBandwidthRecord* storage_;
  NumericPtr<double> numeric1_;
  NumericPtr<double> numeric2_;
  NumericPtr<double> numeric3_;
};

class COccupiedBandwidthDOBBase final
    : public StoredDOB<COccupiedBandwidthData, OccupiedBandwidthRecord> {
 public:
  using StoredDOB::StoredDOB;
  std::string typeName() const override { return "SAOccupiedBandwidthDOB"; }
};

// Adjacent-channel power. Reset: not valid, countA 1, every other word 0, every numeric reset.
class CAdjacentChannelPower {
 public:
  virtual ~CAdjacentChannelPower() = default;
  virtual void setValid(bool v) = 0;
  virtual bool isValid() const = 0;
  virtual void reset() = 0;
  virtual uint32_t getCountA() const = 0;
  virtual uint32_t getCountB() const = 0;
  virtual void setCountA(uint32_t v) = 0;
  virtual void setCountB(uint32_t v) = 0;
  virtual uint32_t getReferenceTxChannel(uint32_t side) const = 0;
  virtual void setReferenceTxChannel(uint32_t side, uint32_t value) = 0;
  virtual const Numeric<double>& getTxValueA(uint32_t index) const = 0;
  virtual Numeric<double>& getTxValueA(uint32_t index) = 0;
  virtual const Numeric<double>& getTxValueB(uint32_t index) const = 0;
  virtual Numeric<double>& getTxValueB(uint32_t index) = 0;
  virtual const Numeric<double>& getTotalValueA() const = 0;
  virtual Numeric<double>& getTotalValueA() = 0;
  virtual const Numeric<double>& getAdjacentValueA(uint32_t side, uint32_t index) const = 0;
  virtual Numeric<double>& getAdjacentValueA(uint32_t side, uint32_t index) = 0;
  virtual const Numeric<double>& getAdjacentValueB(uint32_t side, uint32_t index) const = 0;
  virtual Numeric<double>& getAdjacentValueB(uint32_t side, uint32_t index) = 0;
  virtual const Numeric<double>& getTxValueC(uint32_t index) const = 0;
  virtual Numeric<double>& getTxValueC(uint32_t index) = 0;
  virtual const Numeric<double>& getTxPower(uint32_t index) const = 0;
  virtual Numeric<double>& getTxPower(uint32_t index) = 0;
  virtual const Numeric<double>& getAdjacentValueC(uint32_t side, uint32_t index) const = 0;
  virtual Numeric<double>& getAdjacentValueC(uint32_t side, uint32_t index) = 0;
  virtual const Numeric<double>& getAdjacentValueD(uint32_t side, uint32_t index) const = 0;
  virtual Numeric<double>& getAdjacentValueD(uint32_t side, uint32_t index) = 0;
  virtual const Numeric<double>& getTotalPower() const = 0;
  virtual Numeric<double>& getTotalPower() = 0;
};

// Members: 0 valid, 1 countA, 2 countB, 3 and 4 the reference Tx channel of side 1 and side 0,
// 5 totalPower, 6 totalValueA, 10-21 txPower, 22-33 and 46-57 adjacentValueC (side 1, side 0),
// 34-45 and 58-69 adjacentValueD, 70-81 txValueA, 82-93 txValueB, 94-105 and 118-129
// adjacentValueA, 106-117 and 130-141 adjacentValueB, 152-163 txValueC.
class CAdjacentChannelPowerData : public CAdjacentChannelPower,
                                  public Serialization::Serializeable {
 public:
  explicit CAdjacentChannelPowerData(AdjacentChannelPowerRecord* record);
  void setValid(bool v) override { storage_->valid = v; }
  bool isValid() const override { return storage_->valid; }
  void reset() override;
  uint32_t getCountA() const override { return storage_->countA; }
  uint32_t getCountB() const override { return storage_->countB; }
  void setCountA(uint32_t v) override { storage_->countA = v; }
  void setCountB(uint32_t v) override { storage_->countB = v; }
  uint32_t getReferenceTxChannel(uint32_t side) const override {
    return side == 1 ? storage_->referenceTxChannel1 : storage_->referenceTxChannel0;
  }
  void setReferenceTxChannel(uint32_t side, uint32_t value) override {
    (side == 1 ? storage_->referenceTxChannel1 : storage_->referenceTxChannel0) = value;
  }
  const Numeric<double>& getTxValueA(uint32_t index) const override { return *txValueA_.at(index); }
  Numeric<double>& getTxValueA(uint32_t index) override { return *txValueA_.at(index); }
  const Numeric<double>& getTxValueB(uint32_t index) const override { return *txValueB_.at(index); }
  Numeric<double>& getTxValueB(uint32_t index) override { return *txValueB_.at(index); }
  const Numeric<double>& getTotalValueA() const override { return *totalValueA_; }
  Numeric<double>& getTotalValueA() override { return *totalValueA_; }
  const Numeric<double>& getAdjacentValueA(uint32_t side, uint32_t index) const override {
    return *(side == 1 ? adjacentValueA1_ : adjacentValueA0_).at(index);
  }
  Numeric<double>& getAdjacentValueA(uint32_t side, uint32_t index) override {
    return *(side == 1 ? adjacentValueA1_ : adjacentValueA0_).at(index);
  }
  const Numeric<double>& getAdjacentValueB(uint32_t side, uint32_t index) const override {
    return *(side == 1 ? adjacentValueB1_ : adjacentValueB0_).at(index);
  }
  Numeric<double>& getAdjacentValueB(uint32_t side, uint32_t index) override {
    return *(side == 1 ? adjacentValueB1_ : adjacentValueB0_).at(index);
  }
  const Numeric<double>& getTxValueC(uint32_t index) const override { return *txValueC_.at(index); }
  Numeric<double>& getTxValueC(uint32_t index) override { return *txValueC_.at(index); }
  const Numeric<double>& getTxPower(uint32_t index) const override { return *txPower_.at(index); }
  Numeric<double>& getTxPower(uint32_t index) override { return *txPower_.at(index); }
  const Numeric<double>& getAdjacentValueC(uint32_t side, uint32_t index) const override {
    return *(side == 1 ? adjacentValueC1_ : adjacentValueC0_).at(index);
  }
  Numeric<double>& getAdjacentValueC(uint32_t side, uint32_t index) override {
    return *(side == 1 ? adjacentValueC1_ : adjacentValueC0_).at(index);
  }
  const Numeric<double>& getAdjacentValueD(uint32_t side, uint32_t index) const override {
    return *(side == 1 ? adjacentValueD1_ : adjacentValueD0_).at(index);
  }
  Numeric<double>& getAdjacentValueD(uint32_t side, uint32_t index) override {
    return *(side == 1 ? adjacentValueD1_ : adjacentValueD0_).at(index);
  }
  const Numeric<double>& getTotalPower() const override { return *totalPower_; }
  Numeric<double>& getTotalPower() override { return *totalPower_; }

  void registerMembers(Serialization::MemberMap& map) override;

 private:
  AdjacentChannelPowerRecord* storage_;
  NumericArray<12> txValueA_, txValueB_;
  NumericPtr<double> totalValueA_;
  NumericArray<12> adjacentValueA1_, adjacentValueB1_, adjacentValueA0_, adjacentValueB0_;
  NumericArray<12> txValueC_, txPower_;
  NumericPtr<double> totalPower_;
  NumericArray<12> adjacentValueC1_, adjacentValueD1_, adjacentValueC0_, adjacentValueD0_;
};

class AdjacentChannelPowerDOB final
    : public StoredDOB<CAdjacentChannelPowerData, AdjacentChannelPowerRecord> {
 public:
  using StoredDOB::StoredDOB;
  std::string typeName() const override { return "AdjacentChannelPowerDOB"; }
};

// Adjacent-channel limit results. Reset: not valid, count 0, numerics reset, every enabled and
// pass/fail element 0.
class CAdjacentChannelPowerLimits {
 public:
  virtual ~CAdjacentChannelPowerLimits() = default;
  virtual void setValid(bool v) = 0;
  virtual bool isValid() const = 0;
  virtual void reset() = 0;
  virtual uint32_t getCount() const = 0;
  virtual void setCount(uint32_t v) = 0;
  virtual const Numeric<double>& getLimitA(uint32_t index) const = 0;
  virtual Numeric<double>& getLimitA(uint32_t index) = 0;
  virtual const Numeric<double>& getLimitB(uint32_t index) const = 0;
  virtual Numeric<double>& getLimitB(uint32_t index) = 0;
  virtual OffOnType getEnabledA(uint32_t index) const = 0;
  virtual OffOnType getEnabledB(uint32_t index) const = 0;
  virtual void setEnabledA(uint32_t index, OffOnType value) = 0;
  virtual void setEnabledB(uint32_t index, OffOnType value) = 0;
  virtual PassFailType::Type getPassFail(uint32_t side, uint32_t index) const = 0;
  virtual void setPassFail(uint32_t side, uint32_t index, PassFailType::Type value) = 0;
};

// Members: 0 valid, 1 count, 3 enabledA, 4 enabledB, 5 pass/fail of side 1, 6 of side 0,
// 10-21 limitA, 22-33 limitB.
class CAdjacentChannelPowerLimitsData : public CAdjacentChannelPowerLimits,
                                        public Serialization::Serializeable {
 public:
  explicit CAdjacentChannelPowerLimitsData(AdjacentChannelPowerLimitsRecord* record);
  void setValid(bool v) override { storage_->valid = v; }
  bool isValid() const override { return storage_->valid; }
  void reset() override;
  uint32_t getCount() const override { return storage_->count; }
  void setCount(uint32_t v) override { storage_->count = v; }
  const Numeric<double>& getLimitA(uint32_t index) const override { return *limitA_.at(index); }
  Numeric<double>& getLimitA(uint32_t index) override { return *limitA_.at(index); }
  const Numeric<double>& getLimitB(uint32_t index) const override { return *limitB_.at(index); }
  Numeric<double>& getLimitB(uint32_t index) override { return *limitB_.at(index); }
  OffOnType getEnabledA(uint32_t index) const override { return storage_->enabledA[at(index)]; }
  OffOnType getEnabledB(uint32_t index) const override { return storage_->enabledB[at(index)]; }
  void setEnabledA(uint32_t index, OffOnType value) override {
    storage_->enabledA[at(index)] = value;
  }
  void setEnabledB(uint32_t index, OffOnType value) override {
    storage_->enabledB[at(index)] = value;
  }
  PassFailType::Type getPassFail(uint32_t side, uint32_t index) const override {
    return (side == 1 ? storage_->passFail1 : storage_->passFail0)[at(index)];
  }
  void setPassFail(uint32_t side, uint32_t index, PassFailType::Type value) override {
    (side == 1 ? storage_->passFail1 : storage_->passFail0)[at(index)] = value;
  }

  void registerMembers(Serialization::MemberMap& map) override;

 private:
  static uint32_t at(uint32_t index);

  AdjacentChannelPowerLimitsRecord* storage_;
  NumericArray<12> limitA_, limitB_;
};

class AdjacentChannelPowerLimitsDOB final
    : public StoredDOB<CAdjacentChannelPowerLimitsData, AdjacentChannelPowerLimitsRecord> {
 public:
  using StoredDOB::StoredDOB;
  std::string typeName() const override { return "AdjacentChannelPowerLimitsDOB"; }
};

// Harmonic distortion. Reset keeps the valid flag.
class ThdResult {
 public:
  virtual ~ThdResult() = default;
  virtual const Numeric<double>& getNumeric1() const = 0;
  virtual Numeric<double>& getNumeric1() = 0;
  virtual const Numeric<double>& getNumeric2() const = 0;
  virtual Numeric<double>& getNumeric2() = 0;
  virtual void setValid(bool v) = 0;
  virtual bool isValid() const = 0;
  virtual void reset() = 0;
};

// Members 0 valid, 1 numeric1, 2 numeric2.
class ThdResultData : public ThdResult, public Serialization::Serializeable {
 public:
  explicit ThdResultData(ThdResultRecord* record);
  const Numeric<double>& getNumeric1() const override { return *numeric1_; }
  Numeric<double>& getNumeric1() override { return *numeric1_; }
  const Numeric<double>& getNumeric2() const override { return *numeric2_; }
  Numeric<double>& getNumeric2() override { return *numeric2_; }
  void setValid(bool v) override { storage_->valid = v; }
  bool isValid() const override { return storage_->valid; }
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;

 private:
  ThdResultRecord* storage_;
  NumericPtr<double> numeric1_;
  NumericPtr<double> numeric2_;
};

class ThdResultDOB final : public StoredDOB<ThdResultData, ThdResultRecord> {
 public:
  using StoredDOB::StoredDOB;
  std::string typeName() const override { return "ThdResultDOB"; }
};

// AM modulation depth. Reset keeps the valid flag.
class AmModDepth {
 public:
  virtual ~AmModDepth() = default;
  virtual const Numeric<double>& getNumeric1() const = 0;
  virtual Numeric<double>& getNumeric1() = 0;
  virtual void setValid(bool v) = 0;
  virtual bool isValid() const = 0;
  virtual void reset() = 0;
};

// Members 0 valid, 2 numeric1.
class AmModDepthData : public AmModDepth, public Serialization::Serializeable {
 public:
  explicit AmModDepthData(AmModDepthRecord* record);
  const Numeric<double>& getNumeric1() const override { return *numeric1_; }
  Numeric<double>& getNumeric1() override { return *numeric1_; }
  void setValid(bool v) override { storage_->valid = v; }
  bool isValid() const override { return storage_->valid; }
  void reset() override { numeric1_->reset(); }
  void registerMembers(Serialization::MemberMap& map) override;

 private:
  AmModDepthRecord* storage_;
  NumericPtr<double> numeric1_;
};

class AmModDepthDOB final : public StoredDOB<AmModDepthData, AmModDepthRecord> {
 public:
  using StoredDOB::StoredDOB;
  std::string typeName() const override { return "AmModDepthDOB"; }
};

// Emission-mask limit results. Reset: not valid, count 0, numerics reset, pass/fail 0.
class CSemLimits {
 public:
  virtual ~CSemLimits() = default;
  virtual void setValid(bool v) = 0;
  virtual bool isValid() const = 0;
  virtual void reset() = 0;
  virtual uint32_t getCount() const = 0;
  virtual void setCount(uint32_t v) = 0;
  virtual const Numeric<double>& getRangeValueA(uint32_t index) const = 0;
  virtual Numeric<double>& getRangeValueA(uint32_t index) = 0;
  virtual const Numeric<double>& getRangeValueB(uint32_t index) const = 0;
  virtual Numeric<double>& getRangeValueB(uint32_t index) = 0;
  virtual const Numeric<double>& getRangeValueC(uint32_t index) const = 0;
  virtual Numeric<double>& getRangeValueC(uint32_t index) = 0;
  virtual const Numeric<double>& getRangeValueD(uint32_t index) const = 0;
  virtual Numeric<double>& getRangeValueD(uint32_t index) = 0;
  virtual const Numeric<double>& getTotalValue() const = 0;
  virtual Numeric<double>& getTotalValue() = 0;
  virtual PassFailType::Type getPassFail(uint32_t index) const = 0;
  virtual void setPassFail(uint32_t index, PassFailType::Type value) = 0;
};

// Members: 0 valid, 1 count, 2 totalValue, 3 pass/fail, 10-29 rangeValueA, 40-59 rangeValueB,
// 70-89 rangeValueC, 100-119 rangeValueD.
class CSemLimitsData : public CSemLimits, public Serialization::Serializeable {
 public:
  explicit CSemLimitsData(SemLimitsRecord* record);
  void setValid(bool v) override { storage_->valid = v; }
  bool isValid() const override { return storage_->valid; }
  void reset() override;
  uint32_t getCount() const override { return storage_->count; }
  void setCount(uint32_t v) override { storage_->count = v; }
  const Numeric<double>& getRangeValueA(uint32_t i) const override { return *rangeA_.at(i); }
  Numeric<double>& getRangeValueA(uint32_t i) override { return *rangeA_.at(i); }
  const Numeric<double>& getRangeValueB(uint32_t i) const override { return *rangeB_.at(i); }
  Numeric<double>& getRangeValueB(uint32_t i) override { return *rangeB_.at(i); }
  const Numeric<double>& getRangeValueC(uint32_t i) const override { return *rangeC_.at(i); }
  Numeric<double>& getRangeValueC(uint32_t i) override { return *rangeC_.at(i); }
  const Numeric<double>& getRangeValueD(uint32_t i) const override { return *rangeD_.at(i); }
  Numeric<double>& getRangeValueD(uint32_t i) override { return *rangeD_.at(i); }
  const Numeric<double>& getTotalValue() const override { return *totalValue_; }
  Numeric<double>& getTotalValue() override { return *totalValue_; }
  PassFailType::Type getPassFail(uint32_t index) const override;
  void setPassFail(uint32_t index, PassFailType::Type value) override;

  void registerMembers(Serialization::MemberMap& map) override;

 private:
  SemLimitsRecord* storage_;
  NumericArray<20> rangeA_, rangeB_, rangeC_, rangeD_;
  NumericPtr<double> totalValue_;
};

class SemLimitsDOB final : public StoredDOB<CSemLimitsData, SemLimitsRecord> {
 public:
  using StoredDOB::StoredDOB;
  std::string typeName() const override { return "SemLimitsDOB"; }
};

}  // namespace Sys::SA

namespace Sys::Ta::Dvb {

#pragma pack(push, 4)
struct ShoulderAttenuationRecord {
  bool valid;
  bool valid2;
  PackedDouble lowerShoulder;
  PackedDouble upperShoulder;
  PackedDouble shoulderValue3;
  uint32_t word1, word2, word3, word4;
  PackedDouble upperStartFreq, upperStopFreq, lowerStartFreq, lowerStopFreq;
  PackedDouble extra1, extra2, extra3, extra4;
};
#pragma pack(pop)

// DVB shoulder attenuation. Reset zeroes the whole record, both flags included.
class ShoulderAttenuation {
 public:
  virtual ~ShoulderAttenuation() = default;
  virtual bool getValid() const = 0;
  virtual bool getValid2() const = 0;
  virtual void setValid(bool v) = 0;
  virtual void setValid2(bool v) = 0;
  virtual double getLowerShoulder() const = 0;
  virtual double getUpperShoulder() const = 0;
  virtual void setLowerShoulder(double v) = 0;
  virtual void setUpperShoulder(double v) = 0;
  virtual double getShoulderValue3() const = 0;
  virtual void setShoulderValue3(double v) = 0;
  virtual uint32_t getWord1() const = 0;
  virtual uint32_t getWord2() const = 0;
  virtual uint32_t getWord3() const = 0;
  virtual uint32_t getWord4() const = 0;
  virtual void setWord1(uint32_t v) = 0;
  virtual void setWord2(uint32_t v) = 0;
  virtual void setWord3(uint32_t v) = 0;
  virtual void setWord4(uint32_t v) = 0;
  virtual double getUpperStartFreq() const = 0;
  virtual double getUpperStopFreq() const = 0;
  virtual double getLowerStartFreq() const = 0;
  virtual double getLowerStopFreq() const = 0;
  virtual void setUpperStartFreq(double v) = 0;
  virtual void setUpperStopFreq(double v) = 0;
  virtual void setLowerStartFreq(double v) = 0;
  virtual void setLowerStopFreq(double v) = 0;
  virtual double getExtra1() const = 0;
  virtual double getExtra2() const = 0;
  virtual void setExtra1(double v) = 0;
  virtual void setExtra2(double v) = 0;
  virtual double getExtra3() const = 0;
  virtual double getExtra4() const = 0;
  virtual void setExtra3(double v) = 0;
  virtual void setExtra4(double v) = 0;
  virtual void reset() = 0;
};

// Members: 8 valid, 9 valid2, 11 lowerShoulder, 12 upperShoulder, 13 shoulderValue3, 14-17 the
// words, 18-21 upper start and stop, lower start and stop frequencies, 22-25 the extras. Files
// of an older layout carry one flag as member 10, which is read into both flags and never
// written.
class ShoulderAttenuationData : public ShoulderAttenuation, public Serialization::Serializeable {
 public:
  explicit ShoulderAttenuationData(ShoulderAttenuationRecord* record) : storage_(record) {}
  bool getValid() const override { return storage_->valid; }
  bool getValid2() const override { return storage_->valid2; }
  void setValid(bool v) override { storage_->valid = v; }
  void setValid2(bool v) override { storage_->valid2 = v; }
  double getLowerShoulder() const override { return storage_->lowerShoulder; }
  double getUpperShoulder() const override { return storage_->upperShoulder; }
  void setLowerShoulder(double v) override { storage_->lowerShoulder = v; }
  void setUpperShoulder(double v) override { storage_->upperShoulder = v; }
  double getShoulderValue3() const override { return storage_->shoulderValue3; }
  void setShoulderValue3(double v) override { storage_->shoulderValue3 = v; }
  uint32_t getWord1() const override { return storage_->word1; }
  uint32_t getWord2() const override { return storage_->word2; }
  uint32_t getWord3() const override { return storage_->word3; }
  uint32_t getWord4() const override { return storage_->word4; }
  void setWord1(uint32_t v) override { storage_->word1 = v; }
  void setWord2(uint32_t v) override { storage_->word2 = v; }
  void setWord3(uint32_t v) override { storage_->word3 = v; }
  void setWord4(uint32_t v) override { storage_->word4 = v; }
  double getUpperStartFreq() const override { return storage_->upperStartFreq; }
  double getUpperStopFreq() const override { return storage_->upperStopFreq; }
  double getLowerStartFreq() const override { return storage_->lowerStartFreq; }
  double getLowerStopFreq() const override { return storage_->lowerStopFreq; }
  void setUpperStartFreq(double v) override { storage_->upperStartFreq = v; }
  void setUpperStopFreq(double v) override { storage_->upperStopFreq = v; }
  void setLowerStartFreq(double v) override { storage_->lowerStartFreq = v; }
  void setLowerStopFreq(double v) override { storage_->lowerStopFreq = v; }
  double getExtra1() const override { return storage_->extra1; }
  double getExtra2() const override { return storage_->extra2; }
  void setExtra1(double v) override { storage_->extra1 = v; }
  void setExtra2(double v) override { storage_->extra2 = v; }
  double getExtra3() const override { return storage_->extra3; }
  double getExtra4() const override { return storage_->extra4; }
  void setExtra3(double v) override { storage_->extra3 = v; }
  void setExtra4(double v) override { storage_->extra4 = v; }
  void reset() override;

  void registerMembers(Serialization::MemberMap& map) override;

 private:
  // The older layout's single flag.
  void readObsoleteValid(bool valid);

  ShoulderAttenuationRecord* storage_;
};

class ShoulderAttenuationDOB final
    : public StoredDOB<ShoulderAttenuationData, ShoulderAttenuationRecord> {
 public:
  using StoredDOB::StoredDOB;
  std::string typeName() const override { return "TaDvbShoulderAttenuationDOB"; }
};

}  // namespace Sys::Ta::Dvb
