#pragma once

#include "platform/process/elevated_runner.h"
#include "platform/process/elevation_call.h"

#include <cstdint>
#include <functional>

namespace pelmora {

/// Runs a blocking elevation call (the system's, which returns only once
/// the prompt was answered, and then waits for the program) on a thread of
/// its own, and awaits it on the caller's event loop for at most the limit.
///
/// When the limit passes first, run() ends timedOut at once and the call is
/// left to end on its own thread: nothing of the runner or of the caller is
/// touched when it does, so the runner may be gone by then. The thread is
/// detached rather than joined, so that an unanswered prompt never holds up
/// the program's exit. The call is given the deadline too, so that once it
/// has started the program it waits only for what remains of the limit.
class ThreadedElevatedRunner : public ElevatedRunner {
public:
    /// The blocking call; it must be safe to run on any thread.
    using BlockingElevation = std::function<ElevationAnswer(const ElevationCall&)>;

    /// `owner` is asked at each run, on the caller's thread, for the native
    /// handle of the window that owns the prompt (0: none).
    ThreadedElevatedRunner(std::function<std::uintptr_t()> owner, BlockingElevation elevate);

    QCoro::Task<ElevatedResult> run(QString program, QStringList arguments,
                                    std::chrono::milliseconds limit) override;

private:
    std::function<std::uintptr_t()> m_owner;
    BlockingElevation m_elevate;
};

} // namespace pelmora
