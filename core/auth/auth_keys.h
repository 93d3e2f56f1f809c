#pragma once

#include <QLatin1StringView>
#include <QStringList>

namespace pelmora::AuthKeys {

/// The secure-store keys of the signed-in session's tokens.
inline constexpr QLatin1StringView accessToken{"auth_access_token"};
inline constexpr QLatin1StringView refreshToken{"auth_refresh_token"};

inline QStringList all() {
    return {accessToken, refreshToken};
}

} // namespace pelmora::AuthKeys
