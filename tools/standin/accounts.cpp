/*
 * Keeps test accounts in memory and issues, checks and replaces their random token pairs.
 * AccountBook creates accounts with increasing ids and finds them by id, mobile, current access
 * token, or current or past refresh token. rotate, revokeRefresh and signOut move a dropped
 * refresh token into the account's past list, so a later renewal with a stale token can still be
 * traced to its owner while being refused. Passwords are stored as a salted SHA-256 digest set by
 * setPassword and checked by hasPassword. toJson gives the control channel's full view, and
 * userJson gives the user object the API sends.
 */
#include "tools/standin/accounts.h"

#include "tools/standin/json_fields.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QRandomGenerator>

namespace pelmora::standin {

namespace {

// Four 32-bit words from the system generator make 16 bytes, which randomToken turns into 32 hex
// digits.
QByteArray randomBytes() {
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char*>(words), sizeof(words));
}

// One SHA-256 pass over the salt bytes followed by the password's UTF-8 bytes; the same salt and
// password always give the same digest, which is what hasPassword relies on.
QByteArray passwordHashOf(const QByteArray& salt, const QString& password) {
    return QCryptographicHash::hash(salt + password.toUtf8(), QCryptographicHash::Sha256);
}

} // namespace

// For example, randomToken("at-") gives "at-" followed by 32 lowercase hex digits, so the prefix
// tells an access token from a refresh token.
QString randomToken(const char* prefix) {
    return QString::fromLatin1(prefix) + QString::fromLatin1(randomBytes().toHex());
}

void Account::setPassword(const QString& password) {
    // A fresh salt on every call means setting the same password twice stores different hashes,
    // and the previous hash stops matching.
    passwordSalt = randomBytes();
    passwordHash = passwordHashOf(passwordSalt, password);
}

bool Account::hasPassword(const QString& password) const {
    // The salt test comes first: an account without a password has an empty salt and is refused
    // for every input, including an empty password.
    return !passwordSalt.isEmpty() && passwordHashOf(passwordSalt, password) == passwordHash;
}

// "has_password" is derived from the salt rather than stored, and cleared tokens appear as empty
// texts.
QJsonObject Account::toJson() const {
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("user_id"), number},
        {QStringLiteral("mobile"), mobile},
        {QStringLiteral("first_name"), firstName},
        {QStringLiteral("last_name"), lastName},
        {QStringLiteral("has_password"), !passwordSalt.isEmpty()},
        {QStringLiteral("sms_notifications"), smsNotifications},
        {QStringLiteral("referral_code"), referralCode},
        {QStringLiteral("access_token"), accessToken},
        {QStringLiteral("access_expires_at"), accessExpiresAt},
        {QStringLiteral("refresh_token"), refreshToken},
        {QStringLiteral("refresh_calls"), refreshCalls},
        {QStringLiteral("requests"), requests},
    };
}

QJsonObject Account::userJson() const {
    // Trimming drops the joining space when a name part is missing, so an account with only a
    // first name gets that name with no trailing space, and one with neither gets an empty text.
    const QString displayName = (firstName + QLatin1Char(' ') + lastName).trimmed();
    return {
        {QStringLiteral("id"), number},
        {QStringLiteral("phone"), mobile},
        {QStringLiteral("display_name"), textOrNull(displayName)},
        {QStringLiteral("first_name"), textOrNull(firstName)},
        {QStringLiteral("last_name"), textOrNull(lastName)},
        {QStringLiteral("sms_notifications"), smsNotifications},
    };
}

Account& AccountBook::create(const QString& mobile, qint64 accessTtlMs) {
    Account account;
    // m_nextId starts at 1 and clear() leaves it alone, so ids stay unique across resets within
    // one run.
    account.number = m_nextId++;
    account.id = QStringLiteral("acc-%1").arg(account.number);
    account.mobile = mobile;
    account.accessTtlMs = accessTtlMs;
    // accessTtlMs must be set before rotate, which computes the expiry from it; on a new account
    // revokeRefresh finds no refresh token, so the past list stays empty.
    rotate(account);
    m_accounts.append(account);
    // The reference points into the QList, and a later create may reallocate it, so callers should
    // not keep it past another create.
    return m_accounts.last();
}

Account* AccountBook::find(const QString& id) {
    for (Account& account : m_accounts) {
        if (account.id == id)
            return &account;
    }
    return nullptr;
}

Account* AccountBook::byMobile(const QString& mobile) {
    // The list is scanned from the back, so when several accounts share a number the newest one is
    // returned.
    for (auto it = m_accounts.rbegin(); it != m_accounts.rend(); ++it) {
        if (it->mobile == mobile)
            return &*it;
    }
    return nullptr;
}

Account* AccountBook::byAccessToken(const QString& token) {
    if (token.isEmpty())
        return nullptr;
    // The comparison is strict: at exactly accessExpiresAt the token is already refused, and an
    // expired match returns null without looking further.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (Account& account : m_accounts) {
        if (account.accessToken == token)
            return now < account.accessExpiresAt ? &account : nullptr;
    }
    return nullptr;
}

Account* AccountBook::byRefreshToken(const QString& token) {
    if (token.isEmpty())
        return nullptr;
    for (Account& account : m_accounts) {
        if (account.refreshToken == token)
            return &account;
    }
    return nullptr;
}

// Unlike byRefreshToken, this also matches rotated or revoked tokens, so late renewals can be
// counted against their account.
Account* AccountBook::ownerOfRefreshToken(const QString& token) {
    if (token.isEmpty())
        return nullptr;
    for (Account& account : m_accounts) {
        if (account.refreshToken == token || account.pastRefreshTokens.contains(token))
            return &account;
    }
    return nullptr;
}

void AccountBook::revokeRefresh(Account& account) {
    // Only a non-empty token is kept, so revoking twice adds no empty entries to the history.
    if (!account.refreshToken.isEmpty())
        account.pastRefreshTokens.append(account.refreshToken);
    account.refreshToken.clear();
}

void AccountBook::signOut(Account& account) {
    revokeRefresh(account);
    // accessExpiresAt is left as it is; the cleared token can no longer match because
    // byAccessToken refuses an empty token first.
    account.accessToken.clear();
}

void AccountBook::rotate(Account& account) {
    revokeRefresh(account);
    account.accessToken = randomToken("at-");
    account.refreshToken = randomToken("rt-");
    // With the default TTL of 600000 ms, the new access token runs for ten minutes from now.
    account.accessExpiresAt = QDateTime::currentMSecsSinceEpoch() + account.accessTtlMs;
}

QJsonArray AccountBook::toJson() const {
    QJsonArray list;
    for (const Account& account : m_accounts)
        list.append(account.toJson());
    return list;
}

// Only the accounts go; the id counter keeps counting.
void AccountBook::clear() {
    m_accounts.clear();
}

} // namespace pelmora::standin
