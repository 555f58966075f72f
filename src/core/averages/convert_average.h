// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The display form of the averages: pressures in kbar and logarithms of an
// activity as activities, as the settings Bar2kbar and Log2a ask. The values
// as read (X, Y, DX, DY) never change; only the Disp and Shift fields follow
// the settings.
#pragma once

#include "averages/averages_data.h"

#include <string_view>

namespace gbx {

struct FolderData;
struct Settings;

// Recomputes the display fields of a by the axis kinds axes (X then Y: "T"
// plain, "P" pressure in bar, "A" decimal logarithm of an activity; any other
// character counts as "T"). On an activity axis shown as activities the error
// bar from Disp - DispD - Shift to Disp + DispD - Shift spans 10^(v-d)..10^(v+d).
void ConvertAverage(tAverage& a, std::string_view axes, const Settings& s);

// Every average of the record.
void ConvertRecord(Intrsx& record, const Settings& s);

// Every average of every slot: after Bar2kbar or Log2a have been switched.
void ConvertAllAverages(FolderData& folder, const Settings& s);

} // namespace gbx
