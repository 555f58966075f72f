// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reader of the mineral composition files named by plot files: per phase a
// header of bracketed six-character variable fields and a line of values,
// and optionally a block of fixed activities.
#pragma once

#include "config/settings.h"
#include "model/plot_model.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace gbx {

class Ui;

// One phase: its variables in file order (Count of them, at most MaxVariables).
// The record holds only what the file gives, so its size follows the file.
struct tPhaseComposition {
    Abbreviation Phase;
    std::uint8_t Count = 0;
    std::vector<Abbreviation> Names; // Count entries
    std::vector<float> Values;       // Count entries
};

// A value field that is empty or not a number (its value is stored as 0).
struct BadField {
    Abbreviation Phase;
    Abbreviation Name;
    std::string Text; // the trimmed field, as in the file
};

struct CompositionData {
    std::vector<tPhaseComposition> Compositions;
    std::vector<std::string> FixedActivities; // lines as written
    std::vector<BadField> BadValues;          // the first few bad fields
    std::size_t BadValueCount = 0;            // all of them
    int EndMarkLine = 0; // line of an end-of-file mark with text after it, 0 when none
};

// Parses composition-file bytes. Lines are taken in pairs (a phase header and
// its value line); a blank header line yields no phase but still takes the
// next line as its value line. The text ends at an end-of-file mark (Ctrl-Z).
CompositionData ParseCompositionFile(std::string_view bytes, const PlotModel& model);

// The one message about the problems of a parsed file, naming it, the first
// bad fields and how many there were; empty when it has none.
std::string CompositionProblems(const CompositionData& data, const std::string& fileName);

// Empties out, then reads the file into it; false when the file cannot be
// opened. Its problems are reported through ui once per file and content in
// the run (reportedFiles keeps them): reading the same unchanged file again
// (another load, a refresh) says nothing new. model gives the replacement
// tables.
bool ReadCompositionFile(const PlotModel& model, std::set<std::string>& reportedFiles, Ui& ui,
                         const std::string& fileName, CompositionData& out);

// The summary text appended to a plot's information text (without the leading
// line break that AddCompositionSummary puts first).
std::string CompositionSummary(const CompositionData& data);

} // namespace gbx
