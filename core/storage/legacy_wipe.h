#pragma once

#include <QCoro/QCoroTask>

namespace pelmora {

class PreferencesFile;
class SecureKeyValueStore;

/// The one-time wipe that separates this storage generation from the first
/// one. Every installation passes through it exactly once: afterwards a
/// fresh installation is marked for the intro and an upgraded one (a
/// first-generation `device_id` was present) for the upgrade welcome.
class LegacyWipe {
public:
    LegacyWipe(PreferencesFile& preferences, SecureKeyValueStore& secureStore)
        : m_preferences(preferences)
        , m_secureStore(secureStore) {}

    /// True unless `v2_storage_initialised` is true.
    bool isPending() const;

    /// Wipes both stores when pending; gives true when a first-generation
    /// installation was found. A secure store that cannot be cleared is
    /// logged and the wipe goes on.
    QCoro::Task<bool> run();

private:
    PreferencesFile& m_preferences;
    SecureKeyValueStore& m_secureStore;
};

} // namespace pelmora
