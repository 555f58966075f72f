// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt_http_get.h"

#include "about/version.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace gbx {

QtHttpGet::QtHttpGet(int timeoutMs, qint64 maxBytes, QObject* parent)
    : QObject(parent), timeoutMs_(timeoutMs), maxBytes_(maxBytes) {}

namespace {

// What one request collects while it runs.
struct Transfer {
    // The body grows across readyRead calls and is emptied at each redirect that is followed.
    QByteArray body;
    QString failure; // set before an abort, so "finished" can say why
    QString scheme;  // of the address asked for last
    // The caller's callback is kept here so the queued call at the end can reach it.
    std::function<void(const HttpAnswer&)> done;
};

// A size that divides evenly is given in KB: 262144 gives "256 KB", and 1000 gives "1000 bytes".
QString SizeText(qint64 bytes) {
    return bytes % 1024 == 0 ? QString::number(bytes / 1024) + " KB"
                             : QString::number(bytes) + " bytes";
}

} // namespace

void QtHttpGet::get(const std::string& url, std::function<void(const HttpAnswer&)> done) {
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    // Strict parsing, a scheme other than http or https, or an empty host each refuse the address
    // before any request.
    if (!address.isValid() || (scheme != "http" && scheme != "https") || address.host().isEmpty()) {
        // Answered through the event loop too, as every other answer is.
        QTimer::singleShot(0, this, [url, done = std::move(done)] {
            done({false, {}, "The address " + url + " is not an http or https address."});
        });
        return;
    }
    QNetworkRequest request(address);
    // With this policy each redirect waits for redirectAllowed, emitted by the redirected handler
    // below. At most five hops are taken.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QString::fromStdString("GBX_View/" + VersionText(ProgramVersion())));
    QNetworkReply* reply = manager_.get(request);
    // Shared so that every lambda works on the same Transfer, which lives until the last of them,
    // the queued answer, is gone.
    auto transfer = std::make_shared<Transfer>();
    transfer->done = std::move(done);
    transfer->scheme = scheme;
    const qint64 cap = maxBytes_;

    // Parented to the reply, so the timer goes with it. It limits the whole transfer, not idle
    // time. For example, 10000 ms reads "10 s" and 2500 ms reads "2.5 s".
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, reply, [reply, transfer, ms = timeoutMs_] {
        transfer->failure = QString("The server gave no complete answer within %1 s.")
                                .arg(QString::number(ms / 1000.0, 'g', 3));
        reply->abort();
    });
    timer->start(timeoutMs_);

    // Redirects go on to http or https only, and never from https down to http.
    connect(reply, &QNetworkReply::redirected, reply, [reply, transfer](const QUrl& to) {
        const QString next = to.scheme().toLower();
        if (next == "https" || (next == "http" && transfer->scheme == "http")) {
            // The new scheme is remembered, so a later hop from https to http is refused.
            transfer->scheme = next;
            // The body of the redirecting answer is discarded.
            transfer->body.clear();
            emit reply->redirectAllowed();
            return;
        }
        transfer->failure = "The server sent the request on to " + to.toDisplayString() +
                            ", an address that is not followed.";
        reply->abort();
    });

    // failure is set before abort, so finished reports the size rather than the abort error.
    auto tooLarge = [reply, transfer, cap] {
        transfer->failure = "The answer is larger than " + SizeText(cap) + ".";
        reply->abort();
    };
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, cap, tooLarge] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // A declared Content-Length over the cap stops the transfer before anything is read.
        if (length.isValid() && length.toLongLong() > cap) tooLarge();
    });
    connect(reply, &QNetworkReply::readyRead, reply, [reply, transfer, cap, tooLarge] {
        if (!transfer->failure.isEmpty()) return;
        // At most one byte past the cap is read, which is enough to tell the answer is too large.
        // With a cap of 262144 and 262000 bytes held, up to 145 bytes are read.
        transfer->body += reply->read(cap + 1 - transfer->body.size());
        if (transfer->body.size() > cap) tooLarge();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, transfer, timer, cap] {
        // Stopping the timer keeps a late timeout from aborting the reply or overwriting the
        // outcome.
        timer->stop();
        // The reply is deleted later because this runs inside its own signal.
        reply->deleteLater();
        HttpAnswer answer;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (transfer->failure.isEmpty() && reply->error() == QNetworkReply::NoError)
            transfer->body += reply->read(cap + 1 - transfer->body.size());
        if (transfer->failure.isEmpty() && transfer->body.size() > cap)
            transfer->failure = "The answer is larger than " + SizeText(cap) + ".";
        // The checks run in order: our own failure, then an unfollowed 3xx, then any other non-2xx
        // status, then a network error, then no HTTP status at all (0). Only what remains is a
        // success.
        if (!transfer->failure.isEmpty()) {
            answer.Error = transfer->failure.toStdString();
        } else if (status >= 300 && status <= 399) {
            // A redirect Qt does not follow by itself (another scheme, too many).
            const QUrl to = reply->url().resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
            answer.Error = ("The server sent the request on to " + to.toDisplayString() +
                            ", an address that is not followed.")
                               .toStdString();
        } else if (status != 0 && (status < 200 || status > 299)) {
            const QString reason =
                reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            answer.Error = QString("The server answered with status %1 %2.")
                               .arg(status)
                               .arg(reason)
                               .toStdString();
        } else if (reply->error() != QNetworkReply::NoError) {
            answer.Error = reply->errorString().toStdString();
        } else if (status == 0) {
            answer.Error = "The server gave no HTTP answer.";
        } else {
            answer.Ok = true;
            answer.Body = transfer->body.toStdString();
        }
        // Answered from the event loop, never from inside abort() or a signal of the reply.
        QMetaObject::invokeMethod(
            this, [transfer, answer] { transfer->done(answer); }, Qt::QueuedConnection);
    });
}

} // namespace gbx
