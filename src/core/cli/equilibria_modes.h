// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The headless modes of the Equilibria window's file commands, for scripts:
//   --save-without [--config-dir DIR] N[,N...] OUT FILE
//       writes FILE to OUT without the equilibria numbered N (1-based, as the
//       Equilibria window lists them for FILE alone), by the copy of
//       "Save GBX file as...";
//   --list-equilibria [--config-dir DIR] [--types EXT[,EXT...]] FOLDER
//       writes FOLDER's EQ_ALL.TXT as "All plots" does, over the plot files of
//       the given types (default: the types checked in the settings, or P1
//       and P2 when none is).
// Settings and name replacements are read from DIR and never written.
#pragma once

namespace gbx {

struct ModeArgs;
class ModeStreams;

// 0 done; 2 when FILE is refused, has no equilibrium N, or OUT could not be
// written (OUT is then as it was).
int RunSaveWithoutMode(const ModeArgs& args, const ModeStreams& streams);
// 0 done; 2 when EQ_ALL.TXT could not be written.
int RunListEquilibriaMode(const ModeArgs& args, const ModeStreams& streams);

} // namespace gbx
