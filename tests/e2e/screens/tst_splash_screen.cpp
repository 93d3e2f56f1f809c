// The splash as the program draws it: runs the real pelmora-screenshot with
// the splash shown in the application root, in each theme, and samples the picture at the
// places the tool reports for the named items.
#include "tests/support/screens/screen_shot.h"

#include <QImage>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using namespace pelmora::test;

/// Where the tile sits when the tile, the 24-px gap and the 20-px spinner
/// are centred together on the page.
QPoint centredTile(const Shot& shot) {
    const QSize page = shot.image.size();
    return {(page.width() - 72) / 2, (page.height() - (72 + 24 + 20)) / 2};
}

} // namespace

class SplashScreenTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    Shot take(const QString& theme, int settleMs) {
        const QString out =
            m_dir.filePath(QStringLiteral("splash-%1-%2.png").arg(theme).arg(settleMs));
        return takeShot({QStringLiteral("--screen"), QStringLiteral("SplashScreen"),
                         QStringLiteral("--theme"), theme, QStringLiteral("--settle-ms"),
                         QString::number(settleMs)},
                        out);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QFileInfo(qEnvironmentVariable("PELMORA_SCREENSHOT")).isExecutable(),
                 "PELMORA_SCREENSHOT must name the pelmora-screenshot tool");
        QVERIFY(m_dir.isValid());
    }

    void settled_data() {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<QRgb>("accentInk");
        QTest::newRow("dark") << QStringLiteral("dark") << QRgb(0xFF0A0B0C) << QRgb(0xFF53FC18);
        QTest::newRow("light") << QStringLiteral("light") << QRgb(0xFFF6F7F5) << QRgb(0xFF2C7A0A);
    }
    void settled() {
        QFETCH(QString, theme);
        QFETCH(QRgb, background);
        QFETCH(QRgb, accentInk);
        const Shot shot = take(theme, 900);
        QVERIFY(!shot.image.isNull());
        QCOMPARE(shot.image.size(), QSize(420, 760));

        const QJsonObject root = shot.described[QStringLiteral("root")].toObject();
        QCOMPARE(root[QStringLiteral("title")].toString(), QStringLiteral("Pelmora DNS"));
        QCOMPARE(root[QStringLiteral("locale")].toString(), QStringLiteral("fa_IR"));
        QCOMPARE(root[QStringLiteral("fontFamily")].toString(), QStringLiteral("Vazirmatn"));
        QVERIFY(root[QStringLiteral("mirrored")].toBool());
        QVERIFY(root[QStringLiteral("navigatorMirrored")].toBool());

        // Geometry: a centred 72 × 72 tile with a 34-px shield, the 20 × 20
        // spinner 24 px below it.
        const QRect tile = rectOf(shot, "splash.tile");
        const QRect shield = rectOf(shot, "splash.shield");
        const QRect progress = rectOf(shot, "splash.progress");
        QCOMPARE(tile.size(), QSize(72, 72));
        QCOMPARE(shield.size(), QSize(34, 34));
        QCOMPARE(progress.size(), QSize(20, 20));
        QCOMPARE(tile.topLeft(), centredTile(shot));
        QCOMPARE(shield.center(), tile.center());
        QCOMPARE(progress.top() - (tile.bottom() + 1), 24);
        QCOMPARE(progress.center().x(), tile.center().x());

        // The page is the palette's background, exactly.
        QCOMPARE(shot.image.pixel(4, 4), background);
        QCOMPARE(shot.image.pixel(415, 755), background);
        QCOMPARE(shot.image.pixel(tile.left() - 4, tile.center().y()), background);

        // The tile is the brand green at 12 % over the background; its
        // corners are rounded, so the very corner pixel is background.
        const QRgb tileFill = blend(0xFF53FC18, 0.12, background);
        const QRgb tileSample = shot.image.pixel(tile.left() + 6, tile.center().y());
        QVERIFY2(channelDistance(tileSample, tileFill) <= 2,
                 qPrintable(QStringLiteral("tile %1, expected %2")
                                .arg(tileSample, 8, 16)
                                .arg(tileFill, 8, 16)));
        QCOMPARE(shot.image.pixel(tile.topLeft()), background);

        // The shield is an outline in the accent ink: some pixel of it is the
        // ink, its middle is the tile's fill.
        QVERIFY2(closestIn(shot.image, shield, accentInk) <= 6, "no shield outline in accent ink");
        QVERIFY(channelDistance(shot.image.pixel(shield.center()), tileFill) <= 2);

        // After 600 ms the spinner has faded in, drawn in the accent ink.
        const QJsonObject ring =
            shot.described[QStringLiteral("items")][QStringLiteral("splash.progress")].toObject();
        QVERIFY(ring[QStringLiteral("visible")].toBool());
        QCOMPARE(ring[QStringLiteral("opacity")].toDouble(), 1.0);
        QVERIFY2(closestIn(shot.image, progress, accentInk) <= 6, "no spinner in accent ink");
    }

    // A start that takes less than 600 ms never shows the spinner.
    void noSpinnerEarly() {
        // Long enough after the first frame for a spinner without the delay
        // to have faded in, short enough to stay inside the 600 ms.
        const Shot shot = take(QStringLiteral("dark"), 150);
        QVERIFY(!shot.image.isNull());
        const qint64 age = shot.described[QStringLiteral("elapsedMs")].toInteger();
        if (age >= 600)
            QSKIP("the first frame came later than 600 ms; nothing early to look at");
        // The hidden spinner keeps its place: the tile does not move when it
        // appears.
        QCOMPARE(rectOf(shot, "splash.tile").topLeft(), centredTile(shot));
        const QRect progress = rectOf(shot, "splash.progress");
        QVERIFY(allOf(shot.image, progress, 0xFF0A0B0C));
        QVERIFY(closestIn(shot.image, rectOf(shot, "splash.shield"), 0xFF53FC18) <= 6);
    }
};

QTEST_GUILESS_MAIN(SplashScreenTest)
#include "tst_splash_screen.moc"
