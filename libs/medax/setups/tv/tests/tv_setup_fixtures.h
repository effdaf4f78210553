// TV-analyzer datasets and limit tables whose every stored setting follows from formulas, for the
// tests, the fuzz seeds, the benchmark and medax_make_fixtures.
//
//   Kdl::Ta::Dvb::Dataset dataset;
//   tv_setup_fixtures::FillDataset(dataset);   // header, setup, results, MPEG information
#pragma once

#include <filesystem>
#include <string>

#include "setups/tv/Dataset.h"
#include "setups/tv/LimitTables.h"
#include "setups/tv/Setup.h"

namespace tv_setup_fixtures {

// Moves every stored setting of the setup off its initial value: bools flipped, enums to the
// next enabled item, numbers to minimum + (maximum - minimum) * (row % 7 + 1) / 8 (unsigned
// rounded down), the limit tables and the channel-analysis and marker setups by the same rules;
// table settings get the names "Table <row>".
void FillSetup(Kdl::Ta::Dvb::Setup& setup);

// Application name "DVB_TH_Receiver", FillSetup, and the results of medax_tv_fixtures.
void FillDataset(Kdl::Ta::Dvb::Dataset& dataset);
std::string DatasetBytes();
void WriteDatasetFixture(const std::filesystem::path& file);

// Every limit of the table on from its low end: low = minimum + resolution * (id + 1), high =
// maximum - resolution * (id + 1) (each side the limit has); name "Limits <kind>".
void FillLimitTable(Sys::Ta::Dvb::Limits_Common& table);
// limits.DVBLIM, limits.ISDLIM, limits.DVBT2LIM.
void WriteLimitTableFixtures(const std::filesystem::path& folder);

}  // namespace tv_setup_fixtures
