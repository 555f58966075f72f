// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/overlay_marks.h"

#include "averages/dt_classes.h"
#include "averages/folder_data.h"
#include "averages/side_information.h"
#include "averaging/simple_diagnostics.h"
#include "chart/chart_model.h"
#include "config/colors.h"
#include "config/overlay_controls.h"
#include "config/settings.h"
#include "util/files.h"
#include "util/numbers.h"
#include "util/text.h"

#include <algorithm>
#include <array>

namespace gbx {

namespace {

// Colours are written with red in the lowest byte, as Red = 0x0000FF and Yellow = 0x00FFFF show.
constexpr TColor Black = 0x000000;
constexpr TColor White = 0xFFFFFF;
constexpr TColor Yellow = 0x00FFFF;
constexpr TColor Red = 0x0000FF;
// The average shown for a comparison: cyan with a blue outline, unlike any marker.
constexpr TColor ComparisonFill = 0xFFFF00;
constexpr TColor ComparisonOutline = 0xFF0000;

// These are the points of the scatter range shown in the legend. For example, with low 0.2 and
// high 1.0 the entries are 0.2, 0.3, 0.4, 0.6, 0.8 and 1.0.
constexpr std::array<double, 6> LegendFractions = {0, 0.125, 0.25, 0.5, 0.75, 1};

// Kinds 0 and 1 have their own switches, and any other kind falls to xIR.
bool Shown(const Settings& s, int kind) {
    switch (kind) {
    case 0:
        return s.xAll;
    case 1:
        return s.x15s;
    default:
        return s.xIR;
    }
}

// Pen width of the averages: the thinnest line for plain markers.
int AveragePenWidth(const Settings& s, int width) {
    // Width 0 is the thinnest pen. Plain circles always get it, and crosses and ellipses get the
    // given width.
    return s.xCross || s.xEllipse ? width : 0;
}

// Both ends of the range count as inside.
bool Within(double v, const std::pair<double, double>& range) {
    return v >= range.first && v <= range.second;
}

} // namespace

std::span<const TColor> AveragePalette(const OverlaySources& state) {
    return GradientRow(state.Config.AvgBW, state.Overlay.Inversed);
}

bool RangedView(const OverlaySources& state) {
    // Classes are used only with coloured averages, at least one class limit, and a bottom axis
    // whose title contains "Temp".
    return state.Config.ColoredAvg && !state.Config.DTRangeLimits.empty() &&
           Contains(state.Chart.Bottom.Title, "Temp");
}

std::optional<AverageColorChoice> AverageColor(const OverlaySources& state, const tAverage& a,
                                               int k, bool ranged) {
    const Settings& s = state.Config;
    if (ranged) {
        // In the ranged view the class comes from DispDX. An average with no class, or whose class
        // is not ticked in the overlay, is not drawn at all.
        const int j = DTClassOf(s.DTRangeLimits, a.DispDX);
        if (j < 0 || !ClassTicked(state.Overlay, j)) return std::nullopt;
        // A class with no colour configured falls back to a default-constructed tDTRangeColor.
        const tDTRangeColor c = std::size_t(j) < s.DTRangeColors.size()
                                    ? s.DTRangeColors[std::size_t(j)]
                                    : tDTRangeColor{};
        return AverageColorChoice{s.AvgBW ? c.Gray : c.Color, j};
    }
    // Out-of-range kinds are clamped to 0–2, and the defaults replace the whole list when the
    // configured list has fewer than three colours.
    const std::size_t i = std::size_t(std::clamp(k, 0, 2));
    return AverageColorChoice{s.ColorList.size() < 3 ? DefaultColors[i] : s.ColorList[i], -1};
}

void AppendFileAverageMarks(const OverlaySources& state, int slot, bool ranged, int penWidth,
                            std::vector<OverlayMark>& out) {
    const auto& slots = state.Folder.AvgSlots;
    // An index outside the slots, or an empty slot, adds nothing.
    if (slot < 0 || std::size_t(slot) >= slots.size() || !slots[std::size_t(slot)]) return;
    const Intrsx& rec = *slots[std::size_t(slot)];
    // s is written through: each class this call colours is marked in DTRangeShown, which
    // ClassLegendOf later reads to list only the classes in use.
    Settings& s = state.Config;
    for (int k = 0; k < AvgKindCount; ++k) {
        if (!Shown(s, k)) continue;
        for (const tAverage& a : rec.ByKind[std::size_t(k)]) {
            const auto color = AverageColor(state, a, k, ranged);
            if (!color) continue;
            if (color->Class >= 0) {
                // The list is grown first if it is shorter than the limits, so the class index can
                // be written without going past its end.
                if (s.DTRangeShown.size() < s.DTRangeLimits.size())
                    s.DTRangeShown.resize(s.DTRangeLimits.size(), false);
                s.DTRangeShown[std::size_t(color->Class)] = true;
            }
            OverlayMark m;
            m.Slot = slot;
            m.Kind = k;
            m.Class = color->Class;
            m.Name = rec.FileName;
            m.X = a.DispX;
            m.Y = a.DispY;
            m.DX = a.DispDX;
            m.DY = a.DispDY;
            m.ShiftX = a.ShiftX;
            m.ShiftY = a.ShiftY;
            m.Color = color->Color;
            m.PenWidth = penWidth;
            // xCross wins over xEllipse, and a circle is used when neither is set.
            if (s.xCross) {
                m.Shape = MarkShape::Cross;
                m.Outline = m.Color;
            } else if (s.xEllipse) {
                m.Shape = MarkShape::Ellipse;
                // Ellipses are hatched only outside the ranged view, and get a black outline only
                // with AvgOut in the ranged view.
                m.Outline = s.AvgOut && ranged ? Black : m.Color;
                m.Hatched = !ranged;
            } else {
                m.Shape = MarkShape::Circle;
                m.Outline = s.AvgOut ? Black : m.Color;
                m.Size = s.AvgSize;
            }
            out.push_back(std::move(m));
        }
    }
}

// Returns the smallest and largest Scatter of the known simple averages, or nothing when none is
// known.
std::optional<std::pair<double, double>> ScatterRange(const std::vector<tSimpleAverage>& list) {
    std::optional<std::pair<double, double>> range;
    for (const tSimpleAverage& a : list) {
        if (!SimpleAverageKnown(a)) continue;
        if (!range)
            range = {a.Scatter, a.Scatter};
        else
            range = {std::min(range->first, a.Scatter), std::max(range->second, a.Scatter)};
    }
    return range;
}

std::optional<OverlayMark> SimpleAverageMark(const OverlaySources& state, int index, double low,
                                             double high) {
    const auto& list = state.Folder.SimpleAverages;
    if (index < 0 || std::size_t(index) >= list.size()) return std::nullopt;
    const tSimpleAverage& a = list[std::size_t(index)];
    if (!SimpleAverageKnown(a)) return std::nullopt;
    const Settings& s = state.Config;
    OverlayMark m;
    m.Shape = MarkShape::Circle;
    m.Simple = true;
    m.Slot = index;
    const auto& names = state.Folder.PlotFileList;
    // The name is taken from PlotFileList only when it has an entry at this index; otherwise it
    // stays empty.
    if (std::size_t(index) < names.size()) m.Name = names[std::size_t(index)];
    m.X = a.Xm;
    m.Y = a.Ym;
    m.Scatter = a.Scatter;
    m.Size = s.SmpAvgSize;
    // Colour follows Scatter only for a real range. Callers pass low = high = 0 for the plain
    // view, which gives the fixed white or yellow marker.
    if (low != high && s.ColoredAvg) {
        m.Graded = true;
        m.Color = GradientColor(AveragePalette(state), a.Scatter, low, high);
        m.Outline = s.SmpAvgOut ? Black : m.Color;
        m.PenWidth = 1;
    } else {
        m.Color = s.AvgBW ? White : Yellow;
        m.Outline = s.AvgBW ? Black : Red;
        m.PenWidth = s.SmpAvgOut ? 2 : 1;
    }
    return m;
}

// Builds the contour from the simple average's own mark, so it shares the mark's centre and slot.
std::optional<OverlayMark> JackknifeMark(const OverlaySources& state, const OverlayMark& simple) {
    const FolderData& f = state.Folder;
    const std::size_t i = std::size_t(simple.Slot);
    if (!state.Config.SmpJackknife || simple.Slot < 0 || i >= f.SimpleDiagnoses.size() ||
        i >= f.SimpleAverages.size())
        return std::nullopt;
    const auto& d = f.SimpleDiagnoses[i];
    // Diagnostics of an earlier average (the file changed since) are not shown.
    if (!d || !d->Jack || d->Average != f.SimpleAverages[i]) return std::nullopt;
    OverlayMark m;
    m.Shape = MarkShape::Contour;
    m.Simple = true;
    m.Slot = simple.Slot;
    m.Name = simple.Name;
    m.X = simple.X;
    m.Y = simple.Y;
    // The contour takes the fill colour of a graded marker and the outline colour of a fixed one.
    m.Color = m.Outline = simple.Graded ? simple.Color : simple.Outline;
    m.PenWidth = 1;
    m.Points = JackknifeEllipse(simple.X, simple.Y, *d->Jack);
    return m;
}

OverlayLegend ScatterLegendOf(const OverlaySources& state, double low, double high) {
    OverlayLegend legend;
    legend.Caption = "RMSD";
    legend.Reference = FormatNumber(high, "0.00");
    legend.Low = low;
    legend.High = high;
    for (double f : LegendFractions) {
        const double value = low + (high - low) * f;
        // The colour is taken at the fraction itself, nudged up by 1e-6, on a 0–1 scale, so it
        // does not depend on low and high.
        legend.Entries.push_back({GradientColor(AveragePalette(state), f + 1e-6, 0, 1),
                                  FormatNumber(value, "0.00"), value});
    }
    return legend;
}

std::optional<OverlayLegend> ClassLegendOf(const OverlaySources& state) {
    const Settings& s = state.Config;
    OverlayLegend legend;
    legend.Caption = "dT";
    for (std::size_t j = 0; j < s.DTRangeLimits.size(); ++j) {
        if (j >= s.DTRangeShown.size() || !s.DTRangeShown[j]) continue;
        // Class 0 is labelled as below the first limit, and class j as the range from limit j-1 to
        // limit j.
        const std::string label = j == 0 ? "<" + std::to_string(s.DTRangeLimits[0])
                                         : std::to_string(s.DTRangeLimits[j - 1]) + "-" +
                                               std::to_string(s.DTRangeLimits[j]);
        const tDTRangeColor c = j < s.DTRangeColors.size() ? s.DTRangeColors[j] : tDTRangeColor{};
        legend.Entries.push_back({s.AvgBW ? c.Gray : c.Color, label});
    }
    if (legend.Entries.empty()) return std::nullopt;
    // The last label is used to measure the legend's columns, through GridOf.
    legend.Reference = legend.Entries.back().Label;
    return legend;
}

OverlayMarks ComputeOverlayMarks(const OverlaySources& state) {
    OverlayMarks r;
    const Settings& s = state.Config;
    const FolderData& folder = state.Folder;
    // With averages switched off there are no marks and no legends.
    if (!s.ShowAVG) return r;
    const auto xRange = EffectiveRange(state.Chart, true);
    const auto yRange = EffectiveRange(state.Chart, false);
    auto addSimple = [&](int index, double low, double high) {
        auto m = SimpleAverageMark(state, index, low, high);
        // Simple averages outside the chart's effective ranges are left out here, which is why
        // MarkGeometry draws a simple circle without testing the area.
        if (!m || !Within(m->X, xRange) || !Within(m->Y, yRange)) return;
        // The jackknife contour is put into Marks before its circle.
        if (auto ellipse = JackknifeMark(state, *m)) r.Marks.push_back(std::move(*ellipse));
        r.Marks.push_back(std::move(*m));
    };
    auto addComparison = [&] {
        const auto& p = state.Overlay.Comparison;
        if (!p) return;
        OverlayMark m;
        m.Shape = MarkShape::Circle;
        m.Simple = true;
        m.Temporary = true;
        m.X = p->X;
        m.Y = p->Y;
        m.Size = s.SmpAvgSize;
        m.Color = ComparisonFill;
        m.Outline = ComparisonOutline;
        m.PenWidth = 2;
        r.Marks.push_back(std::move(m));
    };

    if (!folder.PlotAllAverages) {
        // The averages of the loaded plots, each file with its simple average on
        // top. Every file's averages are drawn with the same pen, whatever the
        // simple-average marker before them used.
        for (const std::string& path : state.Model.PlotFiles) {
            // Loaded plots are matched to the folder's list by file name only. A plot not in the
            // list adds nothing.
            const int i = FindInPlotFileList(folder.PlotFileList, FileNameOf(path));
            if (i < 0) continue;
            AppendFileAverageMarks(state, i, false, AveragePenWidth(s, 2), r.Marks);
            // Simple averages here get the fixed colours (low = high = 0), and ranged is false, so
            // no class is marked and no legend is made.
            if (s.xSimple && !folder.SimpleAverages.empty()) addSimple(i, 0, 0);
        }
        addComparison();
        return r;
    }

    if (s.xSimple && !folder.SimpleOrder.empty()) {
        const auto range = ScatterRange(folder.SimpleAverages);
        if (range) {
            // Walks the order from its end, so the first average in SimpleOrder is the last simple
            // mark in Marks.
            for (std::size_t p = folder.SimpleOrder.size(); p-- > 0;)
                addSimple(folder.SimpleOrder[p], range->first, range->second);
            if (s.ColoredAvg) r.ScatterLegend = ScatterLegendOf(state, range->first, range->second);
        }
    }
    if (!folder.AvgOrder.empty()) {
        const bool ranged = RangedView(state);
        // DTRangeShown is reset before the averages are appended, so the class legend lists only
        // the classes used in this pass.
        state.Config.DTRangeShown.assign(s.DTRangeLimits.size(), false);
        // As with the simple averages, the order is walked from its end, and these marks come
        // after all simple marks.
        for (std::size_t p = folder.AvgOrder.size(); p-- > 0;)
            AppendFileAverageMarks(state, folder.AvgOrder[p], ranged, AveragePenWidth(s, 1),
                                   r.Marks);
        if (ranged) r.ClassLegend = ClassLegendOf(state);
    }
    // The comparison marker, if any, is always appended last in both views.
    addComparison();
    return r;
}

} // namespace gbx
