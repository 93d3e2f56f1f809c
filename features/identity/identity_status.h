#pragma once

#include "features/identity/authorized_ip.h"
#include "features/identity/identity_enums.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace pelmora {

/// The account's registered addresses and what the service sees of the
/// network this client is on now (the status reply). Immutable.
///
/// Texts are kept as the service wrote them (untrimmed); a missing key or
/// null is none, except `current_ip` and `current_ip_block_reason`, where an
/// empty text is none too (an empty address names no network). Booleans are
/// true only for JSON true; counts default to 0. `cutover_notice` and
/// `last_served_at` are not read. QML reads every optional field as
/// `undefined` when it is none.
class IdentityStatus {
    Q_GADGET
    Q_PROPERTY(QVariantList ips READ qmlIps CONSTANT FINAL)
    Q_PROPERTY(qint64 activeCount READ activeCount CONSTANT FINAL)
    Q_PROPERTY(qint64 maxIps READ maxIps CONSTANT FINAL)
    Q_PROPERTY(QVariant currentIp READ qmlCurrentIp CONSTANT FINAL)
    Q_PROPERTY(bool currentIpRegistered READ currentIpRegistered CONSTANT FINAL)
    Q_PROPERTY(QVariant currentIpWarning READ qmlCurrentIpWarning CONSTANT FINAL)
    Q_PROPERTY(bool currentIpBlocked READ currentIpBlocked CONSTANT FINAL)
    Q_PROPERTY(QVariant currentIpBlockReason READ qmlCurrentIpBlockReason CONSTANT FINAL)
    Q_PROPERTY(QVariant currentIpOrg READ qmlCurrentIpOrg CONSTANT FINAL)
    Q_PROPERTY(QVariant dnsIp READ qmlDnsIp CONSTANT FINAL)
    Q_PROPERTY(QVariant dnsIpOrg READ qmlDnsIpOrg CONSTANT FINAL)
    Q_PROPERTY(QVariant currentIpCountry READ qmlCurrentIpCountry CONSTANT FINAL)
    Q_PROPERTY(bool dualStack READ dualStack CONSTANT FINAL)
    Q_PROPERTY(bool currentIpIsRegisterable READ currentIpIsRegisterable CONSTANT FINAL)
public:
    IdentityStatus() = default;

    /// Reads the status reply. `ips` entries that are not objects are
    /// skipped; an entry that fails to read, or a key of another type than
    /// its own, fails the read with the unreadable-reply ApiException.
    static IdentityStatus fromJson(const QJsonObject& object);

    /// The registered addresses, in the service's order.
    const QList<AuthorizedIp>& ips() const { return m_ips; }
    qint64 activeCount() const { return m_activeCount; }
    /// How many active addresses the plan allows.
    qint64 maxIps() const { return m_maxIps; }
    /// The public address the service sees for this client now.
    const std::optional<QString>& currentIp() const { return m_currentIp; }
    bool currentIpRegistered() const { return m_currentIpRegistered; }
    /// The service's Persian explanation of why the address cannot be registered.
    const std::optional<QString>& currentIpWarning() const { return m_currentIpWarning; }
    bool currentIpBlocked() const { return m_currentIpBlocked; }
    const std::optional<IpBlockReason>& currentIpBlockReason() const {
        return m_currentIpBlockReason;
    }
    const std::optional<QString>& currentIpOrg() const { return m_currentIpOrg; }
    /// The address this client's DNS was seen coming from.
    const std::optional<QString>& dnsIp() const { return m_dnsIp; }
    const std::optional<QString>& dnsIpOrg() const { return m_dnsIpOrg; }
    const std::optional<QString>& currentIpCountry() const { return m_currentIpCountry; }
    bool dualStack() const { return m_dualStack; }

    /// The current address could be registered now: there is one, it is not
    /// registered, not blocked, and the plan has room for it.
    bool currentIpIsRegisterable() const;

    QVariantList qmlIps() const;
    QVariant qmlCurrentIp() const { return orUndefined(m_currentIp); }
    QVariant qmlCurrentIpWarning() const { return orUndefined(m_currentIpWarning); }
    /// The reason as IpBlockReasonQmlNs::Reason, or undefined.
    QVariant qmlCurrentIpBlockReason() const;
    QVariant qmlCurrentIpOrg() const { return orUndefined(m_currentIpOrg); }
    QVariant qmlDnsIp() const { return orUndefined(m_dnsIp); }
    QVariant qmlDnsIpOrg() const { return orUndefined(m_dnsIpOrg); }
    QVariant qmlCurrentIpCountry() const { return orUndefined(m_currentIpCountry); }

    friend bool operator==(const IdentityStatus&, const IdentityStatus&) = default;

private:
    static QVariant orUndefined(const std::optional<QString>& text) {
        return text ? QVariant(*text) : QVariant();
    }

    QList<AuthorizedIp> m_ips;
    qint64 m_activeCount = 0;
    qint64 m_maxIps = 0;
    std::optional<QString> m_currentIp;
    bool m_currentIpRegistered = false;
    std::optional<QString> m_currentIpWarning;
    bool m_currentIpBlocked = false;
    std::optional<IpBlockReason> m_currentIpBlockReason;
    std::optional<QString> m_currentIpOrg;
    std::optional<QString> m_dnsIp;
    std::optional<QString> m_dnsIpOrg;
    std::optional<QString> m_currentIpCountry;
    bool m_dualStack = false;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::IdentityStatus)
