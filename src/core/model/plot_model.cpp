// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/plot_model.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdlib>

namespace gbx {

// SeriesCurves goes with Plots because each CurveRef indexes into Plots through Curve() and would
// point at curves that no longer exist.
void ClearPlots(PlotModel& model) {
    model.Plots.clear();
    model.PlotFiles.clear();
    model.PlotInfo.clear();
    model.SeriesCurves.clear();
}

bool SamePhases(const tEquilibrium& a, const tEquilibrium& b) {
    // Phases are kept sorted, so only the set of names counts: coefficients and label order (A+B=C
    // against C=A+B) make no difference.
    if (a.PhaseCount != b.PhaseCount) return false;
    for (int i = 0; i < a.PhaseCount; ++i)
        if (a.Phases[std::size_t(i)] != b.Phases[std::size_t(i)]) return false;
    return true;
}

int FindEquilibrium(const PlotModel& model, const tEquilibrium& curve) {
    // The search runs from the back, so when Equilibria holds duplicates the newest match is
    // returned; each call is linear, which EquilibriumIndex avoids for many curves.
    for (int i = int(model.Equilibria.size()) - 1; i >= 0; --i)
        if (SamePhases(model.Equilibria[std::size_t(i)], curve)) return i;
    return -1;
}

EquilibriumIndex::EquilibriumIndex(const std::vector<tEquilibrium>& equilibria) {
    last_.reserve(equilibria.size());
    // Adding in index order through insert_or_assign leaves each key mapped to its highest index,
    // matching FindEquilibrium's backward search.
    for (std::size_t i = 0; i < equilibria.size(); ++i)
        Add(equilibria[i], int(i));
}

int EquilibriumIndex::Find(const tEquilibrium& e) const {
    const auto it = last_.find(PhasesOf(e));
    return it == last_.end() ? -1 : it->second;
}

void EquilibriumIndex::Add(const tEquilibrium& e, int index) {
    last_.insert_or_assign(PhasesOf(e), index);
}

EquilibriumIndex::Phases EquilibriumIndex::PhasesOf(const tEquilibrium& e) {
    Phases p;
    // Clamping to MaxPhases keeps copy_n inside both arrays; names past Count keep their defaults.
    p.Count = std::min<std::uint8_t>(e.PhaseCount, MaxPhases);
    std::copy_n(e.Phases.begin(), p.Count, p.Names.begin());
    return p;
}

bool EquilibriumIndex::Phases::operator==(const Phases& o) const {
    // Only the first Count names are compared, matching what PhasesHash reads, so equal keys
    // always hash alike.
    return Count == o.Count && std::equal(Names.begin(), Names.begin() + Count, o.Names.begin());
}

std::size_t EquilibriumIndex::PhasesHash::operator()(const Phases& p) const {
    std::size_t h = p.Count;
    for (std::size_t i = 0; i < p.Count; ++i)
        h = h * 1000003 ^ std::hash<Abbreviation>()(p.Names[i]);
    return h;
}

void ReplaceName(const PlotModel& model, Abbreviation& name, int table) {
    assert(table >= 1 && table <= 3);
    const auto& pairs = model.ReplaceTables[std::size_t(table - 1)];
    // Reverse order makes the last matching pair win, and the return stops after one replacement,
    // so pairs do not chain: with A→B and B→C, A becomes B.
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it)
        if (it->From == name) {
            name = it->To;
            return;
        }
}

LabelResult ParseLabel(const PlotModel& model, unsigned mode, std::string_view text,
                       tEquilibrium& curve) {
    bool last = false;
    while (!last) {
        std::string_view segment;
        const std::size_t plus = text.find('+');
        if (plus != std::string_view::npos) {
            segment = text.substr(0, plus);
            text.remove_prefix(plus + 1);
        } else {
            segment = text;
            last = true;
        }
        segment = segment.substr(0, AbbreviationLength);
        // An empty piece such as the one between "++" or after a trailing "+" is skipped; on the
        // last piece, continue ends the loop.
        if (segment.empty()) continue;

        std::size_t digits = 0;
        // Leading digits are the coefficient: "2Gr" gives 2 and "Gr"; with no digits it stays 1,
        // and a piece of digits only has no name.
        while (digits < segment.size() && segment[digits] >= '0' && segment[digits] <= '9')
            ++digits;
        Abbreviation name(segment.substr(digits));
        if (name.empty()) return LabelResult::NoPhaseName;
        // The check comes before insertion, so PhaseCount never exceeds MaxPhases.
        if (curve.PhaseCount >= MaxPhases) return LabelResult::TooManyPhases;
        int coef = 1;
        if (digits > 0) std::from_chars(segment.data(), segment.data() + digits, coef);
        ReplaceName(model, name, 2);

        const int count = curve.PhaseCount;
        int i = 0; // 0-based insertion point
        // An insertion sort keeps Phases ascending.
        while (i < count && curve.Phases[std::size_t(i)] < name)
            ++i;
        for (int k = count; k > i; --k) {
            curve.Phases[std::size_t(k)] = curve.Phases[std::size_t(k - 1)];
            curve.Coefs[std::size_t(k)] = curve.Coefs[std::size_t(k - 1)];
        }
        // Order entries that pointed at shifted slots move up with them. Example: Phases {B},
        // Order {1}; adding A inserts at 0, so Order becomes {2, 1}, still B then A as written.
        for (int k = 0; k < count; ++k)
            if (curve.Order[std::size_t(k)] >= i + 1) ++curve.Order[std::size_t(k)];
        curve.PhaseCount = std::uint8_t(count + 1);
        curve.Order[std::size_t(count)] = std::uint8_t(i + 1);
        curve.Phases[std::size_t(i)] = name;
        curve.Coefs[std::size_t(i)] = mode == 1 ? -coef : coef;
    }
    return LabelResult::Ok;
}

std::string WrittenReaction(const tEquilibrium& e) {
    std::string text;
    bool equalsWritten = false;
    for (int k = 0; k < e.PhaseCount; ++k) {
        // Order holds 1-based slots, hence the subtraction.
        const std::size_t i = std::size_t(e.Order[std::size_t(k)] - 1);
        const int coef = e.Coefs[i];
        if (k > 0) {
            // Coefficients 1, 1, -2 for A, B, C give "A+B=2C"; later negatives get "+".
            if (coef < 0 && !equalsWritten) {
                text += '=';
                equalsWritten = true;
            } else {
                text += '+';
            }
        }
        if (std::abs(coef) > 1) text += std::to_string(std::abs(coef));
        text += e.Phases[i];
    }
    return text;
}

} // namespace gbx
