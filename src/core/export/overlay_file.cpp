// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "export/overlay_file.h"

#include "chart/chart_model.h"
#include "chart/overlay_marks.h"
#include "config/colors.h"
#include "config/settings.h"
#include "util/files.h"
#include "util/numbers.h"
#include "util/text.h"
#include "util/ui.h"

#include <algorithm>

namespace gbx {

namespace {

constexpr const char* Head = "Plexomap Overlay Version=1";
constexpr const char* TextFont = "Arial; 1 #000000 8 N N N N Y";
constexpr TColor Black = 0x000000;

// The pen style code of an outlined object: solid (0) with its outline shown,
// none (5) without.
int StyleCode(bool outline) {
    return outline ? 0 : 5;
}

// Appends the lines of the file, numbers in the user's form.
class OverlayWriter {
  public:
    explicit OverlayWriter(char separator) : separator_(separator) {}

    std::string Number(double v) const { return GeneralNumber(v, separator_); }
    // The fixed form of the scatter legend: three decimals.
    std::string Fixed(double v) const {
        std::string s = FormatNumber(v, "0.000");
        std::replace(s.begin(), s.end(), '.', separator_);
        return s;
    }

    void Line(const std::string& line) { text_ += line + "\r\n"; }
    void Object(const std::string& kindLine) {
        Line("");
        Line(kindLine);
    }
    // A point of a line, marker or ellipse.
    void Point(double x, double y) { Line(Number(x) + "\t" + Number(y)); }

    void Polyline(const std::string& name, TColor color, int width,
                  const std::vector<XYCoord>& points) {
        Object("Line=B Y;" + name);
        Line(ColorCode(color) + " " + std::to_string(width) + " 0");
        Line(std::to_string(points.size()));
        for (const XYCoord& p : points)
            Point(p.X, p.Y);
    }
    void Marker(const std::string& name, int size, TColor outline, int outlineWidth, int style,
                TColor fill, double x, double y) {
        Object("Marker=B Y;" + name);
        Line("0 " + std::to_string(size) + " " + ColorCode(outline) + " " +
             std::to_string(outlineWidth) + " " + std::to_string(style) + " " + ColorCode(fill) +
             " 0");
        Line("1");
        Point(x, y);
    }
    // A colour box of a legend, w x h, at (x, y).
    void Box(const std::string& name, TColor fill, double w, double h, double x, double y) {
        Object("Rectangle=F;" + name);
        Line("#000000 1 0 " + ColorCode(fill) + " 0");
        Line(Number(w) + " " + Number(h) + " 0");
        Line(Number(x) + " " + Number(y));
    }
    void Text(const std::string& name, const std::string& text, double x, double y) {
        Object("Text=F;" + name);
        Line(TextFont);
        Line("0");
        Line("1");
        Line(text);
        Line(Number(x) + " " + Number(y));
    }

    const std::string& Result() const { return text_; }

  private:
    char separator_;
    std::string text_;
};

void WriteMark(OverlayWriter& w, const OverlayMark& m, const Settings& s) {
    if (m.Temporary) return;
    if (m.Shape == MarkShape::Contour) {
        w.Polyline(m.Name + " jackknife", m.Outline, m.PenWidth, m.Points);
        return;
    }
    if (m.Simple) {
        // A marker coloured by its scatter keeps a black outline in the file,
        // drawn or not by its style code.
        w.Marker(m.Name + " simple", m.Size, m.Graded ? Black : m.Outline, m.PenWidth,
                 StyleCode(s.SmpAvgOut), m.Color, m.X, m.Y);
        return;
    }
    switch (m.Shape) {
    case MarkShape::Cross:
        w.Polyline(m.Name + " (H)", m.Color, m.PenWidth,
                   {{m.X - m.DX - m.ShiftX, m.Y}, {m.X + m.DX - m.ShiftX, m.Y}});
        w.Polyline(m.Name + " (V)", m.Color, m.PenWidth,
                   {{m.X, m.Y - m.DY - m.ShiftY}, {m.X, m.Y + m.DY - m.ShiftY}});
        break;
    case MarkShape::Ellipse:
        // Centred where the chart draws it: on an axis shown as activities the
        // error ellipse lies off the displayed point by the shift.
        w.Object("Ellipse=B Y;" + m.Name);
        w.Line(ColorCode(m.Outline) + " " + std::to_string(m.PenWidth) + " " +
               std::to_string(StyleCode(s.AvgOut)) + " " + ColorCode(m.Color) + " " +
               (m.Hatched ? "7" : "0"));
        w.Line(w.Number(2 * m.DX) + " " + w.Number(2 * m.DY) + " 0");
        w.Point(m.X - m.ShiftX, m.Y - m.ShiftY);
        break;
    case MarkShape::Circle:
        // On the chart a plain marker has the thinnest outline.
        w.Marker(m.Name, m.Size, m.Outline, 1, StyleCode(s.AvgOut), m.Color, m.X, m.Y);
        break;
    case MarkShape::Contour: // written above
        break;
    }
}

// Where the legends go, in axis units: a column at the right whose boxes are a
// twenty-fifth of the axes wide and high, set in from the right edge by the
// reference label's half-width taken as if the chart were 1000 pixels wide.
struct LegendFrame {
    double dx = 0, dy = 0, d = 0, x0 = 0;
    double labelX() const { return x0 + dx / 1.1 + d; }
};

LegendFrame FrameFor(const std::pair<double, double>& x, const std::pair<double, double>& y,
                     const OverlayFileFormat& format, const std::string& reference) {
    LegendFrame f;
    f.dx = (x.second - x.first) / 25;
    f.dy = (y.second - y.first) / 25;
    const double w = format.LabelWidth ? format.LabelWidth(reference) : 0;
    f.d = (w / 2) * (x.second - x.first) / 1000;
    f.x0 = x.second - f.dx - 3 * f.d;
    return f;
}

// Caption above a column of boxes with labels, the first box at (x0, y0).
void WriteLegend(OverlayWriter& w, const std::string& prefix, const LegendFrame& f, double y0,
                 const std::string& caption, const std::vector<LegendEntry>& entries,
                 const std::vector<std::string>& labels) {
    w.Text(prefix + " caption", caption, f.x0 + f.dx / 2, y0 + f.dy);
    for (std::size_t m = 0; m < entries.size(); ++m) {
        const double y = y0 - double(m) * f.dy;
        const std::string name = prefix + " " + std::to_string(m);
        w.Box(name, entries[m].Color, f.dx, f.dy - f.dy / 10, f.x0, y);
        w.Text(name, labels[m], f.labelX(), y);
    }
}

} // namespace

std::string ChartTitleText(const ChartModel& chart) {
    std::string title;
    for (const std::string& line : chart.TitleLines)
        title += (title.empty() ? "" : " ") + line;
    return Trim(title);
}

std::string ProposedOverlayName(const ChartModel& chart) {
    const std::string title = ChartTitleText(chart);
    if (title.empty() || title.find(',') != std::string::npos) return "GBXPlot.tvl";
    return title.substr(0, title.find('.')) + ".tvl";
}

std::string OverlayFileText(const OverlaySources& state, const OverlayFileFormat& format) {
    OverlayWriter w(format.DecimalSeparator);
    const ChartModel& chart = state.Chart;
    const auto x = EffectiveRange(chart, true);
    const auto y = EffectiveRange(chart, false);

    w.Line(Head);
    w.Line("2");
    w.Line(chart.Bottom.Title);
    w.Line(chart.Left.Title);
    w.Line(ChartTitleText(chart));
    w.Line(w.Number(x.first) + " " + w.Number(x.second) + " " + w.Number(y.first) + " " +
           w.Number(y.second));

    for (const ChartSeries& s : chart.Series)
        if (s.Active) w.Polyline(s.Title, s.Color, s.PenWidth, s.Points);

    // Simple averages first, under the averages of intersections; each legend
    // follows the marks it explains.
    const OverlayMarks marks = ComputeOverlayMarks(state);
    for (const OverlayMark& m : marks.Marks)
        if (m.Simple) WriteMark(w, m, state.Config);
    if (const auto& legend = marks.ScatterLegend; legend && legend->High > legend->Low) {
        std::vector<std::string> labels;
        for (const LegendEntry& e : legend->Entries)
            labels.push_back(w.Fixed(e.Value));
        const LegendFrame f = FrameFor(x, y, format, w.Fixed(legend->High));
        WriteLegend(w, "SA Legend", f, y.first + 5.7 * f.dy, legend->Caption, legend->Entries,
                    labels);
    }
    for (const OverlayMark& m : marks.Marks)
        if (!m.Simple) WriteMark(w, m, state.Config);
    if (const auto& legend = marks.ClassLegend) {
        std::vector<std::string> labels;
        for (const LegendEntry& e : legend->Entries)
            labels.push_back(e.Label);
        const LegendFrame f = FrameFor(x, y, format, legend->Reference);
        WriteLegend(w, "Legend", f, y.second - 1.5 * f.dy, legend->Caption, legend->Entries,
                    labels);
    }
    return w.Result();
}

bool WriteOverlayFile(const OverlaySources& state, Ui& ui, const std::string& path,
                      const OverlayFileFormat& format) {
    const WriteResult r = ReplaceFile(path, OverlayFileText(state, format));
    if (!r.Ok()) {
        ui.message(r.Error);
        return false;
    }
    ui.message("Plot is saved to " + path);
    return true;
}

} // namespace gbx
