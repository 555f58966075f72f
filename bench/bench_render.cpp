// Rendering speed of the chart: 2,000 curves of 100 nodes painted into a
// 1600 x 1000 image through the chart widget's one paint path.
#include "app_state.h"
#include "chart/chart_widget.h"
#include "chart/overlay_painter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace {

gbx::ChartModel ManyCurves(int curves, int nodes, int width = 0) {
    gbx::ChartModel m;
    m.Bottom.Minimum = 400;
    m.Bottom.Maximum = 900;
    m.Left.Minimum = 1;
    m.Left.Maximum = 12;
    m.Bottom.MajorGrid = m.Left.MajorGrid = true;
    m.Bottom.Title = "T(\xB0"
                     "C)";
    m.Left.Title = "P(kbar)";
    for (int c = 0; c < curves; ++c) {
        gbx::ChartSeries s;
        s.Title = std::to_string(c + 1) + ". Grt+Ms=Bt+Ky";
        s.Color = gbx::TColor(0x101010 * (c % 15 + 1));
        s.PenWidth = width ? width : 1 + c % 2;
        const double x0 = 420 + (c * 7) % 450, slope = 0.01 + (c % 37) * 0.0015;
        for (int n = 0; n < nodes; ++n) {
            const double x = x0 + n * 4.0;
            s.Points.push_back({x, 1 + slope * (x - 400) + 0.3 * std::sin(n * 0.2 + c)});
        }
        m.Series.push_back(std::move(s));
    }
    return m;
}

// Paints the chart into a 1600 x 1000 image on every iteration.
void PaintRepeatedly(benchmark::State& state, const gbx::ChartWidget& widget) {
    QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        widget.render(painter, QRectF(0, 0, 1600, 1000));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Curves one and two pixels wide, by turns.
void BM_RenderChart(benchmark::State& state) {
    const gbx::ChartModel model = ManyCurves(2000, 100);
    gbx::ChartWidget widget;
    widget.setModel(&model);
    PaintRepeatedly(state, widget);
}
BENCHMARK(BM_RenderChart)->Unit(benchmark::kMillisecond);

// The same chart with every curve as wide as the argument, in pixels.
void BM_RenderChartPenWidth(benchmark::State& state) {
    const gbx::ChartModel model = ManyCurves(2000, 100, int(state.range(0)));
    gbx::ChartWidget widget;
    widget.setModel(&model);
    PaintRepeatedly(state, widget);
}
BENCHMARK(BM_RenderChartPenWidth)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The same chart with every overlay: curve numbers, and the averages of a
// folder of 2,000 files (three kinds each, as ranged ellipses) with their
// simple averages and both legends.
void BM_RenderChartWithOverlays(benchmark::State& state) {
    gbx::AppState st;
    st.Chart = ManyCurves(2000, 100);
    st.Chart.Bottom.Title = "Temperature (C)";
    const int files = 2000;
    for (int f = 0; f < files; ++f) {
        st.Folder.PlotFileList.push_back("F" + std::to_string(f) + ".P1");
        auto rec = std::make_unique<gbx::Intrsx>();
        rec->FileName = st.Folder.PlotFileList.back();
        for (auto& kind : rec->ByKind) {
            gbx::tAverage a;
            a.DispX = 450 + (f * 13) % 400;
            a.DispY = 2 + (f * 7) % 9;
            a.DispDX = 2 + f % 40;
            a.DispDY = 0.2 + (f % 5) * 0.1;
            kind.push_back(a);
        }
        st.Folder.AvgSlots.push_back(std::move(rec));
        st.Folder.AvgOrder.push_back(f);
        st.Folder.SimpleAverages.push_back(
            {450.0 + (f * 11) % 400, 2.0 + (f * 3) % 9, 1.0 + f % 17, 5});
        st.Folder.SimpleOrder.push_back(f);
    }
    st.Folder.PlotAllAverages = true;
    st.Config.ColoredAvg = true;
    st.Config.xCross = false;
    st.Config.xEllipse = true;
    st.Config.DTRangeLimits = {5, 10, 20, 40};
    st.Config.DTRangeColors = {{0x00C000, 0}, {0x00C0C0, 0}, {0xFF8000, 0}, {0x0000FF, 0}};
    st.Config.DTRangeShown.assign(4, false);
    gbx::ChartWidget widget;
    widget.setModel(&st.Chart);
    widget.setAfterDraw(
        [&st](QPainter& p, const gbx::ChartLayout& l) { gbx::PaintOverlays(p, l, st); });
    PaintRepeatedly(state, widget);
}
BENCHMARK(BM_RenderChartWithOverlays)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
