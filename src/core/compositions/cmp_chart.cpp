// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compositions/cmp_chart.h"

#include "averages/folder_data.h"
#include "averages/side_information.h"
#include "chart/chart_model.h"
#include "compositions/composition_reader.h"
#include "config/settings.h"
#include "util/files.h"
#include "util/numbers.h"
#include "util/text_scanner.h"
#include "util/ui.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace gbx {

namespace {

// Node symbols of the variable series, used in turn.
constexpr std::array<PointerStyle, 8> PointerStyles = {
    PointerStyle::Circle,   PointerStyle::Cross,        PointerStyle::DiagCross,
    PointerStyle::Triangle, PointerStyle::DownTriangle, PointerStyle::Rectangle,
    PointerStyle::Diamond,  PointerStyle::Star};

constexpr TColor Yellow = 0x00FFFF;
constexpr TColor Silver = 0xC0C0C0;
constexpr double BandHalfWidth = 0.3;

// Hands out pointer styles and colours in turn: the colour list when AutoColor
// is on (and the list is not empty), else the 16 default colours. A colour
// equal to the fill colour would draw an invisible series (the default list
// ends with white, the default fill), so it is passed over.
class StyleTurns {
  public:
    explicit StyleTurns(const Settings& s) : fill_(s.FillColor) {
        if (s.AutoColor && !s.ColorList.empty())
            colors_ = s.ColorList;
        else
            colors_.assign(DefaultColors.begin(), DefaultColors.end());
    }
    PointerStyle NextPointer() { return PointerStyles[style_++ % PointerStyles.size()]; }
    TColor NextColor() {
        for (std::size_t tries = 1;; ++tries) {
            const TColor c = colors_[color_++ % colors_.size()];
            if (c != fill_ || tries >= colors_.size()) return c;
        }
    }

  private:
    TColor fill_;
    std::vector<TColor> colors_;
    std::size_t style_ = 0;
    std::size_t color_ = 0;
};

int FindPhaseDef(const std::vector<tPhaseDef>& defs, const Abbreviation& name) {
    for (int i = int(defs.size()) - 1; i >= 0; --i)
        if (defs[std::size_t(i)].Name == name) return i;
    return -1;
}

int FindVariable(const tPhaseDef& def, const Abbreviation& name) {
    for (int v = int(def.CfcCount) - 1; v >= 0; --v)
        if (def.CfcNames[std::size_t(v)] == name) return v;
    return -1;
}

ChartSeries* SeriesOf(const CmpChartParts& state, const tPhaseDef& def, int v) {
    const int s = def.CfcSeries[std::size_t(v)];
    if (s < 0 || s >= int(state.CmpChart.Series.size())) return nullptr;
    return &state.CmpChart.Series[std::size_t(s)];
}

tPhaseDef* SelectedPhaseDef(const CmpChartParts& state) {
    const CmpLists& l = state.CmpView;
    if (l.SelectedPhase < 0 || l.SelectedPhase >= int(l.PhaseIndex.size())) return nullptr;
    const int d = l.PhaseIndex[std::size_t(l.SelectedPhase)];
    if (d < 0 || d >= int(state.Config.PhaseDefs.size())) return nullptr;
    return &state.Config.PhaseDefs[std::size_t(d)];
}

// The Files axis while automatic keeps Minimum..Maximum at the extent of the
// files, so the plot-file reader's scroll (which moves a window of fixed width
// to bring a file into view) finds every file in view and changes nothing.
void MakeBottomAutomatic(const CmpChartParts& state) {
    ChartAxis& axis = state.CmpChart.Bottom;
    axis.Automatic = true;
    axis.Minimum = 0;
    axis.Maximum = std::max<double>(0, double(state.Folder.PlotFileList.size()) - 1);
}

void SetUpAxes(ChartModel& c) {
    c.TitleLines.clear();
    c.ShowLegend = true;
    c.Bottom.Title = "Files";
    c.Bottom.LabelsFromSeries0 = true;
    c.Bottom.LabelAngle = 90;
    c.Bottom.LabelFormat = "#";
    c.Bottom.Increment = 1;
    c.Bottom.MajorGrid = true;
    c.Bottom.MinorGrid = false;
    c.Left.Title = "Mole fraction";
    c.Left.Automatic = false;
    c.Left.Minimum = -0.0001;
    c.Left.Maximum = 1.0001;
    c.Left.Increment = 0.001;
    c.Left.LabelFormat = "0.0##";
    c.Left.MajorGrid = true;
    c.Left.MinorGrid = false;
}

// A new series for variable v of def; the variable's series index is stored.
void AddVariableSeries(const CmpChartParts& state, tPhaseDef& def, int v, StyleTurns& turns) {
    ChartSeries s;
    s.Title = def.CfcNames[std::size_t(v)] + "  " + def.Name;
    s.PenWidth = 1;
    s.PointerVisible = true;
    s.OutlineVisible = true;
    s.Pointer = turns.NextPointer();
    s.Color = turns.NextColor();
    // An unchecked phase keeps its variables hidden until it is checked again.
    s.Active = def.CfcChecked[std::size_t(v)] && def.Shown;
    s.ShowInLegend = true;
    def.CfcSeries[std::size_t(v)] = int(state.CmpChart.Series.size());
    state.CmpChart.Series.push_back(std::move(s));
}

// Charts one phase of the composition file of plot file k. A phase or variable
// whose name holds control characters comes from a damaged file: it is neither
// charted nor taken into the registry (which the settings file keeps).
void ChartPhase(const CmpChartParts& state, const tPhaseComposition& phase, int k,
                StyleTurns& turns) {
    if (HasControlCharacters(phase.Phase)) return;
    std::vector<tPhaseDef>& defs = state.Config.PhaseDefs;
    int d = FindPhaseDef(defs, phase.Phase);
    if (d < 0) {
        tPhaseDef def;
        def.Name = phase.Phase;
        def.CfcSeries.fill(-1);
        defs.push_back(std::move(def));
        d = int(defs.size()) - 1;
    }
    tPhaseDef& def = defs[std::size_t(d)];
    def.Present = true;
    for (int i = 0; i < phase.Count && i < MaxVariables; ++i) {
        const Abbreviation& name = phase.Names[std::size_t(i)];
        if (HasControlCharacters(name)) continue;
        int v = FindVariable(def, name);
        if (v < 0) {
            if (def.CfcCount >= MaxVariables) continue; // registry full: not charted
            v = def.CfcCount++;
            def.CfcNames[std::size_t(v)] = name;
            def.CfcChecked[std::size_t(v)] = true;
            def.CfcSeries[std::size_t(v)] = -1;
        }
        def.CfcPresent[std::size_t(v)] = true;
        if (def.CfcSeries[std::size_t(v)] < 0) AddVariableSeries(state, def, v, turns);
        SeriesOf(state, def, v)
            ->Points.push_back({double(k), double(phase.Values[std::size_t(i)])});
    }
}

// The Phases list: every registered phase present in the chart, checked when
// shown; the first one selected with its Variables list from the stored checks.
void FillPhasesList(const CmpChartParts& state) {
    CmpLists& l = state.CmpView;
    l.PhaseItems.clear();
    l.PhaseChecked.clear();
    l.PhaseIndex.clear();
    l.SelectedPhase = -1;
    const auto& defs = state.Config.PhaseDefs;
    for (int d = 0; d < int(defs.size()); ++d) {
        if (!defs[std::size_t(d)].Present) continue;
        l.PhaseItems.push_back(defs[std::size_t(d)].Name);
        l.PhaseChecked.push_back(defs[std::size_t(d)].Shown);
        l.PhaseIndex.push_back(d);
    }
    if (!l.PhaseItems.empty()) {
        l.SelectedPhase = 0;
        FillVariablesList(state, true);
    }
}

} // namespace

namespace {

// The search of FindCompositionName in the complete lines of bytes: the name,
// and whether the search came to its end there (a name, or the first curve)
// rather than running off the end of the bytes.
struct NameSearch {
    std::string Name;
    bool Ended = false;
};

NameSearch CompositionNameIn(std::string_view bytes) {
    TextScanner cur(bytes);
    std::string_view line;
    for (int i = 0; i < 3; ++i)
        if (!cur.NextLine(line)) return {};
    std::string_view token;
    while (cur.NextToken(token)) {
        const auto labels = ParseInt(token);
        if (!labels || *labels != 1) return {"", true}; // the first curve ends the search
        cur.NextLine(line);                             // rest of the record's header line
        if (!cur.NextLine(line)) break;
        const std::string text = UpperCase(TrimView(line));
        const std::size_t cm = text.find(".CM");
        if (cm == std::string::npos) continue;
        const std::size_t sep = text.find_last_of(" :\\/", cm);
        return {
            LastComponent(std::string_view(text).substr(sep == std::string::npos ? 0 : sep + 1)),
            true};
    }
    return {};
}

} // namespace

std::string FindCompositionName(const CmpChartParts& state, int index) {
    const auto& list = state.Folder.PlotFileList;
    if (index < 0 || index >= int(list.size())) return std::string();
    const std::string path = JoinPath(state.Model.WorkDir, list[std::size_t(index)]);
    // The name stands before the first curve, near the start: the start of the
    // file is read first (up to its last complete line, so no name is cut), and
    // the whole file only when the search ran off its end.
    constexpr std::size_t StartBytes = 8192;
    const auto start = ReadFilePrefix(path, StartBytes);
    if (!start) return std::string();
    if (start->size() < StartBytes) return CompositionNameIn(*start).Name;
    const std::size_t lineEnd = start->find_last_of("\r\n");
    if (lineEnd != std::string::npos) {
        NameSearch found = CompositionNameIn(std::string_view(*start).substr(0, lineEnd));
        if (found.Ended) return std::move(found.Name);
    }
    const auto bytes = ReadFileBytes(path, SideFileLimit);
    return bytes ? CompositionNameIn(*bytes).Name : std::string();
}

void ClearCmpChart(const CmpChartParts& state) {
    state.CmpChart.Series.clear();
    state.CmpView = CmpLists();
    for (tPhaseDef& def : state.Config.PhaseDefs) {
        def.Present = false;
        def.CfcPresent.fill(false);
        def.CfcSeries.fill(-1);
    }
    SetUpAxes(state.CmpChart);
}

void FillCmpChart(const CmpChartParts& state, Ui& ui) {
    ClearCmpChart(state);
    StyleTurns turns(state.Config);
    ChartModel& chart = state.CmpChart;

    ChartSeries files;
    files.ShowInLegend = false;
    files.DrawLine = false;
    files.PointerVisible = false;
    chart.Series.push_back(std::move(files));

    const auto& list = state.Folder.PlotFileList;
    // One listing of the folder resolves every composition name.
    FolderIndex own;
    const FolderIndex* folder = &state.Folder.Listing;
    if (!folder->Lists(state.Model.WorkDir)) {
        own = FolderIndex(state.Model.WorkDir);
        folder = &own;
    }
    for (int k = 0; k < int(list.size()); ++k) {
        // A null point: it places the file's label but draws nothing.
        chart.Series[0].Points.push_back({double(k), std::numeric_limits<double>::quiet_NaN()});
        chart.Series[0].PointTexts.emplace_back();
        const std::string name = FindCompositionName(state, k);
        if (name.empty()) continue;
        // The name is text of the plot file; the folder's names are the system's.
        const std::string systemName = Cp1252ToUtf8(name);
        const std::string path =
            folder->Resolve(systemName).value_or(JoinPath(state.Model.WorkDir, systemName));
        CompositionData data;
        if (!ReadCompositionFile(state.Model, state.ReportedFiles, ui, path, data)) {
            chart.Series[0].PointTexts.back() = "???";
            continue;
        }
        chart.Series[0].PointTexts.back() = name;
        for (const tPhaseComposition& phase : data.Compositions)
            ChartPhase(state, phase, k, turns);
    }

    if (state.Config.CMPScale > 0) {
        chart.Bottom.Automatic = false;
        chart.Bottom.Minimum = 0;
        chart.Bottom.Maximum = state.Config.CMPScale;
    } else {
        MakeBottomAutomatic(state);
    }

    FillPhasesList(state);
}

bool AddCompositionColumn(const CmpChartParts& state, Ui& ui, const std::string& path) {
    CompositionData data;
    if (!ReadCompositionFile(state.Model, state.ReportedFiles, ui, path, data)) {
        ui.message("Error: can not open composition file " + path);
        return false;
    }
    ChartModel& chart = state.CmpChart;
    if (chart.Series.empty()) {
        SetUpAxes(chart);
        ChartSeries files;
        files.ShowInLegend = false;
        files.DrawLine = false;
        files.PointerVisible = false;
        chart.Series.push_back(std::move(files));
    }
    // The styles go on in turn after those of the series already charted.
    StyleTurns turns(state.Config);
    for (std::size_t s = 1; s < chart.Series.size(); ++s)
        turns.NextPointer(), turns.NextColor();
    const int k = int(chart.Series[0].Points.size());
    chart.Series[0].Points.push_back({double(k), std::numeric_limits<double>::quiet_NaN()});
    // Labels are file text: the system's name in the files' code page.
    chart.Series[0].PointTexts.push_back(Utf8ToCp1252(FileNameOf(path)));
    for (const tPhaseComposition& phase : data.Compositions)
        ChartPhase(state, phase, k, turns);
    if (chart.Bottom.Automatic) chart.Bottom.Maximum = std::max<double>(chart.Bottom.Maximum, k);
    const int selected = state.CmpView.SelectedPhase;
    FillPhasesList(state);
    if (selected >= 0 && selected < int(state.CmpView.PhaseItems.size())) {
        state.CmpView.SelectedPhase = selected;
        FillVariablesList(state, true);
    }
    return true;
}

void FillVariablesList(const CmpChartParts& state, bool fromStoredChecks) {
    CmpLists& l = state.CmpView;
    l.VariableItems.clear();
    l.VariableChecked.clear();
    l.VariableIndex.clear();
    l.SelectedVariable = -1;
    tPhaseDef* def = SelectedPhaseDef(state);
    if (!def) return;
    for (int v = 0; v < def->CfcCount; ++v) {
        if (!def->CfcPresent[std::size_t(v)]) continue;
        bool checked;
        if (fromStoredChecks) {
            checked = def->CfcChecked[std::size_t(v)] && def->Shown;
        } else {
            const ChartSeries* s = SeriesOf(state, *def, v);
            checked = s && s->Active;
        }
        l.VariableItems.push_back(def->CfcNames[std::size_t(v)]);
        l.VariableChecked.push_back(checked);
        l.VariableIndex.push_back(v);
    }
    if (!l.VariableItems.empty()) l.SelectedVariable = 0;
}

void ClickCmpPhase(const CmpChartParts& state, int item) {
    CmpLists& l = state.CmpView;
    if (item < 0 || item >= int(l.PhaseItems.size())) return;
    l.SelectedPhase = item;
    FillVariablesList(state, false);
}

void CheckCmpPhase(const CmpChartParts& state, int item, bool checked) {
    CmpLists& l = state.CmpView;
    if (item < 0 || item >= int(l.PhaseItems.size())) return;
    l.PhaseChecked[std::size_t(item)] = checked;
    ClickCmpPhase(state, item);
    tPhaseDef* def = SelectedPhaseDef(state);
    if (!def) return;
    def->Shown = checked;
    for (std::size_t k = 0; k < l.VariableIndex.size(); ++k) {
        const int v = l.VariableIndex[k];
        const bool show = checked && def->CfcChecked[std::size_t(v)];
        l.VariableChecked[k] = show;
        if (ChartSeries* s = SeriesOf(state, *def, v)) s->Active = show;
    }
}

void CheckCmpVariable(const CmpChartParts& state, int item, bool checked) {
    CmpLists& l = state.CmpView;
    if (item < 0 || item >= int(l.VariableItems.size())) return;
    tPhaseDef* def = SelectedPhaseDef(state);
    if (!def) return;
    const int v = l.VariableIndex[std::size_t(item)];
    l.VariableChecked[std::size_t(item)] = checked;
    l.SelectedVariable = item;
    def->CfcChecked[std::size_t(v)] = checked;
    if (ChartSeries* s = SeriesOf(state, *def, v)) s->Active = checked;
}

bool SaveCmpXScale(const CmpChartParts& state, Ui& ui) {
    if (state.CmpChart.Bottom.Automatic && !ui.confirm("Save this horizontal scale?")) return false;
    const auto [lo, hi] = EffectiveRange(state.CmpChart, true);
    state.Config.CMPScale = std::int32_t(std::lround(hi - lo));
    return true;
}

void ResetCmpColors(const CmpChartParts& state) {
    StyleTurns turns(state.Config);
    auto& series = state.CmpChart.Series;
    for (std::size_t i = 1; i < series.size(); ++i) {
        if (!series[i].Active) continue;
        series[i].Pointer = turns.NextPointer();
        series[i].Color = turns.NextColor();
    }
}

void AutoCmpXScale(const CmpChartParts& state) {
    MakeBottomAutomatic(state);
}

std::vector<CmpBand> CmpHighlightBands(const CmpChartParts& state) {
    std::vector<CmpBand> bands;
    if (state.CmpChart.Series.empty()) return bands;
    const TColor color = state.Config.FillColor == Yellow ? Silver : Yellow;
    const auto [lo, hi] = EffectiveRange(state.CmpChart, true);
    for (const std::string& path : state.Model.PlotFiles) {
        const int a = FindInPlotFileList(state.Folder.PlotFileList, path);
        if (a < 0) continue;
        const CmpBand band{a - BandHalfWidth, a + BandHalfWidth, color};
        if (band.To <= lo || band.From >= hi) continue;
        if (std::find(bands.begin(), bands.end(), band) == bands.end()) bands.push_back(band);
    }
    return bands;
}

} // namespace gbx
