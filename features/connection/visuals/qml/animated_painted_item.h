#pragma once

#include <QQuickPaintedItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

namespace pelmora::qml {

class VisualsClock;

/// A painted item whose drawing is a function of its inputs and of time on
/// the engine's VisualsClock. Each is its own texture, so a repaint touches
/// nothing else on screen. After every change of an input and on every
/// frame tick the subclass recomputes its drawing; only a drawing that
/// differs from the last one is painted (`revision` counts those), and the
/// frame timer runs only while a clock the drawing reads still moves
/// (`animating`). On a frozen clock frames follow advance() instead.
class AnimatedPaintedItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool animating READ isAnimating NOTIFY animatingChanged)
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
public:
    explicit AnimatedPaintedItem(QQuickItem* parent = nullptr);

    bool isAnimating() const { return m_animating; }
    /// How many distinct drawings this item has asked to paint.
    int revision() const { return m_revision; }

Q_SIGNALS:
    void animatingChanged();
    void revisionChanged();

protected:
    /// Recomputes the drawing for `now`; true when it changed.
    virtual bool recompute(qint64 now) = 0;
    /// Whether a clock the drawing reads still moves at `now`.
    virtual bool movingAt(qint64 now) const = 0;

    /// Milliseconds on the engine's VisualsClock.
    qint64 now();
    /// Recomputes, repaints on a change and starts or stops the frame
    /// timer. Inputs call it after every change; it does nothing before the
    /// item is complete (componentComplete refreshes once).
    void refresh();

    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    VisualsClock& clock();

    VisualsClock* m_clock = nullptr;
    QQmlEngine* m_clockEngine = nullptr;
    QTimer m_frames;
    bool m_animating = false;
    int m_revision = 0;
};

} // namespace pelmora::qml
