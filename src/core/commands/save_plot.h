// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Save GBX file as...": a plot file written without its hidden curves (the
// filtered copy of model/plot_file_writer.h), then opened as the only plot.
#pragma once

#include <string>

namespace gbx {

struct AppState;
class Ui;

// "Save GBX file as...": writes the copy of source without its hidden curves
// to dest, then opens dest as the only plot, its folder becoming the working
// folder. Nothing is reloaded when the copy fails. Returns whether dest was
// written.
bool SavePlotFileAs(AppState& state, Ui& ui, const std::string& source, const std::string& dest);

} // namespace gbx
