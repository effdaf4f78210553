// The settings getters: each serves the first loaded dataset of the kinds it handles, in slot
// order, and writes the fields of that kind's setup groups; and which traces are shown.
#include <cstring>

#include "api/CodeTables.h"
#include "api/DatasetTv.h"
#include "api/Datasets.h"
#include "api/Frame.h"
#include "api/SettingsFills.h"
#include "setups/SaSetup.h"
#include "setups/TraceSetup.h"

namespace Kdl::Api {

namespace {

// The first loaded dataset of any kind, in slot order; null when none is loaded.
Kdl::SA::SystemDataSet* FirstLoaded() {
  // The pointer is borrowed: the slot keeps ownership, so it must not be deleted or kept beyond an
  // unload. When several kinds are loaded, the order of these tests decides which one Admin and
  // GPS describe.
  LoadedDatasets& d = Loaded();
  if (d.spectrum) return d.spectrum.get();
  if (d.network) return d.network.get();
  if (d.distanceToFault) return d.distanceToFault.get();
  if (d.powerMeter) return d.powerMeter.get();
  if (d.tv) return d.tv.get();
  return nullptr;
}

// The dataset that Admin and GPS read, or null with status 1 when none is loaded.
Kdl::SA::SystemDataSet* AnyKind(int16_t* status) {
  // Writes the status on failure alone; the two callers report success themselves, after the
  // record is filled.
  Kdl::SA::SystemDataSet* dataset = FirstLoaded();
  if (!dataset && status) *status = kFailed;
  return dataset;
}

// Shortens the way to the nested trace setup that holds the show-trace switches.
const Kdl::SA::TraceSetup& SpectrumTraceSetup(Kdl::SA::SaDataset& dataset) {
  return *dataset.getSetup()->getTraceSettings()->getTraceSetup();
}

}  // namespace

void GetAdminSettings(int16_t* status, SwpSuAdminSettings* record) {
  Kdl::SA::SystemDataSet* dataset = AnyKind(status);
  // A null record returns with the status unchanged, while a missing dataset has already set it to
  // 1 in AnyKind.
  if (!dataset || !record) return;
  const Kdl::Common::DatasetBase& h = dataset->header;
  // The same text is written for every kind of dataset; the kind itself is told by instrumentMode.
  // The sizes here and below are those of the record's arrays, so these fields must remain arrays:
  // sizeof a pointer would give the wrong limit.
  CopyFixedText(record->typeText, "Dataset", sizeof record->typeText);
  record->instrumentMode =
      static_cast<uint8_t>(Kdl::Common::ApplicationNumber(h.getApplicationName()));
  record->year = static_cast<int16_t>(h.year);
  record->month = static_cast<int16_t>(h.month);
  record->day = static_cast<int16_t>(h.day);
  record->hour = static_cast<int16_t>(h.hour);
  record->minute = static_cast<int16_t>(h.minute);
  record->second = static_cast<int16_t>(h.second);
  NarrowChars(record->headerText1, h.text10.c_str(), sizeof record->headerText1);
  NarrowChars(record->headerText2, h.text11.c_str(), sizeof record->headerText2);
  NarrowChars(record->headerText4, h.text12.c_str(), sizeof record->headerText4);
  const auto& system = dataset->getSystemApplicationData();
  // Through the unit table, a metre setting of 0 is stored as unit code 27 and a foot setting of 1
  // as 30.
  record->lengthUnit = LengthUnitCode(system.lengthUnit.getItem());
  record->bnc1Mode = Codes::kBncMode.forward(system.bnc1Mode.getItem());
  if (status) *status = kOk;
}

void GetGPSSettings(int16_t* status, SwpSuGPSSettings* record) {
  Kdl::SA::SystemDataSet* dataset = AnyKind(status);
  if (!dataset || !record) return;
  const auto& system = dataset->getSystemApplicationData();
  const Sys::SA::GpsDOB& gps = system.gpsData;
  // State and position format are narrowed to a byte without a table; just the on/off switch below
  // is translated, with 2 for an unknown item.
  record->gpsState = static_cast<uint8_t>(gps.getState());
  record->gpsOn = OnOffCode(system.gpsOnOff.getItem());
  record->positionFormat = static_cast<uint8_t>(system.gpsPositionFormat.getItem());
  // The first position is the longitude, the second the latitude.
  const Sys::SA::GpsCoordinate second = gps.getLatitude();
  // The sign travels apart from the size: degrees, minutes and seconds are copied as they are, and
  // the hemisphere field is 1 when the coordinate is flagged negative.
  record->coordB = second.degrees;
  record->coordBMinutes = static_cast<int32_t>(second.minutes);
  record->coordBSeconds = second.seconds;
  record->coordBHemisphere = second.negative ? 1 : 0;
  const Sys::SA::GpsCoordinate first = gps.getLongitude();
  record->coordA = first.degrees;
  record->coordAMinutes = static_cast<int32_t>(first.minutes);
  record->coordASeconds = first.seconds;
  record->coordAHemisphere = first.negative ? 1 : 0;
  record->gpsValue = gps.getValueA();
  if (status) *status = kOk;
}

void IsTraceEnabled(int16_t* status, int16_t* enabled, int16_t trace) {
  LoadedDatasets& d = Loaded();
  int16_t on = 0;
  // A trace outside 0 to 3 skips both branches and reports 0, still with status 0.
  if (trace >= 0 && trace <= 3) {
    if (d.spectrum && trace <= 1) {
      const auto& traces = SpectrumTraceSetup(*d.spectrum);
      // The switch must be exactly 1; another item counts as off.
      on = traces.getShowTrace(static_cast<uint32_t>(trace))->getItem() == 1 ? 1 : 0;
    } else {
      // Traces 2 and 3 come here even with a spectrum dataset loaded. For a network dataset the
      // show-trace setting is not asked: being loaded is enough for 1.
      on = d.network ? 1 : 0;
    }
  }
  if (enabled) *enabled = on;
  if (status) *status = kOk;
}

int16_t IsDualTraceEnabled() {
  LoadedDatasets& d = Loaded();
  if (!d.network) return 0;
  const Kdl::SA::NaSetup& setup = *d.network->getSetup();
  const bool second = setup.getTraceSetup()->getShowTrace(1)->getItem() == 1;
  // Format 2 rules out the dual display even when the second trace is switched on. The table maps
  // 0 to 9 to themselves and a larger item to 9, so an unknown format does not count as 2.
  const uint8_t format = Codes::kMeasFormat.forward(
      setup.getMeasurementSetup()->getClientMeasurementFormat(0)->getItem());
  return second && format != 2 ? 1 : 0;
}

// ---- Getters over the setup groups -----------------------------------------------------------

namespace {

// Accepts a pointer to any setting with getItem and gives the 32-bit number that the code tables
// look up.
uint32_t Item(const auto* setting) {
  return static_cast<uint32_t>(setting->getItem());
}

// Shared ending of the getters below; the status pointer may be null.
void Done(int16_t* status) {
  if (status) *status = kOk;
}

}  // namespace

// The getters from here on share one pattern: a null record returns before the status is written,
// the first loaded kind in the chain fills the record, and Done reports success even if no kind
// matched. A zero status is therefore no proof that the record was filled.
void GetFrequencySettings(int16_t* status, SwpSuFrequencySettings* r) {
  LoadedDatasets& d = Loaded();
  if (!r) return;
  if (d.spectrum) {
    FillFrequencySettings(*r, *d.spectrum->getSetup()->getFrequencySettings());
  } else if (d.network) {
    FillFrequencySettings(*r, *d.network->getSetup()->getFrequencySetup());
  } else if (d.distanceToFault) {
    FillFrequencySettings(*r, *d.distanceToFault->getSetup()->getFrequencySetup(), false);
  }
  Done(status);
}

void GetAmplitudeSettings(int16_t* status, int16_t index, SwpSuAmplitudeSettings* r) {
  LoadedDatasets& d = Loaded();
  if (!r) return;
  if (d.spectrum) {
    // Indexes 2 and 3 read channel 1, and other indexes channel 0, so an index out of range still
    // fills the record.
    FillAmplitudeSettings(*r, *d.spectrum->getSetup()->getAmplitudeSettings(), ChannelOf(index));
  } else if (d.network) {
    FillAmplitudeSettings(*r, *d.network->getSetup()->getAmplitudeSetup(), ChannelOf(index));
  } else if (d.distanceToFault) {
    const Kdl::SA::DtfSetup& setup = *d.distanceToFault->getSetup();
    // The index plays no part for distance to fault; the measurement mode picks the channel. Modes
    // 0 and 1 give false and mode 2 gives true, as does an unknown mode such as 9, which the table
    // turns into 3.
    const bool second =
        Codes::kFourState.forward(Item(setup.getMeasurementSetup()->getMeasurementMode())) > 1;
    FillAmplitudeSettings(*r, *setup.getAmplitudeSetup(), second);
  } else if (d.tv) {
    FillTvAmplitudeSettings(*d.tv, *r);
  }
  Done(status);
}

// Serves three kinds; with just a TV or power-meter dataset loaded the record stays as it was and
// the status becomes 0.
void GetBandwidthSettings(int16_t* status, SwpSuBandwidthSettings* r) {
  LoadedDatasets& d = Loaded();
  if (!r) return;
  if (d.spectrum) {
    FillBandwidthSettings(*r, *d.spectrum->getSetup()->getBandwidthSettings(), true);
  } else if (d.network) {
    FillBandwidthSettings(*r, *d.network->getSetup()->getBandwidthSetup(), false);
  } else if (d.distanceToFault) {
    FillBandwidthSettings(*r, *d.distanceToFault->getSetup()->getBandwidthSetup(), true);
  }
  Done(status);
}

void GetSweepSettings(int16_t* status, SwpSuSweepSettings* r) {
  LoadedDatasets& d = Loaded();
  if (!r) return;
  if (d.spectrum) {
    const Kdl::SA::SaSweepSettings& sweep = *d.spectrum->getSetup()->getSweepSettings();
    FillSweepSettings(*r, sweep);
    // The gated trigger belongs to the spectrum's sweep group and is filled for that kind alone,
    // from the same group as the line above.
    FillGatedTrigger(*r, sweep);
  } else if (d.network) {
    FillSweepSettings(*r, *d.network->getSetup()->getSweepSetup());
  } else if (d.distanceToFault) {
    FillSweepSettings(*r, *d.distanceToFault->getSetup()->getSweepSetup());
  } else if (d.tv) {
    FillTvSweepSettings(*d.tv, *r);
  }
  Done(status);
}

void GetTraceSettings(int16_t* status, int16_t index, SwpSuTraceSettings* r) {
  LoadedDatasets& d = Loaded();
  if (!r) return;
  const uint32_t c = ChannelOf(index);
  if (d.spectrum) {
    // The spectrum's second trace also answers index 1.
    const Kdl::SA::SaTraceState state = d.spectrum->getTraceState();
    r->traceChanged = state.stateFlag ? 1 : 0;
    r->traceStatusBit9 = state.secondFlag ? 1 : 0;
    // Index 1 is handled apart because ChannelOf gives 0 for it: index 0 reads trace 0, and 1, 2
    // and 3 read trace 1.
    FillTraceSettings(*r, *d.spectrum->getSetup()->getTraceSettings(), index == 1 ? 1 : c);
  } else if (d.network) {
    const Kdl::SA::NaSetup& setup = *d.network->getSetup();
    const Kdl::SA::NaTraceSetup& traces = *setup.getTraceSetup();
    r->traceChanged = static_cast<uint8_t>(d.network->getTraceDOB(c)->getStatus());
    // This fill has to come before the lines below, which set showTrace, traceMath and
    // traceMathMode to their final values.
    FillTraceSettings(*r, *traces.getTraceGroup(), c);
    // The mode has one trace-math switch for both channels.
    const uint8_t math = OnOffCode(Item(traces.getTraceMathState()));
    // Both fields start at 0, so a combination of format and index that no branch picks reports a
    // hidden trace without math.
    r->showTrace = 0;
    r->traceMath = 0;
    const uint8_t format = Codes::kMeasFormat.forward(
        Item(setup.getMeasurementSetup()->getClientMeasurementFormat(0)));
    const bool second = index == 1 || index == 3;
    // Formats 1 and 7 show the odd indexes: index 3 gets showTrace 1 and the math switch, while
    // index 0 or 2 keeps both zeros.
    if (format == 1 || format == 7) {
      if (second) {
        r->showTrace = 1;
        r->traceMath = math;
      }
    } else if (format == 2 || format == 5) {
      // Formats 2 and 5 show the trace for every index; the math switch goes to 0, 1 and 3, and
      // index 2 keeps traceMath 0.
      r->showTrace = 1;
      if (index == 0 || index == 3 || index == 1) r->traceMath = math;
    } else if (index == 0 || index == 2) {
      // The other formats show the even indexes, one trace for each channel; with format 0, index
      // 1 keeps both zeros.
      r->showTrace = 1;
      r->traceMath = math;
    }
    r->traceMathMode = 1;
  } else if (d.distanceToFault) {
    const Kdl::SA::DtfTraceSetup& traces = *d.distanceToFault->getSetup()->getTraceSetup();
    r->traceChanged = static_cast<uint8_t>(d.distanceToFault->getTraceDOB()->getStatus());
    FillTraceSettings(*r, *traces.getTraceGroup(), c);
    // Comes after the shared fill so that this value stands; an item other than 0 or 1 is stored
    // as 2.
    r->showTrace = OnOffCode(Item(traces.getShowTrace(c)));
    r->traceMathMode = 1;
  } else if (d.tv) {
    // The TV dataset is asked before the power meter here, the reverse of FirstLoaded, which
    // matters when both are loaded.
    FillTvTraceSettings(*d.tv, *r);
  } else if (d.powerMeter) {
    // A power-meter dataset sets this one field and leaves the rest of the record as the caller
    // passed it.
    r->showTrace = 1;
  }
  Done(status);
}

void GetLineSettings(int16_t* status, int16_t index, SwpSuLineSettings* r) {
  LoadedDatasets& d = Loaded();
  if (!r) return;
  if (d.spectrum) {
    FillLineSettings(*r, *d.spectrum->getSetup()->getLineSettings());
  } else if (d.network) {
    const Kdl::SA::NaSetup& setup = *d.network->getSetup();
    // Here k is the trace compared with the selected one, and it differs from ChannelOf: index 1
    // stays 1, where ChannelOf would give 0.
    int32_t k = index;
    if (index == 2 || index == 3) {
      k = 1;
    } else if (index == 0) {
      // Magnitude and phase on channel 0 keep their lines on channel 0.
      const uint8_t format = Codes::kMeasFormat.forward(
          Item(setup.getMeasurementSetup()->getClientMeasurementFormat(0)));
      if (format == 2) k = 0;
    }
    // An index of no channel never matches the selected trace.
    const uint32_t selected =
        setup.getTraceSetup()->getTraceGroup()->getSelectedTrace()->getValue();
    // The limit lines are filled when the asked trace is the selected one: index 3 becomes k = 1
    // and fills them if trace 1 is selected; otherwise the record is unchanged, with status 0.
    // Testing for k >= 0 first keeps a negative index from turning into a large unsigned number.
    if (k >= 0 && static_cast<uint32_t>(k) == selected) FillLimitLines(*r, *setup.getLineSetup());
  }
  Done(status);
}

void GetMeasurementSettings(int16_t* status, int16_t index, SwpSuMeasurementSettings* r) {
  LoadedDatasets& d = Loaded();
  if (!r) return;
  if (d.spectrum) {
    FillMeasurementSettings(*r, *d.spectrum->getSetup()->getMeasurementSettings());
  } else if (d.network) {
    // The index is split into a channel and a flag for its second trace: 1 gives channel 0 and
    // true, 2 channel 1 and false, 3 channel 1 and true.
    FillMeasurementSettings(*r, *d.network->getSetup()->getMeasurementSetup(), ChannelOf(index),
                            index == 1 || index == 3);
  } else if (d.distanceToFault) {
    FillMeasurementSettings(*r, *d.distanceToFault->getSetup()->getMeasurementSetup());
  }
  Done(status);
}

void GetMarkerSettings(int16_t* status, SwpSuMarkerSettings* r) {
  LoadedDatasets& d = Loaded();
  if (!r) return;
  if (d.spectrum) {
    // The spectrum, network and distance-to-fault branches pass the marker group of their setup;
    // the TV branch hands over the whole dataset.
    FillMarkerSettings(*r, *d.spectrum->getSetup()->getMarkerSettings());
  } else if (d.network) {
    FillMarkerSettings(*r, *d.network->getSetup()->getMarkerSetup());
  } else if (d.distanceToFault) {
    FillMarkerSettings(*r, *d.distanceToFault->getSetup()->getMarkerSetup());
  } else if (d.tv) {
    FillTvMarkerSettings(*d.tv, *r);
  }
  Done(status);
}

void GetPowerMeterSettings(int16_t* status, SwpSuPowerMeterSettings* r) {
  LoadedDatasets& d = Loaded();
  if (!r) return;
  // The fill needs the dataset's identifier besides its setup. Other kinds leave the record
  // untouched.
  if (d.powerMeter)
    FillPowerMeterSettings(*r, *d.powerMeter->getIdentifier(), *d.powerMeter->getSetup());
  Done(status);
}

void GetDvbSpectrumSettings(int16_t* status, SwpSuDvbSettings* r) {
  LoadedDatasets& d = Loaded();
  if (!r) return;
  if (d.spectrum) {
    const Kdl::SA::SaSetup& setup = *d.spectrum->getSetup();
    // The record's fields come from two setup groups, measurement and amplitude, so both are
    // handed over together.
    FillDvbSpectrumSettings(*r, *setup.getMeasurementSettings(), *setup.getAmplitudeSettings());
  }
  Done(status);
}

void GetSEMSettings(int16_t* status, SwpSuSEMSettings* r) {
  LoadedDatasets& d = Loaded();
  if (!r) return;
  if (d.spectrum) {
    const Kdl::SA::SaSetup& setup = *d.spectrum->getSetup();
    // The mask settings are likewise spread over two groups, the emission mask's own and the
    // measurement group.
    FillSemSettings(*r, *setup.getSemSettings(), *setup.getMeasurementSettings());
  }
  Done(status);
}

void GetACPACLRSettings(int16_t* status, SwpSuAcpAclrSettings* r) {
  LoadedDatasets& d = Loaded();
  if (!r) return;
  if (d.spectrum) {
    const Kdl::SA::SaSetup& setup = *d.spectrum->getSetup();
    // The centre frequency is kept in the frequency group, not with the adjacent channels, so its
    // entry 0 is passed along.
    FillAcpAclrSettings(*r, *setup.getAcpSettings(),
                        setup.getFrequencySettings()->getCenterFreq(0));
  }
  Done(status);
}

}  // namespace Kdl::Api
