/*
 * Decides how each connection phase colours the connect button and the backdrop, and how two such
 * looks blend. lookOf builds a PhaseLook from the palette, with the four working phases sharing
 * one look after the switch. PhaseLook::mix interpolates between looks during a settle.
 */
#include "features/connection/visuals/phase_look.h"

#include "features/connection/visuals/visual_curves.h"

namespace pelmora {
namespace {

/// The backdrop's green is the brand's in both themes.
constexpr QRgb kBrandGreen = 0xFF53FC18;

} // namespace

// t is not clamped. Halfway from off (halo 0.35) to connected (1.0) the halo strength is 0.675.
PhaseLook PhaseLook::mix(const PhaseLook& from, const PhaseLook& to, qreal t) {
    return {visual_curves::mix(from.button, to.button, t),
            visual_curves::mix(from.backdrop, to.backdrop, t),
            from.haloStrength + (to.haloStrength - from.haloStrength) * t,
            from.backdropStrength + (to.backdropStrength - from.backdropStrength) * t};
}

PhaseLook lookOf(ConnectionPhase phase, const VisualPalette& palette) {
    const QColor green = QColor::fromRgba(kBrandGreen);
    switch (phase) {
    case ConnectionPhase::connected:
        return {palette.accent, green, 1.0, 1.0};
    case ConnectionPhase::failed:
        return {palette.danger, palette.danger, 0.7, 0.7};
    case ConnectionPhase::off:
        // The off disc is the surface moved 18 % towards an opaque muted ink.
        return {visual_curves::mix(palette.surface, visual_curves::withAlpha(palette.inkMuted, 1),
                                   0.18),
                palette.inkMuted, 0.35, 0.28};
    case ConnectionPhase::enrolling:
    case ConnectionPhase::awaitingPermission:
    case ConnectionPhase::starting:
    case ConnectionPhase::stopping:
        break;
    }
    // The working phases break out of the switch to reach this look.
    return {visual_curves::withAlpha(palette.accent, 0.65), green, 0.6, 0.6};
}

} // namespace pelmora
