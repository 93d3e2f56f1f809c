#pragma once

#include "platform/process/elevated_runner.h"
#include "platform/process/powershell.h"
#include "platform/process/process_runner.h"

namespace pelmora {

/// Elevation through a PowerShell consent wrapper: a non-elevated
/// PowerShell (`powershell`, run through the ProcessRunner) starts the
/// program elevated and hidden through the consent prompt, waits for it and
/// passes on its exit code. The prompt has no window of this program as
/// its owner, so it may open behind it; it runs wherever a PowerShell (or
/// the tests' stand-in) does.
///
/// How the wrapper's end is read:
/// - it exited 1223 and wrote "declined": declined (the system's
///   ERROR_CANCELLED, and only that);
/// - it could not be started: failedToStart, with the reason;
/// - it ran past the limit: it is stopped and the run is timedOut (the
///   prompt, which belongs to the system, may stay up);
/// - any other exit: finished with that code, and what the wrapper wrote to
///   standard error (its reason when the elevated start failed otherwise)
///   as `error`. The wrapper exits 1 for such a start failure, which its
///   exit code alone cannot tell from the elevated program's own 1.
class PowerShellConsentRunner : public ElevatedRunner {
public:
    explicit PowerShellConsentRunner(ProcessRunner& runner,
                                     QString powershell = PowerShell::systemProgram());

    QCoro::Task<ElevatedResult> run(QString program, QStringList arguments,
                                    std::chrono::milliseconds limit) override;

    /// The wrapper's script: starts `program` with the command line
    /// `commandLine` through the consent prompt, hidden, and passes on its
    /// exit code. Only a declined prompt (1223) writes "declined" to
    /// standard error and exits 1223; any other failure to start writes its
    /// reason and exits 1.
    static QString wrapper(const QString& program, const QString& commandLine);

private:
    ProcessRunner& m_runner;
    QString m_powershell;
};

} // namespace pelmora
