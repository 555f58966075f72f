// The texts of a plot file's side information: its line of the folder's
// reference file and its averages, as the information text in PlotInfo shows
// them, and the file's place in the plot-file list. Attaching them to a plot
// just read is a command (commands/attach_side_information.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gbx {

struct Intrsx;

// The analyses of a plot file in the reference lines: the part of the first
// line containing "<name up to its first point>:" after that ":" and one more
// character; nothing when no line names the file.
std::optional<std::string> ReferenceOf(const std::vector<std::string>& refLines,
                                       const std::string& fileName);

// The reference text of a plot file from the reference lines: CR LF, the part of
// the first line containing "<name up to its first point>:" after that ":" and
// one more character, CR LF; or CR LF alone when no line names the file.
std::string ReferenceText(const std::vector<std::string>& refLines, const std::string& fileName);

// The averages of a record as the information text shows them: for each kind
// and average a line "<kind>: X=<DispX> msd=<DispDX>; Y=<DispY> msd=<DispDY>;",
// each preceded by CR LF.
std::string AveragesInfoText(const Intrsx& record);

// Index of fileName (without folder) in the plot-file list, without regard to
// case; -1 when absent.
int FindInPlotFileList(const std::vector<std::string>& list, const std::string& fileName);

} // namespace gbx
