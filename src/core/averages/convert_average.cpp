// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "averages/convert_average.h"

#include "averages/folder_data.h"
#include "config/settings.h"

#include <cmath>

namespace gbx {

namespace {

struct Shown {
    double Value, Deviation, Shift;
};

// Pressures: 5000 ± 200 bar become 5 ± 0.2 kbar. Activities, for v=2 and d=1: centre 100, high
// 1000, low 10, deviation 495 and shift 100-505=-405. The bar then runs from 100-495+405=10 to
// 100+495+405=1000.
Shown ConvertAxis(char kind, double v, double d, const Settings& s) {
    if (kind == 'P' && s.Bar2kbar) return {v / 1000, d / 1000, 0};
    if (kind == 'A' && s.Log2a) {
        const double centre = std::pow(10.0, v);
        const double high = std::pow(10.0, v + d), low = std::pow(10.0, v - d);
        return {centre, (high - low) / 2, centre - (high + low) / 2};
    }
    return {v, d, 0};
}

} // namespace

void ConvertAverage(tAverage& a, std::string_view axes, const Settings& s) {
    // An axes string shorter than two characters makes the missing axis plain.
    const Shown x = ConvertAxis(axes.size() > 0 ? axes[0] : 'T', a.X, a.DX, s);
    const Shown y = ConvertAxis(axes.size() > 1 ? axes[1] : 'T', a.Y, a.DY, s);
    a.DispX = x.Value, a.DispDX = x.Deviation, a.ShiftX = x.Shift;
    a.DispY = y.Value, a.DispDY = y.Deviation, a.ShiftY = y.Shift;
}

void ConvertRecord(Intrsx& record, const Settings& s) {
    for (auto& kind : record.ByKind)
        for (tAverage& a : kind)
            ConvertAverage(a, record.Axes, s);
}

void ConvertAllAverages(FolderData& folder, const Settings& s) {
    // Empty slots hold no record and are skipped.
    for (auto& slot : folder.AvgSlots)
        if (slot) ConvertRecord(*slot, s);
}

} // namespace gbx
