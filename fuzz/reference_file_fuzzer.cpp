// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the reference file through ReadReferenceFile (the first *_REF.TXT of
// the folder) and the reference text of plot files built from its lines. The
// lines hold no line ends; a reference text is CR LF, the part of the first
// line naming the file, CR LF (or CR LF alone when no line names it).
#include "fuzz_support.h"

#include "averages/reference_file.h"
#include "averages/side_information.h"

using namespace gbx;
using namespace gbx::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TempFolder& folder = Folder();
    const std::string_view input = AsBytes(data, size);
    folder.Write("Rock_ref.txt", input);

    const std::vector<std::string> lines = ReadReferenceFile(FolderIndex(folder.Path()));
    for (const std::string& line : lines)
        Check(line.find_first_of("\r\n") == std::string::npos, "lines without line ends");
    Check(lines.empty() == input.empty(), "a file with bytes gives lines");

    for (const char* name : {"ROCK.P1", "RS-01.P1", "A", ".P1"}) {
        const std::string text = ReferenceText(lines, name);
        Check(text.size() >= 2 && text.compare(0, 2, "\r\n") == 0, "starts with CR LF");
        std::string key = name;
        key = key.substr(0, key.find('.')) + ":";
        bool named = false;
        for (const std::string& line : lines)
            named = named || line.find(key) != std::string::npos;
        if (!named) {
            Check(text == "\r\n", "CR LF alone when no line names the file");
        } else {
            Check(text.size() >= 4 && text.compare(text.size() - 2, 2, "\r\n") == 0,
                  "ends with CR LF");
            Check(text.substr(2, text.size() - 4).find_first_of("\r\n") == std::string::npos,
                  "one line of references");
        }
    }
    return 0;
}
