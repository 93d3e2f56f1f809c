/*
 * Keeps the social list as compact JSON text under one preferences key. write serialises through
 * SocialAccount::listToJson, and read parses the text back through listFromJson, so the same
 * element rules apply.
 */
#include "features/social/social_offline_copy.h"

#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"

#include <QJsonDocument>

namespace pelmora::SocialOfflineCopy {

QList<SocialAccount> read(const PreferencesFile& preferences) {
    const std::optional<QString> copy = preferences.readString(PrefKeys::socialAccountsCache);
    if (!copy)
        return {};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(copy->toUtf8(), &error);
    // A parse error or a top-level object gives an empty list rather than a failure.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return {};
    return SocialAccount::listFromJson(document.array());
}

void write(PreferencesFile& preferences, const QList<SocialAccount>& accounts) {
    const QByteArray json =
        QJsonDocument(SocialAccount::listToJson(accounts)).toJson(QJsonDocument::Compact);
    preferences.setString(PrefKeys::socialAccountsCache, QString::fromUtf8(json));
}

} // namespace pelmora::SocialOfflineCopy
