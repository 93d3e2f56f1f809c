#pragma once

#include "core/dns/engine_fault.h"

#include <QString>
#include <optional>

namespace pelmora::DiagnosticsLabels {

/// How many connection phases there are; a phase is given by its position
/// in the engine's order: off, enrolling, awaitingPermission, starting,
/// connected, stopping, failed. (This feature does not see the engine's
/// enumeration itself; a test holds the two orders together.)
inline constexpr int kPhaseCount = 7;

/// The enumeration name of the phase at `position` ("off"); none outside
/// the order.
std::optional<QString> phaseName(int position);
/// The phase's Persian label for the diagnostics card; empty outside the
/// order.
QString phaseLabel(int position);

/// The fault's enumeration name ("portInUse").
QString faultName(EngineFault fault);
/// The fault's Persian label for the diagnostics card.
QString faultLabel(EngineFault fault);
/// The fault at `value`, or none outside the enumeration.
std::optional<EngineFault> faultAt(int value);

} // namespace pelmora::DiagnosticsLabels
