/*
 * Formats crash timestamps and crash records as plain text, with no state of its own.
 */
#include "core/diagnostics/crash_record.h"

namespace pelmora {

QString formatCrashTime(const QDateTime& localTime, int micro) {
    QString text = localTime.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // A micro of 0 adds nothing, while 7 adds "007", zero-padded to three digits.
    if (micro > 0)
        text += QStringLiteral("%1").arg(micro, 3, 10, QLatin1Char('0'));
    return text;
}

QString formatCrashRecord(CrashKind kind, const QString& time, const QString& text,
                          const QStringList& trace) {
    QStringList kept;
    for (const QString& line : trace) {
        // The limit is checked before each line, so blank lines are skipped without counting and
        // the loop stops once twelve lines are kept.
        if (kept.size() == kCrashTraceLines)
            break;
        if (!line.trimmed().isEmpty())
            kept.append(line);
    }
    const QString kindName = kind == CrashKind::ui ? QStringLiteral("ui") : QStringLiteral("app");
    QStringList lines{QStringLiteral("%1 error at %2").arg(kindName, time), text};
    lines += kept;
    return lines.join(QLatin1Char('\n'));
}

} // namespace pelmora
