/*
 * Builds easing curves once, as function-local statics, from cubic Bézier segments and samples
 * them at clamped progress. It also blends colours channel by channel in floating-point RGBA.
 */
#include "features/connection/visuals/visual_curves.h"

#include <QEasingCurve>
#include <QPointF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelmora::visual_curves {
namespace {

qreal clamp01(qreal t) {
    return std::clamp<qreal>(t, 0, 1);
}

// Points are taken in triples (first control, second control, end point), each segment starting
// where the last ended, and the first starting at (0, 0). Six points make two segments (i = 0 and
// i = 3); a trailing one or two points are ignored.
QEasingCurve bezier(std::initializer_list<QPointF> points) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    const QList<QPointF> list(points);
    for (qsizetype i = 0; i + 2 < list.size(); i += 3)
        curve.addCubicBezierSegment(list[i], list[i + 1], list[i + 2]);
    return curve;
}

qreal channelTowards(qreal from, qreal to, qreal t) {
    return from + (to - from) * t;
}

} // namespace

qreal emphasized(qreal t) {
    static const QEasingCurve curve =
        bezier({{0.05, 0}, {0.133333, 0.06}, {0.166666, 0.4}, {0.208333, 0.82}, {0.25, 1}, {1, 1}});
    // Clamping here keeps input outside 0…1 from reaching the spline.
    return curve.valueForProgress(clamp01(t));
}

qreal easeOut(qreal t) {
    static const QEasingCurve curve = bezier({{0, 0}, {0.58, 1}, {1, 1}});
    return curve.valueForProgress(clamp01(t));
}

qreal easeIn(qreal t) {
    static const QEasingCurve curve = bezier({{0.42, 0}, {1, 1}, {1, 1}});
    return curve.valueForProgress(clamp01(t));
}

qreal easeOutSine(qreal t) {
    // Example: t = 0.5 gives sin(π/4) ≈ 0.707, well past halfway.
    return std::sin(clamp01(t) * std::numbers::pi / 2);
}

QColor mix(const QColor& from, const QColor& to, qreal t) {
    const qreal k = clamp01(t);
    return QColor::fromRgbF(float(channelTowards(from.redF(), to.redF(), k)),
                            float(channelTowards(from.greenF(), to.greenF(), k)),
                            float(channelTowards(from.blueF(), to.blueF(), k)),
                            float(channelTowards(from.alphaF(), to.alphaF(), k)));
}

QColor withAlpha(const QColor& colour, qreal alpha) {
    QColor result = colour;
    result.setAlphaF(float(clamp01(alpha)));
    return result;
}

// mix() also blends alpha towards white's full alpha, so the original alpha is put back. A colour
// at alpha 0.4 lightened by 0.5 would otherwise come out at 0.7.
QColor lightened(const QColor& colour, qreal amount) {
    QColor result = mix(colour, QColor(Qt::white), amount);
    result.setAlphaF(colour.alphaF());
    return result;
}

QColor darkened(const QColor& colour, qreal amount) {
    QColor result = mix(colour, QColor(Qt::black), amount);
    result.setAlphaF(colour.alphaF());
    return result;
}

} // namespace pelmora::visual_curves
