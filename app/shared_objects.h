#pragma once

#include "core/device/device_identity.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace pelmora {

class AppRegistry;
class DeviceInfo;
class PreferencesFile;

/// Defines how every shared object of the program is made: the one place
/// that chooses the platform's implementations and wires collaborators.
/// Nothing is made here; each object comes into being on its first use.
void defineSharedObjects(AppRegistry& registry);

/// This installation's identity as a shared object: worked out once per run,
/// on the first `get`, and then given out as a copy.
class SharedDeviceIdentity {
public:
    SharedDeviceIdentity(PreferencesFile& preferences, DeviceInfo& info)
        : m_preferences(preferences)
        , m_info(info) {}

    QCoro::Task<DeviceIdentity> get();

private:
    PreferencesFile& m_preferences;
    DeviceInfo& m_info;
    std::optional<DeviceIdentity> m_identity;
};

} // namespace pelmora
