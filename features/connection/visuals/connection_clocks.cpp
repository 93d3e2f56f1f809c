/*
 * Drives the connection dial's and backdrop's animations from millisecond timestamps the caller
 * passes in, with no timers of its own. LoopClock counts turns of a fixed period and keeps its
 * fraction when stopped; PulseClock and TurnClock wrap one and, when stopped, ease on to the end
 * of the current turn instead of jumping back. SettleClock and RampClock run 0…1 progressions.
 * DialClocks and BackdropClocks start and stop these in apply from the phase and the still flag,
 * and their movingAt tells whether another frame would differ.
 */
#include "features/connection/visuals/connection_clocks.h"

#include "features/connection/visuals/visual_curves.h"
#include "features/connection/visuals/working_phase.h"

#include <algorithm>
#include <cmath>

namespace pelmora {

// LoopClock ------------------------------------------------------------------

void LoopClock::start(qint64 now) {
    // Starting a running clock is ignored, so repeated starts don't restart the count.
    if (m_running)
        return;
    m_since = now;
    m_running = true;
}

void LoopClock::stop(qint64 now) {
    if (!m_running)
        return;
    // Stopping freezes the current fraction in m_base, and a later start continues from it.
    m_base = valueAt(now);
    m_running = false;
}

void LoopClock::reset() {
    m_running = false;
    m_base = 0;
}

qreal LoopClock::valueAt(qint64 now) const {
    // Without a positive period the clock stays at its base.
    if (!m_running || m_period <= 0)
        return m_base;
    // Example: period 2000, base 0.25 and 3000 ms since the start give 0.25 + 1.5 = 1.75 turns,
    // value 0.75; a now before m_since counts as no time.
    const qreal turns = m_base + qreal(std::max<qint64>(0, now - m_since)) / m_period;
    return turns - std::floor(turns);
}

// PulseClock -----------------------------------------------------------------

void PulseClock::start(qint64 now) {
    switch (m_mode) {
    case Mode::looping:
        return;
    case Mode::runningOut:
        if (movingAt(now)) {
            // Loop on from where the run-out stands: no jump back.
            const qreal here = valueAt(now);
            m_loop = LoopClock(kPeriodMs);
            // Backdating the start by here × period makes the new loop read here at once: with
            // here 0.6 it starts 0.6 of a period ago.
            m_loop.start(now - qint64(std::llround(here * kPeriodMs)));
            m_mode = Mode::looping;
            return;
        }
        break;
    case Mode::resting:
        break;
    }
    // Resting, or a run-out that has ended, starts a fresh loop from 0.
    m_loop = LoopClock(kPeriodMs);
    m_loop.start(now);
    m_mode = Mode::looping;
}

void PulseClock::stop(qint64 now) {
    if (m_mode != Mode::looping)
        return;
    m_runOutFrom = m_loop.valueAt(now);
    m_runOutSince = now;
    m_loop.reset();
    // A loop stopped exactly at 0 rests at once; otherwise it runs out.
    m_mode = m_runOutFrom > 0 ? Mode::runningOut : Mode::resting;
}

qreal PulseClock::valueAt(qint64 now) const {
    switch (m_mode) {
    case Mode::looping:
        return m_loop.valueAt(now);
    case Mode::runningOut: {
        const qint64 spent = now - m_runOutSince;
        if (spent >= kRunOutMs)
            return 0;
        const qreal k = visual_curves::easeOut(qreal(std::max<qint64>(0, spent)) / kRunOutMs);
        // The run-out eases from where the loop stood up to 1, finishing the turn, after which it
        // reads 0, the same point of the cycle.
        return m_runOutFrom + (1 - m_runOutFrom) * k;
    }
    case Mode::resting:
        break;
    }
    return 0;
}

bool PulseClock::movingAt(qint64 now) const {
    return m_mode == Mode::looping ||
           (m_mode == Mode::runningOut && now - m_runOutSince < kRunOutMs);
}

// SettleClock ----------------------------------------------------------------

qreal SettleClock::valueAt(qint64 now) const {
    // An unstarted or zero-length settle counts as done, at 1.
    if (!m_started || m_duration <= 0)
        return 1;
    // Clamped so times before the start read 0 and times past the duration read 1.
    return std::clamp(qreal(now - m_since) / m_duration, qreal(0), qreal(1));
}

// RampClock ------------------------------------------------------------------

void RampClock::setTarget(bool up, qint64 now) {
    // The same direction again leaves the ramp undisturbed; a reversal starts from the current
    // value, so it never jumps.
    if (up == m_up)
        return;
    m_from = valueAt(now);
    m_since = now;
    m_up = up;
}

// Falls to 0 at once with no ramp.
void RampClock::drop() {
    m_up = false;
    m_from = 0;
}

qreal RampClock::valueAt(qint64 now) const {
    // A linear ramp of 1 per duration: going down from 0.3 with duration 200, 50 ms later the
    // value is 0.05, and it stops at 0.
    const qreal step = m_duration > 0 ? qreal(std::max<qint64>(0, now - m_since)) / m_duration : 1;
    return m_up ? std::min<qreal>(1, m_from + step) : std::max<qreal>(0, m_from - step);
}

bool RampClock::movingAt(qint64 now) const {
    const qreal value = valueAt(now);
    return m_up ? value < 1 : value > 0;
}

// DialClocks -----------------------------------------------------------------

DialClocks::DialClocks(qint64 now, ConnectionPhase phase, bool still)
    : m_phase(phase)
    , m_still(still) {
    apply(now);
}

void DialClocks::setPhase(ConnectionPhase phase, qint64 now) {
    if (phase == m_phase)
        return;
    m_phase = phase;
    // A still dial jumps straight to the new phase's look; otherwise the settle blend restarts.
    if (m_still)
        m_settle.finish();
    else
        m_settle.restart(now);
    apply(now);
}

void DialClocks::setStill(bool still, qint64 now) {
    if (still == m_still)
        return;
    m_still = still;
    if (still) {
        m_settle.finish();
        // Going still drops the press to 0 at once; leaving stillness ramps toward the pressed
        // flag that setPressed kept up to date meanwhile.
        m_press.drop();
    } else {
        m_press.setTarget(m_pressed, now);
    }
    apply(now);
}

void DialClocks::setPressed(bool pressed, qint64 now) {
    m_pressed = pressed;
    if (!m_still)
        m_press.setTarget(pressed, now);
}

void DialClocks::apply(qint64 now) {
    const bool working = isWorkingPhase(m_phase);
    // Working phases pulse even when still; connected pulses only when not still; off and failed
    // breathe only when not still.
    if (working || (m_phase == ConnectionPhase::connected && !m_still))
        m_pulse.start(now);
    else
        m_pulse.stop(now);
    const bool resting = m_phase == ConnectionPhase::off || m_phase == ConnectionPhase::failed;
    if (resting && !m_still)
        m_breathe.start(now);
    else
        m_breathe.reset();
}

DialClocks::Values DialClocks::valuesAt(qint64 now) const {
    // While still only working phases show their pulse, and the press always reads 0.
    const bool plain = m_still && !isWorkingPhase(m_phase);
    return {plain ? 0 : m_pulse.valueAt(now), plain ? 0 : m_breathe.valueAt(now),
            m_still ? 0 : m_press.valueAt(now), m_settle.valueAt(now)};
}

bool DialClocks::movingAt(qint64 now) const {
    // A running breath always counts as moving, and so does a pulse during its run-out.
    return m_pulse.movingAt(now) || m_breathe.isRunning() || m_settle.movingAt(now) ||
           (!m_still && m_press.movingAt(now));
}

// BackdropClocks -------------------------------------------------------------

BackdropClocks::BackdropClocks(qint64 now, ConnectionPhase phase, bool still)
    : m_phase(phase)
    , m_still(still) {
    apply(now);
}

void BackdropClocks::setPhase(ConnectionPhase phase, qint64 now) {
    if (phase == m_phase)
        return;
    m_phase = phase;
    if (m_still)
        m_settle.finish();
    else
        m_settle.restart(now);
    apply(now);
}

void BackdropClocks::setStill(bool still, qint64 now) {
    if (still == m_still)
        return;
    m_still = still;
    // Leaving stillness doesn't restart the settle; apply only starts the drift again.
    if (still)
        m_settle.finish();
    apply(now);
}

void BackdropClocks::apply(qint64 now) {
    // The drift turns only while connected and not still; elsewhere it stops and keeps its
    // fraction for when it resumes.
    if (m_phase == ConnectionPhase::connected && !m_still)
        m_drift.start(now);
    else
        m_drift.stop(now);
}

BackdropClocks::Values BackdropClocks::valuesAt(qint64 now) const {
    // floor(value × steps) / steps rounds the drift down to a multiple of 1/kDriftSteps, so the
    // backdrop changes only at those steps.
    const qreal drift = std::floor(m_drift.valueAt(now) * kDriftSteps) / kDriftSteps;
    return {m_settle.valueAt(now), m_still ? 0 : drift};
}

bool BackdropClocks::movingAt(qint64 now) const {
    // A running drift counts as moving even between steps, when its rounded value doesn't change.
    return m_drift.isRunning() || m_settle.movingAt(now);
}

// TurnClock ------------------------------------------------------------------

qint64 TurnClock::finishMs() const {
    // The finish takes the part of a turn still left: stopped at 0.75 turns, a quarter of kTurnMs
    // remains; a still turn finishes at once.
    return m_still ? 0 : qint64(std::llround((1 - m_finishFrom) * kTurnMs));
}

void TurnClock::setTurning(bool turning, qint64 now) {
    if (turning) {
        if (m_mode == Mode::turning)
            return;
        // As with the pulse, turning again mid-finish resumes the loop at the current value by
        // backdating its start.
        const qreal here = valueAt(now);
        m_loop = LoopClock(kTurnMs);
        m_loop.start(now - qint64(std::llround(here * kTurnMs)));
        m_mode = Mode::turning;
        return;
    }
    if (m_mode != Mode::turning)
        return;
    m_finishFrom = m_loop.valueAt(now);
    m_finishSince = now;
    m_loop.reset();
    m_mode = m_finishFrom > 0 ? Mode::finishing : Mode::resting;
}

qreal TurnClock::valueAt(qint64 now) const {
    switch (m_mode) {
    case Mode::turning:
        return m_loop.valueAt(now);
    case Mode::finishing: {
        const qint64 spent = now - m_finishSince;
        const qint64 total = finishMs();
        // A total of 0, as when still, returns 0 here for any spent time not below it.
        if (spent >= total)
            return 0;
        const qreal k = visual_curves::easeIn(qreal(std::max<qint64>(0, spent)) / total);
        // Eases from the stop point up to 1 with easeIn, where the pulse's run-out uses easeOut,
        // then reads 0 as the turn completes.
        return m_finishFrom + (1 - m_finishFrom) * k;
    }
    case Mode::resting:
        break;
    }
    return 0;
}

bool TurnClock::movingAt(qint64 now) const {
    return m_mode == Mode::turning ||
           (m_mode == Mode::finishing && now - m_finishSince < finishMs());
}

} // namespace pelmora
