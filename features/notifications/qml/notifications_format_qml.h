#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pelmora::qml {

/// How the notifications screen writes a notification, as the singleton
/// `NotificationsFormat`; each goes through the same function the C++ side
/// uses (NotificationFormat).
class NotificationsFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit NotificationsFormat(QObject* parent = nullptr)
        : QObject(parent) {}

    /// The icon's ligature name for a notification's `type`.
    Q_INVOKABLE static QString icon(const QString& type);
    /// The age of a notification created at `createdAt`, seen now on the
    /// local clock; empty for an invalid date-time.
    Q_INVOKABLE static QString age(const QDateTime& createdAt);
};

} // namespace pelmora::qml
