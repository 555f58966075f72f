// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "manual_screenshots.h"

#include "app_controller.h"
#include "app_windows.h"
#include "chart/chart_widget.h"
#include "commands/apply_settings.h"
#include "commands/chart_builder.h"
#include "config/settings_file.h"
#include "simple_curves_view.h"
#include "util/files.h"
#include "util/scripted_ui.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <functional>
#include <utility>

namespace gbx {

namespace {

namespace fs = std::filesystem;

// A picture: its file name, and what makes the windows show it and the
// widget to grab (at its size).
struct Shot {
    // The file name under outDir, which is also used to name the picture in the problems list.
    const char* Name;
    // Makes the windows show the picture and returns the widget to grab; a null return is reported
    // as a problem and the picture is skipped.
    std::function<QWidget*(AppWindows&)> Show;
};

// The action is looked up by its object name among the main window's children. If none matches,
// nothing happens, and the shot still grabs its widget.
void Trigger(AppWindows& w, const char* action) {
    if (auto* a = w.main.findChild<QAction*>(action)) a->trigger();
}

// Lets the windows lay themselves out and paint.
void Settle() {
    // Several rounds are needed, because events handled in one round can post layouts and paints
    // that only run in the next; the waits give timers a chance to fire.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
}

// Resizing and returning in one call lets a shot size its window and hand it back in one
// expression.
QWidget* Sized(QWidget* w, int width, int height) {
    w->resize(width, height);
    return w;
}

// Built once, on the first call. The order is the order of making and of ManualScreenshotNames,
// and later shots rely on what earlier ones left. options-averages switches the tab of the Options
// window that options.png opened, and curves-view grabs a view inside the averages window that
// averages.png opened.
const std::vector<Shot>& Shots() {
    static const std::vector<Shot> shots = {
        {"main.png", [](AppWindows& w) { return Sized(&w.main, 900, 600); }},
        {"equilibria.png",
         [](AppWindows& w) {
             Trigger(w, "equilibriaAction");
             return Sized(&w.equilibria, 460, 380);
         }},
        {"plot-files.png",
         [](AppWindows& w) {
             Trigger(w, "plotFilesAction");
             return Sized(&w.plotFiles, 640, 420);
         }},
        {"options.png",
         [](AppWindows& w) {
             Trigger(w, "optionsAction");
             w.options.tabs()->setCurrentIndex(0);
             return &w.options;
         }},
        {"options-averages.png",
         [](AppWindows& w) {
             w.options.tabs()->setCurrentIndex(1);
             return &w.options;
         }},
        {"cmp-files.png",
         [](AppWindows& w) {
             Trigger(w, "cmpFilesAction");
             return Sized(&w.cmp, 700, 460);
         }},
        {"averages.png",
         [](AppWindows& w) {
             Trigger(w, "tableAllAction");
             return Sized(&w.averages, 1250, 420);
         }},
        {"find.png", [](AppWindows& w) { return &w.find; }},
        {"curves-view.png", [](AppWindows& w) { return w.averages.curvesView(); }},
        {"all-averages.png",
         [](AppWindows& w) {
             w.averages.hide();
             Trigger(w, "plotAllAveragesAction");
             // Coloured by their dT(max) classes, with the two legends.
             for (QCheckBox* box : w.options.findChildren<QCheckBox*>())
                 if (box->text() == "Ranged" && !box->isChecked()) box->click();
             return Sized(&w.main, 900, 600);
         }},
        {"avg-colors.png",
         [](AppWindows& w) {
             w.avgColors.refill();
             w.avgColors.show();
             return &w.avgColors;
         }},
        {"package-settings.png",
         [](AppWindows& w) {
             w.packageSettings.refill();
             w.packageSettings.show();
             return &w.packageSettings;
         }},
    };
    return shots;
}

} // namespace

std::vector<std::string> ManualScreenshotNames() {
    std::vector<std::string> names;
    for (const Shot& s : Shots())
        names.emplace_back(s.Name);
    return names;
}

void UseManualScreenshotLook() {
    // Fusion with its own standard palette looks the same on every desktop. Without hinting, glyph
    // shapes do not depend on the machine's hinting.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(QApplication::style()->standardPalette());
    QFont font("DejaVu Sans", 9);
    font.setHintingPreference(QFont::PreferNoHinting);
    QApplication::setFont(font);
}

std::vector<std::string> MakeManualScreenshots(const std::string& examplesDir,
                                               const std::string& outDir) {
    std::vector<std::string> problems;
    // A copy of the example folder: opening it may write its Averages.dat.
    QTemporaryDir scratch;
    // A failure here returns a single problem, and no picture is made.
    if (!scratch.isValid()) return {"no temporary folder can be made"};
    const std::string folder = JoinPath(scratch.path().toStdString(), "Rock-suite");
    std::error_code error;
    fs::copy(JoinPath(examplesDir, "Rock-suite"), folder, error);
    if (error) return {"can not copy the example folder: " + error.message()};
    // An error making outDir is not returned here; it shows up later, because every save then
    // fails and is reported.
    fs::create_directories(outDir, error);

    AppState state;
    ScriptedUi ui;
    state.ExeDir = scratch.path().toStdString();
    state.Model.WorkDir = folder;
    state.Config.Repository = folder;
    // The settings come from the GBX_View.ini in examplesDir. Any message the program gives goes
    // to the ScriptedUi and ends in the problems list.
    ReadSettings(JoinPath(examplesDir, std::string(SettingsFileName)), state.Config, ui);
    ApplyChartSettings(state.Chart, state.Config);
    AppController controller(state, ui);
    AppWindows windows(controller);
    ApplyChartColors(state);
    windows.main.loadFirstPlot(QString::fromStdString(JoinPath(folder, "RS-01.P1")));
    windows.main.show();
    windows.options.refill();

    for (const Shot& shot : Shots()) {
        QWidget* widget = shot.Show(windows);
        if (!widget) {
            problems.push_back(std::string(shot.Name) + ": nothing to show");
            continue;
        }
        // Only top-level windows are shown; a child widget such as the curves view is grabbed
        // inside its window.
        if (widget->isWindow()) widget->show();
        Settle();
        const QString path = QString::fromStdString(JoinPath(outDir, shot.Name));
        // RGB32 carries no transparency, so every pixel is saved opaque.
        if (!widget->grab().toImage().convertToFormat(QImage::Format_RGB32).save(path, "PNG"))
            problems.push_back(path.toStdString() + " could not be written");
    }
    // Any message the program gave counts as a problem, so a run that warned about anything fails.
    for (const std::string& m : ui.Messages)
        problems.push_back("the program said: " + m);
    return problems;
}

} // namespace gbx
