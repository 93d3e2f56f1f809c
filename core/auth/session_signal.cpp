/*
 * Stores the flag and emits on every report, so listeners recompute even when a report repeats the
 * value.
 */
#include "core/auth/session_signal.h"

namespace pelmora {

SessionSignal::SessionSignal(QObject* parent)
    : QObject(parent) {}

void SessionSignal::reportSessionLost() {
    m_sessionLost = true;
    Q_EMIT sessionLostChanged();
}

void SessionSignal::reportSignedIn() {
    m_sessionLost = false;
    Q_EMIT sessionLostChanged();
}

} // namespace pelmora
