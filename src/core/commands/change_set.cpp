// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/change_set.h"

#include "config/settings_file.h"
#include "state/app_state.h"

#include <cstring>
#include <type_traits>

namespace gbx {

namespace {

// FNV-1a over the bytes of the values fed to it.
class Fingerprint {
  public:
    // One FNV-1a step per byte: xor the byte in, then multiply by the 64-bit FNV prime, wrapping
    // modulo 2^64; the result depends on the order of the bytes fed.
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h_ ^= b[i];
            h_ *= 1099511628211ull;
        }
    }
    // Raw bytes of the object representation, which the assert limits to numbers and enums;
    // doubles hash by their bits, so 0.0 and -0.0 give different prints.
    template <class T> Fingerprint& operator<<(const T& v) {
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
        bytes(&v, sizeof v);
        return *this;
    }
    // The length goes first, so "ab" then "c" and "a" then "bc" give different prints.
    Fingerprint& operator<<(const std::string& s) {
        *this << s.size();
        bytes(s.data(), s.size());
        return *this;
    }
    Fingerprint& operator<<(const XYCoord& c) { return *this << c.X << c.Y; }
    // Size first for the same reason; each element goes through the overload for T, so vectors of
    // strings, coordinates or averages nest.
    template <class T> Fingerprint& operator<<(const std::vector<T>& v) {
        *this << v.size();
        for (const auto& x : v)
            *this << static_cast<const T&>(x);
        return *this;
    }
    Fingerprint& operator<<(const tAverage& a) {
        return *this << a.X << a.Y << a.DX << a.DY << a.DispX << a.DispY << a.DispDX << a.DispDY
                     << a.ShiftX << a.ShiftY << a.Used;
    }
    Fingerprint& operator<<(const tSimpleAverage& a) {
        return *this << a.Xm << a.Ym << a.Scatter << a.nR;
    }
    std::uint64_t value() const { return h_; }

  private:
    std::uint64_t h_ = 1469598103934665603ull;
};

// vector<bool> has no references to its elements.
Fingerprint& Bits(Fingerprint& f, const std::vector<bool>& v) {
    f << v.size();
    for (bool b : v)
        f << b;
    return f;
}

// Everything drawn from the plots: files, info texts, axis titles and ranges, curves, the main
// chart's series and titles, and the two list views. Equilibria and components count only by
// number.
std::uint64_t PlotsPrint(const AppState& st) {
    Fingerprint f;
    const PlotModel& m = st.Model;
    f << m.PlotFiles << m.PlotInfo;
    for (const tPlot& p : m.Plots) {
        f << p.AxisTitle[0] << p.AxisTitle[1] << p.Curves.size();
        for (const auto& r : p.Range)
            f << r[0] << r[1];
        for (const tCurve& c : p.Curves) {
            f << c.LineNo << c.PhaseCount << c.Coords;
            // Only the first PhaseCount phases, at most MaxPhases, are hashed; later slots do not
            // count.
            for (int k = 0; k < c.PhaseCount && k < MaxPhases; ++k)
                f << std::string(c.Phases[std::size_t(k)]) << c.Coefs[std::size_t(k)];
        }
    }
    f << m.Equilibria.size() << m.Components.size();
    for (const ChartSeries& s : st.Chart.Series)
        f << s.Title << s.Tag << s.Points;
    f << st.Chart.TitleLines << st.Chart.Bottom.Title << st.Chart.Left.Title;
    f << st.EquilibriaView.Items << st.PlotFilesView.EquilibriaCount << st.PlotFilesView.PlotsCount
      << st.PlotFilesView.Memo;
    return f.value();
}

std::uint64_t FolderPrint(const AppState& st) {
    Fingerprint f;
    f << st.Folder.PlotFileList;
    for (const ChartSeries& s : st.CmpChart.Series)
        f << s.Title << s.Points << s.PointTexts;
    return f.value();
}

// Each slot adds whether it is filled, so an empty slot and a filled one differ and a file moving
// between slots changes the print.
std::uint64_t AveragesPrint(const AppState& st) {
    Fingerprint f;
    const FolderData& d = st.Folder;
    f << d.AvgSlots.size();
    for (const auto& slot : d.AvgSlots) {
        f << bool(slot);
        if (!slot) continue;
        f << slot->FileName << slot->Axes;
        for (const auto& kind : slot->ByKind)
            f << kind;
    }
    f << d.AvgOrder << d.RefLines << d.CurrentKind;
    return f.value();
}

std::uint64_t SimplePrint(const AppState& st) {
    Fingerprint f;
    const FolderData& d = st.Folder;
    f << d.SimpleAverages << d.SimpleOrder << d.SimpleDiagnoses.size();
    for (const auto& diag : d.SimpleDiagnoses) {
        f << bool(diag);
        if (!diag) continue;
        f << diag->Average << diag->Curves.size() << bool(diag->Jack);
        for (const CurveDiagnostics& c : diag->Curves) {
            // An absent Distance or Shift hashes as -1.
            f << c.Number << c.Equilibrium << c.Distance.value_or(-1) << c.Shift.value_or(-1);
            if (c.LeftOut) f << c.LeftOut->Xm << c.LeftOut->Ym << c.LeftOut->Scatter;
        }
        if (diag->Jack) f << diag->Jack->SXm << diag->Jack->SYm;
    }
    return f.value();
}

} // namespace

// Bit i of Parts names Names[i], joined with commas in bit order: bits 0 and 2 give "plots, axes";
// no bits give an empty string.
std::string DescribeChanges(const ChangeSet& c) {
    static constexpr const char* Names[] = {
        "plots",    "styles",          "axes",     "overlays", "folder",
        "averages", "simple averages", "comments", "settings", "watching"};
    std::string s;
    for (unsigned i = 0; i < std::size(Names); ++i)
        if (c.Parts & (1u << i)) s += (s.empty() ? "" : ", ") + std::string(Names[i]);
    return s;
}

// Hashes the bulky parts but keeps the working folder, plot files, file comments and watch flag as
// copies and the view state as captured, so ChangesBetween compares those exactly.
StateSnapshot TakeSnapshot(const AppState& st) {
    StateSnapshot s;
    s.Plots = PlotsPrint(st);
    s.View = CaptureViewState(st);
    s.View.Comments.clear(); // compared whole below
    Fingerprint o;
    o << st.Folder.PlotAllAverages << st.Overlay.Inversed << bool(st.Overlay.Comparison);
    // The comparison is hashed only when present, after its presence flag.
    if (st.Overlay.Comparison) o << *st.Overlay.Comparison;
    Bits(o, st.Overlay.ClassChecked);
    s.Overlay = o.value();
    s.WorkDir = st.Model.WorkDir;
    s.PlotFiles = st.Model.PlotFiles;
    s.Folder = FolderPrint(st);
    s.Averages = AveragesPrint(st);
    s.Simple = SimplePrint(st);
    s.Comments = st.Folder.FileComments;
    Fingerprint c;
    // Settings are hashed through their formatted text, so a change shows up exactly when
    // FormatSettings would write something different.
    c << FormatSettings(st.Config);
    s.Settings = c.value();
    s.Watching = st.Config.WatchFolder;
    return s;
}

ChangeSet ChangesBetween(const StateSnapshot& a, const StateSnapshot& b) {
    ChangeSet c;
    auto mark = [&](bool differs, unsigned part) {
        if (differs) c.Parts |= part;
    };
    mark(a.Plots != b.Plots || a.PlotFiles != b.PlotFiles, ChangePlots);
    const ViewState &x = a.View, &y = b.View;
    const bool styles = x.Equilibria != y.Equilibria || x.Curves != y.Curves ||
                        x.Series != y.Series || x.Checked != y.Checked ||
                        x.Components != y.Components || x.SelectedItem != y.SelectedItem;
    mark(styles, ChangeStyles);
    // Series is set only when the styles changed, both snapshots have as many series and
    // equilibria, and exactly one series differs in its view or its check mark; only series 2
    // recoloured gives Series = 2, while series 2 and 5 both changed leave it as ChangeSet starts
    // it.
    if (styles && x.Series.size() == y.Series.size() &&
        x.Equilibria.size() == y.Equilibria.size()) {
        int one = -1, count = 0;
        for (std::size_t i = 0; i < x.Series.size(); ++i) {
            // A check mark counts only at indices present in both Checked lists.
            const bool checked =
                i < x.Checked.size() && i < y.Checked.size() && x.Checked[i] != y.Checked[i];
            if (!(x.Series[i] == y.Series[i]) || checked) one = int(i), ++count;
        }
        if (count == 1) c.Series = one;
    }
    mark(!(x.Bottom == y.Bottom) || !(x.Left == y.Left), ChangeAxes);
    mark(!(x.Overlays == y.Overlays) || !(x.Colours == y.Colours) || x.Classes != y.Classes ||
             a.Overlay != b.Overlay,
         ChangeOverlays);
    mark(a.WorkDir != b.WorkDir || a.Folder != b.Folder, ChangeFolder);
    mark(a.Averages != b.Averages, ChangeAverages);
    mark(a.Simple != b.Simple, ChangeSimpleAverages);
    mark(a.Comments != b.Comments, ChangeComments);
    mark(a.Settings != b.Settings, ChangeSettings);
    mark(a.Watching != b.Watching, ChangeWatching);
    return c;
}

} // namespace gbx
