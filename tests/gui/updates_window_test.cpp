// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Updates window and the Qt fetch against a small HTTP server that the
// test runs on the loopback interface: what a check shows for each answer a
// server can give, the links, and the schedule controls.
#include "about/update_checker.h"
#include "app_controller.h"
#include "qt_http_get.h"
#include "updates_window.h"
#include "util/scripted_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <functional>
#include <memory>

using namespace gbx;

namespace {

// Answers each request by its path with whatever the test asks for.
class TinyHttpServer : public QObject {
  public:
    // Called once per complete request with the socket and the path; each test sets it before the
    // first check, since calling it while empty throws std::bad_function_call.
    std::function<void(QTcpSocket*, const QByteArray& path)> respond;
    // Every requested path in arrival order, so a followed redirect leaves two entries; the tests
    // look at the first.
    QList<QByteArray> paths;

    // Port 0 lets the system pick a free port on the loopback address; base() reads it back, so
    // parallel test runs do not collide.
    TinyHttpServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, so all of them
            // are taken in one go.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                // Each connection gets its own buffer, held by the lambda through the shared
                // pointer so that it lives as long as the connection.
                auto request = std::make_shared<QByteArray>();
                // With the socket as context object, the connection goes away when the socket is
                // deleted.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                    *request += socket->readAll();
                    // A request can arrive in several reads; nothing is answered until the blank
                    // line that ends the headers is there.
                    if (!request->contains("\r\n\r\n")) return;
                    // The request line reads "GET /path HTTP/1.1", so the second space-separated
                    // piece is the path; value(1) gives an empty array when there is no second
                    // piece.
                    const QByteArray path = request->split(' ').value(1);
                    // Cleared so that a later request on the same socket is parsed from its own
                    // first line.
                    request->clear();
                    paths << path;
                    respond(socket, path);
                });
                // Sockets are freed once the peer or answer() closes the connection.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    // The address handed to the checker when the fixture is given a null base.
    QString base() const { return QString("http://127.0.0.1:%1").arg(server_.serverPort()); }

    // Writes a whole response and closes; the client therefore sees the end of the answer both
    // from Content-Length and from the close.
    static void answer(QTcpSocket* socket, const QByteArray& status, const QByteArray& body,
                       const QByteArray& headers = {}) {
        socket->write("HTTP/1.1 " + status +
                      "\r\nContent-Length: " + QByteArray::number(body.size()) +
                      "\r\nConnection: close\r\n" + headers + "\r\n" + body);
        // Qt waits for the written bytes to be sent before the socket actually closes.
        socket->disconnectFromHost();
    }

  private:
    QTcpServer server_;
};

// How the server treats a request in answersOfTheServer; the data table stores it as an int.
enum class Server { Answer, Hang, Stream, Redirect };

// Short enough for the time-out case, and the time-out of every other case is
// long enough for a loaded machine.
constexpr int ShortTimeoutMs = 400;
// check() waits twice this long for checkFinished before it gives up.
constexpr int TimeoutMs = 8000;
// The answer size limit given to the fetch; the Stream row sends 5000 bytes and expects "larger
// than 1 KB".
constexpr qint64 CapBytes = 1024;
// The first path every check must request from the server.
const char* VersionPath = "/sites/default/files/versions/gbx_view.vrs";

// The program's fetch, counting the fetches started: a check that should not
// start is seen not to at once, without waiting for an answer that never comes.
struct CountingHttpGet : HttpGet {
    QtHttpGet http;
    int started = 0;
    CountingHttpGet(int timeoutMs, qint64 capBytes) : http(timeoutMs, capBytes) {}
    // Counts the fetch, then hands it on unchanged to the real Qt fetch.
    void get(const std::string& url, std::function<void(const HttpAnswer&)> done) override {
        ++started;
        http.get(url, std::move(done));
    }
};

// Members are built in declaration order: checker reads server.base(), state.Config and http, and
// window uses controller and checker, so those must come first.
struct Fixture {
    TinyHttpServer server;
    AppState state;
    ScriptedUi ui;
    AppController controller{state, ui};
    QWidget mainWindow;
    CountingHttpGet http;
    UpdateChecker checker;
    UpdatesWindow window;
    QList<QUrl> opened;

    // A null base means the local server; Fixture{""} passes an empty, non-null address, which is
    // how offWithoutAnUpdateAddress gets a checker with nowhere to ask.
    explicit Fixture(const QString& base = QString(), int timeoutMs = TimeoutMs)
        : http(timeoutMs, CapBytes),
          checker(state.Config, http, (base.isNull() ? server.base() : base).toStdString(),
                  {1, 4, 0, 27}, "GBX_View"),
          window(controller, checker, &mainWindow) {
        // Links are recorded instead of being opened in a browser.
        window.openUrl = [this](const QUrl& url) {
            opened << url;
            return true;
        };
        // Fixed clock: 45400 is 400 days after LastUpdate 45000, so a check is due; afterwards
        // LastUpdate tells whether the check counted (45400) or not (45000).
        window.now = [] { return 45400.0; };
        state.Config.LastUpdate = 45000;
    }

    // Runs one check and waits for its outcome.
    bool check(CheckMode mode) {
        // The spy is made before the check starts, so a checkFinished emitted inside
        // checkForUpdates itself is counted, and no wait is needed.
        QSignalSpy finished(&window, &UpdatesWindow::checkFinished);
        window.checkForUpdates(mode);
        return finished.count() > 0 || finished.wait(2 * TimeoutMs);
    }
    QString memo() const { return window.memo()->toPlainText(); }
    // Captions in list order, compared whole with the expected links.
    QStringList linkTexts() const {
        QStringList texts;
        for (int i = 0; i < window.linksList()->count(); ++i)
            texts << window.linksList()->item(i)->text();
        return texts;
    }
};

} // namespace

class UpdatesWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void answersOfTheServer_data() {
        QTest::addColumn<int>("server");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QStringList>("inMemo");
        QTest::addColumn<QString>("notInMemo");
        // In the rows below, a null QString means that no message is expected at all.
        QTest::addColumn<QString>("message"); // a part of it; empty: no message at all
        QTest::addColumn<bool>("windowShown");
        QTest::addColumn<bool>("lastUpdateSet");
        QTest::addColumn<QStringList>("links");

        const int A = int(Server::Answer);
        const QString error = "Error occured while checking updates for GBX_View!";
        // An automatic check that finds the current version stays quiet but still stores the time
        // of the check.
        QTest::newRow("current, automatic: quiet")
            << A << 200 << QByteArray("1.4.0.27\r\n") << false
            << QStringList{"Your version of GBX_View (1.4.0.27) is actual"} << QString()
            << QString() << false << true << QStringList();
        QTest::newRow("current, manual: the window opens")
            << A << 200 << QByteArray("1.4.0.27\r\nNotes\r\n") << true
            << QStringList{"Your version of GBX_View (1.4.0.27) is actual", "Notes"} << QString()
            << QString() << true << true << QStringList();
        QTest::newRow("newer, automatic: the window opens")
            << A << 200
            << QByteArray("1.4.1.0 (May)\r\nURL=Installer;http://127.0.0.1:1/gbx.deb\r\n"
                          "Faster loading\r\n")
            << false
            << QStringList{"New version of GBX_View released: 1.4.1.0 (May)",
                           "Your version is 1.4.0.27", "Faster loading"}
            << QString() << QString() << true << true << QStringList{"Installer"};
        QTest::newRow("newer in the release number only")
            << A << 200 << QByteArray("1.4.2.0\n") << false
            << QStringList{"New version of GBX_View released: 1.4.2.0"} << QString() << QString()
            << true << true << QStringList();
        // Only lines ended by a line break count, whether "\r\n" or "\n".
        QTest::newRow("last line without a line end is not shown")
            << A << 200 << QByteArray("1.4.1.0\r\nshown\r\nnot shown") << true
            << QStringList{"shown"} << "not shown" << QString() << true << true << QStringList();
        // A URL= line becomes a link with an empty caption and is itself kept out of the memo.
        QTest::newRow("URL= without a semicolon: empty caption")
            << A << 200 << QByteArray("1.4.1.0\nURL=http://127.0.0.1:1/plain.deb\n") << true
            << QStringList() << "URL=" << QString() << true << true << QStringList{""};
        QTest::newRow("no version line, manual")
            << A << 200 << QByteArray("<html><body>Moved</body></html>\r\n") << true
            << QStringList{error, "holds no version line"} << QString() << "holds no version line"
            << true << false << QStringList();
        QTest::newRow("no version line, automatic: nothing shown")
            << A << 200 << QByteArray("<html><body>Moved</body></html>\r\n") << false
            << QStringList{error} << QString() << QString() << false << false << QStringList();
        // The reason phrase "Some Reason" comes from respond below; the body's version is never
        // read because of the status.
        QTest::newRow("server error, manual")
            << A << 500 << QByteArray("1.9.0.0\r\n") << true
            << QStringList{error, "status 500 Some Reason"} << "1.9.0.0" << error << true << false
            << QStringList();
        QTest::newRow("server error, automatic: nothing shown")
            << A << 404 << QByteArray("1.9.0.0\r\n") << false << QStringList{error} << QString()
            << QString() << false << false << QStringList();
        // Hang never answers; the fixture gets the 400 ms time-out, reported as 0.4 s.
        QTest::newRow("time-out") << int(Server::Hang) << 0 << QByteArray() << true
                                  << QStringList{error, "no complete answer within 0.4 s"}
                                  << QString() << "no complete answer" << true << false
                                  << QStringList();
        // Padded with 'x' to 5000 bytes, well past the 1024-byte cap.
        QTest::newRow("oversized answer")
            << int(Server::Stream) << 200 << QByteArray("1.9.0.0\r\n").leftJustified(5000, 'x')
            << true << QStringList{"larger than 1 KB"} << "1.9.0.0"
            << "larger than 1 KB" << true << false << QStringList();
        // Here body is the Location value rather than a response body.
        QTest::newRow("redirect to another scheme")
            << int(Server::Redirect) << 302 << QByteArray("file:///etc/hostname") << true
            << QStringList{error, "file:///etc/hostname"} << QString() << "not followed" << true
            << false << QStringList();
        // The second request, for /elsewhere.vrs, is answered with version 2.0.0.0.
        QTest::newRow("redirect within http is followed")
            << int(Server::Redirect) << 301 << QByteArray("/elsewhere.vrs") << false
            << QStringList{"New version of GBX_View released: 2.0.0.0"} << QString() << QString()
            << true << true << QStringList();
    }

    void answersOfTheServer() {
        QFETCH(int, server);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, manual);
        QFETCH(QStringList, inMemo);
        QFETCH(QString, notInMemo);
        QFETCH(QString, message);
        QFETCH(bool, windowShown);
        QFETCH(bool, lastUpdateSet);
        QFETCH(QStringList, links);

        // Only Hang gets the short time-out, so no other row can run out of time on a slow
        // machine.
        Fixture f(QString(), Server(server) == Server::Hang ? ShortTimeoutMs : TimeoutMs);
        f.server.respond = [&](QTcpSocket* socket, const QByteArray& path) {
            const QByteArray code = QByteArray::number(status) + " Some Reason";
            switch (Server(server)) {
            case Server::Answer:
                TinyHttpServer::answer(socket, code, body);
                break;
            case Server::Hang:
                break;
            case Server::Stream:
                // No length announced: the cap must stop the reading itself.
                socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
                // Sent in 500-byte pieces without Content-Length, so only the cap on the bytes
                // read can end the download early.
                for (int i = 0; i < body.size(); i += 500)
                    socket->write(body.mid(i, 500));
                socket->disconnectFromHost();
                break;
            case Server::Redirect:
                if (path == "/elsewhere.vrs")
                    TinyHttpServer::answer(socket, "200 OK", "2.0.0.0\r\n");
                else
                    TinyHttpServer::answer(socket, code, {}, "Location: " + body + "\r\n");
                break;
            }
        };

        // False means checkFinished never came within 16 s.
        QVERIFY(f.check(manual ? CheckMode::Manual : CheckMode::Automatic));
        // value(0) gives an empty array if no request arrived, which fails the comparison.
        QCOMPARE(f.server.paths.value(0), QByteArray(VersionPath));
        for (const QString& part : inMemo)
            QVERIFY2(f.memo().contains(part), qPrintable(f.memo()));
        if (!notInMemo.isEmpty()) QVERIFY2(!f.memo().contains(notInMemo), qPrintable(f.memo()));
        if (message.isEmpty()) {
            QVERIFY(f.ui.Messages.empty());
        } else {
            QCOMPARE(f.ui.Messages.size(), std::size_t(1));
            QVERIFY2(QString::fromStdString(f.ui.Messages[0]).contains(message),
                     f.ui.Messages[0].c_str());
        }
        QCOMPARE(f.window.isVisible(), windowShown);
        // A window shown by a check blocks the rest of the application.
        if (windowShown) QCOMPARE(f.window.windowModality(), Qt::ApplicationModal);
        QCOMPARE(f.state.Config.LastUpdate, lastUpdateSet ? 45400.0 : 45000.0);
        QCOMPARE(f.linkTexts(), links);
        // Whatever the outcome, the button is usable again once the check is over.
        QVERIFY(f.window.checkNowButton()->isEnabled());
    }

    void onlyWebLinksOpen() {
        Fixture f;
        f.server.respond = [](QTcpSocket* socket, const QByteArray&) {
            TinyHttpServer::answer(socket, "200 OK",
                                   "1.5.0.0\r\n"
                                   "URL=Installer;https://example.org/gbx-view.deb\r\n"
                                   "URL=Passwords;file:///etc/passwd\r\n"
                                   "URL=Script;javascript:alert(1)\r\n"
                                   "URL=/usr/bin/xterm\r\n");
        };
        QVERIFY(f.check(CheckMode::Manual));
        // Captions of links that are not web addresses carry their target in brackets, so the user
        // sees where they point.
        QCOMPARE(f.linkTexts(), (QStringList{"Installer", "Passwords (file:///etc/passwd)",
                                             "Script (javascript:alert(1))", "/usr/bin/xterm"}));
        QListWidget* list = f.window.linksList();
        // Clicks each row at its centre; only the https link may reach openUrl.
        for (int row = 0; row < list->count(); ++row)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(row)).center());
        QCOMPARE(f.opened, QList<QUrl>{QUrl("https://example.org/gbx-view.deb")});
    }

    void scheduleControls() {
        Fixture f;
        int requests = 0;
        f.server.respond = [&requests](QTcpSocket* socket, const QByteArray&) {
            ++requests;
            TinyHttpServer::answer(socket, "200 OK", "1.4.0.27\r\n");
        };
        // Set before show() so that the controls are filled from these values.
        f.state.Config.ChkUpdates = false;
        f.state.Config.CUPeriod = 2;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QCOMPARE(f.window.windowTitle(), "Updates: GBX_View");
        QVERIFY(!f.window.autoCheckBox()->isChecked());
        QCOMPARE(f.window.periodBox()->currentIndex(), 2);

        // Filling the controls started nothing; turning checking on while a
        // check is due (400 days since the last) starts one at once.
        QCOMPARE(f.http.started, 0);
        QSignalSpy finished(&f.window, &UpdatesWindow::checkFinished);
        f.window.autoCheckBox()->click();
        QVERIFY(f.state.Config.ChkUpdates);
        QVERIFY(finished.wait(2 * TimeoutMs));
        QCOMPARE(requests, 1);

        // Just checked: choosing another period stores it and starts nothing.
        emit f.window.periodBox()->activated(0);
        QCOMPARE(f.state.Config.CUPeriod, std::uint8_t(0));
        // Still the single fetch from the checkbox click: the new period is not due yet.
        QCOMPARE(f.http.started, 1);
    }

    void offWithoutAnUpdateAddress() {
        Fixture f{""};
        int requests = 0;
        f.server.respond = [&requests](QTcpSocket*, const QByteArray&) { ++requests; };
        // With no address, both ways of starting a check are disabled.
        QVERIFY(!f.window.checkNowButton()->isEnabled());
        QVERIFY(!f.window.autoCheckBox()->isEnabled());
        // An automatic check without an address neither shows the window nor asks the server.
        f.window.autoCheckForUpdates();
        QVERIFY(!f.window.isVisible());
        // A manual check ends at once, without a request and without a message, and shows the text
        // for a switched-off checker.
        QVERIFY(f.check(CheckMode::Manual));
        QVERIFY(f.window.isVisible());
        QCOMPARE(f.memo(), QString::fromStdString(UpdateChecker::OffText()));
        QCOMPARE(requests, 0);
        QVERIFY(f.ui.Messages.empty());
    }
};

// Runs every private slot in turn, each _data-driven test once per row.
QTEST_MAIN(UpdatesWindowTest)
#include "updates_window_test.moc"
