#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <chrono>
#include <optional>

namespace pelmora {

/// Keeps a log from flooding: at most one line per kind of event per
/// interval. The line that is let through says how many of its kind were
/// held back since the last one, so nothing goes uncounted.
class LogThrottle {
public:
    explicit LogThrottle(std::chrono::milliseconds interval)
        : m_interval(interval) {}

    /// For one event of `kind`: the number held back before it when a line
    /// may be written now; none when this one is held back.
    std::optional<qint64> admit(int kind);

private:
    struct Kind {
        QElapsedTimer lastLine;
        qint64 heldBack = 0;
    };
    std::chrono::milliseconds m_interval;
    QHash<int, Kind> m_kinds;
};

} // namespace pelmora
