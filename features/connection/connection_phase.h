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

/// The phase as QML reads it: QML reaches enumerators only by upper-case
/// names, so this twin carries the same values under those names (checked
/// below). C++ code uses ConnectionPhase.
namespace ConnectionPhaseQmlNs {
Q_NAMESPACE
enum class Phase {
    Off = int(ConnectionPhase::off),
    Enrolling = int(ConnectionPhase::enrolling),
    AwaitingPermission = int(ConnectionPhase::awaitingPermission),
    Starting = int(ConnectionPhase::starting),
    Connected = int(ConnectionPhase::connected),
    Stopping = int(ConnectionPhase::stopping),
    Failed = int(ConnectionPhase::failed),
};
Q_ENUM_NS(Phase)
} // namespace ConnectionPhaseQmlNs
static_assert(int(ConnectionPhaseQmlNs::Phase::Failed) == int(ConnectionPhase::failed) &&
                  int(ConnectionPhase::failed) == 6,
              "every phase has its QML twin");

/// The engine's set for toggling: the phases in which a connection is being
/// made or held, so connect is refused and a toggle means disconnect. (The
/// drawings have their own set of phases that show work in progress.)
constexpr bool isEngagedPhase(ConnectionPhase phase) {
    return phase == ConnectionPhase::enrolling || phase == ConnectionPhase::starting ||
           phase == ConnectionPhase::connected || phase == ConnectionPhase::awaitingPermission;
}

} // namespace pelmora
