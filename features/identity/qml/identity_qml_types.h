#pragma once

// What QML sees of the network identity feature, declared for the module
// Pelmora.Identity so that qmllint and the QML compiler know every type.
// The C++ classes themselves stay free of QML registration.

#include "features/identity/authorized_ip.h"
#include "features/identity/identity_enums.h"
#include "features/identity/identity_status.h"
#include "features/identity/ip_registrar.h"
#include "features/identity/ip_registrar_state.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace pelmora::qml {

/// The singleton `IpRegistrar`, handed over by the composition root (or a
/// test) before any QML imports the module.
struct IpRegistrarForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::IpRegistrar)
    QML_NAMED_ELEMENT(IpRegistrar)
    QML_SINGLETON
public:
    static void provide(IpRegistrar* registrar);
    static IpRegistrar* create(QQmlEngine*, QJSEngine*);
};

/// The state record, read through `IpRegistrar.state`.
struct IpRegistrarStateForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::IpRegistrarState)
    QML_VALUE_TYPE(ipRegistrarState)
    QML_UNCREATABLE("the state comes from IpRegistrar.state")
};

/// The status record, read through `IpRegistrar.state.status`.
struct IdentityStatusForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::IdentityStatus)
    QML_VALUE_TYPE(identityStatus)
    QML_UNCREATABLE("the status comes from IpRegistrar.state.status")
};

/// One registered address, an entry of `status.ips`.
struct AuthorizedIpForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::AuthorizedIp)
    QML_VALUE_TYPE(authorizedIp)
    QML_UNCREATABLE("addresses come from IpRegistrar.state.status.ips")
};

/// `RegistrarPhase.Proving` and the other phases.
namespace RegistrarPhaseForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::RegistrarPhaseQmlNs)
QML_NAMED_ELEMENT(RegistrarPhase)
} // namespace RegistrarPhaseForeign

/// `IpBlockReason.Cgnat` and the other reasons.
namespace IpBlockReasonForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::IpBlockReasonQmlNs)
QML_NAMED_ELEMENT(IpBlockReason)
} // namespace IpBlockReasonForeign

} // namespace pelmora::qml
