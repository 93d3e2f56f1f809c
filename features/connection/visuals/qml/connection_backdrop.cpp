#include "features/connection/visuals/qml/connection_backdrop.h"

#include "features/connection/visuals/visual_curves.h"
#include "features/connection/visuals/visual_painters.h"

#include <QPainter>

namespace pelmora::qml {
namespace {

ConnectionPhase phaseOf(int value) {
    if (value < int(ConnectionPhase::off) || value > int(ConnectionPhase::failed))
        return ConnectionPhase::off;
    return ConnectionPhase(value);
}

} // namespace

ConnectionBackdrop::ConnectionBackdrop(QQuickItem* parent)
    : AnimatedPaintedItem(parent) {
    m_from = lookOf(m_phase, m_palette);
}

void ConnectionBackdrop::componentComplete() {
    m_clocks = BackdropClocks(now(), m_phase, m_still);
    m_from = lookOf(m_phase, m_palette);
    AnimatedPaintedItem::componentComplete();
}

void ConnectionBackdrop::setPhase(int value) {
    const ConnectionPhase phase = phaseOf(value);
    if (phase == m_phase)
        return;
    if (isComponentComplete()) {
        const qint64 time = now();
        const BackdropInputs shown = inputsAt(time);
        m_from = PhaseLook::mix(shown.from, lookOf(m_phase, m_palette),
                                visual_curves::emphasized(shown.settle));
        m_phase = phase;
        m_clocks.setPhase(phase, time);
    } else {
        m_phase = phase;
    }
    Q_EMIT phaseChanged();
    refresh();
}

void ConnectionBackdrop::setStillness(bool still) {
    if (still == m_still)
        return;
    m_still = still;
    if (isComponentComplete())
        m_clocks.setStill(still, now());
    Q_EMIT stillnessChanged();
    refresh();
}

void ConnectionBackdrop::setColour(QColor VisualPalette::*role, const QColor& colour) {
    if (m_palette.*role == colour)
        return;
    const bool settled = inputsAt(isComponentComplete() ? now() : 0).settle >= 1;
    m_palette.*role = colour;
    if (settled)
        m_from = lookOf(m_phase, m_palette);
    Q_EMIT paletteChanged();
    refresh();
}

BackdropInputs ConnectionBackdrop::inputsAt(qint64 now) const {
    const BackdropClocks::Values v = m_clocks.valuesAt(now);
    BackdropInputs in;
    in.phase = m_phase;
    in.from = m_from;
    in.settle = v.settle;
    in.drift = v.drift;
    in.still = m_still;
    in.palette = m_palette;
    return in;
}

bool ConnectionBackdrop::recompute(qint64 now) {
    BackdropDrawing next = drawBackdrop(inputsAt(now), size());
    if (next == m_drawing)
        return false;
    m_drawing = std::move(next);
    return true;
}

bool ConnectionBackdrop::movingAt(qint64 now) const {
    return m_clocks.movingAt(now);
}

void ConnectionBackdrop::paint(QPainter* painter) {
    paintBackdrop(*painter, m_drawing);
}

} // namespace pelmora::qml
