/*
 * Computes one backdrop frame as up to three soft gradient blobs. The previous look is blended
 * toward the current phase's look by the eased settle value, and each blob circles a fixed anchor
 * by the drift angle; the result depends only on the inputs and the size.
 */
#include "features/connection/visuals/backdrop_drawing.h"

#include "features/connection/visuals/visual_curves.h"

#include <cmath>
#include <numbers>

namespace pelmora {
namespace {

using namespace visual_curves;

/// A blob of `colour` at `weight` times the colour's own alpha, or none
/// when that is nothing.
void addBlob(QList<BackdropBlob>& blobs, QPointF centre, qreal radius, const QColor& colour,
             qreal weight) {
    const qreal alpha = colour.alphaF() * weight;
    // A weight or colour alpha of 0 gives no blob, so a backdrop strength of 0 leaves the list
    // empty.
    if (alpha <= 0)
        return;
    blobs.append({centre,
                  radius,
                  {{0, withAlpha(colour, alpha)},
                   {0.45, withAlpha(colour, alpha * 0.35)},
                   {1, withAlpha(colour, 0)}}});
}

} // namespace

BackdropInputs BackdropInputs::settledIn(ConnectionPhase phase, const VisualPalette& palette) {
    BackdropInputs inputs;
    inputs.phase = phase;
    inputs.palette = palette;
    // from is the phase's own look, so the blend runs between equal looks and shows no transition.
    inputs.from = lookOf(phase, palette);
    return inputs;
}

BackdropDrawing drawBackdrop(const BackdropInputs& in, const QSizeF& size) {
    const PhaseLook look =
        PhaseLook::mix(in.from, lookOf(in.phase, in.palette), emphasized(in.settle));
    const qreal w = size.width();
    const qreal h = size.height();
    // Drift 0…1 is one full turn; the second and third blobs turn at 0.7 and 1.3 times that rate.
    const qreal theta = in.still ? 0 : 2 * std::numbers::pi * in.drift;
    const qreal strength = look.backdropStrength;

    BackdropDrawing d;
    d.size = size;
    // Example: 800×600 at theta 0 puts the first centre at (414, 180) with radius 736.
    addBlob(d.blobs, QPointF(0.5 * w + 14 * std::cos(theta), 0.3 * h + 10 * std::sin(theta)),
            0.92 * w, look.backdrop, 0.2 * strength);
    addBlob(d.blobs,
            QPointF(0.06 * w + 18 * std::sin(0.7 * theta), 0.06 * h + 12 * std::cos(0.7 * theta)),
            0.74 * w, look.backdrop, 0.11 * strength);
    addBlob(d.blobs,
            QPointF(0.96 * w + 16 * std::cos(1.3 * theta), 0.72 * h + 14 * std::sin(1.3 * theta)),
            0.8 * w, in.palette.info, 0.06 * strength);
    return d;
}

} // namespace pelmora
