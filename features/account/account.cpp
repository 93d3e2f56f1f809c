/*
 * Builds Account values from the service's user object through LenientJson, putting defaults in
 * place of absent fields, and hands the optional names to QML as QVariant.
 */
#include "features/account/account.h"

#include "core/network/lenient_json.h"
#include "features/account/account_texts.h"

namespace pelmora {

namespace {
QVariant optionalText(const std::optional<QString>& text) {
    // An empty optional becomes an invalid QVariant, which QML sees as undefined.
    return text ? QVariant(*text) : QVariant();
}
} // namespace

Account::Account()
    : m_displayName(AccountTexts::defaultDisplayName()) {}

Account Account::fromJson(const QJsonObject& object) {
    const LenientJson json(object);
    // When integer() yields nothing for id, fail() ends the whole read; the id itself is never
    // stored.
    if (!json.integer(QLatin1StringView("id")))
        LenientJson::fail();

    Account account;
    account.m_phone = json.text(QLatin1StringView("phone")).value_or(QString());
    account.m_displayName =
        json.text(QLatin1StringView("display_name")).value_or(AccountTexts::defaultDisplayName());
    account.m_firstName = json.text(QLatin1StringView("first_name"));
    account.m_lastName = json.text(QLatin1StringView("last_name"));
    account.m_smsNotifications = json.isNotFalse(QLatin1StringView("sms_notifications"));
    return account;
}

QVariant Account::qmlFirstName() const {
    return optionalText(m_firstName);
}

QVariant Account::qmlLastName() const {
    return optionalText(m_lastName);
}

} // namespace pelmora
