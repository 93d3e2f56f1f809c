/*
 * Joins arguments into one Windows command line, quoting only those that need it, so the started
 * program splits them back unchanged.
 */
#include "platform/process/windows_command_line.h"

namespace pelmora {
namespace {

bool needsQuotes(const QString& argument) {
    if (argument.isEmpty())
        return true;
    for (QChar c : argument) {
        // A newline or a vertical tab also forces quotes.
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('"') ||
            c == QLatin1Char('\n') || c == QLatin1Char('\v'))
            return true;
    }
    return false;
}

QString quoted(const QString& argument) {
    QString out(QLatin1Char('"'));
    qsizetype backslashes = 0;
    for (QChar c : argument) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
            continue;
        }
        // Backslashes count only in front of a double quote: there each
        // stands for itself when doubled.
        const qsizetype written = c == QLatin1Char('"') ? backslashes * 2 + 1 : backslashes;
        out += QString(written, QLatin1Char('\\'));
        out += c;
        backslashes = 0;
    }
    out += QString(backslashes * 2, QLatin1Char('\\'));
    return out + QLatin1Char('"');
}

} // namespace

QString windowsCommandLine(const QStringList& arguments) {
    QStringList parts;
    parts.reserve(arguments.size());
    for (const QString& argument : arguments)
        parts.append(needsQuotes(argument) ? quoted(argument) : argument);
    return parts.join(QLatin1Char(' '));
}

} // namespace pelmora
