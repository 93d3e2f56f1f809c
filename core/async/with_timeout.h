#pragma once

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace pelmora {
namespace detail {
/// Wakes the waiter of withTimeout, whichever comes first.
class TimeoutRace : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void settled();
};
} // namespace detail

/// Waits for `task` at most `limit`. Gives its result, or none when the limit
/// came first; the task's exception is rethrown. A task that outlives the
/// limit still runs to its end, and its result is then dropped.
template <typename T>
QCoro::Task<std::optional<T>> withTimeout(QCoro::Task<T> task, std::chrono::milliseconds limit) {
    struct State {
        std::optional<T> value;
        std::exception_ptr error;
        bool done = false;
        detail::TimeoutRace race;
        QTimer timer; // lives as long as the task may still run
    };
    auto state = std::make_shared<State>();
    auto runner = [](QCoro::Task<T> t, std::shared_ptr<State> s) -> QCoro::Task<void> {
        try {
            s->value.emplace(co_await std::move(t));
        } catch (...) {
            s->error = std::current_exception();
        }
        s->done = true;
        s->timer.stop();
        Q_EMIT s->race.settled();
    };
    runner(std::move(task), state);
    if (!state->done) {
        state->timer.setSingleShot(true);
        QObject::connect(&state->timer, &QTimer::timeout, &state->race,
                         &detail::TimeoutRace::settled);
        state->timer.start(limit);
        co_await qCoro(&state->race, &detail::TimeoutRace::settled);
    }
    if (state->error)
        std::rethrow_exception(state->error);
    co_return state->done ? std::move(state->value) : std::nullopt;
}

} // namespace pelmora
