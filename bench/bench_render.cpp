// Rendering speed of the chart: 2,000 curves of 100 nodes painted into a
// 1600 x 1000 image through the chart widget's one paint path.
#include "chart/chart_widget.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace {

gbx::ChartModel ManyCurves(int curves, int nodes) {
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
        s.PenWidth = 1 + c % 2;
        const double x0 = 420 + (c * 7) % 450, slope = 0.01 + (c % 37) * 0.0015;
        for (int n = 0; n < nodes; ++n) {
            const double x = x0 + n * 4.0;
            s.Points.push_back({x, 1 + slope * (x - 400) + 0.3 * std::sin(n * 0.2 + c)});
        }
        m.Series.push_back(std::move(s));
    }
    return m;
}

void BM_RenderChart(benchmark::State& state) {
    const gbx::ChartModel model = ManyCurves(2000, 100);
    gbx::ChartWidget widget;
    widget.setModel(&model);
    QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        widget.render(painter, QRectF(0, 0, 1600, 1000));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RenderChart)->Unit(benchmark::kMillisecond);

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
