#pragma once

#include "platform/notices/notice_sink.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>

namespace pelmora {

/// Notices through the freedesktop notification service
/// (org.freedesktop.Notifications on the session bus), as Linux desktops
/// offer it.
///
/// Ready once the service answered GetServerInformation; a notice while it
/// is not ready asks again (a service started later is found), and a post
/// the service refuses makes the next notice ask again. A notice replaces
/// the service's notification posted for the same id (the service's own
/// id, kept per notice id, goes with the next post as `replaces_id`).
class FreedesktopNoticeSink final : public QObject, public NoticeSink {
    Q_OBJECT
public:
    /// `appName` is the program's name as the service shows it.
    explicit FreedesktopNoticeSink(QString appName,
                                   QDBusConnection bus = QDBusConnection::sessionBus(),
                                   QObject* parent = nullptr);

    bool prepare() override;
    void show(const NoticeContent& notice) override;

Q_SIGNALS:
    /// The service took the notice `id` as its notification `serviceId`.
    void posted(qint64 id, uint serviceId);

private:
    QString m_appName;
    QDBusConnection m_bus;
    bool m_ready = false;
    QHash<qint64, uint> m_serviceIds;
};

} // namespace pelmora
