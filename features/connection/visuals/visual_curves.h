#pragma once

#include <QColor>
#include <QtGlobal>

/// The curves and colour arithmetic the connection visuals share. Every
/// curve maps 0…1 onto 0…1; inputs outside are clamped.
namespace pelmora::visual_curves {

/// The emphasized ease-in-out: two cubic segments joined at
/// (0.166666, 0.4), fast through the middle and long in the landing.
qreal emphasized(qreal t);
/// Ease-out, cubic Bézier (0, 0, 0.58, 1).
qreal easeOut(qreal t);
/// Ease-in, cubic Bézier (0.42, 0, 1, 1).
qreal easeIn(qreal t);
/// sin(t × π/2): quick at first, slowing to the end.
qreal easeOutSine(qreal t);

/// `t` of the way from `from` to `to`, every channel (alpha too) linearly.
QColor mix(const QColor& from, const QColor& to, qreal t);
/// `colour` with its alpha replaced by `alpha` (clamped to 0…1).
QColor withAlpha(const QColor& colour, qreal alpha);
/// `colour` with `amount` of the way towards white (red, green and blue;
/// alpha kept).
QColor lightened(const QColor& colour, qreal amount);
/// `colour` with `amount` of the way towards black (alpha kept).
QColor darkened(const QColor& colour, qreal amount);

} // namespace pelmora::visual_curves
