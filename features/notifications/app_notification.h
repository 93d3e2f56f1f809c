#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

namespace pelmora {

/// One of the account's notifications, as the notifications API describes
/// it. Immutable; changes go through copyWith.
///
/// Texts are trimmed and empty when the reply left them out. `read` is true
/// only for JSON true. `createdAt` is none when the reply left it out, sent
/// something other than a text, or wrote a date-time that does not parse.
class AppNotification {
    Q_GADGET
    Q_PROPERTY(qint64 id READ id CONSTANT FINAL)
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString body READ body CONSTANT FINAL)
    Q_PROPERTY(QString type READ type CONSTANT FINAL)
    Q_PROPERTY(bool read READ read CONSTANT FINAL)
    Q_PROPERTY(QVariant createdAt READ qmlCreatedAt CONSTANT FINAL)
public:
    /// Fields to change in copyWith; a field left unset keeps its value.
    struct Changes {
        std::optional<bool> read = std::nullopt;
    };

    AppNotification() = default;

    /// The id of a notification object when it is usable: a JSON number
    /// whose whole part is at least 1. None otherwise (missing, null, a
    /// text, zero or negative).
    static std::optional<qint64> usableId(const QJsonObject& object);

    /// Reads one notification object. Without a usable id, or with a text
    /// key holding another type, the read fails with the unreadable-reply
    /// ApiException.
    static AppNotification fromJson(const QJsonObject& object);

    /// Reads the list reply {"items":[…]}: its object entries in the
    /// service's order. Entries that are not objects, and notifications
    /// without a usable id (which could never be marked read), are skipped;
    /// a missing `items` is an empty list. `items` of another type than a
    /// list, or an entry that fails to read, fails the whole read.
    static QList<AppNotification> listFromJson(const QJsonObject& reply);

    AppNotification copyWith(const Changes& changes) const;

    qint64 id() const { return m_id; }
    QString title() const { return m_title; }
    QString body() const { return m_body; }
    /// The kind, as the service wrote it (trimmed); chooses the icon.
    QString type() const { return m_type; }
    bool read() const { return m_read; }
    const std::optional<QDateTime>& createdAt() const { return m_createdAt; }

    /// `createdAt` for QML: a date-time, or undefined.
    QVariant qmlCreatedAt() const;

    friend bool operator==(const AppNotification&, const AppNotification&) = default;

private:
    qint64 m_id = 0;
    QString m_title;
    QString m_body;
    QString m_type;
    bool m_read = false;
    std::optional<QDateTime> m_createdAt;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::AppNotification)
