#include "features/notifications/qml/notifications_format_qml.h"

#include "features/notifications/notification_format.h"

namespace pelmora::qml {

QString NotificationsFormat::icon(const QString& type) {
    return NotificationFormat::iconFor(type);
}

QString NotificationsFormat::age(const QDateTime& createdAt) {
    if (!createdAt.isValid())
        return {};
    return NotificationFormat::ageText(createdAt, QDateTime::currentDateTime());
}

} // namespace pelmora::qml
