// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the version file of the update server through UpdateChecker, the way
// the program gets it: one answer body of an HTTP GET. Whatever the body, the
// window's lines are single lines of valid UTF-8, only http and https links
// are marked as openable, and the moment of the last check changes exactly
// when a version line was found.
#include "fuzz_support.h"

#include "about/update_checker.h"
#include "config/settings.h"
#include "util/text.h"

using namespace gbx;
using namespace gbx::fuzz;

namespace {

class BodyHttp : public HttpGet {
  public:
    std::string Body;
    void get(const std::string&, std::function<void(const HttpAnswer&)> done) override {
        done({true, Body, {}});
    }
};

bool ValidUtf8Line(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '\r' || c == '\n') return false;
        const std::size_t n = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (CheckMode mode : {CheckMode::Automatic, CheckMode::Manual}) {
        Settings config;
        config.LastUpdate = 100;
        BodyHttp http;
        http.Body = std::string(AsBytes(data, size));
        UpdateChecker checker(config, http, "http://updates.example.org", {1, 4, 0, 27},
                              "GBX_View");
        UpdateOutcome got;
        bool answered = false;
        checker.check(
            mode,
            [&](const UpdateOutcome& o) {
                got = o;
                answered = true;
            },
            [] { return 200.0; });
        Check(answered && !checker.busy(), "one answer, and the checker is free again");
        for (const std::string& line : got.Memo)
            Check(ValidUtf8Line(line), "memo lines are single lines of UTF-8");
        for (const DownloadLink& link : got.Links) {
            Check(ValidUtf8Line(link.Caption) && ValidUtf8Line(link.Address), "links are UTF-8");
            Check(!link.Web || IsWebAddress(link.Address), "only web addresses open");
            const std::string_view a = link.Address;
            Check(!link.Web || EqualsNoCase(a.substr(0, 7), "http://") ||
                      EqualsNoCase(a.substr(0, 8), "https://"),
                  "an openable link starts with http:// or https://");
        }
        const bool failed = !got.Memo.empty() && got.Memo[0].rfind("Error occured", 0) == 0 &&
                            got.Links.empty() && config.LastUpdate == 100;
        Check(failed || config.LastUpdate == 200,
              "the last check moves exactly with a version line");
        Check(got.Message.empty() || mode == CheckMode::Manual, "automatic checks say nothing");
    }
    return 0;
}
