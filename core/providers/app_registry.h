#pragma once

#include <QString>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace pelmora {

class ApiClient;
class AppBootstrap;
class PreferencesFile;
class SessionSignal;
class TokenStore;

/// The one application-wide registry of shared objects.
///
/// The entry point supplies the start-up result and the session signal;
/// every other shared object is made by the factory defined for its type,
/// once, on the first `get`, and then kept until the registry ends (objects
/// are destroyed in the reverse order of their making). Factories receive
/// the registry, so constructors take their collaborators explicitly.
/// Everything runs on the one UI thread; nothing here is locked.
class AppRegistry {
public:
    /// How failed loads of shared state are retried: the wait before retry
    /// number `retryCount` (from 0) after `error`, or none to give up.
    using RetryPolicy =
        std::function<std::optional<std::chrono::milliseconds>(int, std::exception_ptr)>;

    AppRegistry();
    ~AppRegistry();
    AppRegistry(const AppRegistry&) = delete;
    AppRegistry& operator=(const AppRegistry&) = delete;

    void supplyBootstrap(std::shared_ptr<const AppBootstrap> bootstrap);
    void supplySessionSignal(SessionSignal& signal);

    /// Both fail with std::logic_error until the entry point supplied them.
    const AppBootstrap& bootstrap() const;
    SessionSignal& sessionSignal() const;

    // Views of the start-up result.
    PreferencesFile& sharedPreferences() const;
    TokenStore& tokenStore() const;
    ApiClient& apiClient() const;
    QString appVersion() const;

    void setRetryPolicy(RetryPolicy policy) { m_retryPolicy = std::move(policy); }
    /// No retries until a policy is set.
    const RetryPolicy& retryPolicy() const { return m_retryPolicy; }

    /// Defines how the shared `T` is made. Defining a type twice, or after
    /// it was made, is a programming fault (std::logic_error).
    template <typename T> void define(std::function<std::unique_ptr<T>(AppRegistry&)> factory) {
        defineSlot(typeid(T), [factory = std::move(factory)](AppRegistry& registry) {
            return std::shared_ptr<void>(factory(registry));
        });
    }

    /// The shared `T`, made on first use. Fails with std::logic_error when
    /// no factory was defined for it or when making it needs itself.
    template <typename T> T& get() { return *static_cast<T*>(slot(typeid(T))); }

    /// Whether the shared `T` has been made yet.
    template <typename T> bool isMade() const {
        const auto it = m_slots.find(typeid(T));
        return it != m_slots.end() && it->second.instance;
    }

private:
    using ErasedFactory = std::function<std::shared_ptr<void>(AppRegistry&)>;
    struct Slot {
        ErasedFactory factory;
        std::shared_ptr<void> instance;
        bool making = false;
    };

    void defineSlot(std::type_index type, ErasedFactory factory);
    void* slot(std::type_index type);

    std::shared_ptr<const AppBootstrap> m_bootstrap;
    SessionSignal* m_sessionSignal = nullptr;
    RetryPolicy m_retryPolicy;
    std::unordered_map<std::type_index, Slot> m_slots;
    std::vector<std::type_index> m_madeInOrder;
};

} // namespace pelmora
