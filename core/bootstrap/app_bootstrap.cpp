#include "core/bootstrap/app_bootstrap.h"

#include "core/auth/token_store.h"
#include "core/env/app_env.h"
#include "core/storage/legacy_wipe.h"
#include "core/storage/preferences_file.h"
#include "platform/secure_store/platform_secure_store.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcStartup, "pelmora.startup")

namespace pelmora {

AppBootstrap::~AppBootstrap() = default;

AppBootstrap::Sources AppBootstrap::programSources(QStringList secureKeys) {
    return Sources{
        .preferencesPath = PreferencesFile::defaultPath(),
        .openSecureStore =
            [secureKeys] { return std::make_unique<PlatformSecureStore>(secureKeys); },
        .appVersion = AppEnv::appVersion(),
        .makeApiClient = &ApiClient::create,
    };
}

QCoro::Task<std::shared_ptr<const AppBootstrap>>
AppBootstrap::run(Sources sources, ApiClient::SessionLostCallback onSessionLost) {
    std::shared_ptr<AppBootstrap> result(new AppBootstrap);
    result->m_preferences = PreferencesFile::open(sources.preferencesPath);
    result->m_secureStore = sources.openSecureStore();

    LegacyWipe wipe(*result->m_preferences, *result->m_secureStore);
    co_await wipe.run();

    result->m_tokenStore = std::make_unique<TokenStore>(*result->m_secureStore);
    try {
        co_await result->m_tokenStore->load();
    } catch (const SecureStoreError& e) {
        // A locked or missing keyring must not keep the program from
        // starting: it starts signed out (a fresh store, not half a pair),
        // and the stored tokens stay where they are for a later start.
        qCWarning(lcStartup, "startup: could not read the tokens from the secure store: %s",
                  e.what());
        result->m_tokenStore = std::make_unique<TokenStore>(*result->m_secureStore);
    }

    result->m_appVersion = sources.appVersion;
    result->m_apiClient = sources.makeApiClient(result->m_appVersion, std::move(onSessionLost),
                                                *result->m_tokenStore);
    co_return result;
}

} // namespace pelmora
