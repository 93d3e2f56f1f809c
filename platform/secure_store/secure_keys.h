#pragma once

#include <QLatin1StringView>
#include <QStringList>

namespace pelmora::SecureKeys {

/// Every key this program keeps in the secure store.
inline constexpr QLatin1StringView accessToken{"auth_access_token"};
inline constexpr QLatin1StringView refreshToken{"auth_refresh_token"};
inline constexpr QLatin1StringView resolverDohUrl{"resolver_doh_url"};
inline constexpr QLatin1StringView resolverDeviceId{"resolver_device_id"};

/// All of the above, for deleteAll.
QStringList all();

} // namespace pelmora::SecureKeys
