// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/options_commands.h"

#include "averages/convert_average.h"
#include "commands/apply_settings.h"
#include "commands/chart_builder.h"
#include "commands/read_plot.h"
#include "config/colors.h"
#include "model/plot_reader.h"
#include "state/app_state.h"
#include "util/numbers.h"
#include "util/text.h"
#include "util/ui.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gbx {

namespace {

// Lower bound accepted by CommitIncrement.
constexpr double SmallestIncrement = 0.0001;

ChartAxis& AxisOf(AppState& state, bool horizontal) {
    return horizontal ? state.Chart.Bottom : state.Chart.Left;
}

} // namespace

// A single comma is taken as the decimal point: "1,5" reads as 1.5. "1,5.2" and "1,0,0" are
// refused, and so are infinite and NaN results.
std::optional<double> ParseTypedNumber(std::string_view text) {
    std::string s = Trim(text);
    const auto comma = s.find(',');
    if (comma != std::string::npos) {
        if (s.find('.') != std::string::npos || s.find(',', comma + 1) != std::string::npos)
            return std::nullopt;
        s[comma] = '.';
    }
    const auto v = ParseDouble(s);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<int> ParseWholeNumber(std::string_view text, int low, int high) {
    const auto v = ParseInt(TrimView(text));
    // Both bounds are inclusive. The value is narrowed to int only after the range test.
    if (!v || *v < low || *v > high) return std::nullopt;
    return int(*v);
}

// --- Axis fields ---

double AxisEndValue(const ChartModel& chart, bool horizontal, AxisEnd end) {
    const ChartAxis& axis = horizontal ? chart.Bottom : chart.Left;
    const auto [lo, hi] = EffectiveRange(chart, horizontal);
    // An automatic end reports the computed effective range. A fixed end reports its stored value,
    // so the field always shows what the chart uses.
    if (end == AxisEnd::Minimum) return MinimumAutomatic(axis) ? lo : axis.Minimum;
    return MaximumAutomatic(axis) ? hi : axis.Maximum;
}

AxisFieldText AxisField(const ChartModel& chart, bool horizontal, AxisEnd end) {
    const ChartAxis& axis = horizontal ? chart.Bottom : chart.Left;
    // The second member tells whether that end is automatic.
    return {FormatNumber(AxisEndValue(chart, horizontal, end), "0.00"),
            end == AxisEnd::Minimum ? MinimumAutomatic(axis) : MaximumAutomatic(axis)};
}

std::string IncrementField(const ChartModel& chart, bool horizontal) {
    return FormatNumber((horizontal ? chart.Bottom : chart.Left).Increment, "0.0000");
}

bool CommitAxisEnd(AppState& state, Ui& ui, bool horizontal, AxisEnd end,
                   const std::string& typed) {
    const bool minimum = end == AxisEnd::Minimum;
    const double lo = AxisEndValue(state.Chart, horizontal, AxisEnd::Minimum);
    const double hi = AxisEndValue(state.Chart, horizontal, AxisEnd::Maximum);
    const auto v = ParseTypedNumber(typed);
    // Each end is checked against the other end as currently shown. A minimum equal to the maximum
    // passes.
    if (!v || (minimum ? *v > hi : *v < lo)) {
        ui.message(std::string("Error: incorrect ") + (minimum ? "minimum" : "maximum") +
                   (horizontal ? " horizontal" : " vertical") + " axis value: " + typed);
        return false;
    }
    // Retyping the shown value leaves the axis untouched, so it does not fix an automatic end.
    if (*v == (minimum ? lo : hi)) return true;
    ChartAxis& axis = AxisOf(state, horizontal);
    if (!axis.Automatic) {
        // The other end is fixed already; keep it where it is shown.
        (minimum ? axis.Minimum : axis.Maximum) = *v;
        return true;
    }
    // In automatic mode only the typed end is fixed and the other end keeps following the data.
    // Once both ends have been typed, the axis leaves automatic mode.
    if (minimum) {
        axis.Minimum = *v;
        axis.MinimumFixed = true;
    } else {
        axis.Maximum = *v;
        axis.MaximumFixed = true;
    }
    if (axis.MinimumFixed && axis.MaximumFixed) SetAutomatic(axis, false);
    return true;
}

bool CommitIncrement(AppState& state, Ui& ui, bool horizontal, const std::string& typed) {
    const double lo = AxisEndValue(state.Chart, horizontal, AxisEnd::Minimum);
    const double hi = AxisEndValue(state.Chart, horizontal, AxisEnd::Maximum);
    // The increment may not exceed the shown span. For example, with ends 0 and 10, values from
    // 0.0001 to 10 are accepted.
    const double length = std::abs(hi - lo);
    const auto v = ParseTypedNumber(typed);
    // A hair of tolerance: a length typed as shown must not fail on rounding.
    if (!v || *v < SmallestIncrement || *v > length * (1 + 1e-12)) {
        ui.message(std::string("Error: incorrect ") + (horizontal ? "horizontal" : "vertical") +
                   " axis minimum increment value: " + typed);
        return false;
    }
    AxisOf(state, horizontal).Increment = *v;
    return true;
}

void SetAutoAxes(AppState& state, bool on) {
    state.Config.AutoAxes = on;
    for (bool horizontal : {true, false}) {
        ChartAxis& axis = AxisOf(state, horizontal);
        // The shown ends are copied into Minimum and Maximum before SetAutomatic runs, while
        // AxisEndValue still reports the automatic range. This keeps the view unchanged when auto
        // axes are switched off.
        if (!on) {
            axis.Minimum = AxisEndValue(state.Chart, horizontal, AxisEnd::Minimum);
            axis.Maximum = AxisEndValue(state.Chart, horizontal, AxisEnd::Maximum);
        }
        SetAutomatic(axis, on);
    }
}

void ResetAxis(AppState& state, bool horizontal) {
    ChartAxis& axis = AxisOf(state, horizontal);
    // ApplyAxisRange runs only when auto axes are off. SetAutomatic then puts the axis back into
    // the mode that the setting asks for.
    if (!state.Config.AutoAxes) ApplyAxisRange(state, horizontal);
    SetAutomatic(axis, state.Config.AutoAxes);
}

void ResetAxes(AppState& state) {
    ResetAxis(state, true);
    ResetAxis(state, false);
}

// --- Whole-number fields ---

const WholeFieldRule& RuleOf(WholeField field) {
    // Entries are picked by the numeric value of WholeField, so their order has to follow the
    // enum's declaration order. Bounds are inclusive.
    static const std::array<WholeFieldRule, 7> rules = {{
        {10, 100, "Error: incorrect horizontal axis labels separation value (10-100%): "},
        {10, 100, "Error: incorrect vertical axis labels separation value (10-100%): "},
        {10, 255, "Error: incorrect divider value for minimum distance between nodes: "},
        {4, 24, "Error: incorrect titles font size: "},
        {4, 24, "Error: incorrect labels font size: "},
        {1, 4, "Error: incorrect value for width of lines: "},
        {3, 30, "Error: incorrect number of last visited directories (3-30): "},
    }};
    return rules[std::size_t(field)];
}

int WholeFieldValue(const Settings& s, WholeField field) {
    switch (field) {
    case WholeField::LabelSepX:
        return s.LabelSepX;
    case WholeField::LabelSepY:
        return s.LabelSepY;
    case WholeField::MinDistDiv:
        return s.MinDistDiv;
    case WholeField::TitlesSize:
        return s.TitlesSize;
    case WholeField::LabelsSize:
        return s.LabelsSize;
    case WholeField::LinesWidth:
        return s.LinesWidth;
    case WholeField::LastDirs:
        return s.LastDirs;
    }
    // Reached only for a value outside the listed fields.
    return 0;
}

void ApplyWholeField(AppState& state, WholeField field, int value) {
    Settings& s = state.Config;
    ChartModel& chart = state.Chart;
    // Every range in RuleOf ends at 255 or lower, so values coming through CommitWholeField and
    // StepWholeField fit the byte.
    const auto byte = std::uint8_t(value);
    switch (field) {
    case WholeField::LabelSepX:
        s.LabelSepX = byte;
        chart.Bottom.LabelSeparation = value;
        break;
    case WholeField::LabelSepY:
        s.LabelSepY = byte;
        chart.Left.LabelSeparation = value;
        break;
    case WholeField::MinDistDiv:
        // The settings hold only MinDistDiv and LastDirs; the chart model has no field for either.
        s.MinDistDiv = byte;
        break;
    case WholeField::TitlesSize:
        s.TitlesSize = byte;
        chart.Bottom.TitleSize = chart.Left.TitleSize = value;
        break;
    case WholeField::LabelsSize:
        s.LabelsSize = byte;
        chart.Bottom.LabelSize = chart.Left.LabelSize = value;
        break;
    case WholeField::LinesWidth:
        // The setting is stored before ApplyLinesWidth is called, so that call works from the new
        // width.
        s.LinesWidth = byte;
        ApplyLinesWidth(state);
        break;
    case WholeField::LastDirs:
        s.LastDirs = byte;
        break;
    }
}

bool CommitWholeField(AppState& state, Ui& ui, WholeField field, const std::string& typed) {
    const WholeFieldRule& rule = RuleOf(field);
    const auto v = ParseWholeNumber(typed, rule.Low, rule.High);
    if (!v) {
        ui.message(rule.Message + typed);
        return false;
    }
    ApplyWholeField(state, field, *v);
    return true;
}

int StepWholeField(AppState& state, WholeField field, int steps) {
    const WholeFieldRule& rule = RuleOf(field);
    // Steps beyond a bound are clamped. For example, LastDirs at 29 stepped by +5 becomes 30. The
    // value actually applied is returned.
    const int v = std::clamp(WholeFieldValue(state.Config, field) + steps, rule.Low, rule.High);
    ApplyWholeField(state, field, v);
    return v;
}

// --- Check boxes ---

namespace {

// The flag behind a box (const or not, as the state).
template <class State> auto* OptionFlag(State& state, OptionBox box) {
    auto& s = state.Config;
    switch (box) {
    case OptionBox::MajorGrid:
        return &s.MajorGrid;
    case OptionBox::MinorGrid:
        return &s.MinorGrid;
    case OptionBox::ShowLegend:
        return &s.ShowLegend;
    case OptionBox::AutoColor:
        return &s.AutoColor;
    case OptionBox::Numerate:
        return &s.Numerate;
    case OptionBox::NumerateAll:
        return &s.NumerateAll;
    case OptionBox::CleanClose:
        return &s.CleanClose;
    case OptionBox::ShowAVG:
        return &s.ShowAVG;
    case OptionBox::xAll:
        return &s.xAll;
    case OptionBox::x15s:
        return &s.x15s;
    case OptionBox::xIR:
        return &s.xIR;
    case OptionBox::xSimple:
        return &s.xSimple;
    case OptionBox::xCross:
        return &s.xCross;
    case OptionBox::xEllipse:
        return &s.xEllipse;
    case OptionBox::ColoredAvg:
        return &s.ColoredAvg;
    case OptionBox::AvgBW:
        return &s.AvgBW;
    case OptionBox::Inversed:
        // This flag lives in the overlay state rather than in Config.
        return &state.Overlay.Inversed;
    case OptionBox::AvgOut:
        return &s.AvgOut;
    case OptionBox::SmpAvgOut:
        return &s.SmpAvgOut;
    case OptionBox::WtSmpAvg:
        return &s.WtSmpAvg;
    case OptionBox::WatchFolder:
        return &s.WatchFolder;
    case OptionBox::SmpJackknife:
        return &s.SmpJackknife;
    }
    return &s.MajorGrid; // not reached: every box is listed
}

} // namespace

bool OptionValue(const AppState& state, OptionBox box) {
    return *OptionFlag(state, box);
}

void SetOption(AppState& state, OptionBox box, bool on) {
    *OptionFlag(state, box) = on;
    Settings& s = state.Config;
    ChartModel& chart = state.Chart;
    switch (box) {
    case OptionBox::MajorGrid:
        chart.Bottom.MajorGrid = chart.Left.MajorGrid = on;
        break;
    case OptionBox::MinorGrid:
        chart.Bottom.MinorGrid = chart.Left.MinorGrid = on;
        break;
    case OptionBox::ShowLegend:
        chart.ShowLegend = on;
        break;
    case OptionBox::AutoColor:
        RecolorCurves(state);
        break;
    case OptionBox::xCross:
        // Cross and ellipse exclude each other. Turning one on clears the other; turning one off
        // leaves the other as it is.
        if (on) s.xEllipse = false;
        break;
    case OptionBox::xEllipse:
        if (on) s.xCross = false;
        break;
    default:
        break;
    }
}

// --- Colours ---

bool ChooseFillColor(AppState& state, Ui& ui, TColor color) {
    // A nonzero result names the curve colour that clashes, and zero means no clash. This mirrors
    // RefusedAsFill, which keeps curve colours off the fill colour.
    if (const int n = CurveColorClash(state.Config, color)) {
        ui.message("NB! This color is the same as curve color #" + std::to_string(n) +
                   ", choose another one!");
        return false;
    }
    state.Config.FillColor = color;
    ApplyChartColors(state);
    return true;
}

void ChoosePenColor(AppState& state, TColor color) {
    state.Config.PenColor = color;
    ApplyChartColors(state);
}

void ChooseGridColor(AppState& state, TColor color) {
    state.Config.GridColor = color;
    ApplyChartColors(state);
}

namespace {

bool RefusedAsFill(const AppState& state, Ui& ui, TColor color) {
    if (color != state.Config.FillColor) return false;
    ui.message("NB! This color is the same as fill color, choose another one!");
    return true;
}

bool Indexes(const std::vector<TColor>& list, int i) {
    return i >= 0 && std::size_t(i) < list.size();
}

} // namespace

std::optional<int> AddCurveColor(AppState& state, Ui& ui, TColor color) {
    if (RefusedAsFill(state, ui, color)) return std::nullopt;
    auto& list = state.Config.ColorList;
    list.push_back(color);
    RecolorCurves(state);
    // Returns the index of the new colour, which is the last one.
    return int(list.size()) - 1;
}

std::optional<int> InsertCurveColor(AppState& state, Ui& ui, int selected, TColor color) {
    if (RefusedAsFill(state, ui, color)) return std::nullopt;
    auto& list = state.Config.ColorList;
    // An invalid selection, such as -1 when nothing is selected, appends at the end.
    const int at = Indexes(list, selected) ? selected : int(list.size());
    list.insert(list.begin() + at, color);
    RecolorCurves(state);
    return at;
}

std::optional<int> DeleteCurveColor(AppState& state, Ui& ui, int selected) {
    auto& list = state.Config.ColorList;
    if (!Indexes(list, selected)) return std::nullopt;
    // The last remaining colour cannot be deleted.
    if (list.size() == 1) {
        ui.message("Error: at least one color required!");
        return std::nullopt;
    }
    list.erase(list.begin() + selected);
    RecolorCurves(state);
    // The selection moves to the entry now in the deleted slot, or to the new last entry. For
    // example, deleting entry 2 of 3 gives min(2, 1) = 1.
    return std::min(selected, int(list.size()) - 1);
}

std::optional<int> EditCurveColor(AppState& state, Ui& ui, int selected, TColor color) {
    auto& list = state.Config.ColorList;
    if (!Indexes(list, selected)) return std::nullopt;
    // The index is checked before the fill test, so an invalid index returns with no message.
    if (RefusedAsFill(state, ui, color)) return std::nullopt;
    list[std::size_t(selected)] = color;
    RecolorCurves(state);
    return selected;
}

std::optional<int> MoveCurveColor(AppState& state, int from, int to) {
    auto& list = state.Config.ColorList;
    if (!Indexes(list, from) || !Indexes(list, to)) return std::nullopt;
    const TColor color = list[std::size_t(from)];
    // The colour is erased before it is inserted, and `to` is still valid in the shortened list.
    // For example, A, B, C moved from 0 to 2 gives B, C, A.
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, color);
    if (from != to) RecolorCurves(state);
    return to;
}

// --- Units ---

bool SetUnitConversion(AppState& state, Ui& ui, bool kbar, bool on) {
    (kbar ? state.Config.Bar2kbar : state.Config.Log2a) = on;
    // The folder's averages are converted first; the loaded plots are then read again from their
    // files.
    ConvertAllAverages(state.Folder, state.Config);
    PlotModel& model = state.Model;
    struct Loaded {
        std::string Path;
        bool Ranges;
    };
    std::vector<Loaded> loaded;
    for (std::size_t j = 0; j < model.PlotFiles.size() && j < model.Plots.size(); ++j) {
        // A plot added from the repository was read without its ranges, which
        // then stay zero; it is read again the same way.
        const auto& r = model.Plots[j].Range;
        const bool ranges = r[0][0] != 0 || r[0][1] != 0 || r[1][0] != 0 || r[1][1] != 0;
        // The first plot is always read with ranges, even when its stored ranges are all zero.
        loaded.push_back({model.PlotFiles[j], ranges || j == 0});
    }
    ClearPlots(model);
    bool all = true;
    for (const Loaded& l : loaded) {
        if (!ReadPlotFile(state, ui, l.Path, l.Ranges)) all = false;
        // The chart is rebuilt after each read. It is rebuilt once more when no plot was loaded,
        // and the result is false when any read failed.
        BuildChart(state, true);
    }
    if (loaded.empty()) BuildChart(state, true);
    return all;
}

} // namespace gbx
