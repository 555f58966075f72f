// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The help window: the manual in the program's own browser, its sections by
// link, back and forward, and "Open in browser" with its message when no
// browser can be started.
#include "help_window.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

using namespace gbx;

class HelpWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void sectionsBackForwardAndTheSystemBrowser() {
        QTemporaryDir dir;
        const QString index = dir.filePath("index.html");
        QFile f(index);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html><body><h1>Manual</h1><a href=\"#part\">Part</a>"
                "<a href=\"https://example.org/\">Web</a>"
                "<p style=\"margin-top:2000px\"><a name=\"part\"></a>The part</p></body></html>");
        f.close();

        HelpWindow w;
        QList<QUrl> opened;
        bool browserWorks = true;
        w.openUrl = [&](const QUrl& url) {
            opened.append(url);
            return browserWorks;
        };
        w.showManual(index);
        QVERIFY(w.isVisible());
        QVERIFY(!w.windowTitle().isEmpty());
        QCOMPARE(w.browser()->source(), QUrl::fromLocalFile(index));
        QVERIFY(!w.backButton()->isEnabled());

        // A section of the manual opens here, the web in the system's browser.
        emit w.browser()->anchorClicked(QUrl("#part"));
        QCOMPARE(w.browser()->source().fragment(), QString("part"));
        QVERIFY(w.backButton()->isEnabled());
        emit w.browser()->anchorClicked(QUrl("https://example.org/"));
        QCOMPARE(opened, QList<QUrl>{QUrl("https://example.org/")});
        QCOMPARE(w.browser()->source().fragment(), QString("part"));

        w.backButton()->click();
        QCOMPARE(w.browser()->source().fragment(), QString());
        QVERIFY(w.forwardButton()->isEnabled());
        w.forwardButton()->click();
        QCOMPARE(w.browser()->source().fragment(), QString("part"));

        // "Open in browser" hands over the page; without a browser it says so
        // and the manual stays open here.
        w.browserButton()->click();
        QCOMPARE(opened.back().toLocalFile(), index);
        browserWorks = false;
        QString told;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                told = box->text();
                box->accept();
            }
        });
        w.browserButton()->click();
        QVERIFY(told.contains("no web browser"));
        QVERIFY(w.isVisible());
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
