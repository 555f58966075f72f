// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program shows of itself: captions exactly as written, and the Open
// dialog's filter of plot-file types.
#include "main_window.h"
#include "qt_ui.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>

using namespace gbx;

class ApplicationTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt appends a display name, when one is set, to every caption ("Equilibria:
    // 14 — GBX Viewer"); the program sets none, so the display name follows the
    // application's name and captions stay as written.
    void noDisplayNameIsAppendedToCaptions() {
        SetApplicationNames();
        QCOMPARE(QApplication::applicationName(), QString("GBX_View"));
        QApplication::setApplicationName("probe");
        QCOMPARE(QGuiApplication::applicationDisplayName(), QString("probe"));
        SetApplicationNames();
    }

    // The filter shows the types as written and matches the folder's files
    // whatever their case.
    void openDialogShowsTypesAndIgnoresCase() {
        QTemporaryDir dir;
        for (const char* name : {"a.p1", "B.P1", "c.P2", "notes.txt"}) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::WriteOnly);
        }
        QFileDialog dialog(nullptr, "Open GBX plot-file", dir.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        ApplyPlotFileFilter(dialog, {"P1", "P2"});
        QCOMPARE(dialog.nameFilters(), QStringList({"GBX diagrams (*.P1 *.P2)", "All files (*)"}));

        auto* view = dialog.findChild<QAbstractItemView*>("listView");
        QVERIFY(view);
        auto* model = dialog.findChild<QFileSystemModel*>();
        QVERIFY(model);
        auto shown = [&] {
            QStringList names;
            const QModelIndex root = view->rootIndex();
            for (int r = 0; r < view->model()->rowCount(root); ++r)
                names << view->model()->index(r, 0, root).data().toString();
            names.sort();
            return names;
        };
        QTRY_COMPARE(shown(), QStringList({"B.P1", "a.p1", "c.P2"}));
    }
};

QTEST_MAIN(ApplicationTest)
#include "application_test.moc"
