#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace pelmora {

/// The service's one-time challenge of a registration: the nonce that names
/// the probe and the host name whose lookup proves the address. Immutable.
/// `expires_in_seconds` is not read.
class ProbeChallenge {
    Q_GADGET
    Q_PROPERTY(QString nonce READ nonce CONSTANT FINAL)
    Q_PROPERTY(QString hostname READ hostname CONSTANT FINAL)
public:
    ProbeChallenge() = default;

    /// Reads the start reply; texts as written, empty when missing. A key of
    /// another type fails with the unreadable-reply ApiException.
    static ProbeChallenge fromJson(const QJsonObject& object);

    QString nonce() const { return m_nonce; }
    QString hostname() const { return m_hostname; }

    friend bool operator==(const ProbeChallenge&, const ProbeChallenge&) = default;

private:
    QString m_nonce;
    QString m_hostname;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::ProbeChallenge)
