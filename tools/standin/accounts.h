#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace pelmora::standin {

/// `prefix` and 32 hexadecimal digits from the system's random source, so no
/// two tokens of a run (or of two runs) are alike.
QString randomToken(const char* prefix);

/// One test account and the token pair it holds now. Tokens are random
/// opaque texts; only the current pair is valid, so a rotated, revoked or
/// expired token is refused at once.
struct Account {
    QString id;
    QString mobile;
    QString accessToken;        // empty once expired by the control channel
    qint64 accessExpiresAt = 0; // ms since the epoch
    qint64 accessTtlMs = 0;
    QString refreshToken;          // empty once revoked
    QStringList pastRefreshTokens; // rotated or revoked, for counting late renewals
    int refreshCalls = 0;          // renewal calls that named this account's refresh token
    int requests = 0;              // API requests that carried a valid access token of it

    /// {"id","mobile","access_token","refresh_token","access_expires_at",
    ///  "refresh_calls","requests"}; revoked or expired tokens are "".
    QJsonObject toJson() const;
};

/// The accounts that tests create through the control channel, kept in
/// memory until the next reset.
class AccountBook {
public:
    static constexpr qint64 kDefaultAccessTtlMs = 600000;

    /// A new account with a fresh token pair.
    Account& create(const QString& mobile, qint64 accessTtlMs);
    Account* find(const QString& id);
    /// The account whose current access token is `token` and has not run out.
    Account* byAccessToken(const QString& token);
    /// The account whose current refresh token is `token`.
    Account* byRefreshToken(const QString& token);
    /// The account that holds or once held the refresh token `token`.
    Account* ownerOfRefreshToken(const QString& token);

    /// Replaces both tokens of `account`; the old ones stop being valid.
    static void rotate(Account& account);
    static void revokeRefresh(Account& account);

    QJsonArray toJson() const;
    qsizetype size() const { return m_accounts.size(); }
    void clear();

private:
    QList<Account> m_accounts;
    int m_nextId = 1;
};

} // namespace pelmora::standin
