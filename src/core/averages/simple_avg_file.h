// Simple.AVG: the simple averages of the working folder's plot files, one line
// per file: name, Xm, Ym, nR, Scatter separated by tabs (Xm, Ym and Scatter
// as "0.0#", nR an integer). Older files carry an extra fourth field: a line
// with six fields takes nR from the fifth and Scatter from the sixth. The
// writer of the same layout belongs beside the reader here.
#pragma once

#include <string_view>

namespace gbx {

struct AppState;
struct FolderData;
class FolderIndex;

inline constexpr std::string_view SimpleAvgFileName = "Simple.AVG";

// Sets the entries of SimpleAverages named by the lines; lines of files not in
// the list and empty lines are skipped; numbers that cannot be read count as 0.
void ApplySimpleAvg(std::string_view bytes, FolderData& folder);

// Reads the working folder's Simple.AVG (found whatever its case) into
// SimpleAverages; false when there is no file.
bool ReadSimpleAvg(AppState& state, const FolderIndex* folder = nullptr);

} // namespace gbx
