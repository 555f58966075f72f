// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "equilibria/equilibria_lists.h"

#include "averages/folder_data.h"
#include "model/plot_model.h"
#include "model/plot_reader.h"
#include "plotfiles/plot_file_list.h"
#include "util/files.h"
#include "util/numbers.h"
#include "util/text.h"
#include "util/ui.h"

#include <algorithm>
#include <climits>

namespace gbx {

namespace {

// Every line, the last one included, ends with CrLf; an empty list gives an empty string, so the
// file is written empty.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes.append(line).append(CrLf);
    return bytes;
}

// Writes lines as a list file; the error as a message when it fails.
bool WriteList(Ui& ui, const std::string& path, const std::vector<std::string>& lines) {
    const WriteResult r = ReplaceFile(path, JoinLines(lines));
    if (!r.Ok()) ui.message(WriteFailureMessage(r));
    return r.Ok();
}

// The reaction of one curve as the light reader builds it from label tokens.
class LabelReaction {
  public:
    // Holds a reference to model, so a LabelReaction must not outlive it; here each one lives only
    // for one record in CollectEquilibria.
    explicit LabelReaction(const PlotModel& model) : model_(model) {}

    // One label line: its four numbers are taken off, the rest is tokens.
    void AddLine(std::string_view line) {
        // SplitField takes the first four blank-separated fields off rest, so only what follows
        // them is cut into tokens.
        std::string rest(TrimLeftView(line)), field;
        for (int k = 0; k < 4; ++k)
            SplitField(rest, ' ', field);
        std::string token;
        for (const char ch : rest) {
            if (IsBlank(ch) || ch == '+' || ch == '=') {
                Token(token);
                token.clear();
                // The one-character view points at the loop variable ch and is used only during
                // this call.
                if (!IsBlank(ch)) Token(std::string_view(&ch, 1)); // "+" or "="
            } else {
                token += ch;
            }
        }
        // Flushes the last token, since a line need not end in a blank or separator.
        Token(token);
    }

    // The boundary between the two sides of the reaction.
    void Side() {
        // Guards against a doubled "=" when the first label line already ended with one.
        if (!text_.ends_with('=')) text_ += '=';
        afterCoefficient_ = false;
    }

    const std::string& Text() const { return text_; }
    // The phase names, sorted and joined.
    std::string Key() const {
        std::string key;
        for (const Abbreviation& p : phases_)
            key += p;
        return key;
    }

  private:
    void Token(std::string_view token) {
        if (token.empty()) return;
        if (token == "+") {
            afterCoefficient_ = false;
            return;
        }
        if (token == "=") return Side();
        // The cut comes before the digits are split off, so leading digits count toward the
        // length. "2Grt" gives digits = 1, so Coefficient("2") and then Phase("Grt"); "12" is all
        // digits and becomes a coefficient only.
        token = token.substr(0, AbbreviationLength);
        const std::size_t digits = token.find_first_not_of("0123456789");
        if (digits == std::string_view::npos) return Coefficient(token);
        if (digits > 0) Coefficient(token.substr(0, digits));
        Phase(token.substr(digits));
    }

    void Coefficient(std::string_view digits) {
        // A "+" goes before a coefficient unless the text is empty or ends in "=". The flag set
        // here stops Phase from adding its own "+", so "2Grt" stays "2Grt" rather than "2+Grt".
        if (!text_.empty() && !text_.ends_with('=')) text_ += '+';
        text_ += digits;
        afterCoefficient_ = true;
    }

    void Phase(std::string_view token) {
        Abbreviation name(token);
        // The replaced name is used both for the key and for the text.
        ReplaceName(model_, name, 2);
        phases_.insert(std::lower_bound(phases_.begin(), phases_.end(), name), name);
        if (!text_.empty() && !text_.ends_with('=') && !afterCoefficient_) text_ += '+';
        text_ += name;
        afterCoefficient_ = false;
    }

    const PlotModel& model_;
    std::string text_;
    std::vector<Abbreviation> phases_;
    bool afterCoefficient_ = false;
};

} // namespace

std::string EquilibriaListName(std::string_view plotFileName) {
    // Without a dot, rfind gives npos and the whole name is kept: "ROCK.P1" and "ROCK" both give
    // "EQ_ROCK.TXT".
    const std::size_t dot = plotFileName.rfind('.');
    return "EQ_" + std::string(plotFileName.substr(0, dot)) + ".TXT";
}

std::optional<std::string> WriteEquilibriaList(const FolderData& folder, const PlotModel& model,
                                               const std::vector<std::string>& items, Ui& ui,
                                               int index) {
    const auto source = SelectedPlotFile(folder.PlotFileList, model.WorkDir, ui, index);
    if (!source) return std::nullopt;
    const std::string path = JoinPath(model.WorkDir, EquilibriaListName(FileNameOf(*source)));
    if (!WriteList(ui, path, items)) return std::nullopt;
    ui.message("List of equilibria is written to file " + path);
    return path;
}

void CollectEquilibria(std::string_view bytes, const PlotModel& model, EquilibriaCollector& out) {
    // A Ctrl-Z ends the text, as it does for the reader.
    bytes = bytes.substr(0, bytes.find('\x1A'));
    const std::vector<std::string_view> lines = SplitLines(bytes);
    std::size_t next = 2; // after the axis titles
    std::string_view line;
    auto nextNonBlank = [&] {
        while (next < lines.size()) {
            line = lines[next++];
            if (!TrimView(line).empty()) return true;
        }
        return false;
    };
    if (!nextNonBlank()) return; // the ranges line
    while (nextNonBlank()) {
        const auto labels = ParseInt(HeaderField(line, 1));
        if (!labels) continue; // not a record header: passed over
        if (*labels == 1) {    // a text record: its one line
            nextNonBlank();
            continue;
        }
        // A missing or bad node count counts as 0, so no node lines are consumed. Each NodesOnLine
        // call is capped at int range and at the nodes still wanted.
        const auto nodes = ParseInt(HeaderField(line, 6));
        std::int64_t wanted = nodes.value_or(0);
        while (wanted > 0 && nextNonBlank())
            wanted -= NodesOnLine(line, int(std::min<std::int64_t>(wanted, INT_MAX)));

        LabelReaction reaction(model);
        // Label lines after the second are still read, so the next header is found; a label count
        // of zero or less reads none.
        for (std::int64_t h = 0; h < *labels && nextNonBlank(); ++h) {
            if (h >= 2) continue; // only the first two label lines are used
            if (h == 1) reaction.Side();
            reaction.AddLine(line);
        }
        // The line text is that of the first curve with this key, numbered by its position from 1;
        // curves with no phases share the empty key.
        if (out.Keys.insert(UpperCase(reaction.Key())).second)
            out.Lines.push_back(std::to_string(out.Lines.size() + 1) + ". " + reaction.Text());
    }
}

std::vector<std::string> ListAllEquilibria(const FolderData& folder, const PlotModel& model,
                                           Ui& ui) {
    const auto& files = folder.PlotFileList;
    // progressStart gets files - 1 as its top, matching the index i passed to progressStep.
    const bool progress = files.size() > 10;
    if (progress) ui.progressStart("Processing plot files:", int(files.size()) - 1);
    EquilibriaCollector collector;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (const auto bytes = ReadFileBytes(JoinPath(model.WorkDir, files[i])))
            CollectEquilibria(*bytes, model, collector);
        if (progress) ui.progressStep(int(i));
        ui.processEvents();
    }
    if (progress) ui.progressFinish();
    return std::move(collector.Lines);
}

std::optional<std::string> WriteAllEquilibriaList(const FolderData& folder, const PlotModel& model,
                                                  Ui& ui) {
    const std::vector<std::string> lines = ListAllEquilibria(folder, model, ui);
    // EQ_ALL.TXT is replaced even when no equilibrium was found, leaving an empty file.
    const std::string path = JoinPath(model.WorkDir, "EQ_ALL.TXT");
    if (!WriteList(ui, path, lines)) return std::nullopt;
    ui.message("List of all equilibria is written to file " + path);
    return path;
}

} // namespace gbx
