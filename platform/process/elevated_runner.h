#pragma once

#include "platform/process/elevation_call.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <chrono>

namespace pelmora {

/// The outcome of one run with administrator rights. The system starts the
/// elevated program, so its output cannot be captured: only its exit code
/// comes back.
struct ElevatedResult {
    using Ending = ElevatedEnding;
    Ending ending = Ending::failedToStart;
    int exitCode = -1; ///< meaningful when `ending` is finished
    QString error;     ///< why it did not finish, when it did not (may be empty)
};

/// Starts a program with administrator rights, asking the user through the
/// system's consent prompt, and waits for it to exit.
class ElevatedRunner {
public:
    virtual ~ElevatedRunner() = default;
    /// Runs `program` elevated with `arguments`. `limit` bounds the whole
    /// run, the user's answer included; when it passes the run ends
    /// timedOut, though the prompt (which belongs to the system) may stay
    /// up and a late acceptance may still start the program.
    virtual QCoro::Task<ElevatedResult> run(QString program, QStringList arguments,
                                            std::chrono::milliseconds limit) = 0;
};

} // namespace pelmora
