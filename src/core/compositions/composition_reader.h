// Reader of the mineral composition files named by plot files: per phase a
// header of bracketed six-character variable fields and a line of values,
// and optionally a block of fixed activities.
#pragma once

#include "config/settings.h"
#include "model/plot_model.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace gbx {

struct AppState;
class Ui;

struct tPhaseComposition {
    Abbreviation Phase;
    std::uint8_t Count = 0;
    std::array<Abbreviation, MaxVariables> Names{};
    std::array<float, MaxVariables> Values{};
};

struct CompositionData {
    std::vector<tPhaseComposition> Compositions;
    std::vector<std::string> FixedActivities; // lines as written
};

// Parses composition-file bytes; every bad value field is reported through ui
// (fileName names the file in that message) and stored as 0.
CompositionData ParseCompositionFile(std::string_view bytes, const PlotModel& model, Ui& ui,
                                     const std::string& fileName);

// Empties out, then reads the file into it; false when the file cannot be opened
// or is larger than any composition file (256 KB).
bool ReadCompositionFile(const PlotModel& model, Ui& ui, const std::string& fileName,
                         CompositionData& out);

// The summary text appended to a plot's information text (without the leading
// line break that AddCompositionSummary puts first).
std::string CompositionSummary(const CompositionData& data);

// Reads the file into state.Compositions and appends its summary to the
// information text of the plot being loaded (the last plot).
void AddCompositionSummary(AppState& state, Ui& ui, const std::string& fileName);

} // namespace gbx
