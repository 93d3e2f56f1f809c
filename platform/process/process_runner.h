#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

namespace pelmora {

/// The outcome of one child process.
struct ProcessResult {
    int exitCode = -1; ///< -1 when it could not start, crashed or was stopped
    QString standardOutput;
    QString standardError;
    bool started = false;
    bool timedOut = false;
    QString error; ///< why it did not start or finish, when it did not
};

/// Runs a child process and collects its exit code and output, without
/// blocking the event loop.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    /// Runs `program` with `arguments`; a `limit` stops (kills) it when it
    /// runs longer.
    virtual QCoro::Task<ProcessResult> run(QString program, QStringList arguments,
                                           std::optional<std::chrono::milliseconds> limit = {}) = 0;
};

} // namespace pelmora
