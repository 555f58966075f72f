// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/plot_file_writer.h"

#include "model/plot_reader.h"
#include "util/files.h"

namespace gbx {

bool CurveIsShown(const PlotModel& model, const tCurve& curve) {
    const int e = FindEquilibrium(model, curve);
    return e < 0 || model.Equilibria[std::size_t(e)].Visible;
}

namespace {

// CurveIsShown for many curves, with the equilibria looked up by hash.
CurveFilter ShownByModel(const PlotModel& model) {
    return [index = EquilibriumIndex(model.Equilibria), &model](const tCurve& c) {
        const int e = index.Find(c);
        return e < 0 || model.Equilibria[std::size_t(e)].Visible;
    };
}

} // namespace

FilteredPlotFile FilterPlotFile(std::string_view source, const PlotModel& model,
                                const std::string& fileName, const CurveFilter& keep) {
    FilteredPlotFile out;
    // The records are found as Open finds them: with the axis ranges read.
    // Unit and node settings change no record, so the defaults serve.
    PlotParseOptions o;
    o.ReadRanges = true;
    o.FileName = fileName;
    PlotParseResult r = ParsePlotFile(source, model, o);
    if (r.Refused) {
        out.Error = r.Error.empty() ? "Error: plot-file " + fileName + " can not be read" : r.Error;
        return out;
    }
    // Only the note of an unfinished record concerns the copy, which leaves
    // that record out; the other notes hold for the copy as for the source.
    if (r.Unfinished) out.Note = r.Notes.front();
    out.Bytes.reserve(source.size());
    out.Bytes.append(source.substr(0, r.RecordsBegin));
    const CurveFilter shown = keep ? keep : ShownByModel(model);
    bool kept = true; // text records inherit the choice of the curve before them
    std::size_t from = r.RecordsBegin;
    for (const PlotRecordSpan& span : r.Records) {
        if (span.Curve >= 0) {
            const tCurve& c = r.Plot.Curves[std::size_t(span.Curve)];
            kept = shown(c);
            ++(kept ? out.CurvesWritten : out.CurvesLeftOut);
        }
        // The blank lines before a header go with its record.
        if (kept) out.Bytes.append(source.substr(from, span.End - from));
        from = span.End;
    }
    // An unfinished record goes out with the blank lines before it; what
    // follows a Ctrl-Z always stays.
    out.Bytes.append(source.substr(r.Unfinished ? r.DataEnd : from));
    return out;
}

PlotCopyResult CopyPlotFileFiltered(const PlotModel& model, const std::string& source,
                                    const std::string& dest, const CurveFilter& keep) {
    const FileBytes read = ReadRegularFile(source);
    if (!read.Bytes) {
        PlotCopyResult r;
        r.Error = "Error: can not open plot-file " + source + ": " + read.Reason;
        return r;
    }
    const std::string* bytes = &*read.Bytes;
    FilteredPlotFile copy = FilterPlotFile(*bytes, model, source, keep);
    if (!copy.Ok()) return copy;
    const WriteResult written = ReplaceFile(dest, copy.Bytes);
    if (!written.Ok()) copy.Error = WriteFailureMessage(written);
    return copy;
}

} // namespace gbx
