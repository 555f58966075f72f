// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line of GBX_View run as users script it: every mode against an
// unknown option, a repeated option, a missing value, --help, a missing
// folder or file and an output that cannot be written, each case with its
// exit status and message; the JSON keys of each mode in the order the
// manual documents; and the manual and manual page saying what --help says.
#include "commands/folder_refresh.h"
#include "util/files.h"
#include "util/text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace gbx;
namespace fs = std::filesystem;

namespace {

const std::string Exe = GBX_VIEW_EXE;
const std::string Source = GBX_SOURCE_DIR;

struct Outcome {
    int Status = -1;
    std::string Out, Err;
};

// A scratch folder for the whole suite: Rock/ a copy of the example folder,
// Blocked/ two plot files whose EQ_ALL.TXT and Simple.AVG cannot be written
// (folders stand in their place: a rename cannot replace a folder, also for
// root), plain-file, a file where a folder is asked for, and Odd/ the files
// that are not plot files or sessions at all: a FIFO, a socket, a link to a
// device, a file of NUL bytes and a session file over its size limit.
class Scratch {
  public:
    Scratch() {
        root_ = fs::temp_directory_path() / ("gbx-cli-e2e-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Blocked" / "EQ_ALL.TXT");
        fs::create_directories(root_ / "Blocked" / "Simple.AVG");
        fs::copy(Source + "/examples/Rock-suite", root_ / "Rock");
        for (const char* f : {"RS-01.P1", "RS-02.P1"})
            fs::copy(root_ / "Rock" / f, root_ / "Blocked" / f);
        WriteFileAtomic((root_ / "plain-file").string(), "not a folder");
        const fs::path odd = root_ / "Odd";
        fs::create_directories(odd);
        ::mkfifo((odd / "fifo.P1").c_str(), 0644);
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", (odd / "socket.P1").c_str());
        [[maybe_unused]] const int bound = ::bind(s, (sockaddr*)&address, sizeof address);
        ::close(s);
        fs::create_symlink("/dev/zero", odd / "zero.P1");
        WriteFileAtomic((odd / "nul.P1").string(), std::string(1 << 20, '\0'));
        WriteFileAtomic((odd / "big.gbxs").string(), "{}");
        fs::resize_file(odd / "big.gbxs", (std::uintmax_t(64) << 20) + 1); // sparse
    }
    ~Scratch() { fs::remove_all(root_); }
    std::string path() const { return root_.string(); }

  private:
    fs::path root_;
};

const Scratch& Dir() {
    static const Scratch scratch;
    return scratch;
}

// "@T" is the scratch folder, "@CFG" the example settings folder.
std::string Expand(std::string s) {
    for (const auto& [mark, path] :
         {std::pair<std::string, std::string>{"@T", Dir().path()}, {"@CFG", Source + "/examples"}})
        for (std::size_t at; (at = s.find(mark)) != std::string::npos;)
            s.replace(at, mark.size(), path);
    return s;
}

// The program run with args; env goes before it on the shell's line ("env -u NAME").
Outcome Program(const std::vector<std::string>& args, const std::string& env = "") {
    const std::string out = Dir().path() + ".out", err = Dir().path() + ".err";
    std::string command = env + " '" + Exe + "'";
    for (const std::string& a : args)
        command += " '" + Expand(a) + "'";
    const int status = std::system((command + " >'" + out + "' 2>'" + err + "'").c_str());
    Outcome r;
    r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.Out = ReadFileBytes(out).value_or("");
    r.Err = ReadFileBytes(err).value_or("");
    std::remove(out.c_str());
    std::remove(err.c_str());
    return r;
}

// The files below the scratch folder with their sizes, but for the cache of
// averages that loading a plot file may write (as the program does).
std::map<std::string, std::uintmax_t> Listing() {
    std::map<std::string, std::uintmax_t> files;
    for (const auto& e : fs::recursive_directory_iterator(Dir().path()))
        if (e.path().filename() != "Averages.dat")
            files[e.path().string()] = e.is_regular_file() ? e.file_size() : 0;
    return files;
}

struct Case {
    std::string Name;
    std::vector<std::string> Args;
    int Status;
    std::string Said;   // in the one message line (or, with --help, at the start of the output)
    std::string Keep;   // a file that exists before the run and must come out byte-identical
    bool Quick = false; // refused within a second (an odd input is never waited on)
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.Name; }
};

class EveryMode : public testing::TestWithParam<Case> {};

TEST_P(EveryMode, ExitsWithItsStatusAndSaysWhy) {
    const Case& c = GetParam();
    const std::string keep = Expand(c.Keep);
    const std::string old = "what the user had before";
    if (!keep.empty()) WriteFileAtomic(keep, old);
    const auto before = Listing();
    const auto start = std::chrono::steady_clock::now();
    const Outcome r = Program(c.Args);
    if (c.Quick) {
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
    EXPECT_EQ(r.Status, c.Status) << r.Err;
    if (c.Status == 0) { // --help
        EXPECT_EQ(r.Out.rfind(c.Said, 0), 0u) << r.Out;
        EXPECT_EQ(r.Err, "");
        return;
    }
    EXPECT_NE(r.Err.find(Expand(c.Said)), std::string::npos) << r.Err;
    // One message format: every line names the program and the mode.
    const std::string mode =
        c.Args[0].rfind("--", 0) == 0 && c.Args[0] != "--config-dir" && c.Args[0] != "--bogus"
            ? " " + c.Args[0]
            : "";
    for (const std::string_view line : SplitLines(r.Err))
        EXPECT_EQ(line.rfind("GBX_View" + mode + ": ", 0), 0u) << line;
    if (c.Status == 1) {
        EXPECT_EQ(r.Out, "") << "a usage error prints nothing";
    }
    EXPECT_EQ(Listing(), before) << "nothing written";
    if (!keep.empty()) {
        EXPECT_EQ(ReadFileBytes(keep), old);
        std::remove(keep.c_str());
    }
}

const std::string Rs01 = "@T/Rock/RS-01.P1", Missing = "@T/none.P1", NoFolder = "@T/none";

std::vector<Case> Cases() {
    // What every mode but --version takes: one --config-dir.
    const std::vector<std::pair<std::string, std::vector<std::string>>> modes = {
        {"--info", {Rs01}},
        {"--averages", {"@T/Rock"}},
        {"--simple-averages", {"@T/Rock"}},
        {"--render", {"@T/out.png", Rs01}},
        {"--save-without", {"1", "@T/out.P1", Rs01}},
        {"--list-equilibria", {"@T/Rock"}},
        {"--intersect", {Rs01}},
        {"--intersect-batch", {"@T/Rock"}},
        {"--tvl", {"@T/out.tvl", Rs01}},
    };
    std::vector<Case> cases;
    for (const auto& [mode, words] : modes) {
        const std::string name = mode.substr(2);
        auto with = [&words, &mode](std::vector<std::string> front, std::vector<std::string> back) {
            front.insert(front.begin(), mode);
            front.insert(front.end(), words.begin(), words.end());
            front.insert(front.end(), back.begin(), back.end());
            return front;
        };
        const std::string hint = " (see GBX_View " + mode + " --help)";
        cases.push_back({name + "_unknown_option", with({}, {"--bogus"}), 1,
                         "GBX_View " + mode + ": unknown option --bogus" + hint, ""});
        cases.push_back({name + "_repeated_option",
                         with({"--config-dir", "@CFG"}, {"--config-dir", "@CFG"}), 1,
                         "--config-dir is given twice" + hint, ""});
        cases.push_back({name + "_missing_value", with({}, {"--config-dir"}), 1,
                         "--config-dir needs a value: --config-dir DIR" + hint, ""});
        cases.push_back({name + "_settings_folder_missing", with({"--config-dir", NoFolder}, {}), 1,
                         "the settings folder @T/none does not exist" + hint, ""});
        cases.push_back({name + "_help", with({"--help"}, {}), 0, "usage: GBX_View " + mode, ""});
    }
    cases.push_back({"version_unexpected_argument",
                     {"--version", "x"},
                     1,
                     "GBX_View --version: unexpected argument x",
                     ""});
    cases.push_back({"version_unknown_option",
                     {"--version", "--bogus"},
                     1,
                     "GBX_View --version: unknown option --bogus",
                     ""});
    cases.push_back({"version_help", {"--version", "--help"}, 0, "usage: GBX_View --version", ""});
    // The windows are not started when their arguments do not fit.
    cases.push_back({"windows_unknown_option",
                     {"--bogus"},
                     1,
                     "GBX_View: unknown option --bogus (see GBX_View --help)",
                     ""});
    cases.push_back({"windows_repeated_option",
                     {"--config-dir", "@T", "--config-dir", "@T"},
                     1,
                     "GBX_View: --config-dir is given twice",
                     ""});
    cases.push_back(
        {"windows_missing_value", {"--config-dir"}, 1, "GBX_View: --config-dir needs a value", ""});
    cases.push_back({"windows_settings_folder_is_a_file",
                     {"--config-dir", "@T/plain-file"},
                     1,
                     "GBX_View: the settings folder @T/plain-file is not a folder",
                     ""});
    cases.push_back({"windows_two_files", {"A.P1", "B.P1"}, 1, "unexpected argument B.P1", ""});
    cases.push_back({"program_help",
                     {"--help"},
                     0,
                     "usage: GBX_View [--config-dir DIR] [--session FILE] [FILE]\n",
                     ""});

    // A missing folder or file: refused input, and an existing output stays as it was.
    const std::vector<Case> missing = {
        {"info_missing_file", {"--info", Missing}, 2, "@T/none.P1: Error: can not open", ""},
        {"averages_missing_folder",
         {"--averages", NoFolder},
         2,
         "GBX_View --averages: the folder @T/none does not exist",
         ""},
        {"simple-averages_missing_folder",
         {"--simple-averages", NoFolder},
         2,
         "the folder @T/none does not exist",
         ""},
        {"render_missing_file",
         {"--render", "@T/old.png", Missing},
         2,
         "GBX_View --render: @T/old.png not written: 1 of 1 plot file refused",
         "@T/old.png"},
        {"render_one_file_of_two_refused",
         {"--render", "@T/old.pdf", Rs01, Missing},
         2,
         "@T/old.pdf not written: 1 of 2 plot files refused",
         "@T/old.pdf"},
        {"save-without_missing_file",
         {"--save-without", "1", "@T/old.P1", Missing},
         2,
         "@T/none.P1: Error: can not open",
         "@T/old.P1"},
        {"save-without_no_such_equilibrium",
         {"--save-without", "99", "@T/old.P1", Rs01},
         2,
         "has no equilibrium 99 (it has 14)",
         "@T/old.P1"},
        {"list-equilibria_missing_folder",
         {"--list-equilibria", NoFolder},
         2,
         "the folder @T/none does not exist",
         ""},
        {"intersect_missing_file",
         {"--intersect", Missing},
         2,
         "GBX_View --intersect: no run: 1 of 1 plot file refused",
         ""},
        {"intersect-batch_missing_folder",
         {"--intersect-batch", NoFolder},
         2,
         "the folder @T/none does not exist",
         ""},
        {"tvl_missing_file",
         {"--tvl", "@T/old.tvl", Missing},
         2,
         "@T/old.tvl not written: 1 of 1 plot file refused",
         "@T/old.tvl"},
    };
    // An output that cannot be written: every mode says so in one voice, the
    // file as the user named it (or the folder's file) and the system's reason.
    const std::string noFolder = ": No such file or directory";
    const std::string isFolder = ": a folder, not a regular file";
    const std::vector<Case> unwritable = {
        {"render_unwritable",
         {"--render", "@T/none/out.svg", Rs01},
         2,
         "GBX_View --render: @T/none/out.svg could not be written" + noFolder,
         ""},
        {"save-without_unwritable",
         {"--save-without", "1", "@T/none/out.P1", Rs01},
         2,
         "GBX_View --save-without: @T/none/out.P1 could not be written" + noFolder,
         ""},
        {"list-equilibria_unwritable",
         {"--list-equilibria", "@T/Blocked"},
         2,
         "GBX_View --list-equilibria: @T/Blocked/EQ_ALL.TXT could not be written" + isFolder,
         ""},
        {"simple-averages_unwritable",
         {"--simple-averages", "@T/Blocked"},
         2,
         "GBX_View --simple-averages: @T/Blocked/Simple.AVG could not be written" + isFolder,
         ""},
        {"tvl_unwritable",
         {"--tvl", "@T/none/out.tvl", Rs01},
         2,
         "GBX_View --tvl: @T/none/out.tvl could not be written" + noFolder,
         ""},
    };
    // Malformed values: usage errors, the same in every mode.
    const std::vector<Case> malformed = {
        {"save-without_number_0",
         {"--save-without", "0", "@T/out.P1", Rs01},
         1,
         "bad N \"0\": equilibrium numbers from 1",
         ""},
        {"intersect_hide_0", {"--intersect", "--hide", "0", Rs01}, 1, "bad --hide \"0\"", ""},
        {"averages_types_comma", {"--averages", "--types", ",", "@T/Rock"}, 1, "bad --types", ""},
        {"list-equilibria_types_comma",
         {"--list-equilibria", "--types", ",", "@T/Rock"},
         1,
         "bad --types \",\": plot-file types of 1 to 3 characters",
         ""},
        {"intersect-batch_type_too_long",
         {"--intersect-batch", "--types", "P1,LONG", "@T/Rock"},
         1,
         "bad --types \"P1,LONG\"",
         ""},
        {"render_size", {"--render", "@T/o.png", "--size", "10x10", Rs01}, 1, "bad --size", ""},
        {"render_output_kind",
         {"--render", "@T/o.txt", Rs01},
         1,
         "bad OUT \"@T/o.txt\": the name must end in .png, .svg or .pdf",
         ""},
        {"tvl_plot_file_named_first",
         {"--tvl", Rs01, "@T/Rock/RS-02.P1"},
         1,
         "the name must end in .tvl",
         ""},
        {"render_no_file",
         {"--render", "@T/o.png"},
         1,
         "GBX_View --render: give plot files or --session FILE",
         ""},
    };
    // Input that is no plot file or session at all, refused at once without
    // waiting on it or reading it whole; and an empty type, which lists nothing.
    const std::string notRegular = ", not a regular file";
    const std::vector<Case> odd = {
        {"info_device",
         {"--info", "/dev/zero"},
         2,
         "can not open plot-file /dev/zero: a character device" + notRegular,
         "",
         true},
        {"info_fifo",
         {"--info", "@T/Odd/fifo.P1"},
         2,
         "can not open plot-file @T/Odd/fifo.P1: a FIFO (named pipe)" + notRegular,
         "",
         true},
        {"info_socket",
         {"--info", "@T/Odd/socket.P1"},
         2,
         "can not open plot-file @T/Odd/socket.P1: a socket" + notRegular,
         "",
         true},
        {"info_folder",
         {"--info", "@T/Odd"},
         2,
         "can not open plot-file @T/Odd: a folder" + notRegular,
         "",
         true},
        {"render_link_to_device",
         {"--render", "@T/out.png", "@T/Odd/zero.P1"},
         2,
         "can not open plot-file @T/Odd/zero.P1: a character device" + notRegular,
         "",
         false},
        {"save-without_device",
         {"--save-without", "1", "@T/out.P1", "/dev/zero"},
         2,
         "a character device" + notRegular,
         "",
         true},
        {"info_nul_file",
         {"--info", "@T/Odd/nul.P1"},
         2,
         "plot-file @T/Odd/nul.P1 is not a plot file: it holds no text",
         "",
         true},
        {"info_session_device",
         {"--info", "--session", "/dev/zero"},
         2,
         "can not open the session /dev/zero: a character device" + notRegular,
         "",
         true},
        {"info_session_fifo",
         {"--info", "--session", "@T/Odd/fifo.P1"},
         2,
         "a FIFO (named pipe)" + notRegular,
         "",
         true},
        {"info_session_over_size",
         {"--info", "--session", "@T/Odd/big.gbxs"},
         2,
         "can not open the session @T/Odd/big.gbxs: larger than the 64 MB limit of a session "
         "file",
         "",
         true},
        {"tvl_session_device",
         {"--tvl", "@T/out.tvl", "--session", "/dev/zero"},
         2,
         "a character device" + notRegular,
         "@T/out.tvl",
         false},
        {"list-equilibria_empty_type",
         {"--list-equilibria", "--types", "", "@T/Rock"},
         1,
         "bad --types \"\": plot-file types",
         "@T/Rock/EQ_ALL.TXT",
         true},
        {"list-equilibria_blank_type",
         {"--list-equilibria", "--types", " ", "@T/Rock"},
         1,
         "bad --types \" \": plot-file types",
         "@T/Rock/EQ_ALL.TXT",
         true},
        {"averages_empty_type",
         {"--averages", "--types", "", "@T/Rock"},
         1,
         "bad --types",
         "",
         true},
        {"simple-averages_blank_type",
         {"--simple-averages", "--types", " ", "@T/Rock"},
         1,
         "bad --types",
         "",
         true},
        {"intersect-batch_empty_type",
         {"--intersect-batch", "--types", "", "@T/Rock"},
         1,
         "bad --types",
         "",
         true},
    };
    for (const auto* more : {&missing, &unwritable, &malformed, &odd})
        cases.insert(cases.end(), more->begin(), more->end());
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, EveryMode, testing::ValuesIn(Cases()), [](const auto& i) {
    std::string name = i.param.Name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

// The keys of each mode's JSON in the order of its entry in the manual's command-line page.
TEST(ModeOutput, KeysInTheDocumentedOrder) {
    auto keys = [](const nlohmann::ordered_json& j) {
        std::string k;
        for (const auto& item : j.items())
            k += item.key() + " ";
        return k;
    };
    auto run = [](std::vector<std::string> args) {
        const Outcome r = Program(args);
        EXPECT_EQ(r.Status, 0) << args[0] << ": " << r.Err;
        return nlohmann::ordered_json::parse(r.Out.empty() ? "{}" : r.Out);
    };
    const auto info = run({"--info", Rs01});
    EXPECT_EQ(keys(info), "Plots View ");
    EXPECT_EQ(keys(info["Plots"][0]), "File AxisTitle Range Kbar FromLog PlotInfo Curves ");
    EXPECT_EQ(keys(info["Plots"][0]["Curves"][0]),
              "LineNo Phases Coefs Order Symbol Width LineType Color Coords ");
    const auto averages = run({"--averages", "--config-dir", "@CFG", "@T/Rock"});
    EXPECT_EQ(keys(averages), "Folder Files ");
    EXPECT_EQ(keys(averages["Files"][0]), "File Axes Comment All 15s IR Simple ");
    EXPECT_EQ(keys(averages["Files"][0]["All"][0]),
              "Used X DX Y DY DispX DispDX DispY DispDY ShiftX ShiftY ");
    EXPECT_EQ(keys(averages["Files"][0]["Simple"]), "Xm Ym nR Scatter ");
    const auto simple = run({"--simple-averages", "@T/Rock"});
    EXPECT_EQ(keys(simple["Files"][0]), "File Xm Ym nR Scatter ");
    EXPECT_EQ(keys(run({"--render", "@T/keys.svg", "--size", "200x150", Rs01})),
              "File Width Height ");
    const auto save = run({"--save-without", "1", "@T/keys.P1", Rs01});
    EXPECT_EQ(keys(save), "File Out Hidden CurvesWritten CurvesLeftOut ");
    EXPECT_EQ(keys(save["Hidden"][0]), "Number Equilibrium ");
    EXPECT_EQ(keys(run({"--list-equilibria", "@T/Rock"})), "File PlotFiles Equilibria ");
    EXPECT_EQ(keys(run({"--tvl", "@T/keys.tvl", Rs01})), "File DecimalSeparator Objects ");
    EXPECT_EQ(keys(run({"--version"})), "Program Title Version ");
}

// A PDF is written whole: through a temporary file, complete to its end mark.
TEST(ModeOutput, RenderWritesAWholePdf) {
    const std::string pdf = Dir().path() + "/whole.pdf";
    ASSERT_EQ(Program({"--render", pdf, "--size", "300x200", Rs01}).Status, 0);
    const auto bytes = ReadFileBytes(pdf);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->rfind("%PDF-", 0), 0u);
    EXPECT_NE(bytes->find("%%EOF", bytes->size() - 16), std::string::npos);
    for (const auto& e : fs::directory_iterator(Dir().path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos)
            << "no temporary file left: " << e.path();
}

// The user manual and the manual page say what --help says: every usage line
// (exactly, in the manual's command-line page), every option of every mode,
// and the exit status.
// A session's chart as a script makes it: --info and --render of a session
// are those of the session written back from what its --info printed (the
// view it restored), and the view makes a difference to the picture.
TEST(SessionMode, TheSameSessionGivesTheSameModelAndPicture) {
    using json = nlohmann::ordered_json;
    // The view of the plots as loaded, from a session that changes nothing.
    const Outcome plain = Program({"--info", Rs01, "@T/Rock/RS-02.P1"});
    ASSERT_EQ(plain.Status, 0) << plain.Err;
    json session = {{"Format", "GBX_View session"},
                    {"Version", 1},
                    {"Plots",
                     {{{"Path", "RS-01.P1"}, {"Size", 0}, {"Modified", 0}},
                      {{"Path", "RS-02.P1"}, {"Size", 0}, {"Modified", 0}}}},
                    {"Units", {{"Bar2kbar", true}, {"Log2a", false}}},
                    {"View", json::parse(plain.Out)["View"]},
                    {"Table", {{"Kind", 0}, {"SortColumn", -1}, {"Ticked", json::array()}}},
                    {"Windows", json::array()}};
    ASSERT_TRUE(WriteFileAtomic(Expand("@T/Rock/as-loaded.gbxs"), session.dump()));
    const Outcome loaded = Program({"--info", "--session", "@T/Rock/as-loaded.gbxs"});
    ASSERT_EQ(loaded.Status, 0) << loaded.Err;
    json view = json::parse(loaded.Out)["View"];
    ASSERT_GE(view["Equilibria"].size(), 2u);
    view["Equilibria"][0]["Style"][3] = false; // hidden
    view["Equilibria"][1]["Style"][1] = 4;     // width
    view["Equilibria"][1]["Style"][2] = 255;   // red
    view["Axes"]["Bottom"]["Minimum"] = 500.0;
    view["Axes"]["Bottom"]["Maximum"] = 800.0;
    view["Overlays"]["Numerate"] = false;
    // Without curves and series by position, they follow their equilibria.
    for (const char* k : {"Curves", "Series", "Checked"})
        view[k] = json::array();
    session["View"] = view;
    ASSERT_TRUE(WriteFileAtomic(Expand("@T/Rock/one.gbxs"), session.dump()));
    const Outcome first = Program({"--info", "--session", "@T/Rock/one.gbxs"});
    ASSERT_EQ(first.Status, 0) << first.Err;
    EXPECT_NE(first.Err.find("changed since the session was saved"), std::string::npos);
    const json restored = json::parse(first.Out);
    EXPECT_EQ(restored["View"]["Axes"]["Bottom"]["Minimum"], 500.0);
    EXPECT_FALSE(restored["View"]["Series"][0][5]); // the first curve hidden

    session["View"] = restored["View"];
    ASSERT_TRUE(WriteFileAtomic(Expand("@T/Rock/two.gbxs"), session.dump()));
    const Outcome second = Program({"--info", "--session", "@T/Rock/two.gbxs"});
    EXPECT_EQ(second.Out, first.Out);

    for (const char* s : {"one", "two"}) {
        const Outcome r = Program({"--render", std::string("@T/") + s + ".png", "--size", "400x300",
                                   "--session", std::string("@T/Rock/") + s + ".gbxs"});
        ASSERT_EQ(r.Status, 0) << r.Err;
    }
    const Outcome files =
        Program({"--render", "@T/files.png", "--size", "400x300", Rs01, "@T/Rock/RS-02.P1"});
    ASSERT_EQ(files.Status, 0) << files.Err;
    const auto one = ReadFileBytes(Expand("@T/one.png")), two = ReadFileBytes(Expand("@T/two.png"));
    ASSERT_TRUE(one && two);
    EXPECT_TRUE(*one == *two);
    EXPECT_FALSE(*one == ReadFileBytes(Expand("@T/files.png")).value_or(""));

    // A missing plot file: named, and no picture.
    fs::copy(Expand("@T/Rock/one.gbxs"), Expand("@T/lonely.gbxs"));
    const Outcome missing = Program({"--render", "@T/lonely.png", "--session", "@T/lonely.gbxs"});
    EXPECT_EQ(missing.Status, 2);
    EXPECT_NE(missing.Err.find("RS-01.P1"), std::string::npos) << missing.Err;
    EXPECT_FALSE(fs::exists(Expand("@T/lonely.png")));
}

// Every message of a session load, in the modes that read sessions: one line
// each, with the mode's prefix, and the exit status the plot files decide.
TEST(SessionMode, EveryNoteOfASessionIsOneLine) {
    using json = nlohmann::ordered_json;
    const std::string folder = Expand("@T/Notes");
    fs::create_directories(folder);
    for (const char* f : {"RS-01.P1", "RS-02.P1"})
        fs::copy(Expand("@T/Rock/") + f, folder + "/" + f, fs::copy_options::overwrite_existing);
    WriteFileAtomic(folder + "/BROKEN.P1", "T(C)\r\nP(bar)\r\n 400 oops\r\n");
    auto stamp = [&](const char* name) {
        const auto s = StampFile(folder + "/" + name);
        return json{{"Path", name}, {"Size", s ? s->Size : 0}, {"Modified", s ? s->Modified : 0}};
    };
    const Outcome plain = Program({"--info", folder + "/RS-01.P1"});
    ASSERT_EQ(plain.Status, 0) << plain.Err;
    const json view = json::parse(plain.Out)["View"];
    auto write = [&](const char* name, const json& plots) {
        const json doc = {{"Format", "GBX_View session"},
                          {"Version", 1},
                          {"Plots", plots},
                          {"Units", {{"Bar2kbar", true}, {"Log2a", false}}},
                          {"View", view},
                          {"Table", {{"Kind", 0}, {"SortColumn", -1}, {"Ticked", json::array()}}},
                          {"Windows", json::array()}};
        WriteFileAtomic(folder + "/" + name, doc.dump());
        return folder + "/" + name;
    };
    json changed = stamp("RS-02.P1");
    changed["Size"] = 1;
    const std::string p1 = folder + "/RS-01.P1", p2 = folder + "/RS-02.P1";
    struct SessionCase {
        const char* name;
        json plots; // null: not JSON
        int status;
        std::vector<std::string> lines; // after "GBX_View --MODE: "
    };
    const std::vector<SessionCase> cases = {
        {"whole", json::array({stamp("RS-01.P1"), stamp("RS-02.P1")}), 0, {}},
        {"missing",
         json::array({stamp("RS-01.P1"), json{{"Path", "GONE.P1"}, {"Size", 1}, {"Modified", 1}}}),
         2,
         {"NB! This plot file of the session is missing: " + folder + "/GONE.P1"}},
        {"changed",
         json::array({stamp("RS-01.P1"), changed}),
         0,
         {"NB! This plot file changed since the session was saved: " + p2 + " (1 bytes then, " +
          std::to_string(fs::file_size(p2)) + " now)"}},
        {"missing and changed",
         json::array({json{{"Path", "GONE.P1"}, {"Size", 1}, {"Modified", 1}}, changed}),
         2,
         {"NB! This plot file of the session is missing: " + folder + "/GONE.P1",
          "NB! This plot file changed since the session was saved: " + p2 + " (1 bytes then, " +
              std::to_string(fs::file_size(p2)) + " now)"}},
        {"unreadable",
         json::array({stamp("RS-01.P1"), stamp("BROKEN.P1")}),
         2,
         {"Error: incorrect",
          "NB! This plot file of the session could not be read: " + folder + "/BROKEN.P1"}},
        {"no plot file",
         json::array(),
         2,
         {"Error: can not open the session " + folder +
          "/no plot file.gbxs: \"Plots\" names no "
          "plot file"}},
    };
    for (const SessionCase& c : cases) {
        const std::string session = write((std::string(c.name) + ".gbxs").c_str(), c.plots);
        for (const std::string mode : {"--info", "--render", "--tvl"}) {
            std::vector<std::string> args = {mode, "--session", session};
            if (mode == "--render") args.insert(args.begin() + 1, "@T/notes.png");
            if (mode == "--tvl") args.insert(args.begin() + 1, "@T/notes.tvl");
            const Outcome r = Program(args);
            EXPECT_EQ(r.Status, c.status) << c.name << " " << mode << "\n" << r.Err;
            std::vector<std::string> lines;
            for (const std::string_view line : SplitLines(r.Err))
                lines.emplace_back(line);
            // --render and --tvl add that they wrote nothing; --tvl says where it saved.
            const bool last = mode == "--tvl" || (c.status != 0 && mode == "--render");
            const std::size_t notes = lines.size() - (last ? 1 : 0);
            ASSERT_EQ(notes, c.lines.size()) << c.name << " " << mode << "\n" << r.Err;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const std::string prefix = "GBX_View " + mode + ": ";
                ASSERT_EQ(lines[i].rfind(prefix, 0), 0u) << lines[i];
                if (i < c.lines.size()) {
                    EXPECT_EQ(lines[i].substr(prefix.size(), c.lines[i].size()), c.lines[i])
                        << c.name << " " << mode;
                }
            }
        }
    }
}

// The windows take a session as they take a plot file, but not both at once
// (a usage error before any window opens).
TEST(SessionMode, TheWindowsTakeASessionOrAFileNotBoth) {
    const Outcome both = Program({"--session", "@T/x.gbxs", Rs01});
    EXPECT_EQ(both.Status, 1);
    EXPECT_EQ(both.Err, "GBX_View: give a plot file or --session FILE, not both (see GBX_View "
                        "--help)\n");
    const Outcome help = Program({"--help"});
    EXPECT_NE(help.Out.find("GBX_View [--config-dir DIR] [--session FILE] [FILE]"),
              std::string::npos)
        << help.Out;
}

// Without a runtime folder (cron, ssh, containers) the modes that draw say
// nothing of it: the standard error of a picture drawn is empty, and --tvl
// says only where it saved the file.
TEST(Headless, NoWordOfAMissingRuntimeFolder) {
    for (const char* runtime : {"env -u XDG_RUNTIME_DIR", "env XDG_RUNTIME_DIR=/nonexistent"}) {
        const Outcome render =
            Program({"--render", "@T/quiet.png", "--size", "300x200", Rs01}, runtime);
        EXPECT_EQ(render.Status, 0) << runtime;
        EXPECT_EQ(render.Err, "") << runtime;
        const Outcome tvl = Program({"--tvl", "@T/quiet.tvl", Rs01}, runtime);
        EXPECT_EQ(tvl.Status, 0) << runtime;
        EXPECT_EQ(tvl.Err, "GBX_View --tvl: Plot is saved to " + Expand("@T/quiet.tvl") + "\n")
            << runtime;
    }
}

TEST(Documentation, ManualAndManualPageFollowTheHelp) {
    const Outcome help = Program({"--help"});
    ASSERT_EQ(help.Status, 0);
    // The user manual's page of the command line (HTML without entities in
    // the usage lines and the exit rule).
    const std::string readme = ReadFileBytes(Source + "/doc/manual/command-line.html").value_or("");
    ASSERT_FALSE(readme.empty());
    std::string manual = ReadFileBytes(Source + "/doc/GBX_View.1.in").value_or("");
    for (std::size_t at; (at = manual.find("\\-")) != std::string::npos;)
        manual.erase(at, 1);
    ASSERT_FALSE(manual.empty());
    auto oneLine = [](std::string text) { // blanks and line ends as single spaces
        std::string flat;
        for (char ch : text)
            if (!(IsBlank(ch) || ch == '\n' || ch == '\r') || (!flat.empty() && flat.back() != ' '))
                flat += IsBlank(ch) || ch == '\n' || ch == '\r' ? ' ' : ch;
        return flat;
    };
    std::vector<std::string> usage;
    for (const std::string_view line : SplitLines(help.Out)) {
        if (line.empty()) break;
        usage.emplace_back(TrimView(line.substr(line.find("GBX_View"))));
    }
    ASSERT_EQ(usage.size(), 11u);
    for (const std::string& line : usage) {
        EXPECT_TRUE(readme.find("\n" + line + "\n") != std::string::npos ||
                    readme.find(">" + line + "\n") != std::string::npos ||
                    readme.find("\n" + line + "</pre>") != std::string::npos)
            << line;
        // Each word of the usage line (mode, options, values) is in the manual page.
        std::string rest = line, word;
        while (!rest.empty()) {
            SplitField(rest, ' ', word);
            word.erase(std::remove_if(word.begin(), word.end(),
                                      [](char ch) { return ch == '[' || ch == ']'; }),
                       word.end());
            if (word.rfind("--", 0) == 0) {
                EXPECT_NE(manual.find(word), std::string::npos) << word;
            }
        }
    }
    const std::size_t exit = help.Out.find("Exit status: ");
    ASSERT_NE(exit, std::string::npos);
    const std::string rule = oneLine(help.Out.substr(exit + 13));
    EXPECT_NE(oneLine(readme).find(TrimView(rule)), std::string::npos) << rule;
}

} // namespace
