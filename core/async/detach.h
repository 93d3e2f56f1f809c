#pragma once

#include <QCoro/QCoroTask>

namespace pelmora {

/// Runs `task` to completion without anyone awaiting it. An exception that
/// escapes the task goes to UncaughtErrors instead of vanishing with the
/// coroutine frame.
void detach(QCoro::Task<void>&& task);

} // namespace pelmora
