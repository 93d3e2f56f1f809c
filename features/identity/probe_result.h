#pragma once

#include "features/identity/identity_enums.h"

#include <QJsonObject>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

namespace pelmora {

/// The service's answer to a poll of a probe. Immutable.
///
/// `status` "matched", "mismatch" and "expired" give those outcomes; any
/// other value, or none, is `pending`. The texts are kept as written;
/// `message` is Persian and shown to the user.
class ProbeResult {
    Q_GADGET
    Q_PROPERTY(pelmora::IdentityEnumsNs::ProbeOutcome outcome READ outcome CONSTANT FINAL)
    Q_PROPERTY(QVariant diagnosis READ qmlDiagnosis CONSTANT FINAL)
    Q_PROPERTY(QVariant dnsIp READ qmlDnsIp CONSTANT FINAL)
    Q_PROPERTY(QVariant httpIp READ qmlHttpIp CONSTANT FINAL)
    Q_PROPERTY(QVariant message READ qmlMessage CONSTANT FINAL)
public:
    ProbeResult() = default;
    ProbeResult(ProbeOutcome outcome, std::optional<QString> diagnosis,
                std::optional<QString> message)
        : m_outcome(outcome)
        , m_diagnosis(std::move(diagnosis))
        , m_message(std::move(message)) {}

    /// Reads the poll reply. A key of another type fails with the
    /// unreadable-reply ApiException.
    static ProbeResult fromJson(const QJsonObject& object);

    ProbeOutcome outcome() const { return m_outcome; }
    const std::optional<QString>& diagnosis() const { return m_diagnosis; }
    /// The address the service saw the lookup come from.
    const std::optional<QString>& dnsIp() const { return m_dnsIp; }
    /// The address the service saw this client's HTTPS requests come from.
    const std::optional<QString>& httpIp() const { return m_httpIp; }
    const std::optional<QString>& message() const { return m_message; }

    QVariant qmlDiagnosis() const { return orUndefined(m_diagnosis); }
    QVariant qmlDnsIp() const { return orUndefined(m_dnsIp); }
    QVariant qmlHttpIp() const { return orUndefined(m_httpIp); }
    QVariant qmlMessage() const { return orUndefined(m_message); }

    friend bool operator==(const ProbeResult&, const ProbeResult&) = default;

private:
    static QVariant orUndefined(const std::optional<QString>& text) {
        return text ? QVariant(*text) : QVariant();
    }

    ProbeOutcome m_outcome = ProbeOutcome::pending;
    std::optional<QString> m_diagnosis;
    std::optional<QString> m_dnsIp;
    std::optional<QString> m_httpIp;
    std::optional<QString> m_message;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::ProbeResult)
