// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The extension gbxview._core: settings, the error translation, the texts and
// the simple averages shared by plots and folders. The pure-Python package
// gbxview around it adds the pandas tables and the result classes.
#include "bindings.h"

#include "averaging/simple_averages.h"
#include "config/replace_file.h"
#include "config/settings_file.h"
#include "util/files.h"
#include "util/text.h"

#include <pybind11/stl.h>

#include <cmath>
#include <filesystem>
#include <limits>

namespace gbx::python {

// Copies the configuration folder, the settings and all three replace tables into state, replacing
// what was there; a null s leaves the defaults of a new AppState.
void ApplySettings(AppState& state, const SettingsData* s) {
    if (!s) return;
    state.ConfigDir = s->ConfigDir;
    state.Config = s->Config;
    state.Model.ReplaceTables = s->ReplaceTables;
}

PlotRefusal RefusalOf(const std::string& file, const std::vector<std::string>& messages) {
    PlotRefusal r{messages.empty() ? "Error: plot-file " + file + " refused" : messages.back(),
                  file, std::nullopt};
    // The reader names the place as "plot-file NAME, line N".
    const std::string mark = "plot-file " + file + ", line ";
    const std::size_t at = r.Message.find(mark);
    if (at != std::string::npos) {
        int line = 0;
        bool digits = false;
        for (std::size_t i = at + mark.size();
             i < r.Message.size() && r.Message[i] >= '0' && r.Message[i] <= '9'; ++i) {
            line = line * 10 + (r.Message[i] - '0');
            digits = true;
        }
        if (digits) r.Line = line;
    }
    return r;
}

// The bytes are converted from Windows-1252 to UTF-8 first, so that py::str can decode them as
// UTF-8.
py::str FromCp1252(const std::string& bytes) {
    return py::str(Cp1252ToUtf8(bytes));
}

// The "replace" handler turns each invalid byte into U+FFFD instead of failing; the new reference
// is stolen so that it is released exactly once.
py::str FromUtf8(const std::string& text) {
    PyObject* s = PyUnicode_DecodeUTF8(text.data(), Py_ssize_t(text.size()), "replace");
    if (!s) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(s);
}

py::list Texts(const std::vector<std::string>& utf8) {
    py::list l;
    for (const std::string& t : utf8)
        l.append(FromUtf8(t));
    return l;
}

// Decoded with the filesystem encoding and its error handler, so os.fsencode of the result gives
// back the same bytes, which PathArg depends on.
py::str FromFileName(const std::string& name) {
    PyObject* s = PyUnicode_DecodeFSDefaultAndSize(name.data(), Py_ssize_t(name.size()));
    if (!s) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(s);
}

// os.fsencode accepts str, bytes and os.PathLike and raises TypeError for anything else; the bytes
// it returns are cast to std::string.
std::string PathArg(const py::object& path) {
    return py::module_::import("os").attr("fsencode")(path).cast<std::string>();
}

py::list FileNames(const std::vector<std::string>& names) {
    py::list l;
    for (const std::string& n : names)
        l.append(FromFileName(n));
    return l;
}

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

double OrNaN(const std::optional<double>& v) {
    return v ? *v : NaN;
}

py::object OrNone(const std::optional<double>& v) {
    return v ? py::object(py::float_(*v)) : py::object(py::none());
}

// An empty optional gives zero-length arrays and jackknife None. left_out has shape (k, 3) with
// columns Xm, Ym and Scatter, and holds NaN for a curve without a left-out average; jackknife is
// (SXm, SYm, correlation or None).
py::dict DiagnosticsColumns(const std::optional<SimpleDiagnostics>& d) {
    const std::size_t k = d ? d->Curves.size() : 0;
    const auto sk = py::ssize_t(k);
    py::array_t<std::int64_t> number(sk);
    py::array_t<double> distance(sk);
    py::array_t<double> leftOut({sk, py::ssize_t(3)});
    py::list equilibrium;
    auto num = number.mutable_unchecked<1>();
    auto dist = distance.mutable_unchecked<1>();
    auto left = leftOut.mutable_unchecked<2>();
    for (std::size_t i = 0; i < k; ++i) {
        const CurveDiagnostics& c = d->Curves[i];
        num(py::ssize_t(i)) = c.Number;
        dist(py::ssize_t(i)) = OrNaN(c.Distance);
        left(py::ssize_t(i), 0) = c.LeftOut ? c.LeftOut->Xm : NaN;
        left(py::ssize_t(i), 1) = c.LeftOut ? c.LeftOut->Ym : NaN;
        left(py::ssize_t(i), 2) = c.LeftOut ? c.LeftOut->Scatter : NaN;
        equilibrium.append(FromCp1252(c.Equilibrium));
    }
    py::object jack = py::none();
    if (d && d->Jack)
        jack = py::make_tuple(d->Jack->SXm, d->Jack->SYm, OrNone(d->Jack->Correlation));
    py::dict r;
    r["number"] = number;
    r["equilibrium"] = equilibrium;
    r["distance"] = distance;
    r["left_out"] = leftOut;
    r["jackknife"] = jack;
    return r;
}

} // namespace

// settings is taken by value, so forcing the weighting here leaves the caller's settings alone.
// weighted=False does not turn off weighting that the settings already ask for.
py::dict SimpleAveragesColumns(FolderData& f, const PlotModel& model, Settings settings,
                               bool weighted, bool diagnostics, unsigned threads) {
    // Weighted when asked or when the settings ask for it, as on the command line.
    if (weighted) settings.WtSmpAvg = true;
    ModuleUi ui;
    // Fills f.SimpleAverages (and f.SimpleDiagnoses when diagnostics are asked for) in memory
    // only; Simple.AVG is not written.
    ComputeSimpleAveragesInMemory(f, model, settings, ui, threads, diagnostics);
    // Raising here, before any columns are built, keeps a computation stopped by Ctrl-C from
    // returning partial results.
    ui.RaiseIfInterrupted();

    const std::size_t n = f.PlotFileList.size();
    const auto sn = py::ssize_t(n);
    py::array_t<double> xm(sn), ym(sn), scatter(sn);
    py::array_t<std::int64_t> nR(sn);
    py::array_t<bool> known(sn);
    auto x = xm.mutable_unchecked<1>(), y = ym.mutable_unchecked<1>(),
         s = scatter.mutable_unchecked<1>();
    auto r = nR.mutable_unchecked<1>();
    auto k = known.mutable_unchecked<1>();
    py::list diagnoses;
    for (std::size_t i = 0; i < n; ++i) {
        // Indexing without a bounds check requires the computation to leave one entry in
        // SimpleAverages for each listed file.
        const tSimpleAverage& a = f.SimpleAverages[i];
        const bool has = SimpleAverageKnown(a);
        const py::ssize_t j = py::ssize_t(i);
        x(j) = has ? a.Xm : NaN;
        y(j) = has ? a.Ym : NaN;
        s(j) = has ? a.Scatter : NaN;
        // nR is kept even for an unknown average; the known column tells which rows have real
        // values.
        r(j) = a.nR;
        k(j) = has;
        // One diagnostics dict per file; a file without diagnoses gets the empty form.
        if (diagnostics)
            diagnoses.append(DiagnosticsColumns(i < f.SimpleDiagnoses.size()
                                                    ? f.SimpleDiagnoses[i]
                                                    : std::optional<SimpleDiagnostics>()));
    }
    py::dict d;
    d["folder"] = FromFileName(model.WorkDir);
    d["files"] = FileNames(f.PlotFileList);
    d["xm"] = xm;
    d["ym"] = ym;
    d["n_r"] = nR;
    d["scatter"] = scatter;
    d["known"] = known;
    // Reports the weighting actually used, which is true also when only the settings asked for it.
    d["weighted"] = settings.WtSmpAvg;
    d["diagnostics"] = diagnostics ? py::object(diagnoses) : py::object(py::none());
    d["messages"] = Texts(ui.Messages);
    return d;
}

void BindSettings(py::module_& m) {
    py::class_<SettingsData>(m, "Settings", R"doc(
The program's settings: the default ones, or those of a configuration folder
read by Settings.read(). They decide the units of the plots (pressures in kbar,
log activities as activities), the plot-file types listed in a folder and
whether simple averages are weighted. Reading never writes the settings.)doc")
        .def(py::init<>(), "The default settings, as without a settings file.")
        .def_static(
            "read",
            [](const py::object& folder) {
                // PathArg gives the bytes the system takes; the existence check then picks the
                // Python exception that matches the failure.
                const std::string dir = PathArg(folder);
                if (!IsDirectory(dir)) {
                    std::error_code ec;
                    // The error_code overload keeps a failing check from throwing, and such a
                    // failure counts as not existing, which gives FileNotFoundError.
                    const bool exists = std::filesystem::exists(dir, ec);
                    PyErr_SetObject(exists ? PyExc_NotADirectoryError : PyExc_FileNotFoundError,
                                    FromUtf8("the settings folder " + dir +
                                             (exists ? " is not a folder" : " does not exist"))
                                        .ptr());
                    throw py::error_already_set();
                }
                SettingsData s;
                s.ConfigDir = AbsolutePath(dir);
                // A plain ScriptedUi only collects messages, since reading two small files needs
                // no Ctrl-C check.
                ScriptedUi ui;
                ReadSettings(JoinPath(s.ConfigDir, std::string(SettingsFileName)), s.Config, ui);
                PlotModel model;
                // The replace file is read into a scratch PlotModel, and only its ReplaceTables
                // are kept.
                ReadReplaceFile(JoinPath(s.ConfigDir, std::string(ReplaceFileName)), model);
                s.ReplaceTables = model.ReplaceTables;
                s.Messages = ui.Messages;
                return s;
            },
            py::arg("config_dir"), R"doc(
Reads GBX_View.ini and GBX_View.rpl of the folder config_dir (a missing file
leaves the defaults), as --config-dir does on the command line; nothing is
written. Raises FileNotFoundError when the folder does not exist and
NotADirectoryError when config_dir is not a folder.)doc")
        .def_property_readonly(
            "config_dir", [](const SettingsData& s) { return FromFileName(s.ConfigDir); },
            "The folder read (absolute), empty for the defaults.")
        .def_property_readonly(
            "pressure_in_kbar", [](const SettingsData& s) { return s.Config.Bar2kbar; },
            "Whether pressures in bar are shown in kbar (the setting Bar2kbar).")
        .def_property_readonly(
            "log_activity_as_activity", [](const SettingsData& s) { return s.Config.Log2a; },
            "Whether log10 activities are shown as activities (the setting Log2a).")
        .def_property_readonly(
            "weighted_simple_averages", [](const SettingsData& s) { return s.Config.WtSmpAvg; },
            "Whether simple averages are weighted (\"Calculate weights\", WtSmpAvg).")
        .def_property_readonly(
            "types",
            [](const SettingsData& s) {
                py::list l;
                // Every extension is listed with its flag; one with no matching ExtensionChecked
                // entry is reported as unchecked.
                for (std::size_t i = 0; i < s.Config.Extensions.size(); ++i)
                    l.append(py::make_tuple(FromCp1252(s.Config.Extensions[i]),
                                            i < s.Config.ExtensionChecked.size() &&
                                                s.Config.ExtensionChecked[i]));
                return l;
            },
            "The plot-file types as (extension, checked) pairs, in the settings' order.")
        .def_property_readonly(
            "messages", [](const SettingsData& s) { return Texts(s.Messages); },
            "What reading the settings reported, in order.")
        .def("__repr__", [](const SettingsData& s) {
            return "<gbxview.Settings " + (s.ConfigDir.empty() ? "(defaults)" : s.ConfigDir) + ">";
        });
}

} // namespace gbx::python

PYBIND11_MODULE(_core, m) {
    namespace py = pybind11;
    using namespace gbx::python;
    m.doc() = "The core of GBX_View: plot files, averages and simple averages (see gbxview).";
    m.attr("__version__") = GBX_VERSION;
    // Handles PlotRefusal only: any other exception does not match the catch, leaves the
    // translator and goes on to pybind11's other translators. The PlotFileError class is imported
    // from gbxview._errors at the moment of raising.
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p) std::rethrow_exception(p);
        } catch (const PlotRefusal& r) {
            py::object cls = py::module_::import("gbxview._errors").attr("PlotFileError");
            py::object line = r.Line ? py::object(py::int_(*r.Line)) : py::object(py::none());
            // The class is built with the message, the file and the line (or None), and the
            // instance is set as the raised error.
            py::object e = cls(FromUtf8(r.Message), FromFileName(r.File), line);
            PyErr_SetObject(cls.ptr(), e.ptr());
        }
    });
    BindSettings(m);
    BindPlot(m);
    BindFolder(m);
}
