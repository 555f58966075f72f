// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/view_state.h"

#include "commands/chart_builder.h"
#include "state/app_state.h"
#include "util/text.h"

#include <nlohmann/json.hpp>

#include <map>

namespace gbx {

namespace {

using json = nlohmann::ordered_json;

// Fills CurveStyle in member order: symbol, width, colour, visibility, nodes shown and selection,
// the same order StyleJson writes; curves are passed here and to SetStyle as well.
CurveStyle StyleOf(const tEquilibrium& e) {
    return {e.Symbol, e.Width, e.Color, e.Visible, e.NodesShown, e.Selected};
}

// Copies back exactly the six fields StyleOf reads, so a capture followed by an apply leaves the
// rest of the equilibrium untouched.
void SetStyle(tEquilibrium& e, const CurveStyle& s) {
    e.Symbol = s.Symbol;
    e.Width = s.Width;
    e.Color = s.Color;
    e.Visible = s.Visible;
    e.NodesShown = s.NodesShown;
    e.Selected = s.Selected;
}

// Only the first PhaseCount names of Phases belong to the equilibrium; each becomes its own
// string.
std::vector<std::string> PhasesOf(const tEquilibrium& e) {
    std::vector<std::string> phases;
    for (int k = 0; k < e.PhaseCount; ++k)
        phases.emplace_back(e.Phases[std::size_t(k)]);
    return phases;
}

// The phases must match in count and in order; the same phases in another order are a different
// list.
bool SamePhaseList(const tEquilibrium& e, const std::vector<std::string>& phases) {
    if (phases.size() != e.PhaseCount) return false;
    for (std::size_t k = 0; k < phases.size(); ++k)
        if (e.Phases[k] != phases[k]) return false;
    return true;
}

// The entry of Equilibria with these phases: at position `hint` when it is
// there (an undo on the same run), else the first found.
int EquilibriumWithPhases(const PlotModel& model, const std::vector<std::string>& phases,
                          std::size_t hint) {
    // Saved entry i is tried at model index i first, then the first match anywhere; -1 when no
    // equilibrium has these phases, which ApplyViewState skips.
    if (hint < model.Equilibria.size() && SamePhaseList(model.Equilibria[hint], phases))
        return int(hint);
    for (std::size_t i = 0; i < model.Equilibria.size(); ++i)
        if (SamePhaseList(model.Equilibria[i], phases)) return int(i);
    return -1;
}

// The saved curve styles fit only when there are as many plots and each plot has as many curves as
// now; a single mismatch leaves all of them unused.
bool CurvesFit(const PlotModel& model, const std::vector<std::vector<CurveStyle>>& curves) {
    if (curves.size() != model.Plots.size()) return false;
    for (std::size_t p = 0; p < curves.size(); ++p)
        if (curves[p].size() != model.Plots[p].Curves.size()) return false;
    return true;
}

// Positional: the order here must follow the members of OverlaySwitches. The legend comes from the
// chart, Inversed from the overlay state and PlotAllAverages from the folder data; the rest come
// from the settings.
OverlaySwitches OverlaysOf(const AppState& state) {
    const Settings& c = state.Config;
    return {state.Chart.ShowLegend,
            c.MajorGrid,
            c.MinorGrid,
            c.Numerate,
            c.ShowAVG,
            c.xAll,
            c.x15s,
            c.xIR,
            c.xSimple,
            c.xCross,
            c.xEllipse,
            c.ColoredAvg,
            c.AvgBW,
            c.AvgOut,
            c.SmpAvgOut,
            state.Overlay.Inversed,
            state.Folder.PlotAllAverages,
            c.AvgSize,
            c.SmpAvgSize,
            c.SmpJackknife,
            c.NumerateAll};
}

// The legend switch goes to both the settings and the chart; the sizes are narrowed to bytes,
// which the reader's 0..255 range keeps whole.
void SetOverlays(AppState& state, const OverlaySwitches& o) {
    Settings& c = state.Config;
    c.ShowLegend = state.Chart.ShowLegend = o.ShowLegend;
    c.MajorGrid = o.MajorGrid;
    c.MinorGrid = o.MinorGrid;
    c.Numerate = o.Numerate;
    c.ShowAVG = o.ShowAVG;
    c.xAll = o.xAll;
    c.x15s = o.x15s;
    c.xIR = o.xIR;
    c.xSimple = o.xSimple;
    c.xCross = o.xCross;
    c.xEllipse = o.xEllipse;
    c.ColoredAvg = o.ColoredAvg;
    c.AvgBW = o.AvgBW;
    c.AvgOut = o.AvgOut;
    c.SmpAvgOut = o.SmpAvgOut;
    state.Overlay.Inversed = o.Inversed;
    state.Folder.PlotAllAverages = o.PlotAllAverages;
    c.AvgSize = std::uint8_t(o.AvgSize);
    c.SmpAvgSize = std::uint8_t(o.SmpAvgSize);
    c.SmpJackknife = o.SmpJackknife;
    c.NumerateAll = o.NumerateAll;
}

// Every field of an axis but its title, which comes from the plots.
void SetAxis(ChartAxis& axis, const ChartAxis& from) {
    // CaptureViewState clears the titles, so copying from whole would blank the chart's titles.
    const std::string title = axis.Title;
    axis = from;
    axis.Title = title;
}

// --- JSON ---

json StyleJson(const CurveStyle& s) {
    return json::array({s.Symbol, s.Width, s.Color, s.Visible, s.NodesShown, s.Selected});
}

// The title is not written, so a state read back has an empty one, which SetAxis then leaves out.
json AxisJson(const ChartAxis& a) {
    return {{"Automatic", a.Automatic},
            {"MinimumFixed", a.MinimumFixed},
            {"MaximumFixed", a.MaximumFixed},
            {"Minimum", a.Minimum},
            {"Maximum", a.Maximum},
            {"Increment", a.Increment},
            {"LabelSeparation", a.LabelSeparation},
            {"LabelFormat", a.LabelFormat},
            {"MajorGrid", a.MajorGrid},
            {"MinorGrid", a.MinorGrid},
            {"MinorTickCount", a.MinorTickCount},
            {"AxisPenWidth", a.AxisPenWidth},
            {"TitleSize", a.TitleSize},
            {"LabelSize", a.LabelSize},
            {"LabelsFromSeries0", a.LabelsFromSeries0},
            {"LabelAngle", a.LabelAngle}};
}

// Reads of a JSON document that say where it does not fit.
struct Malformed {
    // Each reader below throws one at the first field that does not fit; only ViewStateFromJson
    // catches it, so the whole read stops there.
    std::string What;
};

// where is the path of the object read so far, so messages read like: View.Axes lacks "Bottom".
const json& Member(const json& object, const char* key, const std::string& where) {
    if (!object.is_object()) throw Malformed{where + " is not an object"};
    const auto it = object.find(key);
    if (it == object.end()) throw Malformed{where + " lacks \"" + key + "\""};
    return *it;
}

const json& ArrayAt(const json& object, const char* key, const std::string& where) {
    const json& a = Member(object, key, where);
    if (!a.is_array()) throw Malformed{where + "." + key + " is not a list"};
    return a;
}

bool Bool(const json& v, const std::string& where) {
    if (!v.is_boolean()) throw Malformed{where + " is not true or false"};
    return v.get<bool>();
}

double Number(const json& v, const std::string& where) {
    if (!v.is_number()) throw Malformed{where + " is not a number"};
    return v.get<double>();
}

long long Whole(const json& v, const std::string& where, long long low, long long high) {
    if (!v.is_number_integer() && !v.is_number_unsigned())
        throw Malformed{where + " is not a whole number"};
    const long long n = v.is_number_unsigned()
                            ? static_cast<long long>(std::min<std::uint64_t>(
                                  v.get<std::uint64_t>(), static_cast<std::uint64_t>(high) + 1))
                            : v.get<long long>();
    if (n < low || n > high)
        throw Malformed{where + " is " + std::to_string(n) + ", outside " + std::to_string(low) +
                        ".." + std::to_string(high)};
    return n;
}

// The file holds UTF-8 while the state holds CP1252 text, so each text field read here is
// converted; ViewStateToJson converts the other way.
std::string Text(const json& v, const std::string& where) {
    if (!v.is_string()) throw Malformed{where + " is not a text"};
    return Utf8ToCp1252(v.get<std::string>());
}

// Colours are read as whole numbers from 0 to this bound, the range of an unsigned 32-bit value.
constexpr long long MaxColour = 0xFFFFFFFF;

// Reads the six-element array StyleJson writes, in the same order; symbol and width must fit in a
// byte.
CurveStyle StyleFrom(const json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 6)
        throw Malformed{where + " is not [symbol, width, colour, visible, nodes, selected]"};
    return {std::uint8_t(Whole(v[0], where + "[0]", 0, 255)),
            std::uint8_t(Whole(v[1], where + "[1]", 0, 255)),
            TColor(Whole(v[2], where + "[2]", 0, MaxColour)),
            Bool(v[3], where + "[3]"),
            Bool(v[4], where + "[4]"),
            Bool(v[5], where + "[5]")};
}

// The title is left default, as AxisJson does not write it. Every key must be present, and an axis
// whose Minimum is not strictly below its Maximum, as 5 and 5, refuses the whole read.
ChartAxis AxisFrom(const json& v, const std::string& where) {
    ChartAxis a;
    auto b = [&](const char* k) { return Bool(Member(v, k, where), where + "." + k); };
    auto n = [&](const char* k) { return Number(Member(v, k, where), where + "." + k); };
    auto w = [&](const char* k, long long lo, long long hi) {
        return int(Whole(Member(v, k, where), where + "." + k, lo, hi));
    };
    a.Automatic = b("Automatic");
    a.MinimumFixed = b("MinimumFixed");
    a.MaximumFixed = b("MaximumFixed");
    a.Minimum = n("Minimum");
    a.Maximum = n("Maximum");
    a.Increment = n("Increment");
    a.LabelSeparation = w("LabelSeparation", 0, 1000);
    a.LabelFormat = Text(Member(v, "LabelFormat", where), where + ".LabelFormat");
    a.MajorGrid = b("MajorGrid");
    a.MinorGrid = b("MinorGrid");
    a.MinorTickCount = w("MinorTickCount", 0, 100);
    a.AxisPenWidth = w("AxisPenWidth", 0, 100);
    a.TitleSize = w("TitleSize", 1, 200);
    a.LabelSize = w("LabelSize", 1, 200);
    a.LabelsFromSeries0 = b("LabelsFromSeries0");
    a.LabelAngle = w("LabelAngle", -360, 360);
    if (!(a.Minimum < a.Maximum)) throw Malformed{where + ": Minimum is not below Maximum"};
    return a;
}

} // namespace

// Copies out of the state each piece ApplyViewState writes back; equilibria carry their phase
// lists so they can be found again after the model is built in another order.
ViewState CaptureViewState(const AppState& state) {
    ViewState v;
    const PlotModel& m = state.Model;
    for (const tEquilibrium& e : m.Equilibria)
        v.Equilibria.push_back({PhasesOf(e), StyleOf(e)});
    for (const tPlot& p : m.Plots) {
        std::vector<CurveStyle>& styles = v.Curves.emplace_back();
        for (const tCurve& c : p.Curves)
            styles.push_back(StyleOf(c));
    }
    for (const ChartSeries& s : state.Chart.Series)
        v.Series.push_back(
            {s.Color, s.PenWidth, s.Pointer, s.PointerVisible, s.OutlineVisible, s.Active});
    v.Bottom = state.Chart.Bottom;
    v.Left = state.Chart.Left;
    // Without titles, states that differ only in the titles given by the plots compare equal and
    // make no undo step.
    v.Bottom.Title.clear();
    v.Left.Title.clear();
    const EquilibriaList& list = state.EquilibriaView;
    v.Checked = list.Checked;
    // A component without a check entry is recorded as unchecked.
    for (std::size_t i = 0; i < list.ComponentItems.size(); ++i)
        v.Components.emplace_back(std::string(list.ComponentItems[i]),
                                  i < list.ComponentChecked.size() && list.ComponentChecked[i]);
    v.SelectedItem = list.Selected;
    v.Overlays = OverlaysOf(state);
    v.Colours = {state.Config.FillColor, state.Config.PenColor, state.Config.GridColor,
                 state.Config.AutoColor};
    const Settings& c = state.Config;
    // The classes come from parallel lists in the settings that may be shorter than the limits: a
    // missing colour leaves the ColourClass default, and a missing shown or tick entry counts as
    // true.
    for (std::size_t i = 0; i < c.DTRangeLimits.size(); ++i) {
        ColourClass k;
        k.Limit = c.DTRangeLimits[i];
        if (i < c.DTRangeColors.size()) {
            k.Color = c.DTRangeColors[i].Color;
            k.Gray = c.DTRangeColors[i].Gray;
        }
        k.Shown = i >= c.DTRangeShown.size() || c.DTRangeShown[i];
        k.Ticked = i >= state.Overlay.ClassChecked.size() || state.Overlay.ClassChecked[i];
        v.Classes.push_back(k);
    }
    const FolderData& f = state.Folder;
    // Only non-empty comments are kept, paired with the file name at the same index; files past
    // the end of either list have none.
    for (std::size_t i = 0; i < f.PlotFileList.size() && i < f.FileComments.size(); ++i)
        if (!f.FileComments[i].empty())
            v.Comments.emplace_back(f.PlotFileList[i], f.FileComments[i]);
    return v;
}

// Writes a captured state into a present state that may hold other plots than it was taken from:
// equilibria are found by their phases, curve and series styles are used only when the shapes fit,
// and components and comments are matched by name.
void ApplyViewState(AppState& state, const ViewState& v) {
    PlotModel& m = state.Model;
    for (std::size_t i = 0; i < v.Equilibria.size(); ++i) {
        const int k = EquilibriumWithPhases(m, v.Equilibria[i].Phases, i);
        if (k >= 0) SetStyle(m.Equilibria[std::size_t(k)], v.Equilibria[i].Style);
    }
    const bool curvesFit = CurvesFit(m, v.Curves);
    if (curvesFit)
        for (std::size_t p = 0; p < v.Curves.size(); ++p)
            for (std::size_t c = 0; c < v.Curves[p].size(); ++c)
                SetStyle(m.Plots[p].Curves[c], v.Curves[p][c]);
    std::vector<ChartSeries>& series = state.Chart.Series;
    EquilibriaList& list = state.EquilibriaView;
    // Series styles are taken only when the curves fit and the counts match; the check list is
    // taken whole only when its length equals the items'.
    if (curvesFit && v.Series.size() == series.size()) {
        for (std::size_t s = 0; s < series.size(); ++s) {
            const SeriesStyle& st = v.Series[s];
            series[s].Color = st.Color;
            series[s].PenWidth = st.PenWidth;
            series[s].Pointer = st.Pointer;
            series[s].PointerVisible = st.PointerVisible;
            series[s].OutlineVisible = st.OutlineVisible;
            series[s].Active = st.Active;
        }
        if (v.Checked.size() == list.Items.size()) list.Checked = v.Checked;
    } else {
        // Other plots than the state was taken from: every series and curve as
        // its equilibrium now says.
        for (std::size_t s = 0; s < series.size() && s < m.SeriesCurves.size(); ++s) {
            // Tag is used as the index of the series' equilibrium; a series whose tag lies outside
            // Equilibria keeps its style.
            const int k = series[s].Tag;
            if (k < 0 || std::size_t(k) >= m.Equilibria.size()) continue;
            StyleKnownEquilibrium(state, k, m.Curve(m.SeriesCurves[s]), series[s]);
            // Keeps each check in step with its series' Active flag.
            if (s < list.Checked.size()) list.Checked[s] = series[s].Active;
        }
    }
    // Saved components the list lacks are ignored, and list items without a saved entry keep their
    // check.
    for (const auto& [name, checked] : v.Components)
        for (std::size_t i = 0; i < list.ComponentItems.size(); ++i)
            if (list.ComponentItems[i] == name && i < list.ComponentChecked.size())
                list.ComponentChecked[i] = checked;
    // An index past the present items becomes -1; -1 itself passes through unchanged.
    list.Selected = v.SelectedItem < int(list.Items.size()) ? v.SelectedItem : -1;

    SetAxis(state.Chart.Bottom, v.Bottom);
    SetAxis(state.Chart.Left, v.Left);
    SetOverlays(state, v.Overlays);
    Settings& c = state.Config;
    // These colours go to the settings and the chart together; AutoColor is kept in the settings
    // only.
    c.FillColor = state.Chart.FillColor = v.Colours.Fill;
    c.PenColor = state.Chart.PenColor = v.Colours.Pen;
    c.GridColor = state.Chart.GridColor = v.Colours.Grid;
    c.AutoColor = v.Colours.AutoColor;
    // The four class lists are rebuilt together from v.Classes, so they all end with the same
    // length.
    c.DTRangeLimits.clear();
    c.DTRangeColors.clear();
    c.DTRangeShown.clear();
    state.Overlay.ClassChecked.clear();
    for (const ColourClass& k : v.Classes) {
        c.DTRangeLimits.push_back(k.Limit);
        c.DTRangeColors.push_back({k.Color, k.Gray});
        c.DTRangeShown.push_back(k.Shown);
        state.Overlay.ClassChecked.push_back(k.Ticked);
    }
    FolderData& f = state.Folder;
    // With a file name listed twice the first entry wins; comments for files not in PlotFileList
    // are dropped, and each listed file without one gets an empty comment.
    std::map<std::string, std::string> comments(v.Comments.begin(), v.Comments.end());
    f.FileComments.resize(f.PlotFileList.size());
    for (std::size_t i = 0; i < f.PlotFileList.size(); ++i) {
        const auto it = comments.find(f.PlotFileList[i]);
        f.FileComments[i] = it == comments.end() ? std::string() : it->second;
    }
}

namespace {

// Entries of a positional list that the step changed take their new value;
// when the lists no longer line up, the step's list is taken whole.
template <class T>
void TakePositional(std::vector<T>& now, const std::vector<T>& from, const std::vector<T>& to) {
    // A list the step did not touch stays as now has it. Example: from A, B and to A, C applied to
    // now X, Y give X, C; if the three lengths are not all equal, now becomes to.
    if (from == to) return;
    if (from.size() != to.size() || now.size() != to.size()) {
        now = to;
        return;
    }
    for (std::size_t i = 0; i < to.size(); ++i)
        if (!(from[i] == to[i])) now[i] = to[i];
}

// Entries of a list keyed by name (first) that the step changed take their
// new value; an entry the step removed is removed.
template <class Key, class Value>
void TakeKeyed(std::vector<std::pair<Key, Value>>& now,
               const std::vector<std::pair<Key, Value>>& from,
               const std::vector<std::pair<Key, Value>>& to) {
    // Entries are compared through maps keyed by first, where the first of duplicate keys wins.
    // changed maps each key the step added or altered to its new value in b, and each key it
    // removed to nullptr.
    if (from == to) return;
    const std::map<Key, Value> a(from.begin(), from.end()), b(to.begin(), to.end());
    std::map<Key, const Value*> changed;
    for (const auto& [key, value] : b)
        if (const auto it = a.find(key); it == a.end() || !(it->second == value))
            changed[key] = &value;
    for (const auto& [key, value] : a)
        if (!b.count(key)) changed[key] = nullptr;
    std::vector<std::pair<Key, Value>> result;
    // Walks now in its own order: an untouched entry stays, a changed one takes its new value and
    // a removed one is dropped; each handled key leaves changed.
    for (auto& entry : now) {
        const auto it = changed.find(entry.first);
        if (it == changed.end()) {
            result.push_back(entry);
        } else if (it->second) {
            result.emplace_back(entry.first, *it->second);
            it->second = nullptr;
            changed.erase(it);
        } else {
            changed.erase(it);
        }
    }
    // What remains are keys the step set that now lacks; they are appended in key order. Example:
    // now (a,1), (b,2), from the same, and to (b,3), (c,4) give (b,3), (c,4).
    for (const auto& [key, value] : changed)
        if (value) result.emplace_back(key, *value);
    now = std::move(result);
}

} // namespace

// Builds the state that replaying the step from→to onto now gives, changing only what the step
// changed, so changes made since it was recorded survive. Fields the step left equal keep now's
// value; changed fields take to's value whole, except the lists merged entry by entry.
ViewState StepTarget(const ViewState& now, const ViewState& from, const ViewState& to) {
    ViewState r = now;
    {
        // Equilibria are merged as pairs keyed by their phase lists, then written back into r.
        std::vector<std::pair<std::vector<std::string>, CurveStyle>> n, a, b;
        for (const auto& e : now.Equilibria)
            n.emplace_back(e.Phases, e.Style);
        for (const auto& e : from.Equilibria)
            a.emplace_back(e.Phases, e.Style);
        for (const auto& e : to.Equilibria)
            b.emplace_back(e.Phases, e.Style);
        TakeKeyed(n, a, b);
        // The entries stay in the order of the model; one the model lacks is
        // left out (ApplyViewState could not place it anyway).
        std::map<std::vector<std::string>, CurveStyle> styles(n.begin(), n.end());
        for (auto& e : r.Equilibria)
            if (const auto it = styles.find(e.Phases); it != styles.end()) e.Style = it->second;
    }
    TakePositional(r.Curves, from.Curves, to.Curves);
    TakePositional(r.Series, from.Series, to.Series);
    TakePositional(r.Checked, from.Checked, to.Checked);
    TakeKeyed(r.Components, from.Components, to.Components);
    if (from.SelectedItem != to.SelectedItem) r.SelectedItem = to.SelectedItem;
    if (!(from.Bottom == to.Bottom)) r.Bottom = to.Bottom;
    if (!(from.Left == to.Left)) r.Left = to.Left;
    if (!(from.Overlays == to.Overlays)) r.Overlays = to.Overlays;
    if (!(from.Colours == to.Colours)) r.Colours = to.Colours;
    if (from.Classes != to.Classes) r.Classes = to.Classes;
    TakeKeyed(r.Comments, from.Comments, to.Comments);
    return r;
}

// Writes each field under the keys ViewStateFromJson reads; texts are converted from CP1252 to
// UTF-8, except comment file names, which are written and read back unconverted. Axis titles are
// not written.
nlohmann::ordered_json ViewStateToJson(const ViewState& v) {
    json equilibria = json::array();
    for (const EquilibriumStyle& e : v.Equilibria) {
        json phases = json::array();
        for (const std::string& p : e.Phases)
            phases.push_back(Cp1252ToUtf8(p));
        equilibria.push_back({{"Phases", phases}, {"Style", StyleJson(e.Style)}});
    }
    json curves = json::array();
    for (const auto& plot : v.Curves) {
        json styles = json::array();
        for (const CurveStyle& s : plot)
            styles.push_back(StyleJson(s));
        curves.push_back(styles);
    }
    json series = json::array();
    for (const SeriesStyle& s : v.Series)
        series.push_back(json::array(
            {s.Color, s.PenWidth, int(s.Pointer), s.PointerVisible, s.OutlineVisible, s.Active}));
    json components = json::array();
    for (const auto& [name, checked] : v.Components)
        components.push_back(json::array({Cp1252ToUtf8(name), checked}));
    const OverlaySwitches& o = v.Overlays;
    json classes = json::array();
    for (const ColourClass& k : v.Classes)
        classes.push_back({{"Limit", k.Limit},
                           {"Color", k.Color},
                           {"Gray", k.Gray},
                           {"Shown", k.Shown},
                           {"Ticked", k.Ticked}});
    json comments = json::array();
    for (const auto& [file, text] : v.Comments)
        comments.push_back({{"File", file}, {"Comment", Cp1252ToUtf8(text)}});
    return {{"Equilibria", equilibria},
            {"Curves", curves},
            {"Series", series},
            {"Axes", {{"Bottom", AxisJson(v.Bottom)}, {"Left", AxisJson(v.Left)}}},
            {"Checked", v.Checked},
            {"Components", components},
            {"SelectedItem", v.SelectedItem},
            {"Overlays",
             {{"ShowLegend", o.ShowLegend},
              {"MajorGrid", o.MajorGrid},
              {"MinorGrid", o.MinorGrid},
              {"Numerate", o.Numerate},
              {"ShowAVG", o.ShowAVG},
              {"xAll", o.xAll},
              {"x15s", o.x15s},
              {"xIR", o.xIR},
              {"xSimple", o.xSimple},
              {"xCross", o.xCross},
              {"xEllipse", o.xEllipse},
              {"ColoredAvg", o.ColoredAvg},
              {"AvgBW", o.AvgBW},
              {"AvgOut", o.AvgOut},
              {"SmpAvgOut", o.SmpAvgOut},
              {"Inversed", o.Inversed},
              {"PlotAllAverages", o.PlotAllAverages},
              {"AvgSize", o.AvgSize},
              {"SmpAvgSize", o.SmpAvgSize},
              {"SmpJackknife", o.SmpJackknife},
              {"NumerateAll", o.NumerateAll}}},
            {"Colours",
             {{"FillColor", v.Colours.Fill},
              {"PenColor", v.Colours.Pen},
              {"GridColor", v.Colours.Grid},
              {"AutoColor", v.Colours.AutoColor}}},
            {"Classes", classes},
            {"Comments", comments}};
}

// Nothing is returned unless every field fits; the first misfit ends the read, and its message,
// naming the path such as View.Series[2], goes to *error when error is given.
std::optional<ViewState> ViewStateFromJson(const nlohmann::ordered_json& j, std::string* error) {
    try {
        ViewState v;
        const std::string at = "View";
        const json& eqs = ArrayAt(j, "Equilibria", at);
        for (std::size_t i = 0; i < eqs.size(); ++i) {
            const std::string w = at + ".Equilibria[" + std::to_string(i) + "]";
            EquilibriumStyle e;
            const json& phases = ArrayAt(eqs[i], "Phases", w);
            // At most MaxPhases phase names per equilibrium; each is read as text and passed
            // through Abbreviation.
            if (phases.size() > std::size_t(MaxPhases)) throw Malformed{w + " has too many phases"};
            for (const json& p : phases)
                e.Phases.push_back(std::string(Abbreviation(Text(p, w + ".Phases"))));
            e.Style = StyleFrom(Member(eqs[i], "Style", w), w + ".Style");
            v.Equilibria.push_back(std::move(e));
        }
        const json& curves = ArrayAt(j, "Curves", at);
        for (std::size_t p = 0; p < curves.size(); ++p) {
            const std::string w = at + ".Curves[" + std::to_string(p) + "]";
            if (!curves[p].is_array()) throw Malformed{w + " is not a list"};
            std::vector<CurveStyle>& styles = v.Curves.emplace_back();
            for (std::size_t c = 0; c < curves[p].size(); ++c)
                styles.push_back(StyleFrom(curves[p][c], w + "[" + std::to_string(c) + "]"));
        }
        const json& series = ArrayAt(j, "Series", at);
        for (std::size_t s = 0; s < series.size(); ++s) {
            const std::string w = at + ".Series[" + std::to_string(s) + "]";
            const json& x = series[s];
            // A series is the array of colour, pen width, pointer, pointer visible, outline
            // visible and active, as written; its messages carry no element index.
            if (!x.is_array() || x.size() != 6) throw Malformed{w + " is not a series style"};
            v.Series.push_back({TColor(Whole(x[0], w, 0, MaxColour)), int(Whole(x[1], w, 0, 255)),
                                PointerStyle(Whole(x[2], w, 0, int(PointerStyle::SmallDot))),
                                Bool(x[3], w), Bool(x[4], w), Bool(x[5], w)});
        }
        const json& axes = Member(j, "Axes", at);
        v.Bottom = AxisFrom(Member(axes, "Bottom", at + ".Axes"), at + ".Axes.Bottom");
        v.Left = AxisFrom(Member(axes, "Left", at + ".Axes"), at + ".Axes.Left");
        for (const json& c : ArrayAt(j, "Checked", at))
            v.Checked.push_back(Bool(c, at + ".Checked"));
        for (const json& c : ArrayAt(j, "Components", at)) {
            if (!c.is_array() || c.size() != 2)
                throw Malformed{at + ".Components has an entry that is not [name, checked]"};
            v.Components.emplace_back(std::string(Abbreviation(Text(c[0], at + ".Components"))),
                                      Bool(c[1], at + ".Components"));
        }
        // -1 means no selection; ApplyViewState turns indexes past the present items into -1.
        v.SelectedItem =
            int(Whole(Member(j, "SelectedItem", at), at + ".SelectedItem", -1, 1 << 30));
        const json& o = Member(j, "Overlays", at);
        auto ob = [&](const char* k) {
            return Bool(Member(o, k, at + ".Overlays"), at + ".Overlays." + k);
        };
        OverlaySwitches& s = v.Overlays;
        s.ShowLegend = ob("ShowLegend");
        s.MajorGrid = ob("MajorGrid");
        s.MinorGrid = ob("MinorGrid");
        s.Numerate = ob("Numerate");
        s.ShowAVG = ob("ShowAVG");
        s.xAll = ob("xAll");
        s.x15s = ob("x15s");
        s.xIR = ob("xIR");
        s.xSimple = ob("xSimple");
        s.xCross = ob("xCross");
        s.xEllipse = ob("xEllipse");
        s.ColoredAvg = ob("ColoredAvg");
        s.AvgBW = ob("AvgBW");
        s.AvgOut = ob("AvgOut");
        s.SmpAvgOut = ob("SmpAvgOut");
        s.Inversed = ob("Inversed");
        s.PlotAllAverages = ob("PlotAllAverages");
        // Sizes are limited to 0..255 to fit the byte fields SetOverlays narrows them to.
        s.AvgSize = int(Whole(Member(o, "AvgSize", at), at + ".Overlays.AvgSize", 0, 255));
        s.SmpAvgSize = int(Whole(Member(o, "SmpAvgSize", at), at + ".Overlays.SmpAvgSize", 0, 255));
        // Sessions written before these switches were kept have them off.
        for (auto [key, value] :
             {std::pair{"SmpJackknife", &s.SmpJackknife}, std::pair{"NumerateAll", &s.NumerateAll}})
            if (o.contains(key)) *value = ob(key);
        const json& col = Member(j, "Colours", at);
        const std::string cw = at + ".Colours";
        v.Colours = {TColor(Whole(Member(col, "FillColor", cw), cw + ".FillColor", 0, MaxColour)),
                     TColor(Whole(Member(col, "PenColor", cw), cw + ".PenColor", 0, MaxColour)),
                     TColor(Whole(Member(col, "GridColor", cw), cw + ".GridColor", 0, MaxColour)),
                     Bool(Member(col, "AutoColor", cw), cw + ".AutoColor")};
        // Limits are whole numbers from 0 to 1 << 30, and the classes keep the file's order.
        for (const json& k : ArrayAt(j, "Classes", at)) {
            const std::string w = at + ".Classes";
            v.Classes.push_back({int(Whole(Member(k, "Limit", w), w + ".Limit", 0, 1 << 30)),
                                 TColor(Whole(Member(k, "Color", w), w + ".Color", 0, MaxColour)),
                                 TColor(Whole(Member(k, "Gray", w), w + ".Gray", 0, MaxColour)),
                                 Bool(Member(k, "Shown", w), w + ".Shown"),
                                 Bool(Member(k, "Ticked", w), w + ".Ticked")});
        }
        for (const json& c : ArrayAt(j, "Comments", at)) {
            const std::string w = at + ".Comments";
            // The file name bypasses Text and stays as written, matching ViewStateToJson, which
            // writes it unconverted.
            const json& file = Member(c, "File", w);
            if (!file.is_string()) throw Malformed{w + ".File is not a text"};
            v.Comments.emplace_back(file.get<std::string>(),
                                    Text(Member(c, "Comment", w), w + ".Comment"));
        }
        return v;
    } catch (const Malformed& m) {
        if (error) *error = m.What;
        return std::nullopt;
    }
}

} // namespace gbx
