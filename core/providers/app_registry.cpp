/*
 * Holds the application's shared objects and start-up values: defineSlot stores a type-erased
 * factory per type, slot makes each object on its first request and records the order of making,
 * and the destructor releases the instances in reverse of that order.
 */
#include "core/providers/app_registry.h"

#include "core/bootstrap/app_bootstrap.h"

#include <stdexcept>

namespace pelmora {

AppRegistry::AppRegistry()
    : m_retryPolicy(
          [](int, std::exception_ptr) { return std::optional<std::chrono::milliseconds>(); }) {}

AppRegistry::~AppRegistry() {
    // Later objects may hold references to earlier ones: release them first.
    for (auto it = m_madeInOrder.rbegin(); it != m_madeInOrder.rend(); ++it)
        m_slots[*it].instance.reset();
}

void AppRegistry::supplyBootstrap(std::shared_ptr<const AppBootstrap> bootstrap) {
    m_bootstrap = std::move(bootstrap);
}

void AppRegistry::supplySessionSignal(SessionSignal& signal) {
    m_sessionSignal = &signal;
}

const AppBootstrap& AppRegistry::bootstrap() const {
    if (!m_bootstrap)
        throw std::logic_error("the start-up result was read before it was supplied: the entry "
                               "point must run AppBootstrap::run and hand the result to the "
                               "registry first");
    return *m_bootstrap;
}

SessionSignal& AppRegistry::sessionSignal() const {
    if (!m_sessionSignal)
        throw std::logic_error("the session signal was read before it was supplied: the entry "
                               "point must create the session signal and hand it to the "
                               "registry first");
    return *m_sessionSignal;
}

PreferencesFile& AppRegistry::sharedPreferences() const {
    return bootstrap().preferences();
}

TokenStore& AppRegistry::tokenStore() const {
    return bootstrap().tokenStore();
}

ApiClient& AppRegistry::apiClient() const {
    return bootstrap().apiClient();
}

QString AppRegistry::appVersion() const {
    return bootstrap().appVersion();
}

void AppRegistry::defineSlot(std::type_index type, ErasedFactory factory) {
    Slot& slot = m_slots[type];
    // operator[] creates the slot on its first definition; a type that already has a factory or an
    // instance is refused.
    if (slot.factory || slot.instance)
        throw std::logic_error(std::string("shared object defined twice: ") + type.name());
    slot.factory = std::move(factory);
}

void* AppRegistry::slot(std::type_index type) {
    const auto it = m_slots.find(type);
    if (it == m_slots.end() || !it->second.factory)
        throw std::logic_error(std::string("no factory defined for the shared object ") +
                               type.name());
    // References to map elements survive the insertions other factories
    // make meanwhile.
    Slot& slot = it->second;
    if (slot.instance)
        return slot.instance.get();
    // The flag is set only while the factory runs, so reaching it again means the factory asked
    // for its own type, directly or through another factory.
    if (slot.making)
        throw std::logic_error(std::string("the shared object needs itself to be made: ") +
                               type.name());
    slot.making = true;
    try {
        slot.instance = slot.factory(*this);
    } catch (...) {
        // Cleared on failure so a later get can run the factory again; nothing is recorded as
        // made.
        slot.making = false;
        throw;
    }
    slot.making = false;
    // Recorded only after the factory returns, so any object it fetched comes earlier: if B's
    // factory calls get<A>, A is listed first and B is released first.
    m_madeInOrder.push_back(type);
    return slot.instance.get();
}

} // namespace pelmora
