// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The user's side of the overlay file: the decimal separator of the locale and
// the width of a legend label in an 8-point Arial-like font, measured through
// the font metrics at 96 dots per inch (a screen's), so the same file comes out
// of the window and of the headless mode.
#pragma once

#include "export/overlay_file.h"

#include <QLocale>

#include <string>

namespace gbx {

// The locale's decimal separator; "." when it is no single Windows-1252 character.
char DecimalSeparatorOf(const QLocale& locale);

// Width in pixels of a Windows-1252 label in the legend font.
double LegendLabelWidth(const std::string& label);

// Separator of locale (the system's by default) and the legend label widths.
OverlayFileFormat OverlayFormatFor(const QLocale& locale = QLocale::system());

} // namespace gbx
