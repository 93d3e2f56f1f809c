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

} // namespace pelmora
