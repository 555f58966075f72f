// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The names of the undo steps of view_state.h: what changed between two view
// states, as the Edit menu says it after "Undo " and "Redo ".
#include "commands/view_state.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace gbx {

namespace {

// Joins the count and the stem with the Latin ending: Count(1, "equilibri") gives "1 equilibrium"
// and Count(3, "equilibri") gives "3 equilibria".
std::string Count(std::size_t n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "um" : "a");
}

// Each overlay switch that changed, named by what it draws, into parts.
void NameOverlayChanges(const OverlaySwitches& a, const OverlaySwitches& b,
                        std::vector<std::string>& parts) {
    // Adds a part only when the switch changed, worded by its new value, so an unchanged switch
    // says nothing.
    auto onOff = [&](bool was, bool is, const std::string& on, const std::string& off) {
        if (was != is) parts.push_back(is ? on : off);
    };
    auto shown = [&](bool was, bool is, const std::string& what) {
        onOff(was, is, "show " + what, "hide " + what);
    };
    // The averages of intersections are drawn as crosses, ellipses or markers.
    const std::string shape = b.xCross ? "crosses" : b.xEllipse ? "ellipses" : "markers";
    shown(a.ShowLegend, b.ShowLegend, "the legend");
    shown(a.MajorGrid, b.MajorGrid, "the major grid");
    shown(a.MinorGrid, b.MinorGrid, "the minor grid");
    shown(a.Numerate, b.Numerate, "the curve numbers");
    shown(a.NumerateAll, b.NumerateAll, "the crowded curve numbers");
    shown(a.ShowAVG, b.ShowAVG, "the averages");
    // The shape word comes from b, the switches after the step, so every part names the shape the
    // averages have now.
    shown(a.xAll, b.xAll, "the All " + shape);
    shown(a.x15s, b.x15s, "the 1.5s " + shape);
    shown(a.xIR, b.xIR, "the IR " + shape);
    // xCross wins over xEllipse, so with both set the shape is "crosses"; one part covers a change
    // of either switch or of both.
    if (a.xCross != b.xCross || a.xEllipse != b.xEllipse)
        parts.push_back("draw the averages as " + shape);
    onOff(a.ColoredAvg, b.ColoredAvg, "colour the averages by dT(max) class",
          "colour the averages by kind");
    onOff(a.AvgBW, b.AvgBW, "draw the averages in greys", "draw the averages in colour");
    onOff(a.Inversed, b.Inversed, "invert the averages' colour scale",
          "put the averages' colour scale back");
    onOff(a.AvgOut, b.AvgOut, "outline the averages", "draw the averages without outline");
    if (a.AvgSize != b.AvgSize) parts.push_back("resize the averages");
    shown(a.xSimple, b.xSimple, "the simple averages");
    onOff(a.SmpAvgOut, b.SmpAvgOut, "outline the simple averages",
          "draw the simple averages without outline");
    if (a.SmpAvgSize != b.SmpAvgSize) parts.push_back("resize the simple averages");
    shown(a.SmpJackknife, b.SmpJackknife, "the jackknife ellipses");
    onOff(a.PlotAllAverages, b.PlotAllAverages, "plot all averages",
          "plot the averages of the plots shown");
}

// What the user sets of a colour class: its limit, colour and tick (the grey
// follows the class's position, Shown the painting).
struct ClassKey {
    // Gray and Shown are left out, so two class lists that differ only in these compare equal and
    // get no name from the classes.
    int Limit = 0;
    TColor Color = 0;
    bool Ticked = true;
    bool operator==(const ClassKey&) const = default;
};

std::vector<ClassKey> ClassKeys(const std::vector<ColourClass>& classes) {
    std::vector<ClassKey> keys;
    for (const ColourClass& k : classes)
        keys.push_back({k.Limit, k.Color, k.Ticked});
    return keys;
}

bool SameRange(const std::vector<ClassKey>& x, std::size_t xFrom, const std::vector<ClassKey>& y,
               std::size_t yFrom, std::size_t n) {
    return std::equal(x.begin() + std::ptrdiff_t(xFrom), x.begin() + std::ptrdiff_t(xFrom + n),
                      y.begin() + std::ptrdiff_t(yFrom));
}

// The position of the one class of longer that shorter lacks, if that is all.
std::optional<std::size_t> OneRemoved(const std::vector<ClassKey>& longer,
                                      const std::vector<ClassKey>& shorter) {
    if (longer.size() != shorter.size() + 1) return std::nullopt;
    // Skips the common start; the first key that differs, or the end of shorter, is where the
    // extra key must sit. Example: longer 10, 20, 30 and shorter 10, 30 stop at 1, then longer
    // from 2 matches shorter from 1, so 1 is returned. When the extra key is the last, the range
    // compared is empty.
    std::size_t i = 0;
    while (i < shorter.size() && longer[i] == shorter[i])
        ++i;
    if (!SameRange(longer, i + 1, shorter, i, shorter.size() - i)) return std::nullopt;
    return i;
}

std::string ClassName(const ClassKey& k) {
    return "class " + std::to_string(k.Limit);
}

// One class edited (limit or colour, and moved where its limit puts it).
std::string EditedClass(const ClassKey& was, const ClassKey& is) {
    // A changed limit is named before a changed colour, and by the old limit, as "change class 10
    // to 35"; empty when neither differs.
    if (was.Limit != is.Limit)
        return "change " + ClassName(was) + " to " + std::to_string(is.Limit);
    if (was.Color != is.Color) return "recolour " + ClassName(was);
    return {};
}

// The one class added, deleted, ticked, unticked or edited, by its limit;
// empty when the change is none of these.
std::string NameClassChange(const std::vector<ClassKey>& a, const std::vector<ClassKey>& b) {
    // One more key in a is a deletion and one more in b an addition; other size differences, and
    // no difference at all, give no name.
    if (const auto i = OneRemoved(a, b)) return "delete " + ClassName(a[*i]);
    if (const auto i = OneRemoved(b, a)) return "add " + ClassName(b[*i]);
    if (a.size() != b.size() || a == b) return {};
    // Here the sizes match and some key differs, so a is not empty and both walks stop inside it,
    // at the first and the final difference.
    std::size_t first = 0, last = a.size() - 1;
    while (a[first] == b[first])
        ++first;
    while (a[last] == b[last])
        --last;
    // One position differs: if copying the new tick makes the keys equal, only the tick changed,
    // so class 10 going from ticked to unticked gives "untick class 10".
    if (first == last) {
        ClassKey x = a[first];
        x.Ticked = b[first].Ticked;
        if (x == b[first]) return (b[first].Ticked ? "tick " : "untick ") + ClassName(a[first]);
        return EditedClass(a[first], b[first]);
    }
    // A changed limit moves the class to its sorted place and shifts the keys between by one.
    // Moving up, 10, 20, 30 becoming 20, 30, 35 has a from 1 equal to b from 0, so a[0] became
    // b[2]: "change class 10 to 35". Moving down, 10, 20, 30 becoming 5, 10, 20 has a from 0 equal
    // to b from 1: "change class 30 to 5".
    const std::size_t n = last - first;
    if (SameRange(a, first + 1, b, first, n)) return EditedClass(a[first], b[last]);
    if (SameRange(a, first, b, first + 1, n)) return EditedClass(a[last], b[first]);
    return {};
}

// Every field of the axes but the grids, which are overlay switches.
bool SameAxesButGrids(ChartAxis x, const ChartAxis& y) {
    x.MajorGrid = y.MajorGrid;
    x.MinorGrid = y.MinorGrid;
    return x == y;
}

} // namespace

// Collects a part for each kind of difference in a fixed order; only the first two name the step,
// so this order decides what a large step is called.
std::string DescribeChange(const ViewState& a, const ViewState& b) {
    std::vector<std::string> parts;
    // Visibility and styles, counted per series when the chart has them, else
    // per equilibrium.
    std::size_t hidden = 0, shown = 0, restyled = 0, recoloured = 0;
    // A style difference counts as a recolour when the colour is the only field that differs, else
    // as a restyle; visibility is counted apart.
    auto count = [&](bool visibleBefore, bool visibleAfter, bool styleChanged, bool colourOnly) {
        if (visibleBefore && !visibleAfter) ++hidden;
        if (!visibleBefore && visibleAfter) ++shown;
        if (styleChanged) ++(colourOnly ? recoloured : restyled);
    };
    // Series are compared only when both states have the same, non-zero number of them; otherwise
    // equilibria of equal count are compared, and with differing counts nothing is counted.
    if (a.Series.size() == b.Series.size() && !a.Series.empty()) {
        for (std::size_t s = 0; s < a.Series.size(); ++s) {
            SeriesStyle x = a.Series[s], y = b.Series[s];
            // Visibility is made equal first so that hiding or showing is not also a style change;
            // z also takes the new colour, and z == y then means only the colour differed.
            x.Active = y.Active;
            SeriesStyle z = x;
            z.Color = y.Color;
            count(a.Series[s].Active, b.Series[s].Active, !(x == y), z == y);
        }
    } else if (a.Equilibria.size() == b.Equilibria.size()) {
        for (std::size_t e = 0; e < a.Equilibria.size(); ++e) {
            CurveStyle x = a.Equilibria[e].Style, y = b.Equilibria[e].Style;
            x.Visible = y.Visible;
            CurveStyle z = x;
            z.Color = y.Color;
            count(a.Equilibria[e].Style.Visible, b.Equilibria[e].Style.Visible, !(x == y), z == y);
        }
    }
    // Both directions share one noun from the hidden count: 2 shown and 1 hidden give "show 2 and
    // hide 1 equilibrium".
    if (hidden && shown)
        parts.push_back("show " + std::to_string(shown) + " and hide " +
                        Count(hidden, "equilibri"));
    else if (hidden)
        parts.push_back("hide " + Count(hidden, "equilibri"));
    else if (shown)
        parts.push_back("show " + Count(shown, "equilibri"));
    if (recoloured) parts.push_back("recolour " + Count(recoloured, "equilibri"));
    if (restyled) parts.push_back("restyle " + Count(restyled, "equilibri"));
    const bool styles = hidden || shown || recoloured || restyled;
    // Differences the counts missed, such as curve styles while series are compared, or any
    // difference when the counts could not be compared, get this one general part.
    if (!styles && (a.Equilibria != b.Equilibria || a.Curves != b.Curves || a.Series != b.Series))
        parts.push_back("change the node symbols");
    if (!SameAxesButGrids(a.Bottom, b.Bottom) || !SameAxesButGrids(a.Left, b.Left))
        parts.push_back("change the axes");
    NameOverlayChanges(a.Overlays, b.Overlays, parts);
    if (a.Colours != b.Colours) parts.push_back("change the chart colours");
    const std::vector<ClassKey> classesBefore = ClassKeys(a.Classes),
                                classesAfter = ClassKeys(b.Classes);
    if (classesBefore != classesAfter) {
        std::string name = NameClassChange(classesBefore, classesAfter);
        parts.push_back(name.empty() ? "change the colour classes" : std::move(name));
    }
    if (a.Comments != b.Comments) parts.push_back("edit the comments");
    // The selection is named only when nothing else was; the full axes are compared here, so a
    // change in an axis's grid fields alone also lands here.
    if (parts.empty() &&
        (a.Checked != b.Checked || a.Components != b.Components ||
         a.SelectedItem != b.SelectedItem || !(a.Bottom == b.Bottom) || !(a.Left == b.Left)))
        parts.push_back("change the selection");
    std::string name;
    // At most two parts are joined: parts "a", "b" and "c" give "a and b and more".
    for (std::size_t i = 0; i < parts.size() && i < 2; ++i)
        name += (i ? " and " : "") + parts[i];
    if (parts.size() > 2) name += " and more";
    return name;
}

std::optional<UndoStep> StepBetween(const ViewState& before, const ViewState& after,
                                    const std::string& hint) {
    if (before == after) return std::nullopt;
    // A non-empty hint replaces the description; without one, a change the description cannot
    // name, such as one only in a class's Gray or Shown, gives no step.
    std::string name = hint.empty() ? DescribeChange(before, after) : hint;
    if (name.empty()) return std::nullopt;
    return UndoStep{std::move(name), before, after, std::nullopt};
}

} // namespace gbx
