#pragma once

#include "core/dns/engine_fault.h"

#include <QString>

namespace pelmora {

class ApiException;
struct PortHolder;

// The one place that turns errors into the Persian text the user sees; the
// errors themselves carry what happened, never display text.

/// The service's own message when its reply had one, else the standard text
/// of the failure's kind (and status).
QString presentError(const ApiException& error);
/// The standard text for a connection fault.
QString presentFault(EngineFault fault);
/// What the user can do about the program that holds the DNS port, first
/// rule that matches: another copy of this program; the hotspot's services
/// (SharedAccess, icssvc); the virtual machines' network (services hns,
/// vmcompute, or a process wslservice, wslhost, vmmem, com.docker.backend);
/// another named service; a service host without a name; any program.
QString presentPortHolderAdvice(const PortHolder& holder);

} // namespace pelmora
