// The kit's gallery as the program draws it: runs the real
// pelmora-screenshot with --screen gallery, in each theme, and samples the
// picture at the places the tool reports for the gallery's named items.
#include "tests/support/screens/screen_shot.h"

#include <QImage>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using namespace pelmora::test;

QString describePixel(const char* what, QRgb seen, QRgb expected) {
    return QStringLiteral("%1 %2, expected %3")
        .arg(QLatin1String(what))
        .arg(seen, 8, 16)
        .arg(expected, 8, 16);
}

// The palettes' roles (ui/tokens/app_colors.cpp); the brand green is the
// same in both themes.
constexpr QRgb kBrandGreen = 0xFF53FC18;

} // namespace

class GalleryScreenTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    Shot take(const QString& theme) {
        const QString out = m_dir.filePath(QStringLiteral("gallery-%1.png").arg(theme));
        return takeShot({QStringLiteral("--screen"), QStringLiteral("gallery"),
                         QStringLiteral("--theme"), theme, QStringLiteral("--size"),
                         QStringLiteral("420x4200")},
                        out);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QFileInfo(qEnvironmentVariable("PELMORA_SCREENSHOT")).isExecutable(),
                 "PELMORA_SCREENSHOT must name the pelmora-screenshot tool");
        QVERIFY(m_dir.isValid());
    }

    void colours_data() {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QRgb>("background");    // role background
        QTest::addColumn<QRgb>("surface");       // role surface
        QTest::addColumn<QRgb>("surfaceRaised"); // role surfaceRaised
        QTest::newRow("dark") << QStringLiteral("dark") << QRgb(0xFF0A0B0C) << QRgb(0xFF141517)
                              << QRgb(0xFF1A1B1E);
        QTest::newRow("light") << QStringLiteral("light") << QRgb(0xFFF6F7F5) << QRgb(0xFFFFFFFF)
                               << QRgb(0xFFFFFFFF);
    }
    void colours() {
        QFETCH(QString, theme);
        QFETCH(QRgb, background);
        QFETCH(QRgb, surface);
        QFETCH(QRgb, surfaceRaised);
        const Shot shot = take(theme);
        QVERIFY(!shot.image.isNull());
        QCOMPARE(shot.described[QStringLiteral("theme")][QStringLiteral("background")].toString(),
                 QColor(background).name(QColor::HexArgb));

        // The page fills the window in the palette's background, exactly,
        // in the margins beside the column.
        const QRect page = rectOf(shot, "gallery.page");
        QCOMPARE(page.size(), shot.image.size());
        QCOMPARE(shot.image.pixel(page.left() + 4, page.top() + 4), background);
        QCOMPARE(shot.image.pixel(page.right() - 4, page.center().y()), background);

        // The filled button is the brand green away from its centred label
        // and its rounded corners.
        const QRect button = rectOf(shot, "gallery.filledButton");
        QVERIFY(button.width() > 200 && button.height() >= 40);
        const QRgb fill = shot.image.pixel(button.left() + button.width() / 8, button.center().y());
        QVERIFY2(channelDistance(fill, kBrandGreen) <= 2,
                 qPrintable(describePixel("button", fill, kBrandGreen)));

        // The plain card is the surface below its top light, away from its
        // right-aligned text.
        const QRect card = rectOf(shot, "gallery.card");
        const QRgb cardSample =
            shot.image.pixel(card.left() + card.width() / 8, card.top() + card.height() * 4 / 5);
        QVERIFY2(channelDistance(cardSample, surface) <= 2,
                 qPrintable(describePixel("card", cardSample, surface)));

        // The tile of a switch that is on shows the green track.
        QVERIFY2(closestIn(shot.image, rectOf(shot, "gallery.switchOn"), kBrandGreen) <= 2,
                 "no switch track in the brand green");

        // The snack is on screen in the picture: its bar in surfaceRaised.
        const QJsonObject snack = itemOf(shot, "gallery.snack");
        QVERIFY(snack[QStringLiteral("visible")].toBool());
        const QRect snackArea = rectOf(shot, "gallery.snack");
        QVERIFY2(snackArea.bottom() < shot.image.height(), "the snack lies below the picture");
        QVERIFY2(closestIn(shot.image, snackArea, surfaceRaised) == 0,
                 "no snack bar in surfaceRaised");
    }
};

QTEST_GUILESS_MAIN(GalleryScreenTest)
#include "tst_gallery_screen.moc"
