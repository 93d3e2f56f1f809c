#include "features/notifications/qml/notifications_qml_types.h"

#include <QJSEngine>
#include <QPointer>
#include <stdexcept>

namespace pelmora::qml {
namespace {
/// The object the program handed over for the singleton `T`.
template <typename T> QPointer<T>& provided() {
    static QPointer<T> object;
    return object;
}

template <typename T> T* handOut(const char* name) {
    T* object = provided<T>();
    if (!object)
        throw std::logic_error(std::string(name) + " used in QML before the program provided it");
    // The program owns it; QML must never delete it.
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}
} // namespace

void NotificationsControllerForeign::provide(NotificationsController* controller) {
    provided<NotificationsController>() = controller;
}
NotificationsController* NotificationsControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return handOut<NotificationsController>("NotificationsController");
}

void UnreadCountForeign::provide(UnreadCount* count) {
    provided<UnreadCount>() = count;
}
UnreadCount* UnreadCountForeign::create(QQmlEngine*, QJSEngine*) {
    return handOut<UnreadCount>("UnreadCount");
}

NotificationsTexts* NotificationsTextsForeign::create(QQmlEngine*, QJSEngine*) {
    return new NotificationsTexts;
}

} // namespace pelmora::qml
