// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runner/plot_swaps.h"

#include "state/app_state.h"
#include "util/files.h"
#include "util/text.h"
#include "util/ui.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <unistd.h>

namespace gbx {

// The names are the point texts of the compositions chart's first series, indexed like the
// plot-file list. No series, a negative index or an index past the end gives an empty name.
std::string CompositionNameOf(const AppState& state, int fileIndex) {
    const auto& series = state.CmpChart.Series;
    if (series.empty() || fileIndex < 0) return std::string();
    const auto& texts = series[0].PointTexts;
    return fileIndex < int(texts.size()) ? texts[std::size_t(fileIndex)] : std::string();
}

bool IsUsableComposition(const std::string& name) {
    return !name.empty() && name != "???";
}

std::string BackupName(const std::string& plotFileName) {
    const std::size_t dot = plotFileName.find_last_of('.');
    // Only the text after the last dot is replaced: "RS02.P1" becomes "RS02.BAK", and a name with
    // no dot gets ".BAK" appended.
    return (dot == std::string::npos ? plotFileName : plotFileName.substr(0, dot)) + ".BAK";
}

bool CheckNoLeftovers(const AppState& state, Ui& ui) {
    const std::string& dir = state.Model.WorkDir;
    // One listing of the folder, names compared without regard to case.
    std::set<std::string> present;
    for (const std::string& n : ListFiles(dir))
        present.insert(UpperCase(n));
    std::string text;
    // ResolveInFolder gives the name with its case on disk for the message. The set only tells
    // that some case of it exists.
    if (present.count(UpperCase(SingleRunOriginal)))
        text += "NB! The file " + ResolveInFolder(dir, SingleRunOriginal).value_or("") +
                " is left from an interrupted run of ZORIRIR.EXE. It may hold the original of a "
                "plot file whose copy without hidden curves took its place.\n";
    std::string backups;
    const auto& list = state.Folder.PlotFileList;
    for (int i = 0; i < int(list.size()); ++i) {
        // Backups are looked for only beside plot files that can take part in a run, the same
        // files a batch run would have swapped.
        if (!IsUsableComposition(CompositionNameOf(state, i))) continue;
        const std::string bak = BackupName(list[std::size_t(i)]);
        if (present.count(UpperCase(bak)))
            backups += "  " + ResolveInFolder(dir, bak).value_or(bak) + "\n";
    }
    if (!backups.empty())
        text += "NB! Backup files are left from an interrupted batch run of ZORIRIR.EXE:\n" +
                backups +
                "Each may hold the original of the plot file of the same name, which may be a "
                "copy without hidden curves.\n";
    if (!text.empty())
        text += "Put each back under its plot file's name (or delete it after comparing the "
                "two), then run again.";
    // This message comes after the put-back instruction and is separated from the earlier text by
    // a newline only when there is earlier text.
    if (present.count(UpperCase(PreviousBatchOutputName)))
        text += std::string(text.empty() ? "" : "\n") + "NB! The file " +
                ResolveInFolder(dir, PreviousBatchOutputName).value_or(std::string()) +
                " is left from an interrupted batch run of ZORIRIR.EXE. It holds the CMP.AVG from "
                "before that run: rename it back to CMP.AVG (replacing what that run left) or "
                "delete it, then run again.";
    if (text.empty()) return true;
    // All findings go out in a single message. The false return tells the caller to stop before
    // writing anything.
    ui.message(text + " Nothing was changed.");
    return false;
}

namespace {
// The lines of bytes with their line ends (CR LF, LF or CR), as the readers count them.
std::vector<std::string_view> LinesWithEnds(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        // CR LF counts as one line end, and a lone CR or LF each end a line. "a\r\nb\rc" gives
        // "a\r\n", "b\r" and "c". Empty input gives no lines.
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = bytes.size();
        } else if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') {
            end += 2;
        } else {
            end += 1;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end;
    }
    return lines;
}
} // namespace

std::string ReduceByLineNo(std::string_view bytes, const tPlot& plot) {
    std::string out;
    out.reserve(bytes.size());
    const auto& curves = plot.Curves;
    std::size_t next = 0; // the first curve whose header is below the current line
    int owner = -1;       // the curve the current line belongs to
    const auto lines = LinesWithEnds(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = int(i) + 1;
        while (next < curves.size() && curves[next].LineNo <= lineNo)
            owner = int(next++);
        // Lines before the first header have no owner and are always kept, along with the header
        // and lines of each visible curve.
        if (owner < 0 || curves[std::size_t(owner)].Visible) out += lines[i];
    }
    return out;
}

bool KeepOriginalAs(const std::string& source, const std::string& target, std::string& error) {
    // A hard link keeps the original without copying a byte. link fails with EEXIST rather than
    // replace an existing target.
    if (::link(source.c_str(), target.c_str()) == 0) return true;
    if (errno == EEXIST) {
        error = target + " already exists";
        return false;
    }
    // Folders that hold no links (FAT disks, some network shares) get a copy.
    const auto bytes = ReadFileBytes(source);
    if (!bytes) {
        error = "can not read " + source;
        return false;
    }
    // O_EXCL gives the copy the same rule as the link: an existing target is never overwritten.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "can not create " + target + ": " + std::strerror(errno);
        return false;
    }
    const char* p = bytes->data();
    std::size_t left = bytes->size();
    bool ok = true;
    while (ok && left > 0) {
        const ssize_t w = ::write(fd, p, left);
        // A write interrupted by a signal is retried. A write of zero bytes counts as failure so
        // the loop cannot spin forever.
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0)
            ok = false;
        else
            p += w, left -= std::size_t(w);
    }
    // fsync and close run even after a failed write so the descriptor is always closed; ok is true
    // only if every step succeeded.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        error = "can not write " + target + ": " + std::strerror(errno);
        ::unlink(target.c_str());
    }
    return ok;
}

bool ReplaceWith(const std::string& path, std::string_view bytes, std::string& error) {
    // The plot file's own entry is replaced, a link too: its original is kept
    // under the second name and comes back by a rename.
    return ReplaceEntryAtomic(path, bytes, error);
}

bool PutBack(const std::string& original, const std::string& plotPath, std::string& error) {
    // rename replaces the plot file's entry in one step, so the plot file is never absent under
    // its own name.
    if (std::rename(original.c_str(), plotPath.c_str()) == 0) return true;
    error = "can not rename " + original + " to " + plotPath + ": " + std::strerror(errno);
    return false;
}

} // namespace gbx
