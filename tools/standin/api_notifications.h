#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace pelmora::standin {

class ApiContext;
class RouteTable;

/// One notification of an account.
struct Notification {
    qint64 id = 0;
    QString title;
    QString body;
    QString type;
    qint64 createdAt = 0; // ms since the epoch
    bool read = false;
};

/// The account's notifications: the first page of the list, the unread
/// count with the newest unread one, marking one or all read (every route
/// needs the caller's access token); and the control requests that add
/// notifications to an account and list them. The replies and refusals are
/// listed in README.md ("Notifications").
class NotificationsApi {
public:
    explicit NotificationsApi(ApiContext* api)
        : m_api(api) {}

    void addRoutes(RouteTable& routes);
    void addControlRoutes(RouteTable& routes);
    /// Forgets every notification.
    void reset();

private:
    /// The account's notifications, newest first.
    QList<Notification>& of(const QString& accountId) { return m_accounts[accountId]; }
    /// The API's notification object.
    static QJsonObject toJson(const Notification& notification);

    ApiContext* m_api;
    QHash<QString, QList<Notification>> m_accounts; // by account id, newest first
    qint64 m_nextId = 1;
};

} // namespace pelmora::standin
