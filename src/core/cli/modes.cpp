// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/modes.h"

#include "cli/averages.h"
#include "cli/equilibria_modes.h"
#include "cli/info.h"
#include "cli/intersect.h"
#include "cli/simple_averages_cli.h"
#include "cli/version_cli.h"

namespace gbx {

namespace {

// The --config-dir shared by the headless modes. Its kind is SettingsFolder, so DIR must already
// exist, whereas the windows' own --config-dir, written inline below as NewSettingsFolder, makes a
// missing folder.
const OptionSpec ConfigDir{"--config-dir", "DIR", ValueKind::SettingsFolder, false,
                           "read the settings (GBX_View.ini, GBX_View.rpl) of folder DIR; "
                           "they are never written"};
// Repeatable, so its lists add up: "--types P1 --types P2,P3" gives P1, P2 and P3. The value is
// checked as plot-file types of 1 to 3 characters.
const OptionSpec Types{"--types", "EXT[,EXT...]", ValueKind::Types, true,
                       "list the plot files of these types (default: the types checked in the "
                       "settings, else P1 and P2)"};
// Repeatable as well; RunIntersectMode reads every given list through args.list and turns the
// entries into numbers from 1.
const OptionSpec Hide{"--hide", "N[,N...]", ValueKind::Numbers, true,
                      "withhold the equilibria numbered N (from 1, as the Equilibria window "
                      "lists them) from the package"};
// An empty Value makes this a flag that takes no word.
const OptionSpec AllAverages{"--all-averages", "", ValueKind::Text, false,
                             "draw the averages of every file of the working folder"};

// Min 1 and Max -1: at least one plot file, with no upper limit. Only --intersect takes it; the
// modes that also accept --session use FilesOrSession, whose Min is 0.
const OperandSpec Files{
    "FILE...", ValueKind::Text, 1,
    -1,        false,           "plot files: the first read as File > Open, the others as Combine"};
// The same, left out when --session names the plot files.
const OperandSpec FilesOrSession{"FILE...",
                                 ValueKind::Text,
                                 0,
                                 -1,
                                 false,
                                 "plot files: the first read as File > Open, the others as "
                                 "Combine (none with --session)"};
// Its kind is Text, so the session's name is not checked for an ending before the mode runs.
const OptionSpec SessionFile{"--session", "FILE", ValueKind::Text, false,
                             "the plot files, units and view of the session FILE (*.gbxs) "
                             "instead of plot files"};
// Its kind is Folder, which is not checked with the other kinds before the run: a FOLDER that does
// not exist is refused input, status 2, not a usage error.
const OperandSpec WorkFolder{"FOLDER", ValueKind::Folder, 1, 1, false, "the working folder"};

} // namespace

// Builds the table from which usage lines, help texts and argument checks are made. Runners taken
// from platform may be empty, which keeps a mode in the table while this build cannot run it.
std::vector<ModeSpec> CommandLineModes(const PlatformRunners& platform) {
    // The outer lambda uses platform only while it is called. The init-capture copies
    // WithProcessRunner into the returned runner, so the runner does not depend on platform
    // staying alive.
    auto intersect = [&platform](bool batch) -> ModeRunner {
        // Without a process runner, both --intersect and --intersect-batch get an empty runner.
        if (!platform.WithProcessRunner) return {};
        return [with = platform.WithProcessRunner, batch](const ModeArgs& args,
                                                          const ModeStreams& streams) {
            // args and streams are captured by reference, which is valid only for this call. with
            // supplies the ProcessRunner, and whatever RunIntersectMode returns becomes the exit
            // status.
            return with(
                [&](ProcessRunner& r) { return RunIntersectMode(args, streams, r, batch); });
        };
    };
    // Each entry lists, in ModeSpec's order, Name, Summary, Description, Options, Operands and
    // Run. The first entry's empty name marks the windows, the mode used when the first word names
    // no mode. An entry's operands, in order, are the indexes of ModeArgs::Operands, so
    // --save-without's N, OUT and FILE are read as operands 0, 1 and 2. Leading is true only for
    // the picture and the .tvl file, which puts them before the options in the usage line.
    return {
        {"",
         "open FILE in the windows (an Open dialog asks for one when none is given)",
         "Opens FILE in the windows, a plot file or a session (*.gbxs); a FILE named with a "
         "folder makes that folder the working folder. Without FILE an Open dialog asks for "
         "one. A session that cannot be opened is said, and the windows show its folder.\n",
         {{"--config-dir", "DIR", ValueKind::NewSettingsFolder, false,
           "keep the settings in folder DIR (made when missing)"},
          {"--session", "FILE", ValueKind::Text, false,
           "open the session FILE (*.gbxs), whatever its ending (no plot file then)"}},
         {{"FILE", ValueKind::Text, 0, 1, false, "the plot file or session to open"}},
         platform.Windows},
        {"--info",
         "print plot files as JSON",
         "Reads the plot files as File > Open and then File > Combine would (every question "
         "answered Yes) and prints the loaded plots as JSON: "
         "{\"Plots\": [{\"File\", \"AxisTitle\", \"Range\", \"Kbar\", \"FromLog\", \"PlotInfo\", "
         "\"Curves\": [...]}]}. "
         "A file that cannot be read is refused (exit status 2); the others are printed. \"View\" "
         "holds what the user made of them: visibility and styles, axes, overlays, colour "
         "classes and comments. With --session the session's plot files are read and its view "
         "restored; a plot file of it that is missing is said and makes the exit status 2.\n",
         {ConfigDir, SessionFile},
         {FilesOrSession},
         RunInfoMode},
        {"--averages",
         "print the averages of intersections of a folder's plot files",
         "Loads the side files of FOLDER as opening a file there does (it may write the "
         "folder's Averages.dat) and prints "
         "{\"Folder\", \"Files\": [{\"File\", \"Axes\", \"Comment\", \"All\", \"15s\", \"IR\", "
         "\"Simple\"}]}, one entry per listed plot file.\n",
         {ConfigDir, Types},
         {WorkFolder},
         RunAveragesMode},
        {"--simple-averages",
         "compute the simple averages of a folder and rewrite its Simple.AVG",
         "Computes the simple averages of FOLDER's listed plot files as Analysis > Simple "
         "averages does, rewrites the folder's Simple.AVG and prints "
         "{\"Folder\", \"Files\": [{\"File\", \"Xm\", \"Ym\", \"nR\", \"Scatter\"}]}. "
         "With --diagnostics each file also gets \"Curves\": [{\"Number\", \"Equilibrium\", "
         "\"Distance\", \"LeftOut\"}] and \"Jackknife\": {\"SXm\", \"SYm\", \"Correlation\"}. "
         "A Simple.AVG that cannot be written makes the exit status 2.\n",
         {{"--weighted", "", ValueKind::Text, false,
           "weight the curves (as the settings' \"Calculate weights\" also asks)"},
          {"--diagnostics", "", ValueKind::Text, false,
           "add each curve's distance and the average without it, and the jackknife "
           "deviations of the average"},
          ConfigDir,
          Types},
         {WorkFolder},
         RunSimpleAveragesMode},
        {"--render",
         "write the chart of plot files as a PNG, SVG or PDF picture",
         "Loads the plot files as --info does and writes the chart, laid out as the window lays "
         "it out at that size, with the overlays the settings ask for, and prints "
         "{\"File\", \"Width\", \"Height\"}. When a plot file is refused nothing is written "
         "(exit status 2); OUT is replaced through a temporary file, so it is either the old "
         "picture or the whole new one. With --session the chart is the session's, as the windows "
         "show it when the session is opened; when a plot file of it is missing nothing is "
         "written.\n",
         {{"--size", "WxH", ValueKind::Size, false,
           "the picture's size in pixels, 50 to 20000 each (default 1200x800)"},
          ConfigDir,
          AllAverages,
          SessionFile},
         {{"OUT.png|OUT.svg|OUT.pdf", ValueKind::Picture, 1, 1, true,
           "the picture to write; its ending chooses the format"},
          FilesOrSession},
         platform.Render},
        {"--save-without",
         "write a copy of a plot file without some equilibria",
         "Writes OUT as a copy of FILE without the equilibria numbered N (from 1, as the "
         "Equilibria window lists them for FILE alone), as \"Save GBX file as...\" does, and "
         "prints "
         "{\"File\", \"Out\", \"Hidden\": [{\"Number\", \"Equilibrium\"}], \"CurvesWritten\", "
         "\"CurvesLeftOut\"}. OUT may be FILE itself.\n",
         {ConfigDir},
         {{"N[,N...]", ValueKind::Numbers, 1, 1, false,
           "the numbers of the equilibria to leave out"},
          {"OUT", ValueKind::Text, 1, 1, false, "the copy to write (replaced atomically)"},
          {"FILE", ValueKind::Text, 1, 1, false, "the plot file to copy"}},
         RunSaveWithoutMode},
        {"--list-equilibria",
         "write EQ_ALL.TXT, every distinct equilibrium of a folder",
         "Writes FOLDER's EQ_ALL.TXT as the Equilibria window's \"All plots\" does and prints "
         "{\"File\", \"PlotFiles\", \"Equilibria\": [lines]}.\n",
         {ConfigDir, Types},
         {WorkFolder},
         RunListEquilibriaMode},
        {"--intersect",
         "run the package's intersection program once per plot file",
         "Loads the plot files as --info does and runs the package's intersection program "
         "(through DOSBox) once per file, as Analysis > ZORIRIR.EXE does; the package folder, "
         "the database and the DOSBox folder come from the settings. Each file's outcome goes to "
         "standard error, then the folder's averages are printed as --averages prints them. The "
         "exit status is 2 when the run is refused or no file got averages.\n",
         {ConfigDir, Hide},
         {Files},
         intersect(false)},
        {"--intersect-batch",
         "make a batch run of the package over a folder",
         "Makes a batch run of the package's intersection program over the plot files of "
         "FOLDER; --hide numbers the equilibria as in the folder's first plot file. The batch "
         "log goes to standard error line by line, then the folder's averages are printed as "
         "--averages prints them. The exit status is 2 when the run is refused or no file got "
         "averages.\n",
         {ConfigDir, Types, Hide},
         {WorkFolder},
         intersect(true)},
        {"--tvl",
         "write the overlay file (.tvl) of the chart of plot files",
         "Loads the plot files as --render does and writes the chart's overlay file as Copy > "
         "Save plot as a TVL file does (numbers with the decimal separator of the user's "
         "locale), and prints {\"File\", \"DecimalSeparator\", \"Objects\": {KIND: COUNT}}. When "
         "a plot file is refused nothing is written (exit status 2).\n",
         {ConfigDir, AllAverages, SessionFile},
         {{"OUT.tvl", ValueKind::OverlayFile, 1, 1, true,
           "the overlay file to write (replaced atomically)"},
          FilesOrSession},
         platform.Tvl},
        {"--version",
         "print the program's version as JSON",
         "Prints {\"Program\", \"Title\", \"Version\"}.\n",
         {},
         {},
         RunVersionMode},
    };
}

} // namespace gbx
