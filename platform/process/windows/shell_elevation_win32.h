#pragma once

// Qt-free: the Win32 side of elevation, compiled on its own by
// scripts/check-windows wherever a cross compiler is at hand.

#include "platform/process/elevation_call.h"

namespace pelmora {

/// Starts `call.program` elevated through the system's consent prompt
/// (ShellExecuteExW with the "runas" verb, hidden, the prompt owned by
/// `call.owner` so it opens in front of that window) and waits until it
/// exits or `call.deadline` passes. Blocks until the prompt is answered:
/// call it on a thread that may block.
///
/// Declined only when the system reports ERROR_CANCELLED (the user said
/// no); any other failure to start is failedToStart with the system's
/// message. A program still running at the deadline is left running and
/// reported timedOut. Initialises COM on the calling thread for the call,
/// as the shell requires.
ElevationAnswer shellElevate(const ElevationCall& call);

} // namespace pelmora
