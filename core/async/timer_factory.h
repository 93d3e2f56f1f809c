#pragma once

#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

namespace pelmora {

/// Makes the repeating timers of long-lived monitors. Their intervals are
/// fixed constants of the monitors; a test that cannot wait minutes passes a
/// factory that shortens every interval by the same factor instead.
using TimerFactory = std::function<std::unique_ptr<QTimer>(std::chrono::milliseconds interval)>;

/// Timers that run at the interval asked for.
inline TimerFactory realTimers() {
    return [](std::chrono::milliseconds interval) {
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(interval);
        return timer;
    };
}

} // namespace pelmora
