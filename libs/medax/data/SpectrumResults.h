// The result objects of a spectrum dataset: frequency counter, occupied bandwidth, adjacent-channel
// power and its limit results, harmonic distortion, AM modulation depth, emission-mask limit
// results and the DVB shoulder attenuation. Each is an interface, a table of its storage record
// (FieldTable.h: the member id and the reset of every field, in record order), a data class over
// RecordData that adds the accessors, and a data object (NamedDOB) that owns the record.
//
// Every record but the shoulder attenuation's begins with the valid flag (member 0). A numeric
// member is a composite of Numeric.h; arrays of enumerations are collections. Index arguments
// are 0-based (0 to 11, or 0 to 19); an index beyond raises std::out_of_range. A side argument
// of 1 selects side 1, any other value side 0.
#pragma once

#include <cstdint>
#include <string>

#include "data/FieldTable.h"
#include "data/Numeric.h"
#include "values/Enumerations.h"
#include "values/LimitEnums.h"
#include "values/StoredDOB.h"

namespace Sys::SA {

#pragma pack(push, 4)
// Packing to 4 puts numeric1 at offset 4, right after the padded flag, and numeric2 at 36, which
// gives 68 bytes. The harmonic distortion result uses this record too, so a change here alters
// both results.
struct FreqCountRecord {
  bool valid;
  NumericField<double> numeric1;
  NumericField<double> numeric2;  // the counter value of marker 1
};

// Same plan as FreqCountRecord with one more numeric: offsets 4, 36 and 68, and 100 bytes in
// total.
struct OccupiedBandwidthRecord {
  bool valid;
  NumericField<double> numeric1;
  NumericField<double> numeric2;
  NumericField<double> numeric3;
};

// The field table lists its rows in the order of these members, so moving a field means moving its
// row. Side 1 stands before side 0 throughout, the reverse of what the numbers suggest.
struct AdjacentChannelPowerRecord {
  bool valid;
  // Becomes 1 on reset, where countB becomes 0. Neither count limits the indexed accessors, which
  // go by the array length of 12.
  uint32_t countA;
  uint32_t countB;
  // The suffix is the side, not the position: side 1 is at offset 12 and side 0 at offset 16.
  uint32_t referenceTxChannel1;  // side 1
  uint32_t referenceTxChannel0;  // side 0
  // Twelve numerics of 32 bytes take 384 bytes, so this array starts at offset 20 and txValueB at
  // 404.
  NumericField<double> txValueA[12];
  NumericField<double> txValueB[12];
  NumericField<double> totalValueA;
  // Four blocks grouped by side and not by letter: A1 at offset 820, B1 at 1204, A0 at 1588 and B0
  // at 1972.
  NumericField<double> adjacentValueA1[12];
  NumericField<double> adjacentValueB1[12];
  NumericField<double> adjacentValueA0[12];
  NumericField<double> adjacentValueB0[12];
  NumericField<double> txValueC[12];
  NumericField<double> txPower[12];
  NumericField<double> totalPower;
  // The C and D blocks repeat the grouping by side: C1 at offset 3156, D1 at 3540, C0 at 3924 and
  // D0 at 4308, up to the end at 4692.
  NumericField<double> adjacentValueC1[12];
  NumericField<double> adjacentValueD1[12];
  NumericField<double> adjacentValueC0[12];
  NumericField<double> adjacentValueD0[12];
};

// The numerics start at offset 8, after the padded flag and the count, and the enumerations at
// 776. The four enumeration arrays share one range check with a fixed limit of 12, so a changed
// length here needs a changed limit there.
struct AdjacentChannelPowerLimitsRecord {
  bool valid;
  uint32_t count;
  NumericField<double> limitA[12];
  NumericField<double> limitB[12];
  // Not a numeric: the accessors read and write the elements directly, and the table gives the
  // whole array a single member id.
  OffOnType enabledA[12];
  OffOnType enabledB[12];
  // Side 1 comes first here as well, at offset 872 with side 0 at 920. The member ids, 5 and 6,
  // follow the same order.
  PassFailType::Type passFail1[12];  // side 1
  PassFailType::Type passFail0[12];  // side 0
};

using ThdResultRecord = FreqCountRecord;

// The smallest record: the padded flag and one numeric at offset 4, 36 bytes in total.
struct AmModDepthRecord {
  bool valid;
  NumericField<double> numeric1;
};

// The four range blocks take 20 * 32 = 640 bytes apiece and start at offsets 8, 648, 1288 and
// 1928. totalValue follows at 2568 and the enumerations at 2600.
struct SemLimitsRecord {
  bool valid;
  uint32_t count;
  NumericField<double> rangeValueA[20];
  NumericField<double> rangeValueB[20];
  NumericField<double> rangeValueC[20];
  NumericField<double> rangeValueD[20];
  // Stands after the range blocks although its member id, 2, is lower than theirs: position in the
  // record and id are independent of each other.
  NumericField<double> totalValue;
  PassFailType::Type passFail[20];
};
#pragma pack(pop)

// Frequency counter. Reset keeps the valid flag.
class CFreqCount {
 public:
  // Virtual, so that an implementation can be deleted through a pointer to the interface.
  virtual ~CFreqCount() = default;
  virtual const Numeric<double>& getNumeric1() const = 0;
  // There is no setter for a numeric. A caller changes it through the reference this overload
  // returns, while a const object offers the read-only overload alone.
  virtual Numeric<double>& getNumeric1() = 0;
  virtual const Numeric<double>& getNumeric2() const = 0;
  virtual Numeric<double>& getNumeric2() = 0;
  virtual void setValid(bool v) = 0;
  virtual bool isValid() const = 0;
  // A caller that also wants the result marked invalid has to call setValid(false) itself, because
  // a true flag is still true afterwards.
  virtual void reset() = 0;
};

// Harmonic distortion. Reset keeps the valid flag.
class ThdResult {
 public:
  // The methods are those of CFreqCount, but the two interfaces have no common base. One result
  // therefore can't be passed where the other is expected, though their data classes come from the
  // same template and record.
  virtual ~ThdResult() = default;
  virtual const Numeric<double>& getNumeric1() const = 0;
  virtual Numeric<double>& getNumeric1() = 0;
  virtual const Numeric<double>& getNumeric2() const = 0;
  virtual Numeric<double>& getNumeric2() = 0;
  virtual void setValid(bool v) = 0;
  virtual bool isValid() const = 0;
  virtual void reset() = 0;
};

// Frequency counter and harmonic distortion: a reset keeps the valid flag.
inline constexpr auto kFreqCountFields = MakeFieldTable<FreqCountRecord>(
    KeptRow(0, &FreqCountRecord::valid), NumericRows(1, &FreqCountRecord::numeric1),
    NumericRows(2, &FreqCountRecord::numeric2));

// The data of both: the valid flag and two numerics.
template <class Interface>
class TwoNumericData : public RecordData<Interface, kFreqCountFields> {
 public:
  // The record is passed in and not allocated here. The accessors go through storage() without a
  // null test, so the record has to exist for as long as they are used.
  explicit TwoNumericData(FreqCountRecord* record);
  ~TwoNumericData() override;
  // Applies kFreqCountFields, whose flag row is a kept row: a result with valid true and two
  // filled numerics comes out with valid true and both numerics reset.
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;
  const Numeric<double>& getNumeric1() const override { return numeric1(); }
  Numeric<double>& getNumeric1() override { return numeric1(); }
  const Numeric<double>& getNumeric2() const override { return numeric2(); }
  Numeric<double>& getNumeric2() override { return numeric2(); }
  // The explicit this-> is required, since storage() comes from a base that depends on Interface
  // and a bare name would not be looked up there.
  void setValid(bool v) override { this->storage()->valid = v; }
  bool isValid() const override { return this->storage()->valid; }

 private:
  // Const but returning a changeable reference, so one helper serves both public overloads; the
  // const overload adds const again through its return type. The keyword template is needed
  // because the base is dependent: without it the < would be read as less-than.
  Numeric<double>& numeric1() const { return this->template object<&FreqCountRecord::numeric1>(); }
  Numeric<double>& numeric2() const { return this->template object<&FreqCountRecord::numeric2>(); }
};

// Both are compiled once, in SpectrumResults.cpp.
extern template class TwoNumericData<CFreqCount>;
// The constructor, destructor, reset and registerMembers have no body in this header, so a source
// that includes it relies on the compiled instantiation. For an interface without one, the link
// fails.
extern template class TwoNumericData<ThdResult>;

using CFreqCountData = TwoNumericData<CFreqCount>;
using FreqCountDOB = NamedDOB<CFreqCountData, "SAFreqCountDOB">;
using ThdResultData = TwoNumericData<ThdResult>;
using ThdResultDOB = NamedDOB<ThdResultData, "ThdResultDOB">;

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
  // Differs from the two results above in clearing the flag: isValid() is false after it, until
  // setValid(true) is called or a stored true is read in.
  virtual void reset() = 0;
};

// The flag has a value row with default false where kFreqCountFields has a kept row, and that
// choice is what makes the reset clear it. Replacing one kind of row by the other changes the
// reset without touching a method.
inline constexpr auto kOccupiedBandwidthFields =
    MakeFieldTable<OccupiedBandwidthRecord>(ValueRow(0, &OccupiedBandwidthRecord::valid, false),
                                            NumericRows(1, &OccupiedBandwidthRecord::numeric1),
                                            NumericRows(2, &OccupiedBandwidthRecord::numeric2),
                                            NumericRows(3, &OccupiedBandwidthRecord::numeric3));

// The table is a template argument of the base, which ties the ids and defaults to the type. This
// base does not depend on a template parameter, so storage() and object<>() can be called
// unqualified, unlike in TwoNumericData.
class COccupiedBandwidthData : public RecordData<COccupiedBandwidth, kOccupiedBandwidthFields> {
  using R = OccupiedBandwidthRecord;

 public:
  explicit COccupiedBandwidthData(Record* record);
  ~COccupiedBandwidthData() override;
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;
  // The member pointer picks the numeric at compile time, so a misspelt or removed field is a
  // build error and not a wrong lookup at run time.
  const Numeric<double>& getNumeric1() const override { return object<&R::numeric1>(); }
  Numeric<double>& getNumeric1() override { return object<&R::numeric1>(); }
  const Numeric<double>& getNumeric2() const override { return object<&R::numeric2>(); }
  Numeric<double>& getNumeric2() override { return object<&R::numeric2>(); }
  const Numeric<double>& getNumeric3() const override { return object<&R::numeric3>(); }
  Numeric<double>& getNumeric3() override { return object<&R::numeric3>(); }
  // Writes the flag and nothing else; filling the numerics and marking the result valid are
  // separate steps for the caller.
  void setValid(bool v) override { storage()->valid = v; }
  bool isValid() const override { return storage()->valid; }
};

using COccupiedBandwidthDOBBase = NamedDOB<COccupiedBandwidthData, "SAOccupiedBandwidthDOB">;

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
  // The side is not range-checked: 1 gives side 1, and 0, 2 or 7 give side 0 without an error.
  virtual uint32_t getReferenceTxChannel(uint32_t side) const = 0;
  virtual void setReferenceTxChannel(uint32_t side, uint32_t value) = 0;
  virtual const Numeric<double>& getTxValueA(uint32_t index) const = 0;
  virtual Numeric<double>& getTxValueA(uint32_t index) = 0;
  virtual const Numeric<double>& getTxValueB(uint32_t index) const = 0;
  virtual Numeric<double>& getTxValueB(uint32_t index) = 0;
  virtual const Numeric<double>& getTotalValueA() const = 0;
  virtual Numeric<double>& getTotalValueA() = 0;
  // Side comes before index and both are uint32_t, so swapped arguments still compile: (1, 3) is
  // side 1, entry 3, while (3, 1) is side 0, entry 1.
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

// Rows follow the record order while the ids do not: txValueA starts at 70 and txPower, further
// down, at 10. Array bases lie at least 12 apart, which leaves room for an id per element, as in
// 70 to 81 and then 82 to 93. An id identifies a member in stored data, so a new field needs an
// unused one and existing ids have to stay.
inline constexpr auto kAdjacentChannelPowerFields = MakeFieldTable<AdjacentChannelPowerRecord>(
    ValueRow(0, &AdjacentChannelPowerRecord::valid, false),
    ValueRow(1, &AdjacentChannelPowerRecord::countA, 1),
    ValueRow(2, &AdjacentChannelPowerRecord::countB, 0),
    ValueRow(3, &AdjacentChannelPowerRecord::referenceTxChannel1, 0),
    ValueRow(4, &AdjacentChannelPowerRecord::referenceTxChannel0, 0),
    NumericRows(70, &AdjacentChannelPowerRecord::txValueA),
    NumericRows(82, &AdjacentChannelPowerRecord::txValueB),
    NumericRows(6, &AdjacentChannelPowerRecord::totalValueA),
    NumericRows(94, &AdjacentChannelPowerRecord::adjacentValueA1),
    NumericRows(106, &AdjacentChannelPowerRecord::adjacentValueB1),
    NumericRows(118, &AdjacentChannelPowerRecord::adjacentValueA0),
    NumericRows(130, &AdjacentChannelPowerRecord::adjacentValueB0),
    NumericRows(152, &AdjacentChannelPowerRecord::txValueC),
    NumericRows(10, &AdjacentChannelPowerRecord::txPower),
    NumericRows(5, &AdjacentChannelPowerRecord::totalPower),
    NumericRows(22, &AdjacentChannelPowerRecord::adjacentValueC1),
    NumericRows(34, &AdjacentChannelPowerRecord::adjacentValueD1),
    NumericRows(46, &AdjacentChannelPowerRecord::adjacentValueC0),
    NumericRows(58, &AdjacentChannelPowerRecord::adjacentValueD0));

// Three kinds of access meet here: flag and counts are plain reads and writes of the record,
// numerics go through object<>(), and sided numerics first pass a private helper that picks the
// block.
class CAdjacentChannelPowerData
    : public RecordData<CAdjacentChannelPower, kAdjacentChannelPowerFields> {
  using R = AdjacentChannelPowerRecord;

 public:
  explicit CAdjacentChannelPowerData(Record* record);
  ~CAdjacentChannelPowerData() override;
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;
  void setValid(bool v) override { storage()->valid = v; }
  bool isValid() const override { return storage()->valid; }
  uint32_t getCountA() const override { return storage()->countA; }
  uint32_t getCountB() const override { return storage()->countB; }
  // Stored as given, without comparing it with 12. Code that loops up to the count relies on the
  // setter's caller to keep it within the arrays.
  void setCountA(uint32_t v) override { storage()->countA = v; }
  void setCountB(uint32_t v) override { storage()->countB = v; }
  uint32_t getReferenceTxChannel(uint32_t side) const override {
    // The test is for 1 exactly, and the remaining values fall through to side 0.
    return side == 1 ? storage()->referenceTxChannel1 : storage()->referenceTxChannel0;
  }
  // The conditional yields the chosen member itself, so the assignment writes into the record. The
  // parentheses matter: without them the assignment would belong to the last operand alone, and
  // side 1 would be left unchanged.
  void setReferenceTxChannel(uint32_t side, uint32_t value) override {
    (side == 1 ? storage()->referenceTxChannel1 : storage()->referenceTxChannel0) = value;
  }
  // No check is made here; the index goes to object<>(i), which knows the array from the member
  // pointer and has to reject 12 and above.
  const Numeric<double>& getTxValueA(uint32_t i) const override { return object<&R::txValueA>(i); }
  Numeric<double>& getTxValueA(uint32_t i) override { return object<&R::txValueA>(i); }
  const Numeric<double>& getTxValueB(uint32_t i) const override { return object<&R::txValueB>(i); }
  Numeric<double>& getTxValueB(uint32_t i) override { return object<&R::txValueB>(i); }
  // A single numeric, so object<>() is called without an index.
  const Numeric<double>& getTotalValueA() const override { return object<&R::totalValueA>(); }
  Numeric<double>& getTotalValueA() override { return object<&R::totalValueA>(); }
  // Both overloads forward to the same helper, so the choice of side is written once and reading
  // and writing can't disagree on it.
  const Numeric<double>& getAdjacentValueA(uint32_t side, uint32_t i) const override {
    return adjacentValueA(side, i);
  }
  Numeric<double>& getAdjacentValueA(uint32_t side, uint32_t i) override {
    return adjacentValueA(side, i);
  }
  const Numeric<double>& getAdjacentValueB(uint32_t side, uint32_t i) const override {
    return adjacentValueB(side, i);
  }
  Numeric<double>& getAdjacentValueB(uint32_t side, uint32_t i) override {
    return adjacentValueB(side, i);
  }
  const Numeric<double>& getTxValueC(uint32_t i) const override { return object<&R::txValueC>(i); }
  Numeric<double>& getTxValueC(uint32_t i) override { return object<&R::txValueC>(i); }
  const Numeric<double>& getTxPower(uint32_t i) const override { return object<&R::txPower>(i); }
  Numeric<double>& getTxPower(uint32_t i) override { return object<&R::txPower>(i); }
  const Numeric<double>& getAdjacentValueC(uint32_t side, uint32_t i) const override {
    return adjacentValueC(side, i);
  }
  Numeric<double>& getAdjacentValueC(uint32_t side, uint32_t i) override {
    return adjacentValueC(side, i);
  }
  const Numeric<double>& getAdjacentValueD(uint32_t side, uint32_t i) const override {
    return adjacentValueD(side, i);
  }
  Numeric<double>& getAdjacentValueD(uint32_t side, uint32_t i) override {
    return adjacentValueD(side, i);
  }
  // Separate from totalValueA: this one is member 5 at offset 3124, the other member 6 at offset
  // 788.
  const Numeric<double>& getTotalPower() const override { return object<&R::totalPower>(); }
  Numeric<double>& getTotalPower() override { return object<&R::totalPower>(); }

 private:
  // For side 1 and index 3 this gives adjacentValueA1[3], at offset 820 + 3 * 32 = 916; for side 0
  // it gives adjacentValueA0[3], at 1588 + 96 = 1684. Const, so that both public overloads can
  // call it.
  Numeric<double>& adjacentValueA(uint32_t side, uint32_t i) const {
    return side == 1 ? object<&R::adjacentValueA1>(i) : object<&R::adjacentValueA0>(i);
  }
  Numeric<double>& adjacentValueB(uint32_t side, uint32_t i) const {
    return side == 1 ? object<&R::adjacentValueB1>(i) : object<&R::adjacentValueB0>(i);
  }
  // Follows the rule of the A and B helpers with the later blocks: side 1 index 0 is at offset
  // 3156, side 0 index 0 at 3924.
  Numeric<double>& adjacentValueC(uint32_t side, uint32_t i) const {
    return side == 1 ? object<&R::adjacentValueC1>(i) : object<&R::adjacentValueC0>(i);
  }
  Numeric<double>& adjacentValueD(uint32_t side, uint32_t i) const {
    return side == 1 ? object<&R::adjacentValueD1>(i) : object<&R::adjacentValueD0>(i);
  }
};

using AdjacentChannelPowerDOB = NamedDOB<CAdjacentChannelPowerData, "AdjacentChannelPowerDOB">;

// Adjacent-channel limit results. Reset: not valid, count 0, numerics reset, every enabled and
// pass/fail element 0.
class CAdjacentChannelPowerLimits {
 public:
  virtual ~CAdjacentChannelPowerLimits() = default;
  virtual void setValid(bool v) = 0;
  virtual bool isValid() const = 0;
  virtual void reset() = 0;
  virtual uint32_t getCount() const = 0;
  // Sets the number alone. Entries at and above the count are neither cleared nor hidden from the
  // getters.
  virtual void setCount(uint32_t v) = 0;
  virtual const Numeric<double>& getLimitA(uint32_t index) const = 0;
  virtual Numeric<double>& getLimitA(uint32_t index) = 0;
  virtual const Numeric<double>& getLimitB(uint32_t index) const = 0;
  virtual Numeric<double>& getLimitB(uint32_t index) = 0;
  // Returned by value, so changing an element takes the matching setter, unlike a numeric, which
  // is changed through its reference.
  virtual OffOnType getEnabledA(uint32_t index) const = 0;
  virtual OffOnType getEnabledB(uint32_t index) const = 0;
  virtual void setEnabledA(uint32_t index, OffOnType value) = 0;
  virtual void setEnabledB(uint32_t index, OffOnType value) = 0;
  virtual PassFailType::Type getPassFail(uint32_t side, uint32_t index) const = 0;
  virtual void setPassFail(uint32_t side, uint32_t index, PassFailType::Type value) = 0;
};

// The numerics take ids from 10 and from 22, while the four enumeration arrays have one id apiece,
// 3 to 6. The default of an array row applies to its elements, and PassFailType::Type{} is the
// enumeration's zero value.
inline constexpr auto kAdjacentChannelPowerLimitsFields =
    MakeFieldTable<AdjacentChannelPowerLimitsRecord>(
        ValueRow(0, &AdjacentChannelPowerLimitsRecord::valid, false),
        ValueRow(1, &AdjacentChannelPowerLimitsRecord::count, 0),
        NumericRows(10, &AdjacentChannelPowerLimitsRecord::limitA),
        NumericRows(22, &AdjacentChannelPowerLimitsRecord::limitB),
        ValueRow(3, &AdjacentChannelPowerLimitsRecord::enabledA, OffOnType::Off),
        ValueRow(4, &AdjacentChannelPowerLimitsRecord::enabledB, OffOnType::Off),
        ValueRow(5, &AdjacentChannelPowerLimitsRecord::passFail1, PassFailType::Type{}),
        ValueRow(6, &AdjacentChannelPowerLimitsRecord::passFail0, PassFailType::Type{}));

// Numerics and enumerations check their index in different places: object<>(i) for limitA and
// limitB, and at() for the four enumeration arrays.
class CAdjacentChannelPowerLimitsData
    : public RecordData<CAdjacentChannelPowerLimits, kAdjacentChannelPowerLimitsFields> {
  using R = AdjacentChannelPowerLimitsRecord;

 public:
  explicit CAdjacentChannelPowerLimitsData(Record* record);
  ~CAdjacentChannelPowerLimitsData() override;
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;
  void setValid(bool v) override { storage()->valid = v; }
  bool isValid() const override { return storage()->valid; }
  uint32_t getCount() const override { return storage()->count; }
  void setCount(uint32_t v) override { storage()->count = v; }
  const Numeric<double>& getLimitA(uint32_t i) const override { return object<&R::limitA>(i); }
  Numeric<double>& getLimitA(uint32_t i) override { return object<&R::limitA>(i); }
  const Numeric<double>& getLimitB(uint32_t i) const override { return object<&R::limitB>(i); }
  Numeric<double>& getLimitB(uint32_t i) override { return object<&R::limitB>(i); }
  // at() returns the index it was given or throws, so the subscript is never evaluated with a
  // value above 11.
  OffOnType getEnabledA(uint32_t index) const override { return storage()->enabledA[at(index)]; }
  OffOnType getEnabledB(uint32_t index) const override { return storage()->enabledB[at(index)]; }
  // A bad index throws from at() before the assignment, and the record stays unchanged.
  void setEnabledA(uint32_t index, OffOnType value) override {
    storage()->enabledA[at(index)] = value;
  }
  void setEnabledB(uint32_t index, OffOnType value) override {
    storage()->enabledB[at(index)] = value;
  }
  PassFailType::Type getPassFail(uint32_t side, uint32_t index) const override {
    // The conditional selects a whole array and the subscript then applies to it, so one check
    // covers both sides. For side 1 and index 11 the result is passFail1[11]; index 12 throws
    // whichever side was asked for.
    return (side == 1 ? storage()->passFail1 : storage()->passFail0)[at(index)];
  }
  void setPassFail(uint32_t side, uint32_t index, PassFailType::Type value) override {
    (side == 1 ? storage()->passFail1 : storage()->passFail0)[at(index)] = value;
  }

 private:
  // Static because the limit is a constant and not read from the record; the stored count plays no
  // part in it.
  static uint32_t at(uint32_t index);
};

using AdjacentChannelPowerLimitsDOB =
    NamedDOB<CAdjacentChannelPowerLimitsData, "AdjacentChannelPowerLimitsDOB">;

// AM modulation depth. Reset keeps the valid flag.
class AmModDepth {
 public:
  virtual ~AmModDepth() = default;
  virtual const Numeric<double>& getNumeric1() const = 0;
  virtual Numeric<double>& getNumeric1() = 0;
  virtual void setValid(bool v) = 0;
  virtual bool isValid() const = 0;
  // Resets the numeric alone, so validity has to be changed through setValid.
  virtual void reset() = 0;
};

// A reset keeps the valid flag; member 1 is not used.
inline constexpr auto kAmModDepthFields = MakeFieldTable<AmModDepthRecord>(
    KeptRow(0, &AmModDepthRecord::valid), NumericRows(2, &AmModDepthRecord::numeric1));

// Built like TwoNumericData but as an ordinary class, with a record and table of its own. The
// numeric is member 2 here, while numeric1 of the other results is member 1.
class AmModDepthData : public RecordData<AmModDepth, kAmModDepthFields> {
 public:
  explicit AmModDepthData(Record* record);
  ~AmModDepthData() override;
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;
  const Numeric<double>& getNumeric1() const override { return numeric1(); }
  Numeric<double>& getNumeric1() override { return numeric1(); }
  void setValid(bool v) override { storage()->valid = v; }
  bool isValid() const override { return storage()->valid; }

 private:
  // Shared by the const and non-const getter, hence const with a changeable result.
  Numeric<double>& numeric1() const { return object<&AmModDepthRecord::numeric1>(); }
};

using AmModDepthDOB = NamedDOB<AmModDepthData, "AmModDepthDOB">;

// Emission-mask limit results. Reset: not valid, count 0, numerics reset, pass/fail 0.
class CSemLimits {
 public:
  // Ranges are addressed by one index from 0 to 19 and there is no side argument, unlike in the
  // adjacent-channel limits.
  virtual ~CSemLimits() = default;
  virtual void setValid(bool v) = 0;
  virtual bool isValid() const = 0;
  virtual void reset() = 0;
  virtual uint32_t getCount() const = 0;
  // Does not clear the ranges beyond the new count: after going from 5 to 3, entries 3 and 4 keep
  // their contents until they are overwritten or reset.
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
  // Raises std::out_of_range from index 20 on, whatever the count says.
  virtual PassFailType::Type getPassFail(uint32_t index) const = 0;
  virtual void setPassFail(uint32_t index, PassFailType::Type value) = 0;
};

// The range blocks have bases 30 apart for 20 elements, so with one id per element they fill 10 to
// 29, 40 to 59, 70 to 89 and 100 to 119 without touching. A block grown beyond 30 elements would
// run into the next base.
inline constexpr auto kSemLimitsFields = MakeFieldTable<SemLimitsRecord>(
    ValueRow(0, &SemLimitsRecord::valid, false), ValueRow(1, &SemLimitsRecord::count, 0),
    NumericRows(10, &SemLimitsRecord::rangeValueA), NumericRows(40, &SemLimitsRecord::rangeValueB),
    NumericRows(70, &SemLimitsRecord::rangeValueC), NumericRows(100, &SemLimitsRecord::rangeValueD),
    NumericRows(2, &SemLimitsRecord::totalValue),
    ValueRow(3, &SemLimitsRecord::passFail, PassFailType::Type{}));

// The four range arrays are parallel: one index addresses the same range in rangeValueA to
// rangeValueD and in passFail.
class CSemLimitsData : public RecordData<CSemLimits, kSemLimitsFields> {
  using R = SemLimitsRecord;

 public:
  explicit CSemLimitsData(Record* record);
  ~CSemLimitsData() override;
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;
  void setValid(bool v) override { storage()->valid = v; }
  bool isValid() const override { return storage()->valid; }
  uint32_t getCount() const override { return storage()->count; }
  void setCount(uint32_t v) override { storage()->count = v; }
  // The limit of 20 comes from the array behind the member pointer, so the accessor has no number
  // of its own to keep in step.
  const Numeric<double>& getRangeValueA(uint32_t i) const override {
    return object<&R::rangeValueA>(i);
  }
  Numeric<double>& getRangeValueA(uint32_t i) override { return object<&R::rangeValueA>(i); }
  const Numeric<double>& getRangeValueB(uint32_t i) const override {
    return object<&R::rangeValueB>(i);
  }
  Numeric<double>& getRangeValueB(uint32_t i) override { return object<&R::rangeValueB>(i); }
  const Numeric<double>& getRangeValueC(uint32_t i) const override {
    return object<&R::rangeValueC>(i);
  }
  Numeric<double>& getRangeValueC(uint32_t i) override { return object<&R::rangeValueC>(i); }
  const Numeric<double>& getRangeValueD(uint32_t i) const override {
    return object<&R::rangeValueD>(i);
  }
  Numeric<double>& getRangeValueD(uint32_t i) override { return object<&R::rangeValueD>(i); }
  // Covers no particular range and therefore takes no index; it is a numeric like the others and
  // is changed through the non-const overload.
  const Numeric<double>& getTotalValue() const override { return object<&R::totalValue>(); }
  Numeric<double>& getTotalValue() override { return object<&R::totalValue>(); }
  // Defined in the source file with its own test against 20, since the raw array has no check and
  // the helper of the adjacent-channel limits stops at 12.
  PassFailType::Type getPassFail(uint32_t index) const override;
  void setPassFail(uint32_t index, PassFailType::Type value) override;
};

using SemLimitsDOB = NamedDOB<CSemLimitsData, "SemLimitsDOB">;

}  // namespace Sys::SA

namespace Sys::Ta::Dvb {

#pragma pack(push, 4)
// Holds plain doubles and no numerics, which is why the accessors exchange double by value and why
// clearing the raw bytes is enough for a reset. Two padded flags, eleven doubles and four words
// give 4 + 88 + 16 = 108 bytes.
struct ShoulderAttenuationRecord {
  // Member 8 here, not member 0 as in the other records of this header.
  bool valid;
  // Independent of valid: it has its own setter and its own member id, 9. A reset and the older
  // layout's single flag are the cases that write both together.
  bool valid2;
  // The lower shoulder precedes the upper one here, while the frequencies further down have upper
  // before lower.
  PackedDouble lowerShoulder;
  PackedDouble upperShoulder;
  PackedDouble shoulderValue3;
  // Four separate fields and not an array, so they take the ids 14 to 17 one by one and have no
  // index to check.
  uint32_t word1, word2, word3, word4;
  // Upper start and stop come before lower start and stop, with ids 18 to 21 in that order. As the
  // types are equal, a swapped pair would still compile and keep the record size.
  PackedDouble upperStartFreq, upperStopFreq, lowerStartFreq, lowerStopFreq;
  PackedDouble extra1, extra2, extra3, extra4;
};
#pragma pack(pop)

// DVB shoulder attenuation. Reset zeroes the whole record, both flags included.
class ShoulderAttenuation {
 public:
  virtual ~ShoulderAttenuation() = default;
  // The two flags are read separately; a caller that needs both has to ask for both.
  virtual bool getValid() const = 0;
  virtual bool getValid2() const = 0;
  virtual void setValid(bool v) = 0;
  virtual void setValid2(bool v) = 0;
  // Plain values, so unlike the numerics of the other interfaces they are changed through setters
  // and never through a returned reference.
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
  // After it both flags are false and the doubles and words read as zero. Zero alone therefore
  // doesn't tell a cleared value from a measured one; the flags do.
  virtual void reset() = 0;
};

// Member 10 is the older layout's single flag (ShoulderAttenuationData).
inline constexpr auto kShoulderAttenuationFields = MakeFieldTable<ShoulderAttenuationRecord>(
    ValueRow(8, &ShoulderAttenuationRecord::valid, false),
    ValueRow(9, &ShoulderAttenuationRecord::valid2, false),
    ValueRow(11, &ShoulderAttenuationRecord::lowerShoulder, 0.0),
    ValueRow(12, &ShoulderAttenuationRecord::upperShoulder, 0.0),
    ValueRow(13, &ShoulderAttenuationRecord::shoulderValue3, 0.0),
    ValueRow(14, &ShoulderAttenuationRecord::word1, 0),
    ValueRow(15, &ShoulderAttenuationRecord::word2, 0),
    ValueRow(16, &ShoulderAttenuationRecord::word3, 0),
    ValueRow(17, &ShoulderAttenuationRecord::word4, 0),
    ValueRow(18, &ShoulderAttenuationRecord::upperStartFreq, 0.0),
    ValueRow(19, &ShoulderAttenuationRecord::upperStopFreq, 0.0),
    ValueRow(20, &ShoulderAttenuationRecord::lowerStartFreq, 0.0),
    ValueRow(21, &ShoulderAttenuationRecord::lowerStopFreq, 0.0),
    ValueRow(22, &ShoulderAttenuationRecord::extra1, 0.0),
    ValueRow(23, &ShoulderAttenuationRecord::extra2, 0.0),
    ValueRow(24, &ShoulderAttenuationRecord::extra3, 0.0),
    ValueRow(25, &ShoulderAttenuationRecord::extra4, 0.0));

// Files of an older layout carry one flag as member 10, which is read into both flags and never
// written.
class ShoulderAttenuationData : public RecordData<ShoulderAttenuation, kShoulderAttenuationFields> {
 public:
  // Passes the record on without clearing it, so a caller that needs known contents resets the
  // object or fills it first.
  explicit ShoulderAttenuationData(Record* record);
  ~ShoulderAttenuationData() override;
  bool getValid() const override { return storage()->valid; }
  bool getValid2() const override { return storage()->valid2; }
  // Leaves valid2 alone, so setValid(true) on a cleared record gives true and false for the two
  // getters.
  void setValid(bool v) override { storage()->valid = v; }
  void setValid2(bool v) override { storage()->valid2 = v; }
  // The packed field converts to an ordinary double on return, so the caller gets a copy and no
  // reference into the 4-byte packed record.
  double getLowerShoulder() const override { return storage()->lowerShoulder; }
  double getUpperShoulder() const override { return storage()->upperShoulder; }
  void setLowerShoulder(double v) override { storage()->lowerShoulder = v; }
  void setUpperShoulder(double v) override { storage()->upperShoulder = v; }
  double getShoulderValue3() const override { return storage()->shoulderValue3; }
  void setShoulderValue3(double v) override { storage()->shoulderValue3 = v; }
  uint32_t getWord1() const override { return storage()->word1; }
  uint32_t getWord2() const override { return storage()->word2; }
  uint32_t getWord3() const override { return storage()->word3; }
  uint32_t getWord4() const override { return storage()->word4; }
  void setWord1(uint32_t v) override { storage()->word1 = v; }
  void setWord2(uint32_t v) override { storage()->word2 = v; }
  void setWord3(uint32_t v) override { storage()->word3 = v; }
  void setWord4(uint32_t v) override { storage()->word4 = v; }
  double getUpperStartFreq() const override { return storage()->upperStartFreq; }
  double getUpperStopFreq() const override { return storage()->upperStopFreq; }
  double getLowerStartFreq() const override { return storage()->lowerStartFreq; }
  double getLowerStopFreq() const override { return storage()->lowerStopFreq; }
  // The start and stop setters store their values independently; nothing compares a start with its
  // stop or puts them in order.
  void setUpperStartFreq(double v) override { storage()->upperStartFreq = v; }
  void setUpperStopFreq(double v) override { storage()->upperStopFreq = v; }
  void setLowerStartFreq(double v) override { storage()->lowerStartFreq = v; }
  void setLowerStopFreq(double v) override { storage()->lowerStopFreq = v; }
  double getExtra1() const override { return storage()->extra1; }
  double getExtra2() const override { return storage()->extra2; }
  void setExtra1(double v) override { storage()->extra1 = v; }
  void setExtra2(double v) override { storage()->extra2 = v; }
  double getExtra3() const override { return storage()->extra3; }
  double getExtra4() const override { return storage()->extra4; }
  void setExtra3(double v) override { storage()->extra3 = v; }
  void setExtra4(double v) override { storage()->extra4 = v; }
  // The whole block to zero bytes (the table's values, and the gaps between them).
  void reset() override;

  // Adds member 10 to those of the table, so that an older file's flag finds a reader. The table
  // itself must leave 10 unused, because the id is taken here.
  void registerMembers(Serialization::MemberMap& map) override;

 private:
  // The older layout's single flag.
  void readObsoleteValid(bool valid);
};

using ShoulderAttenuationDOB = NamedDOB<ShoulderAttenuationData, "TaDvbShoulderAttenuationDOB">;

}  // namespace Sys::Ta::Dvb

namespace Sys {

// The data objects are compiled once, in SpectrumResults.cpp.
extern template class StoredDOB<SA::CFreqCountData, SA::CFreqCountData::Record>;
// The string is a template argument and part of the type. It has to be the same in the alias, here
// and in the instantiation in the source file, or they name different types.
extern template class NamedDOB<SA::CFreqCountData, "SAFreqCountDOB">;
extern template class StoredDOB<SA::ThdResultData, SA::ThdResultData::Record>;
extern template class NamedDOB<SA::ThdResultData, "ThdResultDOB">;
// A new result needs its StoredDOB and NamedDOB lines both here and in the source file. An extern
// line without its counterpart leaves unresolved symbols at link time.
extern template class StoredDOB<SA::COccupiedBandwidthData, SA::COccupiedBandwidthData::Record>;
extern template class NamedDOB<SA::COccupiedBandwidthData, "SAOccupiedBandwidthDOB">;
extern template class StoredDOB<SA::CAdjacentChannelPowerData,
                                SA::CAdjacentChannelPowerData::Record>;
extern template class NamedDOB<SA::CAdjacentChannelPowerData, "AdjacentChannelPowerDOB">;
extern template class StoredDOB<SA::CAdjacentChannelPowerLimitsData,
                                SA::CAdjacentChannelPowerLimitsData::Record>;
extern template class NamedDOB<SA::CAdjacentChannelPowerLimitsData,
                               "AdjacentChannelPowerLimitsDOB">;
extern template class StoredDOB<SA::AmModDepthData, SA::AmModDepthData::Record>;
extern template class NamedDOB<SA::AmModDepthData, "AmModDepthDOB">;
extern template class StoredDOB<SA::CSemLimitsData, SA::CSemLimitsData::Record>;
extern template class NamedDOB<SA::CSemLimitsData, "SemLimitsDOB">;
extern template class StoredDOB<Ta::Dvb::ShoulderAttenuationData,
                                Ta::Dvb::ShoulderAttenuationData::Record>;
// These declarations stand in namespace Sys because an explicit instantiation has to be declared
// in a namespace that encloses its template; inside SA or Ta::Dvb they would be rejected.
extern template class NamedDOB<Ta::Dvb::ShoulderAttenuationData, "TaDvbShoulderAttenuationDOB">;

}  // namespace Sys
