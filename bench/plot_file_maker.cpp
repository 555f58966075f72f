#include "plot_file_maker.h"

#include <charconv>
#include <cmath>

namespace gbx::bench {

namespace {
void Right(std::string& out, double v, int width) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
    const int n = int(p - buf);
    out.append(std::size_t(std::max(0, width - n)), ' ');
    out.append(buf, std::size_t(n));
}
void Field(std::string& out, long v) {
    const std::string t = std::to_string(v);
    out.append(t.size() < 5 ? 5 - t.size() : 0, ' ');
    out += t;
}
} // namespace

std::string MakePlotFile(int curves, int nodes) {
    static const char* phases[] = {"Grt", "Alm", "Py",  "Bt", "Ann", "Phl", "Pl",  "An",
                                   "Ky",  "Sil", "And", "Qz", "Ms",  "Kfs", "H2O", "St"};
    std::string s = "T(C)\r\nP(bar)\r\n   400.000   900.000  1000.000 12000.000\r\n";
    s += "    1\r\n   410.0  11500.0   0.0   0  Benchmark sample  C:\\GBX\\DATA\\BENCH.CMP\r\n";
    for (int c = 0; c < curves; ++c) {
        for (long v : {2L, long(nodes), 0L, long(c % 9), long(c % 4), 0L, 0L, 10526880L})
            Field(s, v);
        s += "\r\n";
        const double slope = 5 + (c % 37);
        for (int n = 0; n < nodes; ++n) {
            const double x = 400 + 500.0 * n / std::max(1, nodes - 1);
            Right(s, x, 10);
            Right(s, 1000 + slope * (x - 400) + 50 * std::sin(c + n * 0.1), 10);
            s += " 1";
            if (n % 3 == 2 || n + 1 == nodes) s += "\r\n";
        }
        s += "   600.0   6000.0   35.0   1  ";
        s += std::string("2") + phases[c % 16] + "+" + phases[(c / 16) % 16] + "\r\n";
        s += "   620.0   5900.0   35.0   1  ";
        s += std::string(phases[(c + 5) % 16]) + "+3" + phases[(c / 7 + 3) % 16] + "\r\n";
    }
    return s;
}

} // namespace gbx::bench
