#pragma once

#include "features/notifications/app_notification.h"
#include "features/notifications/unread_summary.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace pelmora {

class ApiClient;

/// The service API for the account's notifications. Every call fails with
/// ApiException when the service cannot be reached, refuses the request or
/// sends a reply the records cannot read.
class NotificationsRepository {
public:
    NotificationsRepository() = default;
    virtual ~NotificationsRepository() = default;
    NotificationsRepository(const NotificationsRepository&) = delete;
    NotificationsRepository& operator=(const NotificationsRepository&) = delete;

    /// GET /api/user/notifications?per_page=50: the first page, in the
    /// service's order (newest first). Only this page is ever asked for.
    virtual QCoro::Task<QList<AppNotification>> list() = 0;
    /// GET /api/user/notifications/unread-count.
    virtual QCoro::Task<UnreadSummary> unreadCount() = 0;
    /// POST /api/user/notifications/{id}/read without a body.
    virtual QCoro::Task<void> markRead(qint64 id) = 0;
    /// POST /api/user/notifications/read-all without a body.
    virtual QCoro::Task<void> markAllRead() = 0;
};

/// The notifications repository over the service API client.
class ApiNotificationsRepository final : public NotificationsRepository {
public:
    /// How many notifications the list asks for.
    static constexpr int kPageSize = 50;

    explicit ApiNotificationsRepository(ApiClient& api)
        : m_api(api) {}

    QCoro::Task<QList<AppNotification>> list() override;
    QCoro::Task<UnreadSummary> unreadCount() override;
    QCoro::Task<void> markRead(qint64 id) override;
    QCoro::Task<void> markAllRead() override;

private:
    ApiClient& m_api;
};

} // namespace pelmora
