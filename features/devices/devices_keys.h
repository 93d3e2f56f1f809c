#pragma once

#include <QLatin1StringView>
#include <QStringList>

namespace pelmora::DevicesKeys {

/// The secure-store keys of this device's cached enrollment: the personal
/// resolver address is a credential, so it never leaves the secure store.
inline constexpr QLatin1StringView resolverDohUrl{"resolver_doh_url"};
inline constexpr QLatin1StringView resolverDeviceId{"resolver_device_id"};

inline QStringList all() {
    return {resolverDohUrl, resolverDeviceId};
}

} // namespace pelmora::DevicesKeys
