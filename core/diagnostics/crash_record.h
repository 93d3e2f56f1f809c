#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace pelmora {

/// Where an uncaught error came from.
enum class CrashKind {
    ui,  ///< reported by the UI framework while building, laying out or painting
    app, ///< anything else that nothing caught
};

/// At most this many trace lines are kept.
inline constexpr int kCrashTraceLines = 12;

/// Local time without a zone: 2026-12-15T12:05:08.123, followed by three
/// more digits of microseconds only when those are not zero.
QString formatCrashTime(const QDateTime& localTime, int microsecondsInMillisecond);

/// The stored crash record: "{kind} error at {time}", the error's text, then
/// the first twelve trace lines that are not empty or only spaces.
QString formatCrashRecord(CrashKind kind, const QString& time, const QString& text,
                          const QStringList& trace);

} // namespace pelmora
