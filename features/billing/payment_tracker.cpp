/*
 * Follows one payment by asking the repository for its status on a poll timer and whenever the app
 * returns to the foreground. This runs from start until a final status is read or the time since
 * start exceeds kWindow. Timers and time come from the injected factory and clock. A final status
 * starts a single-shot timer that runs close after kCloseDelay, and a window that runs out stops
 * polling until recheck starts a new one. close cancels checks in flight, stops both timers, drops
 * the foreground connection and emits closed.
 */
#include "features/billing/payment_tracker.h"

#include "core/async/detach.h"
#include "core/lifecycle/app_foreground.h"
#include "features/billing/billing_repository.h"
#include "features/billing/billing_texts.h"

#include <QTimer>

namespace pelmora {

PaymentTracker::PaymentTracker(BillingRepository& repository, AppForeground& foreground,
                               qint64 paymentId, TimerFactory timers, Clock clock, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_foreground(foreground)
    , m_paymentId(paymentId)
    , m_timers(std::move(timers))
    , m_clock(std::move(clock)) {}

PaymentTracker::~PaymentTracker() {
    m_checks.close();
}

PaymentTracker::Clock PaymentTracker::steadyClock() {
    return [] {
        return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count());
    };
}

void PaymentTracker::start() {
    // Runs once: a closed tracker or an existing poll timer returns early.
    if (m_closed || m_poll)
        return;
    m_startedAt = m_clock();
    m_poll = m_timers(kPollInterval);
    connect(m_poll.get(), &QTimer::timeout, this, &PaymentTracker::checkNow);
    m_poll->start();
    m_returns = connect(&m_foreground, &AppForeground::returned, this, &PaymentTracker::checkNow);
    // The first check runs now rather than after a poll interval.
    checkNow();
}

void PaymentTracker::recheck() {
    // Only a tracker whose window ran out, and that is not closed, starts again.
    if (m_closed || !m_stopped)
        return;
    m_stopped = false;
    m_startedAt = m_clock();
    Q_EMIT changed();
    m_poll->start();
    checkNow();
}

void PaymentTracker::close() {
    if (m_closed)
        return;
    m_closed = true;
    m_checks.cancel();
    if (m_poll)
        m_poll->stop();
    if (m_closing)
        m_closing->stop();
    disconnect(m_returns);
    Q_EMIT closed();
}

void PaymentTracker::checkNow() {
    if (m_closed || m_stopped || m_final)
        return;
    // Once the window has passed, polling stops instead of checking; recheck resets the start
    // time.
    if (m_clock() - m_startedAt > kWindow.count()) {
        m_poll->stop();
        m_stopped = true;
        Q_EMIT changed();
        return;
    }
    detach(check(m_checks.ticket()));
}

QCoro::Task<void> PaymentTracker::check(Guard::Ticket ticket) {
    std::optional<PaymentStatus> read;
    try {
        read = co_await m_repository.paymentStatus(m_paymentId);
    } catch (const std::exception&) {
    }
    // Nothing is taken once closed or once a final status was read.
    if (!ticket || m_final)
        co_return;
    // A failed read keeps the last status and only sets the unread note, and polling goes on.
    if (!read) {
        setNote(BillingTexts::statusUnread());
        co_return;
    }
    m_last = read;
    // A successful read clears that note.
    m_note.reset();
    if (read->isFinal()) {
        m_final = true;
        m_poll->stop();
        // A final status stops polling and closes the tracker after kCloseDelay.
        m_closing = m_timers(kCloseDelay);
        m_closing->setSingleShot(true);
        connect(m_closing.get(), &QTimer::timeout, this, &PaymentTracker::close);
        m_closing->start();
    }
    Q_EMIT changed();
}

void PaymentTracker::setNote(std::optional<QString> note) {
    m_note = std::move(note);
    Q_EMIT changed();
}

} // namespace pelmora
