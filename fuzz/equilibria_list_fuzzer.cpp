// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the light reader of "All plots" through WriteAllEquilibriaList. One
// input holds up to three plot files separated by FileSeparator, listed in that
// order as the folder's plot files. EQ_ALL.TXT must be written with one line
// per distinct equilibrium, numbered from 1 without a gap, and the lists of one
// file alone and of all files must agree with how the reader goes on from file
// to file.
#include "fuzz_support.h"

#include "equilibria/equilibria_lists.h"

#include <filesystem>

using namespace gbx;
using namespace gbx::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string dir = [] {
        const std::string d = Folder().Path("list");
        std::filesystem::create_directories(d);
        return d;
    }();
    const std::vector<std::string_view> parts = SplitFiles(AsBytes(data, size), 3);
    AppState state;
    state.Model.WorkDir = dir;
    state.Model.ReplaceTables[1] = {{"Qz", "q"}, {"Ky", "Sil"}};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string name = "S" + std::to_string(i) + ".P1";
        std::FILE* f = std::fopen(JoinPath(dir, name).c_str(), "wb");
        Check(f && std::fwrite(parts[i].data(), 1, parts[i].size(), f) == parts[i].size() &&
                  std::fclose(f) == 0,
              "the input file is written");
        state.Folder.PlotFileList.push_back(name);
    }
    state.Folder.PlotFileList.push_back("MISSING.P1"); // passed over without a message

    ScriptedUi ui = YesUi();
    const auto path = WriteAllEquilibriaList(state.Folder, state.Model, ui);
    Check(path.has_value(), "EQ_ALL.TXT is written");
    Check(ui.Messages.size() == 1, "one message: where the list is");
    const auto bytes = ReadFileBytes(*path);
    Check(bytes.has_value(), "EQ_ALL.TXT can be read");

    EquilibriaCollector collector;
    std::size_t firstFileLines = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        CollectEquilibria(parts[i], state.Model, collector);
        if (i == 0) firstFileLines = collector.Lines.size();
    }
    std::string expected;
    for (std::size_t k = 0; k < collector.Lines.size(); ++k) {
        const std::string& line = collector.Lines[k];
        const std::string number = std::to_string(k + 1) + ". ";
        Check(line.compare(0, number.size(), number) == 0, "lines numbered from 1 without a gap");
        Check(line.find_first_of("\r\n") == std::string::npos, "a line holds no line end");
        expected += line + "\r\n";
    }
    Check(*bytes == expected, "the file holds the lines, each with CR LF");
    Check(collector.Keys.size() == collector.Lines.size(), "one key per line");

    EquilibriaCollector alone;
    CollectEquilibria(parts[0], state.Model, alone);
    Check(alone.Lines.size() == firstFileLines, "a file's own list does not depend on later files");
    return 0;
}
