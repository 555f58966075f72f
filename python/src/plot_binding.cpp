// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// gbxview.Plot and gbxview.Curve: one plot file read as File > Open reads it.
// The nodes of a curve are handed to NumPy as a read-only view of the model's
// own points (no copy), which keeps the plot alive.
#include "bindings.h"

#include "cli/cli_settings.h"
#include "commands/chart_builder.h"
#include "commands/equilibria_commands.h"
#include "commands/load_plot.h"
#include "config/colors.h"
#include "model/plot_file_writer.h"
#include "util/files.h"
#include "util/text.h"

#include <pybind11/stl.h>

namespace gbx::python {

// Builds a new AppState owned by the returned PlotData and reads the file into it. The settings
// are kept in Given so that SaveWithout can build the same state again; with s null, Given is left
// unset. If OpenPlotFile refuses the file, RefusalOf is thrown with the messages the reader
// collected.
std::shared_ptr<PlotData> ReadPlot(const std::string& given, const SettingsData* s) {
    auto p = std::make_shared<PlotData>();
    p->State = std::make_shared<AppState>();
    AppState& state = *p->State;
    ApplySettings(state, s);
    if (s) p->Given = *s;
    // The folder's side files are found by the plot-file types, P1 and P2
    // when the settings check none, as on the command line.
    UseDefaultPlotTypes(state.Config);
    // Switched off here and again in SaveWithout, so the two reads of the file run with the same
    // folder settings.
    state.Folder.CacheAverages = false;
    // The absolute path is stored, so SaveWithout and the path property name the same file even
    // after the working directory changes.
    p->Path = AbsolutePath(given);
    ModuleUi ui;
    if (!OpenPlotFile(state, ui, p->Path)) throw RefusalOf(p->Path, ui.Messages);
    // Symbol, width, line type and colour are recorded before BuildChart runs. The symbol, width,
    // line_type and color properties then report the file's own values, whatever the chart step
    // applies later.
    for (const tCurve& c : p->Plot().Curves)
        p->AsRead.push_back({c.Symbol, c.Width, c.LineType, c.Color});
    // The chart as the window shows the plot: the curves' styles and visibility.
    BuildChart(state, true);
    // Series maps each curve index to its chart series, with -1 for no series. Only entries of
    // plot 0 with a curve index in range count, and a later entry for the same curve overwrites an
    // earlier one. For 3 curves and SeriesCurves = [{0,2},{0,0}], Series becomes [1,-1,0].
    p->Series.assign(p->Plot().Curves.size(), -1);
    for (std::size_t i = 0; i < state.Model.SeriesCurves.size(); ++i) {
        const CurveRef r = state.Model.SeriesCurves[i];
        if (r.Plot == 0 && r.Curve >= 0 && std::size_t(r.Curve) < p->Series.size())
            p->Series[std::size_t(r.Curve)] = int(i);
    }
    // Kept for the messages property; the local ModuleUi goes away on return.
    p->Messages = ui.Messages;
    return p;
}

namespace {

// The nodes of a curve, (n, 2) float64, a read-only view of the points.
py::array NodesOf(const CurveHandle& h) {
    // The array points into Coords itself. Rows step by sizeof(XYCoord) (16 bytes) and columns by
    // sizeof(double), starting at the first point's X, so X and Y are read as adjacent doubles.
    // The static_assert below holds that size.
    const aXYCoord& points = h.Curve().Coords;
    static_assert(sizeof(XYCoord) == 2 * sizeof(double));
    // The PlotData, passed as the array's base object, is referenced by the array for as long as
    // it exists. An empty curve gives shape (0, 2) with no data pointer.
    py::array a(py::dtype::of<double>(), {py::ssize_t(points.size()), py::ssize_t(2)},
                {py::ssize_t(sizeof(XYCoord)), py::ssize_t(sizeof(double))},
                points.empty() ? nullptr : &points.front().X, py::cast(h.Owner));
    // Clears NumPy's writeable flag, so assignments through the view raise instead of changing the
    // model's points.
    py::detail::array_proxy(a.ptr())->flags &= ~py::detail::npy_api::NPY_ARRAY_WRITEABLE_;
    return a;
}

// Only the first PhaseCount names are used; each is converted from CP1252 to a Python str.
py::list Phases(const tCurve& c) {
    py::list l;
    for (int k = 0; k < c.PhaseCount; ++k)
        l.append(FromCp1252(c.Phases[std::size_t(k)]));
    return l;
}

// Returns the first count entries as Python ints. The callers pass PhaseCount, so coefs and order
// line up with phases. count must not exceed N.
template <class T, std::size_t N> py::list FirstOf(const std::array<T, N>& a, int count) {
    py::list l;
    for (int k = 0; k < count; ++k)
        l.append(int(a[std::size_t(k)]));
    return l;
}

// Returns null when the curve has no chart series (Series holds -1) or the index lies beyond the
// chart's series. Callers then fall back to the curve's own fields.
const ChartSeries* SeriesOf(const CurveHandle& h) {
    const int s = h.Owner->Series[std::size_t(h.Index)];
    const auto& series = h.Owner->State->Chart.Series;
    return s >= 0 && std::size_t(s) < series.size() ? &series[std::size_t(s)] : nullptr;
}

py::dict SaveWithout(const PlotData& p, const std::vector<int>& numbers, const py::object& out) {
    // A state of its own, as "--save-without" makes: the plot read again with
    // the same settings, the equilibria hidden, the filtered copy written.
    AppState state;
    // The settings given to read_plot are reused, so the second read matches the Plot's own state.
    ApplySettings(state, p.Given ? &*p.Given : nullptr);
    state.Folder.CacheAverages = false;
    ModuleUi ui;
    // The destination is resolved before the file is opened, relative to the current working
    // directory.
    const std::string dest = AbsolutePath(PathArg(out));
    if (!OpenPlotFile(state, ui, p.Path)) throw RefusalOf(p.Path, ui.Messages);
    BuildChart(state, true);
    const auto& items = state.EquilibriaView.Items;
    py::list hidden;
    // Every number is checked before any equilibrium is hidden. A bad number therefore raises
    // ValueError with nothing hidden and nothing written. With 5 equilibria, [2, 7] fails on 7 and
    // 2 stays checked.
    for (const int n : numbers) {
        if (n < 1)
            throw py::value_error("equilibrium numbers count from 1, not " + std::to_string(n));
        if (std::size_t(n) > items.size())
            throw py::value_error("Error: plot-file " + p.Path + " has no equilibrium " +
                                  std::to_string(n) + " (it has " + std::to_string(items.size()) +
                                  ")");
    }
    for (const int n : numbers) {
        // The view's items count from 0, Python's numbers from 1. A repeated number is unchecked
        // again and appears twice in hidden.
        SetEquilibriumChecked(state, n - 1, false);
        hidden.append(py::make_tuple(n, FromCp1252(items[std::size_t(n - 1)])));
    }
    // The copy is written from state.Model, which now has the chosen equilibria unchecked.
    const PlotCopyResult r = CopyPlotFileFiltered(state.Model, p.Path, dest);
    if (!r.Ok()) {
        // Raised as OSError with the writer's UTF-8 error text.
        PyErr_SetObject(PyExc_OSError, FromUtf8(r.Error).ptr());
        throw py::error_already_set();
    }
    py::dict d;
    d["file"] = FromFileName(p.Path);
    d["out"] = FromFileName(dest);
    d["hidden"] = hidden;
    d["curves_written"] = r.CurvesWritten;
    d["curves_left_out"] = r.CurvesLeftOut;
    d["messages"] = Texts(ui.Messages);
    // cast returns the list object stored in the dict, so the append extends d["messages"] itself.
    if (!r.Note.empty()) d["messages"].cast<py::list>().append(FromUtf8(r.Note));
    return d;
}

} // namespace

void BindPlot(py::module_& m) {
    py::class_<CurveHandle>(m, "Curve", R"doc(
One curve of a plot: one equilibrium drawn in it. Its nodes are in display
units (those of the axis titles: degrees, kbar when the settings convert bar,
activities when they convert log activities).)doc")
        .def_property_readonly(
            "number", [](const CurveHandle& h) { return h.Index + 1; },
            "Its number from 1, as the Equilibria window lists the file's curves.")
        .def_property_readonly("nodes", &NodesOf, R"doc(
The nodes as an (n, 2) float64 array of X, Y in display units, in file order
(close nodes removed as the reader removes them). A read-only view of the
plot's own data, no copy.)doc")
        .def_property_readonly(
            "line_no", [](const CurveHandle& h) { return h.Curve().LineNo; },
            "The line of the plot file on which the curve's record starts (from 1).")
        .def_property_readonly(
            "phases", [](const CurveHandle& h) { return Phases(h.Curve()); },
            "The phases of the equilibrium, sorted as the model keeps them.")
        .def_property_readonly(
            "coefs",
            [](const CurveHandle& h) { return FirstOf(h.Curve().Coefs, h.Curve().PhaseCount); },
            "The coefficient of each phase: positive on the left of the reaction, negative "
            "on the right.")
        .def_property_readonly(
            "order",
            [](const CurveHandle& h) { return FirstOf(h.Curve().Order, h.Curve().PhaseCount); },
            "order[k]: the index (from 1) into phases of the k-th phase as the label writes it.")
        .def_property_readonly(
            "reaction", [](const CurveHandle& h) { return FromCp1252(WrittenReaction(h.Curve())); },
            "The reaction as written: phases in label order, \"+\" and \"=\".")
        .def_property_readonly(
            "equilibrium",
            [](const CurveHandle& h) {
                // A curve without a chart series gets an empty name.
                const ChartSeries* s = SeriesOf(h);
                return s ? FromCp1252(s->Title) : py::str("");
            },
            "The equilibrium as the Equilibria window and the chart's legend name it.")
        .def_property_readonly(
            "symbol",
            [](const CurveHandle& h) { return int(h.Owner->AsRead[std::size_t(h.Index)].Symbol); },
            "The node symbol code (0..9) the plot file gives.")
        .def_property_readonly(
            "width",
            [](const CurveHandle& h) { return int(h.Owner->AsRead[std::size_t(h.Index)].Width); },
            "The line width code the plot file gives (0: the setting LinesWidth).")
        .def_property_readonly(
            "line_type",
            [](const CurveHandle& h) {
                return int(h.Owner->AsRead[std::size_t(h.Index)].LineType);
            },
            "The line type the plot file gives (kept, not drawn).")
        .def_property_readonly(
            "color",
            [](const CurveHandle& h) { return h.Owner->AsRead[std::size_t(h.Index)].Color; },
            "The colour the plot file gives (red in the lowest byte; grey A0A0A0 when none).")
        .def_property_readonly(
            "visible", [](const CurveHandle& h) { return h.Curve().Visible; },
            "Whether the chart shows the curve (its equilibrium is checked).")
        .def_property_readonly(
            "style",
            [](const CurveHandle& h) {
                // Each value comes from the chart series when there is one, else from the curve as
                // read. Symbol, selected and visible always come from the curve.
                const tCurve& c = h.Curve();
                const ChartSeries* s = SeriesOf(h);
                py::dict d;
                d["color"] = s ? s->Color : c.Color;
                d["color_code"] = ColorCode(s ? s->Color : c.Color);
                d["pen_width"] = s ? s->PenWidth : int(c.Width);
                d["symbol"] = int(c.Symbol);
                d["nodes_shown"] = s ? s->PointerVisible : c.NodesShown;
                d["selected"] = c.Selected;
                d["visible"] = c.Visible;
                return d;
            },
            R"doc(
The curve as the chart draws it, after the settings and the equilibrium's
shared style: color (red in the lowest byte), color_code ("#RRGGBB"),
pen_width (pixels), symbol, nodes_shown, selected, visible.)doc")
        .def("__repr__", [](const CurveHandle& h) {
            // The reaction text is converted from CP1252 to UTF-8 for the std::string repr.
            return "<gbxview.Curve " + std::to_string(h.Index + 1) + ": " +
                   Cp1252ToUtf8(WrittenReaction(h.Curve())) + ", " +
                   std::to_string(h.Curve().Coords.size()) + " nodes>";
        });

    // Held by shared_ptr, so Curve handles and node arrays can share ownership of the PlotData.
    py::class_<PlotData, std::shared_ptr<PlotData>>(m, "Plot", R"doc(
A plot file read as File > Open reads it (see gbxview.read_plot): its axes,
its information text and its curves in display units.)doc")
        .def_property_readonly(
            "path", [](const PlotData& p) { return FromFileName(p.Path); },
            "The plot file (absolute path).")
        .def_property_readonly(
            "axis_titles",
            [](const PlotData& p) {
                return py::make_tuple(FromCp1252(p.Plot().AxisTitle[0]),
                                      FromCp1252(p.Plot().AxisTitle[1]));
            },
            "The titles of the X and Y axes as the chart shows them (units rewritten).")
        .def_property_readonly(
            "range",
            [](const PlotData& p) {
                const auto& r = p.Plot().Range;
                // A new 2×2 array filled by copying, unlike nodes, which is a view.
                py::array_t<double> a({2, 2});
                auto v = a.mutable_unchecked<2>();
                for (int i = 0; i < 2; ++i)
                    for (int j = 0; j < 2; ++j)
                        v(i, j) = r[std::size_t(i)][std::size_t(j)];
                return a;
            },
            "The plot's axis ranges in display units: [[xmin, xmax], [ymin, ymax]].")
        .def_property_readonly(
            "kbar",
            [](const PlotData& p) { return py::make_tuple(p.Plot().Kbar[0], p.Plot().Kbar[1]); },
            "Per axis (X, Y): whether its values were divided by 1000 (bar to kbar).")
        .def_property_readonly(
            "from_log",
            [](const PlotData& p) {
                return py::make_tuple(p.Plot().FromLog[0], p.Plot().FromLog[1]);
            },
            "Per axis (X, Y): whether its values were read as log10 and shown as 10 to their "
            "power.")
        .def_property_readonly(
            "info",
            [](const PlotData& p) {
                // Only the first PlotInfo entry is returned; with none, the result is "".
                const auto& info = p.State->Model.PlotInfo;
                return info.empty() ? py::str("") : FromCp1252(info.front());
            },
            "The plot information: its text records, compositions, averages and analyses "
            "(lines joined by CR LF).")
        .def_property_readonly(
            "curves",
            [](const std::shared_ptr<PlotData>& p) {
                // Each handle holds the shared_ptr, so a Curve kept in Python keeps its Plot, and
                // the Plot's state, alive.
                py::list l;
                for (std::size_t i = 0; i < p->Plot().Curves.size(); ++i)
                    l.append(CurveHandle{p, int(i)});
                return l;
            },
            "The curves in file order.")
        .def_property_readonly(
            "messages", [](const PlotData& p) { return Texts(p.Messages); },
            "What reading the file reported (notes about the file and its side files).")
        .def("save_without", &SaveWithout, py::arg("numbers"), py::arg("out"), R"doc(
Writes out as a copy of the plot file without the equilibria numbered
`numbers` (from 1, as Curve.number), exactly as "Save GBX file as..." and
--save-without do: through a temporary file renamed over out, which may be the
plot file itself. Returns {"file", "out", "hidden": [(number, equilibrium)],
"curves_written", "curves_left_out", "messages"}. A number beyond the
equilibria raises ValueError and a file that cannot be written OSError; out is
then left as it was. The Plot itself does not change.)doc")
        .def("__len__", [](const PlotData& p) { return p.Plot().Curves.size(); })
        .def("__repr__", [](const PlotData& p) {
            return "<gbxview.Plot " + p.Path + ": " + std::to_string(p.Plot().Curves.size()) +
                   " curves>";
        });

    // settings defaults to None, which reaches ReadPlot as a null pointer and leaves Given unset.
    m.def("_read_plot", &ReadPlot, py::arg("path"), py::arg("settings") = nullptr);
    m.def(
        "_simple_averages_of_plot",
        [](const PlotData& p, bool weighted, bool diagnostics) {
            // The file alone, as the folder command computes it, with the
            // plot's equilibria (and their visibility) and replacements.
            FolderData f;
            // A folder listing only this file, and a model in the plot's folder. Copying the
            // plot's equilibria carries over which ones are unchecked.
            f.PlotFileList = {FileNameOf(p.Path)};
            PlotModel model;
            model.WorkDir = FolderOf(p.Path);
            model.Equilibria = p.State->Model.Equilibria;
            model.ReplaceTables = p.State->Model.ReplaceTables;
            return SimpleAveragesColumns(f, model, p.State->Config, weighted, diagnostics, 1);
        },
        py::arg("plot"), py::arg("weighted"), py::arg("diagnostics"));
}

} // namespace gbx::python
