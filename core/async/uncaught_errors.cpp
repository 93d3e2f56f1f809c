#include "core/async/uncaught_errors.h"

#include <QDebug>
#include <utility>

namespace pelmora::UncaughtErrors {
namespace {
Receiver& receiver() {
    static Receiver r;
    return r;
}
} // namespace

Receiver setReceiver(Receiver next) {
    return std::exchange(receiver(), std::move(next));
}

const char* describe(std::exception_ptr error) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void report(std::exception_ptr error) noexcept {
    if (!error)
        return;
    qCritical("uncaught error: %s", describe(error));
    try {
        if (receiver())
            receiver()(error);
    } catch (...) {
        // Reporting never raises: a failing receiver must not take the
        // event loop down with it.
    }
}

} // namespace pelmora::UncaughtErrors
