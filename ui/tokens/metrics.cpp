/*
 * Builds the kit's two drop shadows: black, offset straight down, with an opacity chosen by
 * brightness so that dark palettes get stronger shadows.
 */
#include "ui/tokens/metrics.h"

namespace pelmora {

namespace {

// Alpha alone carries the strength, and the horizontal offset is always zero.
Shadow blackShadow(qreal opacity, qreal offsetY, qreal blur) {
    QColor black(Qt::black);
    black.setAlphaF(static_cast<float>(opacity));
    return Shadow{.color = black, .offsetX = 0, .offsetY = offsetY, .blur = blur};
}

} // namespace

Shadow Shadows::resting(Brightness brightness) {
    return blackShadow(brightness == Brightness::Dark ? 0.34 : 0.06, 6, 20);
}

Shadow Shadows::floating(Brightness brightness) {
    return blackShadow(brightness == Brightness::Dark ? 0.48 : 0.10, 14, 36);
}

} // namespace pelmora
