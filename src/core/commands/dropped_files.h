// What files and folders dropped on a window mean: the plot files to open or
// combine on the main window, the composition files to chart on the
// compositions window, and the message that names everything refused.
#pragma once

#include <string>
#include <vector>

namespace gbx {

struct Settings;

// One load of a drop on the main window: the file replaces the loaded plots
// (as File > Open) or joins them (as File > Combine).
struct DropLoad {
    std::string Path;
    bool Replacing = false;
    bool operator==(const DropLoad&) const = default;
};

struct DropPlan {
    std::vector<DropLoad> Loads;       // main window: in the order dropped
    std::vector<std::string> Accepted; // compositions window: the files to chart
    std::vector<std::string> Refused;  // one line per refused item, naming it
};

// A drop on the main window. A file of one of the plot-file types (checked or
// not, as the Open dialog lists them) is a plot file; a folder stands for its
// first plot file of the checked types. The first plot file opens and the
// others are combined with it; with combine (Ctrl held) every one is combined
// with the loaded plots.
DropPlan PlanMainWindowDrop(const std::vector<std::string>& paths, const Settings& settings,
                            bool combine);

// A drop on the compositions window: composition files (a name containing
// ".CM", as plot files name them) are charted; anything else is refused.
DropPlan PlanCompositionDrop(const std::vector<std::string>& paths);

// The message for the refused items; empty when none was refused.
std::string RefusedDropMessage(const DropPlan& plan);

} // namespace gbx
