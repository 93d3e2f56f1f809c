/*
 * Runs start-up as one coroutine: it awaits the bootstrap, builds the crash log on the bootstrap's
 * preferences store, and hands the registry what later objects need before the root launcher runs.
 */
#include "app/startup.h"

#include "core/network/api_retry.h"
#include "core/storage/preferences_store.h"
#include "features/shell/start_hidden.h"

namespace pelmora {

Startup::Startup(AppBootstrap::Sources sources, QStringList arguments, RootLauncher launchRoot)
    : m_sources(std::move(sources))
    , m_arguments(std::move(arguments))
    , m_launchRoot(std::move(launchRoot)) {}

Startup::~Startup() = default;

QCoro::Task<void> Startup::run() {
    // Captures a pointer to the member rather than this, so the session-lost callback given to the
    // bootstrap depends only on m_sessionSignal staying alive.
    SessionSignal* signal = &m_sessionSignal;
    const std::shared_ptr<const AppBootstrap> bootstrap =
        co_await AppBootstrap::run(m_sources, [signal] { signal->reportSessionLost(); });

    m_crashLog = std::make_unique<CrashLog>(bootstrap->preferences());
    m_crashLog->install();

    const Preferences preferences = PreferencesStore(bootstrap->preferences()).read();
    const bool hidden = startsHidden(m_arguments, preferences.startMinimised());

    m_registry.supplyBootstrap(bootstrap);
    m_registry.supplySessionSignal(m_sessionSignal);
    m_registry.setRetryPolicy(&apiRetry);
    m_launchRoot(m_registry, preferences, hidden);
}

} // namespace pelmora
