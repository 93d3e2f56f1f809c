#pragma once

#include <QObject>

namespace pelmora {
namespace IdentityEnumsNs {
Q_NAMESPACE
/// Why the service will not register the current address.
enum class IpBlockReason {
    datacenter, ///< the address belongs to a data centre
    foreign,    ///< the address is outside the country
    cgnat,      ///< the network sits behind carrier-grade NAT
    unknown,    ///< any other reason the service named
};
Q_ENUM_NS(IpBlockReason)

/// The service's verdict on a probe.
enum class ProbeOutcome {
    pending,  ///< no verdict yet
    matched,  ///< the lookup came from the address being registered
    mismatch, ///< the lookup came from elsewhere, or never came
    expired,  ///< the probe ran out before a verdict
};
Q_ENUM_NS(ProbeOutcome)

/// Where the network registrar stands. Ordered as an attempt goes.
enum class RegistrarPhase {
    idle,       ///< no attempt running, nothing proved or refused
    proving,    ///< a probe is under way
    registered, ///< the current address is registered
    refused,    ///< the last attempt failed
};
Q_ENUM_NS(RegistrarPhase)
} // namespace IdentityEnumsNs
using IdentityEnumsNs::IpBlockReason;
using IdentityEnumsNs::ProbeOutcome;
using IdentityEnumsNs::RegistrarPhase;

/// The block reason as QML reads it, under upper-case names with the same
/// values (checked below).
namespace IpBlockReasonQmlNs {
Q_NAMESPACE
enum class Reason {
    Datacenter = int(IpBlockReason::datacenter),
    Foreign = int(IpBlockReason::foreign),
    Cgnat = int(IpBlockReason::cgnat),
    Unknown = int(IpBlockReason::unknown),
};
Q_ENUM_NS(Reason)
} // namespace IpBlockReasonQmlNs
static_assert(int(IpBlockReasonQmlNs::Reason::Unknown) == int(IpBlockReason::unknown) &&
                  int(IpBlockReason::unknown) == 3,
              "every block reason has its QML twin");

/// The registrar's phase as QML reads it, under upper-case names with the
/// same values (checked below).
namespace RegistrarPhaseQmlNs {
Q_NAMESPACE
enum class Phase {
    Idle = int(RegistrarPhase::idle),
    Proving = int(RegistrarPhase::proving),
    Registered = int(RegistrarPhase::registered),
    Refused = int(RegistrarPhase::refused),
};
Q_ENUM_NS(Phase)
} // namespace RegistrarPhaseQmlNs
static_assert(int(RegistrarPhaseQmlNs::Phase::Refused) == int(RegistrarPhase::refused) &&
                  int(RegistrarPhase::refused) == 3,
              "every phase has its QML twin");

} // namespace pelmora
