/*
 * Builds the start-at-sign-in command, matches a stored command against an executable, and logs
 * startup failures under the pelmora.startup category.
 */
#include "platform/startup/windows_startup.h"

#include <QDir>

namespace pelmora {

Q_LOGGING_CATEGORY(lcStartup, "pelmora.startup")

namespace StartupEntry {

// For example C:/Apps/pelmora.exe becomes "C:\Apps\pelmora.exe" --minimised on Windows.
QString runValueData(const QString& executablePath) {
    return QLatin1Char('"') + QDir::toNativeSeparators(executablePath) + QLatin1String("\" ") +
           minimisedArgument;
}

bool namesExecutable(const QString& command, const QString& executablePath) {
    // An empty path is contained in every command, so it is ruled out first.
    if (executablePath.isEmpty())
        return false;
    return QDir::toNativeSeparators(command).contains(QDir::toNativeSeparators(executablePath),
                                                      Qt::CaseInsensitive);
}

void logReadFailure(const QString& error) {
    qCWarning(lcStartup, "startup: could not read the Run key: %s", qUtf8Printable(error));
}

void logWriteFailure(const QString& error) {
    qCWarning(lcStartup, "startup: could not write the Run key: %s", qUtf8Printable(error));
}

} // namespace StartupEntry
} // namespace pelmora
