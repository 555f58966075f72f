// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "util/files.h"
#include "util/numbers.h"
#include "util/text.h"
#include "util/ui.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <random>
#include <sys/stat.h>

using namespace gbx;

// SplitField cuts at the first separator, trims spaces from both pieces, puts the first in field
// and leaves the rest in s; with no separator the whole trimmed text is the field and the rest is
// empty.
TEST(SplitField, TakesOneTrimmedFieldOffTheFront) {
    struct Case {
        std::string s;
        char sep;
        std::string field, rest;
    };
    // For "a , b" the spaces on both sides of the comma go, giving "a" and "b"; a leading
    // separator, as in ",x", gives an empty field, and empty input leaves both empty.
    for (const Case& c :
         {Case{"a , b", ',', "a", "b"}, Case{"  whole text ", ',', "whole text", ""},
          Case{"1\t2\t3", '\t', "1", "2\t3"}, Case{",x", ',', "", "x"}, Case{"", ',', "", ""}}) {
        std::string s = c.s, field;
        // s is changed in place, so after the call it holds only what follows the separator.
        SplitField(s, c.sep, field);
        EXPECT_EQ(field, c.field) << c.s;
        EXPECT_EQ(s, c.rest) << c.s;
    }
}

// The cases fix how line ends combine: a run of CRs right before an LF is one line end, a lone CR
// or lone LF is one each, and a last line end adds no empty line.
TEST(SplitLines, EveryLineEndAndALastLineWithoutOne) {
    struct Case {
        std::string_view bytes;
        std::vector<std::string_view> lines;
    };
    for (const Case& c : std::vector<Case>{
             {"", {}},
             {"a\r\nb\r\n", {"a", "b"}},
             {"a\nb", {"a", "b"}},
             {"a\rb\r", {"a", "b"}},
             {"\r\r\n\n", {"", ""}},         // CRs right before an LF end the line with it
             {"a\r\r\nb\r\r\n", {"a", "b"}}, // a file converted twice from DOS text
             {"a\r\r\r\nb", {"a", "b"}},
             {"a\r\rb", {"a", "", "b"}}, // CRs without LF: one line end each
             {"a\n\rb", {"a", "", "b"}},
             {"a\n\r\nb", {"a", "", "b"}},
             {"x\r\n\r\ny", {"x", "", "y"}},
         })
        EXPECT_EQ(SplitLines(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

// Leading spaces are accepted but trailing ones are not, and a leading plus sign is allowed; any
// text beyond the number rejects the whole field.
TEST(Numbers, ParsesWholeFieldsOnly) {
    EXPECT_EQ(ParseInt("   12"), 12);
    EXPECT_EQ(ParseInt("-3"), -3);
    EXPECT_EQ(ParseInt("+7"), 7);
    // The twenty-digit value is too large for a 64-bit integer, so overflow must give no value
    // rather than a clipped one.
    for (const char* bad : {"", "   ", "12 ", "1x", "1.0", "--1", "99999999999999999999"})
        EXPECT_FALSE(ParseInt(bad)) << bad;
    EXPECT_EQ(ParseDouble("  600.125"), 600.125);
    EXPECT_EQ(ParseDouble("-1.5e3"), -1500);
    EXPECT_EQ(ParseDouble(".5"), 0.5);
    EXPECT_EQ(ParseDouble("7."), 7);
    // Words such as inf and nan, hex, a decimal comma, an exponent without digits before it and an
    // out-of-range exponent all give no value.
    for (const char* bad : {"", "1,5", "1.5 ", "inf", "nan", "0x10", "1e999", "e5"})
        EXPECT_FALSE(ParseDouble(bad)) << bad;
}

TEST(Numbers, ShortDecimalsReadAsFromCharsReadsThem) {
    // Short plain decimals take a quicker road than other forms; both must
    // give the correctly rounded value.
    std::mt19937_64 rng(11);
    // The fixed seed makes every run build the same 200000 strings, so a failing one shows up
    // again.
    for (int i = 0; i < 200000; ++i) {
        // Up to 17 digits; point runs from -1 to digits, where -1 never matches d and so gives no
        // point, 0 gives a leading point like ".5", and digits puts it at the end like "7.".
        const int digits = 1 + int(rng() % 17), point = int(rng() % (digits + 2)) - 1;
        std::string text;
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += char('0' + rng() % 10);
        }
        if (point == digits) text += '.';
        double expected = 0;
        // std::from_chars in its general format serves as the reference for the nearest double to
        // the text.
        std::from_chars(text.data(), text.data() + text.size(), expected);
        // ASSERT stops at the first mismatch instead of reporting thousands; the negated text
        // checks that the sign is applied without changing the rounding.
        ASSERT_EQ(ParseDouble(text), expected) << text;
        ASSERT_EQ(ParseDouble("-" + text), -expected) << text;
    }
}

// A 0 in the pattern is a digit always shown and # one shown only when not zero, so 612.3 with
// "0.00##" gives "612.30" while 612.34567 is rounded at the fourth decimal to "612.3457".
TEST(Numbers, DisplayPatterns) {
    struct Case {
        double v;
        const char* pattern;
        const char* text;
    };
    // The double 2.675 lies slightly below 2.675, yet "2.68" is expected, as are halves rounded
    // away from zero (0.125 to "0.13"), no minus sign on a value that rounds to zero, and 9.99999
    // carrying into "10.0000".
    for (const Case& c :
         {Case{612.34567, "0.00##", "612.3457"}, Case{612.3, "0.00##", "612.30"},
          Case{0.125, "0.00", "0.13"}, Case{-0.125, "0.00", "-0.13"}, Case{2.675, "0.00", "2.68"},
          Case{-0.001, "0.00", "0.00"}, Case{5.0, "0.0#", "5.0"}, Case{5.456, "0.0#", "5.46"},
          Case{0.75f, "0.000", "0.750"}, Case{0.1f, "0.000", "0.100"},
          Case{600, "###0.####", "600"}, Case{0.5, "###0.####", "0.5"},
          Case{1e-5, "###0.####", "0"}, Case{123456789.5, "0.00", "123456789.50"},
          Case{9.99999, "0.0000", "10.0000"}, Case{0.00004, "0.0000", "0.0000"},
          Case{1e-7, "0.00##", "0.00"}}) {
        EXPECT_EQ(FormatNumber(c.v, c.pattern), c.text) << c.v << " " << c.pattern;
    }
}

// Bytes 0x80 to 0x9F of Windows-1252 stand for characters such as the euro sign and the en dash,
// so they must not be read as Latin-1 control codes.
TEST(Text, Windows1252RoundTripsThroughUtf8) {
    const std::string bytes = "T(\xB0"
                              "C) \x80 \x96 \xE9";
    EXPECT_EQ(Cp1252ToUtf8(bytes), "T(\u00B0C) \u20AC \u2013 \u00E9");
    // The conversion back gives the exact original bytes, and a character with no Windows-1252
    // byte becomes "?".
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(bytes)), bytes);
    EXPECT_EQ(Utf8ToCp1252("\u4E2D"), "?");
}

TEST(Text, LongTextIsCutForShowing) {
    EXPECT_EQ(FileExcerpt("short"), "short");
    // With a limit of 10, the first ten characters are kept and "..." added; the next case shows
    // the excerpt is also turned from Windows-1252 into UTF-8.
    EXPECT_EQ(FileExcerpt(std::string(100, 'x'), 10), std::string(10, 'x') + "...");
    EXPECT_EQ(FileExcerpt("\xB0"
                          "C",
                          10),
              "\u00B0C");
    const std::string longLine(5000, 'y');
    // A line over the limit keeps its first 100 characters and gets a note of the dropped count,
    // 5000 - 100 = 4900; other lines and the CR LF ends stay as they were.
    EXPECT_EQ(CutLongLines("a\r\n" + longLine + "\r\nb", 100),
              "a\r\n" + std::string(100, 'y') + " [... 4900 more characters]\r\nb");
    // With a limit of 1, "bc" keeps "b" and drops one character, so the note uses the singular.
    EXPECT_EQ(CutLongLines("a\nbc\n", 1), "a\nb [... 1 more character]\n");
    EXPECT_EQ(CutLongLines("", 10), "");
}

// A name read from inside a file is reduced to its last component and matched against the folder's
// files without regard to case, so drive letters and ".." steps cannot lead out of the folder.
TEST(Files, NamesFromInsideFilesStayInTheFolderAndIgnoreCase) {
    test::ScratchDir dir;
    dir.write("RS01.CMP", "x");
    EXPECT_EQ(ResolveInFolder(dir.path(), "rs01.cmp"), dir.path() + "/RS01.CMP");
    EXPECT_EQ(ResolveInFolder(dir.path(), "C:\\GBX\\..\\RS01.CMP"), dir.path() + "/RS01.CMP");
    EXPECT_EQ(ResolveInFolder(dir.path(), "../../etc/RS01.CMP"), dir.path() + "/RS01.CMP");
    // A name with nothing left after its last separator, or only "..", resolves to nothing.
    EXPECT_FALSE(ResolveInFolder(dir.path(), "../"));
    EXPECT_FALSE(ResolveInFolder(dir.path(), ".."));
    // Slash, backslash and colon all end a component here.
    EXPECT_EQ(LastComponent("a/b\\c:d.cmp"), "d.cmp");
}

TEST(Files, AtomicRewriteReplacesWholeOrNothing) {
    test::ScratchDir dir;
    const std::string path = dir.write("Comments.dat", "old");
    ASSERT_TRUE(WriteFileAtomic(path, "new\r\ncontent"));
    EXPECT_EQ(ReadFileBytes(path), "new\r\ncontent");
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(dir.path() + "/missing/sub/file", "x", &error));
    EXPECT_FALSE(error.empty());
    // Listing the folder afterwards shows that the failed write left no temporary file behind.
    EXPECT_EQ(ListFiles(dir.path()), std::vector<std::string>{"Comments.dat"}); // no leftovers
}

TEST(Files, OnlyRegularFilesAreReadAndWithinTheirLimit) {
    test::ScratchDir dir;
    const std::string fifo = dir.path() + "/fifo.P1";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string big = dir.write("big.gbxs", "{}");
    // Growing the file to one byte over the limit makes it sparse, so the test does not write the
    // whole size to disk.
    std::filesystem::resize_file(big, SessionFileLimit.Bytes + 1); // sparse
    const std::string link = dir.path() + "/zero.P1";
    // The link is followed, so the reason names the device at its far end; reading it would
    // otherwise never reach an end.
    std::filesystem::create_symlink("/dev/zero", link);
    struct Case {
        std::string Path;
        SizeLimit Limit;
        std::string Reason;
    };
    for (const Case& c :
         {Case{fifo, NoSizeLimit, "a FIFO (named pipe), not a regular file"},
          Case{dir.path(), NoSizeLimit, "a folder, not a regular file"},
          Case{link, NoSizeLimit, "a character device, not a regular file"},
          Case{big, SessionFileLimit, "larger than the 64 MB limit of a session file"},
          Case{dir.path() + "/none", NoSizeLimit, "No such file or directory"}}) {
        const FileBytes r = ReadRegularFile(c.Path, c.Limit); // a FIFO would block here
        EXPECT_FALSE(r.Bytes) << c.Path;
        EXPECT_EQ(r.Reason, c.Reason) << c.Path;
    }
    // Without a limit the same oversized file is read in full, and ReadFilePrefix reads only the
    // bytes asked for.
    EXPECT_EQ(ReadRegularFile(big).Bytes->size(), SessionFileLimit.Bytes + 1); // plot files: none
    EXPECT_EQ(ReadFilePrefix(big, 2), "{}");
}

TEST(Files, AStaleTemporaryOfTheTargetGoesWhenTheTargetIsNextWritten) {
    test::ScratchDir dir;
    const std::string target = dir.write("o.tvl", "old");
    const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // Ours and old; ours but still being written by another run; another
    // file's; not of our pattern.
    for (const char* name : {".o.tvl.Ab3xY9", ".o.tvl.fresh1", ".p.tvl.Ab3xY9", ".o.tvl.bak"}) {
        dir.write(name, "left");
        // Every name but the fresh one is set an hour back, so only the fresh one looks like a
        // temporary file still in use.
        if (std::string(name) != ".o.tvl.fresh1")
            std::filesystem::last_write_time(dir.path() + "/" + name, hourAgo);
    }
    ASSERT_TRUE(WriteFileAtomic(target, "new"));
    std::vector<std::string> left = ListFiles(dir.path());
    // Directory order is not fixed, so the names are sorted before being compared.
    std::sort(left.begin(), left.end());
    // Only ".o.tvl.Ab3xY9" is gone: it is old and matches the target's name; the fresh one, the
    // other target's and the ".bak" name stay.
    EXPECT_EQ(left,
              (std::vector<std::string>{".o.tvl.bak", ".o.tvl.fresh1", ".p.tvl.Ab3xY9", "o.tvl"}));
}

TEST(Files, FailedWritesSayWhichFileAndWhy) {
    test::ScratchDir dir;
    std::filesystem::create_directory(dir.path() + "/folder.txt");
    const WriteResult inTheWay = ReplaceFile(dir.path() + "/folder.txt", "x");
    // The error names the path and gives the reason after "could not be written:".
    EXPECT_EQ(inTheWay.Error,
              dir.path() + "/folder.txt could not be written: a folder, not a regular file");
    const WriteResult noFolder = ReplaceFile(dir.path() + "/none/o.txt", "x");
    EXPECT_EQ(noFolder.Error, dir.path() +
                                  "/none/o.txt could not be written: No such file or "
                                  "directory (no temporary file could be made in " +
                                  dir.path() + "/none)");
    // Reason holds the same text as Error without the path and its lead-in, so callers can build
    // their own message.
    EXPECT_EQ(noFolder.Reason, "No such file or directory (no temporary file could be made in " +
                                   dir.path() + "/none)");
}

namespace {
// lstat examines the link itself rather than the file it points to.
bool IsLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    // The mask keeps the permission bits and setuid, setgid and sticky, dropping the file type; if
    // stat fails the zeroed struct gives 0.
    return st.st_mode & 07777;
}
// The names in a folder that are not the given ones (temporary files left behind).
std::vector<std::string> Others(const std::string& dir, std::vector<std::string> known) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if (std::find(known.begin(), known.end(), n) == known.end()) out.push_back(n);
    }
    return out;
}
} // namespace

TEST(Files, ReadOnlyFilesAreRefusedEvenForTheSuperuser) {
    // The permission bits decide, also for root, whom the system lets write anything.
    test::ScratchDir dir;
    const std::string path = dir.write("Simple.AVG", "old");
    ::chmod(path.c_str(), 0444);
    // ReplaceFile refuses with a ReadOnly status, and the read shortly after shows the old content
    // untouched.
    const WriteResult r = ReplaceFile(path, "new");
    EXPECT_EQ(r.Status, WriteStatus::ReadOnly);
    EXPECT_EQ(r.Error, path + " could not be written: it is read-only");
    EXPECT_EQ(WriteFailureMessage(r), r.Error);
    EXPECT_EQ(ReadOnlyRefusal(path), r.Error);
    EXPECT_EQ(ReadFileBytes(path), "old");
    // Deleting is refused in the same way, with "deleted" in place of "written", and the file
    // stays.
    const WriteResult removed = RemoveFile(path);
    EXPECT_EQ(removed.Error, path + " could not be deleted: it is read-only");
    EXPECT_TRUE(IsRegularFile(path));
    EXPECT_EQ(Others(dir.path(), {"Simple.AVG"}), std::vector<std::string>{});

    // A writable file keeps its permissions; a new one gets the usual ones.
    ::chmod(path.c_str(), 0640);
    EXPECT_FALSE(ReadOnlyRefusal(path));
    ASSERT_TRUE(ReplaceFile(path, "new").Ok());
    EXPECT_EQ(ReadFileBytes(path), "new");
    // Rewriting keeps the file's own mode 0640 instead of giving it the mode a new file would get.
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_TRUE(RemoveFile(path).Ok());
    EXPECT_FALSE(IsRegularFile(path));
    EXPECT_TRUE(RemoveFile(path).Ok()) << "nothing to delete counts as deleted";
}

TEST(Files, LinksAreFollowedAndStayLinks) {
    struct Case {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Links; // link name -> where it points
        const char* Target;                                     // in the other folder
        bool TargetExists;
    };
    // The second case links Comments.dat to hop.dat by a relative name inside the work folder, and
    // hop.dat in turn points to real.dat elsewhere; the third points to a file that does not exist
    // yet.
    const Case cases[] = {
        {"a link to a file elsewhere", {{"Comments.dat", "@/real.dat"}}, "real.dat", true},
        {"a relative link through another link",
         {{"Comments.dat", "hop.dat"}, {"hop.dat", "@/real.dat"}},
         "real.dat",
         true},
        {"a link to a file not made yet", {{"Comments.dat", "@/new.dat"}}, "new.dat", false},
    };
    for (const Case& c : cases) {
        test::ScratchDir work, elsewhere;
        if (c.TargetExists) elsewhere.write(c.Target, "old");
        std::vector<std::string> names;
        for (const auto& [name, to] : c.Links) {
            // A leading "@" stands for the other scratch folder; any other target is written into
            // the link as it stands, so it is resolved relative to the link's own folder.
            const std::string dest = to[0] == '@' ? elsewhere.path() + to.substr(1) : to;
            ASSERT_EQ(::symlink(dest.c_str(), JoinPath(work.path(), name).c_str()), 0);
            names.push_back(name);
        }
        const std::string link = JoinPath(work.path(), "Comments.dat");
        const std::string target = JoinPath(elsewhere.path(), c.Target);
        // The chain is followed to its last file, also when that file is not there yet.
        EXPECT_EQ(WriteTargetOf(link), target) << c.Name;
        ASSERT_TRUE(ReplaceFile(link, "A.P1=new\r\n").Ok()) << c.Name;
        EXPECT_EQ(ReadFileBytes(target), "A.P1=new\r\n") << c.Name;
        // Writing through the link changes the file at the far end; the link remains a link, and
        // neither folder is left with a temporary file.
        EXPECT_TRUE(IsLink(link)) << c.Name;
        EXPECT_EQ(Others(work.path(), names), std::vector<std::string>{}) << c.Name;
        EXPECT_EQ(Others(elsewhere.path(), {c.Target}), std::vector<std::string>{}) << c.Name;

        // Read-only at the far end: refused, naming both.
        ::chmod(target.c_str(), 0444);
        const WriteResult r = ReplaceFile(link, "x");
        // The refusal names both the link and the read-only file it leads to.
        EXPECT_EQ(r.Error,
                  link + " could not be written: it is read-only (it is a link to " + target + ")")
            << c.Name;
        EXPECT_EQ(ReadFileBytes(target), "A.P1=new\r\n") << c.Name;
        ::chmod(target.c_str(), 0644);

        // Deleting through a link deletes the file it leads to; the link stays.
        EXPECT_TRUE(RemoveFile(link).Ok()) << c.Name;
        EXPECT_FALSE(IsRegularFile(target)) << c.Name;
        // Deleting through the link removes the file it leads to but keeps the link itself.
        EXPECT_TRUE(IsLink(link)) << c.Name;
    }

    test::ScratchDir dir;
    const std::string a = JoinPath(dir.path(), "a"), b = JoinPath(dir.path(), "b");
    ASSERT_EQ(::symlink(b.c_str(), a.c_str()), 0);
    ASSERT_EQ(::symlink(a.c_str(), b.c_str()), 0);
    // Two links pointing at each other never reach a file, so no write target exists and
    // ReplaceFile fails, leaving both links as they were.
    EXPECT_FALSE(WriteTargetOf(a));
    EXPECT_EQ(ReplaceFile(a, "x").Status, WriteStatus::Failed);
    EXPECT_TRUE(IsLink(a) && IsLink(b));
}

TEST(Files, TheSwapOfAPlotFileReplacesTheEntryItself) {
    // While the package runs, a plot file's entry is replaced and its original
    // kept under a second name: a link must not lead the copy into the original.
    test::ScratchDir work, elsewhere;
    const std::string original = elsewhere.write("R1.P1", "original");
    ::chmod(original.c_str(), 0444);
    const std::string plot = JoinPath(work.path(), "R1.P1");
    ASSERT_EQ(::symlink(original.c_str(), plot.c_str()), 0);
    std::string error;
    // This succeeds although the linked file is read-only, because only the folder entry is
    // replaced.
    ASSERT_TRUE(ReplaceEntryAtomic(plot, "reduced", error)) << error;
    // The entry becomes a regular file holding the new text, and the file the link led to keeps
    // its content.
    EXPECT_FALSE(IsLink(plot));
    EXPECT_EQ(ReadFileBytes(plot), "reduced");
    EXPECT_EQ(ReadFileBytes(original), "original");
}

// A message box's icon follows how its text begins.
TEST(KindOfMessage, ErrorsAndWarningsByTheirFirstWord) {
    using gbx::MessageKind;
    // "Error" opening the text, with a colon or a space after it, gives an error; "NB!" and
    // "Sorry" give a warning; anything else is information, even with "error" later in the text.
    const std::pair<const char*, MessageKind> cases[] = {
        {"Error: can not open file X", MessageKind::Error},
        {"Error in GBX_View.ini: value", MessageKind::Error},
        {"NB! No plot is loaded", MessageKind::Warning},
        {"Sorry, length of the path", MessageKind::Warning},
        {"9 plot files processed!", MessageKind::Information},
        {"The error is small", MessageKind::Information},
    };
    for (const auto& [text, kind] : cases)
        EXPECT_EQ(gbx::KindOfMessage(text), kind) << text;
}
