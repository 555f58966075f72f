// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// gbxview.Folder: a working folder loaded as opening a file there loads it,
// its averages as columns for the pandas tables of the package, and the
// simple averages and lists of equilibria computed over its plot files.
#include "bindings.h"

#include "averages/averages_table.h"
#include "averages/side_information.h"
#include "cli/cli_settings.h"
#include "commands/folder_files.h"
#include "equilibria/equilibria_lists.h"
#include "util/files.h"
#include "util/text.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace gbx::python {

namespace {

// Filled into every float cell that has no value, so each column keeps one entry per row even
// where the table shows an empty cell.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Builds a fresh AppState owned by the handle, applies the given settings (the defaults stay when
// s is null), sets the plot-file types, points WorkDir at the absolute path and loads the side
// files with a ModuleUi, keeping its messages on the handle. A given list of types replaces the
// settings' extensions entirely, and nullopt falls back to UseDefaultPlotTypes.
FolderDataHandle OpenFolder(const std::string& path,
                            const std::optional<std::vector<std::string>>& types,
                            const SettingsData* s) {
    FolderDataHandle h;
    h.State = std::make_shared<AppState>();
    AppState& state = *h.State;
    ApplySettings(state, s);
    // A copy of the settings is kept so that read_plot can later read a plot of this folder with
    // the same settings.
    if (s) h.Given = *s;
    if (types) {
        // Every type must have 1 to MaxExtensionLength characters; one empty or longer type raises
        // ValueError and no handle is returned.
        for (const std::string& t : *types)
            if (t.empty() || t.size() > MaxExtensionLength)
                throw py::value_error("a plot-file type has 1 to 3 characters, not \"" + t + "\"");
        state.Config.Extensions = *types;
        // Every given type counts as checked, so all of them are listed, and ExtensionChecked gets
        // the same length as Extensions.
        state.Config.ExtensionChecked.assign(types->size(), true);
    } else {
        UseDefaultPlotTypes(state.Config);
    }
    state.Model.WorkDir = AbsolutePath(path);
    // With the cache off, loading does not refresh Averages.dat, which keeps opening a folder from
    // writing files.
    state.Folder.CacheAverages = false;
    ModuleUi ui;
    // Settings, types and WorkDir must all be set before this call, since they decide which files
    // are listed and where the side files are looked for.
    LoadFolderSideFiles(state, ui);
    h.Messages = ui.Messages;
    return h;
}

// Shorthand for the folder data of a handle's state.
const FolderData& Data(const FolderDataHandle& h) {
    return h.State->Folder;
}

// Null when the folder has fewer average slots than listed files or when the slot is empty; every
// caller treats null as a file without averages.
const Intrsx* Record(const FolderData& f, std::size_t i) {
    return i < f.AvgSlots.size() ? f.AvgSlots[i].get() : nullptr;
}

// Exact, case-sensitive match against AvgKindNames, giving the kind's position there; any other
// text raises ValueError.
int KindIndex(const std::string& kind) {
    for (int k = 0; k < AvgKindCount; ++k)
        if (kind == AvgKindNames[std::size_t(k)]) return k;
    throw py::value_error("the kind of average is \"All\", \"15s\" or \"IR\", not \"" + kind +
                          "\"");
}

// The table of averages of one kind, one row per listed file, numbers at
// full precision: NaN (and a false mask entry for the counts) where the table
// shows an empty cell.
py::dict TableColumns(const FolderDataHandle& h, const std::string& kindName) {
    // Each array is allocated with n rows and no initial values, so the loop must write every row
    // of every array.
    const FolderData& f = Data(h);
    const std::size_t kind = std::size_t(KindIndex(kindName));
    const std::size_t n = f.PlotFileList.size();
    const auto sn = py::ssize_t(n);
    // Counts go out as int64 values paired with a bool mask, so that the Python side can tell a
    // real 0 from an empty cell.
    py::array_t<std::int64_t> used(sn), nR(sn);
    py::array_t<bool> hasUsed(sn), hasNR(sn);
    py::array_t<double> x(sn), dx(sn), y(sn), dy(sn), xm(sn), ym(sn), scatter(sn);
    auto U = used.mutable_unchecked<1>(), R = nR.mutable_unchecked<1>();
    auto HU = hasUsed.mutable_unchecked<1>(), HR = hasNR.mutable_unchecked<1>();
    auto X = x.mutable_unchecked<1>(), DX = dx.mutable_unchecked<1>(), Y = y.mutable_unchecked<1>(),
         DY = dy.mutable_unchecked<1>(), XM = xm.mutable_unchecked<1>(),
         YM = ym.mutable_unchecked<1>(), S = scatter.mutable_unchecked<1>();
    py::list analyses, comments;
    for (std::size_t i = 0; i < n; ++i) {
        const auto j = py::ssize_t(i);
        const Intrsx* record = Record(f, i);
        // Only the first average of the chosen kind is shown; a file with no record or no average
        // of that kind gets null here.
        const tAverage* a =
            record && !record->ByKind[kind].empty() ? &record->ByKind[kind].front() : nullptr;
        // Without an average, Used is written as 0 and its mask as false, and the four displayed
        // values become NaN.
        U(j) = a ? a->Used : 0;
        HU(j) = a != nullptr;
        X(j) = a ? a->DispX : NaN;
        DX(j) = a ? a->DispDX : NaN;
        Y(j) = a ? a->DispY : NaN;
        DY(j) = a ? a->DispDY : NaN;
        // A file beyond the end of SimpleAverages is treated as having a default, empty simple
        // average.
        const tSimpleAverage s =
            i < f.SimpleAverages.size() ? f.SimpleAverages[i] : tSimpleAverage();
        const bool known = SimpleAverageKnown(s);
        R(j) = s.nR;
        // The nR mask is true whenever the entry differs from a default one, so nR can show while
        // Xm, Ym and Scatter are NaN because the average is not known.
        HR(j) = s != tSimpleAverage();
        XM(j) = known ? s.Xm : NaN;
        YM(j) = known ? s.Ym : NaN;
        S(j) = known ? s.Scatter : NaN;
        // Analyses holds the file's reference line converted from Windows-1252, or None when the
        // reference file has no line for it.
        if (const auto ref = ReferenceOf(f.RefLines, f.PlotFileList[i]))
            analyses.append(FromCp1252(*ref));
        else
            analyses.append(py::none());
        // A file beyond the end of the comments list gets an empty comment, so this column always
        // has n entries.
        comments.append(FromCp1252(i < f.FileComments.size() ? f.FileComments[i] : std::string()));
    }
    py::dict d;
    d["File"] = FileNames(f.PlotFileList);
    // Used and nR are (values, mask) tuples, while the float columns carry NaN for their gaps.
    d["Used"] = py::make_tuple(used, hasUsed);
    d["X"] = x;
    d["dX"] = dx;
    d["Y"] = y;
    d["dY"] = dy;
    d["Xm"] = xm;
    d["Ym"] = ym;
    d["nR"] = py::make_tuple(nR, hasNR);
    d["Scatter"] = scatter;
    d["Analyses"] = analyses;
    d["Comments"] = comments;
    return d;
}

// Every average of every kind, one row each: File, Kind, Number (its place
// among the file's averages of that kind, from 1) and the record's fields.
py::dict PackageColumns(const FolderDataHandle& h) {
    // Flattens every record into rows, in the order file, then kind, then the averages of that
    // kind; files without a record give no rows. The place restarts at 1 for each kind, so a file
    // with two averages of one kind and one of another gives places 1, 2 and then 1.
    const FolderData& f = Data(h);
    std::vector<std::string> files, kinds;
    std::vector<std::int64_t> number, used;
    // Ten double columns, filled in the same order as the fields array and the names below.
    std::array<std::vector<double>, 10> v;
    for (std::size_t i = 0; i < f.PlotFileList.size(); ++i) {
        const Intrsx* record = Record(f, i);
        if (!record) continue;
        for (int k = 0; k < AvgKindCount; ++k) {
            int place = 0;
            for (const tAverage& a : record->ByKind[std::size_t(k)]) {
                files.push_back(f.PlotFileList[i]);
                kinds.push_back(AvgKindNames[std::size_t(k)]);
                number.push_back(++place);
                used.push_back(a.Used);
                // The order here must match names[] below, since column c gets fields[c]; changing
                // one without the other mislabels the columns.
                const double fields[10] = {a.X,      a.DX,    a.Y,      a.DY,     a.DispX,
                                           a.DispDX, a.DispY, a.DispDY, a.ShiftX, a.ShiftY};
                for (std::size_t c = 0; c < 10; ++c)
                    v[c].push_back(fields[c]);
            }
        }
    }
    static const char* names[10] = {"X",      "DX",    "Y",      "DY",     "DispX",
                                    "DispDX", "DispY", "DispDY", "ShiftX", "ShiftY"};
    py::dict d;
    d["File"] = FileNames(files);
    d["Kind"] = kinds;
    // Built from a pointer without a base object, pybind11 copies the data into a new NumPy array,
    // so the local vectors can end with this call.
    d["Number"] = py::array_t<std::int64_t>(py::ssize_t(number.size()), number.data());
    d["Used"] = py::array_t<std::int64_t>(py::ssize_t(used.size()), used.data());
    for (std::size_t c = 0; c < 10; ++c)
        d[names[c]] = py::array_t<double>(py::ssize_t(v[c].size()), v[c].data());
    return d;
}

} // namespace

// Registers the Folder class, whose handles share one AppState per loaded folder, and the module
// functions _open_folder and _simple_averages_of_folder that the Python package wraps.
void BindFolder(py::module_& m) {
    py::class_<FolderDataHandle>(m, "Folder", R"doc(
A working folder loaded as opening a plot file there loads it (see
gbxview.open_folder): its plot files of the chosen types in list order, their
comments, the package's averages of intersections, the simple averages of
Simple.AVG and the analyses of the reference file. Loading writes nothing.)doc")
        .def_property_readonly(
            "path", [](const FolderDataHandle& h) { return FromFileName(h.State->Model.WorkDir); },
            "The folder (absolute path).")
        .def_property_readonly(
            "plot_files", [](const FolderDataHandle& h) { return FileNames(Data(h).PlotFileList); },
            "The names of its plot files, sorted as the Plot-files window lists them.")
        .def_property_readonly(
            "types",
            [](const FolderDataHandle& h) {
                // Only checked extensions are listed; an extension with no matching entry in
                // ExtensionChecked counts as unchecked and is left out.
                py::list l;
                const Settings& s = h.State->Config;
                for (std::size_t i = 0; i < s.Extensions.size(); ++i)
                    if (i < s.ExtensionChecked.size() && s.ExtensionChecked[i])
                        l.append(FromCp1252(s.Extensions[i]));
                return l;
            },
            "The plot-file types listed.")
        .def_property_readonly(
            "comments",
            [](const FolderDataHandle& h) {
                py::list l;
                for (const std::string& c : Data(h).FileComments)
                    l.append(FromCp1252(c));
                return l;
            },
            "The comment of each plot file (Comments.dat), \"\" for none; parallel to plot_files.")
        .def_property_readonly(
            "axes",
            [](const FolderDataHandle& h) {
                py::list l;
                const FolderData& f = Data(h);
                for (std::size_t i = 0; i < f.PlotFileList.size(); ++i) {
                    // One entry per listed file, an empty string where the file has no record.
                    const Intrsx* r = Record(f, i);
                    l.append(r ? r->Axes : std::string());
                }
                return l;
            },
            "The kinds of the axes of each file's averages (\"T\" plain, \"P\" bar, \"A\" log "
            "activity; X then Y), \"\" for a file without averages; parallel to plot_files.")
        .def_property_readonly(
            "messages", [](const FolderDataHandle& h) { return Texts(h.Messages); },
            "What loading the folder reported.")
        .def("_table_columns", &TableColumns, py::arg("kind") = "All")
        .def("_package_columns", &PackageColumns)
        .def(
            "read_plot",
            [](const FolderDataHandle& h, const std::string& name) {
                // A name without '/' is taken inside the folder; a name with '/' goes to ReadPlot
                // unchanged, which makes it absolute.
                std::string path = name;
                if (path.find('/') == std::string::npos)
                    path = JoinPath(h.State->Model.WorkDir, name);
                // The folder's settings with its plot-file types, so that the
                // plot finds the same side files.
                SettingsData s = h.Given.value_or(SettingsData());
                s.Config.Extensions = h.State->Config.Extensions;
                s.Config.ExtensionChecked = h.State->Config.ExtensionChecked;
                return ReadPlot(path, &s);
            },
            py::arg("name"),
            "Reads one plot file of the folder (a name of plot_files) with the folder's "
            "settings and plot-file types; as gbxview.read_plot.")
        .def(
            "equilibria",
            [](const FolderDataHandle& h) {
                // A ModuleUi lets Ctrl-C stop the loop over files; RaiseIfInterrupted then raises
                // KeyboardInterrupt instead of returning a partial list.
                ModuleUi ui;
                const auto lines = ListAllEquilibria(Data(h), h.State->Model, ui);
                ui.RaiseIfInterrupted();
                py::list l;
                for (const std::string& line : lines)
                    l.append(FromCp1252(line));
                return l;
            },
            R"doc(
The distinct equilibria of all the folder's plot files, numbered in order of
first appearance: the lines of EQ_ALL.TXT, without writing it.)doc")
        .def(
            "write_equilibria_lists",
            [](const FolderDataHandle& h) {
                ModuleUi ui;
                const auto path = WriteAllEquilibriaList(Data(h), h.State->Model, ui);
                ui.RaiseIfInterrupted();
                // A missing path means the file was not written; the core's last message becomes
                // the OSError text, with a fixed text when there is none.
                if (!path) {
                    const std::string text = ui.Messages.empty() ? "EQ_ALL.TXT could not be written"
                                                                 : ui.Messages.back();
                    // Setting the Python error and then throwing error_already_set makes pybind11
                    // raise exactly this OSError.
                    PyErr_SetObject(PyExc_OSError, FromUtf8(text).ptr());
                    throw py::error_already_set();
                }
                return FromFileName(*path);
            },
            R"doc(
Writes EQ_ALL.TXT into the folder as "All plots" and --list-equilibria do
(replaced atomically) and returns its path; OSError when it cannot be written,
the old file then stays whole.)doc")
        .def("__len__", [](const FolderDataHandle& h) { return Data(h).PlotFileList.size(); })
        .def("__repr__", [](const FolderDataHandle& h) {
            return "<gbxview.Folder " + h.State->Model.WorkDir + ": " +
                   std::to_string(Data(h).PlotFileList.size()) + " plot files>";
        });

    // A settings argument of None reaches OpenFolder as a null pointer, so the folder is loaded
    // with the default settings.
    m.def("_open_folder", &OpenFolder, py::arg("path"), py::arg("types") = std::nullopt,
          py::arg("settings") = nullptr);
    m.def(
        "_simple_averages_of_folder",
        [](const FolderDataHandle& h, bool weighted, bool diagnostics) {
            // A copy of the list and of the averages read from Simple.AVG (a
            // file that cannot be read keeps its entry, as in the command):
            // the Folder itself stays as loaded.
            FolderData f;
            // Only the list and the averages already read are copied into a scratch FolderData,
            // which the computation then overwrites; a thread count of 0 is passed on unchanged.
            f.PlotFileList = Data(h).PlotFileList;
            f.SimpleAverages = Data(h).SimpleAverages;
            return SimpleAveragesColumns(f, h.State->Model, h.State->Config, weighted, diagnostics,
                                         0);
        },
        py::arg("folder"), py::arg("weighted"), py::arg("diagnostics"));
}

} // namespace gbx::python
