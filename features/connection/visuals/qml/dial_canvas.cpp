#include "features/connection/visuals/qml/dial_canvas.h"

#include "features/connection/visuals/visual_curves.h"
#include "features/connection/visuals/visual_painters.h"

#include <QPainter>
#include <cmath>

namespace pelmora::qml {
namespace {

/// The phase an integer from QML stands for; anything unknown reads `off`.
ConnectionPhase phaseOf(int value) {
    if (value < int(ConnectionPhase::off) || value > int(ConnectionPhase::failed))
        return ConnectionPhase::off;
    return ConnectionPhase(value);
}

} // namespace

DialCanvas::DialCanvas(QQuickItem* parent)
    : AnimatedPaintedItem(parent) {
    m_from = lookOf(m_phase, m_palette);
    updateImplicitSize();
}

void DialCanvas::componentComplete() {
    // The first phase and stillness are where the drawing starts: nothing
    // to blend from and no settle to run.
    const qint64 time = now();
    m_clocks = DialClocks(time, m_phase, m_still);
    m_clocks.setPressed(m_pressed, time);
    m_from = lookOf(m_phase, m_palette);
    AnimatedPaintedItem::componentComplete();
}

void DialCanvas::setPhase(int value) {
    const ConnectionPhase phase = phaseOf(value);
    if (phase == m_phase)
        return;
    if (isComponentComplete()) {
        const qint64 time = now();
        // A change during a settle blends on from what is shown now.
        const DialInputs shown = inputsAt(time);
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

void DialCanvas::setPressed(bool pressed) {
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    if (isComponentComplete())
        m_clocks.setPressed(pressed, now());
    Q_EMIT pressedChanged();
    refresh();
}

void DialCanvas::setStillness(bool still) {
    if (still == m_still)
        return;
    m_still = still;
    if (isComponentComplete())
        m_clocks.setStill(still, now());
    Q_EMIT stillnessChanged();
    refresh();
}

void DialCanvas::setDark(bool dark) {
    if (dark == m_dark)
        return;
    m_dark = dark;
    Q_EMIT darkChanged();
    refresh();
}

void DialCanvas::setButtonSize(qreal size) {
    if (qFuzzyCompare(size, m_buttonSize) || size < 0)
        return;
    m_buttonSize = size;
    updateImplicitSize();
    Q_EMIT buttonSizeChanged();
    refresh();
}

void DialCanvas::setColour(QColor VisualPalette::*role, const QColor& colour) {
    if (m_palette.*role == colour)
        return;
    const bool settled = inputsAt(isComponentComplete() ? now() : 0).settle >= 1;
    m_palette.*role = colour;
    // A settled drawing has nothing to blend from; keep it so, or a change
    // of theme would later blend from the old palette.
    if (settled)
        m_from = lookOf(m_phase, m_palette);
    Q_EMIT paletteChanged();
    refresh();
}

void DialCanvas::updateImplicitSize() {
    const qreal side = 2 * DialDrawing::reachFor(m_buttonSize);
    setImplicitSize(side, side);
}

DialInputs DialCanvas::inputsAt(qint64 now) const {
    const DialClocks::Values v = m_clocks.valuesAt(now);
    DialInputs in;
    in.phase = m_phase;
    in.from = m_from;
    in.settle = v.settle;
    in.pulse = v.pulse;
    in.breathe = v.breathe;
    in.press = v.press;
    in.dark = m_dark;
    in.still = m_still;
    in.palette = m_palette;
    return in;
}

bool DialCanvas::recompute(qint64 now) {
    DialDrawing next = drawDial(inputsAt(now), m_buttonSize);
    if (next == m_drawing)
        return false;
    const bool glyphMoved =
        next.glyph != m_drawing.glyph || next.glyphColour != m_drawing.glyphColour;
    m_drawing = std::move(next);
    if (glyphMoved)
        Q_EMIT glyphChanged();
    return true;
}

bool DialCanvas::movingAt(qint64 now) const {
    return m_clocks.movingAt(now);
}

QString DialCanvas::glyph() const {
    return QString::fromLatin1(glyphIconName(m_drawing.glyph));
}

void DialCanvas::paint(QPainter* painter) {
    paintDial(*painter, m_drawing, boundingRect().center());
}

} // namespace pelmora::qml
