#include "core/async/detach.h"

#include "core/async/uncaught_errors.h"

namespace pelmora {
namespace {
QCoro::Task<void> guard(QCoro::Task<void> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        UncaughtErrors::report(std::current_exception());
    }
}
} // namespace

void detach(QCoro::Task<void>&& task) {
    // QCoro tasks start eagerly and free their frame when they finish, so
    // dropping the guard's handle here is safe.
    guard(std::move(task));
}

} // namespace pelmora
