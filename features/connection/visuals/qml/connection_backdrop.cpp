/*
 * A QML item that feeds its phase, stillness and three palette colours into a BackdropTimeline. It
 * recomputes a BackdropDrawing with drawBackdrop and paints it with paintBackdrop. Each setter
 * ignores an unchanged value and forwards a change to the timeline only once the component is
 * complete. Before that, componentComplete builds the timeline from the stored values, so values
 * set during creation start settled.
 */
#include "features/connection/visuals/qml/connection_backdrop.h"

#include "features/connection/visuals/visual_painters.h"
#include "features/connection/visuals/working_phase.h"

#include <QPainter>

namespace pelmora::qml {

ConnectionBackdrop::ConnectionBackdrop(QQuickItem* parent)
    : AnimatedPaintedItem(parent) {}

void ConnectionBackdrop::componentComplete() {
    // This must precede the base call, whose refresh reads the timeline.
    m_timeline = BackdropTimeline(now(), m_phase, m_still, m_palette);
    AnimatedPaintedItem::componentComplete();
}

void ConnectionBackdrop::setPhase(int value) {
    const ConnectionPhase phase = phaseFromQml(value);
    if (phase == m_phase)
        return;
    m_phase = phase;
    if (isComponentComplete())
        m_timeline.setPhase(phase, now());
    Q_EMIT phaseChanged();
    refresh();
}

void ConnectionBackdrop::setStillness(bool still) {
    if (still == m_still)
        return;
    m_still = still;
    if (isComponentComplete())
        m_timeline.setStill(still, now());
    Q_EMIT stillnessChanged();
    refresh();
}

void ConnectionBackdrop::setColour(QColor VisualPalette::*role, const QColor& colour) {
    if (m_palette.*role == colour)
        return;
    m_palette.*role = colour;
    if (isComponentComplete())
        m_timeline.setPalette(m_palette, now());
    Q_EMIT paletteChanged();
    refresh();
}

bool ConnectionBackdrop::recompute(qint64 now) {
    // Comparing whole drawings means an unchanged frame neither repaints nor bumps the revision.
    BackdropDrawing next = drawBackdrop(m_timeline.inputsAt(now), size());
    if (next == m_drawing)
        return false;
    m_drawing = std::move(next);
    return true;
}

bool ConnectionBackdrop::movingAt(qint64 now) const {
    return m_timeline.movingAt(now);
}

void ConnectionBackdrop::paint(QPainter* painter) {
    paintBackdrop(*painter, m_drawing);
}

} // namespace pelmora::qml
