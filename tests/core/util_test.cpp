#include "util/files.h"
#include "util/numbers.h"
#include "util/text.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>

using namespace gbx;

TEST(SplitField, TakesOneTrimmedFieldOffTheFront) {
    struct Case {
        std::string s;
        char sep;
        std::string field, rest;
    };
    for (const Case& c :
         {Case{"a , b", ',', "a", "b"}, Case{"  whole text ", ',', "whole text", ""},
          Case{"1\t2\t3", '\t', "1", "2\t3"}, Case{",x", ',', "", "x"}, Case{"", ',', "", ""}}) {
        std::string s = c.s, field;
        SplitField(s, c.sep, field);
        EXPECT_EQ(field, c.field) << c.s;
        EXPECT_EQ(s, c.rest) << c.s;
    }
}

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

TEST(Numbers, ParsesWholeFieldsOnly) {
    EXPECT_EQ(ParseInt("   12"), 12);
    EXPECT_EQ(ParseInt("-3"), -3);
    EXPECT_EQ(ParseInt("+7"), 7);
    for (const char* bad : {"", "   ", "12 ", "1x", "1.0", "--1", "99999999999999999999"})
        EXPECT_FALSE(ParseInt(bad)) << bad;
    EXPECT_EQ(ParseDouble("  600.125"), 600.125);
    EXPECT_EQ(ParseDouble("-1.5e3"), -1500);
    EXPECT_EQ(ParseDouble(".5"), 0.5);
    EXPECT_EQ(ParseDouble("7."), 7);
    for (const char* bad : {"", "1,5", "1.5 ", "inf", "nan", "0x10", "1e999", "e5"})
        EXPECT_FALSE(ParseDouble(bad)) << bad;
}

TEST(Numbers, ShortDecimalsReadAsFromCharsReadsThem) {
    // Short plain decimals take a quicker road than other forms; both must
    // give the correctly rounded value.
    std::mt19937_64 rng(11);
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + int(rng() % 17), point = int(rng() % (digits + 2)) - 1;
        std::string text;
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += char('0' + rng() % 10);
        }
        if (point == digits) text += '.';
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(ParseDouble(text), expected) << text;
        ASSERT_EQ(ParseDouble("-" + text), -expected) << text;
    }
}

TEST(Numbers, DisplayPatterns) {
    struct Case {
        double v;
        const char* pattern;
        const char* text;
    };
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

TEST(Text, Windows1252RoundTripsThroughUtf8) {
    const std::string bytes = "T(\xB0"
                              "C) \x80 \x96 \xE9";
    EXPECT_EQ(Cp1252ToUtf8(bytes), "T(\u00B0C) \u20AC \u2013 \u00E9");
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(bytes)), bytes);
    EXPECT_EQ(Utf8ToCp1252("\u4E2D"), "?");
}

TEST(Text, LongTextIsCutForShowing) {
    EXPECT_EQ(FileExcerpt("short"), "short");
    EXPECT_EQ(FileExcerpt(std::string(100, 'x'), 10), std::string(10, 'x') + "...");
    EXPECT_EQ(FileExcerpt("\xB0"
                          "C",
                          10),
              "\u00B0C");
    const std::string longLine(5000, 'y');
    EXPECT_EQ(CutLongLines("a\r\n" + longLine + "\r\nb", 100),
              "a\r\n" + std::string(100, 'y') + " [... 4900 more characters]\r\nb");
    EXPECT_EQ(CutLongLines("a\nbc\n", 1), "a\nb [... 1 more character]\n");
    EXPECT_EQ(CutLongLines("", 10), "");
}

TEST(Files, NamesFromInsideFilesStayInTheFolderAndIgnoreCase) {
    test::ScratchDir dir;
    dir.write("RS01.CMP", "x");
    EXPECT_EQ(ResolveInFolder(dir.path(), "rs01.cmp"), dir.path() + "/RS01.CMP");
    EXPECT_EQ(ResolveInFolder(dir.path(), "C:\\GBX\\..\\RS01.CMP"), dir.path() + "/RS01.CMP");
    EXPECT_EQ(ResolveInFolder(dir.path(), "../../etc/RS01.CMP"), dir.path() + "/RS01.CMP");
    EXPECT_FALSE(ResolveInFolder(dir.path(), "../"));
    EXPECT_FALSE(ResolveInFolder(dir.path(), ".."));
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
    EXPECT_EQ(ListFiles(dir.path()), std::vector<std::string>{"Comments.dat"}); // no leftovers
}
