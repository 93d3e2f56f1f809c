#pragma once

#include "core/diagnostics/crash_record.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace pelmora {

class PreferencesFile;

/// Keeps the last unexpected error under `last_app_error`, so a user who
/// reports a problem can copy it from the diagnostics card. Each record
/// replaces the previous one and is saved at once, so it survives the crash
/// that may follow it. Recording never raises.
class CrashLog {
public:
    explicit CrashLog(PreferencesFile& preferences);
    ~CrashLog();

    CrashLog(const CrashLog&) = delete;
    CrashLog& operator=(const CrashLog&) = delete;

    /// Becomes the receiver of every uncaught error: exceptions escaping an
    /// event handler or a detached task, and std::terminate (recorded, then
    /// passed to the previous terminate handler). UI framework errors arrive
    /// through recordUiError, wired by the composition root.
    void install();

    /// An error the UI framework reported; the caller lets the framework's
    /// own reporting go on.
    void recordUiError(const QString& text);

    /// Records `text` as `kind` with the trace of the place where it is
    /// recorded.
    void record(CrashKind kind, const QString& text);

    /// The stored record to show, or none when there is none or it is blank.
    QCoro::Task<std::optional<QString>> read();
    QCoro::Task<void> clear();

private:
    PreferencesFile& m_preferences;
    bool m_installed = false;
};

} // namespace pelmora
