#include "features/notifications/qml/notifications_qml_types.h"

#include "core/providers/provided_singleton.h"

namespace pelmora::qml {

void NotificationsControllerForeign::provide(NotificationsController* controller) {
    ProvidedSingleton<NotificationsController>::provide(controller);
}
NotificationsController* NotificationsControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<NotificationsController>::handOut("NotificationsController");
}

void UnreadCountForeign::provide(UnreadCount* count) {
    ProvidedSingleton<UnreadCount>::provide(count);
}
UnreadCount* UnreadCountForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<UnreadCount>::handOut("UnreadCount");
}

NotificationsTexts* NotificationsTextsForeign::create(QQmlEngine*, QJSEngine*) {
    return new NotificationsTexts;
}

} // namespace pelmora::qml
