#pragma once

#include "core/dns/engine_fault.h"
#include "core/dns/resolver_check.h"
#include "platform/port_holder/port_holder.h"

#include <QMetaType>
#include <QObject>
#include <optional>

namespace pelmora {
namespace TunnelNoticeNs {
Q_NAMESPACE
/// A warning a running tunnel raises while it keeps serving.
enum class TunnelNotice {
    selfTestUnanswered, ///< the forwarder did not answer its own probe
    systemNotAsking,    ///< the system's lookups do not reach the forwarder
    previousDnsNotBack, ///< a stop could not put the system's DNS back; still serving
};
Q_ENUM_NS(TunnelNotice)
} // namespace TunnelNoticeNs
using TunnelNoticeNs::TunnelNotice;

/// What the tunnel knows of why it failed, beyond the fault itself.
enum class TunnelCause {
    resolverHostNotFound, ///< no address was found for the resolver host
    portHeld,             ///< another program holds the DNS port (see `holder`)
    previousDnsNotBack,   ///< DNS left switched by an earlier run could not be put back
    permissionTimedOut,   ///< the administrator consent prompt went unanswered too long
};

/// One change of a tunnel's state, as the engine sees it. Immutable. It
/// carries no display text: the connection feature words faults, causes
/// and notices.
struct TunnelEvent {
    /// True while the forwarder serves and the system's DNS points at it.
    bool running = false;
    /// Why the sequence failed; only on events with `running` false.
    std::optional<EngineFault> fault = std::nullopt;
    /// What more is known of the failure.
    std::optional<TunnelCause> cause = std::nullopt;
    /// The program that holds the DNS port, when it could be named.
    std::optional<PortHolder> holder = std::nullopt;
    /// A warning to show while connected.
    std::optional<TunnelNotice> notice = std::nullopt;
    /// Why the resolver did not answer before the switch, when a check
    /// could tell; only on events with the resolverUnreachable fault.
    std::optional<ResolverTrouble> trouble = std::nullopt;
    /// The system's administrator consent prompt came up (true) or went
    /// away (false) during a start; nothing else changed.
    std::optional<bool> consentPrompt = std::nullopt;
    qint64 answered = 0;
    qint64 failed = 0;

    friend bool operator==(const TunnelEvent&, const TunnelEvent&) = default;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::TunnelEvent)
