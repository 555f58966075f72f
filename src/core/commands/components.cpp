#include "commands/components.h"

#include "state/app_state.h"

namespace gbx {

void SyncComponents(AppState& state) {
    EquilibriaList& view = state.EquilibriaView;
    if (view.ComponentItems.empty()) return;
    view.ComponentChecked.assign(view.ComponentItems.size(), false);
    for (std::size_t i = 0; i < view.ComponentItems.size(); ++i) {
        const Abbreviation name = MakeAbbreviation(view.ComponentItems[i]);
        for (const CurveRef& ref : state.Model.SeriesCurves) {
            const tCurve& c = state.Model.Curve(ref);
            if (!c.Visible) continue;
            bool found = false;
            for (int k = 0; k < c.PhaseCount && !found; ++k)
                found = c.Phases[std::size_t(k)] == name;
            if (found) {
                view.ComponentChecked[i] = true;
                break;
            }
        }
    }
}

} // namespace gbx
