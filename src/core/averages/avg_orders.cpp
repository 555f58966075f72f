// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "averages/avg_orders.h"

#include "averages/folder_data.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace gbx {

namespace {

// Ascending with NaN last, so that the order is strict and weak whatever the
// values (an activity axis can turn a huge logarithm into infinities).
bool KeyLess(double a, double b) {
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return a < b;
}

} // namespace

void BuildAvgOrder(FolderData& f) {
    f.AvgOrder.clear();
    for (std::size_t i = 0; i < f.AvgSlots.size(); ++i)
        if (f.AvgSlots[i] && !f.AvgSlots[i]->ByKind[0].empty()) f.AvgOrder.push_back(int(i));
    auto key = [&](int i) { return f.AvgSlots[std::size_t(i)]->ByKind[0].front().DispDX; };
    std::stable_sort(f.AvgOrder.begin(), f.AvgOrder.end(),
                     [&](int a, int b) { return KeyLess(key(a), key(b)); });
}

void BuildSimpleOrder(FolderData& f) {
    f.SimpleOrder.resize(f.SimpleAverages.size());
    std::iota(f.SimpleOrder.begin(), f.SimpleOrder.end(), 0);
    std::stable_sort(f.SimpleOrder.begin(), f.SimpleOrder.end(), [&](int a, int b) {
        return KeyLess(f.SimpleAverages[std::size_t(a)].Scatter,
                       f.SimpleAverages[std::size_t(b)].Scatter);
    });
}

} // namespace gbx
