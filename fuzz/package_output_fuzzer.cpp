// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the readers of the package's output through ReadCmpAvg, which reads
// the folder's CMP.AVG and then every listed file's own .AVG. One input holds
// up to three files separated by FileSeparator: CMP.AVG, ROCK.AVG and
// loga.avg (the output of LOGA.P1, found whatever its case). The slots must
// keep their invariants, every count of intersections must be 1..65535, and
// Averages.dat must be written exactly when a slot holds averages and read
// back to the same averages.
#include "fuzz_support.h"

#include "averages/averages_dat.h"
#include "averages/avg_files.h"

using namespace gbx;
using namespace gbx::fuzz;

namespace {

constexpr std::string_view LogPlot = "T(C)\r\nLog a(H2O)\r\n 400 800 -3 0\r\n";

// FormatNumber's "0.00##" keeps four decimals.
bool Close(double a, double b) {
    return Same(a, b) || std::fabs(a - b) <= 0.51e-4 + 1e-12 * std::fabs(a);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TempFolder& folder = Folder();
    static const bool ready = [&] {
        folder.Write("ROCK.P1", FixedPlot);
        folder.Write("LOGA.P1", LogPlot);
        folder.Write("OTHER.P2", FixedPlot);
        return true;
    }();
    (void)ready;
    const std::vector<std::string_view> parts = SplitFiles(AsBytes(data, size), 3);
    const char* names[] = {"CMP.AVG", "ROCK.AVG", "loga.avg"};
    for (std::size_t i = 0; i < 3; ++i)
        folder.Put(names[i], i < parts.size() ? &parts[i] : nullptr);
    folder.Remove("Averages.dat");

    AppState state;
    state.Model.WorkDir = folder.Path();
    state.Config.Log2a = size % 2 == 0;
    state.Config.Bar2kbar = size % 3 != 0;
    FolderData& f = state.Folder;
    f.PlotFileList = {"LOGA.P1", "OTHER.P2", "ROCK.P1"};
    f.AvgSlots.resize(3);
    ScriptedUi ui = YesUi();
    ReadCmpAvg(state.Folder, state.Model, state.Config, ui);

    CheckFolderAverages(f, state.Config);
    Check(ui.Messages.empty(), "no message for a readable folder");
    bool any = false;
    for (const auto& slot : f.AvgSlots) {
        if (!slot) continue;
        any = true;
        Check(slot->Axes == (slot->FileName == "LOGA.P1" ? "TA" : "TP"), "axes of the titles");
        for (const auto& kind : slot->ByKind)
            for (const tAverage& a : kind)
                Check(a.Used >= 1, "a count of intersections is never 0");
    }
    const auto cache = ReadFileBytes(folder.Path("Averages.dat"));
    Check(cache.has_value() == any, "Averages.dat exactly when a slot holds averages");
    if (cache) {
        FolderData back;
        back.PlotFileList = f.PlotFileList;
        ApplyAveragesDat(*cache, back, state.Config);
        for (std::size_t i = 0; i < 3; ++i) {
            const Intrsx* a = f.AvgSlots[i].get();
            const Intrsx* b = i < back.AvgSlots.size() ? back.AvgSlots[i].get() : nullptr;
            Check((a == nullptr) == (b == nullptr), "the cache names the same files");
            if (!a) continue;
            Check(a->Axes == b->Axes, "the cache keeps the axes");
            for (int k = 0; k < AvgKindCount; ++k) {
                const auto& x = a->ByKind[std::size_t(k)];
                const auto& y = b->ByKind[std::size_t(k)];
                Check(x.size() == y.size(), "the cache keeps every average");
                for (std::size_t n = 0; n < x.size(); ++n)
                    Check(x[n].Used == y[n].Used && Close(x[n].X, y[n].X) &&
                              Close(x[n].DX, y[n].DX) && Close(x[n].Y, y[n].Y) &&
                              Close(x[n].DY, y[n].DY),
                          "the cache keeps the values to four decimals");
            }
        }
    }
    return 0;
}
