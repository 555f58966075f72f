// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The About window: its texts, the mail link, Copy, the keys and "Updates".
#include "about/build_info.h"
#include "about/version.h"
#include "about_window.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace gbx;

namespace {

// The fixture replaces openUrl with a recorder that reports success, so no mail client starts and
// each test can compare the URLs asked for; the window is shown so that the visibility checks mean
// something.
struct Fixture {
    AboutWindow window;
    QList<QUrl> opened;
    Fixture() {
        window.openUrl = [this](const QUrl& url) {
            opened << url;
            return true;
        };
        window.show();
    }
};

// The address is copied with its explicit size because the underlying view need not end in a null
// character.
const QString Address = QString::fromUtf8(build_info::AuthorAddress.data(),
                                          qsizetype(build_info::AuthorAddress.size()));

} // namespace

class AboutWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void showsTheVersionAndTheAddress() {
        Fixture f;
        QCOMPARE(f.window.windowTitle(), "About");
        QCOMPARE(f.window.titleLabel()->text(),
                 "GBX Viewer v." + QString::fromStdString(VersionText(ProgramVersion())));
        QCOMPARE(f.window.addressLabel()->text(), Address);
        QVERIFY(!f.window.findChild<QLabel*>("picture")->pixmap().isNull());
        QCOMPARE(f.window.findChild<QLabel*>("picture")->size(), QSize(71, 71));
        // The licence below the credits and the address.
        const QLabel* licence = f.window.findChild<QLabel*>("licence");
        QVERIFY(licence);
        QVERIFY(licence->text().contains("GNU General Public License"));
        QVERIFY(licence->text().contains("GPL-3.0-or-later"));
        // The licence must sit lower in the window than the address, comparing their top edges in
        // window coordinates.
        QVERIFY(licence->mapTo(&f.window, QPoint()).y() >
                f.window.addressLabel()->mapTo(&f.window, QPoint()).y());
    }

    void theAddressOpensANewMessage() {
        Fixture f;
        // A click on the address, E and Shift+E must each open the same mailto URL, three in all,
        // without closing the window.
        QTest::mouseClick(f.window.addressLabel(), Qt::LeftButton);
        QTest::keyClick(&f.window, Qt::Key_E);
        QTest::keyClick(&f.window, Qt::Key_E, Qt::ShiftModifier);
        const QUrl mail("mailto:" + Address + "?subject=GBX_View");
        QCOMPARE(f.opened, (QList<QUrl>{mail, mail, mail}));
        QVERIFY(f.window.isVisible());
    }

    void copyPutsTheAddressOnTheClipboard() {
        Fixture f;
        // The clipboard is cleared first so that a leftover address cannot make the check pass.
        QApplication::clipboard()->clear();
        f.window.copyAddress();
        QCOMPARE(QApplication::clipboard()->text(), Address);
    }

    // One row per key, so keysClose runs once for Enter and once for Esc.
    void keysClose_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }
    void keysClose() {
        QFETCH(int, key);
        Fixture f;
        QTest::keyClick(&f.window, Qt::Key(key));
        QVERIFY(!f.window.isVisible());
        // Closing by key must not open the mail link.
        QVERIFY(f.opened.isEmpty());
    }

    void updatesClosesTheWindowFirst() {
        Fixture f;
        bool visibleWhenAsked = true;
        // A direct connection runs this lambda while the signal is emitted, so it records whether
        // the window was already hidden at that moment.
        QObject::connect(&f.window, &AboutWindow::updatesRequested, &f.window,
                         [&] { visibleWhenAsked = f.window.isVisible(); });
        QSignalSpy asked(&f.window, &AboutWindow::updatesRequested);
        f.window.updatesButton()->click();
        QCOMPARE(asked.count(), 1);
        QVERIFY(!visibleWhenAsked);
    }
};

QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
