#pragma once

#include "core/network/api_client.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace pelmora {

class PreferencesFile;
class SecureKeyValueStore;
class TokenStore;

/// What start-up opened for the rest of the program: the preferences store
/// (loaded), the secure store, the token store (read), the API client and
/// the version text "{version}+{build}". Made once by `run`, it owns those
/// objects and lives for the whole process; nothing in it changes later.
class AppBootstrap {
public:
    using ApiClientFactory = std::function<std::unique_ptr<ApiClient>(
        QString appVersion, ApiClient::SessionLostCallback onSessionLost, TokenStore& tokens)>;

    /// Where `run` takes its pieces from. The defaults are the program's
    /// own; tests replace them.
    struct Sources {
        QString preferencesPath;
        std::function<std::unique_ptr<SecureKeyValueStore>()> openSecureStore;
        QString appVersion;
        ApiClientFactory makeApiClient;
    };

    /// The program's sources: the default preferences file, the platform's
    /// secure store, AppEnv::appVersion() and ApiClient::create.
    /// The program's own sources; `secureKeys` are every key it keeps in
    /// the secure store.
    static Sources programSources(QStringList secureKeys);

    /// Opens and loads the preferences store, runs the one-time legacy wipe,
    /// reads both tokens, forms the version text and builds the API client,
    /// in that order, each step finished before the next. `onSessionLost`
    /// is what the API client calls when the service ended the session.
    /// Tokens that cannot be read from the secure store are logged and the
    /// program starts signed out; errors of any other step propagate.
    static QCoro::Task<std::shared_ptr<const AppBootstrap>>
    run(Sources sources, ApiClient::SessionLostCallback onSessionLost);

    ~AppBootstrap();
    AppBootstrap(const AppBootstrap&) = delete;
    AppBootstrap& operator=(const AppBootstrap&) = delete;

    PreferencesFile& preferences() const { return *m_preferences; }
    TokenStore& tokenStore() const { return *m_tokenStore; }
    ApiClient& apiClient() const { return *m_apiClient; }
    SecureKeyValueStore& secureStore() const { return *m_secureStore; }
    const QString& appVersion() const { return m_appVersion; }

private:
    AppBootstrap() = default;

    std::unique_ptr<PreferencesFile> m_preferences;
    std::unique_ptr<SecureKeyValueStore> m_secureStore;
    std::unique_ptr<TokenStore> m_tokenStore;
    std::unique_ptr<ApiClient> m_apiClient;
    QString m_appVersion;
};

} // namespace pelmora
