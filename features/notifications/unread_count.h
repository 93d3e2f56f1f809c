#pragma once

#include "core/async/guard.h"
#include "core/async/load_state.h"
#include "core/async/timer_factory.h"
#include "features/notifications/unread_summary.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace pelmora {

class AppForeground;
class NotificationsRepository;
class PreferencesFile;
class SessionController;

/// The number of unread notifications, which the shell, the home header and
/// the account screen show as a badge, and the announcer of news: each time
/// the service names a newer unread notification, it is handed to the
/// notice layer once.
///
/// Once started (by the first watcher), it fetches at once and then every
/// 120 seconds while the program is in front, and again on every return to
/// the front, for the rest of the run, but only while signed in: signing
/// out forgets the count and drops a fetch still running, and signing in
/// fetches at once. A fetch that fails with ApiException changes nothing;
/// any other failure leaves the count in its error state (beside the old
/// count, if there was one). `adjust` and `clear` drop the result of a fetch
/// still running, which predates them.
///
/// A fetch's `latest`, when it is an object with an id and a non-blank
/// title, is announced unless its id is the one announced last; the id is
/// then remembered in the preferences store, so a restart does not announce
/// the same notification again. A reply with no `latest` object and a
/// count of 0 forgets the remembered id, so a notification that becomes
/// the newest unread again is announced again.
class UnreadCount : public QObject {
    Q_OBJECT
    /// The count, or undefined while there is none (before the first fetch,
    /// after sign-out, after a failed first fetch).
    Q_PROPERTY(QVariant count READ qmlCount NOTIFY changed)
    /// What a badge shows: "" (no count, or 0), the count in Persian digits,
    /// or "۹۹+".
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)
public:
    /// Hands one notification to the notice layer: its id, its title and
    /// its body (both trimmed; the body may be empty).
    using Announce = std::function<void(qint64 id, QString title, QString body)>;

    static constexpr std::chrono::seconds kPollInterval{120};

    UnreadCount(NotificationsRepository& repository, SessionController& session,
                AppForeground& foreground, PreferencesFile& preferences, Announce announce,
                TimerFactory timers = realTimers(), QObject* parent = nullptr);
    ~UnreadCount() override;

    /// Starts watching: the periodic timer and the return listener, and the
    /// first fetch when signed in. Later calls do nothing.
    Q_INVOKABLE void start();
    bool started() const { return m_timer != nullptr; }
    /// Stops watching and forgets the count (the end of a session).
    void stop();

    const LoadState<qint64>& state() const { return m_state; }
    /// The count, when there is one.
    std::optional<qint64> count() const { return m_state.data(); }
    /// The id of the notification announced last, as remembered.
    std::optional<qint64> lastAnnounced() const;

    /// Fetches the count now (a fetch still running is superseded); does
    /// nothing while signed out.
    Q_INVOKABLE void refresh();
    /// The count becomes 0.
    Q_INVOKABLE void clear();
    /// The count plus `delta`, never below 0; nothing while there is no count.
    Q_INVOKABLE void adjust(int delta);

    QVariant qmlCount() const;
    QString badgeText() const;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> fetch(Guard::Ticket ticket);
    void announceFrom(const UnreadSummary& summary);
    void setState(const LoadState<qint64>& state);
    void sessionChanged();
    void tick();

    NotificationsRepository& m_repository;
    SessionController& m_session;
    AppForeground& m_foreground;
    PreferencesFile& m_preferences;
    Announce m_announce;
    TimerFactory m_timers;
    std::unique_ptr<QTimer> m_timer;
    LoadState<qint64> m_state;
    Guard m_fetches;
};

} // namespace pelmora
