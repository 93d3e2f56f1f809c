#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace pelmora {

/// The kit's movements: their durations, their curves and the reduce-motion
/// rule. QML reads it through the singleton `Motion` (Motion.qml), whose
/// `Motion.of(ms)` every animated change of the kit and the screens takes
/// its duration through, so reduced motion makes them instantaneous; this
/// object is that singleton's source, `MotionSetting` in QML. (`of` lives in
/// QML because a binding that calls a C++ method does not see the property
/// the method reads; one that calls a QML function does, so durations follow
/// a change of stillness.)
///
/// Stillness comes from the system's own setting (set by the platform
/// layer through setSystemStillness) unless an override is in force: the
/// environment variable PELMORA_REDUCE_MOTION ("1" still, "0" moving) at
/// start, or overrideStillness() from tests and screenshots.
///
/// Curves are cubic Bézier control points in the form QML's
/// `Easing.BezierSpline` takes (`easing.bezierCurve`): each segment as two
/// control points and its end point, the last ending at (1, 1).
class Motion : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MotionSetting)
    QML_SINGLETON
    Q_PROPERTY(bool still READ isStill NOTIFY stillChanged)
    Q_PROPERTY(int small READ small CONSTANT)
    Q_PROPERTY(int pressIn READ pressIn CONSTANT)
    Q_PROPERTY(int release READ release CONSTANT)
    Q_PROPERTY(int entrance READ entrance CONSTANT)
    Q_PROPERTY(int stagger READ stagger CONSTANT)
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(int pulse READ pulse CONSTANT)
    Q_PROPERTY(QVariantList easeOut READ easeOut CONSTANT)
    Q_PROPERTY(QVariantList easeOutCubic READ easeOutCubic CONSTANT)
    Q_PROPERTY(QVariantList easeOutQuart READ easeOutQuart CONSTANT)
    Q_PROPERTY(QVariantList overshootRelease READ overshootRelease CONSTANT)
    Q_PROPERTY(QVariantList emphasized READ emphasized CONSTANT)
public:
    static constexpr int kSmallMs = 200;      ///< every small state change
    static constexpr int kPressInMs = 120;    ///< press-in of a pressable element
    static constexpr int kReleaseMs = 200;    ///< its release
    static constexpr int kEntranceMs = 320;   ///< a block's entrance; a page transition
    static constexpr int kStaggerMs = 55;     ///< between consecutive entrances
    static constexpr int kCountMs = 520;      ///< counting to a new number
    static constexpr int kPulseHalfMs = 1100; ///< half a cycle of the placeholder pulse

    /// No default argument: QML would otherwise build the singleton itself
    /// and never ask `create`.
    explicit Motion(QObject* parent);

    /// Makes `motion` the `Motion` singleton of `engine`; call before the
    /// engine loads anything. An engine given none makes its own.
    static void provide(QQmlEngine& engine, Motion& motion);
    static Motion* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    bool isStill() const;
    /// Whether the system asks applications to turn animations off.
    Q_INVOKABLE bool stillness() const { return isStill(); }
    /// Zero when still, else `duration`.
    Q_INVOKABLE int of(int duration) const { return isStill() ? 0 : duration; }

    /// The system's setting, as the platform reports it.
    void setSystemStillness(bool still);
    /// Forces stillness on or off whatever the system says; an undefined
    /// value (or none from C++) goes back to the system's setting. For tests
    /// and screenshots.
    Q_INVOKABLE void overrideStillness(const QVariant& still);
    void setOverride(std::optional<bool> still);
    /// Whether an override decides, whatever the system says.
    bool isOverridden() const { return m_override.has_value(); }

    int small() const { return kSmallMs; }
    int pressIn() const { return kPressInMs; }
    int release() const { return kReleaseMs; }
    int entrance() const { return kEntranceMs; }
    int stagger() const { return kStaggerMs; }
    int count() const { return kCountMs; }
    int pulse() const { return kPulseHalfMs; }
    static QVariantList easeOut();
    static QVariantList easeOutCubic();
    static QVariantList easeOutQuart();
    static QVariantList overshootRelease();
    static QVariantList emphasized();

Q_SIGNALS:
    void stillChanged();

private:
    void apply(bool systemStill, std::optional<bool> override);

    bool m_systemStill = false;
    std::optional<bool> m_override;
};

} // namespace pelmora
