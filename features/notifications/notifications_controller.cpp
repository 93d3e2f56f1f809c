/*
 * Holds the notifications screen's load state and the mark-all-read busy flag, and calls
 * NotificationsRepository from detached coroutines. m_loads issues tickets for list loads and
 * m_actions for mark-all-read. Each coroutine checks its ticket after awaiting and stops when it
 * is false, which is how cancel drops late results. The session's join callback runs forget, which
 * cancels both and empties the state. Marking one notification read updates the list and
 * UnreadCount at once, without waiting for the service.
 */
#include "features/notifications/notifications_controller.h"
#include "features/notifications/notifications_log.h"

#include "core/async/detach.h"
#include "core/auth/session_controller.h"
#include "core/errors/error_presenter.h"
#include "core/network/api_exception.h"
#include "features/notifications/notifications_repository.h"
#include "features/notifications/unread_count.h"

#include <algorithm>

namespace pelmora {

NotificationsController::NotificationsController(NotificationsRepository& repository,
                                                 UnreadCount& unreadCount,
                                                 SessionController& session, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_unreadCount(unreadCount) {
    // The session's join callback clears everything this controller has loaded.
    session.join(this, [this] { forget(); });
}

void NotificationsController::ensureLoaded() {
    // Loads only when there is no data and no load running, so repeated calls while the screen
    // opens start at most one request.
    if (m_state.data() || m_state.isLoading())
        return;
    refresh();
}

void NotificationsController::refresh() {
    // Cancelling first drops any earlier load's result, so only the newest refresh sets the state.
    m_loads.cancel();
    setState(m_state.loading());
    detach(load(m_loads.ticket()));
}

QCoro::Task<void> NotificationsController::load(Guard::Ticket ticket) {
    std::optional<QList<AppNotification>> loaded;
    std::optional<LoadFailure> failure;
    try {
        loaded = co_await m_repository.list();
    } catch (const ApiException& e) {
        failure = LoadFailure{presentError(e)};
    } catch (const std::exception& e) {
        qCWarning(lcNotifications, "notifications: loading the list failed: %s", e.what());
        // Other exceptions are logged and give a LoadFailure with no service message.
        failure = LoadFailure{};
    }
    // A ticket cancelled by a newer refresh or by forget discards this result, whether success or
    // failure.
    if (!ticket)
        co_return;
    setState(loaded ? m_state.succeeded(*loaded) : m_state.failed(*failure));
}

void NotificationsController::markRead(const AppNotification& tapped) {
    // A copy: `tapped` may be an element of the list this replaces.
    const AppNotification notification = tapped;
    if (notification.read())
        return;
    if (m_state.data()) {
        QList<AppNotification> list = *m_state.data();
        const auto shown = std::find_if(list.begin(), list.end(), [&](const AppNotification& n) {
            return n.id() == notification.id();
        });
        // When the id is not in the shown list, the count still drops by one and the service is
        // still told.
        if (shown != list.end()) {
            // The listed copy may already be read even though the tapped value is not; returning
            // here avoids lowering the count twice.
            if (shown->read())
                return;
            *shown = shown->copyWith({.read = true});
            setState(m_state.withData(list));
        }
    }
    // For example, with 5 unread, tapping one unread item shows 4 at once, before the service
    // answers.
    m_unreadCount.adjust(-1);
    detach(tellRead(notification.id()));
}

QCoro::Task<void> NotificationsController::tellRead(qint64 id) {
    // Touches nothing of the controller after the call: the screen keeps
    // the notification read whatever the service answers.
    try {
        co_await m_repository.markRead(id);
    } catch (const ApiException& e) {
        qCInfo(lcNotifications, "notifications: marking %lld read failed: %s", id, e.what());
    }
}

void NotificationsController::markAllRead() {
    if (m_markingAllRead)
        return;
    setMarkingAllRead(true);
    detach(runMarkAllRead(m_actions.ticket()));
}

QCoro::Task<void> NotificationsController::runMarkAllRead(Guard::Ticket ticket) {
    std::optional<QString> failure;
    try {
        co_await markAllReadNow();
    } catch (const ApiException& e) {
        failure = presentError(e);
    } catch (...) {
        // Clears the busy flag before rethrowing, so an unexpected exception does not leave
        // markAllRead blocked.
        if (ticket)
            setMarkingAllRead(false);
        throw;
    }
    if (!ticket)
        co_return;
    setMarkingAllRead(false);
    if (failure)
        Q_EMIT markAllReadFailed(*failure);
}

QCoro::Task<void> NotificationsController::markAllReadNow() {
    // Takes its own ticket, so a forget during the request skips clearing the count and the
    // refresh.
    const Guard::Ticket ticket = m_actions.ticket();
    co_await m_repository.markAllRead();
    if (!ticket)
        co_return;
    m_unreadCount.clear();
    // Reloads the list so the items show the read state the service now holds.
    refresh();
}

void NotificationsController::forget() {
    m_loads.cancel();
    m_actions.cancel();
    setMarkingAllRead(false);
    setState(State());
}

void NotificationsController::setState(const State& state) {
    // Equal states emit nothing, so QML bindings are not re-evaluated when nothing changed.
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

void NotificationsController::setMarkingAllRead(bool marking) {
    if (marking == m_markingAllRead)
        return;
    m_markingAllRead = marking;
    Q_EMIT markingAllReadChanged();
}

QVariant NotificationsController::qmlItems() const {
    if (!m_state.data())
        return {};
    QVariantList items;
    items.reserve(m_state.data()->size());
    for (const AppNotification& notification : *m_state.data())
        items.append(QVariant::fromValue(notification));
    return items;
}

QVariant NotificationsController::qmlFailureMessage() const {
    // Only a service message reaches QML; a failure without one reads as undefined.
    if (!m_state.failure() || !m_state.failure()->serviceMessage)
        return {};
    return *m_state.failure()->serviceMessage;
}

bool NotificationsController::anyUnread() const {
    if (!m_state.data())
        return false;
    return std::any_of(m_state.data()->begin(), m_state.data()->end(),
                       [](const AppNotification& n) { return !n.read(); });
}

} // namespace pelmora
