#include "features/notifications/unread_count.h"
#include "features/notifications/notifications_log.h"

#include "core/async/detach.h"
#include "core/auth/session_controller.h"
#include "core/lifecycle/app_foreground.h"
#include "core/network/api_exception.h"
#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "features/notifications/notification_format.h"
#include "features/notifications/notifications_repository.h"

#include <QTimer>

namespace pelmora {

UnreadCount::UnreadCount(NotificationsRepository& repository, SessionController& session,
                         AppForeground& foreground, PreferencesFile& preferences, Announce announce,
                         TimerFactory timers, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_session(session)
    , m_foreground(foreground)
    , m_preferences(preferences)
    , m_announce(std::move(announce))
    , m_timers(std::move(timers)) {
    connect(&m_session, &SessionController::statusChanged, this, &UnreadCount::sessionChanged);
    // The end of a session forgets the count and stops the polling; the
    // next signed-in shell starts it again.
    m_session.join(this, [this] { stop(); });
}

UnreadCount::~UnreadCount() = default;

void UnreadCount::start() {
    if (m_timer)
        return;
    m_timer = m_timers(kPollInterval);
    connect(m_timer.get(), &QTimer::timeout, this, &UnreadCount::tick);
    connect(&m_foreground, &AppForeground::returned, this, &UnreadCount::refresh);
    m_timer->start();
    refresh();
}

std::optional<qint64> UnreadCount::lastAnnounced() const {
    return m_preferences.readInt(PrefKeys::notificationsLastAnnounced);
}

void UnreadCount::refresh() {
    if (!m_session.isSignedIn())
        return;
    m_fetches.cancel();
    detach(fetch(m_fetches.ticket()));
}

void UnreadCount::clear() {
    m_fetches.cancel();
    setState(m_state.succeeded(0));
}

void UnreadCount::adjust(int delta) {
    if (!m_state.data())
        return;
    m_fetches.cancel();
    setState(m_state.withData(qMax<qint64>(0, *m_state.data() + delta)));
}

QCoro::Task<void> UnreadCount::fetch(Guard::Ticket ticket) {
    std::optional<UnreadSummary> summary;
    try {
        summary = co_await m_repository.unreadCount();
    } catch (const ApiException& e) {
        // A poll's failure is not the user's concern: the badge keeps its value.
        qCDebug(lcNotifications, "notifications: the unread count was not fetched: %s", e.what());
        co_return;
    } catch (const std::exception& e) {
        qCWarning(lcNotifications, "notifications: fetching the unread count failed: %s", e.what());
        if (ticket)
            setState(m_state.failed(LoadFailure{}));
        co_return;
    }
    if (!ticket)
        co_return;
    setState(m_state.succeeded(summary->unread()));
    announceFrom(*summary);
}

void UnreadCount::announceFrom(const UnreadSummary& summary) {
    const std::optional<LatestNotification>& latest = summary.latest();
    if (!latest) {
        if (summary.unread() == 0 && lastAnnounced())
            m_preferences.remove(PrefKeys::notificationsLastAnnounced);
        return;
    }
    if (!latest->id || !latest->title || latest->id == lastAnnounced())
        return;
    m_preferences.setInt(PrefKeys::notificationsLastAnnounced, *latest->id);
    if (m_announce)
        m_announce(*latest->id, *latest->title, latest->body);
}

void UnreadCount::setState(const LoadState<qint64>& state) {
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT changed();
}

void UnreadCount::sessionChanged() {
    if (m_session.isSignedIn() && started())
        refresh();
}

void UnreadCount::stop() {
    // Nothing of one account's count is shown to the next.
    m_fetches.cancel();
    setState(LoadState<qint64>());
    if (m_timer)
        disconnect(&m_foreground, &AppForeground::returned, this, &UnreadCount::refresh);
    m_timer.reset();
}

void UnreadCount::tick() {
    if (m_foreground.inFront())
        refresh();
}

QVariant UnreadCount::qmlCount() const {
    return m_state.data() ? QVariant::fromValue(*m_state.data()) : QVariant();
}

QString UnreadCount::badgeText() const {
    return NotificationFormat::badgeText(m_state.data());
}

} // namespace pelmora
