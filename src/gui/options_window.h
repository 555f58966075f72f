// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Options window: four tabs ("Axes", "Averages", "Colors", "Parameters")
// whose controls change the chart and the settings at once; there is no OK or
// Cancel.
//
// The window is a view of the settings and the main chart's axes: every handler
// calls one command of config/options_commands.h and then shows the state again,
// so a refused entry shows the value in force. An edit field is committed when
// it loses the focus, on Enter and on a double click, and only when the user
// has changed its text. The axis fields follow the chart (chartChanged,
// axesChanged).
#pragma once

#include "commands/options_commands.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace gbx {

class AppController;

class OptionsWindow : public QWidget {
    Q_OBJECT
  public:
    explicit OptionsWindow(AppController& controller, QWidget* parent = nullptr);
    ~OptionsWindow() override;

    // Chooses a colour, preset with current; nothing on Cancel. Replaced by tests.
    std::function<std::optional<TColor>(TColor current)> chooseColor;

    // The window that the "Averages" button shows (the colour classes of
    // averages); the button is disabled until there is one.
    void setAverageColorsWindow(QWidget* window);

    QTabWidget* tabs() const { return tabs_; }
    QLineEdit* axisField(bool horizontal, AxisEnd end) const;
    QLineEdit* incrementField(bool horizontal) const { return increment_[horizontal ? 0 : 1]; }
    // The edit of a whole-number setting (inside a spin box for the fields
    // with up-down buttons, which upDown() gives).
    QLineEdit* wholeField(WholeField field) const { return whole_.at(field); }
    QSpinBox* upDown(WholeField field) const { return upDowns_.at(field); }
    QCheckBox* optionBox(OptionBox box) const;
    QCheckBox* autoAxesBox() const { return autoAxes_; }
    QCheckBox* kbarBox() const { return kbar_; }
    QCheckBox* logBox() const { return log_; }
    QPushButton* resetButton(bool horizontal) const { return reset_[horizontal ? 0 : 1]; }
    QSpinBox* averageSize(bool simple) const { return simple ? smpAvgSize_ : avgSize_; }
    QListWidget* colorList() const { return colors_; }
    QMenu* colorMenu() const { return colorMenu_; }
    QPushButton* fillButton() const { return fill_; }
    QPushButton* penButton() const { return pen_; }
    QPushButton* gridButton() const { return grid_; }
    QPushButton* averagesButton() const { return averages_; }

  public slots:
    // Every control from the settings and the chart.
    void refill();
    // The four range fields from the chart's axes.
    void refillAxisFields();
    // The first colour selected, when there is one.
    void selectFirstColor();

    // Commands of the colour list (pop-up menu, keys, double clicks, drops).
    void addColor();
    void insertColor();
    void deleteColor();
    void editColor();
    void moveColor(int from, int to);
    void chooseFill();
    void choosePen();
    void chooseGrid();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildAxesTab();
    QWidget* buildAveragesTab();
    QWidget* buildColorsTab();
    QWidget* buildParametersTab();
    QCheckBox* addBox(QWidget* parent, const QString& caption, OptionBox box);
    QLineEdit* addEdit(QWidget* parent, const char* name,
                       std::function<void(const std::string&)> commit);
    void watchEdit(QLineEdit* edit, std::function<void(const std::string&)> commit);
    QWidget* addWholeField(QWidget* parent, WholeField field, bool upDown);

    // Commits the text of an edit field when the user changed it; every commit
    // shows the value in force afterwards.
    void commitEdit(QLineEdit* edit);
    void commitWhole(WholeField field, const std::string& typed);
    void wholeChanged(WholeField field);
    void optionToggled(OptionBox box, bool on);
    void refillBoxes();
    void refillColors(int select);
    void refillWhole(WholeField field);
    int selectedColor() const;
    // A colour list command's answer: the list again and the curves recoloured.
    void colorsChanged(std::optional<int> select);

    AppController& ctl_;
    QTabWidget* tabs_ = nullptr;
    QLineEdit* range_[2][2] = {}; // [horizontal ? 0 : 1][end]
    QLineEdit* increment_[2] = {};
    QPushButton* reset_[2] = {};
    QCheckBox* autoAxes_ = nullptr;
    QCheckBox* kbar_ = nullptr;
    QCheckBox* log_ = nullptr;
    std::map<QLineEdit*, std::function<void(const std::string&)>> commits_;
    std::map<QLineEdit*, std::function<bool()>> changed_; // where the modified flag is not kept
    std::map<WholeField, QLineEdit*> whole_;
    std::map<WholeField, QSpinBox*> upDowns_;
    std::vector<std::pair<QCheckBox*, OptionBox>> boxes_;
    std::vector<QCheckBox*> avgDependents_; // enabled while "Show" is checked
    QSpinBox* avgSize_ = nullptr;
    QSpinBox* smpAvgSize_ = nullptr;
    QListWidget* colors_ = nullptr;
    QMenu* colorMenu_ = nullptr;
    QPushButton* fill_ = nullptr;
    QPushButton* pen_ = nullptr;
    QPushButton* grid_ = nullptr;
    QPushButton* averages_ = nullptr;
    QWidget* averageColors_ = nullptr;
    bool committing_ = false; // a message box of a commit takes the focus away
};

} // namespace gbx
