#pragma once

#include "platform/secure_store/secure_key_value_store.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace pelmora {

/// The bearer access token and the refresh token issued together by the
/// service.
struct TokenPair {
    QString accessToken;
    QString refreshToken;

    friend bool operator==(const TokenPair&, const TokenPair&) = default;
};

/// Keeps the signed-in token pair in memory and in the secure store.
///
/// Readers take the in-memory values synchronously. Every change sets both
/// in-memory values at once before touching the secure store, so a request
/// started while a write is pending already sees the new pair; the two keys
/// are then written (or removed) in a fixed order, access token first. A
/// failing store write propagates to the caller and is not rolled back.
/// The values are never logged.
class TokenStore {
public:
    explicit TokenStore(SecureKeyValueStore& store);

    std::optional<QString> accessToken() const { return m_accessToken; }
    std::optional<QString> refreshToken() const { return m_refreshToken; }

    /// Reads the access token and then the refresh token into memory.
    QCoro::Task<void> load();
    /// Sets both values in memory, then writes the access token, then the
    /// refresh token.
    QCoro::Task<void> save(TokenPair pair);
    /// Forgets both values in memory, then removes the access token, then the
    /// refresh token.
    QCoro::Task<void> clear();

private:
    SecureKeyValueStore& m_store;
    std::optional<QString> m_accessToken;
    std::optional<QString> m_refreshToken;
};

} // namespace pelmora
