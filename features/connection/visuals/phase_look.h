#pragma once

#include "features/connection/connection_phase.h"

#include <QColor>

namespace pelmora {

/// The palette colours the connection visuals draw with, handed in by the
/// screen from the theme in force (the visuals hold no theme of their own).
/// The defaults are the dark palette's.
struct VisualPalette {
    QColor accent{0xFF53FC18u};    ///< the theme's primary, the brand green as a fill
    QColor onAccent{0xFF071000u};  ///< the glyph on the connected disc
    QColor accentInk{0xFF53FC18u}; ///< the resting ring
    QColor ink{0xFFFFFFFFu};       ///< the glyph on every other disc
    QColor inkMuted{0xFF6B6E73u};  ///< the off disc and the off backdrop
    QColor surface{0xFF141517u};   ///< what the off disc is laid over
    QColor danger{0xFFEF4444u};    ///< failed: the disc and the backdrop
    QColor info{0xFF3B82F6u};      ///< the third backdrop blob

    friend bool operator==(const VisualPalette&, const VisualPalette&) = default;
};

/// How a phase colours the connect button and the backdrop.
struct PhaseLook {
    QColor button;          ///< the disc, the halo, the ripples and the dial
    QColor backdrop;        ///< the first two backdrop blobs
    qreal haloStrength = 0; ///< the halo's weight
    qreal backdropStrength = 0;

    /// `t` of the way from `from` to `to`: colours channel by channel,
    /// strengths linearly.
    static PhaseLook mix(const PhaseLook& from, const PhaseLook& to, qreal t);

    friend bool operator==(const PhaseLook&, const PhaseLook&) = default;
};

/// The look of `phase` in `palette`: connected in the brand green at full
/// strength, failed in `danger`, off in muted ink, the working phases in the
/// brand green at 65 %.
PhaseLook lookOf(ConnectionPhase phase, const VisualPalette& palette);

} // namespace pelmora
