// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Small helpers shared by the core tests: a scratch folder, a working folder
// of plot files in one, and plot-file text.
#pragma once

#include "commands/folder_files.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/scripted_ui.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace gbx::test {

// A fresh folder under the system's temporary folder, removed at the end.
class ScratchDir {
  public:
    ScratchDir() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("gbx-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    std::string path() const { return path_.string(); }
    std::string write(const std::string& name, const std::string& bytes) const {
        const auto p = path_ / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }

  private:
    std::filesystem::path path_;
};

// A working folder of P1 files in a scratch folder, with the state and the
// Ui the commands run on.
struct WorkingFolder {
    ScratchDir dir;
    AppState st;
    ScriptedUi ui;
    WorkingFolder() {
        st.Model.WorkDir = dir.path();
        st.Config.Extensions = {"P1"};
        st.Config.ExtensionChecked = {true};
    }
    // Loads the folder's side files, as opening a plot file there does.
    void Load() { LoadFolderSideFiles(st, ui); }
    std::string Read(const std::string& name) const {
        return ReadFileBytes(JoinPath(dir.path(), name)).value_or("<none>");
    }
    bool Exists(const std::string& name) const { return IsRegularFile(JoinPath(dir.path(), name)); }
};

// "\n" line ends turned into the CR LF the writers use.
inline std::string Crlf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// A plot-file header line: five-character right-aligned fields.
inline std::string Fields(std::initializer_list<long long> values) {
    std::string s;
    for (long long v : values) {
        std::string t = std::to_string(v);
        s += std::string(t.size() < 5 ? 5 - t.size() : 0, ' ') + t;
    }
    return s;
}

// One node of 22 characters: X and Y right-aligned in ten, then " 1".
inline std::string Node(double x, double y) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%10.3f%10.3f 1", x, y);
    return buf;
}

// Runs the body with write permission taken away from the folder, its files
// left writable by anyone, so that only the folder stands in the way. The
// tests may run as root, whom permissions do not stop: then the effective
// user is changed to nobody for the time of the body.
template <class Body> void WithReadOnlyFolder(const std::string& dir, Body body) {
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file()) ::chmod(e.path().c_str(), 0666);
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    const bool root = ::geteuid() == 0;
    if (root && ::seteuid(65534) != 0) {
        ::chmod(dir.c_str(), 0755);
        GTEST_SKIP() << "can not drop root rights";
    }
    body();
    if (root) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    ::chmod(dir.c_str(), 0755);
}

} // namespace gbx::test
