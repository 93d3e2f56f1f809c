#pragma once

#include <QImage>
#include <QJsonObject>
#include <QRect>
#include <QStringList>
#include <QtGlobal>

namespace pelmora::test {

/// One picture taken by the real screenshot tool, with what the tool
/// described of it (--describe): the root's settings and every named item's
/// place.
struct Shot {
    QImage image;
    QJsonObject described;
};

/// Runs the tool named by PELMORA_SCREENSHOT with `arguments` plus
/// `--out OUT --describe`; an empty shot (and a warning with the tool's
/// standard error) when it fails.
Shot takeShot(const QStringList& arguments, const QString& out);

/// The largest difference of the red, green and blue channels.
int channelDistance(QRgb a, QRgb b);
/// `over` with `colour` at `opacity` laid on it.
QRgb blend(QRgb colour, qreal opacity, QRgb over);
/// The item `objectName` as the tool described it (empty when absent).
QJsonObject itemOf(const Shot& shot, const char* objectName);
/// Its place in the picture.
QRect rectOf(const Shot& shot, const char* objectName);
/// The smallest distance to `target` of any pixel in `area`.
int closestIn(const QImage& image, const QRect& area, QRgb target);
/// Whether every pixel of `area` is `colour` exactly.
bool allOf(const QImage& image, const QRect& area, QRgb colour);

} // namespace pelmora::test
