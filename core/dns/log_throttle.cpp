/*
 * Lets one log line per kind through each interval, and counts the held-back events so the next
 * admitted line can report them.
 */
#include "core/dns/log_throttle.h"

#include <utility>

namespace pelmora {

std::optional<qint64> LogThrottle::admit(int kind) {
    Kind& k = m_kinds[kind];
    if (k.lastLine.isValid() && k.lastLine.elapsed() < m_interval.count()) {
        ++k.heldBack;
        return std::nullopt;
    }
    k.lastLine.start();
    return std::exchange(k.heldBack, 0);
}

} // namespace pelmora
