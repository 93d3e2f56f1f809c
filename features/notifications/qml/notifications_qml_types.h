#pragma once

// What QML sees of the notifications feature, declared for the module
// Pelmora.Notifications so that qmllint and the QML compiler know every
// type. The C++ classes themselves stay free of QML registration.

#include "features/notifications/app_notification.h"
#include "features/notifications/notifications_controller.h"
#include "features/notifications/notifications_texts.h"
#include "features/notifications/unread_count.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace pelmora::qml {

/// The singleton `NotificationsController`: the list the screen shows and
/// its verbs. Handed over by the composition root (or a test) before any
/// QML imports the module.
struct NotificationsControllerForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::NotificationsController)
    QML_NAMED_ELEMENT(NotificationsController)
    QML_SINGLETON
public:
    static void provide(NotificationsController* controller);
    static NotificationsController* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `UnreadCount`: the unread count (`count`) and the text of
/// its badge (`badgeText`).
struct UnreadCountForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::UnreadCount)
    QML_NAMED_ELEMENT(UnreadCount)
    QML_SINGLETON
public:
    static void provide(UnreadCount* count);
    static UnreadCount* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `NotificationsTexts`: the feature's Persian texts.
struct NotificationsTextsForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::NotificationsTexts)
    QML_NAMED_ELEMENT(NotificationsTexts)
    QML_SINGLETON
public:
    static NotificationsTexts* create(QQmlEngine*, QJSEngine*);
};

/// One notification, read through `NotificationsController.items`.
struct AppNotificationForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::AppNotification)
    QML_VALUE_TYPE(appNotification)
    QML_UNCREATABLE("notifications come from NotificationsController.items")
};

} // namespace pelmora::qml
