// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Entry of GBX_View: the command line read by the table of modes, which runs
// a headless mode or the windows.
#include "cli/modes.h"
#include "commands/apply_settings.h"
#include "one_run_memory.h"
#include "state/app_state.h"

#ifdef GBX_WITH_GUI
#include "about/build_info.h"
#include "about/install_layout.h"
#include "about/update_checker.h"
#include "about/version.h"
#include "app_controller.h"
#include "app_windows.h"
#include "chart/chart_widget.h"
#include "commands/chart_builder.h"
#include "config/colors.h"
#include "config/replace_file.h"
#include "config/settings.h"
#include "config/settings_file.h"
#include "headless_app.h"
#include "program_icon.h"
#include "qt_http_get.h"
#include "qt_ui.h"
#include "runner/dosbox.h"
#include "updates_window.h"
#include "util/files.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#endif

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

#ifdef GBX_WITH_GUI
// The windows, on the plot file of args (an Open dialog asks for one without it).
int RunWindows(int argc, char** argv, const gbx::ModeArgs& args) {
    const std::string configDir = args.value("--config-dir");
    QApplication app(argc, argv);
    gbx::SetApplicationNames();
    QApplication::setWindowIcon(gbx::ProgramIcon());

    gbx::AppState state;
    gbx::QtUi ui;
    state.ExeDir = QCoreApplication::applicationDirPath().toStdString();
    // An installed program keeps its settings in the user's configuration
    // folder and starts the Open dialog in the home folder, not in bin/.
    const bool installed = !gbx::InstalledDataDir(state.ExeDir).empty();
    state.Model.WorkDir = installed ? QDir::homePath().toStdString() : state.ExeDir;
    state.Config.Repository = state.Model.WorkDir;
    state.ConfigDir = gbx::SettingsFolder(installed ? std::string() : state.ExeDir, configDir);
    gbx::ReadSettings(gbx::JoinPath(state.ConfigDir, std::string(gbx::SettingsFileName)),
                      state.Config, ui);
    gbx::ReadReplaceFile(gbx::JoinPath(state.ConfigDir, std::string(gbx::ReplaceFileName)),
                         state.Model);
    gbx::ApplyChartSettings(state.Chart, state.Config);

    gbx::AppController controller(state, ui);
    // Every window is created hidden and placed as the current desktop says.
    gbx::AppWindows windows(controller);
    gbx::MainWindow& main = windows.main;
    ui.setParent(&main);
    if (!state.Config.PlotPaths.empty()) state.Model.WorkDir = state.Config.PlotPaths[0];
    gbx::ApplyChartColors(state);
    const int current = state.Config.CurrentDesktop;
    main.applyDesktop(current, false);
    gbx::QtHttpGet http;
    gbx::UpdateChecker checker(
        state.Config, http, std::string(gbx::build_info::UpdateBaseAddress), gbx::ProgramVersion(),
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString());
    gbx::UpdatesWindow updates(controller, checker, &main);
    QObject::connect(&windows.about, &gbx::AboutWindow::updatesRequested, &updates,
                     [&updates] { updates.checkForUpdates(gbx::CheckMode::Manual); });

    std::optional<QString> argument;
    const bool session = args.has("--session");
    if (session)
        argument = QString::fromStdString(args.value("--session"));
    else if (!args.Operands[0].empty())
        argument = QString::fromStdString(args.operand(0));
    if (!main.loadFirstPlot(argument, session)) return 0;

    main.show();
    windows.options.refill();
    const gbx::tDesktop& desk = state.Config.Desktops[std::size_t(current)];
    // Whether the package can run: DOSBox found or not (a notice when not).
    const char* pathVariable = std::getenv("PATH");
    gbx::DecideDosBox(state, ui, pathVariable ? pathVariable : "",
                      gbx::JoinPath(state.ConfigDir, std::string(gbx::SettingsFileName)));
    windows.packageSettings.refill();
    // A session opened at start-up has shown the windows it had open.
    if (!main.openedSessionAtStart()) {
        if (desk.ShowEquil) windows.equilibria.show();
        if (desk.ShowFiles) windows.plotFiles.show();
        if (desk.ShowOpt) windows.options.selectFirstColor(), windows.options.show();
        if (desk.ShowCMP) windows.cmp.show();
    }
    main.rebuildDesktopMenu();
    // The scheduled check, once the windows are up; it never waits for the server.
    QTimer::singleShot(0, &updates, [&updates] { updates.autoCheckForUpdates(); });
    return QApplication::exec();
}
#endif

} // namespace

int main(int argc, char** argv) {
    gbx::PlatformRunners platform;
#ifdef GBX_WITH_GUI
    platform = gbx::HeadlessRunners();
    platform.Windows = [argc, argv](const gbx::ModeArgs& args, const gbx::ModeStreams& streams) {
        if (args.has("--session") && !args.Operands[0].empty()) {
            streams.message("give a plot file or --session FILE, not both (see " +
                            streams.prefix() + " --help)");
            return int(gbx::ExitUsage);
        }
        return RunWindows(argc, argv, args);
    };
#endif
    const std::vector<gbx::ModeSpec> modes = gbx::CommandLineModes(platform);
    // A headless mode runs once and ends: its memory is set up for that.
    if (argc > 1)
        for (const gbx::ModeSpec& mode : modes)
            if (!mode.Name.empty() && mode.Name == argv[1]) gbx::PrepareMemoryForOneRun();
    return gbx::RunCommandLine(modes, {argv + 1, argv + argc}, std::cout, std::cerr);
}
