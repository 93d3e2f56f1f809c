#include "tools/standin/accounts.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRandomGenerator>

namespace pelmora::standin {

QString randomToken(const char* prefix) {
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QByteArray bytes(reinterpret_cast<const char*>(words), sizeof(words));
    return QString::fromLatin1(prefix) + QString::fromLatin1(bytes.toHex());
}

QJsonObject Account::toJson() const {
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("mobile"), mobile},
        {QStringLiteral("access_token"), accessToken},
        {QStringLiteral("access_expires_at"), accessExpiresAt},
        {QStringLiteral("refresh_token"), refreshToken},
        {QStringLiteral("refresh_calls"), refreshCalls},
        {QStringLiteral("requests"), requests},
    };
}

Account& AccountBook::create(const QString& mobile, qint64 accessTtlMs) {
    Account account;
    account.id = QStringLiteral("acc-%1").arg(m_nextId++);
    account.mobile = mobile;
    account.accessTtlMs = accessTtlMs;
    rotate(account);
    m_accounts.append(account);
    return m_accounts.last();
}

Account* AccountBook::find(const QString& id) {
    for (Account& account : m_accounts) {
        if (account.id == id)
            return &account;
    }
    return nullptr;
}

Account* AccountBook::byAccessToken(const QString& token) {
    if (token.isEmpty())
        return nullptr;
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
    if (!account.refreshToken.isEmpty())
        account.pastRefreshTokens.append(account.refreshToken);
    account.refreshToken.clear();
}

void AccountBook::rotate(Account& account) {
    revokeRefresh(account);
    account.accessToken = randomToken("at-");
    account.refreshToken = randomToken("rt-");
    account.accessExpiresAt = QDateTime::currentMSecsSinceEpoch() + account.accessTtlMs;
}

QJsonArray AccountBook::toJson() const {
    QJsonArray list;
    for (const Account& account : m_accounts)
        list.append(account.toJson());
    return list;
}

void AccountBook::clear() {
    m_accounts.clear();
}

} // namespace pelmora::standin
