/*
 * Turns the inputs of one frame into a DialDrawing, which is plain data of radii, colours,
 * gradient stops and a glyph in pixels around the button's centre, for a painter to draw. drawDial
 * first zeroes the clock values that stillness silences. It then blends the `from` look into the
 * current phase's look by the eased settle and fills each layer. The resting ring appears only in
 * off and failed, the ripples only in the working phases and connected when not still, and the
 * dial arc only in the working phases. The halo, disc, rim and glyph are always drawn.
 */
#include "features/connection/visuals/dial_drawing.h"

#include "features/connection/visuals/visual_curves.h"
#include "features/connection/visuals/working_phase.h"

#include <cmath>
#include <numbers>

namespace pelmora {
namespace {

using namespace visual_curves;
constexpr qreal kPi = std::numbers::pi;

// r is this fraction of the button's width: a 200-pixel button has r = 64.
constexpr qreal kRadiusOfSize = 0.32;
constexpr int kArcCount = 36;
constexpr qreal kArcSpan = 0.1082;
constexpr int kRippleCount = 3;
constexpr qreal kRippleReach = 2.1; ///< the outer ripple's radius, in r

/// The swell of a breath: 0 at its ends, 1 in its middle.
qreal swell(qreal breathe) {
    // Maps 0 and 1 to 0, 0.25 to 0.5 and 0.5 to 1, so the swell is continuous where the breath
    // wraps.
    return (1 - std::cos(2 * kPi * breathe)) / 2;
}

RestingRing restingRing(qreal r, qreal b, bool dark, const QColor& ink) {
    const qreal c = dark ? 0.05 : 0.08;
    const qreal m = dark ? 0.28 : 0.46;
    const qreal l = dark ? 0.10 : 0.18;
    RestingRing ring;
    ring.radius = r * (1.4 + 0.05 * b);
    ring.width = 10 + 6 * b;
    ring.colour = withAlpha(ink, c * (1 + b));
    ring.arcColour = withAlpha(ink, 1);
    ring.arcSpan = kArcSpan;
    ring.arcWidth = dark ? 2.0 : 2.4;
    const qreal spacing = 2 * kPi / kArcCount;
    // Three spacings per breath: after a whole breath every arc stands
    // where a neighbour stood, so the wrap of the breath is seamless.
    const qreal turn = 3 * spacing * b;
    ring.arcs.reserve(kArcCount);
    for (int i = 0; i < kArcCount; ++i) {
        const qreal angle = i * spacing + turn;
        // cos(angle − 3π/2) is 1 at 3π/2, which is −π/2 (the top), and −1 at the bottom. The arc's
        // alpha therefore runs from l at the bottom up to m·(0.7 + 0.3b) + l at the top. For
        // example, dark with b = 0 gives 0.10 at the bottom and 0.296 at the top.
        const qreal towardsTop = (std::cos(angle - 3 * kPi / 2) + 1) / 2;
        // The start is half a span before the angle, so each arc is centred on its own angle.
        ring.arcs.append({angle - kArcSpan / 2, towardsTop * m * (0.7 + 0.3 * b) + l});
    }
    return ring;
}

QList<StrokedCircle> ripples(qreal r, qreal pulse, const QColor& colour) {
    QList<StrokedCircle> result;
    result.reserve(kRippleCount);
    for (int i = 0; i < kRippleCount; ++i) {
        // Each ripple lags the previous one by a third of a cycle: at pulse 0.5, t is 0.5, 0.833
        // and 0.167.
        const qreal t = std::fmod(qreal(i) / kRippleCount + pulse, 1.0);
        const qreal e = easeOutSine(t);
        // As t grows the radius goes from 1.05r to 2.1r (the reach), the stroke thins from 2 to
        // 0.8, and the alpha falls quadratically to 0.
        result.append(
            {(1.05 + 1.05 * e) * r, 2 - 1.2 * e, withAlpha(colour, 0.42 * (1 - t) * (1 - t))});
    }
    return result;
}

} // namespace

DialInputs DialInputs::settledIn(ConnectionPhase phase, const VisualPalette& palette) {
    DialInputs inputs;
    inputs.phase = phase;
    inputs.palette = palette;
    // `from` equals the phase's own look, so the blend shows that look whatever the settle reads.
    inputs.from = lookOf(phase, palette);
    return inputs;
}

qreal DialDrawing::reachFor(qreal size) {
    // For example, size 200 gives 2.1 × 64 + 1 = 135.4.
    return kRippleReach * kRadiusOfSize * size + 1;
}

DialDrawing drawDial(const DialInputs& in, qreal size) {
    const bool working = isWorkingPhase(in.phase);
    const bool resting = in.phase == ConnectionPhase::off || in.phase == ConnectionPhase::failed;
    // Decoration stands still under reduced motion; the working phases
    // keep their pulse because it says that work is under way.
    const qreal pulse = in.still && !working ? 0 : in.pulse;
    const qreal b = in.still && !working ? 0 : swell(in.breathe);
    // Press is zeroed under stillness in every phase, the working ones included.
    const qreal press = in.still ? 0 : in.press;
    const PhaseLook look =
        PhaseLook::mix(in.from, lookOf(in.phase, in.palette), emphasized(in.settle));

    DialDrawing d;
    d.size = size;
    const qreal r = kRadiusOfSize * size;
    d.radius = r;
    if (resting)
        d.ring = restingRing(r, b, in.dark, in.palette.accentInk);
    if ((working || in.phase == ConnectionPhase::connected) && !in.still)
        d.ripples = ripples(r, pulse, look.button);
    if (working)
        d.dial = DialArc{1.24 * r, 3, withAlpha(look.button, 0.85), 2 * kPi * pulse - kPi / 2,
                         0.42 * kPi};

    // Connected with b = 0 gives an alpha of 0.26. Off at full swell gives 0.35 × 1.35 × 0.26 ≈
    // 0.123.
    const QColor glow = withAlpha(look.button, look.haloStrength * (1 + 0.35 * b) * 0.26);
    d.halo = {1.9 * r, QPointF(0, 0), 1.9 * r, {{0, glow}, {1, withAlpha(glow, 0)}}};

    // Fully pressed, the disc shrinks by 4.5 %: r 64 becomes 61.12.
    const qreal discRadius = (1 - 0.045 * press) * r;
    d.disc = {
        discRadius,
        QPointF(-0.35 * discRadius, -0.42 * discRadius),
        1.1 * discRadius,
        {{0, lightened(look.button, 0.14)}, {0.55, look.button}, {1, darkened(look.button, 0.16)}}};

    d.rim = {r, 1.5, in.dark ? withAlpha(Qt::white, 0.10) : withAlpha(Qt::black, 0.08)};

    switch (in.phase) {
    case ConnectionPhase::connected:
        d.glyph = DialGlyph::shield;
        d.glyphColour = in.palette.onAccent;
        break;
    case ConnectionPhase::failed:
        d.glyph = DialGlyph::exclamation;
        d.glyphColour = in.palette.ink;
        break;
    default:
        d.glyph = DialGlyph::power;
        d.glyphColour = in.palette.ink;
        break;
    }
    d.glyphSize = 0.24 * size;
    return d;
}

const char* glyphIconName(DialGlyph glyph) {
    switch (glyph) {
    case DialGlyph::shield:
        return "shield";
    case DialGlyph::exclamation:
        return "priority_high";
    case DialGlyph::power:
        break;
    }
    // Power returns here, as does any value the switch does not name.
    return "power_settings_new";
}

} // namespace pelmora
