// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "config/replace_file.h"
#include "config/settings.h"
#include "config/settings_file.h"
#include "model/plot_model.h"
#include "test_support.h"
#include "util/dates.h"
#include "util/files.h"
#include "util/scripted_ui.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <sys/stat.h>

using namespace gbx;
using gbx::test::Crlf;
using namespace std::string_literals;

namespace {

// One colour that differs from the fill colour keeps NormalizeSettings quiet.
struct Parsed {
    Settings S;
    std::vector<std::string> Messages;
};
// Every case thus starts with ColorList {0}: an unknown key leaves it at {0}, and Color=12a makes
// it {0, 12}. Settings are default-constructed for each call, and all messages are collected.
Parsed Parse(const std::string& text) {
    Parsed p;
    ScriptedUi ui;
    ParseSettings("Color=0\r\n" + text, p.S, ui);
    p.Messages = ui.Messages;
    return p;
}

// The exact report for a value that could not be read fully: the key in upper case as the parser
// shows it, and the value as written after '=', trailing blanks included, e.g. "14 ".
std::string BadValue(const std::string& key, const std::string& value) {
    return "Error in GBX_View.ini, variable " + key + ": " + value;
}

// Messages is the whole expected list and is compared exactly, so an empty list means the line
// must parse without any report.
struct LineCase {
    const char* Name;
    std::string Text;
    std::function<void(const Settings&)> Check;
    std::vector<std::string> Messages;
};

} // namespace

TEST(ParseSettings, LinesAndValueKinds) {
    // Bytes wrap modulo 256 (300 gives 44, -1 gives 255). Leading digits are kept and any rest is
    // reported, and no digits gives 0. An integer beyond 32 bits, or a bool value of 1 or empty,
    // is reported and keeps the value it had (CurrentTDB -1, Bar2kbar and ShowAVG true). A bool
    // starting with N, even "nonsense", is false with no report.
    const LineCase cases[] = {
        {"lower-case key with blanks around it and after =",
         "  titlessize  = 14",
         [](const Settings& s) { EXPECT_EQ(s.TitlesSize, 14); },
         {}},
        {"blank after the number: digits kept, reported",
         "titlessize = 14 ",
         [](const Settings& s) { EXPECT_EQ(s.TitlesSize, 14); },
         {BadValue("TITLESSIZE", "14 ")}},
        {"letters: no digits gives 0",
         "LabelsSize=x9",
         [](const Settings& s) { EXPECT_EQ(s.LabelsSize, 0); },
         {BadValue("LABELSSIZE", "x9")}},
        {"empty number",
         "LabelsSize=",
         [](const Settings& s) { EXPECT_EQ(s.LabelsSize, 0); },
         {BadValue("LABELSSIZE", "")}},
        {"byte keeps the value modulo 256",
         "TitlesSize=300",
         [](const Settings& s) { EXPECT_EQ(s.TitlesSize, 44); },
         {}},
        {"negative byte", "CUPeriod=-1", [](const Settings& s) { EXPECT_EQ(s.CUPeriod, 255); }, {}},
        {"integer with sign",
         "CMPScale=-250",
         [](const Settings& s) { EXPECT_EQ(s.CMPScale, -250); },
         {}},
        {"smallest integer",
         "CurrentTDB=-2147483648",
         [](const Settings& s) { EXPECT_EQ(s.CurrentTDB, INT32_MIN); },
         {}},
        {"integer beyond 32 bits left unchanged",
         "CurrentTDB=2147483648",
         [](const Settings& s) { EXPECT_EQ(s.CurrentTDB, -1); },
         {BadValue("CURRENTTDB", "2147483648")}},
        {"colour as a signed number",
         "PenColor=-1",
         [](const Settings& s) { EXPECT_EQ(s.PenColor, 0xFFFFFFFFu); },
         {}},
        {"bool Yes yes Y",
         "ShowLegend=Yes\nMajorGrid=yes\nMinorGrid=Y",
         [](const Settings& s) {
             // Yes, yes and Y all read true: only the first letter counts, whether upper or lower
             // case.
             EXPECT_TRUE(s.ShowLegend);
             EXPECT_TRUE(s.MajorGrid);
             EXPECT_TRUE(s.MinorGrid);
         },
         {}},
        {"bool: the first letter decides",
         "Bar2kbar=  nonsense",
         [](const Settings& s) { EXPECT_FALSE(s.Bar2kbar); },
         {}},
        {"bool 1 reported and unchanged",
         "Bar2kbar=1",
         [](const Settings& s) { EXPECT_TRUE(s.Bar2kbar); },
         {BadValue("BAR2KBAR", "1")}},
        {"empty bool reported and unchanged",
         "ShowAVG=",
         [](const Settings& s) { EXPECT_TRUE(s.ShowAVG); },
         {BadValue("SHOWAVG", "")}},
        {"text trimmed at both ends",
         "GBXDir=  /opt/gbx dir  ",
         [](const Settings& s) { EXPECT_EQ(s.GBXDir, "/opt/gbx dir"); },
         {}},
        {"the value runs from the first =",
         "DOSBox=/a=b",
         [](const Settings& s) { EXPECT_EQ(s.DOSBox, "/a=b"); },
         {}},
        {"repeated scalar overwrites",
         "LinesWidth=3\nLinesWidth=2",
         [](const Settings& s) { EXPECT_EQ(s.LinesWidth, 2); },
         {}},
        {"repeated list key appends, bare LF and CR line ends",
         "PlotPath=/a\nPlotPath= /b \r",
         [](const Settings& s) {
             // Values are trimmed, and a bare LF and a lone CR each end a line, so /b comes
             // through with no blanks and no CR.
             EXPECT_EQ(s.PlotPaths, (std::vector<std::string>{"/a", "/b"}));
         },
         {}},
        {"line without = skipped, unknown key reported in upper case",
         "\nsome text\n Colour = 5\n",
         [](const Settings& s) { EXPECT_EQ(s.ColorList, std::vector<TColor>{0}); },
         {"Unknown variable in GBX_View.ini: COLOUR"}},
        {"Windows-1252 key shown as UTF-8",
         "Gr\xf6\xdf"
         "e=1",
         [](const Settings&) {},
         {"Unknown variable in GBX_View.ini: GR\xc3\xb6\xc3\x9f"
          "E"}},
        {"bad colour entry is still appended",
         "Color=12a",
         [](const Settings& s) {
             // 12a is reported, but its digits are still appended after the Color=0 that Parse
             // puts first.
             EXPECT_EQ(s.ColorList, (std::vector<TColor>{0, 12}));
         },
         {BadValue("COLOR", "12a")}},
        {"TDB cut to 12, SLN defaults to ?",
         "TDB=ABCDEFGHIJKLMNOP.TDB\nTDB=B.TDB\nSLN= S.SLN ",
         [](const Settings& s) {
             // The first TDB name is cut to 12 characters and, with no SLN line after it, gets
             // "?"; an SLN line pairs with the TDB just before it and is trimmed.
             ASSERT_EQ(s.Databases.size(), 2u);
             EXPECT_EQ(s.Databases[0].TDB, "ABCDEFGHIJKL");
             EXPECT_EQ(s.Databases[0].SLN, "?");
             EXPECT_EQ(s.Databases[1].SLN, "S.SLN");
         },
         {}},
        {"SLN before any TDB",
         "SLN= LATE.SLN\nTDB=A",
         [](const Settings& s) { EXPECT_EQ(s.Databases[0].SLN, "?"); },
         {"Error in GBX_View.ini: SLN-file LATE.SLN is specified before any of TDB-files"}},
        {"Cfc before any Phase",
         "cfc=Alm;Yes",
         [](const Settings& s) { EXPECT_TRUE(s.PhaseDefs.empty()); },
         {"Error in GBX_View.ini: variable CFC appeared before phase definition"}},
        {"dTRanges pairs, colours and unused flags",
         "dTRanges= 10 255   50 16711680 ",
         [](const Settings& s) {
             // The value is read as limit and colour pairs: 10 with 255, and 50 with 16711680; no
             // range starts out shown.
             EXPECT_EQ(s.DTRangeLimits, (std::vector<int>{10, 50}));
             ASSERT_EQ(s.DTRangeColors.size(), 2u);
             EXPECT_EQ(s.DTRangeColors[1].Color, 16711680u);
             EXPECT_EQ(s.DTRangeColors[0].Gray, 0xFFFFFFu);
             EXPECT_EQ(s.DTRangeColors[1].Gray, 0u);
             EXPECT_EQ(s.DTRangeShown, (std::vector<bool>{false, false}));
         },
         {}},
        {"dTRanges without the last colour",
         "dTRanges=10 255 20",
         [](const Settings& s) {
             // With three numbers the second range has a limit but no colour; its colour stays 0,
             // and the missing number is reported with an empty value.
             EXPECT_EQ(s.DTRangeLimits, (std::vector<int>{10, 20}));
             EXPECT_EQ(s.DTRangeColors[1].Color, 0u);
         },
         {BadValue("DTRANGES", "")}},
        {"LastUpdate date and time",
         "LastUpdate=29.02.2024 12:00:00",
         [](const Settings& s) { EXPECT_DOUBLE_EQ(s.LastUpdate, 45351.5); },
         {}},
        {"LastUpdate date alone",
         "LastUpdate= 1.3.2024",
         [](const Settings& s) { EXPECT_DOUBLE_EQ(s.LastUpdate, 45352); },
         {}},
    };
    // SCOPED_TRACE puts the case name on every failure inside the loop; each case is parsed on its
    // own into fresh settings.
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Parsed p = Parse(c.Text);
        c.Check(p.S);
        EXPECT_EQ(p.Messages, c.Messages);
    }
}

// LastUpdate is a day count with 30.12.1899 as day 0, as the empty-settings file shows, so noon on
// 29.02.2024 is 45351.5 and 1.3.2024 is 45352. Text that is no date becomes the current time with
// no report; the bounds allow one second, 1/86400 of a day, either side.
TEST(ParseSettings, UnreadableLastUpdateBecomesNow) {
    const double before = NowAsDays();
    const Parsed p = Parse("LastUpdate=yesterday");
    EXPECT_GE(p.S.LastUpdate, before - 1.0 / 86400);
    EXPECT_LE(p.S.LastUpdate, NowAsDays() + 1.0 / 86400);
    EXPECT_TRUE(p.Messages.empty());
}

// Each Desktop line starts a desktop copied from the one before, so the second keeps ShowCMP and
// MainTop from the first and changes only MainLeft. Desktop names are trimmed, so " Work " becomes
// Work.
TEST(ParseSettings, DesktopsCopyTheOneBefore) {
    const Parsed p = Parse("MainTop=99\n"
                           "Desktop= Work \n"
                           "ShowCMP=Yes\nMainTop=10\nMainLeft=20\n"
                           "Desktop=default\n"
                           "MainLeft=30\n");
    ASSERT_EQ(p.S.DesktopNames, (std::vector<std::string>{"Work", "default"}));
    tDesktop first; // zero-filled apart from what the file gave
    first.ShowCMP = true, first.MainTop = 10, first.MainLeft = 20;
    EXPECT_EQ(p.S.Desktops[0], first);
    tDesktop second = first;
    second.MainLeft = 30;
    EXPECT_EQ(p.S.Desktops[1], second);
    EXPECT_EQ(p.S.CurrentDesktop, 1); // "default" counts as "Default"; none added
    EXPECT_TRUE(p.Messages.empty());
}

// With a check state the type is upper-cased and cut to three letters (ABCD Yes gives ABC). A type
// alone keeps its case and counts as checked, an unreadable state is reported and leaves it
// checked, and an empty value adds nothing but a report.
TEST(ParseSettings, Extensions) {
    struct Case {
        const char* Value;
        std::string Ext;
        bool Checked;
        std::vector<std::string> Messages;
    } cases[] = {
        {"p1 No", "P1", false, {}},
        {"p1", "p1", true, {}},
        {"ABCD Yes", "ABC", true, {}},
        {"  bak   no ", "BAK", false, {}},
        {"p2 maybe", "P2", true, {BadValue("EXTENSION", "maybe")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        const Parsed p = Parse(std::string("Extension=") + c.Value);
        ASSERT_EQ(p.S.Extensions.size(), 1u);
        EXPECT_EQ(p.S.Extensions[0], c.Ext);
        EXPECT_EQ(p.S.ExtensionChecked, std::vector<bool>{c.Checked});
        EXPECT_EQ(p.Messages, c.Messages);
    }
    const Parsed empty = Parse("Extension=  ");
    EXPECT_TRUE(empty.S.Extensions.empty());
    EXPECT_EQ(empty.Messages, std::vector<std::string>{BadValue("EXTENSION", "")});
}

// Only 20 types are kept. The 21st line is reported with its key in upper case and its value as
// written, and nothing of it reaches either list.
TEST(ParseSettings, TwentyFirstExtensionIgnored) {
    std::string text;
    for (int i = 0; i < 21; ++i)
        text += "Extension=E" + std::to_string(i) + " Yes\n";
    const Parsed p = Parse(text);
    ASSERT_EQ(p.S.Extensions.size(), 20u);
    EXPECT_EQ(p.S.Extensions.back(), "E19");
    EXPECT_EQ(p.S.ExtensionChecked.size(), 20u);
    EXPECT_EQ(p.Messages, std::vector<std::string>{"Error in GBX_View.ini: maximum number of "
                                                   "extensions is 20, EXTENSION E20 Yes is "
                                                   "ignored"});
}

// Phase and Cfc names are trimmed and cut to six characters (Garnet1 gives Garnet, XAlmandine
// gives XAlman). A Cfc with no ;Yes or ;No is added unchecked and reported with an empty value. Pl
// gets 26 variables: the first 25 are kept, so CfcNames[24] is V24, and the 26th is reported.
TEST(ParseSettings, PhasesAndVariables) {
    std::string text = "Phase= Garnet1 \n"
                       "Cfc= XAlmandine ;No\n"
                       "Cfc=Py;Yes\n"
                       "Cfc=Sps\n"
                       "Phase=Pl\n";
    for (int i = 0; i < 26; ++i)
        text += "Cfc=V" + std::to_string(i) + ";Yes\n";
    const Parsed p = Parse(text);
    ASSERT_EQ(p.S.PhaseDefs.size(), 2u);
    const tPhaseDef& grt = p.S.PhaseDefs[0];
    EXPECT_EQ(grt.Name, "Garnet");
    ASSERT_EQ(grt.CfcCount, 3);
    EXPECT_EQ(grt.CfcNames[0], "XAlman");
    EXPECT_FALSE(grt.CfcChecked[0]);
    EXPECT_EQ(grt.CfcNames[1], "Py");
    EXPECT_TRUE(grt.CfcChecked[1]);
    EXPECT_EQ(grt.CfcNames[2], "Sps");
    EXPECT_FALSE(grt.CfcChecked[2]); // no check state: reported, unchecked
    EXPECT_TRUE(grt.Shown);
    EXPECT_FALSE(grt.Present);
    EXPECT_EQ(grt.CfcSeries[0], -1);
    const tPhaseDef& pl = p.S.PhaseDefs[1];
    EXPECT_EQ(pl.CfcCount, MaxVariables);
    EXPECT_EQ(pl.CfcNames[24], "V24");
    EXPECT_EQ(p.Messages, (std::vector<std::string>{
                              BadValue("CFC", ""),
                              "Error in GBX_View.ini: phase Pl has more than 25 variables, CFC "
                              "V25;Yes is ignored"}));
}

// With no file the defaults stay and are normalised: one desktop named Default, the default colour
// list and titles size 12, plus the warning that colour #16 of that list equals the fill colour.
TEST(ReadSettings, MissingFileKeepsDefaultsAndNormalizes) {
    test::ScratchDir dir;
    Settings s;
    ScriptedUi ui;
    ReadSettings(JoinPath(dir.path(), "GBX_View.ini"), s, ui);
    EXPECT_EQ(s.ColorList.size(), DefaultColors.size());
    EXPECT_EQ(s.DesktopNames, std::vector<std::string>{"Default"});
    EXPECT_EQ(s.TitlesSize, 12);
    EXPECT_EQ(ui.Messages, std::vector<std::string>{
                               "NB! Color #16 is the same as fill color, choose another one!"});
}

namespace {

// Every collection filled, the desktop "Default" not first, two phases.
Settings FullSettings() {
    Settings s;
    s.PlotPaths = {"/data/rocks", "/data/old"};
    s.Repository = "/opt/repo";
    s.GBXDir = "/opt/gbx";
    s.DOSBox = "/usr/bin";
    s.ForceDB = true;
    s.Databases = {{"TC340.TDB", "MAIN.SLN"}, {"SPAC.TDB", "?"}};
    s.CurrentTDB = 1;
    s.x15s = false;
    s.Extensions = {"P1", "BAK"};
    s.ExtensionChecked = {true, false};
    s.ColorList = {255, 65280};
    s.GridColor = 8421504;
    s.MajorGrid = true;
    s.CleanClose = true;
    s.LinesWidth = 2;
    s.CMPScale = 25;
    s.DTRangeLimits = {10, 50};
    s.DTRangeColors = {{255, 0}, {16711680, 0}};
    s.DTRangeShown = {false, false};
    s.ColoredAvg = true;
    s.SmpAvgSize = 7;
    s.SmpAvgOut = false;
    s.CUPeriod = 1;
    s.LastUpdate = 45351.5;
    tDesktop work = DefaultDesktop();
    work.MainTop = 5;
    work.ShowOpt = false;
    // Work is stored before Default here, but the writer puts Default first, as FixedOrder and the
    // round trip show.
    s.Desktops = {work, DefaultDesktop()};
    s.DesktopNames = {"Work", "Default"};
    tPhaseDef grt;
    grt.Name = "Grt";
    grt.CfcCount = 2;
    grt.CfcNames[0] = "Alm", grt.CfcChecked[0] = true;
    grt.CfcNames[1] = "Py", grt.CfcChecked[1] = false;
    tPhaseDef pl;
    pl.Name = "Pl";
    pl.CfcCount = 1;
    pl.CfcNames[0] = "An", pl.CfcChecked[0] = true;
    s.PhaseDefs = {grt, pl};
    return s;
}

// The expected text of one desktop. Apart from the name, MainTop and ShowOpt, its numbers are
// those of DefaultDesktop(), since FullSettings' two desktops come from it; each block ends with a
// blank line.
std::string DesktopBlock(const std::string& name, int mainTop, bool showOpt) {
    return "Desktop=" + name +
           "\nShowEquil=Yes\nShowFiles=Yes\nShowCMP=Yes\nShowOpt=" + (showOpt ? "Yes" : "No") +
           "\nMainTop=" + std::to_string(mainTop) +
           "\nMainLeft=0\nMainHeight=469\nMainWidth=597\n"
           "FileTop=312\nFileLeft=596\nFileHeight=241\nFileWidth=427\n"
           "OptTop=553\nOptLeft=596\n"
           "EquTop=0\nEquLeft=597\nEquHeight=312\nEquWidth=427\n"
           "CMPTop=469\nCMPLeft=0\nCMPHeight=299\nCMPWidth=596\n"
           "AvgTop=110\nAvgLeft=410\nAvgHeight=370\nAvgWidth=740\n"
           "FindTop=250\nFindLeft=410\n\n";
}

// The keys of the lines of a written file, in order, blank lines left out.
std::vector<std::string> KeysOf(const std::string& text) {
    std::vector<std::string> keys;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos) break;
        const std::string line = text.substr(start, end - start);
        if (!line.empty()) keys.push_back(line.substr(0, line.find('=')));
        start = end + 2;
    }
    return keys;
}

} // namespace

// Keys come in one fixed order whatever the Settings hold, with default values written for fields
// FullSettings leaves alone (LastDirs=3, PathLength=20 and more). A blank line follows LastUpdate,
// each desktop and the first phase, and Default is written before Work.
TEST(FormatSettings, FixedOrder) {
    const std::string expected =
        Crlf("PlotPath=/data/rocks\nPlotPath=/data/old\n"
             "LastDirs=3\nRepository=/opt/repo\nPathLength=20\nGBXDir=/opt/gbx\n"
             "DOSBox=/usr/bin\nForceDB=Yes\n"
             "TDB=TC340.TDB\nSLN=MAIN.SLN\nTDB=SPAC.TDB\nSLN=?\nCurrentTDB=1\n"
             "GBXPaused=No\nShowAVG=Yes\nxAll=Yes\nx15s=No\nxIR=Yes\nxSimple=Yes\nxCross=Yes\n"
             "xEllipse=No\n"
             "Extension=P1 Yes\nExtension=BAK No\n"
             "AutoColor=Yes\nColor=255\nColor=65280\nFillColor=16777215\nPenColor=0\n"
             "GridColor=8421504\nMajorGrid=Yes\nMinorGrid=No\nTitlesSize=12\nLabelsSize=10\n"
             "ShowLegend=No\nAutoAxes=No\nCleanClose=Yes\nMinDistDiv=40\nLinesWidth=2\n"
             "Bar2kbar=Yes\nLog2a=No\nLabelSepX=30\nLabelSepY=70\nNumerate=Yes\nAddCMP=Yes\n"
             "CMPScale=25\n"
             "dTRanges=10 255 50 16711680\n"
             "ColoredAvg=Yes\nWtSmpAvg=No\nAvgSize=5\nAvgOut=Yes\nSmpAvgSize=7\nSmpAvgOut=No\n"
             "SmpJackknife=No\nAvgBW=No\nWatchFolder=Yes\n"
             "ChkUpdates=Yes\nCUPeriod=1\nLastUpdate=29.02.2024 12:00:00\n\n" +
             DesktopBlock("Default", 0, true) + DesktopBlock("Work", 5, false) +
             "Phase=Grt\nCfc=Alm;Yes\nCfc=Py;No\n\nPhase=Pl\nCfc=An;Yes\n");
    EXPECT_EQ(FormatSettings(FullSettings()), expected);
}

// Empty lists leave their keys out entirely: no PlotPath, TDB, SLN, CurrentTDB, Extension,
// dTRanges or Phase lines, and no GBXDir, while Repository and DOSBox are still written. After
// normalising, the colour list has DefaultColors.size() entries, a LastUpdate of 0 is written as
// 30.12.1899, and the file ends with the Default desktop's blank line.
TEST(FormatSettings, EmptyListsStillGiveACompleteFile) {
    Settings s;
    ScriptedUi ui;
    NormalizeSettings(s, ui);
    std::vector<std::string> expected = {
        "LastDirs", "Repository", "PathLength", "DOSBox",  "ForceDB", "GBXPaused", "ShowAVG",
        "xAll",     "x15s",       "xIR",        "xSimple", "xCross",  "xEllipse",  "AutoColor"};
    expected.insert(expected.end(), DefaultColors.size(), "Color");
    for (const char* k :
         {"FillColor",  "PenColor",     "GridColor",  "MajorGrid",   "MinorGrid",  "TitlesSize",
          "LabelsSize", "ShowLegend",   "AutoAxes",   "CleanClose",  "MinDistDiv", "LinesWidth",
          "Bar2kbar",   "Log2a",        "LabelSepX",  "LabelSepY",   "Numerate",   "AddCMP",
          "CMPScale",   "ColoredAvg",   "WtSmpAvg",   "AvgSize",     "AvgOut",     "SmpAvgSize",
          "SmpAvgOut",  "SmpJackknife", "AvgBW",      "WatchFolder", "ChkUpdates", "CUPeriod",
          "LastUpdate", "Desktop",      "ShowEquil",  "ShowFiles",   "ShowCMP",    "ShowOpt",
          "MainTop",    "MainLeft",     "MainHeight", "MainWidth",   "FileTop",    "FileLeft",
          "FileHeight", "FileWidth",    "OptTop",     "OptLeft",     "EquTop",     "EquLeft",
          "EquHeight",  "EquWidth",     "CMPTop",     "CMPLeft",     "CMPHeight",  "CMPWidth",
          "AvgTop",     "AvgLeft",      "AvgHeight",  "AvgWidth",    "FindTop",    "FindLeft"})
        expected.push_back(k);
    const std::string text = FormatSettings(s);
    EXPECT_EQ(KeysOf(text), expected);
    EXPECT_NE(text.find("LastUpdate=30.12.1899\r\n\r\nDesktop=Default\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 16), "FindLeft=410\r\n\r\n");
}

// The choice to draw crowded curve numbers too is written only when on, right
// after "Numerate", so a file of the usual keys stays as it was.
TEST(FormatSettings, NumerateAllOnlyWhenOnAndReadBack) {
    Settings s;
    EXPECT_EQ(FormatSettings(s).find("NumerateAll"), std::string::npos);
    s.NumerateAll = true;
    const std::string text = FormatSettings(s);
    EXPECT_NE(text.find("\r\nNumerate=Yes\r\nNumerateAll=Yes\r\n"), std::string::npos);
    Settings back;
    ScriptedUi ui;
    ParseSettings(text, back, ui);
    EXPECT_TRUE(back.NumerateAll);
}

// CurrentTDB is written only when there is at least one database and its value is not -1; the
// value 0 with no databases is left out as well.
TEST(FormatSettings, CurrentTDBOnlyWithDatabases) {
    Settings s;
    s.CurrentTDB = 0;
    EXPECT_EQ(FormatSettings(s).find("CurrentTDB"), std::string::npos);
    s.Databases = {{"A.TDB", "?"}};
    EXPECT_NE(FormatSettings(s).find("\r\nCurrentTDB=0\r\n"), std::string::npos);
    s.CurrentTDB = -1;
    EXPECT_EQ(FormatSettings(s).find("CurrentTDB"), std::string::npos);
}

// The file holds exactly FormatSettings' text. Reading it gives no report and puts Default first
// with CurrentDesktop 0, and writing what was read gives the same bytes again.
TEST(SettingsFile, ReadWriteReadGivesTheSameText) {
    test::ScratchDir dir;
    const std::string path = JoinPath(dir.path(), "GBX_View.ini");
    const std::string first = FormatSettings(FullSettings());
    ASSERT_EQ(WriteSettings(path, FullSettings()), std::nullopt);
    EXPECT_EQ(ReadFileBytes(path), first);

    Settings read;
    ScriptedUi ui;
    ReadSettings(path, read, ui);
    EXPECT_TRUE(ui.Messages.empty());
    EXPECT_EQ(read.DesktopNames, (std::vector<std::string>{"Default", "Work"}));
    EXPECT_EQ(read.CurrentDesktop, 0);
    ASSERT_EQ(WriteSettings(path, read), std::nullopt);
    EXPECT_EQ(ReadFileBytes(path), first);
}

// Names that came from damaged files or odd folders must not break the file:
// what cannot be read back is left out, and the rest reads back unchanged.
TEST(SettingsFile, WriterNeverWritesWhatItsReaderCannotReadBack) {
    // Each damaged value is expected to vanish whole: the plot paths holding CR LF or NUL, the
    // Repository with an LF (read back as the default, with no ShowLegend injected), the types
    // with a blank or byte 0x1A, the phase with a NUL in its name, and the variables holding ';'
    // or byte 0x01. The desktop whose name holds CR LF still reads back, named Work.
    Settings s = FullSettings();
    s.PlotPaths = {"/data/good", "/data/bad\r\nColor=255", "/data/nul\0x"s};
    s.Repository = "/repo\nShowLegend=No";
    s.Extensions = {"P1", "A B", "P\x1A"};
    s.ExtensionChecked = {true, true, true};
    s.DesktopNames[0] = "Wo\r\nrk";
    tPhaseDef junk;
    junk.Name = "G\0T"s;
    tPhaseDef odd;
    odd.Name = "BT";
    odd.CfcCount = 3;
    odd.CfcNames[0] = "XMG";
    odd.CfcNames[1] = "A;B";
    odd.CfcNames[2] = "C\x01";
    s.PhaseDefs = {junk, odd};

    const std::string text = FormatSettings(s);
    // Every byte must be printable or part of a CR LF pair; a lone CR, a lone LF, NUL and 0x1A all
    // fail here.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool lineEnd = (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ||
                             (c == '\n' && i > 0 && text[i - 1] == '\r');
        EXPECT_TRUE(c >= 0x20 || lineEnd) << "control byte " << int(c) << " at " << i;
    }
    Settings read;
    ScriptedUi ui;
    ParseSettings(text, read, ui);
    // front() is only evaluated when the check fails, so an empty list is never read.
    EXPECT_TRUE(ui.Messages.empty()) << ui.Messages.front();
    EXPECT_EQ(read.PlotPaths, std::vector<std::string>{"/data/good"});
    EXPECT_EQ(read.Repository, Settings().Repository);
    EXPECT_TRUE(read.ShowLegend == s.ShowLegend);
    EXPECT_EQ(read.Extensions, std::vector<std::string>{"P1"});
    EXPECT_EQ(read.DesktopNames, (std::vector<std::string>{"Default", "Work"}));
    ASSERT_EQ(read.PhaseDefs.size(), 1u);
    EXPECT_EQ(read.PhaseDefs[0].Name, "BT");
    EXPECT_EQ(read.PhaseDefs[0].CfcCount, 1);
    EXPECT_EQ(read.PhaseDefs[0].CfcNames[0], "XMG");
}

// A type read with no check state keeps its lower case and is written with Yes. Reading that line
// back upper-cases it, and from then on the text no longer changes.
TEST(SettingsFile, TypeWithoutCheckStateTurnsUpperCaseAfterOneRound) {
    const Parsed p = Parse("Extension=p1");
    const std::string written = FormatSettings(p.S);
    EXPECT_NE(written.find("\r\nExtension=p1 Yes\r\n"), std::string::npos);
    Settings again;
    ScriptedUi ui;
    ParseSettings(written, again, ui);
    EXPECT_EQ(again.Extensions, std::vector<std::string>{"P1"});
    EXPECT_NE(FormatSettings(again).find("\r\nExtension=P1 Yes\r\n"), std::string::npos);
}

// Writing into a folder that does not exist fails, and WriteSettings returns the reason as a
// non-empty string instead of nullopt.
TEST(SettingsFile, WriteFailureLeavesTheFileAndSaysWhy) {
    test::ScratchDir dir;
    const auto error = WriteSettings(JoinPath(dir.path(), "missing/GBX_View.ini"), Settings());
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->empty());
}

namespace {

// Sets an environment variable for the life of the object.
class EnvVar {
  public:
    // The old value is copied into a string at once, since setenv and unsetenv may invalidate what
    // getenv returned; a nullopt value removes the variable. name_ is kept only as a pointer, so
    // the name must outlive the object, as the literals here do.
    EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // Restores the saved value, or removes the variable if it was not set before, so later tests
    // see the environment as it was.
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

// The override folder wins and is created. With no override, an existing executable folder is
// used. When that folder does not exist, $XDG_CONFIG_HOME/GBX_View is used, or
// $HOME/.config/GBX_View when XDG_CONFIG_HOME is unset, and either one is created.
TEST(SettingsFolder, OverrideThenExecutableFolderThenUserConfiguration) {
    test::ScratchDir dir;
    const std::string exe = JoinPath(dir.path(), "bin");
    const std::string over = JoinPath(dir.path(), "over");
    const std::string missingExe = JoinPath(dir.path(), "no-such-folder");
    ::mkdir(exe.c_str(), 0755);

    EXPECT_EQ(SettingsFolder(exe, over), over);
    EXPECT_TRUE(IsDirectory(over));
    EXPECT_EQ(SettingsFolder(exe, ""), exe);
    {
        EnvVar xdg("XDG_CONFIG_HOME", JoinPath(dir.path(), "xdg"));
        const std::string expected = JoinPath(dir.path(), "xdg/GBX_View");
        EXPECT_EQ(SettingsFolder(missingExe, ""), expected);
        EXPECT_TRUE(IsDirectory(expected));
    }
    {
        EnvVar xdg("XDG_CONFIG_HOME", std::nullopt);
        EnvVar home("HOME", JoinPath(dir.path(), "home"));
        const std::string expected = JoinPath(dir.path(), "home/.config/GBX_View");
        EXPECT_EQ(SettingsFolder(missingExe, ""), expected);
        EXPECT_TRUE(IsDirectory(expected));
    }
}

// Each line holds a table number, a from name, '=' and a to name, with blanks around the parts
// dropped and names cut to six characters (Almandine gives Almand). Lines with no number, no '=',
// no from name or no to name add nothing to tables 1 to 3. Case is kept, so GRT stays as written.
// A lone CR ends a line, and the last line needs no line end. A repeated from name is kept as a
// second pair, in file order.
TEST(ReplaceFile, LinesAndTables) {
    PlotModel m;
    ParseReplaceFile("2 Gr = Grt\r\n"
                     "4Ky=And\r\n"
                     "1=Ky\r\n"
                     "=Ky\n"
                     "no equals sign\n"
                     "1Grt=\n"
                     "1GRT=Grt\n"
                     "3 Almandine = Almandine\r"
                     "2Gr=Gt",
                     m);
    auto pairs = [&](int table) {
        std::vector<std::pair<std::string, std::string>> r;
        for (const ReplacePair& p : m.ReplaceTables[std::size_t(table - 1)])
            r.emplace_back(p.From, p.To);
        return r;
    };
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(pairs(1), (Pairs{{"GRT", "Grt"}}));
    EXPECT_EQ(pairs(2), (Pairs{{"Gr", "Grt"}, {"Gr", "Gt"}}));
    EXPECT_EQ(pairs(3), (Pairs{{"Almand", "Almand"}}));

    Abbreviation name = "Gr";
    ReplaceName(m, name, 2); // the last matching pair wins
    EXPECT_EQ(name, "Gt");
}

// Without the file the reader returns false and leaves every table empty; once the file is written
// with one line, the same call returns true and fills table 1.
TEST(ReplaceFile, MissingFileLeavesTheTablesEmpty) {
    test::ScratchDir dir;
    PlotModel m;
    EXPECT_FALSE(ReadReplaceFile(JoinPath(dir.path(), "GBX_View.rpl"), m));
    for (const auto& t : m.ReplaceTables)
        EXPECT_TRUE(t.empty());
    EXPECT_TRUE(ReadReplaceFile(dir.write("GBX_View.rpl", "1Grt=GRT\r\n"), m));
    EXPECT_EQ(m.ReplaceTables[0].size(), 1u);
}
