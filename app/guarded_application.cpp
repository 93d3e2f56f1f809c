/*
 * Wraps event delivery so that any exception is reported, the event counts as unhandled, and the
 * loop continues.
 */
#include "app/guarded_application.h"

#include "core/async/uncaught_errors.h"

namespace pelmora {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        UncaughtErrors::report(std::current_exception());
        return false;
    }
}

} // namespace pelmora
