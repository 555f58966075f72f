// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Colours and texts of the core as Qt takes them: a TColor (red in the lowest
// byte) as a QColor and back, and Windows-1252 text as a QString.
#pragma once

#include "model/plot_model.h"

#include <QColor>
#include <QString>

#include <string>

namespace gbx {

// Text of the core (Windows-1252 bytes) as a QString.
QString FromCp1252(const std::string& bytes);
// A TColor (red in the lowest byte) as a QColor, and back.
QColor ToQColor(TColor c);
TColor ToTColor(const QColor& c);

} // namespace gbx
