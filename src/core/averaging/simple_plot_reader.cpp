// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "averaging/simple_plot_reader.h"

#include "model/plot_reader.h"
#include "util/numbers.h"
#include "util/text.h"

#include <cmath>

namespace gbx {

namespace {

// The non-blank lines of the text, one after the other.
class LineCursor {
  public:
    explicit LineCursor(std::vector<std::string_view> lines) : lines_(std::move(lines)) {}
    bool Next(std::string_view& line) {
        while (next_ < lines_.size()) {
            line = lines_[next_++];
            if (!TrimView(line).empty()) return true;
        }
        return false;
    }
    bool NextAny(std::string_view& line) {
        if (next_ >= lines_.size()) return false;
        line = lines_[next_++];
        return true;
    }

  private:
    std::vector<std::string_view> lines_;
    std::size_t next_ = 0;
};

// The marks of the two titles: "Log" first, else "bar"; a mark held by both
// titles stays with the Y axis only.
std::array<AxisScale, 2> ScalesOf(const std::array<std::string, 2>& titles) {
    int logAxis = -1, pressureAxis = -1;
    for (int a = 0; a < 2; ++a) {
        if (Contains(titles[a], "Log"))
            logAxis = a;
        else if (Contains(titles[a], "bar"))
            pressureAxis = a;
    }
    std::array<AxisScale, 2> s{AxisScale::Plain, AxisScale::Plain};
    if (pressureAxis >= 0) s[std::size_t(pressureAxis)] = AxisScale::Pressure;
    if (logAxis >= 0) s[std::size_t(logAxis)] = AxisScale::Log;
    return s;
}

std::string_view Field(std::string_view line, std::size_t first, std::size_t length) {
    return first < line.size() ? line.substr(first, length) : std::string_view();
}

// Takes one blank-separated word off the front of rest.
std::string_view NextWord(std::string_view& rest) {
    rest = TrimLeftView(rest);
    std::size_t end = 0;
    while (end < rest.size() && !IsBlank(rest[end]))
        ++end;
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

} // namespace

double ScaleValue(double v, AxisScale scale) {
    switch (scale) {
    case AxisScale::Log:
        return v * 1000;
    case AxisScale::Pressure:
        return v / 1000 * 50;
    case AxisScale::Plain:
        break;
    }
    return v;
}

double UnscaleValue(double v, AxisScale scale, bool bar2kbar, bool log2a) {
    switch (scale) {
    case AxisScale::Pressure:
        v = v * 1000 / 50;
        return bar2kbar ? v / 1000 : v;
    case AxisScale::Log:
        v = v / 1000;
        return log2a ? std::pow(10.0, v) : v;
    case AxisScale::Plain:
        break;
    }
    return v;
}

SimplePlot ReadSimplePlot(std::string_view bytes, const PlotModel& model) {
    // The equilibria looked up by hash, once per file, not by a scan per curve.
    const EquilibriumIndex equilibria(model.Equilibria);
    SimplePlot plot;
    // A Ctrl-Z ends the text, as it does for the plot-file reader.
    bytes = bytes.substr(0, bytes.find('\x1A'));
    LineCursor lines(SplitLines(bytes));
    std::string_view line;
    std::array<std::string, 2> titles;
    for (std::string& t : titles)
        if (lines.NextAny(line)) t = Trim(line);
    plot.Scale = ScalesOf(titles);

    if (!lines.Next(line)) return plot;
    for (std::size_t k = 0; k < 4; ++k)
        plot.Range[k] =
            ScaleValue(ParseDouble(Field(line, 10 * k, 10)).value_or(0), plot.Scale[k / 2]);

    int number = 0; // curve records so far
    while (lines.Next(line)) {
        const auto labels = ParseInt(HeaderField(line, 1));
        if (!labels) continue; // not a record header: passed over
        if (*labels == 1) {    // a text record and its one line
            lines.Next(line);
            continue;
        }
        const std::int64_t nodes =
            std::max<std::int64_t>(ParseInt(HeaderField(line, 6)).value_or(0), 0);

        aXYCoord coords;
        std::int64_t counted = 0;
        while (counted < nodes && lines.Next(line)) {
            for (std::string_view rest = line; rest.size() > NodeMinRest && counted < nodes;
                 rest = NextNode(rest)) {
                ++counted;
                const auto x = ParseDouble(Field(rest, 0, 10));
                const auto y = ParseDouble(Field(rest, 10, 10));
                if (!x || !y) continue;
                const XYCoord p{ScaleValue(*x, plot.Scale[0]), ScaleValue(*y, plot.Scale[1])};
                if (!std::isfinite(p.X) || !std::isfinite(p.Y)) continue;
                // A node equal to the one before adds no segment.
                if (!coords.empty() && coords.back() == p) continue;
                coords.push_back(p);
            }
        }
        if (counted < nodes) break; // the file ends inside the record

        tEquilibrium phases;
        CurveLabels rule(int(std::min<std::int64_t>(*labels, 1 << 20)));
        std::int64_t read = 0;
        for (; read < *labels && lines.Next(line); ++read) {
            std::string_view rest = line, fourth;
            for (int k = 0; k < 4; ++k)
                fourth = NextWord(rest);
            std::string text = RemoveChar(rest, ' ');
            rule.Add(model, ParseDouble(fourth).value_or(0), text, phases);
        }
        if (read < *labels) break; // the file ends inside the record
        ++number;

        const int e = equilibria.Find(phases);
        if (e >= 0 && !model.Equilibria[std::size_t(e)].Visible) {
            ++plot.HiddenCurves;
            continue;
        }
        // A curve left with fewer than two nodes has no segment to measure to.
        if (coords.size() >= 2) {
            plot.Curves.push_back(std::move(coords));
            plot.CurveNumbers.push_back(number);
            plot.CurvePhases.push_back(phases);
        }
    }
    return plot;
}

} // namespace gbx
