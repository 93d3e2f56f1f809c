#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

namespace pelmora {

/// The signed-in user, as the service's `user` object describes it.
/// Immutable.
class Account {
    Q_GADGET
    Q_PROPERTY(QString phone READ phone CONSTANT FINAL)
    Q_PROPERTY(QString displayName READ displayName CONSTANT FINAL)
    Q_PROPERTY(QVariant firstName READ qmlFirstName CONSTANT FINAL)
    Q_PROPERTY(QVariant lastName READ qmlLastName CONSTANT FINAL)
    Q_PROPERTY(bool smsNotifications READ smsNotifications CONSTANT FINAL)
public:
    /// No phone, the default display name, SMS notifications on.
    Account();

    /// Reads one `user` object. `id` must be a number (it is not kept);
    /// without one, or with a present value of the wrong type, the read
    /// fails with the unreadable-reply ApiException.
    static Account fromJson(const QJsonObject& object);

    /// The mobile number, trimmed; empty when the service sent none.
    QString phone() const { return m_phone; }
    /// The name to greet the user with; never empty.
    QString displayName() const { return m_displayName; }
    const std::optional<QString>& firstName() const { return m_firstName; }
    const std::optional<QString>& lastName() const { return m_lastName; }
    bool smsNotifications() const { return m_smsNotifications; }

    QVariant qmlFirstName() const;
    QVariant qmlLastName() const;

    friend bool operator==(const Account&, const Account&) = default;

private:
    QString m_phone;
    QString m_displayName;
    std::optional<QString> m_firstName;
    std::optional<QString> m_lastName;
    bool m_smsNotifications = true;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::Account)
