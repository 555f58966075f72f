#include "model/plot_reader.h"

#include "app_state.h"
#include "model/side_information.h"
#include "ui.h"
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

PlotParseResult ParsePlotFile(std::string_view bytes, const PlotModel& model,
                              const PlotParseOptions& o) {
    PlotParseResult r;
    tPlot& plot = r.Plot;
    const std::string file = o.FileName;
    auto refuse = [&](std::string message) {
        r.Refused = true;
        r.Error = std::move(message);
        return std::move(r);
    };
    auto where = [&](int line) { return "plot-file " + file + ", line " + std::to_string(line); };
    // After a message whose text ends in the offending field: where it stands.
    auto at = [&](int line) { return " (" + where(line) + ")"; };

    TextScanner sc(bytes);
    if (TrimView(CutAtEndOfFileMark(bytes).Text).empty())
        return refuse("Error: plot-file " + file + " is empty");

    // The head: two titles and, with ranges, the line of axis ranges. It is read
    // whole before the titles are compared, so a file without a head is refused
    // before any question.
    std::string_view line;
    std::array<std::string, 2> titles;
    for (int a = 0; a < 2; ++a) {
        if (sc.NextLine(line)) titles[a] = std::string(line);
        RewriteTitle(titles[a], o, plot.FromLog[a], plot.Kbar[a]);
    }
    const int rangeLine = sc.LineNo();
    if (sc.AtEnd()) return refuse("Error: the axis ranges are missing in " + where(rangeLine));
    if (o.ReadRanges) {
        for (int a = 0; a < 2; ++a)
            for (int m = 0; m < 2; ++m) {
                std::string_view tok;
                if (!sc.NextToken(tok))
                    return refuse("Error: the axis ranges are missing in " + where(rangeLine));
                const auto v = ParseDouble(tok);
                if (!v)
                    return refuse("Error: incorrect axis range in " + where(sc.LineNo()) + ": " +
                                  FileExcerpt(tok));
                plot.Range[a][m] = Convert(*v, plot.FromLog[a], plot.Kbar[a]);
            }
        sc.RestOfLine();
    } else {
        sc.NextLine(line);
    }
    if (o.AcceptTitles && !o.AcceptTitles(titles)) {
        r.Refused = true;
        return r;
    }
    for (int a = 0; a < 2; ++a)
        plot.AxisTitle[a] = titles[a].substr(0, 30);

    r.MergedRange = o.AxisRange;
    if (o.ReadRanges) {
        if (o.FirstPlot) {
            r.MergedRange = plot.Range;
        } else {
            for (int a = 0; a < 2; ++a) {
                r.MergedRange[a][0] = std::min(r.MergedRange[a][0], plot.Range[a][0]);
                r.MergedRange[a][1] = std::max(r.MergedRange[a][1], plot.Range[a][1]);
            }
        }
    }
    r.RecordsBegin = sc.Pos();
    r.DataEnd = sc.Size();
    const double minDx = (r.MergedRange[0][1] - r.MergedRange[0][0]) / o.MinDistDiv;
    const double minDy = (r.MergedRange[1][1] - r.MergedRange[1][0]) / o.MinDistDiv;

    // Reads the four numbers of a text or label line; false when the file ends
    // before them or inside the last of them.
    auto fourNumbers = [&](std::array<double, 4>& v, std::string& bad, int& badLine) {
        for (double& x : v) {
            std::string_view tok;
            if (!sc.NextToken(tok)) return false;
            const auto d = ParseDouble(tok);
            if (!d && sc.AtEnd()) return false; // cut inside the number
            if (!d && bad.empty()) {
                bad = std::string(tok);
                badLine = sc.LineNo();
            }
            x = d.value_or(0);
        }
        return true;
    };
    auto unfinished = [&](int headerLine) {
        r.Unfinished = true;
        r.Notes.push_back("NB! Plot-file " + file + " ends inside the record that starts on line " +
                          std::to_string(headerLine) + "; that record is left out.");
    };
    CodeMapper codes;

    std::string info;
    bool hasInfo = false;
    for (;;) {
        // Skip blank lines, then take the record header.
        bool found = false;
        std::size_t headerBegin = sc.Pos();
        while (sc.NextLine(line)) {
            if (!TrimView(line).empty()) {
                found = true;
                break;
            }
            headerBegin = sc.Pos();
        }
        if (!found) break;
        const int headerLine = sc.LineNo() - 1;
        // Every record has a line after its header: a header line the file
        // ends in, without its line end, was cut (perhaps inside its fields)
        // and starts an unfinished record.
        if (sc.AtEnd() && !sc.LastLineEnded()) {
            unfinished(headerLine);
            break;
        }
        const std::string_view lField = HeaderField(line, 1);
        const auto labels = ParseInt(lField);
        if (!labels || *labels < INT32_MIN || *labels > INT32_MAX)
            return refuse("Error: incorrect number of labels: " + FileExcerpt(lField) +
                          at(headerLine));
        const int L = int(*labels);

        if (L == 1) {
            std::array<double, 4> v{};
            std::string bad;
            int badLine = 0;
            if (!fourNumbers(v, bad, badLine)) {
                unfinished(headerLine);
                break;
            }
            if (!bad.empty())
                return refuse("Error: incorrect number in " + where(badLine) + ": " +
                              FileExcerpt(bad));
            const std::string text = Trim(sc.RestOfLine());
            if (hasInfo)
                info += std::string(CrLf) + text;
            else
                info = text, hasInfo = true;
            std::string name = CompositionNameIn(text);
            if (!name.empty()) r.CompositionName = std::move(name);
            r.Records.push_back({headerBegin, sc.Pos(), -1});
            continue;
        }

        tCurve c;
        c.LineNo = headerLine;
        c.Color = CurveGrey;
        auto intField = [&](std::size_t first, const char* message, std::int64_t lo,
                            std::int64_t hi, std::int64_t& out) -> bool {
            const std::string_view f = HeaderField(line, first);
            const auto v = ParseInt(f);
            if (!v || *v < lo || *v > hi) {
                r.Refused = true;
                r.Error = std::string(message) + FileExcerpt(f) + at(headerLine);
                return false;
            }
            out = *v;
            return true;
        };
        // Codes are whole numbers of up to five characters; any such number is
        // taken (and mapped into its table below).
        constexpr std::int64_t AnyCode = 99999;
        std::int64_t nodes = 0, symbol = 0, width = 0, lineType = 0, color = CurveGrey;
        if (!intField(6, "Error: incorrect number of nodes: ", 1, MaxNodes, nodes) ||
            !intField(16, "Error: incorrect symbol type: ", -AnyCode, AnyCode, symbol) ||
            !intField(21, "Error: incorrect line width: ", -AnyCode, AnyCode, width))
            return r;
        if (line.size() > 31 &&
            !intField(31, "Error: incorrect line type: ", -AnyCode, AnyCode, lineType))
            return r;
        if (line.size() > 36 &&
            !intField(36, "Error: incorrect line color: ", INT32_MIN, UINT32_MAX, color))
            return r;
        c.Symbol = std::uint8_t(codes.Map(symbol, 0, 9, "symbol type", headerLine));
        c.Width = std::uint8_t(codes.Map(width, 0, 9, "line width", headerLine));
        c.LineType = std::uint8_t(codes.Map(lineType, 0, 255, "line type", headerLine));
        c.Color = TColor(std::uint32_t(color));

        // Nodes. A node line the file ends in may be cut inside a node: a node
        // that is not whole there ends the file inside this record.
        int counted = 0;
        bool complete = true;
        c.Coords.reserve(std::size_t(nodes));
        while (counted < nodes && complete) {
            if (!sc.NextLine(line)) {
                complete = false;
                break;
            }
            if (TrimView(line).empty()) continue;
            const int nodeLine = sc.LineNo() - 1;
            const bool cut = !sc.LastLineEnded();
            std::string_view rest = line;
            while (rest.size() > NodeMinRest && counted < nodes) {
                const std::string_view xs = rest.substr(0, 10);
                const std::string_view ys =
                    rest.size() > 10 ? rest.substr(10, 10) : std::string_view();
                const auto x = ParseDouble(xs);
                const auto y = ParseDouble(ys);
                if (cut && (rest.size() < 20 || !x || !y)) {
                    complete = false;
                    break;
                }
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
                const bool drop = o.CleanClose && !c.Coords.empty() && counted != nodes &&
                                  std::fabs(p.X - c.Coords.back().X) <= minDx &&
                                  std::fabs(p.Y - c.Coords.back().Y) <= minDy;
                if (!drop) c.Coords.push_back(p);
            }
        }
        if (!complete) {
            unfinished(headerLine);
            break;
        }

        // Labels.
        if (L >= 2) {
            CurveLabels rule(L);
            for (int h = 0; h < L && complete; ++h) {
                std::array<double, 4> v{};
                std::string bad;
                int badLine = 0;
                if (!fourNumbers(v, bad, badLine)) {
                    complete = false;
                    break;
                }
                if (!bad.empty())
                    return refuse("Error: incorrect number in " + where(badLine) + ": " +
                                  FileExcerpt(bad));
                const int labelLine = sc.LineNo();
                std::string text = RemoveChar(sc.RestOfLine(), ' ');
                switch (rule.Add(model, v[3], text, c)) {
                case LabelResult::Ok:
                    break;
                case LabelResult::TooManyPhases:
                    return refuse("Error: more than 10 phases in the curve of " + where(labelLine) +
                                  ": " + FileExcerpt(text));
                case LabelResult::NoPhaseName:
                    return refuse("Error: a coefficient without a phase name in " +
                                  where(labelLine) + ": " + FileExcerpt(text));
                }
            }
            if (!complete) {
                unfinished(headerLine);
                break;
            }
        }
        r.Records.push_back({headerBegin, sc.Pos(), int(plot.Curves.size())});
        plot.Curves.push_back(std::move(c));
    }
    if (sc.TextAfterEndMark())
        r.Notes.push_back("NB! Plot-file " + file + " has an end-of-file mark (Ctrl-Z) on line " +
                          std::to_string(sc.EndMarkLine()) + "; the text after it is left out.");
    if (std::string note = codes.Note(file); !note.empty()) r.Notes.push_back(std::move(note));
    if (hasInfo) r.Info = std::move(info);
    return r;
}

std::optional<CheckedPlot> CheckPlotFile(AppState& state, Ui& ui, const std::string& fileName,
                                         bool readRanges, bool replacing) {
    PlotModel& m = state.Model;
    const Settings& s = state.Config;
    const auto bytes = ReadFileBytes(fileName);
    if (!bytes) {
        ui.message("Error: can not open plot-file " + fileName);
        return std::nullopt;
    }
    // A plot that replaces the loaded ones is read as the first plot: its own
    // ranges only and no question about the axes of plots about to go.
    const bool first = replacing || m.Plots.empty();
    PlotParseOptions o;
    o.ReadRanges = readRanges;
    o.Log2a = s.Log2a;
    o.Bar2kbar = s.Bar2kbar;
    o.CleanClose = s.CleanClose;
    o.MinDistDiv = std::max<int>(s.MinDistDiv, 1);
    o.AxisRange = m.AxisRange;
    o.FirstPlot = first;
    o.FileName = fileName;
    o.AcceptTitles = [&](const std::array<std::string, 2>& t) {
        if (first) return true;
        const auto& stored = m.Plots[0].AxisTitle;
        if (t[0] == stored[0] && t[1] == stored[1]) return true;
        return ui.confirm(Cp1252ToUtf8("Possibly incompatible axes detected!\nExistent plot(s):\n"
                                       "  X-axis - " +
                                       stored[0] + "\n  Y-axis - " + stored[1] +
                                       "\nThis plot-file:\n  X-axis - ") +
                          FileExcerpt(t[0]) + "\n  Y-axis - " + FileExcerpt(t[1]) +
                          "\n\nProceed anyway?");
    };
    PlotParseResult r = ParsePlotFile(*bytes, m, o);
    if (r.Refused) {
        if (!r.Error.empty()) ui.message(r.Error);
        return std::nullopt;
    }
    return CheckedPlot{fileName, readRanges, std::move(r)};
}

void AppendPlot(AppState& state, Ui& ui, CheckedPlot&& plot) {
    PlotModel& m = state.Model;
    PlotParseResult& r = plot.Result;
    if (plot.ReadRanges) m.AxisRange = r.MergedRange;
    // The curves were gathered one by one: give back what the growth left over.
    r.Plot.Curves.shrink_to_fit();
    m.Plots.push_back(std::move(r.Plot));
    m.PlotFiles.push_back(plot.FileName);
    if (r.Info) m.PlotInfo.push_back(std::move(*r.Info));
    for (const std::string& note : r.Notes)
        ui.message(note);
    AttachSideInformation(state, ui, plot.FileName, r.CompositionName);
}

bool ReadPlotFile(AppState& state, Ui& ui, const std::string& fileName, bool readRanges) {
    auto plot = CheckPlotFile(state, ui, fileName, readRanges, false);
    if (!plot) return false;
    AppendPlot(state, ui, std::move(*plot));
    return true;
}

} // namespace gbx
