#pragma once

#include "features/connection/visuals/connection_clocks.h"

#include <QObject>
#include <QTimer>

class QQmlEngine;
#include <QtQml/qqmlregistration.h>

namespace pelmora::qml {

class VisualsClock;

/// The turn of the identity strip's icon as an angle in degrees: one turn
/// per 1,400 ms while `turning`; when it clears the turn in progress ends
/// with an ease-in and the angle rests at 0 (upright). Under `stillness`
/// the icon still turns (it tells that work is under way) but stops upright
/// at once. Ticks only while the angle moves.
class PhaseTurn : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool turning READ turning WRITE setTurning NOTIFY turningChanged)
    Q_PROPERTY(bool stillness READ stillness WRITE setStillness NOTIFY stillnessChanged)
    Q_PROPERTY(qreal angle READ angle NOTIFY angleChanged)
    Q_PROPERTY(bool animating READ isAnimating NOTIFY animatingChanged)
public:
    explicit PhaseTurn(QObject* parent = nullptr);

    bool turning() const { return m_turning; }
    void setTurning(bool turning);
    bool stillness() const { return m_still; }
    void setStillness(bool still);
    qreal angle() const { return m_angle; }
    bool isAnimating() const { return m_animating; }

Q_SIGNALS:
    void turningChanged();
    void stillnessChanged();
    void angleChanged();
    void animatingChanged();

private:
    VisualsClock& clock();
    void refresh();

    VisualsClock* m_clock = nullptr;
    QQmlEngine* m_clockEngine = nullptr;
    TurnClock m_turn;
    QTimer m_frames;
    bool m_turning = false;
    bool m_still = false;
    qreal m_angle = 0;
    bool m_animating = false;
};

} // namespace pelmora::qml
