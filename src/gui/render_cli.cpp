#include "render_cli.h"

#include "app_state.h"
#include "chart/chart_export.h"
#include "chart/chart_renderer.h"
#include "chart/overlay_painter.h"
#include "chart/png_encoder.h"
#include "cli/chart_cli.h"
#include "cli/cli_settings.h"
#include "headless_app.h"
#include "scripted_ui.h"
#include "util/files.h"
#include "util/numbers.h"
#include "util/text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <iostream>
#include <thread>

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

// blank: the bitmap of a PNG, made beforehand.
bool Paint(const ChartRenderer& renderer, OutputKind kind, const QString& out, int w, int h,
           QImage blank) {
    const QRectF target(0, 0, w, h);
    const ChartPaint paint = [&renderer](QPainter& p, const QRectF& t) { renderer.render(p, t); };
    switch (kind) {
    case OutputKind::Png: {
        const std::string png = EncodePng(ChartBitmap(paint, std::move(blank)));
        return !png.empty() && WriteFileAtomic(out.toStdString(), png);
    }
    case OutputKind::Svg: {
        const QByteArray svg = ChartSvg(paint, QSize(w, h));
        return WriteFileAtomic(out.toStdString(), std::string_view(svg.constData(), svg.size()));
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
    ChartCliOptions options;
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string error;
        if (args[i] == "--size") {
            if (i + 1 >= args.size() || !ParseSize(args[i + 1], width, height)) {
                std::cerr << "Error: --size takes WIDTHxHEIGHT (50..20000 pixels each)\n"
                          << Usage << '\n';
                return 1;
            }
            ++i;
        } else if (!TakeChartArgument(args, i, options, error)) {
            std::cerr << error << '\n' << Usage << '\n';
            return 1;
        }
    }
    if (options.Files.empty()) {
        std::cerr << Usage << '\n';
        return 1;
    }

    const auto app = HeadlessGuiApplication(); // fonts need one
    // The font database is set up on the first use of a font (the system's
    // font configuration is read), and a large bitmap takes a while to be
    // handed out by the system: both done on another core while the plot
    // files are read. Fonts and images may be used outside the main thread.
    QImage blank;
    std::jthread beforehand([&blank, kind, width, height] {
        QFontMetricsF(QFont()).horizontalAdvance(QStringLiteral("0123"));
        if (kind == OutputKind::Png) blank = BlankChartBitmap(QSize(width, height));
    });
    AppState state;
    ScriptedUi ui = CliUi(std::cerr);
    const int status = LoadChartFiles(state, ui, options, std::cerr);
    beforehand.join();
    if (status == 1) return 1;

    // A picture the user made read-only is kept, whatever the kind of output.
    if (const auto refusal = ReadOnlyRefusal(out)) {
        std::cerr << *refusal << '\n';
        return 2;
    }
    ChartRenderer renderer;
    renderer.setModel(&state.Chart);
    renderer.setAfterDraw(
        [&state](QPainter& p, const ChartLayout& l) { PaintOverlays(p, l, state); });
    if (!Paint(renderer, kind, QString::fromStdString(out), width, height, std::move(blank))) {
        std::cerr << "Error: can not write " << out << '\n';
        return 1;
    }
    return status;
}

} // namespace gbx
