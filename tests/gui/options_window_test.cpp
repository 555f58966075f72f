// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Options window over the main window's chart: refused entries and the
// field restore, axis fields that follow zooming, the averages boxes, the colour
// list, the unit switches, and the undo steps of the overlay switches and the
// colour classes.
#include "app_controller.h"
#include "app_windows.h"
#include "averages/dt_classes.h"
#include "avg_colors_window.h"
#include "chart/chart_renderer.h"
#include "chart/chart_widget.h"
#include "chart/overlay_marks.h"
#include "main_window.h"
#include "options_window.h"
#include "undo_actions.h"
#include "util/numbers.h"
#include "util/scripted_ui.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

using namespace gbx;

namespace {

// X range 400..800, Y range 2..10 kbar; curves in 500..700, 3..4.5 kbar.
const char* PlotText = "T(C)\r\nP(bar)\r\n 400 800 2000 10000\r\n"
                       "    2    2    0    0    1\r\n"
                       "   500.000  3000.000 1   700.000  4000.000 1\r\n"
                       " 1 1 1 1 Ky\r\n 1 1 1 1 Sil\r\n"
                       "    2    2    0    0    1\r\n"
                       "   500.000  3500.000 1   700.000  4500.000 1\r\n"
                       " 1 1 1 1 Ky\r\n 1 1 1 1 And\r\n";

// Builds, for each test, a plot file A.P1 in a temporary folder from PlotText, plus a controller
// over a fresh state with a scripted UI and all the windows. Members are initialised in
// declaration order, so state and ui exist before the controller and the controller before the
// windows; main and options are references into windows.
struct Fixture {
    QTemporaryDir dir;
    AppState state;
    ScriptedUi ui;
    AppController controller{state, ui};
    AppWindows windows{controller};
    MainWindow& main = windows.main;
    OptionsWindow& options = windows.options;

    Fixture() {
        QFile f(dir.filePath("A.P1"));
        f.open(QIODevice::WriteOnly);
        f.write(PlotText);
        f.close();
        // Three curve colours are set before the load, so the two loaded series take their colours
        // from this list; colourListCommands counts on these three entries.
        state.Config.ColorList = {0x0000FF, 0x00FF00, 0xFF0000};
        // The file dialog is replaced so loading picks A.P1 without showing anything. The lambda
        // captures this, so it holds only while this Fixture lives.
        main.chooseFile = [this](const QString&, const QString&) -> std::optional<QString> {
            return dir.filePath("A.P1");
        };
        // qFatal stops the whole run, since every test needs the plot loaded.
        if (!main.loadFirstPlot(std::nullopt)) qFatal("plot not loaded");
        // Refilled after the load so the fields start from the loaded chart; for example, the
        // horizontal minimum reads 400.00.
        options.refill();
        options.show();
        // Focus and key events need a window that is on screen. qWaitForWindowExposed returns
        // false on timeout.
        if (!QTest::qWaitForWindowExposed(&options)) qFatal("no window");
    }

    // Types text into an edit field and presses Enter.
    static void Type(QWidget* field, const QString& text) {
        field->setFocus();
        // Selecting all first makes the typed text replace the field's content instead of being
        // added to it; the Return key below is what commits it.
        if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
        if (auto* spin = qobject_cast<QSpinBox*>(field)) spin->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    UndoRecorder& undo() const { return *main.undoRecorder(); }
    // The text of the Edit menu's Undo item once the action's event is over.
    QString undoText() const {
        // Events are processed first so that any pending change to the action's text has landed
        // before it is read.
        QApplication::processEvents();
        return undo().undoAction()->text();
    }
    // The jackknife ellipses the chart draws.
    int ellipses() {
        // Counts the contours in the marks computed straight from the state, so the result does
        // not depend on painting the chart.
        const OverlayMarks marks = ComputeOverlayMarks(state);
        return int(std::count_if(marks.Marks.begin(), marks.Marks.end(), [](const OverlayMark& m) {
            return m.Shape == MarkShape::Contour;
        }));
    }
    QString Field(bool horizontal, AxisEnd end) const {
        return options.axisField(horizontal, end)->text();
    }
    // Bold marks an axis end that follows the data: both ends turn bold when Auto is on, and an
    // end loses bold once a value is typed into it.
    bool Bold(bool horizontal, AxisEnd end) const {
        return options.axisField(horizontal, end)->font().bold();
    }
};

} // namespace

class OptionsWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // Each row gives the field, the text typed, the exact refusal message expected, and the value
    // the field shows again afterwards. Both 30 and 260 are refused for the titles size, while 20
    // is accepted in acceptedEntriesAndUpDown.
    void refusedEntryRestoresTheField_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("titles 30") << int(WholeField::TitlesSize) << "30"
                                   << "Error: incorrect titles font size: 30"
                                   << "12";
        QTest::newRow("titles 260") << int(WholeField::TitlesSize) << "260"
                                    << "Error: incorrect titles font size: 260"
                                    << "12";
        QTest::newRow("last dirs 31")
            << int(WholeField::LastDirs) << "31"
            << "Error: incorrect number of last visited directories (3-30): 31"
            << "3";
        QTest::newRow("separation 5")
            << int(WholeField::LabelSepX) << "5"
            << "Error: incorrect horizontal axis labels separation value (10-100%): 5"
            << "30";
        QTest::newRow("divider text")
            << int(WholeField::MinDistDiv) << "4O"
            << "Error: incorrect divider value for minimum distance between nodes: 4O"
            << "40";
    }

    void refusedEntryRestoresTheField() {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        Fixture f;
        const auto w = WholeField(field);
        // The titles size and the number of last directories are spin boxes, so the text is typed
        // there. The shown value is still read back through wholeField for every row.
        const auto upDown = w == WholeField::TitlesSize || w == WholeField::LastDirs;
        QWidget* input = upDown ? static_cast<QWidget*>(f.options.upDown(w))
                                : static_cast<QWidget*>(f.options.wholeField(w));
        // A copy of the settings is taken before typing so the refused field's value can be
        // compared with the value it had.
        const Settings before = f.state.Config;
        Fixture::Type(input, typed);
        QCOMPARE(f.ui.Messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(f.ui.Messages[0]), message);
        QCOMPARE(f.options.wholeField(w)->text(), shown);
        QCOMPARE(WholeFieldValue(f.state.Config, w), WholeFieldValue(before, w));
        // Leaving the restored field commits nothing again.
        f.options.kbarBox()->setFocus();
        QCOMPARE(f.ui.Messages.size(), std::size_t(1));
    }

    void acceptedEntriesAndUpDown() {
        Fixture f;
        // An accepted size goes both to the bottom axis' title size and to the settings.
        Fixture::Type(f.options.upDown(WholeField::TitlesSize), "20");
        QCOMPARE(f.state.Chart.Bottom.TitleSize, 20);
        QCOMPARE(f.state.Config.TitlesSize, 20);
        // The buttons stay within 1..4 and apply without a message.
        QSpinBox* width = f.options.upDown(WholeField::LinesWidth);
        // Five steps up from any start between 1 and 4 must stop at 4.
        for (int i = 0; i < 5; ++i)
            width->stepUp();
        QCOMPARE(width->value(), 4);
        QCOMPARE(f.state.Config.LinesWidth, 4);
        // The width is applied to the first series at once.
        QCOMPARE(f.state.Chart.Series[0].PenWidth, 4);
        QVERIFY(f.ui.Messages.empty());
    }

    void axisFieldsRefuseKeepAndFix() {
        Fixture f;
        QCOMPARE(f.Field(true, AxisEnd::Minimum), QString("400.00"));
        QCOMPARE(f.Field(false, AxisEnd::Maximum), QString("10.00"));
        // 850 lies past the 800 maximum. The message names the value, and the field goes back to
        // 400.00.
        Fixture::Type(f.options.axisField(true, AxisEnd::Minimum), "850");
        QCOMPARE(f.ui.Messages.back(),
                 std::string("Error: incorrect minimum horizontal axis value: 850"));
        QCOMPARE(f.Field(true, AxisEnd::Minimum), QString("400.00"));

        // With "Auto": the present value changes nothing, not even the bold type.
        f.options.autoAxesBox()->click();
        QVERIFY(f.state.Chart.Bottom.Automatic);
        QVERIFY(f.Bold(true, AxisEnd::Minimum));
        const QString autoMin = f.Field(true, AxisEnd::Minimum);
        // Typing the value already shown must leave Auto on and the field bold.
        Fixture::Type(f.options.axisField(true, AxisEnd::Minimum), autoMin);
        QVERIFY(f.state.Chart.Bottom.Automatic);
        QVERIFY(f.Bold(true, AxisEnd::Minimum));
        // Passing through a field without typing commits nothing either.
        f.options.axisField(false, AxisEnd::Maximum)->setFocus();
        f.options.axisField(false, AxisEnd::Minimum)->setFocus();
        QVERIFY(f.state.Chart.Left.Automatic);

        // A comma is a decimal separator; the other end keeps following the data.
        Fixture::Type(f.options.axisField(true, AxisEnd::Minimum), "450,5");
        QCOMPARE(f.Field(true, AxisEnd::Minimum), QString("450.50"));
        QVERIFY(!f.Bold(true, AxisEnd::Minimum));
        QVERIFY(f.Bold(true, AxisEnd::Maximum));
        QCOMPARE(f.main.chart()->layout().xMin, 450.5);
        // The only message so far is the refusal of 850.
        QCOMPARE(f.ui.Messages.size(), std::size_t(1));
    }

    void axisFieldsFollowTheZoomAndResetUndoesIt() {
        Fixture f;
        ChartWidget* chart = f.main.chart();
        f.main.resize(800, 600);
        f.main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.main));
        const ChartLayout l = chart->layout();
        // The cursor is put at data point (600, 6 kbar), the middle of both ranges (400..800 and
        // 2..10).
        const QPointF pos(l.x.toPixel(600), l.y.toPixel(6));
        // An angle delta of 240 is two wheel notches of 120. The expected values use WheelZoom
        // squared for k: the half ranges around the cursor shrink from 200 to 200·k and from 4 to
        // 4·k.
        QWheelEvent wheel(pos, chart->mapToGlobal(pos), QPoint(), QPoint(0, 240), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(chart, &wheel);
        const double k = ChartWidget::WheelZoom * ChartWidget::WheelZoom;
        QCOMPARE(f.Field(true, AxisEnd::Minimum),
                 QString::fromStdString(FormatNumber(600 - 200 * k, "0.00")));
        QCOMPARE(f.Field(false, AxisEnd::Maximum),
                 QString::fromStdString(FormatNumber(6 + 4 * k, "0.00")));

        // The reset button of the horizontal axis gives back the data range, 400..800, and leaves
        // the zoomed vertical axis alone.
        f.options.resetButton(true)->click(); // "Auto" off: the data range
        QCOMPARE(f.Field(true, AxisEnd::Minimum), QString("400.00"));
        QCOMPARE(f.Field(true, AxisEnd::Maximum), QString("800.00"));
        QVERIFY(f.Field(false, AxisEnd::Maximum) != QString("10.00")); // only that axis
        // A double click resets both axes, so the vertical maximum is back at 10.00.
        QTest::mouseDClick(chart, Qt::LeftButton, {}, pos.toPoint());  // both axes
        QCOMPARE(f.Field(false, AxisEnd::Maximum), QString("10.00"));
    }

    void showDisablesItsSixBoxes() {
        Fixture f;
        // These six boxes depend on ShowAVG. AvgOut is not among them and stays enabled.
        const OptionBox dependent[] = {OptionBox::xAll,   OptionBox::x15s,    OptionBox::xIR,
                                       OptionBox::xCross, OptionBox::xSimple, OptionBox::xEllipse};
        // x15s is turned off first, so the test can check that disabling keeps each box's tick:
        // x15s stays unticked and xAll stays ticked.
        f.options.optionBox(OptionBox::x15s)->click(); // off
        f.options.optionBox(OptionBox::ShowAVG)->click();
        QVERIFY(!f.state.Config.ShowAVG);
        for (OptionBox b : dependent)
            QVERIFY(!f.options.optionBox(b)->isEnabled());
        QVERIFY(!f.options.optionBox(OptionBox::x15s)->isChecked());
        QVERIFY(f.options.optionBox(OptionBox::xAll)->isChecked());
        QVERIFY(f.options.optionBox(OptionBox::AvgOut)->isEnabled());
        f.options.optionBox(OptionBox::ShowAVG)->click();
        for (OptionBox b : dependent)
            QVERIFY(f.options.optionBox(b)->isEnabled());
    }

    void crossAndEllipseExcludeEachOther() {
        Fixture f;
        QCheckBox* cross = f.options.optionBox(OptionBox::xCross);
        QCheckBox* ellipse = f.options.optionBox(OptionBox::xEllipse);
        // The cross box starts ticked. Ticking the ellipse unticks it and clears xCross, ticking
        // the cross unticks the ellipse, and a second click on the cross leaves neither ticked.
        QVERIFY(cross->isChecked());
        ellipse->click();
        QVERIFY(ellipse->isChecked() && !cross->isChecked());
        QVERIFY(!f.state.Config.xCross);
        cross->click();
        QVERIFY(cross->isChecked() && !ellipse->isChecked());
        cross->click();
        QVERIFY(!cross->isChecked() && !ellipse->isChecked());
        // Inversed is kept in the overlay state, not in the settings.
        f.options.optionBox(OptionBox::Inversed)->click();
        QVERIFY(f.state.Overlay.Inversed);
        f.options.averageSize(true)->setValue(9);
        QCOMPARE(f.state.Config.SmpAvgSize, 9);
    }

    // Every overlay switch is one step named after what it draws; undo puts
    // the box and the setting back.
    void eachOverlaySwitchIsOneNamedStep_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("step");
        const std::pair<OptionBox, const char*> rows[] = {
            {OptionBox::ShowLegend, "show the legend"},
            {OptionBox::MajorGrid, "show the major grid"},
            {OptionBox::MinorGrid, "show the minor grid"},
            {OptionBox::Numerate, "hide the curve numbers"},
            {OptionBox::NumerateAll, "show the crowded curve numbers"},
            {OptionBox::ShowAVG, "hide the averages"},
            {OptionBox::xAll, "hide the All crosses"},
            {OptionBox::x15s, "hide the 1.5s crosses"},
            {OptionBox::xIR, "hide the IR crosses"},
            {OptionBox::xCross, "draw the averages as markers"},
            {OptionBox::xEllipse, "draw the averages as ellipses"},
            {OptionBox::ColoredAvg, "colour the averages by dT(max) class"},
            {OptionBox::AvgBW, "draw the averages in greys"},
            {OptionBox::Inversed, "invert the averages' colour scale"},
            {OptionBox::AvgOut, "draw the averages without outline"},
            {OptionBox::xSimple, "hide the simple averages"},
            {OptionBox::SmpAvgOut, "draw the simple averages without outline"},
            {OptionBox::SmpJackknife, "show the jackknife ellipses"}};
        for (const auto& [box, step] : rows)
            QTest::newRow(step) << int(box) << QString(step);
    }
    void eachOverlaySwitchIsOneNamedStep() {
        QFETCH(int, box);
        QFETCH(QString, step);
        Fixture f;
        const auto which = OptionBox(box);
        QCheckBox* b = f.options.optionBox(which);
        // The start is recorded because the step's name and the value that undo must restore both
        // depend on it.
        const bool was = b->isChecked();
        b->click();
        QCOMPARE(f.undoText(), "&Undo " + step);
        QCOMPARE(f.undo().stack()->count(), 1);
        f.undo().undoAction()->trigger();
        // OptionValue reads the state behind the box, so the check covers the setting as well as
        // the widget.
        QCOMPARE(OptionValue(f.state, which), was);
        QCOMPARE(b->isChecked(), was);
        QCOMPARE(f.undo().redoAction()->text(), "&Redo " + step);
        f.undo().redoAction()->trigger();
        QCOMPARE(b->isChecked(), !was);
    }

    // Untick IR, tick Jackknife, untick class 30 and delete class 50, then
    // undo and redo them one by one: each step takes back its own action, the
    // jackknife ellipses go and come back, and class 30 keeps its tick.
    void undoAndRedoTakeBackSwitchesAndClassesOneByOne() {
        Fixture f;
        Settings& s = f.state.Config;
        // Four classes with limits 10, 20, 30 and 50. TickAllClasses then ticks all of them in the
        // overlay state.
        s.DTRangeLimits = {10, 20, 30, 50};
        s.DTRangeColors = {{0x0000FF, 0}, {0x00FF00, 0}, {0xFF0000, 0}, {0x00FFFF, 0}};
        s.DTRangeShown = {false, false, false, false};
        TickAllClasses(f.state.Overlay, s);
        // A simple average of A.P1 with the diagnostics its ellipse needs.
        FolderData& folder = f.state.Folder;
        folder.PlotFileList = {"A.P1"};
        // A single simple average with its jackknife result, which gives the one ellipse counted
        // once SmpJackknife is on.
        folder.SimpleAverages = {{600, 5, 1.0, 3}};
        folder.SimpleOrder = {0};
        SimpleDiagnostics d;
        d.Average = folder.SimpleAverages[0];
        d.Jack = Jackknife{10, 1, std::nullopt};
        folder.SimpleDiagnoses = {d};
        // The undo history is restarted so the setup above is no step, and the four actions below
        // make exactly four steps.
        f.undo().restart();
        AvgColorsWindow& colors = f.windows.avgColors;
        colors.refill();
        QListWidget* classes = colors.classList();
        QCOMPARE(f.ellipses(), 0);

        f.options.optionBox(OptionBox::xIR)->click();
        QCOMPARE(f.undoText(), QString("&Undo hide the IR crosses"));
        f.options.optionBox(OptionBox::SmpJackknife)->click();
        QCOMPARE(f.undoText(), QString("&Undo show the jackknife ellipses"));
        QCOMPARE(f.ellipses(), 1);
        // Row 2 is class 30, the third limit, and row 3 below is class 50.
        classes->item(2)->setCheckState(Qt::Unchecked);
        QCOMPARE(f.undoText(), QString("&Undo untick class 30"));
        classes->setCurrentRow(3);
        colors.findChild<QPushButton*>("deleteButton")->click();
        QCOMPARE(f.undoText(), QString("&Undo delete class 50"));
        QCOMPARE(classes->count(), 3);
        QCOMPARE(classes->item(2)->checkState(), Qt::Unchecked);
        QCOMPARE(f.undo().stack()->count(), 4);
        QVERIFY(f.ui.Messages.empty());

        f.undo().undoAction()->trigger(); // class 50 back, 30 still unticked
        QCOMPARE(classes->count(), 4);
        // Class 50 comes back with its colour. 0x00FFFF is shown as #FFFF00, with its bytes in
        // reverse order, as in the colour list.
        QCOMPARE(classes->item(3)->text(), QString("50: #FFFF00"));
        QCOMPARE(classes->item(2)->checkState(), Qt::Unchecked);
        f.undo().undoAction()->trigger();
        // The second undo ticks class 30 again, which leaves all four classes ticked in the
        // overlay state.
        QCOMPARE(classes->item(2)->checkState(), Qt::Checked);
        QCOMPARE(f.state.Overlay.ClassChecked, std::vector<bool>(4, true));
        QCOMPARE(f.undo().undoAction()->text(), QString("&Undo show the jackknife ellipses"));
        f.undo().undoAction()->trigger(); // the ellipses hidden, IR still off
        QVERIFY(!f.options.optionBox(OptionBox::SmpJackknife)->isChecked());
        QCOMPARE(f.ellipses(), 0);
        QVERIFY(!f.options.optionBox(OptionBox::xIR)->isChecked());
        f.undo().undoAction()->trigger();
        QVERIFY(f.options.optionBox(OptionBox::xIR)->isChecked());
        // After four undos there is nothing left to undo.
        QVERIFY(!f.undo().undoAction()->isEnabled());

        f.undo().redoAction()->trigger();
        QVERIFY(!f.options.optionBox(OptionBox::xIR)->isChecked());
        QCOMPARE(f.undo().redoAction()->text(), QString("&Redo show the jackknife ellipses"));
        f.undo().redoAction()->trigger(); // the ellipses back
        QVERIFY(f.options.optionBox(OptionBox::SmpJackknife)->isChecked());
        QCOMPARE(f.ellipses(), 1);
        // Redoing moves back along the steps already recorded and adds none, so the count stays
        // four.
        QCOMPARE(f.undo().stack()->count(), 4);
    }

    void colourListCommands() {
        Fixture f;
        QListWidget* list = f.options.colorList();
        QCOMPARE(list->count(), 3);
        // Item 2 holds 0xFF0000 and shows "#0000FF" in blue: a TColor keeps red in its lowest
        // byte, and the text reverses the bytes into RGB order.
        QCOMPARE(list->item(2)->text(), QString("#0000FF"));
        QCOMPARE(list->item(2)->foreground().color(), QColor(0, 0, 255));
        std::optional<TColor> answer = 0xFFFFFF;
        // The lambda reads answer by reference, so each command below gets whatever answer holds
        // at that moment.
        f.options.chooseColor = [&](TColor) { return answer; };

        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Insert); // white on white
        QCOMPARE(f.ui.Messages.back(),
                 std::string("NB! This color is the same as fill color, choose another one!"));
        // The refused white adds nothing, so there are still three colours.
        QCOMPARE(list->count(), 3);
        answer = 0x123456;
        QTest::keyClick(list, Qt::Key_Insert);
        QCOMPARE(list->count(), 4);
        // The new colour goes in at the current row, 1, which stays selected, and series 1 takes
        // it. 0x123456 is shown as "#563412".
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(list->item(1)->text(), QString("#563412"));
        QCOMPARE(f.state.Chart.Series[1].Color, TColor(0x123456));

        answer = 0xFF0000; // the fill colour equal to curve colour 4
        // After the insert the list is 0x0000FF, 0x123456, 0x00FF00, 0xFF0000, so 0xFF0000 is
        // curve colour #4, counted from 1.
        f.options.fillButton()->click();
        QCOMPARE(f.ui.Messages.back(),
                 std::string("NB! This color is the same as curve color #4, choose another one!"));
        answer = std::nullopt; // a cancelled dialog changes nothing
        f.options.penButton()->click();
        QCOMPARE(f.state.Config.PenColor, TColor(0));

        // The inserted colour moves from row 1 to row 3, the last row, and the selection follows
        // it.
        f.options.moveColor(1, 3);
        QCOMPARE(list->currentRow(), 3);
        QCOMPARE(list->item(3)->text(), QString("#563412"));
        // Deleting row 0 until one colour is left keeps the last one, 0x123456.
        while (list->count() > 1) {
            list->setCurrentRow(0);
            QTest::keyClick(list, Qt::Key_Delete);
        }
        const std::size_t shown = f.ui.Messages.size();
        list->setCurrentRow(0);
        // The keypad minus also deletes. On the last colour it is refused with a message, and the
        // list is left as it was.
        QTest::keyClick(list, Qt::Key_Minus, Qt::KeypadModifier);
        QCOMPARE(f.ui.Messages.size(), shown + 1);
        QCOMPARE(f.ui.Messages.back(), std::string("Error: at least one color required!"));
        QCOMPARE(f.state.Config.ColorList, std::vector<TColor>{0x123456});
    }

    void barToKbarReadsThePlotAgain() {
        Fixture f;
        // Bar2kbar starts on, so pressure is read in kbar. Turning it off reads the plot again in
        // bar: the title changes, the maximum becomes 10000.00, and both curves are still there.
        QCOMPARE(f.state.Chart.Left.Title, std::string("P(kbar)"));
        f.options.kbarBox()->click();
        QVERIFY(!f.state.Config.Bar2kbar);
        QCOMPARE(f.state.Chart.Left.Title, std::string("P(bar)"));
        QCOMPARE(f.Field(false, AxisEnd::Maximum), QString("10000.00"));
        QCOMPARE(f.state.Chart.Series.size(), std::size_t(2));
    }
};

// QTEST_MAIN creates the application object and runs each private slot in turn. Each slot ending
// in _data supplies the rows for the slot of the same name without that ending.
QTEST_MAIN(OptionsWindowTest)
#include "options_window_test.moc"
