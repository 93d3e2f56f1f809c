/*
 * Starts a program elevated through a generated PowerShell script run as an ordinary child, then
 * turns that child's end into an ElevatedResult. The script searches the exception's inner chain
 * for code 1223, so a declined prompt is told apart from other start failures; run checks the
 * outcomes in order: not started, timed out, declined, else finished.
 */
#include "platform/process/powershell_consent_runner.h"

#include "platform/process/windows_command_line.h"

namespace pelmora {
namespace {

// The system's code for a declined consent prompt; the wrapper exits with it.
constexpr int kDeclined = 1223;

} // namespace

PowerShellConsentRunner::PowerShellConsentRunner(ProcessRunner& runner, QString powershell)
    : m_runner(runner)
    , m_powershell(std::move(powershell)) {}

// Both values go in as single-quoted literals, so quotes in a path or command line cannot end the
// string early; the elevated program's exit code is passed on unchanged.
QString PowerShellConsentRunner::wrapper(const QString& program, const QString& commandLine) {
    // Process.Start rather than Start-Process: Start-Process turns every
    // failure into one message-only error, while Process.Start's
    // Win32Exception keeps the code that tells a declined prompt (1223)
    // apart from any other failure to start.
    return QStringLiteral("$i = New-Object System.Diagnostics.ProcessStartInfo\n"
                          "$i.FileName = %1\n"
                          "$i.Arguments = %2\n"
                          "$i.Verb = 'runas'\n"
                          "$i.UseShellExecute = $true\n"
                          "$i.WindowStyle = [System.Diagnostics.ProcessWindowStyle]::Hidden\n"
                          "try { $p = [System.Diagnostics.Process]::Start($i) } catch {\n"
                          "  $e = $_.Exception\n"
                          "  while ($e -and $e.NativeErrorCode -ne 1223) { $e = $e.InnerException "
                          "}\n"
                          "  if ($e) { [Console]::Error.WriteLine('declined'); exit 1223 }\n"
                          "  [Console]::Error.WriteLine($_.Exception.Message)\n"
                          "  exit 1\n"
                          "}\n"
                          "$p.WaitForExit()\n"
                          "exit $p.ExitCode")
        .arg(PowerShell::singleQuoted(program), PowerShell::singleQuoted(commandLine));
}

QCoro::Task<ElevatedResult> PowerShellConsentRunner::run(QString program, QStringList arguments,
                                                         std::chrono::milliseconds limit) {
    // The wrapper itself sets UTF-8 output, so its reasons arrive intact.
    const QString script =
        PowerShell::withUtf8Output(wrapper(program, windowsCommandLine(arguments)));
    // Unlike PowerShell::commandArguments there is no -NonInteractive, and script already carries
    // the UTF-8 line, so it is not added twice.
    const QStringList wrapperArguments{QStringLiteral("-NoProfile"),
                                       QStringLiteral("-ExecutionPolicy"), QStringLiteral("Bypass"),
                                       QStringLiteral("-Command"), script};
    auto running = m_runner.run(m_powershell, wrapperArguments, limit);
    const ProcessResult ran = co_await std::move(running);

    ElevatedResult result;
    if (!ran.started) {
        result.ending = ElevatedResult::Ending::failedToStart;
        result.error = ran.error;
    } else if (ran.timedOut) {
        result.ending = ElevatedResult::Ending::timedOut;
        result.error = ran.error;
    } else if (ran.exitCode == kDeclined &&
               ran.standardError.trimmed() == QLatin1String("declined")) {
        result.ending = ElevatedResult::Ending::declined;
        result.error = QStringLiteral("declined");
    } else {
        result.ending = ElevatedResult::Ending::finished;
        result.exitCode = ran.exitCode;
        // Holds the wrapper's reason when the start failed and it exited 1.
        result.error = ran.standardError.trimmed();
    }
    co_return result;
}

} // namespace pelmora
