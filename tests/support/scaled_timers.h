#pragma once

#include "core/async/timer_factory.h"

namespace pelmora::test {

/// Timers that run `divisor` times faster than asked, so a test can watch
/// minutes of a monitor's life in seconds without touching its intervals.
inline TimerFactory scaledTimers(int divisor) {
    return [divisor](std::chrono::milliseconds interval) {
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(
            std::max<std::chrono::milliseconds>(interval / divisor, std::chrono::milliseconds(1)));
        return timer;
    };
}

} // namespace pelmora::test
