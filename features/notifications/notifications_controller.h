#pragma once

#include "core/async/guard.h"
#include "core/async/load_state.h"
#include "features/notifications/app_notification.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

namespace pelmora {

class NotificationsRepository;
class SessionController;
class UnreadCount;

/// The account's notifications as the notifications screen shows them: the
/// first page of the list, in the service's order, loaded when the screen is
/// first shown and then kept for the rest of the run; loaded again only by
/// `refresh` and after "mark all read". A reload keeps the list shown, and
/// a failed one keeps it beside the failure. Signing out forgets the list
/// and drops whatever still runs, so nothing of one account is shown to the
/// next.
///
/// One state record (`state()`), replaced whole. QML reads it through the
/// properties below, which an asynchronous view follows: `items` (the list,
/// undefined before the first load succeeded), `loading`, `failed` and
/// `failureMessage` (the service's words, undefined for another failure).
class NotificationsController : public QObject {
    Q_OBJECT
    /// The notifications (a list of AppNotification), or undefined.
    Q_PROPERTY(QVariant items READ qmlItems NOTIFY stateChanged)
    /// A load runs.
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    /// The last load failed.
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    /// The failure's message when the service worded it; else undefined.
    Q_PROPERTY(QVariant failureMessage READ qmlFailureMessage NOTIFY stateChanged)
    /// The list shown holds at least one unread notification.
    Q_PROPERTY(bool anyUnread READ anyUnread NOTIFY stateChanged)
    /// "Mark all read" runs.
    Q_PROPERTY(bool markingAllRead READ markingAllRead NOTIFY markingAllReadChanged)
public:
    using State = LoadState<QList<AppNotification>>;

    NotificationsController(NotificationsRepository& repository, UnreadCount& unreadCount,
                            SessionController& session, QObject* parent = nullptr);

    const State& state() const { return m_state; }

    /// Loads the list unless one is shown or a load runs.
    Q_INVOKABLE void ensureLoaded();
    /// Loads the list again (a load still running is superseded).
    Q_INVOKABLE void refresh();
    /// Marks `notification` read without waiting for the service: the list
    /// shows it read and the unread count drops by one at once, then the
    /// service is told; its failure is ignored (the next refresh shows the
    /// service's view). Nothing happens when the notification is read
    /// already, as given or in the list shown.
    Q_INVOKABLE void markRead(const pelmora::AppNotification& notification);
    /// Starts "mark all read" (ignored while one runs); a failure changes
    /// nothing and is reported through `markAllReadFailed`.
    Q_INVOKABLE void markAllRead();
    /// The whole of "mark all read", for callers that wait for it: tells the
    /// service, then sets the unread count to 0 and reloads the list. A
    /// failure of the service call passes to the caller and changes nothing.
    QCoro::Task<void> markAllReadNow();

    QVariant qmlItems() const;
    bool loading() const { return m_state.isLoading(); }
    bool failed() const { return m_state.failure().has_value(); }
    QVariant qmlFailureMessage() const;
    bool anyUnread() const;
    bool markingAllRead() const { return m_markingAllRead; }

Q_SIGNALS:
    void stateChanged();
    void markingAllReadChanged();
    /// "Mark all read" failed; `message` says why, worded for the user.
    void markAllReadFailed(const QString& message);

private:
    QCoro::Task<void> load(Guard::Ticket ticket);
    QCoro::Task<void> runMarkAllRead(Guard::Ticket ticket);
    QCoro::Task<void> tellRead(qint64 id);
    void setState(const State& state);
    void setMarkingAllRead(bool marking);
    void forget();

    NotificationsRepository& m_repository;
    UnreadCount& m_unreadCount;
    State m_state;
    bool m_markingAllRead = false;
    Guard m_loads;
    Guard m_actions;
};

} // namespace pelmora
