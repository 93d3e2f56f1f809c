#pragma once

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QTimer>
#include <QtTest>
#include <exception>
#include <optional>
#include <type_traits>

namespace pelmora::test {

/// Runs `task` on a nested event loop until it finishes and gives its
/// result; an exception the task threw is rethrown here. Fails the test
/// (and gives up) after `timeoutMs`.
template <typename T> T await(QCoro::Task<T>&& task, int timeoutMs = 20000) {
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    auto wrapper = [&](QCoro::Task<T> t) -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await std::move(t);
            else
                value.emplace(co_await std::move(t));
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = wrapper(std::move(task));
    if (!done) {
        QTimer::singleShot(timeoutMs, &loop, [&] { loop.quit(); });
        loop.exec();
    }
    if (!done)
        qFatal("asynchronous test step did not finish within %d ms", timeoutMs);
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*value);
}

/// Runs `task` and gives the `E` it failed with; fails the test (fatally)
/// when it succeeded or failed with something else.
template <typename E, typename T> E failureOf(QCoro::Task<T>&& task, int timeoutMs = 20000) {
    try {
        await(std::move(task), timeoutMs);
    } catch (const E& e) {
        return e;
    }
    qFatal("the call succeeded where a failure was expected");
}

} // namespace pelmora::test
