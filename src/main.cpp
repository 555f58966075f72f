// Entry of GBX_View: the headless modes first, then the windows.
#include "app_state.h"
#include "cli/averages.h"
#include "cli/equilibria_modes.h"
#include "cli/info.h"
#include "cli/intersect.h"
#include "cli/simple_averages_cli.h"
#include "cli/version_cli.h"

#ifdef GBX_WITH_GUI
#include "about/build_info.h"
#include "about/install_layout.h"
#include "about/update_checker.h"
#include "about/version.h"
#include "about_window.h"
#include "app_controller.h"
#include "averages_window.h"
#include "avg_colors_window.h"
#include "chart/chart_builder.h"
#include "chart/chart_widget.h"
#include "cmp_window.h"
#include "config/colors.h"
#include "config/replace_file.h"
#include "config/settings.h"
#include "config/settings_file.h"
#include "equilibria_window.h"
#include "equilibrium_popup.h"
#include "find_popup.h"
#include "main_window.h"
#include "options_window.h"
#include "package_settings_window.h"
#include "plot_files_window.h"
#include "program_icon.h"
#include "qt_http_get.h"
#include "qt_process_runner.h"
#include "qt_ui.h"
#include "render_cli.h"
#include "runner/dosbox.h"
#include "tvl_cli.h"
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

constexpr const char* Usage =
    "usage: GBX_View [--config-dir DIR] [FILE]\n"
    "       GBX_View --info [--config-dir DIR] FILE...\n"
    "       GBX_View --averages [--config-dir DIR] [--types EXT[,EXT...]] FOLDER\n"
    "       GBX_View --simple-averages [--weighted] [--config-dir DIR] [--types EXT[,EXT...]]\n"
    "                FOLDER\n"
    "       GBX_View --render OUT.png|OUT.svg|OUT.pdf [--size WxH] [--config-dir DIR]\n"
    "                [--all-averages] FILE...\n"
    "       GBX_View --save-without [--config-dir DIR] N[,N...] OUT FILE\n"
    "       GBX_View --list-equilibria [--config-dir DIR] [--types EXT[,EXT...]] FOLDER\n"
    "       GBX_View --intersect [--config-dir DIR] [--hide N[,N...]] FILE...\n"
    "       GBX_View --intersect-batch [--config-dir DIR] [--types EXT[,EXT...]]\n"
    "                [--hide N[,N...]] FOLDER\n"
    "       GBX_View --tvl OUT.tvl [--config-dir DIR] [--all-averages] FILE...\n"
    "       GBX_View --version\n";

#ifdef GBX_WITH_GUI
int RunWindows(int argc, char** argv, const std::vector<std::string>& args,
               const std::string& configDir) {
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
    gbx::MainWindow main(controller);
    ui.setParent(&main);
    if (!state.Config.PlotPaths.empty()) state.Model.WorkDir = state.Config.PlotPaths[0];

    // Every window is created hidden and placed as the current desktop says.
    gbx::OptionsWindow options(controller, &main);
    main.setOptionsWindow(&options);
    gbx::PlotFilesWindow plotFiles(controller, &main, &main);
    main.setPlotFilesWindow(&plotFiles);
    gbx::EquilibriaWindow equilibria(controller, &main);
    main.setEquilibriaWindow(&equilibria);
    equilibria.selectedPlotFile = [&plotFiles] { return plotFiles.selectedFile(); };
    QObject::connect(&equilibria, &gbx::EquilibriaWindow::plotFileReopened, &main,
                     &gbx::MainWindow::folderReloaded);
    gbx::EquilibriumPopup popup(controller, &main);
    popup.attachTo(main.chart());
    gbx::CmpWindow cmp(controller, &main);
    main.setCmpWindow(&cmp);
    gbx::AvgColorsWindow avgColors(controller, &main);
    options.setAverageColorsWindow(&avgColors);
    gbx::AveragesWindow averages(controller, &main);
    gbx::FindPopup find(&main);
    averages.setFindPopup(&find);
    main.setAveragesWindow(&averages);
    main.setDesktopWindow(gbx::DesktopWindow::Find, &find);
    QObject::connect(&averages, &gbx::AveragesWindow::fileChosen, &plotFiles,
                     &gbx::PlotFilesWindow::clickFile);
    gbx::ApplyChartColors(state);
    const int current = state.Config.CurrentDesktop;
    main.applyDesktop(current, false);
    gbx::PackageSettingsWindow packageSettings(controller, &main);
    main.setPackageSettingsWindow(&packageSettings);

    gbx::AboutWindow about(&main);
    main.setAboutWindow(&about);
    gbx::QtHttpGet http;
    gbx::UpdateChecker checker(
        state.Config, http, std::string(gbx::build_info::UpdateBaseAddress), gbx::ProgramVersion(),
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString());
    gbx::UpdatesWindow updates(controller, checker, &main);
    QObject::connect(&about, &gbx::AboutWindow::updatesRequested, &updates,
                     [&updates] { updates.checkForUpdates(gbx::CheckMode::Manual); });

    std::optional<QString> argument;
    if (!args.empty()) argument = QString::fromStdString(args[0]);
    if (!main.loadFirstPlot(argument)) return 0;

    main.show();
    options.refill();
    const gbx::tDesktop& desk = state.Config.Desktops[std::size_t(current)];
    // Whether the package can run: DOSBox found or not (a notice when not).
    const char* pathVariable = std::getenv("PATH");
    gbx::DecideDosBox(state, ui, pathVariable ? pathVariable : "",
                      gbx::JoinPath(state.ConfigDir, std::string(gbx::SettingsFileName)));
    packageSettings.refill();
    if (desk.ShowEquil) equilibria.show();
    if (desk.ShowFiles) plotFiles.show();
    if (desk.ShowOpt) options.selectFirstColor(), options.show();
    if (desk.ShowCMP) cmp.show();
    main.rebuildDesktopMenu();
    // The scheduled check, once the windows are up; it never waits for the server.
    QTimer::singleShot(0, &updates, [&updates] { updates.autoCheckForUpdates(); });
    return QApplication::exec();
}
#endif

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--info")
        return gbx::RunInfoCommand(std::vector<std::string>(args.begin() + 1, args.end()),
                                   std::cout, std::cerr);
    if (!args.empty() && args[0] == "--averages")
        return gbx::RunAverages(std::vector<std::string>(args.begin() + 1, args.end()), std::cout,
                                std::cerr);
    if (!args.empty() && args[0] == "--simple-averages")
        return gbx::RunSimpleAverages(std::vector<std::string>(args.begin() + 1, args.end()),
                                      std::cout, std::cerr);
    if (!args.empty() && args[0] == "--version") {
        if (args.size() != 1) {
            std::cerr << Usage;
            return 1;
        }
        return gbx::RunVersion(std::cout);
    }
    if (!args.empty() && args[0] == "--save-without")
        return gbx::RunSaveWithout(std::vector<std::string>(args.begin() + 1, args.end()),
                                   std::cout, std::cerr);
    if (!args.empty() && args[0] == "--list-equilibria")
        return gbx::RunListEquilibria(std::vector<std::string>(args.begin() + 1, args.end()),
                                      std::cout, std::cerr);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << Usage;
        return 0;
    }
#ifdef GBX_WITH_GUI
    if (!args.empty() && (args[0] == "--intersect" || args[0] == "--intersect-batch")) {
        // The child process is started and waited for with QProcess.
        QCoreApplication app(argc, argv);
        gbx::QtProcessRunner runner;
        return gbx::RunIntersect(std::vector<std::string>(args.begin() + 1, args.end()),
                                 args[0] == "--intersect-batch", runner, std::cout, std::cerr);
    }
    if (!args.empty() && args[0] == "--render")
        return gbx::RunRender(std::vector<std::string>(args.begin() + 1, args.end()));
    if (!args.empty() && args[0] == "--tvl")
        return gbx::RunTvl(std::vector<std::string>(args.begin() + 1, args.end()), std::cout,
                           std::cerr);
    std::string configDir;
    if (args.size() >= 2 && args[0] == "--config-dir") {
        configDir = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() > 1 || (!args.empty() && args[0].rfind("--", 0) == 0)) {
        std::cerr << Usage;
        return 1;
    }
    return RunWindows(argc, argv, args, configDir);
#else
    std::cerr << Usage;
    return 1;
#endif
}
