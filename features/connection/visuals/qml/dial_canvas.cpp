/*
 * A QML item for the connect button. Phase, pressed, stillness, dark, button size and palette
 * colours flow into a DialTimeline, and drawDial turns the timeline's inputs into a DialDrawing.
 * Setters store the value, forward it to the timeline once the component is complete, emit, and
 * refresh. The button size also sets the implicit size to a canvas large enough for the outer
 * ripple. The glyph name is exposed to QML and signalled only when the glyph or its colour
 * changes.
 */
#include "features/connection/visuals/qml/dial_canvas.h"

#include "features/connection/visuals/visual_painters.h"
#include "features/connection/visuals/working_phase.h"

#include <QPainter>
#include <cmath>

namespace pelmora::qml {

DialCanvas::DialCanvas(QQuickItem* parent)
    : AnimatedPaintedItem(parent) {
    // This gives the item an implicit size from the default button size before QML sets any.
    updateImplicitSize();
}

void DialCanvas::componentComplete() {
    // The first phase and stillness are where the drawing starts: nothing
    // to blend from and no settle to run.
    const qint64 time = now();
    m_timeline = DialTimeline(time, m_phase, m_still, m_palette);
    // The timeline's constructor takes no press state, so it is handed over at the same time.
    m_timeline.setPressed(m_pressed, time);
    m_timeline.setDark(m_dark);
    AnimatedPaintedItem::componentComplete();
}

void DialCanvas::setPhase(int value) {
    const ConnectionPhase phase = phaseFromQml(value);
    if (phase == m_phase)
        return;
    m_phase = phase;
    if (isComponentComplete())
        m_timeline.setPhase(phase, now());
    Q_EMIT phaseChanged();
    refresh();
}

void DialCanvas::setPressed(bool pressed) {
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    if (isComponentComplete())
        m_timeline.setPressed(pressed, now());
    Q_EMIT pressedChanged();
    refresh();
}

void DialCanvas::setStillness(bool still) {
    if (still == m_still)
        return;
    m_still = still;
    if (isComponentComplete())
        m_timeline.setStill(still, now());
    Q_EMIT stillnessChanged();
    refresh();
}

void DialCanvas::setDark(bool dark) {
    if (dark == m_dark)
        return;
    m_dark = dark;
    // Dark takes no time and carries no blend, so it goes to the timeline even before completion.
    m_timeline.setDark(dark);
    Q_EMIT darkChanged();
    refresh();
}

void DialCanvas::setButtonSize(qreal size) {
    // Negative sizes and sizes equal to the current one are ignored.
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
    m_palette.*role = colour;
    if (isComponentComplete())
        m_timeline.setPalette(m_palette, now());
    Q_EMIT paletteChanged();
    refresh();
}

void DialCanvas::updateImplicitSize() {
    // Whole and even, so that centred on the button it sits on whole pixels.
    const qreal side = 2 * std::ceil(DialDrawing::reachFor(m_buttonSize));
    setImplicitSize(side, side);
}

bool DialCanvas::recompute(qint64 now) {
    DialDrawing next = drawDial(m_timeline.inputsAt(now), m_buttonSize);
    if (next == m_drawing)
        return false;
    const bool glyphMoved =
        next.glyph != m_drawing.glyph || next.glyphColour != m_drawing.glyphColour;
    m_drawing = std::move(next);
    // Emitted after the drawing is stored, so glyph() already returns the new name.
    if (glyphMoved)
        Q_EMIT glyphChanged();
    return true;
}

bool DialCanvas::movingAt(qint64 now) const {
    return m_timeline.movingAt(now);
}

QString DialCanvas::glyph() const {
    return QString::fromLatin1(glyphIconName(m_drawing.glyph));
}

void DialCanvas::paint(QPainter* painter) {
    // The drawing is in pixels around the centre, so it is placed at the item's centre.
    paintDial(*painter, m_drawing, boundingRect().center());
}

} // namespace pelmora::qml
