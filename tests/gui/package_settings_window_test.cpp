// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The "GBX Settings" window: databases added, given a solution, deleted and
// selected through the window, the menu caption that follows, and the boxes.
#include "app_controller.h"
#include "app_windows.h"
#include "main_window.h"
#include "package_settings_window.h"
#include "util/scripted_ui.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <deque>

using namespace gbx;

namespace {

// Members are built in declaration order: the controller needs state and ui, and the windows need
// the controller.
struct Fixture {
    AppState state;
    ScriptedUi ui;
    AppController controller{state, ui};
    AppWindows windows{controller};
    MainWindow& main = windows.main;
    PackageSettingsWindow& window = windows.packageSettings;
    // Each call to the dialog takes one answer from the front; nullopt stands for Cancel. A test
    // must queue one answer for each dialog it expects.
    std::deque<std::optional<QString>> files; // answers of the file dialog
    QStringList folders;                      // where it opened

    Fixture() {
        state.Package.UseDosBox = true;
        state.Package.DosBoxProgram = "/usr/bin/dosbox";
        // Replaces the file dialog and records the folder it would open in.
        window.chooseFile = [this](const QString&, const QString& folder,
                                   const QString&) -> std::optional<QString> {
            folders << folder;
            auto f = files.front();
            files.pop_front();
            return f;
        };
    }
    void click(const char* button) { window.findChild<QPushButton*>(button)->click(); }
    // Each row reads "database, solution", with "?" for a part not chosen.
    QStringList items() const {
        QStringList l;
        for (int i = 0; i < window.databaseList()->count(); ++i)
            l << window.databaseList()->item(i)->text();
        return l;
    }
};

} // namespace

class PackageSettingsWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void databasesAndTheMenuCaption() {
        Fixture f;
        f.state.Model.WorkDir = "/work/rocks";
        QCOMPARE(f.main.databaseAction()->text(), QString("&Database: ?"));
        // Three answers for three Add clicks: add one, cancel, add another.
        f.files = {QString("/opt/gbx/THERMO.TDB"), std::nullopt, QString("/opt/gbx/OTHER.DAT")};
        f.click("addButton");
        QCOMPARE(f.items(), QStringList{"THERMO.TDB, ?"});
        QCOMPARE(f.window.packageFolderLabel()->text(), QString("/opt/gbx"));
        QCOMPARE(f.main.databaseAction()->text(), QString("&Database: THERMO.TDB, ?"));
        f.click("addButton"); // cancelled
        f.click("addButton");
        // The first dialog opens in the work folder, and later ones open in the folder of the file
        // chosen last.
        QCOMPARE(f.folders, (QStringList{"/work/rocks", "/opt/gbx", "/opt/gbx"}));
        QCOMPARE(f.items(), (QStringList{"THERMO.TDB, ?", "OTHER.DAT, ?"}));
        // Adding a second database does not change the selection from the one in use.
        QCOMPARE(f.window.databaseList()->currentRow(), 0); // the one in use

        // The solution is attached to the selected database, which the menu caption then shows.
        f.files = {QString("/opt/gbx/ROCKS.SLN")};
        f.click("solutionButton");
        QCOMPARE(f.main.databaseAction()->text(), QString("&Database: THERMO.TDB, ROCKS.SLN"));

        // A double click selects the item and closes the window.
        f.window.show();
        QListWidget* list = f.window.databaseList();
        list->setCurrentRow(1);
        // Emitting the signal stands in for a real double click on row 1.
        emit list->itemDoubleClicked(list->item(1));
        QVERIFY(!f.window.isVisible());
        QCOMPARE(f.state.Config.CurrentTDB, 1);
        QCOMPARE(f.main.databaseAction()->text(), QString("&Database: OTHER.DAT, ?"));

        // Row 1 is deleted first, so row 0 still exists for the second delete.
        list->setCurrentRow(1);
        f.click("deleteButton");
        list->setCurrentRow(0);
        f.click("deleteButton");
        QVERIFY(f.state.Config.Databases.empty());
        QCOMPARE(f.main.databaseAction()->text(), QString("&Database: ?"));
        f.click("solutionButton"); // nothing selected: nothing asked
        // No answer was taken from the queue, so no dialog opened.
        QVERIFY(f.files.empty());
    }

    void boxesFollowTheState() {
        Fixture f;
        // refill copies the state into the boxes; clicking a box writes straight back into the
        // state.
        f.window.refill();
        QVERIFY(f.window.dosBoxBox()->isChecked());
        QVERIFY(!f.window.dosBoxBox()->isEnabled()); // decided by whether DOSBox was found
        f.window.pausedBox()->click();
        QVERIFY(f.state.Config.GBXPaused);
        f.window.batchBox()->click();
        QVERIFY(f.state.Package.BatchRun);
        f.state.Package.BatchRun = false; // a batch run clears it
        f.state.Package.UseDosBox = false;
        f.window.refill();
        QVERIFY(!f.window.batchBox()->isChecked());
        QVERIFY(!f.window.dosBoxBox()->isChecked());
        QVERIFY(f.window.pausedBox()->isChecked());
        // Without a database nothing runs, and the message says where to choose one.
        f.state.Config.GBXDir = "/opt/gbx";
        f.main.runAction()->trigger();
        QCOMPARE(f.ui.Messages.size(), std::size_t(1));
        QVERIFY(f.ui.Messages[0].find("Analysis › Database") != std::string::npos);
    }
};

QTEST_MAIN(PackageSettingsWindowTest)
#include "package_settings_window_test.moc"
