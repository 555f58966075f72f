// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the files of the chart renderer share: the measures of its layout, a
// layout measured once for one target (ChartRenderer::Frame), and the small
// helpers of layout and painting. Private to the renderer: chart_layout.cpp
// measures the frame, chart_renderer.cpp paints it, chart_hit_test.cpp finds
// the series under a point.
#pragma once

#include "chart/chart_legend.h"
#include "chart/chart_renderer.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <cmath>
#include <vector>

namespace gbx {

inline constexpr double Margin = 8; // free border around everything
inline constexpr double MajorTickLength = 5;
inline constexpr double MinorTickLength = 3;
inline constexpr double LabelGap = 3;   // between tick marks and labels, labels and titles
inline constexpr double LegendGap = 10; // between the plot area and the legend
inline constexpr double MaxLegendShare =
    0.35; // of the target width: the plot keeps the larger part
inline constexpr double MaxUprightLabelShare =
    0.3; // of the target height, for labels turned upright
inline constexpr double MinPlotShare =
    0.5; // of the target height kept for the plot where labels allow
inline constexpr int TitleFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

// The model painted when the renderer has none.
const ChartModel& EmptyModel();

inline bool Finite(const XYCoord& p) {
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

// The ticks of one axis: major and minor positions and the labels of the major ones.
struct TickSet {
    std::vector<double> major, minor;
    std::vector<QString> labels;
};

// Everything render() needs, measured once for one target.
struct ChartRenderer::Frame {
    ChartLayout layout;
    QFont titleFont, legendFont, bottomTitleFont, leftTitleFont, bottomLabelFont, leftLabelFont;
    struct TitleLine {
        QRectF box;
        QString text;
    };
    std::vector<TitleLine> titles;
    LegendLayout legend;
    TickSet x, y;
    bool textLabels = false; // bottom labels are the point texts of series 0
    double bottomLabelTop = 0, bottomTitleTop = 0, leftTitleCenterX = 0, leftLabelRight = 0;
    double uprightLabelLength = 0; // labels turned upright are cut to this length
};

} // namespace gbx
