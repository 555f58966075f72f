// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the parts of the Python module gbxview share: the objects it hands to
// Python (a plot read as File > Open reads it, a working folder as opening a
// file there loads it, the settings of a configuration folder), the Ui it
// gives the core, and the conversions of texts and numbers to Python.
//
// The module drives the same core commands as the command-line modes, with
// every question answered Yes. It writes no file unless a method says so:
// the folder's Averages.dat cache is not refreshed and Simple.AVG is not
// rewritten by a computation of simple averages.
#pragma once

#include "config/settings.h"
#include "state/app_state.h"
#include "util/scripted_ui.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gbx::python {

namespace py = pybind11;

// The settings of one configuration folder (GBX_View.ini and GBX_View.rpl),
// read and never written; the defaults when no folder was read.
struct SettingsData {
    std::string ConfigDir;
    Settings Config;
    std::array<std::vector<ReplacePair>, 3> ReplaceTables{};
    std::vector<std::string> Messages;
};

// Gives state the settings and name replacements of s (nothing when s is
// empty, the defaults then stay).
void ApplySettings(AppState& state, const SettingsData* s);

// The Ui of the module: questions answered Yes as on the command line,
// messages kept in order; a long loop over files stops at Ctrl-C (Python's
// pending KeyboardInterrupt is raised when the call returns).
class ModuleUi : public ScriptedUi {
  public:
    bool Interrupted = false;
    bool progressCancelled() override {
        if (PyErr_CheckSignals() != 0) Interrupted = true;
        return Interrupted || ScriptedUi::progressCancelled();
    }
    // Raises the pending KeyboardInterrupt when the loop was stopped by it.
    void RaiseIfInterrupted() const {
        if (Interrupted) throw py::error_already_set();
    }
};

// A refusal of a plot file: raised in Python as gbxview.PlotFileError with
// the program's message, the file and, when the message names one, the line.
struct PlotRefusal {
    std::string Message;
    std::string File;
    std::optional<int> Line;
};
// The refusal of file from the messages the core gave while refusing it.
PlotRefusal RefusalOf(const std::string& file, const std::vector<std::string>& messages);

// A plot file read as File > Open reads it, alone in its state, then put on
// the chart as the window shows it (so that styles and visibility are those
// of the chart). The style fields of each curve as the file gives them are
// kept apart, since the chart builder replaces them in the model.
struct PlotData {
    struct FileStyle {
        std::uint8_t Symbol = 0, Width = 0, LineType = 0;
        TColor Color = 0;
    };
    std::shared_ptr<AppState> State;
    std::string Path;
    std::vector<FileStyle> AsRead; // per curve
    std::vector<int> Series;       // per curve, its chart series (-1 without one)
    std::vector<std::string> Messages;
    std::optional<SettingsData> Given; // the settings it was read with

    const tPlot& Plot() const { return State->Model.Plots.front(); }
};

// Reads path (made absolute) with the settings s; throws PlotRefusal.
std::shared_ptr<PlotData> ReadPlot(const std::string& path, const SettingsData* s);

// A working folder loaded as opening a file there loads it: its plot-file
// list (by the plot-file types), comments, averages, simple averages and
// references.
struct FolderDataHandle {
    std::shared_ptr<AppState> State;
    std::vector<std::string> Messages;
    std::optional<SettingsData> Given;
};

// One curve of a plot: a handle that keeps its plot alive.
struct CurveHandle {
    std::shared_ptr<PlotData> Owner;
    int Index = 0;
    const tCurve& Curve() const { return Owner->Plot().Curves[std::size_t(Index)]; }
};

// Texts to Python: Windows-1252 bytes of the files, and file names as the
// system gives them (undecodable bytes kept as surrogates, as os.fsdecode does).
py::str FromCp1252(const std::string& bytes);
// Messages of the core (UTF-8; a stray byte of a file name shown as U+FFFD).
py::str FromUtf8(const std::string& text);
py::list Texts(const std::vector<std::string>& utf8);
py::str FromFileName(const std::string& name);
py::list FileNames(const std::vector<std::string>& names);
// A path given as str, bytes or os.PathLike, as the bytes the system takes.
std::string PathArg(const py::object& path);

// The simple averages of the files of folder as the command computes them,
// without writing Simple.AVG: a dict of columns (see gbxview.SimpleAverages).
py::dict SimpleAveragesColumns(FolderData& folder, const PlotModel& model, Settings settings,
                               bool weighted, bool diagnostics, unsigned threads);

void BindSettings(py::module_& m);
void BindPlot(py::module_& m);
void BindFolder(py::module_& m);

} // namespace gbx::python
