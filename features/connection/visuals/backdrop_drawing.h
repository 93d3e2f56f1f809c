#pragma once

#include "features/connection/connection_phase.h"
#include "features/connection/visuals/dial_drawing.h"
#include "features/connection/visuals/phase_look.h"

#include <QList>
#include <QPointF>
#include <QSizeF>

namespace pelmora {

/// Everything one frame of the home screen's backdrop depends on.
struct BackdropInputs {
    ConnectionPhase phase = ConnectionPhase::off;
    PhaseLook from;   ///< the look the last phase change started from
    qreal settle = 1; ///< linear progress of the blend, 0…1
    qreal drift = 0;  ///< 0…1 over the drift's cycle
    bool still = false;
    VisualPalette palette;

    static BackdropInputs settledIn(ConnectionPhase phase, const VisualPalette& palette);

    friend bool operator==(const BackdropInputs&, const BackdropInputs&) = default;
};

/// One soft blob: a circle filled with a radial gradient from its colour
/// through 35 % of that alpha (at 0.45) to transparent.
struct BackdropBlob {
    QPointF centre; ///< in pixels from the top left of the backdrop
    qreal radius = 0;
    QList<GradientStop> stops;
    friend bool operator==(const BackdropBlob&, const BackdropBlob&) = default;
};

/// One frame of the backdrop: the blobs to paint, in order. A blob whose
/// colour would be fully transparent is left out.
struct BackdropDrawing {
    QSizeF size;
    QList<BackdropBlob> blobs;
    friend bool operator==(const BackdropDrawing&, const BackdropDrawing&) = default;
};

BackdropDrawing drawBackdrop(const BackdropInputs& inputs, const QSizeF& size);

} // namespace pelmora
