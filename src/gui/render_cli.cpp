#include "render_cli.h"

#include "app_state.h"
#include "averages/dt_classes.h"
#include "chart/chart_builder.h"
#include "chart/chart_renderer.h"
#include "chart/overlay_painter.h"
#include "cli/cli_settings.h"
#include "commands/load_plot.h"
#include "config/settings.h"
#include "scripted_ui.h"
#include "util/files.h"
#include "util/numbers.h"
#include "util/text.h"

#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace gbx {

namespace {

constexpr const char* Usage = "usage: GBX_View --render OUT.png|OUT.svg|OUT.pdf [--size WxH] "
                              "[--config-dir DIR] [--all-averages] FILE...";

enum class OutputKind { Png, Svg, Pdf };

bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    const auto w = ParseInt(text.substr(0, x));
    const auto h = ParseInt(text.substr(x + 1));
    if (!w || !h || *w < 50 || *h < 50 || *w > 20000 || *h > 20000) return false;
    width = int(*w);
    height = int(*h);
    return true;
}

bool Paint(const ChartRenderer& renderer, OutputKind kind, const QString& out, int w, int h) {
    const QRectF target(0, 0, w, h);
    switch (kind) {
    case OutputKind::Png: {
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            renderer.render(painter, target);
        }
        return image.save(out, "PNG");
    }
    case OutputKind::Svg: {
        QSvgGenerator svg;
        svg.setFileName(out);
        svg.setSize(QSize(w, h));
        svg.setViewBox(target);
        svg.setResolution(96);
        svg.setTitle(QStringLiteral("GBX_View chart"));
        QPainter painter;
        if (!painter.begin(&svg)) return false;
        renderer.render(painter, target);
        return painter.end();
    }
    case OutputKind::Pdf: {
        QPdfWriter pdf(out);
        pdf.setResolution(96);
        pdf.setPageSize(QPageSize(QSizeF(w * 72.0 / 96, h * 72.0 / 96), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&pdf)) return false;
        renderer.render(painter, target);
        return painter.end();
    }
    }
    return false;
}

} // namespace

int RunRender(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::cerr << Usage << '\n';
        return 1;
    }
    const std::string out = args[0];
    const std::string ext = UpperCase(ExtensionOf(FileNameOf(out)));
    OutputKind kind;
    if (ext == "PNG")
        kind = OutputKind::Png;
    else if (ext == "SVG")
        kind = OutputKind::Svg;
    else if (ext == "PDF")
        kind = OutputKind::Pdf;
    else {
        std::cerr << "Error: the output must end in .png, .svg or .pdf\n" << Usage << '\n';
        return 1;
    }
    int width = 1200, height = 800;
    std::vector<std::string> files;
    std::string configDir;
    bool allAverages = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--all-averages") {
            allAverages = true;
        } else if (args[i] == "--config-dir") {
            if (i + 1 >= args.size()) {
                std::cerr << "Error: --config-dir takes a folder\n" << Usage << '\n';
                return 1;
            }
            configDir = args[++i];
        } else if (args[i] == "--size") {
            if (i + 1 >= args.size() || !ParseSize(args[i + 1], width, height)) {
                std::cerr << "Error: --size takes WIDTHxHEIGHT (50..20000 pixels each)\n"
                          << Usage << '\n';
                return 1;
            }
            ++i;
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.empty()) {
        std::cerr << Usage << '\n';
        return 1;
    }

    // Fonts need a GUI application; without a display the offscreen platform
    // serves.
    std::unique_ptr<QGuiApplication> app;
    if (!QCoreApplication::instance()) {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
            !std::getenv("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "GBX_View";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }

    AppState state;
    ScriptedUi ui = CliUi(std::cerr);
    // The settings file is only read: a picture follows the user's colours,
    // overlays and classes without anything being written back.
    if (!LoadCliSettings(state, configDir, ui, std::cerr)) return 1;
    if (configDir.empty()) NormalizeSettings(state.Config, ui); // the default curve colours
    UseDefaultPlotTypes(state.Config);
    ApplyChartSettings(state.Chart, state.Config);
    TickAllClasses(state);
    state.Folder.PlotAllAverages = allAverages;
    int status = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string path = AbsolutePath(files[i]);
        const bool ok = i == 0 ? OpenPlotFile(state, ui, path) : CombinePlotFile(state, ui, path);
        if (!ok) status = 2;
        BuildChart(state, true);
    }

    ChartRenderer renderer;
    renderer.setModel(&state.Chart);
    renderer.setAfterDraw(
        [&state](QPainter& p, const ChartLayout& l) { PaintOverlays(p, l, state); });
    if (!Paint(renderer, kind, QString::fromStdString(out), width, height)) {
        std::cerr << "Error: can not write " << out << '\n';
        return 1;
    }
    return status;
}

} // namespace gbx
