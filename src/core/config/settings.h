// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every lasting preference of the program, named by its key in the settings
// file, with its default, and the normalisation that runs once after the
// settings have been read.
#pragma once

#include "model/plot_model.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gbx {

class Ui;

// A named layout of the windows (screen pixels).
struct tDesktop {
    bool ShowEquil = false, ShowFiles = false, ShowCMP = false, ShowOpt = false;
    int MainTop = 0, MainLeft = 0, MainHeight = 0, MainWidth = 0;
    int EquTop = 0, EquLeft = 0, EquHeight = 0, EquWidth = 0;
    int FileTop = 0, FileLeft = 0, FileHeight = 0, FileWidth = 0;
    int CMPTop = 0, CMPLeft = 0, CMPHeight = 0, CMPWidth = 0;
    int OptTop = 0, OptLeft = 0;
    int AvgTop = 0, AvgLeft = 0, AvgHeight = 0, AvgWidth = 0;
    int FindTop = 0, FindLeft = 0;
    bool operator==(const tDesktop&) const = default;
};

// Database and solution file names are cut to this many characters.
constexpr std::size_t MaxDatabaseNameLength = 12;

struct tDatabase {
    std::string TDB; // at most MaxDatabaseNameLength characters
    std::string SLN = "?";
    bool operator==(const tDatabase&) const = default;
};

constexpr int MaxVariables = 25;

// A phase of the composition chart and its variables.
struct tPhaseDef {
    Abbreviation Name;
    std::uint8_t CfcCount = 0;
    std::array<Abbreviation, MaxVariables> CfcNames{};
    std::array<bool, MaxVariables> CfcChecked{};
    bool Shown = true;
    bool Present = false;
    std::array<bool, MaxVariables> CfcPresent{};
    std::array<int, MaxVariables> CfcSeries{}; // series index, -1 without one
};

struct tDTRangeColor {
    TColor Color = 0;
    TColor Gray = 0;
};

constexpr int MaxExtensions = 20;
constexpr std::size_t MaxExtensionLength = 3; // characters of a plot-file type

struct Settings {
    bool AutoColor = true;
    TColor FillColor = 0xFFFFFF;
    TColor PenColor = 0;
    TColor GridColor = 0;
    bool MajorGrid = false;
    bool MinorGrid = false;
    std::uint8_t TitlesSize = 12;
    std::uint8_t LabelsSize = 10;
    bool ShowLegend = false;
    bool AutoAxes = false;
    bool CleanClose = false;
    std::uint8_t MinDistDiv = 40;
    std::uint8_t LinesWidth = 1;
    std::string Repository;
    bool Bar2kbar = true;
    bool Log2a = false;
    std::uint8_t LabelSepX = 30;
    std::uint8_t LabelSepY = 70;
    std::uint8_t LastDirs = 3;
    bool Numerate = true;
    // Curve numbers without a free place are drawn over others instead of left out.
    bool NumerateAll = false;
    bool AddCMP = true;
    std::int32_t CMPScale = 0;
    std::string GBXDir;
    std::int32_t CurrentTDB = -1;
    bool GBXPaused = false;
    std::uint8_t PathLength = 20;
    std::string DOSBox;
    bool ForceDB = false;
    bool ShowAVG = true;
    bool xAll = true, x15s = true, xIR = true, xSimple = true;
    bool xCross = true;
    bool xEllipse = false;
    bool ColoredAvg = false;
    std::int32_t MaxAvgDist = 0;
    bool WtSmpAvg = false;
    std::uint8_t AvgSize = 5;
    std::uint8_t SmpAvgSize = 5;
    bool AvgOut = true;
    bool SmpAvgOut = true;
    bool SmpJackknife = false; // the jackknife ellipse around each simple average
    bool AvgBW = false;
    bool ChkUpdates = true;
    // The working folder is watched: files changed from outside are read again.
    bool WatchFolder = true;
    std::uint8_t CUPeriod = 0;
    double LastUpdate = 0; // days since 1899-12-30, as the settings file keeps it

    std::vector<std::string> PlotPaths;
    std::vector<TColor> ColorList;
    std::vector<std::string> Extensions; // at most MaxExtensions, each at most 3 characters
    std::vector<bool> ExtensionChecked;  // parallel to Extensions
    std::vector<tDesktop> Desktops;
    std::vector<std::string> DesktopNames; // parallel to Desktops
    int CurrentDesktop = 0;
    std::vector<tDatabase> Databases;
    std::vector<tPhaseDef> PhaseDefs;
    std::vector<int> DTRangeLimits;
    std::vector<tDTRangeColor> DTRangeColors;
    std::vector<bool> DTRangeShown;
};

// The 16 curve colours used when no colour list has been read.
extern const std::array<TColor, 16> DefaultColors;

// The built-in layout of the desktop "Default".
tDesktop DefaultDesktop();

// Runs once after the settings file has been read (or in its place): fills an
// empty colour list, reports a curve colour equal to the fill colour, mends zero
// label separations, trims the recent folders and makes sure a desktop named
// "Default" exists. Also raises MinDistDiv to at least 10.
void NormalizeSettings(Settings& s, Ui& ui);

} // namespace gbx
