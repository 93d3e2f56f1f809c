#include "platform/process/qprocess_runner.h"

#include "platform/process/powershell.h"

#include <QCoro/QCoroSignal>
#include <QProcess>
#include <QTimer>

namespace pelmora {
namespace {

/// Turns the end of one child (finished, or failed to start) into a single
/// plain signal. The signal is queued, so the waiting coroutine resumes
/// outside QProcess's own signal emission and may destroy the QProcess.
class ChildWatch : public QObject {
    Q_OBJECT
public:
    bool failedToStart = false;
    bool timedOut = false;

    void end() { QMetaObject::invokeMethod(this, &ChildWatch::ended, Qt::QueuedConnection); }

Q_SIGNALS:
    void ended();
};

// The child writes UTF-8 (PowerShell scripts set it as their first line);
// a leading byte-order mark, which some writers put in front, is not text.
QString decode(const QByteArray& bytes) {
    return PowerShell::withoutByteOrderMark(QString::fromUtf8(bytes));
}

} // namespace

QCoro::Task<ProcessResult> QProcessRunner::run(QString program, QStringList arguments,
                                               std::optional<std::chrono::milliseconds> limit) {
    QProcess process;
    ChildWatch watch;
    QTimer limitTimer;
    limitTimer.setSingleShot(true);

    QObject::connect(&process, &QProcess::finished, &watch, [&watch] { watch.end(); });
    QObject::connect(&process, &QProcess::errorOccurred, &watch,
                     [&watch](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             watch.failedToStart = true;
                             watch.end();
                         }
                     });
    QObject::connect(&limitTimer, &QTimer::timeout, &watch, [&watch, &process] {
        watch.timedOut = true;
        process.kill();
    });

    process.setProgram(program);
    process.setArguments(arguments);
    process.start(QIODevice::ReadWrite);
    process.closeWriteChannel();
    if (limit)
        limitTimer.start(*limit);

    co_await qCoro(&watch, &ChildWatch::ended);
    limitTimer.stop();

    ProcessResult result;
    if (watch.failedToStart) {
        result.error = process.errorString();
        co_return result;
    }
    result.started = true;
    result.standardOutput = decode(process.readAllStandardOutput());
    result.standardError = decode(process.readAllStandardError());
    result.timedOut = watch.timedOut;
    if (watch.timedOut) {
        result.error = QStringLiteral("stopped after %1 ms without finishing").arg(limit->count());
    } else if (process.exitStatus() == QProcess::CrashExit) {
        result.error = process.errorString();
    } else {
        result.exitCode = process.exitCode();
    }
    co_return result;
}

} // namespace pelmora

#include "qprocess_runner.moc"
