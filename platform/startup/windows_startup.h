#pragma once

#include <QCoro/QCoroTask>
#include <QLatin1StringView>
#include <QLoggingCategory>
#include <QString>

namespace pelmora {

/// The argument the start-with-the-system entry passes, so that a start at
/// sign-in opens with the window hidden.
inline constexpr QLatin1StringView minimisedArgument{"--minimised"};

/// The entry that starts the program when the user signs in to the system.
///
/// The entry is "on" only when it exists and names this very executable
/// (compared without regard to letter case): an entry left by another copy
/// of the program reads as off, and switching on replaces it. No operation
/// throws; a failure is logged under "startup: " and reported as false.
class WindowsStartup {
public:
    virtual ~WindowsStartup() = default;

    /// Whether the entry starts this executable. Synchronous.
    virtual bool isEnabled() const = 0;
    /// Writes the entry (replacing what was there) or removes it (if there
    /// is one). Gives true once the system holds the new state.
    virtual QCoro::Task<bool> setEnabled(bool enable) = 0;
};

namespace StartupEntry {

/// The name of the entry among the user's Run values.
inline constexpr QLatin1StringView runValueName{"PelmoraDNS"};

/// The command the Run value holds: the executable's full path (with the
/// system's separators) in double quotes, one space, `minimisedArgument`.
QString runValueData(const QString& executablePath);

/// Whether `command` contains `executablePath`, ignoring letter case and
/// whichever directory separators the path was given with.
bool namesExecutable(const QString& command, const QString& executablePath);

/// Logs a failure to read the entry; `error` says what went wrong.
void logReadFailure(const QString& error);
/// Logs a failure to write or remove the entry.
void logWriteFailure(const QString& error);

} // namespace StartupEntry

Q_DECLARE_LOGGING_CATEGORY(lcStartup)

} // namespace pelmora
