/*
 * Captures the current call stack as one text line per frame.
 */
#include "core/diagnostics/stack_trace.h"

#include <boost/stacktrace.hpp>

namespace pelmora {

QStringList currentStackTrace() {
    // Skip this function itself.
    const boost::stacktrace::stacktrace trace(1, static_cast<std::size_t>(-1));
    QStringList lines;
    lines.reserve(int(trace.size()));
    for (const boost::stacktrace::frame& frame : trace)
        lines.append(QString::fromStdString(boost::stacktrace::to_string(frame)));
    return lines;
}

} // namespace pelmora
