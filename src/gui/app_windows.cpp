// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app_windows.h"

namespace gbx {

// The members are built in the order they are declared, main first, so &main is a finished parent
// for every later window; the body then hands main its tool windows and connects the windows'
// signals.
AppWindows::AppWindows(AppController& controller)
    : main(controller), options(controller, &main), plotFiles(controller, &main, &main),
      equilibria(controller, &main), popup(controller, &main), cmp(controller, &main),
      avgColors(controller, &main), averages(controller, &main), find(&main),
      packageSettings(controller, &main), about(&main) {
    main.setOptionsWindow(&options);
    main.setPlotFilesWindow(&plotFiles);
    main.setEquilibriaWindow(&equilibria);
    // Asks the plot-files window at call time, not once, which file is selected; both windows are
    // members of this object, so the captured pointer lives as long as the lambda.
    equilibria.selectedPlotFile = [this] { return plotFiles.selectedFile(); };
    QObject::connect(&equilibria, &EquilibriaWindow::plotFileReopened, &main,
                     &MainWindow::folderReloaded);
    popup.attachTo(main.chart());
    main.setCmpWindow(&cmp);
    options.setAverageColorsWindow(&avgColors);
    averages.setFindPopup(&find);
    main.setAveragesWindow(&averages);
    main.setDesktopWindow(DesktopWindow::Find, &find);
    // A file chosen in the Averages table acts as a click on that file in the Plot-files window.
    QObject::connect(&averages, &AveragesWindow::fileChosen, &plotFiles,
                     &PlotFilesWindow::clickFile);
    main.setPackageSettingsWindow(&packageSettings);
    main.setAboutWindow(&about);
}

} // namespace gbx
