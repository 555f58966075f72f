// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Shared pieces of the libFuzzer harnesses: a private temporary folder for the
// files a harness hands to a reader, a scripted Ui that answers every question,
// the splitting of one input into several files, and checks of the model that
// turn a broken invariant into a crash libFuzzer reports.
//
// The readers are driven through the same entries the program uses (file
// names, not byte buffers), so file opening, folder lookups and side files run
// too.
#pragma once

#include "averages/convert_average.h"
#include "model/plot_model.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/scripted_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace gbx::fuzz {

// A folder of its own under /dev/shm (memory, fast) or the temporary folder,
// removed when the harness exits normally.
class TempFolder {
  public:
    TempFolder() {
        namespace fs = std::filesystem;
        std::error_code ec;
        std::string base = "/dev/shm";
        if (!fs::is_directory(base, ec) || ::access(base.c_str(), W_OK) != 0)
            base = fs::temp_directory_path(ec).string();
        std::string tmpl = base + "/gbx_fuzz_XXXXXX";
        if (!::mkdtemp(tmpl.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string Path(const std::string& name) const { return JoinPath(path_, name); }

    // Writes bytes as the file name of this folder and returns its full path.
    std::string Write(const std::string& name, std::string_view bytes) const {
        const std::string p = Path(name);
        std::FILE* f = std::fopen(p.c_str(), "wb");
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() ||
            std::fclose(f) != 0) {
            std::perror(p.c_str());
            std::abort();
        }
        return p;
    }
    // Removes the file name of this folder if it is there.
    void Remove(const std::string& name) const { std::remove(Path(name).c_str()); }
    // Writes the file when bytes is given, removes it otherwise.
    void Put(const std::string& name, const std::string_view* bytes) const {
        if (bytes)
            Write(name, *bytes);
        else
            Remove(name);
    }

  private:
    std::string path_;
};

// The folder every harness of this process uses.
inline const TempFolder& Folder() {
    static const TempFolder folder;
    return folder;
}

inline std::string_view AsBytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The marker that separates the files of one input ("plot@@FILE@@composition...").
inline constexpr std::string_view FileSeparator = "@@FILE@@";

// Splits input at FileSeparator into at most maxParts parts; the last part
// keeps any further separators.
inline std::vector<std::string_view> SplitFiles(std::string_view input, std::size_t maxParts) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < maxParts) {
        const std::size_t at = input.find(FileSeparator);
        if (at == std::string_view::npos) break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + FileSeparator.size());
    }
    parts.push_back(input);
    return parts;
}

// A Ui that shows nothing and says Yes to every question.
inline ScriptedUi YesUi() {
    ScriptedUi ui;
    ui.DefaultAnswer = true;
    return ui;
}

// Stops the process with a message when an invariant does not hold, so that
// libFuzzer keeps the input as a crash.
inline void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// What every reader must leave behind: the parallel lists of the model in step
// and every curve within the limits of its fixed-size fields.
inline void CheckModel(const PlotModel& m) {
    Check(m.PlotFiles.size() == m.Plots.size(), "one file name per plot");
    Check(m.PlotInfo.size() == m.Plots.size(), "one information text per plot");
    for (const tPlot& p : m.Plots)
        for (const tCurve& c : p.Curves) {
            Check(c.PhaseCount <= MaxPhases, "at most MaxPhases phases");
            Check(c.Coords.size() <= std::size_t(MaxNodes), "at most MaxNodes nodes");
            Check(c.Symbol <= 9 && c.Width <= 9, "symbol and width codes within their tables");
            unsigned seen = 0;
            for (int k = 0; k < c.PhaseCount; ++k) {
                const unsigned o = c.Order[std::size_t(k)];
                Check(o >= 1 && o <= c.PhaseCount && !(seen & (1u << o)), "Order is a permutation");
                seen |= 1u << o;
                if (k > 0)
                    Check(!(c.Phases[std::size_t(k)] < c.Phases[std::size_t(k - 1)]),
                          "phases sorted");
                Check(!c.Phases[std::size_t(k)].empty() &&
                          c.Phases[std::size_t(k)].size() <= AbbreviationLength,
                      "phase names of 1..6 bytes");
            }
        }
}

// Two doubles that are the same number, NaN included.
inline bool Same(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// What every reader of averages must leave behind: the slots parallel to the
// plot-file list, every record holding at least one average and named after
// its entry, the display fields those of the settings, and AvgOrder exactly
// the slots with an "All" average, ascending by its DispDX (NaN last).
inline void CheckFolderAverages(const FolderData& f, const Settings& s) {
    Check(f.AvgSlots.size() == f.PlotFileList.size(), "one slot per listed file");
    std::vector<int> withAll;
    for (std::size_t i = 0; i < f.AvgSlots.size(); ++i) {
        const Intrsx* r = f.AvgSlots[i].get();
        if (!r) continue;
        Check(!r->Empty(), "a record holds at least one average");
        Check(r->FileName == f.PlotFileList[i], "a record is named after its entry");
        Check(r->Axes.size() == 2, "two axis kinds");
        if (!r->ByKind[0].empty()) withAll.push_back(int(i));
        for (const auto& kind : r->ByKind)
            for (tAverage a : kind) {
                const tAverage read = a;
                ConvertAverage(a, r->Axes, s);
                Check(Same(a.DispX, read.DispX) && Same(a.DispDX, read.DispDX) &&
                          Same(a.ShiftX, read.ShiftX) && Same(a.DispY, read.DispY) &&
                          Same(a.DispDY, read.DispDY) && Same(a.ShiftY, read.ShiftY),
                      "display fields follow the settings");
            }
    }
    std::vector<int> order = f.AvgOrder;
    std::sort(order.begin(), order.end());
    Check(order == withAll, "AvgOrder holds exactly the slots with an All average");
    for (std::size_t p = 1; p < f.AvgOrder.size(); ++p) {
        const double a = f.AvgSlots[std::size_t(f.AvgOrder[p - 1])]->ByKind[0][0].DispDX;
        const double b = f.AvgSlots[std::size_t(f.AvgOrder[p])]->ByKind[0][0].DispDX;
        Check(std::isnan(b) || (!std::isnan(a) && a <= b), "AvgOrder ascending, NaN last");
    }
}

// A small valid plot file in pressure (bar) against temperature (C), used as
// the plot already loaded when an input is combined with it.
inline constexpr std::string_view FixedPlot = "T(C)\r\n"
                                              "P(bar)\r\n"
                                              "  400.0  800.0  2000.0  12000.0\r\n"
                                              "    1\r\n"
                                              "  0.0 0.0 0.0 0.0 ROCK.CMP\r\n"
                                              "    3    3    0    1    1    0    0    0\r\n"
                                              "     450.0    3000.0  \r\n"
                                              "     500.0    5000.0       600.0    8000.0  \r\n"
                                              "  0.0 0.0 0.0 1.0 2Grt+Qz=\r\n"
                                              "  0.0 0.0 0.0 1.0 Ky\r\n"
                                              "  0.0 0.0 0.0 1.0 Sil\r\n";

// A small valid composition file.
inline constexpr std::string_view FixedComposition = "GRT  [ALM ][PY  ][FE-M]\r\n"
                                                     "     0.75  0.1   0.5\r\n"
                                                     "PL   [AN  ]\r\n"
                                                     "     0.3\r\n"
                                                     "FIXED ACTIVITY\r\n"
                                                     "H2O 1.0\r\n"
                                                     "ENDFIX\r\n";

} // namespace gbx::fuzz
