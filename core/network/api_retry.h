#pragma once

#include <QCoro/QCoroTask>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>

namespace pelmora {

/// The retry policy for failed loads of shared server data (not for single
/// user actions). `retryCount` counts the retries already made, from 0.
/// Gives the wait before the next attempt (500 ms, 1 s, 2 s), or none to
/// stop: after three retries, on a programming fault (std::logic_error and
/// the standard bad-access errors), and on an ApiException that is not a
/// transport failure unless its status is 408, 429 or 500 and above.
/// Any other error is retried like a transport failure.
std::optional<std::chrono::milliseconds> apiRetry(int retryCount, std::exception_ptr error);

/// Waits the given time; injectable so that tests need not sleep.
using RetrySleeper = std::function<QCoro::Task<void>(std::chrono::milliseconds)>;

/// The sleeper that really waits, on the event loop.
RetrySleeper realRetrySleeper();

/// Runs `attempt()` until it succeeds or apiRetry says stop; then the last
/// error is rethrown.
template <typename T>
QCoro::Task<T> retrying(std::function<QCoro::Task<T>()> attempt,
                        RetrySleeper sleeper = realRetrySleeper()) {
    for (int retries = 0;; ++retries) {
        std::exception_ptr error;
        try {
            co_return co_await attempt();
        } catch (...) {
            error = std::current_exception();
        }
        const std::optional<std::chrono::milliseconds> wait = apiRetry(retries, error);
        if (!wait)
            std::rethrow_exception(error);
        co_await sleeper(*wait);
    }
}

} // namespace pelmora
