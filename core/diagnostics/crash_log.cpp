/*
 * Keeps the last uncaught error in the preferences store, and reads or clears it for display.
 * install hooks two paths into record: the UncaughtErrors receiver, and a std::terminate handler
 * that reaches this object through g_installed, because a terminate handler takes no arguments.
 * The destructor undoes both hooks, but only if install ran. record formats the entry with a
 * timestamp and a stack trace and saves it at once, catching every failure so that it can run
 * while the process is going down.
 */
#include "core/diagnostics/crash_log.h"

#include "core/async/uncaught_errors.h"
#include "core/diagnostics/stack_trace.h"
#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"

#include <QLoggingCategory>
#include <chrono>
#include <exception>

Q_LOGGING_CATEGORY(lcCrashLog, "pelmora.crashlog")

namespace pelmora {
namespace {

// The one installed CrashLog; the terminate handler has no other way to reach it.
CrashLog* g_installed = nullptr;
// The handler that was in place before install; it is called after recording and put back by the
// destructor.
std::terminate_handler g_previousTerminate = nullptr;

[[noreturn]] void onTerminate() {
    if (g_installed) {
        // current_exception is null when terminate was called with no active exception, hence the
        // fixed text.
        const std::exception_ptr current = std::current_exception();
        g_installed->record(CrashKind::app,
                            current ? QString::fromUtf8(UncaughtErrors::describe(current))
                                    : QStringLiteral("terminate called without an exception"));
    }
    if (g_previousTerminate)
        g_previousTerminate();
    // A terminate handler must not return, so this runs if the previous handler returns or if
    // there was none.
    std::abort();
}

QString nowText() {
    const auto now = std::chrono::system_clock::now();
    // Microseconds are split in two: for example, 1,700,000,000,123,456 µs gives 1,700,000,000,123
    // ms for the date and 456 for the extra digits.
    const qint64 us =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    return formatCrashTime(QDateTime::fromMSecsSinceEpoch(us / 1000), int(us % 1000));
}

} // namespace

CrashLog::CrashLog(PreferencesFile& preferences)
    : m_preferences(preferences) {}

CrashLog::~CrashLog() {
    if (m_installed) {
        UncaughtErrors::setReceiver({});
        std::set_terminate(g_previousTerminate);
        g_installed = nullptr;
    }
}

void CrashLog::install() {
    // Ignored when already installed, so the saved previous handler can never become this file's
    // own onTerminate.
    if (m_installed)
        return;
    m_installed = true;
    g_installed = this;
    UncaughtErrors::setReceiver([this](std::exception_ptr error) {
        record(CrashKind::app, QString::fromUtf8(UncaughtErrors::describe(error)));
    });
    g_previousTerminate = std::set_terminate(onTerminate);
}

void CrashLog::recordUiError(const QString& text) {
    record(CrashKind::ui, text);
}

void CrashLog::record(CrashKind kind, const QString& text) {
    try {
        const QString entry = formatCrashRecord(kind, nowText(), text, currentStackTrace());
        m_preferences.setString(PrefKeys::lastAppError, entry);
        // saveNow reports failure as a returned text instead of throwing, and that text is logged
        // in the same way as a thrown error.
        if (const auto error = m_preferences.saveNow())
            qCWarning(lcCrashLog, "crash log: could not be written — %s", qUtf8Printable(*error));
    } catch (const std::exception& e) {
        qCWarning(lcCrashLog, "crash log: could not be written — %s", e.what());
    } catch (...) {
        qCWarning(lcCrashLog, "crash log: could not be written — unknown error");
    }
}

QCoro::Task<std::optional<QString>> CrashLog::read() {
    // This program has no native-side records of its own; the stored one is
    // all there is.
    const std::optional<QString> stored = m_preferences.readString(PrefKeys::lastAppError);
    if (!stored || stored->trimmed().isEmpty())
        co_return std::nullopt;
    co_return *stored;
}

QCoro::Task<void> CrashLog::clear() {
    // The record leaves memory first and then the store is written out, so the record is gone from
    // disk once the task ends.
    m_preferences.remove(PrefKeys::lastAppError);
    co_await m_preferences.flush();
}

} // namespace pelmora
