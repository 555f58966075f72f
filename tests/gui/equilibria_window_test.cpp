// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Equilibria window and the equilibrium pop-up over a built chart: checks,
// component filter, keys, pop-up menus and the drawing of selected items.
#include "app_controller.h"
#include "chart/chart_renderer.h"
#include "commands/chart_builder.h"
#include "commands/read_plot.h"
#include "equilibria_window.h"
#include "equilibrium_popup.h"
#include "model/plot_reader.h"
#include "util/scripted_ui.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace gbx;

namespace {

// Components, sorted without regard to case: and, Bt, Grt, Ky, Opx, Qz, Sil.
const char* PlotText = "T(C)\r\nP(bar)\r\n 400 800 2000 10000\r\n"
                       "    2    2    0    0    1\r\n"
                       "   500.000  3000.000 1   700.000  4000.000 1\r\n"
                       " 1 1 1 1 Grt+Qz\r\n 1 1 1 1 Ky\r\n"
                       "    2    2    0    0    1\r\n"
                       "   500.000  3500.000 1   700.000  4500.000 1\r\n"
                       " 1 1 1 1 Ky\r\n 1 1 1 1 Sil\r\n"
                       "    2    2    0    0    1\r\n"
                       "   500.000  4000.000 1   700.000  5000.000 1\r\n"
                       " 1 1 1 1 Grt\r\n 1 1 1 1 Opx\r\n"
                       "    2    2    0    0    1\r\n"
                       "   500.000  4500.000 1   700.000  5500.000 1\r\n"
                       " 1 1 1 1 Bt+Qz\r\n 1 1 1 1 Opx\r\n"
                       "    2    2    0    0    1\r\n"
                       "   500.000  5000.000 1   700.000  6000.000 1\r\n"
                       " 1 1 1 1 and\r\n 1 1 1 1 Ky\r\n";

// Both windows take the controller, which is built on state and ui, so this declaration order lets
// each constructor receive members that are already built.
struct Fixture {
    QTemporaryDir dir;
    AppState state;
    ScriptedUi ui;
    AppController controller{state, ui};
    EquilibriaWindow window{controller};
    EquilibriumPopup popup{controller};

    // With load false nothing is written or read, which gives windows over an empty state.
    // Otherwise the plot is written and read, the chart is built from it and synced into the
    // windows, and a failed read ends the whole run through qFatal.
    explicit Fixture(bool load = true) {
        if (!load) return;
        QFile f(dir.filePath("RS.P1"));
        f.open(QIODevice::WriteOnly);
        f.write(PlotText);
        f.close();
        state.Model.WorkDir = dir.path().toStdString();
        if (!ReadPlotFile(state, ui, f.fileName().toStdString(), true)) qFatal("plot not read");
        BuildChart(state, true);
        controller.sync();
    }
    QListWidget* items() const { return window.equilibriaList(); }
    // A double click as the system delivers it: a click, then the double click.
    static void doubleClick(QListWidget* list, int row) {
        const QRect r = list->visualItemRect(list->item(row));
        const QPoint at(r.right() - 4, r.center().y()); // on the text, off the check box
        // Both events go to the viewport at the same point. The preceding click makes that row
        // current before the double click arrives.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    QListWidget* components() const { return window.componentsList(); }
    // Rows whose series is active; each must agree with its item's check.
    QList<int> visible() const {
        QList<int> rows;
        for (int i = 0; i < items()->count(); ++i) {
            const bool active = state.Chart.Series[std::size_t(i)].Active;
            if ((items()->item(i)->checkState() == Qt::Checked) != active)
                qWarning("item %d disagrees with its series", i);
            if (active) rows << i;
        }
        return rows;
    }
    // Names come out in list order, which is the case-insensitive sort asserted in
    // fillsListsCaptionAndCounter.
    QStringList checkedComponents() const {
        QStringList names;
        for (int i = 0; i < components()->count(); ++i)
            if (components()->item(i)->checkState() == Qt::Checked)
                names << components()->item(i)->text();
        return names;
    }
    int component(const QString& name) const {
        const auto found = components()->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? -1 : components()->row(found.first());
    }
};

// Follows a slash-separated path through submenus: for example, "Change width/3" finds Change
// width and then 3 in its menu. Only the first action whose text matches a part is tried, and if
// the path goes on but that action has no submenu, the result is null.
QAction* FindAction(QMenu* menu, const QString& path) {
    const QStringList parts = path.split('/');
    for (QAction* a : menu->actions()) {
        if (a->text() != parts.first()) continue;
        if (parts.size() == 1) return a;
        return a->menu() ? FindAction(a->menu(), parts.mid(1).join('/')) : nullptr;
    }
    return nullptr;
}

} // namespace

class EquilibriaWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // The Components header shows its caption and a count of three digits whole.
    void theComponentsHeaderHoldsThreeDigits() {
        Fixture f;
        auto* count = f.window.findChild<QLabel*>("componentsCount");
        // Three digits are forced into the count label before the window is shown, so the layout
        // is measured with the widest count this check covers.
        count->setText("201");
        f.window.resize(300, 300);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // Each of the two labels must be at least as wide as its size hint, which means it is
        // shown without being cut.
        for (const QLabel* label : f.window.findChildren<QLabel*>())
            if (label == count || label->text() == "Components")
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
    }

    void fillsListsCaptionAndCounter() {
        Fixture f;
        // The caption counts the five curves of PlotText, and the counter counts the seven
        // distinct components.
        QCOMPARE(f.window.windowTitle(), QString("Equilibria: 5"));
        QCOMPARE(f.window.componentsCount()->text(), QString("7"));
        QStringList names;
        for (int i = 0; i < f.components()->count(); ++i)
            names << f.components()->item(i)->text();
        // Sorting ignores case, so lowercase "and" comes before "Bt".
        QCOMPARE(names, (QStringList{"and", "Bt", "Grt", "Ky", "Opx", "Qz", "Sil"}));
        // Items are numbered from 1 and join the curve's two text lines with '=': the second
        // curve's lines Ky and Sil give "2. Ky=Sil".
        QCOMPARE(f.items()->item(1)->text(), QString("2. Ky=Sil"));
        QCOMPARE(f.visible(), (QList<int>{0, 1, 2, 3, 4}));
    }

    void checkingAnItemHidesItsSeries_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("visible");
        QTest::addColumn<QStringList>("components");
        // Row 1, Ky=Sil, is the only curve containing Sil, so hiding it unchecks Sil. Row 2,
        // Grt=Opx, shares Grt with row 0 and Opx with row 3, so all seven components stay checked.
        QTest::newRow("only curve with Sil")
            << 1 << QList<int>{0, 2, 3, 4} << QStringList{"and", "Bt", "Grt", "Ky", "Opx", "Qz"};
        QTest::newRow("phases shared with others")
            << 2 << QList<int>{0, 1, 3, 4}
            << QStringList{"and", "Bt", "Grt", "Ky", "Opx", "Qz", "Sil"};
    }
    void checkingAnItemHidesItsSeries() {
        QFETCH(int, row);
        QFETCH(QList<int>, visible);
        QFETCH(QStringList, components);
        Fixture f;
        // equilibriumStyled must be emitted exactly once for one check change.
        QSignalSpy styled(&f.controller, &AppController::equilibriumStyled);
        f.items()->item(row)->setCheckState(Qt::Unchecked);
        QCOMPARE(f.visible(), visible);
        QCOMPARE(f.checkedComponents(), components);
        QCOMPARE(styled.count(), 1);
        // Checking the row again restores every row and all seven components.
        f.items()->item(row)->setCheckState(Qt::Checked);
        QCOMPARE(f.visible(), (QList<int>{0, 1, 2, 3, 4}));
        QCOMPARE(f.checkedComponents().size(), 7);
    }

    void uncheckingAComponentFiltersTheEquilibria() {
        Fixture f;
        f.items()->item(2)->setCheckState(Qt::Unchecked); // hidden by hand
        // The component filter sets each row from the component checks. Rows 0, 1 and 4 contain Ky
        // and are hidden, while row 2, hidden by hand, comes back because Grt and Opx are still
        // checked. Sil and and stay checked although their only curves are hidden.
        f.components()->item(f.component("Ky"))->setCheckState(Qt::Unchecked);
        QCOMPARE(f.visible(), (QList<int>{2, 3}));
        QCOMPARE(f.checkedComponents(), (QStringList{"and", "Bt", "Grt", "Opx", "Qz", "Sil"}));
    }

    void doubleClickOnComponentIsolates_data() {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QList<int>>("visible");
        QTest::addColumn<QStringList>("components");
        // Isolating a component shows just the curves that contain it and checks only their
        // components. Grt is in rows 0 (Grt+Qz=Ky) and 2 (Grt=Opx), which gives Grt, Ky, Opx and
        // Qz.
        QTest::newRow("Grt") << "Grt" << QList<int>{0, 2} << QStringList{"Grt", "Ky", "Opx", "Qz"};
        QTest::newRow("Ky") << "Ky" << QList<int>{0, 1, 4}
                            << QStringList{"and", "Grt", "Ky", "Qz", "Sil"};
        QTest::newRow("Sil") << "Sil" << QList<int>{1} << QStringList{"Ky", "Sil"};
    }
    void doubleClickOnComponentIsolates() {
        QFETCH(QString, component);
        QFETCH(QList<int>, visible);
        QFETCH(QStringList, components);
        Fixture f;
        // The window is shown and exposed first so that visualItemRect and the mouse events work
        // on real geometry.
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        Fixture::doubleClick(f.components(), f.component(component));
        QCOMPARE(f.visible(), visible);
        QCOMPARE(f.checkedComponents(), components);
    }

    void doubleClickOnEquilibriumTogglesNodes() {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        Fixture::doubleClick(f.items(), 3);
        // The series' Tag indexes its equilibrium in the model, so the double click must set both
        // the series' pointer flag and the model's NodesShown, while all five rows stay visible.
        QVERIFY(f.state.Chart.Series[3].PointerVisible);
        QVERIFY(f.state.Model.Equilibria[std::size_t(f.state.Chart.Series[3].Tag)].NodesShown);
        QCOMPARE(f.visible().size(), 5);
    }

    void keysOnTheEquilibriaList_data() {
        QTest::addColumn<bool>("hideFirst"); // item 1 unchecked before the key
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<QList<int>>("visible");
        // Insert toggles the current row's check. Keypad minus hides all rows, keypad plus shows
        // all, and keypad star inverts, so with row 1 hidden only row 1 is left. Without the
        // keypad modifier, minus and star change nothing.
        const QList<int> all{0, 1, 2, 3, 4}, without1{0, 2, 3, 4};
        QTest::newRow("Insert hides") << false << int(Qt::Key_Insert) << false << without1;
        QTest::newRow("Insert shows") << true << int(Qt::Key_Insert) << false << all;
        QTest::newRow("keypad minus") << false << int(Qt::Key_Minus) << true << QList<int>{};
        QTest::newRow("keypad star") << true << int(Qt::Key_Asterisk) << true << QList<int>{1};
        QTest::newRow("keypad plus") << true << int(Qt::Key_Plus) << true << all;
        QTest::newRow("minus off the keypad") << true << int(Qt::Key_Minus) << false << without1;
        QTest::newRow("star off the keypad") << true << int(Qt::Key_Asterisk) << false << without1;
    }
    void keysOnTheEquilibriaList() {
        QFETCH(bool, hideFirst);
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(QList<int>, visible);
        Fixture f;
        // Row 1 is made current before any check change, so each key acts on it.
        f.items()->setCurrentRow(1);
        if (hideFirst) f.items()->item(1)->setCheckState(Qt::Unchecked);
        QTest::keyClick(f.items(), Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(f.visible(), visible);
    }

    void enterOnTheEquilibriaListTogglesNodes() {
        Fixture f;
        f.items()->setCurrentRow(4);
        // Return and keypad Enter both toggle the current row's nodes, here on and then off,
        // without changing visibility.
        QTest::keyClick(f.items(), Qt::Key_Return);
        QVERIFY(f.state.Chart.Series[4].PointerVisible);
        QTest::keyClick(f.items(), Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!f.state.Chart.Series[4].PointerVisible);
        QCOMPARE(f.visible().size(), 5);
    }

    void enterOnComponentIsolatesAndInsertToggles() {
        Fixture f;
        f.components()->setCurrentRow(f.component("Bt"));
        // Insert toggles the current component. Unchecking Bt hides row 3, Bt+Qz=Opx, its only
        // curve, and a second Insert shows it again.
        QTest::keyClick(f.components(), Qt::Key_Insert);
        QCOMPARE(f.visible(), (QList<int>{0, 1, 2, 4}));
        QTest::keyClick(f.components(), Qt::Key_Insert);
        QCOMPARE(f.visible().size(), 5);
        f.components()->setCurrentRow(f.component("Opx"));
        // Return isolates Opx, which leaves rows 2 and 3, the curves that contain it.
        QTest::keyClick(f.components(), Qt::Key_Return);
        QCOMPARE(f.visible(), (QList<int>{2, 3}));
    }

    void emptyListsIgnoreKeysAndDisableMenuItems() {
        Fixture f(false);
        QCOMPARE(f.window.windowTitle(), QString("Equilibria: 0"));
        // On empty lists these keys must change nothing.
        QTest::keyClick(f.items(), Qt::Key_Insert);
        QTest::keyClick(f.items(), Qt::Key_Plus, Qt::KeypadModifier);
        QTest::keyClick(f.components(), Qt::Key_Return);
        // The menu is never popped up, so aboutToShow is emitted by hand to run the update of its
        // actions' enabled state.
        emit f.window.popupMenu()->aboutToShow();
        QMenu* menu = f.window.popupMenu();
        // With no items, the item commands are disabled while Change symbol stays enabled.
        QVERIFY(!FindAction(menu, "Select")->isEnabled());
        QVERIFY(!FindAction(menu, "Change color")->isEnabled());
        QVERIFY(!FindAction(menu, "Change width")->isEnabled());
        QVERIFY(FindAction(menu, "Change symbol")->isEnabled());

        // A loaded fixture, given the same signal, enables them.
        Fixture loaded;
        emit loaded.window.popupMenu()->aboutToShow();
        QVERIFY(FindAction(loaded.window.popupMenu(), "Select")->isEnabled());
        QVERIFY(FindAction(loaded.window.popupMenu(), "Change width")->isEnabled());
    }

    void menuStylesTheSelectedItem() {
        Fixture f;
        // Width and symbol are applied to row 2 before Select. Select must therefore leave the
        // model's stored width at 3 while drawing the series with SelectedColor and SelectedWidth.
        f.items()->setCurrentRow(2);
        QMenu* menu = f.window.popupMenu();
        FindAction(menu, "Change width/3")->trigger();
        FindAction(menu, "Change symbol/Star")->trigger();
        FindAction(menu, "Select")->trigger();
        const ChartSeries& s = f.state.Chart.Series[2];
        QCOMPARE(s.Color, SelectedColor);
        QCOMPARE(s.PenWidth, SelectedWidth);
        QCOMPARE(s.Pointer, PointerStyle::Star);
        QVERIFY(s.OutlineVisible && s.PointerVisible);
        QCOMPARE(int(f.state.Model.Equilibria[std::size_t(s.Tag)].Width), 3);

        // The bool asks for the look of the current row or of a row that is not current. A
        // selected item is bold either way and only its colour differs, while the unselected row 1
        // is not bold.
        const ItemLook current = EquilibriumItemLook(f.state, 2, true);
        const ItemLook other = EquilibriumItemLook(f.state, 2, false);
        QVERIFY(current.Bold && other.Bold);
        QCOMPARE(current.Color, QColor(0xFF, 0xBB, 0xFF));
        QCOMPARE(other.Color, QColor(0xFF, 0x00, 0xFF));
        QVERIFY(!EquilibriumItemLook(f.state, 1, false).Bold);

        // A second Select unselects: the pen width returns to the stored 3 and row 2 is no longer
        // bold.
        FindAction(menu, "Select")->trigger();
        QCOMPARE(s.PenWidth, 3);
        QVERIFY(!EquilibriumItemLook(f.state, 2, true).Bold);
    }

    void changeColorRefusesTheFillColour() {
        Fixture f;
        // The fill colour is white and the stubbed dialog answers white, so the choice must be
        // refused with one message and the colour left as it was.
        f.state.Config.FillColor = 0xFFFFFF;
        f.items()->setCurrentRow(0);
        const TColor before = f.state.Chart.Series[0].Color;
        QColor offered;
        // The hook replaces the colour dialog and records the colour it is offered, which must be
        // the series' current colour.
        f.window.chooseColor = [&](const QColor& current) -> std::optional<QColor> {
            offered = current;
            return QColor(Qt::white);
        };
        FindAction(f.window.popupMenu(), "Change color")->trigger();
        QCOMPARE(offered, ToQColor(before));
        QCOMPARE(f.ui.Messages.size(), std::size_t(1));
        QCOMPARE(f.state.Chart.Series[0].Color, before);

        f.window.chooseColor = [](const QColor&) {
            return std::optional<QColor>(QColor(0x12, 0x34, 0x56));
        };
        FindAction(f.window.popupMenu(), "Change color")->trigger();
        // TColor keeps red in its low byte, so the choice R 0x12, G 0x34, B 0x56 is stored as
        // 0x563412. The message count stays at 1, so an accepted colour brings no message.
        QCOMPARE(f.state.Chart.Series[0].Color, TColor(0x563412));
        QCOMPARE(f.ui.Messages.size(), std::size_t(1));
    }

    void popupOpensNextToTheClickWithTitleInSeriesColour() {
        Fixture f;
        // The pop-up opens 3 pixels right of the click and 17 above it: (200, 150) gives (203,
        // 133). Series 3 is the fourth curve, hence the label "4. Bt+Qz=Opx", in bold and in the
        // series' colour.
        f.popup.showFor(3, QPoint(200, 150));
        QVERIFY(f.popup.isVisible());
        QCOMPARE(f.popup.pos(), QPoint(203, 133));
        QCOMPARE(f.popup.clickedSeries(), 3);
        QCOMPARE(f.popup.label()->text(), QString("4. Bt+Qz=Opx"));
        QVERIFY(f.popup.label()->font().bold());
        QCOMPARE(f.popup.label()->palette().color(QPalette::WindowText),
                 ToQColor(f.state.Chart.Series[3].Color));
        // a left click on it closes it without any change
        QTest::mouseClick(f.popup.label(), Qt::LeftButton);
        QVERIFY(!f.popup.isVisible());
        QCOMPARE(f.visible().size(), 5);
    }

    void popupHideUnchecksTheListItem() {
        Fixture f;
        f.popup.showFor(1, QPoint(100, 100));
        // Hide on the pop-up closes it and unchecks the list row, with the same result as
        // unchecking the row in the list, Sil included.
        FindAction(f.popup.menu(), "Hide")->trigger();
        QVERIFY(!f.popup.isVisible());
        QCOMPARE(f.items()->item(1)->checkState(), Qt::Unchecked);
        QCOMPARE(f.visible(), (QList<int>{0, 2, 3, 4}));
        QCOMPARE(f.checkedComponents(), (QStringList{"and", "Bt", "Grt", "Ky", "Opx", "Qz"}));
    }

    void popupSelectIsDrawnInTheList() {
        Fixture f;
        f.popup.showFor(4, QPoint(100, 100));
        // Select on the pop-up makes row 4 bold and recolours its series. A later colour choice
        // overrides SelectedColor: Qt::blue is stored as 0xFF0000 in the same byte order and also
        // recolours the title. The model's Selected flag stays set.
        FindAction(f.popup.menu(), "Select")->trigger();
        QVERIFY(EquilibriumItemLook(f.state, 4, false).Bold);
        QCOMPARE(f.state.Chart.Series[4].Color, SelectedColor);
        f.popup.chooseColor = [](const QColor&) { return std::optional<QColor>(QColor(Qt::blue)); };
        FindAction(f.popup.menu(), "Change color")->trigger();
        QCOMPARE(f.state.Chart.Series[4].Color, TColor(0xFF0000));
        QCOMPARE(f.popup.label()->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QVERIFY(f.state.Model.Equilibria[std::size_t(f.state.Chart.Series[4].Tag)].Selected);
    }

    void saveMenuWritesListsAndTheReducedPlotFile() {
        Fixture f;
        // The hook selects row 0, which is RS.P1 in PlotFileList.
        f.state.Folder.PlotFileList = {"RS.P1"};
        f.window.selectedPlotFile = [] { return 0; };
        QMenu* menu = f.window.popupMenu();
        emit menu->aboutToShow();
        QVERIFY(FindAction(menu, "Save to a text file/This plot")->isEnabled());
        QVERIFY(FindAction(menu, "Save to a text file/All plots")->isEnabled());
        QVERIFY(FindAction(menu, "Save GBX file as...")->isEnabled());

        // The list for this plot is named after the plot's base name, EQ_RS.TXT, and must hold
        // five CRLF line ends; All plots writes EQ_ALL.TXT.
        FindAction(menu, "Save to a text file/This plot")->trigger();
        QFile list(f.dir.filePath("EQ_RS.TXT"));
        QVERIFY(list.open(QIODevice::ReadOnly));
        QCOMPARE(list.readAll().count("\r\n"), 5);
        FindAction(menu, "Save to a text file/All plots")->trigger();
        QVERIFY(QFile::exists(f.dir.filePath("EQ_ALL.TXT")));

        QStringList asked;
        // An empty optional is how the hook answers Cancel. The dialog must be offered the working
        // folder and the plot's name, and nothing is reopened.
        std::optional<QString> answer; // Cancel first
        f.window.chooseSaveFile = [&](const QString& folder, const QString& name) {
            asked << folder << name;
            return answer;
        };
        QSignalSpy reopened(&f.window, &EquilibriaWindow::plotFileReopened);
        FindAction(menu, "Save GBX file as...")->trigger();
        QCOMPARE(asked, (QStringList{f.dir.path(), "RS.P1"}));
        QCOMPARE(reopened.count(), 0);

        // Row 1 is hidden before saving, so the saved file keeps four of the five curves and is
        // reopened as the only plot file in place of RS.P1.
        f.items()->item(1)->setCheckState(Qt::Unchecked);
        answer = f.dir.filePath("REDUCED.P1");
        FindAction(menu, "Save GBX file as...")->trigger();
        QCOMPARE(reopened.count(), 1);
        QCOMPARE(f.state.Model.PlotFiles,
                 std::vector<std::string>{f.dir.filePath("REDUCED.P1").toStdString()});
        QCOMPARE(f.state.Model.Plots.at(0).Curves.size(), std::size_t(4));
    }

    void saveCommandsNeedASelectedPlotFile() {
        // selectedPlotFile is left as the window provides it, so both commands must stop before
        // any dialog, each with an error message, and the folder must still hold only RS.P1.
        Fixture f;
        f.state.Folder.PlotFileList = {"RS.P1"};
        bool dialogShown = false;
        f.window.chooseSaveFile = [&](const QString&, const QString&) {
            dialogShown = true;
            return std::optional<QString>();
        };
        FindAction(f.window.popupMenu(), "Save GBX file as...")->trigger();
        FindAction(f.window.popupMenu(), "Save to a text file/This plot")->trigger();
        QVERIFY(!dialogShown);
        QCOMPARE(f.ui.Messages.size(), std::size_t(2));
        QCOMPARE(f.ui.Messages[0], "Error: no plot-file is selected in the Plot-files window!");
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList{"RS.P1"});
    }
};

QTEST_MAIN(EquilibriaWindowTest)
#include "equilibria_window_test.moc"
