#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace pelmora {

/// The time the kit's timers (KitTimer) run on. It follows real time
/// unless frozen: a frozen clock moves only when advance() is called, so a
/// test can let six seconds pass at once. QML reads it as the singleton
/// `KitClock`; each engine has its own.
class KitClock : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool frozen READ isFrozen NOTIFY frozenChanged)
public:
    /// No default argument: QML would otherwise build the singleton itself
    /// and never ask `create`.
    explicit KitClock(QObject* parent);

    /// The clock of `engine`, made on first use; a process-wide one for
    /// no engine.
    static KitClock& of(QQmlEngine* engine);
    static KitClock* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    /// Milliseconds on this clock; never goes back.
    qint64 now() const;
    bool isFrozen() const { return m_frozen; }

    /// Test hook: stops following real time.
    Q_INVOKABLE void freeze();
    /// Follows real time again from where the clock stands.
    Q_INVOKABLE void thaw();
    /// Test hook: moves a frozen clock `ms` forward; the timers that fall
    /// due fire.
    Q_INVOKABLE void advance(int ms);

Q_SIGNALS:
    void frozenChanged();
    /// The frozen clock moved.
    void advanced();

private:
    QElapsedTimer m_real;
    qint64 m_shift = 0;   ///< added to real time while not frozen
    qint64 m_stopped = 0; ///< the time while frozen
    bool m_frozen = false;
};

/// A one-shot timer on the engine's KitClock: `restart()` arms it for
/// `interval` ms from now, `stop()` disarms it, and `triggered` fires when
/// the time has passed (at once on a frozen clock when advance() reaches it).
class KitTimer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
public:
    explicit KitTimer(QObject* parent = nullptr);

    int interval() const { return m_interval; }
    void setInterval(int ms);
    bool isRunning() const { return m_running; }

    Q_INVOKABLE void restart();
    Q_INVOKABLE void stop();

Q_SIGNALS:
    void intervalChanged();
    void runningChanged();
    void triggered();

private:
    KitClock& clock();
    void arm();
    void fireIfDue();
    void setRunning(bool running);

    KitClock* m_clock = nullptr;
    QTimer m_wait;
    qint64 m_deadline = 0;
    int m_interval = 1000;
    bool m_running = false;
};

} // namespace pelmora
