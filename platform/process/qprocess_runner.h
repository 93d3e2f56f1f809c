#pragma once

#include "platform/process/process_runner.h"

namespace pelmora {

/// Runs child processes through QProcess on the caller's event loop.
///
/// The child's standard input is closed at start, so a program that reads
/// it sees the end at once instead of waiting. Standard output and standard
/// error are collected whole and decoded as UTF-8, a leading byte-order
/// mark dropped. A child still running
/// when `limit` passes is killed and reported with `timedOut`; a program
/// that cannot be started gives exit code -1, `started` false and the
/// reason in `error`.
class QProcessRunner : public ProcessRunner {
public:
    QCoro::Task<ProcessResult> run(QString program, QStringList arguments,
                                   std::optional<std::chrono::milliseconds> limit = {}) override;
};

} // namespace pelmora
