/*
 * Reads the list of social channels from JSON, dropping any element that is not an object with a
 * key, a label and an http or https address with a host, and writes the list back under the same
 * four member names. Text members are trimmed on reading; iconFor maps a channel key to an icon
 * name, and qHash combines all four fields.
 */
#include "features/social/social_account.h"

#include <QJsonObject>
#include <QUrl>

namespace pelmora {

namespace {
/// A member that is a text, trimmed; anything else is empty.
QString textOf(const QJsonObject& object, QLatin1StringView key) {
    const QJsonValue value = object.value(key);
    // Numbers, null or missing members become empty, so they fail the checks below just as blank
    // text does.
    return value.isString() ? value.toString().trimmed() : QString();
}

/// An address the list may hold: it parses, its scheme is http or https
/// and it has a host.
bool isListable(const QString& url) {
    // Strict mode rejects addresses that tolerant parsing would repair; the scheme is compared
    // lower-cased, so HTTPS passes too.
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() &&
           (scheme == QLatin1String("https") || scheme == QLatin1String("http")) &&
           !parsed.host().isEmpty();
}
} // namespace

SocialAccount::SocialAccount(QString key, QString url, QString label, QString handle)
    : m_key(std::move(key))
    , m_url(std::move(url))
    , m_label(std::move(label))
    , m_handle(std::move(handle)) {}

std::optional<SocialAccount> SocialAccount::fromJson(const QJsonValue& element) {
    if (!element.isObject())
        return std::nullopt;
    const QJsonObject object = element.toObject();
    SocialAccount account(
        textOf(object, QLatin1StringView("key")), textOf(object, QLatin1StringView("url")),
        textOf(object, QLatin1StringView("label")), textOf(object, QLatin1StringView("handle")));
    if (account.m_key.isEmpty() || account.m_label.isEmpty() || !isListable(account.m_url))
        return std::nullopt;
    return account;
}

QList<SocialAccount> SocialAccount::listFromJson(const QJsonValue& social) {
    QList<SocialAccount> accounts;
    // A non-array yields an empty list rather than an error; bad elements are skipped one by one,
    // keeping the order of the rest.
    if (!social.isArray())
        return accounts;
    for (const QJsonValue& element : social.toArray()) {
        if (std::optional<SocialAccount> account = fromJson(element))
            accounts.append(*account);
    }
    return accounts;
}

QJsonArray SocialAccount::listToJson(const QList<SocialAccount>& accounts) {
    QJsonArray list;
    for (const SocialAccount& account : accounts) {
        list.append(QJsonObject{{QStringLiteral("key"), account.m_key},
                                {QStringLiteral("url"), account.m_url},
                                {QStringLiteral("label"), account.m_label},
                                {QStringLiteral("handle"), account.m_handle}});
    }
    return list;
}

QString SocialAccount::iconFor(const QString& key) {
    if (key == QLatin1String("telegram"))
        return QStringLiteral("send");
    if (key == QLatin1String("instagram"))
        return QStringLiteral("photo_camera");
    if (key == QLatin1String("discord"))
        return QStringLiteral("forum");
    // Keys are matched exactly and case-sensitively; any other key gets the generic icon.
    if (key == QLatin1String("x") || key == QLatin1String("twitter"))
        return QStringLiteral("alternate_email");
    if (key == QLatin1String("youtube"))
        return QStringLiteral("smart_display");
    return QStringLiteral("public");
}

size_t qHash(const SocialAccount& account, size_t seed) noexcept {
    return qHashMulti(seed, account.key(), account.url(), account.label(), account.handle());
}

} // namespace pelmora
