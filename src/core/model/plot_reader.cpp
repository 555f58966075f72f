#include "model/plot_reader.h"

#include "app_state.h"
#include "model/side_information.h"
#include "ui.h"
#include "util/files.h"
#include "util/numbers.h"

#include <cmath>

namespace gbx {

namespace {

// Walks the bytes line by line and, for free-format numbers, token by token.
// Line ends are CR LF, LF or CR; a Ctrl-Z byte ends the file as on the system
// the files come from.
class Scanner {
  public:
    explicit Scanner(std::string_view bytes) : buf_(bytes) {
        const std::size_t eof = buf_.find('\x1A');
        if (eof != std::string_view::npos) buf_ = buf_.substr(0, eof);
    }

    bool AtEnd() const { return pos_ >= buf_.size(); }
    // Byte offset of the cursor; Size() is where the text ends (a Ctrl-Z or the end).
    std::size_t Pos() const { return pos_; }
    std::size_t Size() const { return buf_.size(); }
    // Number of the line the cursor stands in (the next line when at a line start).
    int LineNo() const { return consumed_ + 1; }

    // The next whole line without its line end; false at the end of the file.
    bool NextLine(std::string_view& line) {
        if (AtEnd()) return false;
        line = RestOfLine();
        return true;
    }

    // Rest of the current line; the cursor moves to the start of the next one.
    std::string_view RestOfLine() {
        const std::size_t start = pos_;
        while (pos_ < buf_.size() && buf_[pos_] != '\n' && buf_[pos_] != '\r')
            ++pos_;
        const std::string_view line = buf_.substr(start, pos_ - start);
        SkipLineEnd();
        return line;
    }

    // Next blank-separated token, crossing line ends; false at the end of the file.
    bool NextToken(std::string_view& token) {
        for (;;) {
            if (AtEnd()) return false;
            const char c = buf_[pos_];
            if (c == ' ' || c == '\t')
                ++pos_;
            else if (c == '\n' || c == '\r')
                SkipLineEnd();
            else
                break;
        }
        const std::size_t start = pos_;
        while (pos_ < buf_.size()) {
            const char c = buf_[pos_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') break;
            ++pos_;
        }
        token = buf_.substr(start, pos_ - start);
        return true;
    }

  private:
    void SkipLineEnd() {
        if (pos_ < buf_.size() && buf_[pos_] == '\r') {
            ++pos_;
            if (pos_ < buf_.size() && buf_[pos_] == '\n') ++pos_;
        } else if (pos_ < buf_.size() && buf_[pos_] == '\n') {
            ++pos_;
        }
        ++consumed_;
    }

    std::string_view buf_;
    std::size_t pos_ = 0;
    int consumed_ = 0;
};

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

    Scanner sc(bytes);
    std::string_view line;
    std::array<std::string, 2> titles;
    for (int a = 0; a < 2; ++a) {
        if (sc.NextLine(line)) titles[a] = std::string(line);
        RewriteTitle(titles[a], o, plot.FromLog[a], plot.Kbar[a]);
    }
    if (o.AcceptTitles && !o.AcceptTitles(titles)) {
        r.Refused = true;
        return r;
    }
    for (int a = 0; a < 2; ++a)
        plot.AxisTitle[a] = titles[a].substr(0, 30);

    r.MergedRange = o.AxisRange;
    if (o.ReadRanges) {
        const int rangeLine = sc.LineNo();
        for (int a = 0; a < 2; ++a)
            for (int m = 0; m < 2; ++m) {
                std::string_view tok;
                if (!sc.NextToken(tok))
                    return refuse("Error: the axis ranges are missing in " + where(rangeLine));
                const auto v = ParseDouble(tok);
                if (!v)
                    return refuse("Error: incorrect axis range in " + where(sc.LineNo()) + ": " +
                                  Cp1252ToUtf8(tok));
                plot.Range[a][m] = Convert(*v, plot.FromLog[a], plot.Kbar[a]);
            }
        sc.RestOfLine();
        if (o.FirstPlot) {
            r.MergedRange = plot.Range;
        } else {
            for (int a = 0; a < 2; ++a) {
                r.MergedRange[a][0] = std::min(r.MergedRange[a][0], plot.Range[a][0]);
                r.MergedRange[a][1] = std::max(r.MergedRange[a][1], plot.Range[a][1]);
            }
        }
    } else {
        sc.NextLine(line);
    }
    r.RecordsBegin = sc.Pos();
    r.DataEnd = sc.Size();
    const double minDx = (r.MergedRange[0][1] - r.MergedRange[0][0]) / o.MinDistDiv;
    const double minDy = (r.MergedRange[1][1] - r.MergedRange[1][0]) / o.MinDistDiv;

    // Reads the four numbers of a text or label line; false at the end of the file.
    auto fourNumbers = [&](std::array<double, 4>& v, std::string& bad, int& badLine) {
        for (double& x : v) {
            std::string_view tok;
            if (!sc.NextToken(tok)) return false;
            const auto d = ParseDouble(tok);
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
        r.Note = "NB! Plot-file " + file + " ends inside the record that starts on line " +
                 std::to_string(headerLine) + "; that record is left out.";
    };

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
        const std::string_view lField = HeaderField(line, 1);
        const auto labels = ParseInt(lField);
        if (!labels || *labels < INT32_MIN || *labels > INT32_MAX)
            return refuse("Error: incorrect number of labels: " + Cp1252ToUtf8(lField));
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
                              Cp1252ToUtf8(bad));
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
                r.Error = std::string(message) + Cp1252ToUtf8(f);
                return false;
            }
            out = *v;
            return true;
        };
        std::int64_t nodes = 0, symbol = 0, width = 0, lineType = 0, color = CurveGrey;
        if (!intField(6, "Error: incorrect number of nodes: ", 1, MaxNodes, nodes) ||
            !intField(16, "Error: incorrect symbol type: ", 0, INT32_MAX, symbol) ||
            !intField(21, "Error: incorrect line width: ", 0, INT32_MAX, width))
            return r;
        if (line.size() > 31 && !intField(31, "Error: incorrect line type: ", 0, 255, lineType))
            return r;
        if (line.size() > 36 &&
            !intField(36, "Error: incorrect line color: ", INT32_MIN, UINT32_MAX, color))
            return r;
        // Codes beyond the tables: symbol 9 (small dot) and width 9 (the widest pen).
        c.Symbol = std::uint8_t(std::min<std::int64_t>(symbol, 9));
        c.Width = std::uint8_t(std::min<std::int64_t>(width, 9));
        c.LineType = std::uint8_t(lineType);
        c.Color = TColor(std::uint32_t(color));

        // Nodes.
        int counted = 0;
        bool complete = true;
        c.Coords.reserve(std::size_t(nodes));
        while (counted < nodes) {
            if (!sc.NextLine(line)) {
                complete = false;
                break;
            }
            if (TrimView(line).empty()) continue;
            std::string_view rest = line;
            while (rest.size() > NodeMinRest && counted < nodes) {
                const std::string_view xs = rest.substr(0, 10);
                const std::string_view ys =
                    rest.size() > 10 ? rest.substr(10, 10) : std::string_view();
                const auto x = ParseDouble(xs);
                if (!x) return refuse("Error: incorrect X-coordinate: " + Cp1252ToUtf8(xs));
                const auto y = ParseDouble(ys);
                if (!y) return refuse("Error: incorrect Y-coordinate: " + Cp1252ToUtf8(ys));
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
                                  Cp1252ToUtf8(bad));
                const int labelLine = sc.LineNo();
                std::string text = RemoveChar(sc.RestOfLine(), ' ');
                switch (rule.Add(model, v[3], text, c)) {
                case LabelResult::Ok:
                    break;
                case LabelResult::TooManyPhases:
                    return refuse("Error: more than 10 phases in the curve of " + where(labelLine) +
                                  ": " + Cp1252ToUtf8(text));
                case LabelResult::NoPhaseName:
                    return refuse("Error: a coefficient without a phase name in " +
                                  where(labelLine) + ": " + Cp1252ToUtf8(text));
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
    if (hasInfo) r.Info = std::move(info);
    return r;
}

bool ReadPlotFile(AppState& state, Ui& ui, const std::string& fileName, bool readRanges) {
    PlotModel& m = state.Model;
    const Settings& s = state.Config;
    const auto bytes = ReadFileBytes(fileName);
    if (!bytes) {
        ui.message("Error: can not open plot-file " + fileName);
        return false;
    }
    PlotParseOptions o;
    o.ReadRanges = readRanges;
    o.Log2a = s.Log2a;
    o.Bar2kbar = s.Bar2kbar;
    o.CleanClose = s.CleanClose;
    o.MinDistDiv = std::max<int>(s.MinDistDiv, 1);
    o.AxisRange = m.AxisRange;
    o.FirstPlot = m.Plots.empty();
    o.FileName = fileName;
    o.AcceptTitles = [&](const std::array<std::string, 2>& t) {
        if (m.Plots.empty()) return true;
        const auto& stored = m.Plots[0].AxisTitle;
        if (t[0] == stored[0] && t[1] == stored[1]) return true;
        return ui.confirm(Cp1252ToUtf8("Possibly incompatible axes detected!\nExistent plot(s):\n"
                                       "  X-axis - " +
                                       stored[0] + "\n  Y-axis - " + stored[1] +
                                       "\nThis plot-file:\n  X-axis - " + t[0] + "\n  Y-axis - " +
                                       t[1] + "\n\nProceed anyway?"));
    };
    PlotParseResult r = ParsePlotFile(*bytes, m, o);
    if (r.Refused) {
        if (!r.Error.empty()) ui.message(r.Error);
        return false;
    }
    m.Plots.push_back(std::move(r.Plot));
    m.PlotFiles.push_back(fileName);
    if (r.Info) m.PlotInfo.push_back(std::move(*r.Info));
    if (readRanges) m.AxisRange = r.MergedRange;
    if (!r.Note.empty()) ui.message(r.Note);
    AttachSideInformation(state, ui, fileName, r.CompositionName);
    return true;
}

} // namespace gbx
