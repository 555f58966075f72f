// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runner/package_files.h"

#include "state/app_state.h"
#include "util/files.h"
#include "util/text.h"
#include "util/ui.h"

#include <cstring>

namespace gbx {

namespace {

// Null when CurrentTDB lies outside the database list.
const tDatabase* DatabaseInUse(const AppState& state) {
    const auto& dbs = state.Config.Databases;
    const int i = state.Config.CurrentTDB;
    if (i < 0 || i >= int(dbs.size())) return nullptr;
    return &dbs[std::size_t(i)];
}

// A name inside a folder as the package sees it: "D:\NAME" through DOSBox,
// the host path otherwise.
std::string InPackageView(const AppState& state, const std::string& prefix,
                          const std::string& name) {
    // With DOSBox, prefix is a drive such as "C:", joined with a DOS backslash.
    return state.Package.UseDosBox ? prefix + "\\" + name : JoinPath(prefix, name);
}

// ui may be null for silent writes; the result is returned either way.
bool WriteOrTell(const std::string& path, const std::string& bytes, Ui* ui) {
    const WriteResult r = ReplaceFile(path, bytes);
    if (!r.Ok() && ui) ui->message(r.Error);
    return r.Ok();
}

} // namespace

// Every line, the last included, ends with CrLf; an empty list gives an empty string.
std::string CrLfLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) {
        out += l;
        out += CrLf;
    }
    return out;
}

std::string PackagePath(const std::string& folder, std::string_view name) {
    // An existing entry of that name found in the folder is used, otherwise the name joined to the
    // folder as given.
    return ResolveInFolder(folder, name).value_or(JoinPath(folder, std::string(name)));
}

// "C:" matches the "mount c" of PackageCommandLine, and "D:" in WorkPrefix matches "mount d".
std::string PackagePrefix(const AppState& state) {
    return state.Package.UseDosBox ? "C:" : state.Config.GBXDir;
}

std::string WorkPrefix(const AppState& state) {
    return state.Package.UseDosBox ? "D:" : state.Model.WorkDir;
}

bool CheckPathLengths(const AppState& state, Ui& ui, bool packageToo, bool workToo) {
    const std::size_t n = state.Config.PathLength;
    // The limit is strict: with PathLength 64, a path of 64 characters is refused.
    const bool package = packageToo && state.Config.GBXDir.size() >= n;
    const bool work = workToo && state.Model.WorkDir.size() >= n;
    if (!package && !work) return true;
    std::string which;
    if (package && work)
        which = "s to the GBX package and to your Plot files";
    else if (package)
        which = " to the GBX package";
    else
        which = " to your Plot files";
    ui.message("Sorry, length of the path" + which + " must be less than " + std::to_string(n) +
               " characters: correct this problem first.");
    return false;
}

bool UpdateControlFile(AppState& state, Ui& ui) {
    // Lengths are checked only without DOSBox, because with it the package sees just the drive
    // prefixes.
    if (!state.Package.UseDosBox && !CheckPathLengths(state, ui, true, true)) return false;
    const std::string& dir = state.Config.GBXDir;
    const std::string shown = JoinPath(dir, std::string(ControlFileName));
    const std::string path = PackagePath(dir, ControlFileName);
    const auto bytes = ReadFileBytes(path);
    if (!bytes) {
        ui.message("Error: can not open file " + shown);
        return false;
    }
    const tDatabase* db = DatabaseInUse(state);
    // No message here; RunIntersections has already checked the database index.
    if (!db) return false;
    // A Ctrl-Z ends the text of a DOS file: the lines are those before it, and
    // the mark with whatever follows it is written back after them as it was
    // (not as one more line).
    const MarkedText text = CutAtEndOfFileMark(*bytes);
    // The tail is every byte from the mark on, or empty when there is no mark.
    const std::string_view tail = std::string_view(*bytes).substr(text.Text.size());
    std::vector<std::string> lines;
    for (std::string_view l : SplitLines(text.Text))
        lines.emplace_back(l);
    // Line 6 is the package's database line; a shorter file is not one we may rewrite.
    if (lines.size() < 6) {
        ui.message("Error: file " + shown + " has no line 6 (database, package value, solution)!");
        return false;
    }
    std::string field = lines[5];
    // "OLD.TDB,7,OLD.SLN" loses everything up to the first comma, giving "7,OLD.SLN", then
    // everything from the next comma, giving "7". The line becomes "NEW.TDB,7,NEW.SLN". A line
    // without commas is kept whole as the field.
    if (const std::size_t p = field.find(','); p != std::string::npos) field.erase(0, p + 1);
    if (const std::size_t p = field.find(','); p != std::string::npos) field.erase(p);
    lines[5] = db->TDB + "," + field + "," + db->SLN;
    if (!WriteOrTell(path, CrLfLines(lines) + std::string(tail), &ui)) return false;
    // Kept only after a successful write; UpdateBatchFile puts it into every batch line.
    state.Package.PtaxconField2 = field;
    return true;
}

namespace {

// The lines of BATCH.DAT, or nothing after a message.
std::optional<std::vector<std::string>> ReadBatchLines(const AppState& state, Ui& ui,
                                                       std::string& path) {
    const std::string& dir = state.Config.GBXDir;
    path = PackagePath(dir, BatchFileName);
    const auto bytes = ReadFileBytes(path);
    if (!bytes) {
        ui.message("Error: can not open file " + JoinPath(dir, std::string(BatchFileName)) + "!");
        return std::nullopt;
    }
    std::vector<std::string> lines;
    for (std::string_view l : SplitLines(*bytes))
        lines.emplace_back(l);
    // An empty file, or one with more than MaxBatchJobs lines, is refused.
    if (lines.empty() || lines.size() > MaxBatchJobs) {
        ui.message("Error: file " + path + " must hold 1 to " + std::to_string(MaxBatchJobs) +
                   " lines, one per batch job, but holds " + std::to_string(lines.size()) +
                   ". Nothing was run.");
        return std::nullopt;
    }
    return lines;
}

} // namespace

bool CheckBatchFile(const AppState& state, Ui& ui) {
    std::string path;
    return ReadBatchLines(state, ui, path).has_value();
}

bool UpdateBatchFile(AppState& state, Ui& ui, bool afterRun) {
    std::string path;
    auto lines = ReadBatchLines(state, ui, path);
    if (!lines) return false;
    const tDatabase* db = DatabaseInUse(state);
    const std::string tdb = db ? db->TDB : std::string();
    // After a run, or without DOSBox, the host working folder is written with a trailing
    // separator; before a DOSBox run it is "D:\".
    const std::string folder = afterRun || !state.Package.UseDosBox
                                   ? JoinPath(state.Model.WorkDir, "")
                                   : WorkPrefix(state) + "\\";
    for (std::string& line : *lines) {
        std::string rest = line, f1, f2, f3, f4;
        SplitField(rest, ',', f1);
        SplitField(rest, ',', f2);
        SplitField(rest, ',', f3);
        SplitField(rest, ',', f4);
        // rfind with position 0 tests only for a leading '*', so only that mark of fields 3 and 4
        // survives.
        const std::string mark3 = f3.rfind('*', 0) == 0 ? "*" : "";
        const std::string mark4 = f4.rfind('*', 0) == 0 ? "*" : "";
        // Every line is rebuilt in the same shape, for example
        // "D:\,RESTART.RES,*DB.TDB,7,CMP.DAT", where "*" is the copied mark and "7" the control
        // file's middle field.
        line = folder + ",RESTART.RES," + mark3 + tdb + "," + mark4 + state.Package.PtaxconField2 +
               ",CMP.DAT";
    }
    return WriteOrTell(path, CrLfLines(*lines), &ui);
}

bool WriteRunScript(const AppState& state, bool batch) {
    std::vector<std::string> lines = {"@echo off", "cd " + PackagePrefix(state),
                                      batch ? "ZORIRIR.EXE /B < ZORIRIR.ASK"
                                            : "ZORIRIR.EXE < ZORIRIR.ASK"};
    // The pause is added only to a single run, when paused runs are chosen and NoPause is not set.
    if (!batch && state.Config.GBXPaused && !state.Package.NoPause) lines.push_back("pause");
    return WriteOrTell(PackagePath(state.Config.GBXDir, RunScriptName), CrLfLines(lines), nullptr);
}

bool WriteAnswerFile(const AppState& state, int plotIndex, const std::string& composition) {
    std::vector<std::string> lines;
    // A negative index writes three empty answers.
    if (plotIndex < 0) {
        lines = {"", "", ""};
    } else {
        const tDatabase* db = DatabaseInUse(state);
        const std::string& plotPath = state.Model.PlotFiles[std::size_t(plotIndex)];
        // Database, plot file and composition, each as the package sees it, then two empty
        // answers.
        lines = {InPackageView(state, PackagePrefix(state), db ? db->TDB : std::string()),
                 state.Package.UseDosBox ? "D:\\" + FileNameOf(plotPath) : plotPath,
                 InPackageView(state, WorkPrefix(state), composition), "", ""};
    }
    return WriteOrTell(PackagePath(state.Config.GBXDir, AnswerFileName), CrLfLines(lines), nullptr);
}

bool IsDosFileName(std::string_view name) {
    // "PLOT.P1" passes. "LONGNAME1.P1" fails because its base has 9 characters, "A.B.C" fails
    // because the extension "B.C" holds a point, and "NAME." fails because its extension is empty.
    const std::size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view ext =
        dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (ext.find('.') != std::string_view::npos) return false;
    if (dot != std::string_view::npos && ext.empty()) return false;
    for (std::string_view part : {base, ext})
        for (char c : part) {
            const auto u = static_cast<unsigned char>(c);
            // Letters, digits and bytes of 128 or more are accepted as they stand.
            if (u >= 128 || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') ||
                (u >= 'a' && u <= 'z'))
                continue;
            // strchr also finds the terminating NUL, so a NUL byte in the name is refused
            // separately.
            if (std::strchr("!#$%&'()-@^_`{}~", c) == nullptr || c == '\0') return false;
        }
    return true;
}

bool CheckMountableFolder(const std::string& folder, Ui& ui) {
    // A double quote would end the quoted folder in the mount command.
    if (folder.find('"') == std::string::npos) return true;
    ui.message("Error: DOSBox can not mount the folder " + folder +
               " because its name holds a double quote. Rename the folder, then run again.");
    return false;
}

ChildCommand PackageCommandLine(const AppState& state) {
    ChildCommand c;
    c.Program = state.Package.DosBoxProgram;
    // DOSBox runs the -c commands in order: full speed, the package folder as C: and the working
    // folder as D:, then the run script, and finally it exits.
    c.Arguments = {"-noconsole",
                   "-c",
                   "cycles=max",
                   "-c",
                   "mount c \"" + state.Config.GBXDir + "\"",
                   "-c",
                   "mount d \"" + state.Model.WorkDir + "\"",
                   "-c",
                   "c:",
                   "-c",
                   "call INTRSX.BAT",
                   "-c",
                   "exit"};
    // Without a display, SDL's dummy video driver lets DOSBox run without a window.
    if (!state.Package.HasDisplay) c.Environment.emplace_back("SDL_VIDEODRIVER", "dummy");
    return c;
}

} // namespace gbx
