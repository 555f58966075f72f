// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The in-memory model of the loaded plot files.
//
// Plots hold curves (one equilibrium drawn in one plot); Equilibria hold the
// display style shared by every curve of the same reaction for the whole run.
// Text fields are Windows-1252 bytes as read. Nothing here knows about windows.
#pragma once

#include "util/text.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace gbx {

// Colour value: red in the lowest byte, green in the second, blue in the third.
using TColor = std::uint32_t;

constexpr TColor CurveGrey = 0xA0A0A0;
constexpr TColor SelectedColor = 0xFF00FF;
constexpr int SelectedWidth = 2;
constexpr int MaxPhases = 10;
constexpr int MaxNodes = 255;

struct XYCoord {
    double X = 0;
    double Y = 0;
    bool operator==(const XYCoord&) const = default;
};
using aXYCoord = std::vector<XYCoord>;

// The fields a curve shares with its equilibrium. Phases[0 .. PhaseCount-1] are
// kept sorted ascending (byte order); Order[k] is the 1-based index into Phases
// of the k-th phase as the label wrote them.
struct tEquilibrium {
    std::uint8_t PhaseCount = 0;
    std::array<Abbreviation, MaxPhases> Phases{};
    std::array<std::int32_t, MaxPhases> Coefs{}; // at most five digits: never wraps
    std::array<std::uint8_t, MaxPhases> Order{};
    std::uint8_t Symbol = 0;
    std::uint8_t Width = 0;
    std::uint8_t LineType = 0;
    TColor Color = CurveGrey;
    bool Visible = false;
    bool NodesShown = false;
    bool Selected = false;
};

struct tCurve : tEquilibrium {
    aXYCoord Coords;
    std::int32_t LineNo = 0;
};

struct tPlot {
    std::array<std::string, 2> AxisTitle{};
    std::array<std::array<double, 2>, 2> Range{}; // [axis][min, max]
    std::array<bool, 2> Kbar{};
    std::array<bool, 2> FromLog{};
    std::vector<tCurve> Curves;
};

// A chart series' curve: plot index and curve index within that plot.
struct CurveRef {
    int Plot = 0;
    int Curve = 0;
};

struct ReplacePair {
    Abbreviation From;
    Abbreviation To;
};

struct PlotModel {
    std::vector<tPlot> Plots;
    std::vector<std::string> PlotFiles; // full paths, parallel to Plots
    std::vector<std::string> PlotInfo;  // CR LF joined texts, parallel to Plots
    std::array<std::array<double, 2>, 2> AxisRange{};
    std::vector<CurveRef> SeriesCurves;
    std::vector<tEquilibrium> Equilibria;
    std::vector<Abbreviation> Components;
    std::array<std::vector<ReplacePair>, 3> ReplaceTables{}; // tables 1..3 at 0..2
    std::string WorkDir;

    tCurve& Curve(CurveRef r) { return Plots[std::size_t(r.Plot)].Curves[std::size_t(r.Curve)]; }
    const tCurve& Curve(CurveRef r) const {
        return Plots[std::size_t(r.Plot)].Curves[std::size_t(r.Curve)];
    }
};

// Empties the loaded plots (Plots, PlotFiles, PlotInfo, SeriesCurves). Equilibria,
// Components and AxisRange stay as they are.
void ClearPlots(PlotModel& model);

// Index of the last entry of Equilibria with the same phases, or -1.
int FindEquilibrium(const PlotModel& model, const tEquilibrium& curve);
bool SamePhases(const tEquilibrium& a, const tEquilibrium& b);

// FindEquilibrium over a hash table, for finding the equilibria of many
// curves: Find gives what FindEquilibrium gives as long as every entry appended
// to Equilibria after the index was made is also given to Add.
class EquilibriumIndex {
  public:
    explicit EquilibriumIndex(const std::vector<tEquilibrium>& equilibria);
    int Find(const tEquilibrium& e) const;
    // Entry `index` of Equilibria (the newest) has e's phases.
    void Add(const tEquilibrium& e, int index);

  private:
    struct Phases {
        std::uint8_t Count = 0;
        std::array<Abbreviation, MaxPhases> Names{};
        bool operator==(const Phases& o) const;
    };
    struct PhasesHash {
        std::size_t operator()(const Phases& p) const;
    };
    static Phases PhasesOf(const tEquilibrium& e);

    std::unordered_map<Phases, int, PhasesHash> last_;
};

enum class LabelResult { Ok, TooManyPhases, NoPhaseName };

// Adds the phases written in one label text (no blanks in it) to the curve.
// With mode 1 the coefficients of this text are negated (right-hand side).
// Stops at the first segment it cannot take and says why.
LabelResult ParseLabel(const PlotModel& model, unsigned mode, std::string_view text,
                       tEquilibrium& curve);

// Replaces name through replacement table 1..3 (last matching pair wins).
void ReplaceName(const PlotModel& model, Abbreviation& name, int table);

// The reaction as written: phases in label order, "+" between them and "="
// before the first phase with a negative coefficient, |coefficient| > 1 in front.
std::string WrittenReaction(const tEquilibrium& e);

} // namespace gbx
