#include "compositions/composition_reader.h"

#include "app_state.h"
#include "ui.h"
#include "util/files.h"
#include "util/numbers.h"

#include <filesystem>
#include <system_error>

namespace gbx {

namespace {

// Every pair of lines becomes a fixed-size phase record of about 1 KB, so a
// damaged file of many short lines would take hundreds of times its size in
// memory. Real composition files are a few KB; a file beyond this limit is
// treated as one that cannot be read.
constexpr std::uintmax_t MaxCompositionFileSize = 256 * 1024;

std::string_view DropFront(std::string_view s, std::size_t n) {
    return n >= s.size() ? std::string_view() : s.substr(n);
}

} // namespace

CompositionData ParseCompositionFile(std::string_view bytes, const PlotModel& model, Ui& ui,
                                     const std::string& fileName) {
    CompositionData d;
    const auto lines = SplitLines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line == "FIXED ACTIVITY") {
            while (++i < lines.size() && lines[i] != "ENDFIX")
                d.FixedActivities.emplace_back(lines[i]);
            continue;
        }
        tPhaseComposition ph;
        ph.Phase = MakeAbbreviation(TrimView(line.substr(0, 4)));
        ReplaceName(model, ph.Phase, 1);
        // A field is taken while a "]" is left anywhere in the rest of the line.
        // The last "]" is found once, so a long line costs no repeated scans.
        const std::string_view fields = DropFront(line, 5);
        const std::size_t lastBracket = fields.rfind(']');
        for (std::size_t at = 0;
             lastBracket != std::string_view::npos && at <= lastBracket && ph.Count < MaxVariables;
             at += 6) {
            std::string name = RemoveChar(RemoveChar(fields.substr(at + 1, 4), '-'), ' ');
            Abbreviation abbr = MakeAbbreviation(name);
            ReplaceName(model, abbr, 3);
            ph.Names[ph.Count++] = abbr;
        }
        const std::string_view valueLine = i + 1 < lines.size() ? lines[++i] : std::string_view();
        std::string_view values = DropFront(valueLine, 5);
        for (int k = 0; k < ph.Count; ++k) {
            const std::string_view field = TrimView(values.substr(0, 6));
            values = DropFront(values, 6);
            const auto v = ParseDouble(field);
            if (!v)
                ui.message(Cp1252ToUtf8("Error: incorrect value in the file ") + fileName +
                           Cp1252ToUtf8(" with mineral compositions for " + ph.Phase + ": " +
                                        ph.Names[k] + "=\"" + std::string(field) + "\""));
            ph.Values[k] = v ? float(*v) : 0.0f;
        }
        d.Compositions.push_back(std::move(ph));
    }
    return d;
}

bool ReadCompositionFile(const PlotModel& model, Ui& ui, const std::string& fileName,
                         CompositionData& out) {
    out = CompositionData();
    std::error_code ec;
    const auto size = std::filesystem::file_size(fileName, ec);
    if (!ec && size > MaxCompositionFileSize) return false;
    const auto bytes = ReadFileBytes(fileName);
    if (!bytes || bytes->size() > MaxCompositionFileSize) return false;
    out = ParseCompositionFile(*bytes, model, ui, fileName);
    return true;
}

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

void AddCompositionSummary(AppState& state, Ui& ui, const std::string& fileName) {
    CompositionData data;
    const bool ok = ReadCompositionFile(state.Model, ui, fileName, data);
    state.Compositions = std::move(data.Compositions);
    state.FixedActivities = std::move(data.FixedActivities);
    if (!ok) return;
    auto& info = state.Model.PlotInfo;
    if (info.size() >= state.Model.Plots.size() && !info.empty())
        info.back() += CrLf;
    else
        info.emplace_back(CrLf);
    info.back() += CompositionSummary({state.Compositions, state.FixedActivities});
}

} // namespace gbx
