// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the comments file through ReadComments and WriteComments. The input is
// the folder's COMMENTS.DAT; after reading it, the comments of the three
// listed files are edited (one set, one beginning with "*", one cleared) and
// saved. The saved file must hold the new comment of each listed file on
// every line naming it, no empty or "*" comment, the other files' lines as
// they were; read back it gives the saved comments, and saving again changes
// nothing.
#include "fuzz_support.h"

#include "averages/comments_file.h"
#include "util/name_index.h"
#include "util/text.h"

using namespace gbx;
using namespace gbx::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TempFolder& folder = Folder();
    const std::string_view input = AsBytes(data, size);
    folder.Remove("Comments.dat");
    folder.Write("COMMENTS.DAT", input);

    AppState state;
    state.Model.WorkDir = folder.Path();
    FolderData& f = state.Folder;
    f.PlotFileList = {"A.P1", "b.p1", "C.P1"};
    f.FileComments.assign(3, std::string());
    ReadComments(state.Folder, state.Model.WorkDir);
    Check(f.FileComments.size() == 3, "one comment per listed file");
    for (const std::string& c : f.FileComments)
        Check(c == Trim(c) && c.find_first_of("\r\n") == std::string::npos,
              "comments are trimmed single lines");

    f.FileComments = {"edited", "*not saved", ""};
    ScriptedUi ui = YesUi();
    Check(WriteComments(state.Folder, state.Model.WorkDir, ui), "the comments are saved");
    Check(ui.Messages.empty(), "no message for a writable folder");
    const auto saved = ReadFileBytes(folder.Path("COMMENTS.DAT"));
    const NameIndex names(f.PlotFileList);
    std::vector<std::string> others, othersBefore;
    bool aWritten = false;
    const std::string savedText = saved.value_or("");
    for (std::string_view line : SplitLines(savedText)) {
        const std::size_t eq = line.find('=');
        Check(eq != std::string_view::npos, "every saved line has a name and a comment");
        const std::string_view comment = TrimView(line.substr(eq + 1));
        Check(!comment.empty() && comment[0] != '*', "no empty or starred comment is saved");
        const int i = names.Find(TrimView(line.substr(0, eq)));
        Check(i <= 0, "only A of the listed files has a saved comment");
        if (i == 0) {
            Check(comment == "edited", "a listed file's line has its new comment");
            aWritten = true;
        } else {
            others.emplace_back(line);
        }
    }
    Check(aWritten, "the edited comment is saved");
    for (std::string_view line : SplitLines(input)) {
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view name = TrimView(line.substr(0, eq));
        const std::string_view comment = TrimView(line.substr(eq + 1));
        if (names.Find(name) < 0 && !comment.empty() && comment[0] != '*')
            othersBefore.push_back(std::string(name) + "=" + std::string(comment));
    }
    Check(others == othersBefore, "the comments of other files are kept in their order");

    AppState again;
    again.Model.WorkDir = folder.Path();
    again.Folder.PlotFileList = f.PlotFileList;
    again.Folder.FileComments.assign(3, std::string());
    ReadComments(again.Folder, again.Model.WorkDir);
    Check(again.Folder.FileComments == std::vector<std::string>{"edited", "", ""},
          "the saved comments read back");
    again.Folder.FileComments = f.FileComments;
    Check(WriteComments(again.Folder, again.Model.WorkDir, ui), "saved again");
    Check(ReadFileBytes(folder.Path("COMMENTS.DAT")) == saved, "saving again changes nothing");
    return 0;
}
