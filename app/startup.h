#pragma once

#include "core/auth/session_signal.h"
#include "core/bootstrap/app_bootstrap.h"
#include "core/diagnostics/crash_log.h"
#include "core/providers/app_registry.h"
#include "core/storage/preferences.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <functional>
#include <memory>

namespace pelmora {

/// The program's start-up after the UI toolkit exists, step by step:
/// the session signal; the stores, tokens and API client (AppBootstrap);
/// the crash log, installed; the user's preferences, read once; whether the
/// window starts hidden; the registry seeded with the start-up result, the
/// session signal and the retry policy; then the window and the root.
///
/// Each step finishes before the next begins. An error before the crash log
/// is installed propagates to the caller and is not recorded; from then on
/// uncaught errors land in the crash log.
class Startup {
public:
    /// Builds the window and the application root and shows it, or keeps
    /// it hidden. Runs last, with the registry seeded.
    using RootLauncher =
        std::function<void(AppRegistry& registry, const Preferences& preferences, bool hidden)>;

    Startup(AppBootstrap::Sources sources, QStringList arguments, RootLauncher launchRoot);
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    QCoro::Task<void> run();

    /// None until the stores are open.
    CrashLog* crashLog() const { return m_crashLog.get(); }

private:
    AppBootstrap::Sources m_sources;
    QStringList m_arguments;
    RootLauncher m_launchRoot;
    SessionSignal m_sessionSignal;
    std::unique_ptr<CrashLog> m_crashLog;
    AppRegistry m_registry; // destroyed first: its objects may use the rest
};

} // namespace pelmora
