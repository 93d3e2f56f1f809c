#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace pelmora::qml {

/// The monotonic time the connection visuals run on, in milliseconds. It
/// follows real time unless frozen: a frozen clock moves only when
/// advance() is called, so tests and pictures see exact frames. QML reads
/// it as the singleton `VisualsClock`; each engine has its own.
class VisualsClock : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool frozen READ isFrozen NOTIFY frozenChanged)
public:
    /// No default argument: QML would otherwise build the singleton itself
    /// and never ask `create`.
    explicit VisualsClock(QObject* parent);

    /// The clock of `engine`, made on first use; a process-wide one for no
    /// engine.
    static VisualsClock& of(QQmlEngine* engine);
    static VisualsClock* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    /// Milliseconds on this clock; never goes back.
    qint64 now() const;
    bool isFrozen() const { return m_frozen; }

    /// Stops following real time.
    Q_INVOKABLE void freeze();
    /// Follows real time again from where the clock stands.
    Q_INVOKABLE void thaw();
    /// Moves a frozen clock `ms` forward; the drawings take the new time at
    /// once.
    Q_INVOKABLE void advance(int ms);

Q_SIGNALS:
    void frozenChanged();
    /// The frozen clock moved.
    void advanced();

private:
    QElapsedTimer m_real;
    qint64 m_shift = 0;
    qint64 m_stopped = 0;
    bool m_frozen = false;
};

} // namespace pelmora::qml
