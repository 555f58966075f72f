// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compositions/composition_reader.h"

#include "util/files.h"
#include "util/numbers.h"
#include "util/text_scanner.h"
#include "util/ui.h"

#include <functional>

namespace gbx {

namespace {

// Bad fields named in the message; the rest are counted.
constexpr std::size_t NamedBadValues = 3;

// Gives an empty view when n reaches or passes the end, so a line shorter than the skipped columns
// yields no fields and no values; std::string_view::substr would throw out_of_range for a start
// past the end.
std::string_view DropFront(std::string_view s, std::size_t n) {
    return n >= s.size() ? std::string_view() : s.substr(n);
}

// Example: phase GRT, name XMG and text abc give GRT: XMG="abc".
std::string BadFieldText(const BadField& b) {
    return b.Phase + ": " + b.Name + "=\"" + b.Text + "\"";
}

} // namespace

// The end-mark line is read from the scanner before any line is taken. A FIXED ACTIVITY block
// takes no value line, and its lines are kept as written.
CompositionData ParseCompositionFile(std::string_view bytes, const PlotModel& model) {
    CompositionData d;
    // Lines are taken one by one, never all at once: the memory used follows
    // what the file holds, not how many line ends it has.
    TextScanner sc(bytes);
    if (sc.TextAfterEndMark()) d.EndMarkLine = sc.EndMarkLine();
    std::string_view line;
    while (sc.NextLine(line)) {
        if (line == "FIXED ACTIVITY") {
            std::string_view fixed;
            // Without ENDFIX, every remaining line is taken as a fixed activity.
            while (sc.NextLine(fixed) && fixed != "ENDFIX")
                d.FixedActivities.emplace_back(fixed);
            continue;
        }
        std::string_view valueLine;
        // A header on the last line gets an empty value line, so each of its fields is counted as
        // a bad value.
        if (!sc.NextLine(valueLine)) valueLine = std::string_view();
        if (TrimView(line).empty()) continue; // no phase, but its value line is taken
        tPhaseComposition ph;
        // The phase name is columns 1 to 4, trimmed. The variable fields start after column 5.
        ph.Phase = MakeAbbreviation(TrimView(line.substr(0, 4)));
        ReplaceName(model, ph.Phase, 1);
        // A field is taken while a "]" is left anywhere in the rest of the line.
        // The last "]" is found once, so a long line costs no repeated scans.
        const std::string_view fields = DropFront(line, 5);
        // Example: fields "[XMG ][A-L ]" has its last "]" at 11. Field 0 gives the name "XMG" and
        // field 6 gives "AL". At 12 the loop stops. Since at <= lastBracket, at + 1 never passes
        // the end, so substr cannot throw.
        const std::size_t lastBracket = fields.rfind(']');
        for (std::size_t at = 0;
             lastBracket != std::string_view::npos && at <= lastBracket && ph.Count < MaxVariables;
             at += 6) {
            std::string name = RemoveChar(RemoveChar(fields.substr(at + 1, 4), '-'), ' ');
            Abbreviation abbr = MakeAbbreviation(name);
            ReplaceName(model, abbr, 3);
            ph.Names.push_back(std::move(abbr));
            ++ph.Count;
        }
        // Values are read from column 6 on, six characters per name. A short value line gives
        // empty fields, which are stored as 0 and counted as bad.
        std::string_view values = DropFront(valueLine, 5);
        ph.Values.reserve(ph.Count);
        for (int k = 0; k < ph.Count; ++k) {
            const std::string_view field = TrimView(values.substr(0, 6));
            values = DropFront(values, 6);
            const auto v = ParseDouble(field);
            // The count only grows for bad fields, and only the first NamedBadValues of them are
            // named. Example: five bad fields give BadValueCount 5 and three BadValues.
            if (!v && d.BadValueCount++ < NamedBadValues)
                d.BadValues.push_back({ph.Phase, ph.Names[std::size_t(k)], std::string(field)});
            ph.Values.push_back(v ? float(*v) : 0.0f);
        }
        d.Compositions.push_back(std::move(ph));
    }
    return d;
}

// Example: five bad values give "Error: 5 incorrect values ..., the first for A; B; C; ...". The
// end-mark note goes on a line of its own after the error text.
std::string CompositionProblems(const CompositionData& d, const std::string& fileName) {
    std::string text;
    if (d.BadValueCount == 1) {
        text = "Error: incorrect value in the file " + fileName +
               " with mineral compositions for " + Cp1252ToUtf8(BadFieldText(d.BadValues[0]));
    } else if (d.BadValueCount > 1) {
        text = "Error: " + std::to_string(d.BadValueCount) + " incorrect values in the file " +
               fileName + " with mineral compositions, the first for ";
        for (std::size_t i = 0; i < d.BadValues.size(); ++i)
            text += (i ? "; " : "") + Cp1252ToUtf8(BadFieldText(d.BadValues[i]));
        if (d.BadValueCount > d.BadValues.size()) text += "; ...";
    }
    if (d.EndMarkLine > 0) {
        if (!text.empty()) text += "\n";
        text += "NB! The file " + fileName + " with mineral compositions has an end-of-file mark " +
                "(Ctrl-Z) on line " + std::to_string(d.EndMarkLine) +
                "; the text after it is left out.";
    }
    return text;
}

bool ReadCompositionFile(const PlotModel& model, std::set<std::string>& reportedFiles, Ui& ui,
                         const std::string& fileName, CompositionData& out) {
    // Emptied first, so a file that cannot be read leaves an empty record behind.
    out = CompositionData();
    const auto bytes = ReadFileBytes(fileName, SideFileLimit);
    if (!bytes) return false;
    out = ParseCompositionFile(*bytes, model);
    const std::string problems = CompositionProblems(out, fileName);
    if (!problems.empty()) {
        // The key joins the name and a hash of the bytes with a NUL between them. Unchanged
        // content gives the same key, and insert then returns false, so no message is shown. An
        // edited file gives a new key and is reported again.
        const std::string key = fileName + '\0' + std::to_string(std::hash<std::string>()(*bytes));
        if (reportedFiles.insert(key).second) ui.message(problems);
    }
    return true;
}

// Each phase reads as "PH: N=0.000, M=0.000" after a CrLf. A second CrLf between phases leaves a
// blank line. The fixed activities follow after a blank line and a heading.
std::string CompositionSummary(const CompositionData& data) {
    std::string s;
    for (std::size_t p = 0; p < data.Compositions.size(); ++p) {
        const tPhaseComposition& ph = data.Compositions[p];
        s += CrLf;
        s += ph.Phase + ": ";
        for (int k = 0; k < ph.Count; ++k) {
            if (k > 0) s += ", ";
            s += ph.Names[k] + "=" + FormatNumber(ph.Values[k], "0.000");
        }
        if (p + 1 < data.Compositions.size()) s += CrLf;
    }
    if (!data.FixedActivities.empty()) {
        s += std::string(CrLf) + std::string(CrLf) + "Fixed activities:";
        for (const std::string& l : data.FixedActivities)
            s += std::string(CrLf) + l;
    }
    return s;
}

} // namespace gbx
