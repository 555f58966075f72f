// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One plain HTTP GET, behind an interface so that the core needs no network
// library and tests can answer without a server.
#pragma once

#include <functional>
#include <string>

namespace gbx {

struct HttpAnswer {
    bool Ok = false;
    std::string Body;  // the bytes of a successful answer
    std::string Error; // why it failed, UTF-8, for the user
};

class HttpGet {
  public:
    virtual ~HttpGet() = default;
    // Starts fetching url and returns at once; done is called exactly once,
    // later, with the answer. Implementations bound the time and the size.
    virtual void get(const std::string& url, std::function<void(const HttpAnswer&)> done) = 0;
};

} // namespace gbx
