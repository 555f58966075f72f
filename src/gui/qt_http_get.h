// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// HttpGet with Qt Network: one plain GET that never blocks the windows, ends
// after a time-out, stops reading past a size cap, follows redirects only to
// http or https (never from https down to http) and counts only a 2xx status
// as an answer.
#pragma once

#include "about/http_get.h"

#include <QNetworkAccessManager>
#include <QObject>

namespace gbx {

class QtHttpGet : public QObject, public HttpGet {
    Q_OBJECT
  public:
    static constexpr int DefaultTimeoutMs = 10000;
    static constexpr qint64 DefaultMaxBytes = 256 * 1024;

    explicit QtHttpGet(int timeoutMs = DefaultTimeoutMs, qint64 maxBytes = DefaultMaxBytes,
                       QObject* parent = nullptr);

    void get(const std::string& url, std::function<void(const HttpAnswer&)> done) override;

  private:
    QNetworkAccessManager manager_;
    int timeoutMs_;
    qint64 maxBytes_;
};

} // namespace gbx
