/*
 * Reads wallet, movement and gift redemption values from the service's JSON through the
 * billing_json helpers.
 */
#include "features/billing/wallet.h"

#include "features/billing/billing_json.h"

namespace pelmora {

using namespace billing_json;

Wallet Wallet::fromJson(const QJsonObject& json) {
    Wallet w;
    w.balance = money(json, QLatin1StringView("balance_irr"));
    // Missing flags read as false.
    w.isFrozen = flagOr(json, QLatin1StringView("is_frozen"), false);
    w.freezeReason = optionalText(json, QLatin1StringView("freeze_reason"));
    w.minTopup = money(json, QLatin1StringView("min_topup_irr"));
    // gateway_available goes through checkBool, but its value is not kept.
    checkBool(json, QLatin1StringView("gateway_available"));
    w.cryptoAvailable = flagOr(json, QLatin1StringView("crypto_available"), false);
    w.giftCardsEnabled = flagOr(json, QLatin1StringView("gift_cards_enabled"), false);
    return w;
}

WalletMovement WalletMovement::fromJson(const QJsonObject& json) {
    (void)requiredInteger(json, QLatin1StringView("id"));
    WalletMovement m;
    // A missing type is passed to movementTypeOf as an empty string.
    m.type = movementTypeOf(optionalText(json, QLatin1StringView("type")).value_or(QString()));
    m.amount = money(json, QLatin1StringView("amount_irr"));
    m.description = optionalText(json, QLatin1StringView("description"));
    m.createdAtJalali = textOr(json, QLatin1StringView("created_at_jalali"), QString());
    return m;
}

GiftRedemption GiftRedemption::fromJson(const QJsonObject& json) {
    // The prefix is checked but not kept; only the amount reaches the caller.
    checkText(json, QLatin1StringView("code_prefix"));
    return {money(json, QLatin1StringView("amount_irr"))};
}

} // namespace pelmora
