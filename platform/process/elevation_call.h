#pragma once

// Qt-free on purpose: the Windows code that asks the system for elevation
// includes this header and is compiled without Qt.

#include <chrono>
#include <cstdint>
#include <string>

namespace pelmora {

/// How an elevated run ended, in the order a run gets there: it either
/// started and finished, or it ended before its program could start (the
/// user declined, or the start failed otherwise), or the wait was given up.
enum class ElevatedEnding {
    finished,      ///< the elevated program ran and exited; its exit code counts
    declined,      ///< the user declined the prompt (the system's ERROR_CANCELLED, 1223)
    failedToStart, ///< the elevated program could not be started for another reason
    timedOut,      ///< the limit passed first (an unanswered prompt, or a long run)
};

/// One elevated start, as the blocking call that asks the system receives
/// it. The texts are wide strings as Windows takes them.
struct ElevationCall {
    std::wstring program;
    /// The arguments as one command line, already quoted.
    std::wstring parameters;
    /// The native handle of the window that owns the prompt; 0: none.
    std::uintptr_t owner = 0;
    /// When the wait for the elevated program is given up.
    std::chrono::steady_clock::time_point deadline;
};

/// What the blocking call reports.
struct ElevationAnswer {
    ElevatedEnding ending = ElevatedEnding::failedToStart;
    unsigned long exitCode = 0; ///< meaningful when finished
    std::wstring error;         ///< the system's reason, when it did not finish
};

} // namespace pelmora
