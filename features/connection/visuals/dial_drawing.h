#pragma once

#include "features/connection/connection_phase.h"
#include "features/connection/visuals/phase_look.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <optional>

namespace pelmora {

/// Everything one frame of the connect button's drawing depends on.
struct DialInputs {
    ConnectionPhase phase = ConnectionPhase::off;
    /// The colours the last phase change started from (the look of the
    /// previous phase, or the blend shown when a change interrupted a
    /// settle). Blended into the look of `phase` over `settle`.
    PhaseLook from;
    qreal settle = 1;  ///< linear progress of the colour blend, 0…1
    qreal pulse = 0;   ///< 0…1 over the pulse's cycle
    qreal breathe = 0; ///< 0…1 over a breath
    qreal press = 0;   ///< 0 released … 1 pressed in
    bool dark = true;
    bool still = false; ///< reduced motion
    VisualPalette palette;

    /// Inputs settled in `phase`: nothing to blend from.
    static DialInputs settledIn(ConnectionPhase phase, const VisualPalette& palette);

    friend bool operator==(const DialInputs&, const DialInputs&) = default;
};

/// The glyph in the middle of the disc.
enum class DialGlyph { power, shield, exclamation };

/// One short arc of the resting ring. Angles are in radians, measured
/// clockwise from the right on the screen (y grows downwards), so −π/2 is
/// the top.
struct RingArc {
    qreal start = 0; ///< where the arc begins; it runs clockwise for `span`
    qreal alpha = 0;
    friend bool operator==(const RingArc&, const RingArc&) = default;
};

/// The ring around a resting (off or failed) button.
struct RestingRing {
    qreal radius = 0;
    qreal width = 0;  ///< the soft circle's stroke
    QColor colour;    ///< the soft circle's colour, alpha included
    QColor arcColour; ///< the arcs' colour; each arc has its own alpha
    qreal arcSpan = 0;
    qreal arcWidth = 0;
    QList<RingArc> arcs;
    friend bool operator==(const RestingRing&, const RestingRing&) = default;
};

/// A stroked circle: the ripples and the rim.
struct StrokedCircle {
    qreal radius = 0;
    qreal width = 0;
    QColor colour; ///< alpha included
    friend bool operator==(const StrokedCircle&, const StrokedCircle&) = default;
};

/// The turning arc of the working phases.
struct DialArc {
    qreal radius = 0;
    qreal width = 0;
    QColor colour;
    qreal start = 0; ///< radians, clockwise from the right
    qreal sweep = 0;
    friend bool operator==(const DialArc&, const DialArc&) = default;
};

/// A gradient stop: position 0…1 and colour.
struct GradientStop {
    qreal at = 0;
    QColor colour;
    friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

/// A filled circle with a radial gradient. The gradient's centre is an
/// offset from the circle's centre, in pixels.
struct GradientDisc {
    qreal radius = 0;
    QPointF gradientCentre;
    qreal gradientRadius = 0;
    QList<GradientStop> stops;
    friend bool operator==(const GradientDisc&, const GradientDisc&) = default;
};

/// One frame of the connect button, in pixels around its centre, in the
/// order it is painted.
struct DialDrawing {
    qreal size = 0;                  ///< the button's width
    qreal radius = 0;                ///< r, the disc's resting radius
    std::optional<RestingRing> ring; ///< off and failed
    QList<StrokedCircle> ripples;    ///< connected and working, unless still
    std::optional<DialArc> dial;     ///< working phases
    GradientDisc halo;               ///< the glow behind the disc
    GradientDisc disc;
    StrokedCircle rim;
    DialGlyph glyph = DialGlyph::power;
    QColor glyphColour;
    qreal glyphSize = 0;

    /// How far from the centre anything is drawn: a canvas of twice this
    /// (plus a pixel) holds the whole drawing.
    static qreal reachFor(qreal size);

    friend bool operator==(const DialDrawing&, const DialDrawing&) = default;
};

/// The frame of a button `size` wide for `inputs`.
DialDrawing drawDial(const DialInputs& inputs, qreal size);

/// The ligature name of `glyph` in the kit's icon font.
const char* glyphIconName(DialGlyph glyph);

} // namespace pelmora
