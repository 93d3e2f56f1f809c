/*
 * Runs a blocking elevation call on a detached thread and awaits it on the caller's event loop.
 * run() builds the ElevationCall and moves a started QPromise into the thread. There callAndReport
 * turns the answer, or any exception, into one result. run() then waits, unless the future has
 * already finished, for the finished signal for at most the limit, and copies the answer into an
 * ElevatedResult. The thread keeps its own copies of the call and of the blocking function, so it
 * may outlive the runner.
 */
#include "platform/process/threaded_elevated_runner.h"

#include "platform/process/windows_command_line.h"

#include <QCoro/QCoroSignal>
#include <QFuture>
#include <QFutureWatcher>
#include <QPromise>
#include <exception>
#include <system_error>
#include <thread>

namespace pelmora {
namespace {

// Runs on the call's own thread; reports through the promise only, which
// outlives whoever stopped waiting for it.
void callAndReport(QPromise<ElevationAnswer>& promise,
                   const ThreadedElevatedRunner::BlockingElevation& elevate,
                   const ElevationCall& call) {
    ElevationAnswer answer;
    try {
        answer = elevate(call);
    } catch (const std::exception& e) {
        // Any exception counts as a failed start, so the future always gets exactly one result.
        answer.ending = ElevatedEnding::failedToStart;
        answer.error = QString::fromUtf8(e.what()).toStdWString();
    } catch (...) {
        answer.ending = ElevatedEnding::failedToStart;
        answer.error = L"the elevation call failed";
    }
    promise.addResult(std::move(answer));
    // finish() is what makes the watcher in run() emit finished.
    promise.finish();
}

} // namespace

ThreadedElevatedRunner::ThreadedElevatedRunner(std::function<std::uintptr_t()> owner,
                                               BlockingElevation elevate)
    : m_owner(std::move(owner))
    , m_elevate(std::move(elevate)) {}

QCoro::Task<ElevatedResult> ThreadedElevatedRunner::run(QString program, QStringList arguments,
                                                        std::chrono::milliseconds limit) {
    ElevationCall call;
    call.program = program.toStdWString();
    call.parameters = windowsCommandLine(arguments).toStdWString();
    call.owner = m_owner ? m_owner() : 0;
    // Taken before the thread starts, so the time spent starting it counts against the limit.
    call.deadline = std::chrono::steady_clock::now() + limit;

    QPromise<ElevationAnswer> promise;
    const QFuture<ElevationAnswer> future = promise.future();
    promise.start();
    QString threadError;
    try {
        // The promise moves into the thread and elevate and call are copied, so the thread touches
        // no member of the runner.
        std::thread([promise = std::move(promise), elevate = m_elevate, call]() mutable {
            callAndReport(promise, elevate, call);
        }).detach();
    } catch (const std::system_error& e) {
        threadError = QString::fromUtf8(e.what());
    }
    if (!threadError.isNull())
        co_return ElevatedResult{ElevatedResult::Ending::failedToStart, -1, threadError};

    // The watcher reports the end through a posted event, also when the
    // future finished before it was set, so the wait below cannot miss it.
    QFutureWatcher<ElevationAnswer> watcher;
    QFutureWatcherBase* base = &watcher;
    watcher.setFuture(future);
    if (!future.isFinished()) {
        // finished is declared on QFutureWatcherBase, hence the base pointer; with a timeout,
        // qCoro yields an empty optional when the limit passes first.
        auto finished = qCoro(base, &QFutureWatcherBase::finished, limit);
        const auto ended = co_await std::move(finished);
        if (!ended) {
            co_return ElevatedResult{ElevatedResult::Ending::timedOut, -1,
                                     QStringLiteral("no answer within %1 ms").arg(limit.count())};
        }
    }
    const ElevationAnswer answered = future.result();
    ElevatedResult result;
    result.ending = answered.ending;
    // Other endings keep ElevatedResult's default exit code.
    if (answered.ending == ElevatedResult::Ending::finished)
        result.exitCode = static_cast<int>(answered.exitCode);
    result.error = QString::fromStdWString(answered.error);
    co_return result;
}

} // namespace pelmora
