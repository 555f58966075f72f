// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Rendering speed of the chart at 1600 x 1000, with the libraries beside our
// own pixel code on the same data, on two charts of 2,000 curves of 100 nodes:
// "short", curves that run over part of the plot (many leave it), and
// "crossing", long curves that each cross the whole plot, with pen widths of
// 1, 2 and 3 pixels mixed.
//
//   Lines/CHART/WIDTH/...   the curves alone, as polylines in image pixels:
//                           our LineBatch (one thread, every core) against
//                           QPainter's antialiased pen (its thin-line path for
//                           1 pixel, its stroker for wider pens), Cairo's and
//                           AGG's antialiased strokes; the counter "diff" is
//                           the mean difference of a channel (0-255) from
//                           QPainter's picture of the same lines
//   Png/CHART/...           the chart's picture to PNG: as --render writes it
//                           (rows unfiltered, libdeflate at level 2) and by
//                           libpng (zlib) at level 1 with the default strategy
//                           and no row filter; the counter "bytes" is the size
//                           of the file
//   Chart/CHART/...         the whole chart through the widget's paint path
//   Ellipses/...            8,000 filled ellipses with a 1-pixel smoothed
//                           outline, of the sizes a folder's averages have:
//                           our EllipseBatch (one thread, every core) against
//                           QPainter (a polygon of a few dozen sides, filled
//                           and outlined, as the overlays drew them before;
//                           and its own smoothed ellipse), Cairo and AGG;
//                           "diff" as for the lines, from QPainter's ellipses
//   Overlays/...            the overlays of a folder of 2,000 files alone, and
//                           the chart with them
//   Widget/...              the widget on screen (1600 x 1000): one step of a
//                           wheel zoom and one step of a pan with its repaint
//                           (the sharp redraw when the hand rests is Chart/...)
#include "chart/chart_widget.h"
#include "chart/ellipse_raster.h"
#include "chart/line_raster.h"
#include "chart/overlay_painter.h"
#include "chart/png_encoder.h"
#include "chart_maker.h"
#include "plot_file_maker.h"
#include "state/app_state.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QWheelEvent>

#include <agg_conv_stroke.h>
#include <agg_ellipse.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_p.h>
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

namespace {

constexpr int Width = 1600, Height = 1000;
const QRectF Target(0, 0, Width, Height);

gbx::ChartModel ShortCurves() {
    gbx::ChartModel m;
    m.Bottom.Minimum = 400;
    m.Bottom.Maximum = 900;
    m.Left.Minimum = 1;
    m.Left.Maximum = 12;
    m.Bottom.MajorGrid = m.Left.MajorGrid = true;
    m.Bottom.Title = "T(\xB0"
                     "C)";
    m.Left.Title = "P(kbar)";
    for (int c = 0; c < 2000; ++c) {
        gbx::ChartSeries s;
        s.Title = std::to_string(c + 1) + ". Grt+Ms=Bt+Ky";
        s.Color = gbx::TColor(0x101010 * (c % 15 + 1));
        s.PenWidth = 1 + c % 2;
        const double x0 = 420 + (c * 7) % 450, slope = 0.01 + (c % 37) * 0.0015;
        for (int n = 0; n < 100; ++n) {
            const double x = x0 + n * 4.0;
            s.Points.push_back({x, 1 + slope * (x - 400) + 0.3 * std::sin(n * 0.2 + c)});
        }
        m.Series.push_back(std::move(s));
    }
    return m;
}

const gbx::ChartModel& Chart(const std::string& name) {
    static const std::map<std::string, gbx::ChartModel> charts{
        {"short", ShortCurves()},
        {"crossing", gbx::bench::ChartOfPlotFile(gbx::bench::MakeCrossingPlotFile(26, 2000, 100),
                                                 "gbx_bench_render")},
    };
    return charts.at(name);
}

gbx::ChartModel WithPenWidth(gbx::ChartModel m, int width) {
    if (width > 0)
        for (gbx::ChartSeries& s : m.Series)
            s.PenWidth = width;
    return m;
}

QImage WhiteImage() {
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The curves of a chart as the renderer lays them out at 1600 x 1000.
struct Polylines {
    std::vector<QPolygonF> lines;
    std::vector<int> widths;
    std::vector<QRgb> colors;
    QRect clip;
};

Polylines PolylinesOf(const gbx::ChartModel& m) {
    gbx::ChartRenderer renderer;
    renderer.setModel(&m);
    const gbx::ChartLayout l = renderer.layoutFor(Target);
    Polylines p;
    p.clip = l.plotArea.toAlignedRect();
    for (const gbx::ChartSeries& s : m.Series) {
        QPolygonF line;
        for (const gbx::XYCoord& c : s.Points)
            line.append(QPointF(l.x.toPixel(c.X), l.y.toPixel(c.Y)));
        p.lines.push_back(line);
        p.widths.push_back(std::max(1, s.PenWidth));
        p.colors.push_back(gbx::ToQColor(s.Color).rgb());
    }
    return p;
}

// The lines as QPainter draws them: the picture the other drawings are
// compared with.
void PaintLines(QImage& image, const Polylines& p) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(p.clip);
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
        const bool round = p.widths[i] >= 3;
        QPen pen(QColor::fromRgb(p.colors[i]), p.widths[i]);
        pen.setCapStyle(round ? Qt::RoundCap : Qt::FlatCap);
        pen.setJoinStyle(round ? Qt::RoundJoin : Qt::BevelJoin);
        painter.setPen(pen);
        painter.drawPolyline(p.lines[i]);
    }
}

// The mean difference of a colour channel (0-255) between two pictures.
double MeanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qRed(pa[x]) - qRed(pb[x])) + std::abs(qGreen(pa[x]) - qGreen(pb[x])) +
                   std::abs(qBlue(pa[x]) - qBlue(pb[x]));
    }
    return sum / (3.0 * a.width() * a.height());
}

// Cairo drawing into the pixels of a Format_RGB32 image (its RGB24 is the
// same layout).
struct CairoOnImage {
    cairo_surface_t* surface;
    cairo_t* cr;
    explicit CairoOnImage(QImage& image)
        : surface(cairo_image_surface_create_for_data(image.bits(), CAIRO_FORMAT_RGB24,
                                                      image.width(), image.height(),
                                                      int(image.bytesPerLine()))),
          cr(cairo_create(surface)) {}
    ~CairoOnImage() {
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        cairo_surface_destroy(surface);
    }
    void color(QRgb c) {
        cairo_set_source_rgb(cr, qRed(c) / 255.0, qGreen(c) / 255.0, qBlue(c) / 255.0);
    }
};

void CairoLines(QImage& image, const Polylines& p) {
    CairoOnImage c(image);
    cairo_rectangle(c.cr, p.clip.x(), p.clip.y(), p.clip.width(), p.clip.height());
    cairo_clip(c.cr);
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
        const bool round = p.widths[i] >= 3;
        c.color(p.colors[i]);
        cairo_set_line_width(c.cr, p.widths[i]);
        cairo_set_line_cap(c.cr, round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(c.cr, round ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_BEVEL);
        const QPolygonF& line = p.lines[i];
        for (int n = 0; n < line.size(); ++n)
            (n ? cairo_line_to : cairo_move_to)(c.cr, line[n].x(), line[n].y());
        cairo_stroke(c.cr);
    }
}

// AGG's antialiased scanline renderer on the pixels of a Format_RGB32 image
// (blue, green, red, unused on a little-endian machine).
struct AggOnImage {
    using PixelFormat = agg::pixfmt_bgra32;
    agg::rendering_buffer buffer;
    PixelFormat pixels;
    agg::renderer_base<PixelFormat> base;
    agg::rasterizer_scanline_aa<> rasterizer;
    agg::scanline_p8 scanline;
    explicit AggOnImage(QImage& image)
        : buffer(image.bits(), unsigned(image.width()), unsigned(image.height()),
                 int(image.bytesPerLine())),
          pixels(buffer), base(pixels) {}
    template <class Path> void fill(Path& path, QRgb c) {
        rasterizer.reset();
        rasterizer.add_path(path);
        agg::render_scanlines_aa_solid(rasterizer, scanline, base,
                                       agg::rgba8(qRed(c), qGreen(c), qBlue(c)));
    }
};

void AggLines(QImage& image, const Polylines& p) {
    AggOnImage a(image);
    a.base.clip_box(p.clip.left(), p.clip.top(), p.clip.right(), p.clip.bottom());
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
        const bool round = p.widths[i] >= 3;
        agg::path_storage path;
        const QPolygonF& line = p.lines[i];
        for (int n = 0; n < line.size(); ++n)
            n ? path.line_to(line[n].x(), line[n].y()) : path.move_to(line[n].x(), line[n].y());
        agg::conv_stroke<agg::path_storage> stroke(path);
        stroke.width(p.widths[i]);
        stroke.line_cap(round ? agg::round_cap : agg::butt_cap);
        stroke.line_join(round ? agg::round_join : agg::bevel_join);
        a.fill(stroke, p.colors[i]);
    }
}

using LineDrawer = void (*)(QImage&, const Polylines&);

// A library's drawing of the curves, timed, and its difference from QPainter's.
void LinesLibrary(benchmark::State& state, std::string chart, int width, LineDrawer draw) {
    const Polylines p = PolylinesOf(WithPenWidth(Chart(chart), width));
    QImage image = WhiteImage();
    for (auto _ : state) {
        image.fill(Qt::white);
        draw(image, p);
        benchmark::DoNotOptimize(image.constBits());
    }
    QImage reference = WhiteImage();
    PaintLines(reference, p);
    state.counters["diff"] = MeanDifference(image, reference);
}

void LinesOurs(benchmark::State& state, std::string chart, int width, int threads) {
    const Polylines p = PolylinesOf(WithPenWidth(Chart(chart), width));
    QImage image = WhiteImage();
    gbx::LineBatch batch;
    for (auto _ : state) {
        image.fill(Qt::white);
        for (std::size_t i = 0; i < p.lines.size(); ++i)
            batch.add(p.lines[i].constData(), int(p.lines[i].size()), p.widths[i], p.colors[i],
                      p.widths[i] >= 3);
        batch.draw(image, p.clip, 32, threads);
        benchmark::DoNotOptimize(image.constBits());
    }
    QImage reference = WhiteImage();
    PaintLines(reference, p);
    state.counters["diff"] = MeanDifference(image, reference);
}

QImage ChartPicture(const gbx::ChartModel& m) {
    gbx::ChartRenderer renderer;
    renderer.setModel(&m);
    QImage image = WhiteImage();
    QPainter painter(&image);
    renderer.render(painter, Target);
    return image;
}

// The same PNG by libpng at zlib's fastest level, default strategy, no row
// filter: the library the program's encoder is measured against.
std::string LibpngPng(const QImage& image) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::string out;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return std::string();
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t size) {
            static_cast<std::string*>(png_get_io_ptr(p))
                ->append(reinterpret_cast<const char*>(data), size);
        },
        [](png_structp) {});
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    png_set_bgr(png); // Format_RGB32 on a little-endian machine: B, G, R, unused
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, image.constScanLine(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The chart's picture to PNG by the program's encoder or by libpng.
void Png(benchmark::State& state, std::string chart, bool libpng) {
    const QImage image = ChartPicture(Chart(chart));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string png = libpng ? LibpngPng(image) : gbx::EncodePng(image);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = double(bytes);
}

// The whole chart into an image through the one paint path, on every iteration.
void RenderRepeatedly(benchmark::State& state, const gbx::ChartRenderer& renderer) {
    QImage image = WhiteImage();
    for (auto _ : state) {
        QPainter painter(&image);
        renderer.render(painter, Target);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void WholeChart(benchmark::State& state, std::string chart, int width) {
    const gbx::ChartModel m = WithPenWidth(Chart(chart), width);
    gbx::ChartRenderer renderer;
    renderer.setModel(&m);
    RenderRepeatedly(state, renderer);
}

// Ellipses as a folder's averages make them: 2,000 files, three kinds of
// average as ellipses of 6 to 120 by 16 to 50 pixels, and a small circle.
std::vector<gbx::PixelEllipse> FolderEllipses() {
    std::vector<gbx::PixelEllipse> ellipses;
    for (int f = 0; f < 2000; ++f)
        for (int k = 0; k < 4; ++k) {
            gbx::PixelEllipse e;
            e.CentreX = 100 + (f * 13) % 400 * 3.0 + k;
            e.CentreY = 50 + (f * 7) % 9 * 90.0 + k;
            e.RadiusX = k == 3 ? 5 : 3 * (2 + f % 40);
            e.RadiusY = k == 3 ? 5 : 82 * (0.2 + (f % 5) * 0.1);
            e.Outline = qRgb(0, 0, 0);
            e.Fill = qRgb(0, 192 - 40 * k, 40 * k);
            ellipses.push_back(e);
        }
    return ellipses;
}

void DrawEllipsesOurs(QImage& image, const std::vector<gbx::PixelEllipse>& ellipses, int threads) {
    gbx::EllipseBatch batch;
    for (const gbx::PixelEllipse& e : ellipses)
        batch.add(e);
    batch.draw(image, image.rect(), threads);
}

void PaintEllipses(QImage& image, const std::vector<gbx::PixelEllipse>& ellipses, bool polygons) {
    QPainter p(&image);
    for (const gbx::PixelEllipse& e : ellipses) {
        const QColor fill = QColor::fromRgb(e.Fill), outline = QColor::fromRgb(e.Outline);
        if (!polygons) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(outline, 1));
            p.setBrush(fill);
            p.drawEllipse(QPointF(e.CentreX, e.CentreY), e.RadiusX, e.RadiusY);
            continue;
        }
        gbx::PaintPolygonEllipse(
            p, QRectF(e.CentreX - e.RadiusX, e.CentreY - e.RadiusY, 2 * e.RadiusX, 2 * e.RadiusY),
            fill, false, QPen(outline, 1));
    }
}

void CairoEllipses(QImage& image, const std::vector<gbx::PixelEllipse>& ellipses) {
    CairoOnImage c(image);
    cairo_set_line_width(c.cr, 1);
    for (const gbx::PixelEllipse& e : ellipses) {
        cairo_save(c.cr);
        cairo_translate(c.cr, e.CentreX, e.CentreY);
        cairo_scale(c.cr, e.RadiusX, e.RadiusY);
        cairo_new_path(c.cr);
        cairo_arc(c.cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(c.cr); // the path stays, the pen is measured in pixels
        c.color(e.Fill);
        cairo_fill_preserve(c.cr);
        c.color(e.Outline);
        cairo_stroke(c.cr);
    }
}

void AggEllipses(QImage& image, const std::vector<gbx::PixelEllipse>& ellipses) {
    AggOnImage a(image);
    for (const gbx::PixelEllipse& e : ellipses) {
        agg::ellipse shape(e.CentreX, e.CentreY, e.RadiusX, e.RadiusY);
        a.fill(shape, e.Fill);
        agg::conv_stroke<agg::ellipse> outline(shape);
        outline.width(1);
        a.fill(outline, e.Outline);
    }
}

// Each drawing of the ellipses timed on the same picture, and its difference
// from QPainter's smoothed ellipses drawn once on a white picture.
void Ellipses(benchmark::State& state, const std::string& how) {
    const std::vector<gbx::PixelEllipse> ellipses = FolderEllipses();
    auto draw = [&](QImage& image) {
        if (how == "ours_1_thread" || how == "ours_every_core")
            DrawEllipsesOurs(image, ellipses, how == "ours_1_thread" ? 1 : 0);
        else if (how == "qpainter_polygons" || how == "qpainter_ellipses")
            PaintEllipses(image, ellipses, how == "qpainter_polygons");
        else if (how == "cairo")
            CairoEllipses(image, ellipses);
        else
            AggEllipses(image, ellipses);
    };
    QImage image = WhiteImage();
    for (auto _ : state) {
        draw(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    QImage once = WhiteImage(), reference = WhiteImage();
    draw(once);
    PaintEllipses(reference, ellipses, false);
    state.counters["diff"] = MeanDifference(once, reference);
}

// The short chart with every overlay: curve numbers, and the averages of a
// folder of 2,000 files (three kinds each, as ranged ellipses) with their
// simple averages and both legends.
gbx::AppState& OverlayState() {
    static gbx::AppState st = [] {
        gbx::AppState st;
        st.Chart = Chart("short");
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
        return st;
    }();
    return st;
}

// The overlays alone, over the chart's picture.
void OverlaysAlone(benchmark::State& state, bool crosses) {
    gbx::AppState& st = OverlayState();
    st.Config.xCross = crosses;
    gbx::ChartRenderer renderer;
    renderer.setModel(&st.Chart);
    const QImage chart = ChartPicture(st.Chart);
    const gbx::ChartLayout layout = renderer.layoutFor(Target);
    QImage image = chart;
    for (auto _ : state) {
        QPainter painter(&image);
        gbx::PaintOverlays(painter, layout, st);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    st.Config.xCross = false;
}

void ChartWithOverlays(benchmark::State& state) {
    gbx::AppState& st = OverlayState();
    gbx::ChartRenderer renderer;
    renderer.setModel(&st.Chart);
    renderer.setAfterDraw(
        [&st](QPainter& p, const gbx::ChartLayout& l) { gbx::PaintOverlays(p, l, st); });
    RenderRepeatedly(state, renderer);
}

// A zoomable chart widget of 1600 x 1000 on screen, painted once.
struct ShownWidget {
    gbx::ChartModel model;
    gbx::ChartWidget widget;
    explicit ShownWidget(const std::string& chart) : model(Chart(chart)) {
        widget.resize(Width, Height);
        widget.setModel(&model);
        widget.setZoomable(true);
        widget.show();
        QApplication::processEvents();
        widget.repaint();
    }
    QPointF centre() const { return widget.layout().plotArea.center(); }
};

// One notch of the wheel (in and out by turns) and the repaint it asks for.
void WheelStep(benchmark::State& state, std::string chart) {
    ShownWidget w(chart);
    const QPointF at = w.centre();
    const int before = w.widget.contentDrawCount();
    int notch = 120;
    for (auto _ : state) {
        QWheelEvent e(at, w.widget.mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w.widget, &e);
        w.widget.repaint();
        notch = -notch;
    }
    state.counters["sharp draws"] =
        double(w.widget.contentDrawCount() - before) / double(state.iterations());
}

// One move of a right-button drag (to and fro by 40 pixels) and its repaint.
void DragStep(benchmark::State& state, std::string chart) {
    ShownWidget w(chart);
    const QPointF from = w.centre();
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, w.widget.mapToGlobal(at), Qt::RightButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&w.widget, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::RightButton);
    const int before = w.widget.contentDrawCount();
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 8;
        const double dx = 10 * (step < 4 ? step : 8 - step);
        send(QEvent::MouseMove, from + QPointF(dx, dx / 2), Qt::RightButton);
        w.widget.repaint();
    }
    state.counters["sharp draws"] =
        double(w.widget.contentDrawCount() - before) / double(state.iterations());
    send(QEvent::MouseButtonRelease, from, Qt::NoButton);
}

void Register() {
    using benchmark::RegisterBenchmark;
    auto ms = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); };
    for (const std::string chart : {"short", "crossing"}) {
        for (int width : {1, 2, 3}) {
            const std::string at = "Lines/" + chart + "/" + std::to_string(width) + "px/";
            ms(RegisterBenchmark((at + "ours_1_thread").c_str(), LinesOurs, chart, width, 1));
            ms(RegisterBenchmark((at + "ours_every_core").c_str(), LinesOurs, chart, width, 0));
            ms(RegisterBenchmark((at + "qpainter").c_str(), LinesLibrary, chart, width,
                                 PaintLines));
            ms(RegisterBenchmark((at + "cairo").c_str(), LinesLibrary, chart, width, CairoLines));
            ms(RegisterBenchmark((at + "agg").c_str(), LinesLibrary, chart, width, AggLines));
        }
        const std::string at = "Lines/" + chart + "/mixed/";
        ms(RegisterBenchmark((at + "ours_1_thread").c_str(), LinesOurs, chart, 0, 1));
        ms(RegisterBenchmark((at + "ours_every_core").c_str(), LinesOurs, chart, 0, 0));
        ms(RegisterBenchmark((at + "qpainter").c_str(), LinesLibrary, chart, 0, PaintLines));
        ms(RegisterBenchmark((at + "cairo").c_str(), LinesLibrary, chart, 0, CairoLines));
        ms(RegisterBenchmark((at + "agg").c_str(), LinesLibrary, chart, 0, AggLines));
    }
    for (const std::string chart : {"short", "crossing"}) {
        ms(RegisterBenchmark(("Png/" + chart + "/ours").c_str(), Png, chart, false));
        ms(RegisterBenchmark(("Png/" + chart + "/libpng").c_str(), Png, chart, true));
    }
    for (const std::string chart : {"short", "crossing"})
        for (int width : {0, 1, 2, 3})
            ms(RegisterBenchmark(
                ("Chart/" + chart + "/" + (width ? std::to_string(width) + "px" : "mixed")).c_str(),
                WholeChart, chart, width));
    for (const std::string how : {"ours_1_thread", "ours_every_core", "qpainter_polygons",
                                  "qpainter_ellipses", "cairo", "agg"})
        ms(RegisterBenchmark(("Ellipses/" + how).c_str(), Ellipses, how));
    ms(RegisterBenchmark("Overlays/alone/ellipses", OverlaysAlone, false));
    ms(RegisterBenchmark("Overlays/alone/crosses", OverlaysAlone, true));
    ms(RegisterBenchmark("Overlays/with_chart", ChartWithOverlays));
    for (const std::string chart : {"short", "crossing"}) {
        ms(RegisterBenchmark(("Widget/" + chart + "/wheel_step").c_str(), WheelStep, chart));
        ms(RegisterBenchmark(("Widget/" + chart + "/drag_step").c_str(), DragStep, chart));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Register();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
