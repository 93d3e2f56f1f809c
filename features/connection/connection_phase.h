#pragma once

#include <QObject>

namespace pelmora {
namespace ConnectionPhaseNs {
Q_NAMESPACE
/// Where the connection engine stands. Ordered as a connection goes.
enum class ConnectionPhase {
    off,                ///< not connected
    enrolling,          ///< obtaining this device's resolver address
    awaitingPermission, ///< waiting for a platform permission
    starting,           ///< the tunnel's start sequence is running
    connected,          ///< the forwarder serves and the system points at it
    stopping,           ///< disconnecting and restoring the system's DNS
    failed,             ///< the last attempt or the connection failed
};
Q_ENUM_NS(ConnectionPhase)
} // namespace ConnectionPhaseNs
using ConnectionPhaseNs::ConnectionPhase;

/// The phases in which a connection is being made or held: connect is
/// refused in them and toggle means disconnect.
constexpr bool isBusyPhase(ConnectionPhase phase) {
    return phase == ConnectionPhase::enrolling || phase == ConnectionPhase::starting ||
           phase == ConnectionPhase::connected || phase == ConnectionPhase::awaitingPermission;
}

} // namespace pelmora
