/*
 * Turns a prepared DialDrawing or BackdropDrawing into QPainter calls, with no state of its own.
 * Each public function saves the painter, turns on antialiasing, draws, and restores it, so the
 * caller's pen, brush, font and transform survive. The dial is built in a fixed order, each part
 * painted over the ones before: resting ring, ripples, dial arc, halo, disc, rim. The glyph is
 * painted separately.
 */
#include "features/connection/visuals/visual_painters.h"

#include "features/connection/visuals/visual_curves.h"

#include <QFont>
#include <QPainter>
#include <QRadialGradient>
#include <numbers>

namespace pelmora {
namespace {

/// Qt counts arc angles anticlockwise in sixteenths of a degree; the
/// drawings count radians clockwise on the screen.
int qtAngle(qreal radians) {
    // Example: a quarter turn clockwise, π/2, becomes −1440 (−90° × 16).
    return qRound(-radians * 180 / std::numbers::pi * 16);
}

QRectF square(QPointF centre, qreal radius) {
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

QRadialGradient gradientOf(QPointF centre, qreal radius, const QList<GradientStop>& stops) {
    QRadialGradient gradient(centre, radius);
    for (const GradientStop& stop : stops)
        gradient.setColorAt(stop.at, stop.colour);
    return gradient;
}

void strokeCircle(QPainter& p, QPointF centre, const StrokedCircle& circle) {
    // Fully transparent or zero-width circles are skipped, so no pen is set for them.
    if (circle.colour.alpha() == 0 || circle.width <= 0)
        return;
    p.setPen(QPen(circle.colour, circle.width));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, circle.radius, circle.radius);
}

void fillDisc(QPainter& p, QPointF centre, const GradientDisc& disc) {
    p.setPen(Qt::NoPen);
    // The gradient centre is an offset from the disc centre, so the highlight can sit off-centre
    // while the disc stays centred.
    p.setBrush(gradientOf(centre + disc.gradientCentre, disc.gradientRadius, disc.stops));
    p.drawEllipse(centre, disc.radius, disc.radius);
}

/// The ring's soft circle: a band whose edges fade to nothing on both sides.
void softRing(QPainter& p, QPointF centre, const RestingRing& ring) {
    const qreal outer = ring.radius + ring.width / 2;
    // Clamped at 0 so a band wider than twice its radius does not give a negative stop.
    const qreal inner = std::max<qreal>(0, ring.radius - ring.width / 2);
    QRadialGradient band(centre, outer);
    band.setColorAt(0, visual_curves::withAlpha(ring.colour, 0));
    // Example: radius 40, width 10 gives outer 45 and inner 35. The stops fall at 0.778
    // (transparent), 0.889 (full colour) and 1 (transparent), so the colour peaks at the stroke's
    // middle.
    band.setColorAt(inner / outer, visual_curves::withAlpha(ring.colour, 0));
    band.setColorAt(ring.radius / outer, ring.colour);
    band.setColorAt(1, visual_curves::withAlpha(ring.colour, 0));
    p.setPen(QPen(QBrush(band), ring.width));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, ring.radius, ring.radius);
}

void restingRing(QPainter& p, QPointF centre, const RestingRing& ring) {
    softRing(p, centre, ring);
    const QRectF box = square(centre, ring.radius);
    for (const RingArc& arc : ring.arcs) {
        QPen pen(visual_curves::withAlpha(ring.arcColour, arc.alpha), ring.arcWidth);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        // Every arc uses the same span and width; only its start and alpha differ.
        p.drawArc(box, qtAngle(arc.start), qtAngle(ring.arcSpan));
    }
}

} // namespace

void paintDial(QPainter& p, const DialDrawing& d, QPointF centre) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (d.ring)
        restingRing(p, centre, *d.ring);
    for (const StrokedCircle& ripple : d.ripples)
        strokeCircle(p, centre, ripple);
    if (d.dial) {
        QPen pen(d.dial->colour, d.dial->width);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawArc(square(centre, d.dial->radius), qtAngle(d.dial->start), qtAngle(d.dial->sweep));
    }
    fillDisc(p, centre, d.halo);
    fillDisc(p, centre, d.disc);
    strokeCircle(p, centre, d.rim);
    p.restore();
}

void paintDialGlyph(QPainter& p, const DialDrawing& d, QPointF centre, const QString& iconFamily,
                    qreal scale, qreal opacity) {
    // An invisible or zero-sized glyph returns before touching the painter.
    if (opacity <= 0 || scale <= 0)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(iconFamily);
    // The pixel size is rounded and held at 1 or more.
    font.setPixelSize(qMax(1, qRound(d.glyphSize)));
    p.setFont(font);
    p.setOpacity(opacity);
    p.setPen(d.glyphColour);
    p.translate(centre);
    // Translating before scaling makes the glyph grow about the centre, not about the item's
    // corner.
    p.scale(scale, scale);
    const QRectF box(-d.glyphSize / 2, -d.glyphSize / 2, d.glyphSize, d.glyphSize);
    p.drawText(box, Qt::AlignCenter, QString::fromLatin1(glyphIconName(d.glyph)));
    p.restore();
}

void paintBackdrop(QPainter& p, const BackdropDrawing& d) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const BackdropBlob& blob : d.blobs) {
        // Blob centres are absolute, so the backdrop is drawn from the painter's origin with no
        // offset.
        p.setBrush(gradientOf(blob.centre, blob.radius, blob.stops));
        p.drawEllipse(blob.centre, blob.radius, blob.radius);
    }
    p.restore();
}

} // namespace pelmora
