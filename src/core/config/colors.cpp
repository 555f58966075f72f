#include "config/colors.h"

#include "state/app_state.h"

#include <cmath>

namespace gbx {

std::string ColorCode(TColor color) {
    // A value with a non-zero highest byte would name a system colour on the
    // platform the settings come from. This system has no table of system
    // colours, so such a value is read by its three low bytes like a plain one.
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string code = "#";
    for (TColor channel : {RedOf(color), GreenOf(color), BlueOf(color)}) {
        code += Hex[channel >> 4];
        code += Hex[channel & 0xF];
    }
    return code;
}

const std::array<std::array<TColor, 5>, 4> GradientPalettes = {{
    {MakeColor(255, 255, 0), MakeColor(255, 0, 0), MakeColor(255, 0, 255), MakeColor(0, 0, 255),
     MakeColor(0, 0, 0)},
    {MakeColor(0, 0, 0), MakeColor(0, 0, 255), MakeColor(255, 0, 255), MakeColor(255, 0, 0),
     MakeColor(255, 255, 0)},
    {MakeColor(255, 255, 255), MakeColor(192, 192, 192), MakeColor(128, 128, 128),
     MakeColor(64, 64, 64), MakeColor(0, 0, 0)},
    {MakeColor(0, 0, 0), MakeColor(64, 64, 64), MakeColor(128, 128, 128), MakeColor(192, 192, 192),
     MakeColor(255, 255, 255)},
}};

namespace {

// Nearest whole number, halves to even (127.5 -> 128, 42.5 -> 42).
unsigned RoundHalfEven(double v) {
    const double r = v - std::remainder(v, 1.0);
    return unsigned(r < 0 ? 0 : r > 255 ? 255 : r);
}

} // namespace

TColor GradientColor(std::span<const TColor> colors, double value, double low, double high) {
    if (colors.empty()) return 0;
    const int n = int(colors.size()) - 1;
    if (!(high != low)) return colors[0];
    const double position = (value - low) / (high - low) * n;
    if (!std::isfinite(position) || position <= 0) return colors[0];
    const double k = std::ceil(position);
    if (k > n) return colors[std::size_t(n)];
    const double f = position - std::floor(position);
    const TColor c2 = colors[std::size_t(k)];
    if (f == 0) return c2;
    const TColor c1 = colors[std::size_t(k) - 1];
    auto blend = [f](TColor a, TColor b) {
        if (a == b) return a;
        return TColor(RoundHalfEven(double(a) + f * (double(b) - double(a))));
    };
    return MakeColor(blend(RedOf(c1), RedOf(c2)), blend(GreenOf(c1), GreenOf(c2)),
                     blend(BlueOf(c1), BlueOf(c2)));
}

int CurveColorClash(const Settings& settings, TColor color) {
    const auto& list = settings.ColorList;
    for (std::size_t i = list.size(); i-- > 0;)
        if (list[i] == color) return int(i + 1);
    return 0;
}

void RecolorCurves(AppState& state) {
    auto& model = state.Model;
    const auto& config = state.Config;
    auto& series = state.Chart.Series;
    const std::size_t count = std::min(series.size(), model.SeriesCurves.size());
    std::size_t counter = 0;
    int plot = -1;
    for (std::size_t s = 0; s < count; ++s) {
        const CurveRef ref = model.SeriesCurves[s];
        if (ref.Plot != plot) { // the colours start over for every plot
            plot = ref.Plot;
            counter = 0;
        }
        TColor color = CurveGrey;
        // An empty colour list with AutoColor on has nothing to hand out: grey.
        if (config.AutoColor && !config.ColorList.empty()) {
            color = config.ColorList[counter];
            counter = (counter + 1) % config.ColorList.size();
        }
        ChartSeries& cs = series[s];
        cs.Color = color;
        model.Curve(ref).Color = color;
        if (cs.Tag >= 0 && std::size_t(cs.Tag) < model.Equilibria.size()) {
            tEquilibrium& e = model.Equilibria[std::size_t(cs.Tag)];
            e.Color = color;
            if (e.Selected) {
                cs.Color = SelectedColor;
                cs.PenWidth = SelectedWidth;
            }
        }
    }
}

void ApplyLinesWidth(AppState& state) {
    auto& model = state.Model;
    const int width = state.Config.LinesWidth;
    auto& series = state.Chart.Series;
    const std::size_t count = std::min(series.size(), model.SeriesCurves.size());
    for (std::size_t s = 0; s < count; ++s) {
        ChartSeries& cs = series[s];
        model.Curve(model.SeriesCurves[s]).Width = std::uint8_t(width);
        bool selected = false;
        if (cs.Tag >= 0 && std::size_t(cs.Tag) < model.Equilibria.size()) {
            tEquilibrium& e = model.Equilibria[std::size_t(cs.Tag)];
            e.Width = std::uint8_t(width);
            selected = e.Selected;
        }
        // A selected equilibrium keeps its highlight width; the new width is
        // stored and comes back when it is deselected.
        cs.PenWidth = selected ? SelectedWidth : width;
    }
    state.Chart.Bottom.AxisPenWidth = width;
    state.Chart.Left.AxisPenWidth = width;
}

void ApplyChartColors(AppState& state) {
    for (ChartModel* chart : {&state.Chart, &state.CmpChart}) {
        chart->FillColor = state.Config.FillColor;
        chart->PenColor = state.Config.PenColor;
        chart->GridColor = state.Config.GridColor;
    }
}

void SetDTRangeGrays(Settings& settings) {
    auto& classes = settings.DTRangeColors;
    if (classes.empty()) return;
    const double m = double(classes.size() - 1);
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const unsigned g = m == 0 ? 255 : 255 - RoundHalfEven(double(i) * 255 / m);
        classes[i].Gray = MakeColor(g, g, g);
    }
}

} // namespace gbx
