#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

namespace pelmora {

/// One public address registered for the account. Immutable.
///
/// Texts are kept as the service wrote them. `isActive` and `isCurrent` are
/// true only for JSON true; `label`, `created_at` and `last_seen_at` are not
/// read.
class AuthorizedIp {
    Q_GADGET
    Q_PROPERTY(qint64 id READ id CONSTANT FINAL)
    Q_PROPERTY(QString ip READ ip CONSTANT FINAL)
    Q_PROPERTY(bool isActive READ isActive CONSTANT FINAL)
    Q_PROPERTY(QVariant asnOrg READ qmlAsnOrg CONSTANT FINAL)
    Q_PROPERTY(bool isCurrent READ isCurrent CONSTANT FINAL)
    Q_PROPERTY(QVariant inactiveReason READ qmlInactiveReason CONSTANT FINAL)
public:
    AuthorizedIp() = default;

    /// Reads one address object. Without a numeric `id`, or with a key of
    /// another type than its own, the read fails with the unreadable-reply
    /// ApiException.
    static AuthorizedIp fromJson(const QJsonObject& object);

    /// The id that removes it.
    qint64 id() const { return m_id; }
    /// The address; empty when the service left it out.
    QString ip() const { return m_ip; }
    bool isActive() const { return m_isActive; }
    /// The network operator.
    const std::optional<QString>& asnOrg() const { return m_asnOrg; }
    /// This is the address the client is on now.
    bool isCurrent() const { return m_isCurrent; }
    /// Why the address is not active ("unverified", "replaced", "cap", …).
    const std::optional<QString>& inactiveReason() const { return m_inactiveReason; }

    QVariant qmlAsnOrg() const { return m_asnOrg ? QVariant(*m_asnOrg) : QVariant(); }
    QVariant qmlInactiveReason() const {
        return m_inactiveReason ? QVariant(*m_inactiveReason) : QVariant();
    }

    friend bool operator==(const AuthorizedIp&, const AuthorizedIp&) = default;

private:
    qint64 m_id = 0;
    QString m_ip;
    bool m_isActive = false;
    std::optional<QString> m_asnOrg;
    bool m_isCurrent = false;
    std::optional<QString> m_inactiveReason;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::AuthorizedIp)
