#pragma once

#include "features/identity/identity_enums.h"
#include "features/identity/identity_status.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

namespace pelmora {

/// Where network registration stands: the phase, the last status fetched
/// and the Persian message to show. Immutable: the registrar replaces it
/// whole. QML reads `status` and `message` as `undefined` when none.
class IpRegistrarState {
    Q_GADGET
    Q_PROPERTY(pelmora::RegistrarPhaseQmlNs::Phase phase READ qmlPhase CONSTANT FINAL)
    Q_PROPERTY(QVariant status READ qmlStatus CONSTANT FINAL)
    Q_PROPERTY(QVariant message READ qmlMessage CONSTANT FINAL)
public:
    /// Fields to change in copyWith; a field left unset keeps its value.
    struct Changes {
        std::optional<RegistrarPhase> phase = std::nullopt;
        std::optional<IdentityStatus> status = std::nullopt;
        std::optional<QString> message = std::nullopt;
        /// Drops the message, whatever `message` says.
        bool clearMessage = false;
    };

    /// Phase `idle`, no status, no message.
    IpRegistrarState() = default;

    IpRegistrarState copyWith(const Changes& changes) const;

    RegistrarPhase phase() const { return m_phase; }
    /// The status fetched last in this run, if any.
    const std::optional<IdentityStatus>& status() const { return m_status; }
    const std::optional<QString>& message() const { return m_message; }

    RegistrarPhaseQmlNs::Phase qmlPhase() const { return RegistrarPhaseQmlNs::Phase(m_phase); }
    QVariant qmlStatus() const { return m_status ? QVariant::fromValue(*m_status) : QVariant(); }
    QVariant qmlMessage() const { return m_message ? QVariant(*m_message) : QVariant(); }

    friend bool operator==(const IpRegistrarState&, const IpRegistrarState&) = default;

private:
    RegistrarPhase m_phase = RegistrarPhase::idle;
    std::optional<IdentityStatus> m_status;
    std::optional<QString> m_message;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::IpRegistrarState)
