// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Avg colors window: the refused limit, Add / Edit / Delete through the
// buttons (each class keeps its tick), the tick marks that repaint the chart
// and hide a class, and items drawn in their class colours.
#include "app_controller.h"
#include "avg_colors_window.h"
#include "chart/overlay_marks.h"
#include "util/scripted_ui.h"

#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace gbx;

namespace {

// The one message both Add and Edit give for a limit that is not a whole number; the refusal test
// expects exactly this and nothing else.
constexpr const char* LimitMessage = "Error: integer dT value expected!";

// Three classes with limits 10, 20 and 50. A colour is shown with its bytes swapped: 0xC00000 at
// limit 20 shows as "#0000C0". The window is built in the constructor body, after the config is
// set, because it fills its list from the config when it is made.
struct Fixture {
    AppState state;
    ScriptedUi ui;
    AppController controller{state, ui};
    std::unique_ptr<AvgColorsWindow> window;
    // Counts the colour dialogs asked for; a refused limit must leave it at zero.
    int colorAsked = 0;
    // What the scripted colour dialog returns: red gives "#FF0000" on Add, and an empty value acts
    // as a cancelled dialog.
    std::optional<QColor> colorAnswer = QColor(Qt::red);

    Fixture() {
        state.Config.DTRangeLimits = {10, 20, 50};
        state.Config.DTRangeColors = {{0x00C000, 0}, {0xC00000, 0}, {0x0000C0, 0}};
        state.Config.DTRangeShown = {false, false, false};
        window = std::make_unique<AvgColorsWindow>(controller);
        window->chooseColor = [this](const QColor&) {
            ++colorAsked;
            return colorAnswer;
        };
    }
    QStringList items() const {
        QStringList texts;
        for (int i = 0; i < window->classList()->count(); ++i)
            texts << window->classList()->item(i)->text();
        return texts;
    }
    void click(const char* button) { window->findChild<QPushButton*>(button)->click(); }
};

} // namespace

class AvgColorsWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // DTRangeShown is all false, yet every class is expected ticked on opening, and the limit box
    // shows the first class's limit.
    void opensWithEveryClassTickedAndTheFirstChosen() {
        Fixture f;
        QCOMPARE(f.window->windowTitle(), QString("Avg colors"));
        QCOMPARE(f.items(), (QStringList{"10: #00C000", "20: #0000C0", "50: #C00000"}));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f.window->classList()->item(i)->checkState(), Qt::Checked);
        QCOMPARE(f.window->limitEdit()->text(), QString("10"));
        QCOMPARE(f.state.Config.DTRangeColors[2].Gray, TColor(0));
    }

    // Eight rows: each of the two buttons with each of four texts. A limit with only surrounding
    // spaces (" 20 " below) is accepted, so only the junk in "12 x" makes that one fail.
    void refusesALimitThatIsNotAWholeNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("button");
        for (const char* button : {"addButton", "editButton"})
            for (const char* text : {"abc", "1.5", "", "12 x"})
                QTest::newRow(qPrintable(QString("%1 '%2'").arg(button, text)))
                    << QString(text) << QByteArray(button);
    }
    // A refused limit stops before the colour dialog, leaving the limits unchanged and sending no
    // repaint.
    void refusesALimitThatIsNotAWholeNumber() {
        QFETCH(QString, text);
        QFETCH(QByteArray, button);
        Fixture f;
        QSignalSpy repaints(&f.controller, &AppController::repaintRequested);
        f.window->limitEdit()->setText(text);
        f.click(button.constData());
        QCOMPARE(f.ui.Messages, std::vector<std::string>{LimitMessage});
        QCOMPARE(f.colorAsked, 0);
        QCOMPARE(f.state.Config.DTRangeLimits, (std::vector<int>{10, 20, 50}));
        QCOMPARE(repaints.count(), 0);
    }

    // Traced: unticking 20 repaints once. Adding 20 in red lands after the existing 20 at row 2.
    // Editing 10 to 30 moves that class to row 2, between 20 and 50. Deleting the last row chooses
    // the new last, row 2.
    void addEditAndDeleteKeepTheClassesInOrder() {
        Fixture f;
        QSignalSpy repaints(&f.controller, &AppController::repaintRequested);
        f.window->classList()->item(1)->setCheckState(Qt::Unchecked);
        f.window->limitEdit()->setText(" 20 ");
        f.click("addButton"); // after the existing 20
        QCOMPARE(f.items(),
                 (QStringList{"10: #00C000", "20: #0000C0", "20: #FF0000", "50: #C00000"}));
        QCOMPARE(f.window->classList()->currentRow(), 2);
        QCOMPARE(f.window->classList()->item(1)->checkState(), Qt::Unchecked); // kept

        f.window->classList()->setCurrentRow(0);
        QCOMPARE(f.window->limitEdit()->text(), QString("10"));
        f.window->limitEdit()->setText("30");
        f.colorAnswer = QColor(0x12, 0x34, 0x56);
        f.click("editButton"); // 10 moves between 20 and 50
        QCOMPARE(f.items(),
                 (QStringList{"20: #0000C0", "20: #FF0000", "30: #123456", "50: #C00000"}));
        QCOMPARE(f.window->classList()->currentRow(), 2);

        // The cancelled Add of 5 neither adds a class nor repaints, so the count below stays at
        // four classes and four repaints.
        f.colorAnswer.reset(); // a cancelled colour dialog changes nothing
        f.window->limitEdit()->setText("5");
        f.click("addButton");
        QCOMPARE(f.items().size(), 4);

        f.window->classList()->setCurrentRow(3);
        f.click("deleteButton"); // the last: the new last is chosen
        QCOMPARE(f.items(), (QStringList{"20: #0000C0", "20: #FF0000", "30: #123456"}));
        QCOMPARE(f.window->classList()->currentRow(), 2);
        QCOMPARE(f.window->classList()->item(0)->checkState(), Qt::Unchecked);
        QCOMPARE(f.state.Overlay.ClassChecked, (std::vector<bool>{false, true, true}));
        // The unticked class carries Gray 0xFFFFFF, while the ticked ones keep 0.
        QCOMPARE(f.state.Config.DTRangeColors[0].Gray, TColor(0xFFFFFF));
        QCOMPARE(f.state.Config.DTRangeColors[2].Gray, TColor(0));
        QCOMPARE(repaints.count(), 1 + 3); // the tick, Add, Edit, Delete
        QVERIFY(f.ui.Messages.empty());
    }

    // A single average with DispDX 15 falls in the second class (above 10, up to 20), so this
    // setup gives exactly one overlay mark.
    void tickingRepaintsAndHidesTheClassAtOnce() {
        Fixture f;
        f.state.Chart.Bottom.Title = "Temperature (C)";
        f.state.Config.ColoredAvg = true;
        f.state.Folder.PlotAllAverages = true;
        f.state.Folder.PlotFileList = {"A.P1"};
        f.state.Folder.AvgSlots.push_back(std::make_unique<Intrsx>());
        tAverage a;
        a.DispDX = 15; // class 20
        f.state.Folder.AvgSlots[0]->ByKind[0].push_back(a);
        f.state.Folder.AvgOrder = {0};
        f.state.Chart.Bottom.Minimum = -1;
        QCOMPARE(ComputeOverlayMarks(f.state).Marks.size(), std::size_t(1));

        QSignalSpy repaints(&f.controller, &AppController::repaintRequested);
        // A tick change repaints at once and takes or gives back that class's mark, with no button
        // pressed.
        f.window->classList()->item(1)->setCheckState(Qt::Unchecked);
        QCOMPARE(repaints.count(), 1);
        QCOMPARE(f.state.Overlay.ClassChecked, (std::vector<bool>{true, false, true}));
        QCOMPARE(ComputeOverlayMarks(f.state).Marks.size(), std::size_t(0));
        f.window->classList()->item(1)->setCheckState(Qt::Checked);
        QCOMPARE(repaints.count(), 2);
        QCOMPARE(ComputeOverlayMarks(f.state).Marks.size(), std::size_t(1));
    }

    void itemsAreDrawnInTheirClassColours() {
        Fixture f;
        // Stored as 0x0000FF and 0x00FF00, the first two classes should be drawn red and green,
        // going by the swapped byte order.
        f.state.Config.DTRangeColors = {{0x0000FF, 0}, {0x00FF00, 0}, {0xFF0000, 0}};
        f.window->refill();
        // With no selection and no current row, no highlight covers the item colours in the
        // grabbed image.
        f.window->classList()->clearSelection();
        f.window->classList()->setCurrentRow(-1);
        f.window->resize(300, 200);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        const QImage image = f.window->classList()->viewport()->grab().toImage();
        // Counts the pixels inside a row's item rectangle that pass the test. A pixel counts as
        // red or green when that channel is above 200 and the other two are below 90.
        auto count = [&](int row, auto test) {
            const QRect r = f.window->classList()->visualItemRect(f.window->classList()->item(row));
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (test(image.pixelColor(x, y))) ++n;
            return n;
        };
        auto red = [](QColor c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; };
        auto green = [](QColor c) { return c.green() > 200 && c.red() < 90 && c.blue() < 90; };
        QVERIFY(count(0, red) > 10);
        QCOMPARE(count(0, green), 0);
        QVERIFY(count(1, green) > 10);
        QCOMPARE(count(1, red), 0);
        // The rows are expected to be 16 pixels high.
        QCOMPARE(f.window->classList()->visualItemRect(f.window->classList()->item(1)).height(),
                 16);
    }
};

// Builds the application object the widgets need, then runs each private slot as a test.
QTEST_MAIN(AvgColorsWindowTest)
#include "avg_colors_window_test.moc"
