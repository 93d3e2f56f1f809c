#pragma once

#include "core/async/guard.h"
#include "core/async/timer_factory.h"
#include "features/billing/payment.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace pelmora {

class AppForeground;
class BillingRepository;

/// Follows one payment until the service says it is final, or until twenty
/// minutes have passed since it started following.
///
/// `start` checks at once, then every 4 seconds and whenever the program
/// comes back to the front; checks may overlap. A read status replaces the
/// last one and clears the note; a failed read sets the note and polling
/// goes on. A final status (settled, failed, cancelled, expired, refunded)
/// stops the polling and closes the tracker 900 ms later; nothing read
/// after a final status is taken, so a late reply can never turn a settled
/// payment back into a waiting one. Past twenty minutes the tracker stops
/// until `recheck`, which starts the twenty minutes again. Closing cancels
/// everything; the payment itself goes on at the service.
class PaymentTracker : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPollInterval{4000};
    static constexpr std::chrono::milliseconds kWindow{20 * 60 * 1000};
    static constexpr std::chrono::milliseconds kCloseDelay{900};
    /// Monotonic milliseconds.
    using Clock = std::function<qint64()>;

    PaymentTracker(BillingRepository& repository, AppForeground& foreground, qint64 paymentId,
                   TimerFactory timers = realTimers(), Clock clock = steadyClock(),
                   QObject* parent = nullptr);
    ~PaymentTracker() override;

    /// Begins following: the start time, the timer, the return listener,
    /// and a check at once.
    void start();
    /// After a stop: the twenty minutes begin again, with a check at once.
    void recheck();
    /// Closes now (the close button); `closed` follows.
    void close();

    const std::optional<PaymentStatus>& last() const { return m_last; }
    /// "وضعیت خوانده نشد؛ دوباره تلاش می‌شود." after a failed read;
    /// else none.
    const std::optional<QString>& note() const { return m_note; }
    /// Twenty minutes passed without a final status.
    bool stopped() const { return m_stopped; }
    bool isClosed() const { return m_closed; }

    static Clock steadyClock();

Q_SIGNALS:
    void changed();
    /// The tracker closed, by the close button or 900 ms after a final
    /// status; `last()` is what it read last.
    void closed();

private:
    QCoro::Task<void> check(Guard::Ticket ticket);
    void checkNow();
    void setNote(std::optional<QString> note);

    BillingRepository& m_repository;
    AppForeground& m_foreground;
    qint64 m_paymentId;
    TimerFactory m_timers;
    Clock m_clock;
    qint64 m_startedAt = 0;
    std::optional<PaymentStatus> m_last;
    std::optional<QString> m_note;
    bool m_stopped = false;
    bool m_final = false;
    bool m_closed = false;
    std::unique_ptr<QTimer> m_poll;
    std::unique_ptr<QTimer> m_closing;
    QMetaObject::Connection m_returns;
    Guard m_checks;
};

} // namespace pelmora
