// Entry of GBX_View: the headless modes first, then the windows.
#include "app_state.h"
#include "cli/info.h"

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--info") {
        if (args.size() < 2) {
            std::cerr << "usage: GBX_View --info FILE...\n";
            return 1;
        }
        gbx::AppState state;
        return gbx::RunInfo(state, std::vector<std::string>(args.begin() + 1, args.end()),
                            std::cout, std::cerr);
    }
    std::cerr << "usage: GBX_View --info FILE...\n";
    return 1;
}
