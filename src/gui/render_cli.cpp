// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render_cli.h"

#include "chart/chart_export.h"
#include "chart/chart_renderer.h"
#include "chart/overlay_painter.h"
#include "chart/png_encoder.h"
#include "cli/chart_cli.h"
#include "cli/command_line.h"
#include "cli/session_cli.h"
#include "headless_app.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/text.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <nlohmann/json.hpp>
#include <thread>

namespace gbx {

namespace {

enum class OutputKind { Png, Svg, Pdf };

// The picture's bytes; blank is the bitmap of a PNG, made beforehand. Empty
// when it could not be made.
QByteArray Paint(const ChartRenderer& renderer, OutputKind kind, int w, int h, QImage blank) {
    const ChartPaint paint = [&renderer](QPainter& p, const QRectF& t) { renderer.render(p, t); };
    switch (kind) {
    case OutputKind::Png: {
        const std::string png = EncodePng(ChartBitmap(paint, std::move(blank)));
        return QByteArray(png.data(), qsizetype(png.size()));
    }
    case OutputKind::Svg:
        return ChartSvg(paint, QSize(w, h));
    case OutputKind::Pdf: {
        // Into memory first: the file is then replaced as a whole, as every picture is.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(96);
        pdf.setPageSize(QPageSize(QSizeF(w * 72.0 / 96, h * 72.0 / 96), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&pdf)) return {};
        renderer.render(painter, QRectF(0, 0, w, h));
        if (!painter.end()) return {};
        return bytes;
    }
    }
    return {};
}

} // namespace

int RunRenderMode(const ModeArgs& args, const ModeStreams& streams) {
    if (const auto misfit = SessionOrFilesMisfit(args, 1, streams)) return *misfit;
    const std::string& out = args.operand(0);
    const std::string ext = UpperCase(ExtensionOf(FileNameOf(out)));
    const OutputKind kind = ext == "PNG"   ? OutputKind::Png
                            : ext == "SVG" ? OutputKind::Svg
                                           : OutputKind::Pdf;
    const auto [width, height] =
        args.has("--size") ? *ParseSize(args.value("--size")) : std::pair(1200, 800);

    const QtMessagesOfMode qtMessages(streams);
    const auto app = HeadlessGuiApplication(); // fonts need one
    // The font database is set up on the first use of a font (the system's
    // font configuration is read), and a large bitmap takes a while to be
    // handed out by the system: both done on another core while the plot
    // files are read. Fonts and images may be used outside the main thread.
    QImage blank;
    std::jthread beforehand([&blank, kind, w = width, h = height] {
        QFontMetricsF(QFont()).horizontalAdvance(QStringLiteral("0123"));
        if (kind == OutputKind::Png) blank = BlankChartBitmap(QSize(w, h));
    });
    AppState state;
    const bool loaded = LoadChartFiles(state, args, streams);
    beforehand.join();
    if (!loaded) return ExitRefused;

    // A picture the user made read-only is kept, whatever the kind of output.
    if (const auto refusal = ReadOnlyRefusal(out)) return streams.refuse(*refusal);
    ChartRenderer renderer;
    renderer.setModel(&state.Chart);
    renderer.setAfterDraw(
        [&state](QPainter& p, const ChartLayout& l) { PaintOverlays(p, l, state); });
    const QByteArray picture = Paint(renderer, kind, width, height, std::move(blank));
    const std::string path = AbsolutePath(out);
    if (picture.isEmpty())
        return streams.refuse(CouldNotWrite(out, "the picture could not be made"));
    // Written by the name the user gave, so that a failure names it so.
    const WriteResult w =
        ReplaceFile(out, std::string_view(picture.constData(), std::size_t(picture.size())));
    if (!w.Ok()) return streams.refuse(w.Error);
    streams.json({{"File", path}, {"Width", width}, {"Height", height}});
    return ExitDone;
}

} // namespace gbx
