#pragma once

#include "features/connection/connection_phase.h"

namespace pelmora {

/// The phases in which the drawings show work under way: enrolling, awaiting
/// permission, starting and stopping. In them the dial turns and the pulse
/// runs even under reduced motion, because the motion tells the user that
/// something is happening.
///
/// This is not the engine's `isBusyPhase`, which names the phases in which a
/// toggle disconnects (it includes `connected` and leaves out `stopping`).
constexpr bool isWorkingPhase(ConnectionPhase phase) {
    return phase == ConnectionPhase::enrolling || phase == ConnectionPhase::awaitingPermission ||
           phase == ConnectionPhase::starting || phase == ConnectionPhase::stopping;
}

/// The phase an integer from QML stands for (the values of the QML twin
/// ConnectionPhaseQmlNs::Phase); anything unknown reads `off`.
constexpr ConnectionPhase phaseFromQml(int value) {
    if (value < int(ConnectionPhase::off) || value > int(ConnectionPhase::failed))
        return ConnectionPhase::off;
    return ConnectionPhase(value);
}

} // namespace pelmora
