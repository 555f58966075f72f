// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether the package can be run: its DOS program runs on this system only
// inside the DOSBox emulator. The setting DOSBox names the folder of the
// dosbox executable; when it is empty, dosbox is looked up on the PATH.
#pragma once

#include <optional>
#include <string>

namespace gbx {

struct AppState;
class Ui;

// The DOSBox executable: "dosbox" in the folder dosBoxSetting names, or, when
// that is empty, the first executable "dosbox" of the PATH (pathVariable).
std::optional<std::string> FindDosBox(const std::string& dosBoxSetting,
                                      const std::string& pathVariable);

// The notice shown when no DOSBox executable was found: how to install it and
// where to name its folder (the settings file settingsFile).
std::string NoDosBoxNotice(const std::string& settingsFile);

// The decision made when the main window is first shown: the "DOSBox" box is
// checked when DOSBox was found and unchecked otherwise, never editable, and
// the notice is shown in the second case. The box's state is kept as ForceDB.
void DecideDosBox(AppState& state, Ui& ui, const std::string& pathVariable,
                  const std::string& settingsFile);

// Whether the program has a display for DOSBox's window (DISPLAY or WAYLAND_DISPLAY).
bool HasDisplay();

} // namespace gbx
