// The display-trace reductions of the two TV-analyzer results whose per-bin values are shown as
// 631-point display traces: MER(k) (one MER value per carrier) and the channel analysis (two
// traces of bin values). The resampling interfaces name what the reductions read and write;
// MerKResamplingData and ChannelAnalysisResamplingData implement the reductions over them. The
// results themselves (data/tv/MerK.h, data/tv/ChannelAnalysis.h) feed them from their records.
#pragma once

#include <cstdint>

namespace Sys::Ta::Dvb {

class MerKResampling {
 public:
  virtual ~MerKResampling() = default;
  // The per-carrier MER values (linear); getCarrierCount of them are in use, and the block that
  // holds them has getCarrierCapacity places.
  virtual const float* getCarrierValues() const = 0;
  virtual uint32_t getCarrierCount() const = 0;
  virtual uint32_t getCarrierCapacity() const = 0;
  // The two display traces, 631 values each, written in place.
  virtual float* getFirstTrace() = 0;
  virtual float* getSecondTrace() = 0;
  // 0 write, 1 keep the smaller value, 2 keep the larger.
  virtual int32_t getTraceMode() const = 0;
  // 0 mean, 1 maximum into the first and minimum into the second trace, 2 maximum, 3 minimum.
  virtual int32_t getDetector() const = 0;
  // 1 normal, 2 reversed.
  virtual int32_t getOrientation() const = 0;

  // Resamples the carrier values into the display traces.
  virtual void updateTraces() = 0;
  // The mean of the carrier values in dB.
  virtual float getAverageMer() const = 0;
};

class MerKResamplingData : public virtual MerKResampling {
 public:
  void updateTraces() override;
  float getAverageMer() const override;
};

class ChannelAnalysisResampling {
 public:
  static constexpr uint32_t kTraces = 2;

  virtual ~ChannelAnalysisResampling() = default;
  // 1 normal, 2 reversed.
  virtual int32_t getOrientation() const = 0;
  // Bins in use, and the places of each trace's block of bin values.
  virtual uint32_t getBinCount() const = 0;
  virtual uint32_t getBinCapacity() const = 0;
  // Per trace t (0 or 1): 0 and 1 write, 2 average.
  virtual int32_t getTraceMode(uint32_t t) const = 0;
  // 0 mean, 1 maximum into the first and minimum into the second display trace.
  virtual int32_t getDetector(uint32_t t) const = 0;
  virtual const float* getBinValues(uint32_t t) const = 0;
  // 631 values each, written in place.
  virtual float* getFirstTrace(uint32_t t) = 0;
  virtual float* getSecondTrace(uint32_t t) = 0;
  virtual uint32_t getSweepsDone(uint32_t t) const = 0;
  virtual void setSweepsDone(uint32_t t, uint32_t n) = 0;
  virtual uint32_t getAverageCount(uint32_t t) const = 0;
  virtual void setComplete(uint32_t t, bool complete) = 0;

  // Resamples both traces' bins into their display traces and counts the averaged sweeps.
  virtual void updateTraces() = 0;
};

class ChannelAnalysisResamplingData : public virtual ChannelAnalysisResampling {
 public:
  void updateTraces() override;
};

}  // namespace Sys::Ta::Dvb
