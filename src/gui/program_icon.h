// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's picture (our own drawing, data/gbx-view.svg, built into the
// executable): the About window's picture and the windows' icon.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace gbx {

QPixmap ProgramPicture(int size);
QIcon ProgramIcon();

} // namespace gbx
