// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the settings-file reader through ReadSettings (which ends with
// NormalizeSettings). What it read must survive the writer: after one round
// of writing and reading, writing the settings and reading the text back
// gives the same text again.
#include "fuzz_support.h"

#include "config/settings_file.h"

using namespace gbx;
using namespace gbx::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Folder().Write("GBX_View.ini", AsBytes(data, size));

    ScriptedUi ui = YesUi();
    Settings s;
    ReadSettings(path, s, ui);
    Check(s.ExtensionChecked.size() == s.Extensions.size() &&
              s.Extensions.size() <= std::size_t(MaxExtensions),
          "at most 20 plot-file types, each with its check state");
    Check(s.DesktopNames.size() == s.Desktops.size(), "one name per desktop");

    // A type read without a check state keeps the case written ("p1"); once
    // written with its state it reads back in upper case. So the first round
    // may change that, and from then on the text must be stable.
    Settings first;
    ParseSettings(FormatSettings(s), first, ui);
    const std::string written = FormatSettings(first);

    Settings again;
    ParseSettings(written, again, ui);
    Check(FormatSettings(again) == written, "written settings read back unchanged");
    return 0;
}
