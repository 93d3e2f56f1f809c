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

/// One account and the token pair it holds now. Tokens are random opaque
/// texts; only the current pair is valid, so a rotated, revoked or expired
/// token is refused at once. The password is kept only as a salted SHA-256
/// hash.
struct Account {
    QString id;        // "acc-N"
    qint64 number = 0; // N: the user id the API sends
    QString mobile;
    QString firstName;
    QString lastName;
    QString referralCode; // as sent at registration; empty without one
    bool smsNotifications = true;
    QByteArray passwordSalt; // empty: the account has no password
    QByteArray passwordHash;
    QString accessToken;        // empty once expired by the control channel
    qint64 accessExpiresAt = 0; // ms since the epoch
    qint64 accessTtlMs = 0;
    QString refreshToken;          // empty once revoked
    QStringList pastRefreshTokens; // rotated or revoked, for counting late renewals
    int refreshCalls = 0;          // renewal calls that named this account's refresh token
    int requests = 0;              // API requests that carried a valid access token of it

    /// Replaces the password: a fresh random salt and the hash with it.
    void setPassword(const QString& password);
    /// Whether `password` is the account's password (never for an account
    /// without one).
    bool hasPassword(const QString& password) const;

    /// {"id","user_id","mobile","first_name","last_name","has_password",
    ///  "sms_notifications","referral_code","access_token","refresh_token",
    ///  "access_expires_at","refresh_calls","requests"}; revoked or expired
    ///  tokens are "".
    QJsonObject toJson() const;
    /// The service's user object: {"id": number,"phone","display_name"
    /// ("first last", trimmed),"first_name","last_name","sms_notifications"};
    /// texts the account lacks are null.
    QJsonObject userJson() const;
};

/// The accounts that tests create through the control channel, kept in
/// memory until the next reset.
class AccountBook {
public:
    static constexpr qint64 kDefaultAccessTtlMs = 600000;

    /// A new account with a fresh token pair.
    Account& create(const QString& mobile, qint64 accessTtlMs);
    Account* find(const QString& id);
    /// The account of the mobile number `mobile`: the newest one, since the
    /// control channel may give one number to several accounts.
    Account* byMobile(const QString& mobile);
    /// The account whose current access token is `token` and has not run out.
    Account* byAccessToken(const QString& token);
    /// The account whose current refresh token is `token`.
    Account* byRefreshToken(const QString& token);
    /// The account that holds or once held the refresh token `token`.
    Account* ownerOfRefreshToken(const QString& token);

    /// Replaces both tokens of `account`; the old ones stop being valid.
    static void rotate(Account& account);
    static void revokeRefresh(Account& account);
    /// Revokes both tokens: the account holds no valid pair until it signs
    /// in again.
    static void signOut(Account& account);

    QJsonArray toJson() const;
    qsizetype size() const { return m_accounts.size(); }
    void clear();

private:
    QList<Account> m_accounts;
    int m_nextId = 1;
};

} // namespace pelmora::standin
