#pragma once

#include <QObject>
#include <QString>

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

/// The Persian message shown for `fault` when nothing more specific is known.
QString standardMessage(EngineFault fault);

} // namespace pelmora
