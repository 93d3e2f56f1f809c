#include "features/notifications/notifications_repository.h"

#include "core/network/api_client.h"

#include <QJsonObject>
#include <optional>

namespace pelmora {

namespace {
QString notificationsPath() {
    return QStringLiteral("/api/user/notifications");
}
} // namespace

// Arguments of the awaited calls are built as locals first: temporaries
// inside a co_await expression are mishandled by GCC 12.

QCoro::Task<QList<AppNotification>> ApiNotificationsRepository::list() {
    const QString path = notificationsPath();
    const QVariantMap query{{QStringLiteral("per_page"), kPageSize}};
    const QJsonObject reply = co_await m_api.get(path, query);
    QList<AppNotification> notifications = AppNotification::listFromJson(reply);
    co_return notifications;
}

QCoro::Task<UnreadSummary> ApiNotificationsRepository::unreadCount() {
    const QString path = notificationsPath() + QStringLiteral("/unread-count");
    const QVariantMap noQuery;
    const QJsonObject reply = co_await m_api.get(path, noQuery);
    UnreadSummary summary = UnreadSummary::fromJson(reply);
    co_return summary;
}

QCoro::Task<void> ApiNotificationsRepository::markRead(qint64 id) {
    const QString path =
        notificationsPath() + QLatin1Char('/') + QString::number(id) + QStringLiteral("/read");
    const std::optional<QJsonObject> noBody;
    co_await m_api.post(path, noBody);
}

QCoro::Task<void> ApiNotificationsRepository::markAllRead() {
    const QString path = notificationsPath() + QStringLiteral("/read-all");
    const std::optional<QJsonObject> noBody;
    co_await m_api.post(path, noBody);
}

} // namespace pelmora
