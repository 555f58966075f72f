// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The user manual's pictures: every picture a page names is checked in, and
// the screenshot command makes each of them again as checked in (within a
// small tolerance for the rounding of anti-aliased edges).
#include "manual_screenshots.h"
#include "util/files.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

using namespace gbx;

namespace {

const QString Manual = QStringLiteral(GBX_MANUAL_DIR);

// How far two pictures differ: the share of pixels whose colour differs by
// more than a few levels in some channel.
double ShareOfDifferentPixels(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 different = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int d = std::max({std::abs(qRed(p[col]) - qRed(q[col])),
                                    std::abs(qGreen(p[col]) - qGreen(q[col])),
                                    std::abs(qBlue(p[col]) - qBlue(q[col]))});
            if (d > 24) ++different;
        }
    }
    return double(different) / (double(x.width()) * x.height());
}

} // namespace

class ManualTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { UseManualScreenshotLook(); }

    // Every <img src="images/..."> of every page is there, and every picture
    // the screenshot command makes is shown by some page.
    void everyPictureNamedIsCheckedIn() {
        QSet<QString> named;
        const QRegularExpression img(QStringLiteral("src=\"(images/[^\"]+)\""));
        for (const QString& page : QDir(Manual).entryList({"*.html"}, QDir::Files)) {
            const auto text = ReadFileBytes((Manual + "/" + page).toStdString());
            QVERIFY(text);
            auto it = img.globalMatch(QString::fromStdString(*text));
            while (it.hasNext()) {
                const QString picture = it.next().captured(1);
                named.insert(picture);
                QVERIFY2(QFileInfo::exists(Manual + "/" + picture),
                         qPrintable(page + " names " + picture + ", which is missing"));
            }
        }
        QVERIFY(!named.isEmpty());
        for (const std::string& name : ManualScreenshotNames())
            QVERIFY2(named.contains("images/" + QString::fromStdString(name)), name.c_str());
    }

    // The command makes the pictures again from the example folder as they
    // are checked in.
    void theScreenshotCommandMakesThePicturesCheckedIn() {
        QTemporaryDir out;
        const auto problems = MakeManualScreenshots(GBX_EXAMPLES, out.path().toStdString());
        for (const std::string& p : problems)
            qWarning("%s", p.c_str());
        QVERIFY(problems.empty());
        for (const std::string& name : ManualScreenshotNames()) {
            const QString file = QString::fromStdString(name);
            const QImage made(out.filePath(file));
            const QImage kept(Manual + "/images/" + file);
            QVERIFY2(!made.isNull() && !kept.isNull(), name.c_str());
            QVERIFY2(made.size() == kept.size(),
                     qPrintable(file + ": the size changed; run scripts/screenshots"));
            const double share = ShareOfDifferentPixels(made, kept);
            QVERIFY2(share < 0.005, qPrintable(QString("%1: %2 % of the pixels differ; run "
                                                       "scripts/screenshots")
                                                   .arg(file)
                                                   .arg(share * 100, 0, 'f', 2)));
        }
    }
};

QTEST_MAIN(ManualTest)
#include "manual_test.moc"
