/*
 * Tracks the dial's and the backdrop's inputs over time on top of their clocks, and samples them
 * at a given millisecond for drawing. Each timeline keeps the look it blends from. When the phase
 * changes, that look becomes whatever was on screen at that moment, and the clocks then take the
 * new phase.
 */
#include "features/connection/visuals/visual_timelines.h"

#include "features/connection/visuals/visual_curves.h"

namespace pelmora {
namespace {

/// The look shown `settle` of the way from `from` to the look of `phase`.
PhaseLook shownLook(const PhaseLook& from, ConnectionPhase phase, const VisualPalette& palette,
                    qreal settle) {
    // Blends by the emphasized curve of settle, not linearly, so the look taken here matches the
    // weighting of the look being shown.
    return PhaseLook::mix(from, lookOf(phase, palette), visual_curves::emphasized(settle));
}

} // namespace

DialTimeline::DialTimeline(qint64 now, ConnectionPhase phase, bool still,
                           const VisualPalette& palette)
    : m_clocks(now, phase, still)
    , m_palette(palette)
    , m_from(lookOf(phase, palette)) {}

void DialTimeline::setPhase(ConnectionPhase phase, qint64 now) {
    if (phase == m_clocks.phase())
        return;
    // This must run before m_clocks.setPhase, because it needs the old phase and the settle
    // reached in it. For example, a change at settle 0.3 keeps emphasized(0.3) of the way towards
    // the old phase's look.
    m_from = shownLook(m_from, m_clocks.phase(), m_palette, m_clocks.valuesAt(now).settle);
    m_clocks.setPhase(phase, now);
}

void DialTimeline::setStill(bool still, qint64 now) {
    m_clocks.setStill(still, now);
}

void DialTimeline::setPressed(bool pressed, qint64 now) {
    m_clocks.setPressed(pressed, now);
}

void DialTimeline::setPalette(const VisualPalette& palette, qint64 now) {
    // A settled drawing keeps nothing to blend from, or a change of theme
    // would later blend from the old palette.
    if (m_clocks.valuesAt(now).settle >= 1)
        m_from = lookOf(m_clocks.phase(), palette);
    m_palette = palette;
}

DialInputs DialTimeline::inputsAt(qint64 now) const {
    // The clocks are sampled once, so settle, pulse, breathe and press all come from the same
    // moment.
    const DialClocks::Values v = m_clocks.valuesAt(now);
    DialInputs in;
    in.phase = m_clocks.phase();
    in.from = m_from;
    in.settle = v.settle;
    in.pulse = v.pulse;
    in.breathe = v.breathe;
    in.press = v.press;
    in.dark = m_dark;
    in.still = m_clocks.isStill();
    in.palette = m_palette;
    return in;
}

BackdropTimeline::BackdropTimeline(qint64 now, ConnectionPhase phase, bool still,
                                   const VisualPalette& palette)
    : m_clocks(now, phase, still)
    , m_palette(palette)
    , m_from(lookOf(phase, palette))
    , m_still(still) {}

void BackdropTimeline::setPhase(ConnectionPhase phase, qint64 now) {
    if (phase == m_clocks.phase())
        return;
    m_from = shownLook(m_from, m_clocks.phase(), m_palette, m_clocks.valuesAt(now).settle);
    m_clocks.setPhase(phase, now);
}

void BackdropTimeline::setStill(bool still, qint64 now) {
    m_still = still;
    m_clocks.setStill(still, now);
}

void BackdropTimeline::setPalette(const VisualPalette& palette, qint64 now) {
    // Same rule as the dial: only a settled backdrop has its blend-from look rebuilt in the new
    // palette.
    if (m_clocks.valuesAt(now).settle >= 1)
        m_from = lookOf(m_clocks.phase(), palette);
    m_palette = palette;
}

BackdropInputs BackdropTimeline::inputsAt(qint64 now) const {
    const BackdropClocks::Values v = m_clocks.valuesAt(now);
    BackdropInputs in;
    in.phase = m_clocks.phase();
    in.from = m_from;
    in.settle = v.settle;
    in.drift = v.drift;
    // Stillness is read from the copy kept here, which setStill updates along with the clocks.
    in.still = m_still;
    in.palette = m_palette;
    return in;
}

} // namespace pelmora
