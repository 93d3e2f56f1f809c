/*
 * Runs an external screenshot tool as a child process, then reads back the picture it wrote and
 * the JSON description it printed. The helpers below inspect that result. takeShot comes first.
 * itemOf and rectOf look items up in the description. closestIn and allOf scan image areas,
 * typically ones found through rectOf. Colours are compared only on red, green and blue.
 */
#include "tests/support/screens/screen_shot.h"

#include <QDebug>
#include <QJsonDocument>
#include <QProcess>
#include <algorithm>
#include <cmath>

namespace pelmora::test {

Shot takeShot(const QStringList& arguments, const QString& out) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(qEnvironmentVariable("PELMORA_SCREENSHOT"),
                  arguments +
                      QStringList{QStringLiteral("--out"), out, QStringLiteral("--describe")});
    // A timeout, a crash or a nonzero exit all return the default Shot, whose image is null and
    // description empty.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning().noquote() << process.readAllStandardError();
        return {};
    }
    // Converting to RGB32 gives every pixel the same opaque layout whatever format the file was
    // stored in.
    return {QImage(out).convertToFormat(QImage::Format_RGB32),
            QJsonDocument::fromJson(process.readAllStandardOutput()).object()};
}

int channelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

QRgb blend(QRgb colour, qreal opacity, QRgb over) {
    // Linear mix from over toward colour: with opacity 0.25, a channel of 200 over 100 gives
    // lround(100 + 100 * 0.25) = 125.
    auto mix = [opacity](int c, int o) { return int(std::lround(o + (c - o) * opacity)); };
    return qRgb(mix(qRed(colour), qRed(over)), mix(qGreen(colour), qGreen(over)),
                mix(qBlue(colour), qBlue(over)));
}

QJsonObject itemOf(const Shot& shot, const char* objectName) {
    return shot.described[QStringLiteral("items")][QLatin1String(objectName)].toObject();
}

QRect rectOf(const Shot& shot, const char* objectName) {
    const QJsonObject item = itemOf(shot, objectName);
    // An absent item reads as all zeros and becomes an empty rectangle (bottom above top), so the
    // scans below visit no pixel.
    return QRectF(item[QStringLiteral("x")].toDouble(), item[QStringLiteral("y")].toDouble(),
                  item[QStringLiteral("width")].toDouble(),
                  item[QStringLiteral("height")].toDouble())
        .toRect();
}

int closestIn(const QImage& image, const QRect& area, QRgb target) {
    // 255 is the largest possible channel distance, so an empty area reports 255.
    int best = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::min(best, channelDistance(image.pixel(x, y), target));
    return best;
}

bool allOf(const QImage& image, const QRect& area, QRgb colour) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & RGB_MASK) != (colour & RGB_MASK))
                return false;
    return true;
}

} // namespace pelmora::test
