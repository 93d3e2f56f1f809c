/*
 * Reads, writes and removes the two token keys one after the other, mirroring them in the members
 * that the accessors return.
 */
#include "core/auth/token_store.h"

#include "core/auth/auth_keys.h"

namespace pelmora {

TokenStore::TokenStore(SecureKeyValueStore& store)
    : m_store(store) {}

QCoro::Task<void> TokenStore::load() {
    const QString accessKey{AuthKeys::accessToken};
    // Each value is assigned as soon as its read completes. A failing refresh-token read therefore
    // leaves the new access token in memory beside the old refresh token.
    std::optional<QString> access = co_await m_store.read(accessKey);
    m_accessToken = std::move(access);
    const QString refreshKey{AuthKeys::refreshToken};
    std::optional<QString> refresh = co_await m_store.read(refreshKey);
    m_refreshToken = std::move(refresh);
}

QCoro::Task<void> TokenStore::save(TokenPair pair) {
    m_accessToken = pair.accessToken;
    m_refreshToken = pair.refreshToken;
    const QString accessKey{AuthKeys::accessToken};
    co_await m_store.write(accessKey, pair.accessToken);
    const QString refreshKey{AuthKeys::refreshToken};
    co_await m_store.write(refreshKey, pair.refreshToken);
}

QCoro::Task<void> TokenStore::clear() {
    m_accessToken.reset();
    m_refreshToken.reset();
    const QString accessKey{AuthKeys::accessToken};
    co_await m_store.remove(accessKey);
    const QString refreshKey{AuthKeys::refreshToken};
    co_await m_store.remove(refreshKey);
}

} // namespace pelmora
