// The loading step shared by the command-line modes: the files named on the
// command line are read as File > Open (the first) and File > Combine (the
// others) would, every question answered Yes. Each message goes to the error
// stream prefixed with the name of the file it concerns, as given, so that a
// refusal among several files says which file it is about.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace gbx {

struct AppState;

// Returns 0 when every file was loaded, 2 when one was refused. afterEach
// runs after each file, loaded or not.
int LoadFilesForCli(AppState& state, const std::vector<std::string>& files, std::ostream& err,
                    const std::function<void()>& afterEach = {});

} // namespace gbx
