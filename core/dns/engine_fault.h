#pragma once

#include <QObject>

namespace pelmora {
namespace EngineFaultNs {
Q_NAMESPACE
/// Why a connection attempt or a connection failed. Ordered.
enum class EngineFault {
    permissionRefused,
    notEnrolled,
    tokenRejected,
    resolverUnreachable,
    portInUse,
    needsAdministrator,
    noNetworkInterface,
    unknown,
};
Q_ENUM_NS(EngineFault)
} // namespace EngineFaultNs
using EngineFaultNs::EngineFault;

} // namespace pelmora
