// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/components.h"

#include "state/app_state.h"

#include <unordered_set>

namespace gbx {

void SyncComponents(AppState& state) {
    EquilibriaList& view = state.EquilibriaView;
    if (view.ComponentItems.empty()) return;
    // The phases of the visible curves, gathered once: a component is
    // checked when one of them has it.
    std::unordered_set<Abbreviation> shown;
    for (const CurveRef& ref : state.Model.SeriesCurves) {
        const tCurve& c = state.Model.Curve(ref);
        if (!c.Visible) continue;
        for (int k = 0; k < c.PhaseCount; ++k)
            shown.insert(c.Phases[std::size_t(k)]);
    }
    view.ComponentChecked.assign(view.ComponentItems.size(), false);
    for (std::size_t i = 0; i < view.ComponentItems.size(); ++i)
        view.ComponentChecked[i] = shown.count(MakeAbbreviation(view.ComponentItems[i])) > 0;
}

} // namespace gbx
