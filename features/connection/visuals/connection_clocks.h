#pragma once

#include "features/connection/connection_phase.h"

#include <QtGlobal>

namespace pelmora {

/// The clocks of the connection visuals. Each is a value of time: callers
/// pass the current time (milliseconds of a monotonic source) to every
/// change and every reading, so tests step time by hand and nothing here
/// owns a timer. `movingAt(now)` says whether the value still changes with
/// time; a drawing ticks only while a clock it reads moves.

/// A value running 0…1 once per `period` and starting again, which keeps
/// where it stands when stopped and goes on from there when started again.
class LoopClock {
public:
    explicit LoopClock(int periodMs)
        : m_period(periodMs) {}

    void start(qint64 now);
    void stop(qint64 now);
    /// Stops and goes back to 0.
    void reset();
    qreal valueAt(qint64 now) const;
    bool isRunning() const { return m_running; }

private:
    int m_period;
    bool m_running = false;
    qint64 m_since = 0;
    qreal m_base = 0;
};

/// The connect button's pulse: a LoopClock of 2,800 ms that, told to stop,
/// first runs on to the end of its cycle within 200 ms (easing out) and
/// then rests at 0. Started again while running out, it loops on from where
/// it stands; started from rest, it begins at 0.
class PulseClock {
public:
    static constexpr int kPeriodMs = 2800;
    static constexpr int kRunOutMs = 200;

    void start(qint64 now);
    void stop(qint64 now);
    qreal valueAt(qint64 now) const;
    bool movingAt(qint64 now) const;

private:
    enum class Mode { resting, looping, runningOut };
    Mode m_mode = Mode::resting;
    LoopClock m_loop{kPeriodMs};
    qint64 m_runOutSince = 0;
    qreal m_runOutFrom = 0;
};

/// A value travelling 0…1 in `duration` after each restart: a settle.
/// Finished (1) until first restarted.
class SettleClock {
public:
    explicit SettleClock(int durationMs)
        : m_duration(durationMs) {}

    void restart(qint64 now) { m_since = now, m_started = true; }
    /// Jumps to the end.
    void finish() { m_started = false; }
    qreal valueAt(qint64 now) const;
    bool movingAt(qint64 now) const { return valueAt(now) < 1; }

private:
    int m_duration;
    qint64 m_since = 0;
    bool m_started = false;
};

/// A value moving linearly towards its target (0 or 1) at one whole step
/// per `duration`, from wherever it stands: the press.
class RampClock {
public:
    explicit RampClock(int durationMs)
        : m_duration(durationMs) {}

    void setTarget(bool up, qint64 now);
    /// Stands at 0 at once.
    void drop();
    qreal valueAt(qint64 now) const;
    bool movingAt(qint64 now) const;

private:
    int m_duration;
    bool m_up = false;
    qint64 m_since = 0;
    qreal m_from = 0;
};

/// The clocks of the connect button and the rules that start and stop
/// them:
/// - the pulse runs in the working phases always, and when connected unless
///   still; otherwise it runs out (PulseClock);
/// - the breath runs in `off` and `failed` unless still, and otherwise
///   rests at 0;
/// - every phase change restarts the 320 ms settle (at once when still);
/// - the press moves in 120 ms, and not at all when still.
/// The values read as the drawing uses them: under reduced motion outside
/// the working phases the pulse and the breath read 0.
class DialClocks {
public:
    static constexpr int kBreatheMs = 4200;
    static constexpr int kSettleMs = 320;
    static constexpr int kPressMs = 120;

    struct Values {
        qreal pulse = 0;
        qreal breathe = 0;
        qreal press = 0;
        qreal settle = 1;
        friend bool operator==(const Values&, const Values&) = default;
    };

    /// Clocks settled in `phase`: nothing to blend from.
    explicit DialClocks(qint64 now, ConnectionPhase phase = ConnectionPhase::off,
                        bool still = false);

    void setPhase(ConnectionPhase phase, qint64 now);
    void setStill(bool still, qint64 now);
    void setPressed(bool pressed, qint64 now);

    ConnectionPhase phase() const { return m_phase; }
    bool isStill() const { return m_still; }
    Values valuesAt(qint64 now) const;
    bool movingAt(qint64 now) const;

private:
    void apply(qint64 now);

    ConnectionPhase m_phase = ConnectionPhase::off;
    bool m_still = false;
    bool m_pressed = false;
    PulseClock m_pulse;
    LoopClock m_breathe{kBreatheMs};
    SettleClock m_settle{kSettleMs};
    RampClock m_press{kPressMs};
};

/// The clocks of the backdrop: the 520 ms settle on every phase change (at
/// once when still) and the 28 s drift, which runs only while connected and
/// not still and otherwise keeps where it stands. The drift reads in steps
/// of 1/512 of its cycle (under a quarter of a pixel of the blobs' travel),
/// so a drawing that compares frames repaints about eighteen times a
/// second while only the drift moves.
class BackdropClocks {
public:
    static constexpr int kSettleMs = 520;
    static constexpr int kDriftMs = 28000;
    static constexpr int kDriftSteps = 512;

    struct Values {
        qreal settle = 1;
        qreal drift = 0;
        friend bool operator==(const Values&, const Values&) = default;
    };

    /// Clocks settled in `phase`: nothing to blend from.
    explicit BackdropClocks(qint64 now, ConnectionPhase phase = ConnectionPhase::off,
                            bool still = false);

    void setPhase(ConnectionPhase phase, qint64 now);
    void setStill(bool still, qint64 now);

    ConnectionPhase phase() const { return m_phase; }
    Values valuesAt(qint64 now) const;
    bool movingAt(qint64 now) const;

private:
    void apply(qint64 now);

    ConnectionPhase m_phase = ConnectionPhase::off;
    bool m_still = false;
    SettleClock m_settle{kSettleMs};
    LoopClock m_drift{kDriftMs};
};

/// The turn of the identity strip's icon: one turn per 1,400 ms while
/// turning; when turning stops it finishes the turn it is in with an
/// ease-in, taking the time that part of a turn takes at full speed, and
/// rests upright. Turning again while finishing goes on from where it
/// stands. Still: the finish is instant (the turning itself goes on, since
/// it tells that work is under way).
class TurnClock {
public:
    static constexpr int kTurnMs = 1400;

    void setTurning(bool turning, qint64 now);
    void setStill(bool still) { m_still = still; }
    /// 0…1 of a turn; 0 is upright.
    qreal valueAt(qint64 now) const;
    bool movingAt(qint64 now) const;

private:
    enum class Mode { resting, turning, finishing };
    Mode m_mode = Mode::resting;
    LoopClock m_loop{kTurnMs};
    qint64 m_finishSince = 0;
    qreal m_finishFrom = 0;
    bool m_still = false;
    qint64 finishMs() const;
};

} // namespace pelmora
