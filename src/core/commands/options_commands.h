// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The commands behind the Options window: reading what the user typed into its
// fields, refusing bad entries with their messages, and putting accepted
// values into the settings and onto the main chart.
//
// The window keeps nothing of its own: after every command it shows the state
// again (a refused entry thus shows the value in force). Every command that
// refuses something reports it through the Ui and changes nothing; messages
// end with the text as typed. Nothing here paints.
#pragma once

#include "model/plot_model.h"

#include <optional>
#include <string>
#include <string_view>

namespace gbx {

struct AppState;
struct ChartModel;
struct Settings;
class Ui;

// --- Reading typed numbers ---

// A decimal number as typed: blanks around it are ignored and "." is the
// decimal separator whatever the locale. A comma is taken as the decimal
// separator too when the text holds no point (1,5 is 1.5); any other comma
// makes the text no number. Only finite values.
std::optional<double> ParseTypedNumber(std::string_view text);

// A whole number as typed (blanks around it ignored) that lies in low..high.
std::optional<int> ParseWholeNumber(std::string_view text, int low, int high);

// --- Axis fields ---

enum class AxisEnd { Minimum, Maximum };

// The value an end of an axis of the main chart has now: the stored one when
// fixed, the one drawn when it follows the data.
double AxisEndValue(const ChartModel& chart, bool horizontal, AxisEnd end);

// What a range field shows: the value in the format "0.00", bold while that end
// follows the data.
struct AxisFieldText {
    std::string Text;
    bool Bold = false;
};
AxisFieldText AxisField(const ChartModel& chart, bool horizontal, AxisEnd end);
// What an increment field shows: the axis' desired increment as "0.0000".
std::string IncrementField(const ChartModel& chart, bool horizontal);

// A range field: a number not above the maximum (for the minimum) or not below
// the minimum (for the maximum). A number equal to the present value changes
// nothing; another one fixes that end of the axis, the other end keeps its mode.
// False when refused.
bool CommitAxisEnd(AppState& state, Ui& ui, bool horizontal, AxisEnd end, const std::string& typed);

// An increment field: 0.0001 up to the length of the axis range.
bool CommitIncrement(AppState& state, Ui& ui, bool horizontal, const std::string& typed);

// "Auto": both axes follow the data (on) or stay at the range they show now (off).
void SetAutoAxes(AppState& state, bool on);
// "Reset" of one axis: with AutoAxes on it follows the data again, otherwise it
// shows the data range of the loaded plots (AxisRange), whatever the zoom.
void ResetAxis(AppState& state, bool horizontal);
// Both axes as the settings give them, as after the chart was built.
void ResetAxes(AppState& state);

// --- Whole-number fields ---

enum class WholeField {
    LabelSepX,
    LabelSepY,
    MinDistDiv,
    TitlesSize,
    LabelsSize,
    LinesWidth,
    LastDirs
};

struct WholeFieldRule {
    int Low, High;
    const char* Message; // shown before the text typed
};
const WholeFieldRule& RuleOf(WholeField field);

// The setting a field shows.
int WholeFieldValue(const Settings& settings, WholeField field);
// Stores value (assumed in range) and applies it to the chart where it shows there.
void ApplyWholeField(AppState& state, WholeField field, int value);
// A typed value: refused outside the field's range, applied otherwise.
bool CommitWholeField(AppState& state, Ui& ui, WholeField field, const std::string& typed);
// The up-down buttons: steps from the present value, kept within the range,
// applied without a message. Returns the new value.
int StepWholeField(AppState& state, WholeField field, int steps);

// --- Check boxes ---

enum class OptionBox {
    MajorGrid,
    MinorGrid,
    ShowLegend,
    AutoColor,
    Numerate,
    CleanClose,
    ShowAVG,
    xAll,
    x15s,
    xIR,
    xSimple,
    xCross,
    xEllipse,
    ColoredAvg,
    AvgBW,
    Inversed,
    AvgOut,
    SmpAvgOut,
    WtSmpAvg,
    WatchFolder,
    SmpJackknife,
    NumerateAll,
};

bool OptionValue(const AppState& state, OptionBox box);
// Stores the choice and applies it: grids and legend onto the chart, AutoColor
// recolours the curves, "+" and "O" exclude each other (checking one clears
// the other; both may be off).
void SetOption(AppState& state, OptionBox box, bool on);

// --- Colours ---

// "Fill": refused when the colour equals a curve colour; otherwise it becomes
// FillColor and the chart colours are applied.
bool ChooseFillColor(AppState& state, Ui& ui, TColor color);
// "Pen" and "Grid": no rule.
void ChoosePenColor(AppState& state, TColor color);
void ChooseGridColor(AppState& state, TColor color);

// The colour list commands. Each returns the entry to select afterwards, or
// nothing when the list did not change (refused, or no entry selected where one
// is needed). A changed list recolours the curves. A colour equal to FillColor is
// refused for Add, Insert and Edit; the only colour cannot be deleted.
std::optional<int> AddCurveColor(AppState& state, Ui& ui, TColor color);
// Before selected, or at the end when nothing is selected (-1).
std::optional<int> InsertCurveColor(AppState& state, Ui& ui, int selected, TColor color);
std::optional<int> DeleteCurveColor(AppState& state, Ui& ui, int selected);
std::optional<int> EditCurveColor(AppState& state, Ui& ui, int selected, TColor color);
// Drag and drop: the colour at from goes to position to, the others shift.
std::optional<int> MoveCurveColor(AppState& state, int from, int to);

// --- Units ---

// "bar -> kbar" (kbar true) or "Log(a) -> a" switched: the setting, the
// averages of the folder converted for display, and the loaded plots read again
// from their files in the same order and put on a new chart. False when a plot
// could not be read again (its message was shown; the others are loaded).
bool SetUnitConversion(AppState& state, Ui& ui, bool kbar, bool on);

} // namespace gbx
