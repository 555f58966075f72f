// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/plot_reader.h"

#include "util/files.h"
#include "util/numbers.h"
#include "util/text_scanner.h"

#include <algorithm>
#include <cmath>

namespace gbx {

namespace {

void RewriteTitle(std::string& t, const PlotParseOptions& o, bool& fromLog, bool& kbar) {
    t = Trim(t);
    std::size_t p;
    if ((p = t.find("Log")) != std::string::npos && o.Log2a) {
        t.erase(p, 3);
        t = Trim(t);
        fromLog = true;
    } else if ((p = t.find("(bar")) != std::string::npos && o.Bar2kbar) {
        t = t.substr(0, p + 1) + "k" + t.substr(p + 1);
        kbar = true;
    } else if ((p = t.find("C)")) != std::string::npos) {
        t = t.substr(0, p) + "\xB0" + t.substr(p);
    }
}

double Convert(double v, bool fromLog, bool kbar) {
    if (fromLog) return std::pow(10.0, v);
    if (kbar) return v / 1000.0;
    return v;
}

// The composition file named by a text record, upper-cased and without folder;
// empty when the text names none.
std::string CompositionNameIn(std::string_view text) {
    const std::string upper = UpperCase(TrimView(text));
    const std::size_t cm = upper.find(".CM");
    if (cm == std::string::npos) return std::string();
    const std::size_t sep = upper.find_last_of(" :\\/", cm);
    return upper.substr(sep == std::string::npos ? 0 : sep + 1);
}

// Codes of a curve header that lie outside their tables are read as the
// nearest valid code; the first one is remembered for the note.
class CodeMapper {
  public:
    std::int64_t Map(std::int64_t v, std::int64_t lo, std::int64_t hi, const char* what, int line) {
        if (v >= lo && v <= hi) return v;
        const std::int64_t mapped = std::clamp(v, lo, hi);
        if (count_++ == 0)
            first_ = std::string(what) + " " + std::to_string(v) + " read as " +
                     std::to_string(mapped) + " (line " + std::to_string(line) + ")";
        return mapped;
    }
    // The note for file, empty when every code was in range.
    std::string Note(const std::string& file) const {
        if (count_ == 0) return std::string();
        return "NB! Plot-file " + file + " has " + std::to_string(count_) +
               (count_ == 1 ? " symbol, width or line-type code"
                            : " symbol, width or line-type codes") +
               " outside the valid range, read as the nearest valid code; the first: " + first_ +
               ".";
    }

  private:
    int count_ = 0;
    std::string first_;
};

} // namespace

std::string_view HeaderField(std::string_view header, std::size_t first) {
    if (first - 1 >= header.size()) return {};
    return header.substr(first - 1, 5);
}

std::string_view NextNode(std::string_view rest) {
    return rest.size() > NodeWidth ? rest.substr(NodeWidth) : std::string_view();
}

int NodesOnLine(std::string_view line, int wanted) {
    int n = 0;
    while (line.size() > NodeMinRest && n < wanted) {
        ++n;
        line = NextNode(line);
    }
    return n;
}

LabelResult CurveLabels::Add(const PlotModel& model, double fourth, std::string& text,
                             tEquilibrium& curve) {
    const int h = index_++;
    if (reference_ == 500) reference_ = fourth;
    if (fourth != reference_) return LabelResult::Ok;
    unsigned mode;
    if (count_ == 2 || count_ == 4) {
        mode = unsigned(h);
    } else if (equalsSeen_) {
        mode = 1;
    } else {
        mode = 0;
        const std::size_t eq = text.find('=');
        if (eq != std::string::npos) {
            text.erase(eq, 1);
            equalsSeen_ = true;
        }
    }
    return ParseLabel(model, mode, text, curve);
}

namespace {

// One parse of plot-file bytes, step by step: the head (titles and ranges),
// then record after record until the end of the text. Each step returns false
// when it ends the parse: a refusal (Refused set, with its message) or the end
// of the file inside a record (Unfinished set, with its note).
class PlotParser {
  public:
    PlotParser(std::string_view bytes, const PlotModel& model, const PlotParseOptions& o)
        : bytes_(bytes), model_(model), o_(o), file_(o.FileName), sc_(bytes) {}

    PlotParseResult Parse() {
        if (const std::string_view text = CutAtEndOfFileMark(bytes_).Text; TrimView(text).empty()) {
            // Nothing but blanks is an empty file; NUL or other control bytes
            // (a disk image, a file never written) are not text at all.
            const bool control = text.find_first_not_of(" \t\r\n") != std::string_view::npos;
            refuse("Error: plot-file " + file_ +
                   (control ? " is not a plot file: it holds no text, only NUL or other "
                              "control bytes"
                            : " is empty"));
            return std::move(r_);
        }
        if (!head()) return std::move(r_);
        mergeRanges();
        r_.RecordsBegin = sc_.Pos();
        r_.DataEnd = sc_.Size();
        minDx_ = (r_.MergedRange[0][1] - r_.MergedRange[0][0]) / o_.MinDistDiv;
        minDy_ = (r_.MergedRange[1][1] - r_.MergedRange[1][0]) / o_.MinDistDiv;
        while (record()) {
        }
        if (r_.Refused) return std::move(r_);
        finish();
        return std::move(r_);
    }

  private:
    bool refuse(std::string message) {
        r_.Refused = true;
        r_.Error = std::move(message);
        return false;
    }
    std::string where(int line) const {
        return "plot-file " + file_ + ", line " + std::to_string(line);
    }
    // After a message whose text ends in the offending field: where it stands.
    std::string at(int line) const { return " (" + where(line) + ")"; }
    bool unfinished(int headerLine) {
        r_.Unfinished = true;
        r_.Notes.push_back("NB! Plot-file " + file_ +
                           " ends inside the record that starts on line " +
                           std::to_string(headerLine) + "; that record is left out.");
        return false;
    }

    // The head: two titles and, with ranges, the line of axis ranges. It is read
    // whole before the titles are compared, so a file without a head is refused
    // before any question.
    bool head() {
        tPlot& plot = r_.Plot;
        std::string_view line;
        std::array<std::string, 2> titles;
        for (int a = 0; a < 2; ++a) {
            if (sc_.NextLine(line)) titles[a] = std::string(line);
            RewriteTitle(titles[a], o_, plot.FromLog[a], plot.Kbar[a]);
        }
        const int rangeLine = sc_.LineNo();
        if (sc_.AtEnd()) return refuse("Error: the axis ranges are missing in " + where(rangeLine));
        if (o_.ReadRanges) {
            for (int a = 0; a < 2; ++a)
                for (int m = 0; m < 2; ++m) {
                    std::string_view tok;
                    if (!sc_.NextToken(tok))
                        return refuse("Error: the axis ranges are missing in " + where(rangeLine));
                    const auto v = ParseDouble(tok);
                    if (!v)
                        return refuse("Error: incorrect axis range in " + where(sc_.LineNo()) +
                                      ": " + FileExcerpt(tok));
                    plot.Range[a][m] = Convert(*v, plot.FromLog[a], plot.Kbar[a]);
                }
            sc_.RestOfLine();
        } else {
            sc_.NextLine(line);
        }
        if (o_.AcceptTitles && !o_.AcceptTitles(titles)) {
            r_.Refused = true;
            return false;
        }
        for (int a = 0; a < 2; ++a)
            plot.AxisTitle[a] = titles[a].substr(0, 30);
        return true;
    }

    // The combined ranges after this file: its own for the first plot, else
    // the loaded ones widened by it (kept as they were without ranges).
    void mergeRanges() {
        r_.MergedRange = o_.AxisRange;
        if (!o_.ReadRanges) return;
        if (o_.FirstPlot) {
            r_.MergedRange = r_.Plot.Range;
            return;
        }
        for (int a = 0; a < 2; ++a) {
            r_.MergedRange[a][0] = std::min(r_.MergedRange[a][0], r_.Plot.Range[a][0]);
            r_.MergedRange[a][1] = std::max(r_.MergedRange[a][1], r_.Plot.Range[a][1]);
        }
    }

    // Reads the four numbers of a text or label line; false when the file ends
    // before them or inside the last of them.
    bool fourNumbers(std::array<double, 4>& v, std::string& bad, int& badLine) {
        for (double& x : v) {
            std::string_view tok;
            if (!sc_.NextToken(tok)) return false;
            const auto d = ParseDouble(tok);
            if (!d && sc_.AtEnd()) return false; // cut inside the number
            if (!d && bad.empty()) {
                bad = std::string(tok);
                badLine = sc_.LineNo();
            }
            x = d.value_or(0);
        }
        return true;
    }

    // The next record: blank lines skipped, then its header; false at the end
    // of the text and when the parse ends.
    bool record() {
        std::string_view line;
        bool found = false;
        std::size_t headerBegin = sc_.Pos();
        while (sc_.NextLine(line)) {
            if (!TrimView(line).empty()) {
                found = true;
                break;
            }
            headerBegin = sc_.Pos();
        }
        if (!found) return false;
        const int headerLine = sc_.LineNo() - 1;
        // Every record has a line after its header: a header line the file
        // ends in, without its line end, was cut (perhaps inside its fields)
        // and starts an unfinished record.
        if (sc_.AtEnd() && !sc_.LastLineEnded()) return unfinished(headerLine);
        const std::string_view lField = HeaderField(line, 1);
        const auto labels = ParseInt(lField);
        if (!labels || *labels < INT32_MIN || *labels > INT32_MAX)
            return refuse("Error: incorrect number of labels: " + FileExcerpt(lField) +
                          at(headerLine));
        const int L = int(*labels);
        if (L == 1) return textRecord(headerBegin, headerLine);
        return curveRecord(line, L, headerBegin, headerLine);
    }

    // A text record: its four numbers and its text, which joins the plot's
    // information and may name the composition file.
    bool textRecord(std::size_t headerBegin, int headerLine) {
        std::array<double, 4> v{};
        std::string bad;
        int badLine = 0;
        if (!fourNumbers(v, bad, badLine)) return unfinished(headerLine);
        if (!bad.empty())
            return refuse("Error: incorrect number in " + where(badLine) + ": " + FileExcerpt(bad));
        const std::string text = Trim(sc_.RestOfLine());
        if (hasInfo_)
            info_ += std::string(CrLf) + text;
        else
            info_ = text, hasInfo_ = true;
        std::string name = CompositionNameIn(text);
        if (!name.empty()) r_.CompositionName = std::move(name);
        r_.Records.push_back({headerBegin, sc_.Pos(), -1});
        return true;
    }

    // A curve record: its header, its nodes and its label lines.
    bool curveRecord(std::string_view header, int L, std::size_t headerBegin, int headerLine) {
        tCurve c;
        c.LineNo = headerLine;
        c.Color = CurveGrey;
        std::int64_t nodes = 0;
        if (!curveHeader(header, headerLine, c, nodes)) return false;
        if (!curveNodes(c, nodes)) return r_.Refused ? false : unfinished(headerLine);
        if (L >= 2 && !curveLabels(c, L, headerLine)) return false;
        r_.Records.push_back({headerBegin, sc_.Pos(), int(r_.Plot.Curves.size())});
        r_.Plot.Curves.push_back(std::move(c));
        return true;
    }

    // The fields of a curve header: the node count and the codes, each code
    // outside its table read as the nearest valid one.
    bool curveHeader(std::string_view line, int headerLine, tCurve& c, std::int64_t& nodes) {
        auto intField = [&](std::size_t first, const char* message, std::int64_t lo,
                            std::int64_t hi, std::int64_t& out) -> bool {
            const std::string_view f = HeaderField(line, first);
            const auto v = ParseInt(f);
            if (!v || *v < lo || *v > hi) {
                r_.Refused = true;
                r_.Error = std::string(message) + FileExcerpt(f) + at(headerLine);
                return false;
            }
            out = *v;
            return true;
        };
        // Codes are whole numbers of up to five characters; any such number is
        // taken (and mapped into its table below).
        constexpr std::int64_t AnyCode = 99999;
        std::int64_t symbol = 0, width = 0, lineType = 0, color = CurveGrey;
        if (!intField(6, "Error: incorrect number of nodes: ", 1, MaxNodes, nodes) ||
            !intField(16, "Error: incorrect symbol type: ", -AnyCode, AnyCode, symbol) ||
            !intField(21, "Error: incorrect line width: ", -AnyCode, AnyCode, width))
            return false;
        if (line.size() > 31 &&
            !intField(31, "Error: incorrect line type: ", -AnyCode, AnyCode, lineType))
            return false;
        if (line.size() > 36 &&
            !intField(36, "Error: incorrect line color: ", INT32_MIN, UINT32_MAX, color))
            return false;
        c.Symbol = std::uint8_t(codes_.Map(symbol, 0, 9, "symbol type", headerLine));
        c.Width = std::uint8_t(codes_.Map(width, 0, 9, "line width", headerLine));
        c.LineType = std::uint8_t(codes_.Map(lineType, 0, 255, "line type", headerLine));
        c.Color = TColor(std::uint32_t(color));
        return true;
    }

    // Nodes. A node line the file ends in may be cut inside a node: a node
    // that is not whole there ends the file inside this record (false, with
    // Refused unset). A node that cannot be read refuses the file.
    bool curveNodes(tCurve& c, std::int64_t nodes) {
        const tPlot& plot = r_.Plot;
        std::string_view line;
        int counted = 0;
        c.Coords.reserve(std::size_t(nodes));
        while (counted < nodes) {
            if (!sc_.NextLine(line)) return false;
            if (TrimView(line).empty()) continue;
            const int nodeLine = sc_.LineNo() - 1;
            const bool cut = !sc_.LastLineEnded();
            std::string_view rest = line;
            while (rest.size() > NodeMinRest && counted < nodes) {
                const std::string_view xs = rest.substr(0, 10);
                const std::string_view ys =
                    rest.size() > 10 ? rest.substr(10, 10) : std::string_view();
                const auto x = ParseDouble(xs);
                const auto y = ParseDouble(ys);
                if (cut && (rest.size() < 20 || !x || !y)) return false;
                if (!x)
                    return refuse("Error: incorrect X-coordinate: " + FileExcerpt(xs) +
                                  at(nodeLine));
                if (!y)
                    return refuse("Error: incorrect Y-coordinate: " + FileExcerpt(ys) +
                                  at(nodeLine));
                rest = NextNode(rest);
                const XYCoord p{Convert(*x, plot.FromLog[0], plot.Kbar[0]),
                                Convert(*y, plot.FromLog[1], plot.Kbar[1])};
                ++counted;
                const bool drop = o_.CleanClose && !c.Coords.empty() && counted != nodes &&
                                  std::fabs(p.X - c.Coords.back().X) <= minDx_ &&
                                  std::fabs(p.Y - c.Coords.back().Y) <= minDy_;
                if (!drop) c.Coords.push_back(p);
            }
        }
        return true;
    }

    // The L label lines of a curve, which give its phases.
    bool curveLabels(tCurve& c, int L, int headerLine) {
        CurveLabels rule(L);
        for (int h = 0; h < L; ++h) {
            std::array<double, 4> v{};
            std::string bad;
            int badLine = 0;
            if (!fourNumbers(v, bad, badLine)) return unfinished(headerLine);
            if (!bad.empty())
                return refuse("Error: incorrect number in " + where(badLine) + ": " +
                              FileExcerpt(bad));
            const int labelLine = sc_.LineNo();
            std::string text = RemoveChar(sc_.RestOfLine(), ' ');
            switch (rule.Add(model_, v[3], text, c)) {
            case LabelResult::Ok:
                break;
            case LabelResult::TooManyPhases:
                return refuse("Error: more than 10 phases in the curve of " + where(labelLine) +
                              ": " + FileExcerpt(text));
            case LabelResult::NoPhaseName:
                return refuse("Error: a coefficient without a phase name in " + where(labelLine) +
                              ": " + FileExcerpt(text));
            }
        }
        return true;
    }

    // The notes about the whole file and its information text.
    void finish() {
        if (sc_.TextAfterEndMark())
            r_.Notes.push_back(
                "NB! Plot-file " + file_ + " has an end-of-file mark (Ctrl-Z) on line " +
                std::to_string(sc_.EndMarkLine()) + "; the text after it is left out.");
        if (std::string note = codes_.Note(file_); !note.empty())
            r_.Notes.push_back(std::move(note));
        if (hasInfo_) r_.Info = std::move(info_);
    }

    std::string_view bytes_;
    const PlotModel& model_;
    const PlotParseOptions& o_;
    const std::string file_;
    TextScanner sc_;
    PlotParseResult r_;
    CodeMapper codes_;
    double minDx_ = 0, minDy_ = 0;
    std::string info_;
    bool hasInfo_ = false;
};

} // namespace

PlotParseResult ParsePlotFile(std::string_view bytes, const PlotModel& model,
                              const PlotParseOptions& o) {
    return PlotParser(bytes, model, o).Parse();
}

} // namespace gbx
