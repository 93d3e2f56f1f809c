#pragma once

#include "features/connection/visuals/backdrop_drawing.h"
#include "features/connection/visuals/dial_drawing.h"

#include <QPointF>
#include <QString>

class QPainter;

namespace pelmora {

/// Paints `drawing` around `centre`: ring, ripples, dial, halo, disc and
/// rim, without the glyph (screens layer an icon above; see paintDialGlyph).
void paintDial(QPainter& painter, const DialDrawing& drawing, QPointF centre);

/// Paints the glyph of `drawing` around `centre` in the icon font
/// `iconFamily`, at `scale` of its size and `opacity` (the glyph's
/// fade-and-grow). For pictures drawn outside QML.
void paintDialGlyph(QPainter& painter, const DialDrawing& drawing, QPointF centre,
                    const QString& iconFamily, qreal scale = 1, qreal opacity = 1);

/// Paints `drawing` from the painter's origin.
void paintBackdrop(QPainter& painter, const BackdropDrawing& drawing);

} // namespace pelmora
