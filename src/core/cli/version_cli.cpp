#include "cli/version_cli.h"

#include "about/version.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace gbx {

int RunVersion(std::ostream& out) {
    const VersionNumber v = ProgramVersion();
    const nlohmann::json j = {
        {"Program", "GBX_View"}, {"Title", AboutTitle(v)}, {"Version", VersionText(v)}};
    out << j.dump() << '\n';
    return 0;
}

} // namespace gbx
