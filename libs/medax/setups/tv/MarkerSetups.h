// The marker setups of the TV analyzer: six markers, a view of the selected marker (the one a
// user edits), the selected-marker index and the number of active markers, for the echo pattern,
// MER(k) and the two channel analyses.
//
// File form (composites):
//   Marker: 10 "MarkerEnabled" (off/on), 20 "MarkerType" (unsigned), 30 "MarkerPosition" (double)
//   MarkerData: 0 the view, 50 to 55 markers 0 to 5
//   CommonMarkerSetup: 10 the MarkerData, 15 "SelectedMarker" (0 to 5), 20
//     "NumberOfActiveMarkers" (0 to 6); the channel-analysis setup adds 50 the visibility (view
//     10, markers 50 to 55, each an empty composite) and 51 "MarkerViewList".
//
// With a host the marker setups' 23 marker settings (and the channel-analysis setups' visibility
// settings) get their message-call interfaces and a mediator keeps view, markers, selection and
// count consistent. Setups of datasets hold what their file gave them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Unit.h"
#include "Serialization/DirectMembers.h"
#include "Serialization/Serializeable.h"
#include "Settings/Mediator.h"
#include "Settings/Rounder.h"
#include "Settings/Settings.h"
#include "Settings/Stepper.h"
#include "setups/tv/ChannelAnalysisSetup.h"
#include "setups/tv/SetupHost.h"
#include "values/EnumSetting.h"
#include "values/Enumerations.h"

namespace Sys::Ta::Dvb {
class MeasurementDOB;
}

namespace Kdl::Ta::Dvb {

using OffOnSetting = Kdl::Common::EnumSetting<OffOnType>;
using TvStandardSetting = Kdl::Common::EnumSetting<Sys::Ta::Enum::TvStandard::Type>;

// The message-call ids of one marker setup (used only with a host): element 0 for the view,
// element i + 1 for marker i.
struct MarkerInterfaceIds {
  uint32_t selectedMarker = 0;
  uint32_t numberOfActiveMarkers = 0;
  std::array<uint32_t, 7> enabled{};
  std::array<uint32_t, 7> type{};
  std::array<uint32_t, 7> position{};
};
// Seven consecutive ids from `first`.
std::array<uint32_t, 7> InterfaceIdRun(uint32_t first);

class CommonMarkerSetup : public Sys::Serialization::Serializeable {
 public:
  static constexpr uint32_t kMarkers = 6;

  class MarkerData : public Sys::Serialization::Serializeable {
   public:
    class Marker : public Sys::Serialization::Serializeable {
     public:
      Marker();
      void registerMembers(Sys::Serialization::MemberMap& map) override;
      bool readMembersDirect(Sys::Serialization::Source& source) override;
      bool writeMembersDirect(Sys::Serialization::Destination& destination) override;
      // Exactly a Marker in its written form (Serializeable::readTaggedFixed); the form's size,
      // its test and its read for a marker held in a composite read in one pass.
      bool readTaggedFixed(Sys::Serialization::Source& source) override;
      static constexpr size_t kFixedBytes = 39;
      static bool isFixedForm(const unsigned char* at);
      void takeFixedForm(const unsigned char* at);

      OffOnSetting& getEnabled() { return enabled; }
      Kdl::Common::UnsignedIntegerSetting& getType() { return type; }
      Kdl::Common::DoubleSetting& getPosition() { return position; }
      const OffOnSetting& getEnabled() const { return enabled; }
      const Kdl::Common::UnsignedIntegerSetting& getType() const { return type; }
      const Kdl::Common::DoubleSetting& getPosition() const { return position; }

     private:
      static const std::array<Sys::Serialization::DirectMember, 3>& directMembers();

      // Held in place: a setup makes 28 markers.
      OffOnSetting enabled;
      Kdl::Common::UnsignedIntegerSetting type;
      Kdl::Common::DoubleSetting position;
    };

    void registerMembers(Sys::Serialization::MemberMap& map) override;
    bool readMembersDirect(Sys::Serialization::Source& source) override;
    bool writeMembersDirect(Sys::Serialization::Destination& destination) override;
    // As Marker's: the view and the six markers, each in its written form.
    bool readTaggedFixed(Sys::Serialization::Source& source) override;
    static constexpr size_t kFixedBytes = 2 + 7 * (1 + Marker::kFixedBytes);
    static bool isFixedForm(const unsigned char* at);
    void takeFixedForm(const unsigned char* at);

    Marker currentMarker;
    std::array<Marker, kMarkers> markers;
  };
  using Marker = MarkerData::Marker;

  // Keeps the view, the six markers, the selection and the count consistent when a transaction
  // commits; the derived mediators convert between the unit shown and the markers' unit.
  class Mediator : public Kdl::Common::Mediator {
   public:
    // Watches the 23 settings; SelectedMarker and NumberOfActiveMarkers are clamped here, not
    // range-checked at commit.
    Mediator(CommonMarkerSetup& setup, const char* name);
    ~Mediator() override;
    void mediate(const Kdl::Common::SettingList& changed, int mode) override;

    virtual double toInternalPosition(double x, uint32_t type) const = 0;
    virtual double toDisplayPosition(double x, uint32_t type) const = 0;
    virtual double roundPosition(double x, uint32_t type) const = 0;
    // Clamps an internal position, writes both internal limits; true: convert again.
    virtual bool limitPosition(double& position, uint32_t type, double& low,
                               double& high) const = 0;

   protected:
    void watch(Kdl::Common::Setting& setting) { graph().addInput(&setting, this); }

    CommonMarkerSetup& setup;
  };

  // host: null for a setup of a dataset. With a host the 23 settings are built with both setting
  // flags set and get their interfaces in the host's container (category 3, the given ids); the
  // destructor takes them away again. The seven position settings get the two steppers; the six
  // markers' positions the unit s.
  CommonMarkerSetup(SetupHost* host, TvStandardSetting& tvStandard, const MarkerInterfaceIds& ids,
                    const Kdl::Common::DoubleStepper* fine,
                    const Kdl::Common::DoubleStepper* coarse);
  ~CommonMarkerSetup() override;

  // Where a marker lands, read from the attached measurement; false when there is none to
  // read (then the mediation falls back to the default position).
  virtual bool getPositionAfterMarker(uint32_t previous, uint32_t marker, double& position) const;
  virtual bool getFirstPosition(uint32_t marker, double& position) const;
  virtual bool getNextPeakPosition(double start, uint32_t marker, double& position) const;
  virtual bool getDefaultPosition(uint32_t marker, double& position) const;
  virtual bool getDefaultType(uint32_t marker, uint32_t& type) const;
  virtual bool getMinimumPosition(uint32_t marker, double& position) const;
  virtual bool getPeakPositions(const std::set<uint32_t>& markers, uint32_t count,
                                std::array<double, kMarkers>& positions) const;

  // Both setting flags on for the 23 settings (a live setup, once it is wired).
  void makeTransactional();

  void registerMembers(Sys::Serialization::MemberMap& map) override;
  // The three members straight from a constant list; a derived class that registers more
  // members reads and writes its own list.
  bool readMembersDirect(Sys::Serialization::Source& source) override;
  bool writeMembersDirect(Sys::Serialization::Destination& destination) override;

  // Marker 0 to 5; std::out_of_range above.
  Marker& getMarker(uint32_t index) { return markerData.markers.at(index); }
  const Marker& getMarker(uint32_t index) const { return markerData.markers.at(index); }
  Marker& getCurrentMarker() { return markerData.currentMarker; }
  const Marker& getCurrentMarker() const { return markerData.currentMarker; }
  Kdl::Common::UnsignedIntegerSetting& getSelectedMarker() { return selectedMarker; }
  const Kdl::Common::UnsignedIntegerSetting& getSelectedMarker() const { return selectedMarker; }
  Kdl::Common::IntegerSetting& getNumberOfActiveMarkers() { return numberOfActiveMarkers; }
  const Kdl::Common::IntegerSetting& getNumberOfActiveMarkers() const {
    return numberOfActiveMarkers;
  }
  const TvStandardSetting& getTvStandard() const { return tvStandard; }
  Sys::Unit::Type getPositionUnit() const { return positionUnit; }
  const MarkerInterfaceIds& getInterfaceIds() const { return ids; }

 protected:
  // The members of registerMembers, on this object as a CommonMarkerSetup.
  static const std::array<Sys::Serialization::DirectMember, 3>& directMembers();
  // Their entries in the written form (ids, values, no end byte), for a setup of exactly its
  // class read in one pass (Serializeable::readTaggedFixed): size, test and read.
  static constexpr size_t kCommonFixedBytes = 3 + MarkerData::kFixedBytes +
                                              Kdl::Common::UnsignedIntegerSetting::kFixedBytes +
                                              Kdl::Common::IntegerSetting::kFixedBytes;
  static bool isCommonFixedForm(const unsigned char* at);
  void takeCommonFixedForm(const unsigned char* at);
  // The setup in its written form: 17, the three members, the end byte.
  bool readCommonFixed(Sys::Serialization::Source& source);

  SetupHost* host;

 private:
  void addInterfaces();
  void removeInterfaces();
  std::vector<uint32_t> filed_;  // interface indexes filed in the host
  TvStandardSetting& tvStandard;
  MarkerInterfaceIds ids;
  Kdl::Common::UnsignedIntegerSetting selectedMarker;
  Kdl::Common::IntegerSetting numberOfActiveMarkers;
  MarkerData markerData;
  Sys::Unit::Type positionUnit = Sys::Unit::Second;
};

// Markers on the echo pattern: delays in seconds, shown in the echo-pattern span unit (m, s or
// Mile), rounded by the echo rounder and limited to +-1 s. A newly switched-on marker lands on a
// peak of the attached measurement's echo pattern, else on "EchoPattern_CenterPosition".
class EchoPatternMarkerSetup : public CommonMarkerSetup {
 public:
  class Mediator : public CommonMarkerSetup::Mediator {
   public:
    Mediator(EchoPatternMarkerSetup& setup, Kdl::Common::SingleRangeDoubleRounder& rounder);
    // Sets the rounder for the span unit ("Illegal span unit." strictly for another unit), runs
    // the common mediation, shows the view in the span unit.
    void mediate(const Kdl::Common::SettingList& changed, int mode) override;
    double toInternalPosition(double x, uint32_t type) const override;
    double toDisplayPosition(double x, uint32_t type) const override;
    double roundPosition(double x, uint32_t type) const override;
    bool limitPosition(double& position, uint32_t type, double& low, double& high) const override;

   private:
    EchoPatternMarkerSetup& echo;
    Kdl::Common::SingleRangeDoubleRounder& rounder;
  };

  // Ids 678 (SelectedMarker), 679 (NumberOfActiveMarkers) and the given runs.
  EchoPatternMarkerSetup(
      SetupHost* host, TvStandardSetting& tvStandard, const std::array<uint32_t, 7>& enabledIds,
      const std::array<uint32_t, 7>& typeIds, const std::array<uint32_t, 7>& positionIds,
      const Kdl::Common::DoubleStepper* fine, const Kdl::Common::DoubleStepper* coarse,
      Kdl::Common::EnumSetting<Sys::Unit::Type>& spanUnit,
      const Kdl::Common::DoubleRounder* rounder, Kdl::Common::DoubleSetting& centerPosition,
      Kdl::Common::DoubleSetting& spanInSeconds, OffOnSetting& traceFrozen);

  // Exactly this class in its written form (Serializeable::readTaggedFixed).
  bool readTaggedFixed(Sys::Serialization::Source& source) override;

  const Kdl::Common::DoubleRounder* getRounder() const { return rounder; }
  const Kdl::Common::EnumSetting<Sys::Unit::Type>& getSpanUnit() const { return spanUnit; }
  const Kdl::Common::DoubleSetting& getCenterPosition() const { return centerPosition; }
  const Kdl::Common::DoubleSetting& getSpanInSeconds() const { return spanInSeconds; }
  const OffOnSetting& getTraceFrozen() const { return traceFrozen; }

  // With a host: the mediator, over the setup's echo-position rounder (the one the centre-position
  // rule also sets). The setup owns it.
  void createMediator(Kdl::Common::SingleRangeDoubleRounder& echoRounder);
  // Before the settings it watches go.
  void destroyMediator() { mediator_.reset(); }
  bool hasMediator() const { return mediator_ != nullptr; }

  bool getPositionAfterMarker(uint32_t previous, uint32_t marker, double& position) const override;
  bool getFirstPosition(uint32_t marker, double& position) const override;
  bool getNextPeakPosition(double start, uint32_t marker, double& position) const override;
  bool getDefaultPosition(uint32_t marker, double& position) const override;
  bool getPeakPositions(const std::set<uint32_t>& markers, uint32_t count,
                        std::array<double, kMarkers>& positions) const override;

  // The result whose echo pattern the peak search reads: not owned, attached by a live setup.
  Sys::Ta::Dvb::MeasurementDOB* measurement = nullptr;

 private:
  // Seconds of a value in the span unit and the reverse.
  double toSeconds(double x) const;
  double fromSeconds(double x) const;

  std::unique_ptr<Mediator> mediator_;
  Kdl::Common::EnumSetting<Sys::Unit::Type>& spanUnit;
  const Kdl::Common::DoubleRounder* rounder;
  Kdl::Common::DoubleSetting& centerPosition;
  Kdl::Common::DoubleSetting& spanInSeconds;
  OffOnSetting& traceFrozen;
};

// The mediation of markers on a trace of 631 points whose result gives the bins in use and their
// orientation (MER(k), channel analysis): a carrier marker (type 0) snaps to a point, positions
// are held to the points, and the marker steppers follow the bins.
class PointTraceMarkerMediator : public CommonMarkerSetup::Mediator {
 public:
  PointTraceMarkerMediator(CommonMarkerSetup& setup, const char* name,
                           Kdl::Common::LinearDoubleStepper& fine,
                           Kdl::Common::LinearDoubleStepper& coarse)
      : CommonMarkerSetup::Mediator(setup, name), fine(fine), coarse(coarse) {}
  // Without a measurement the position is the value shown.
  double toInternalPosition(double x, uint32_t type) const override;
  double toDisplayPosition(double x, uint32_t type) const override;
  double roundPosition(double x, uint32_t type) const override;
  bool limitPosition(double& position, uint32_t type, double& low, double& high) const override;

 protected:
  // The attached result's bins and orientation (no result: 0 bins, orientation 1); none without
  // a measurement.
  struct Points {
    bool result;
    uint32_t bins;
    int32_t orientation;
  };
  virtual std::optional<Points> points() const = 0;
  // After the common mediation: the view's unit and both marker steps by the view's type. The
  // result names no span: a frequency marker steps by 0.
  void mediateViewAndSteps();

 private:
  Kdl::Common::LinearDoubleStepper& fine;
  Kdl::Common::LinearDoubleStepper& coarse;
};

// Markers on the MER(k) trace: positions are point indexes 0 to 630 of the first display trace
// of MER(k) result 2 while "MER(k)TraceView" is on, else of result 0. A marker shown as a
// carrier number (type 0) snaps to a point; the marker steppers follow the carrier count.
class MERkMarkerSetup : public CommonMarkerSetup {
 public:
  class Mediator : public PointTraceMarkerMediator {
   public:
    Mediator(MERkMarkerSetup& setup, Kdl::Common::LinearDoubleStepper& fine,
             Kdl::Common::LinearDoubleStepper& coarse);
    // The common mediation, then the view's unit and both marker steps by the view's type.
    void mediate(const Kdl::Common::SettingList& changed, int mode) override;

   protected:
    std::optional<Points> points() const override;

   private:
    MERkMarkerSetup& merk;
  };

  // Ids 711, 712, enabled 713 to 719, type 720 to 726, position 727 to 733.
  MERkMarkerSetup(SetupHost* host, TvStandardSetting& tvStandard,
                  const Kdl::Common::DoubleStepper* fine, const Kdl::Common::DoubleStepper* coarse,
                  OffOnSetting& traceView);

  // Exactly this class in its written form (Serializeable::readTaggedFixed).
  bool readTaggedFixed(Sys::Serialization::Source& source) override;

  const OffOnSetting& getTraceView() const { return traceView; }

  // With a host: the mediator over the setup's two marker steppers (it sets their steps).
  void createMediator(Kdl::Common::LinearDoubleStepper& fine,
                      Kdl::Common::LinearDoubleStepper& coarse);
  // Before the settings it watches go.
  void destroyMediator() { mediator_.reset(); }
  bool hasMediator() const { return mediator_ != nullptr; }

  // Each reads the attached measurement under its read lock; false without one or when the
  // MER(k) result is not valid.
  bool getPositionAfterMarker(uint32_t previous, uint32_t marker, double& position) const override;
  // The lowest point of 1 .. 629.
  bool getFirstPosition(uint32_t marker, double& position) const override;
  // The lowest point above the value at `start` (rounded), or the lowest of all when none is.
  bool getNextPeakPosition(double start, uint32_t marker, double& position) const override;
  bool getDefaultPosition(uint32_t marker, double& position) const override;
  bool getMinimumPosition(uint32_t marker, double& position) const override;
  // The `count` lowest points, lowest first (the set is not used).
  bool getPeakPositions(const std::set<uint32_t>& markers, uint32_t count,
                        std::array<double, kMarkers>& positions) const override;

  // The result whose MER(k) traces the marker operations read: attached by a live setup.
  Sys::Ta::Dvb::MeasurementDOB* measurement = nullptr;

 private:
  std::unique_ptr<Mediator> mediator_;
  OffOnSetting& traceView;
};

// Markers on a channel-analysis trace: positions are point indexes 0 to 630 of the selected trace
// (by "Selected Trace Index") of channel-analysis result 1 while that trace's "Trace Mode" is
// view (item 0), else of result 0. The markers find the highest points; with a host the mediator
// also keeps each marker's "VisibleMarker" and "NumberOfVisibleMarkers" (both traces blank: no
// marker is visible).
class ChannelAnalysisMarkerSetup : public CommonMarkerSetup {
 public:
  class ChannelAnalysisMarkerData : public Sys::Serialization::Serializeable {
   public:
    // "VisibleMarker", initially on; not stored (an empty composite).
    class ChannelAnalysisMarker : public Sys::Serialization::Serializeable {
     public:
      ChannelAnalysisMarker();
      void registerMembers(Sys::Serialization::MemberMap&) override {}
      bool readMembersDirect(Sys::Serialization::Source& source) override {
        Sys::Serialization::ReadDirectComposite(source, {}, nullptr);
        return true;
      }
      bool writeMembersDirect(Sys::Serialization::Destination& destination) override {
        Sys::Serialization::WriteDirectComposite(destination, {}, nullptr);
        return true;
      }
      // Its written form: 17, the end byte.
      static constexpr size_t kFixedBytes = 2;
      static bool isFixedForm(const unsigned char* at) {
        return at[0] == Sys::Serialization::kCodeComposite &&
               at[1] == Sys::Serialization::kEndOfComposite;
      }
      OffOnSetting& getVisible() { return visible; }
      const OffOnSetting& getVisible() const { return visible; }

     private:
      OffOnSetting visible;
    };

    void registerMembers(Sys::Serialization::MemberMap& map) override;
    bool readMembersDirect(Sys::Serialization::Source& source) override;
    bool writeMembersDirect(Sys::Serialization::Destination& destination) override;

    // Its written form (nothing in it is stored): 17, the seven empty markers, the end byte.
    static constexpr size_t kFixedBytes = 2 + 7 * (1 + ChannelAnalysisMarker::kFixedBytes);
    static bool isFixedForm(const unsigned char* at);

    ChannelAnalysisMarker currentMarker;
    std::array<ChannelAnalysisMarker, kMarkers> markers;
  };

  class Mediator : public PointTraceMarkerMediator {
   public:
    // Watches the common inputs and both traces' "Trace Mode".
    Mediator(ChannelAnalysisMarkerSetup& setup, Kdl::Common::LinearDoubleStepper& fine,
             Kdl::Common::LinearDoubleStepper& coarse);
    // The common mediation, the markers' visibility and its count, then the view's unit and both
    // marker steps by the view's type.
    void mediate(const Kdl::Common::SettingList& changed, int mode) override;

   protected:
    std::optional<Points> points() const override;

   private:
    ChannelAnalysisMarkerSetup& ca;
  };

  struct Ids {
    uint32_t markerViewList;
    uint32_t selectedMarker;
    uint32_t numberOfActiveMarkers;
    uint32_t numberOfVisibleMarkers;
    uint32_t firstEnabled;        // then type + 7, position + 14
    uint32_t firstVisibleMarker;  // seven ids
  };

  // With a host "MarkerViewList", "NumberOfVisibleMarkers" and the seven "VisibleMarker"
  // settings (the view's first) get their interfaces too.
  ChannelAnalysisMarkerSetup(
      SetupHost* host, TvStandardSetting& tvStandard, const Ids& ids,
      const Kdl::Common::DoubleStepper* fine, const Kdl::Common::DoubleStepper* coarse,
      Kdl::Common::UnsignedIntegerSetting& selectedTraceIndex,
      Kdl::Common::EnumSetting<Sys::Ta::Enum::ChannelAnalysisMode::ChannelAnalysisType::Type>&
          channelAnalysisType,
      ChannelAnalysis::TraceModeSetting& traceMode0, ChannelAnalysis::TraceModeSetting& traceMode1);
  ~ChannelAnalysisMarkerSetup() override;

  void registerMembers(Sys::Serialization::MemberMap& map) override;
  bool readMembersDirect(Sys::Serialization::Source& source) override;
  bool writeMembersDirect(Sys::Serialization::Destination& destination) override;
  // Exactly this class in its written form (Serializeable::readTaggedFixed).
  bool readTaggedFixed(Sys::Serialization::Source& source) override;

  // With a host: the mediator over the setup's two marker steppers (it sets their steps).
  void createMediator(Kdl::Common::LinearDoubleStepper& fine,
                      Kdl::Common::LinearDoubleStepper& coarse);
  // Before the settings it watches go.
  void destroyMediator() { mediator_.reset(); }
  bool hasMediator() const { return mediator_ != nullptr; }
  // Both setting flags on for the marker settings and the visibility settings.
  void makeTransactional();

  // Each reads the attached measurement under its read lock; false without one or when the
  // channel-analysis result is not valid.
  bool getPositionAfterMarker(uint32_t previous, uint32_t marker, double& position) const override;
  // The highest point of 1 .. 629.
  bool getFirstPosition(uint32_t marker, double& position) const override;
  // The highest point below the value at `start` (rounded), or the highest of all when none is.
  bool getNextPeakPosition(double start, uint32_t marker, double& position) const override;
  bool getDefaultPosition(uint32_t marker, double& position) const override;
  // The lowest point of 1 .. 629.
  bool getMinimumPosition(uint32_t marker, double& position) const override;
  // As many highest points as the set names markers (the count is not used), highest first, to
  // the markers of the set in ascending order; false for an empty set or a marker beyond the six.
  bool getPeakPositions(const std::set<uint32_t>& markers, uint32_t count,
                        std::array<double, kMarkers>& positions) const override;

  // Marker 0 to 5 (std::out_of_range above); the view's visibility.
  OffOnSetting& getVisibleMarker(uint32_t index) {
    return visibility.markers.at(index).getVisible();
  }
  const OffOnSetting& getVisibleMarker(uint32_t index) const {
    return visibility.markers.at(index).getVisible();
  }
  OffOnSetting& getCurrentVisibleMarker() { return visibility.currentMarker.getVisible(); }
  Kdl::Common::BoolSetting& getMarkerViewList() { return markerViewList; }
  const Kdl::Common::BoolSetting& getMarkerViewList() const { return markerViewList; }
  const Kdl::Common::UnsignedIntegerSetting& getNumberOfVisibleMarkers() const {
    return numberOfVisibleMarkers;
  }
  const Ids& getIds() const { return caIds; }
  const Kdl::Common::UnsignedIntegerSetting& getSelectedTraceIndex() const {
    return selectedTraceIndex;
  }
  const Kdl::Common::EnumSettingBase& getChannelAnalysisType() const { return channelAnalysisType; }
  const ChannelAnalysis::TraceModeSetting& getTraceMode(uint32_t trace) const {
    return trace == 0 ? traceMode0 : traceMode1;
  }

  // The result whose channel analyses the marker operations read: attached by a live setup.
  Sys::Ta::Dvb::MeasurementDOB* measurement = nullptr;

 private:
  void addVisibilityInterfaces();
  void removeVisibilityInterfaces();

  Ids caIds;
  std::vector<uint32_t> visibilityFiled_;  // interface indexes filed in the host
  ChannelAnalysisMarkerData visibility;
  Kdl::Common::BoolSetting markerViewList;
  Kdl::Common::UnsignedIntegerSetting numberOfVisibleMarkers;
  Kdl::Common::UnsignedIntegerSetting& selectedTraceIndex;
  Kdl::Common::EnumSetting<Sys::Ta::Enum::ChannelAnalysisMode::ChannelAnalysisType::Type>&
      channelAnalysisType;
  ChannelAnalysis::TraceModeSetting& traceMode0;
  ChannelAnalysis::TraceModeSetting& traceMode1;
  // Last: it watches the settings above and goes before them.
  std::unique_ptr<Mediator> mediator_;
};

}  // namespace Kdl::Ta::Dvb
