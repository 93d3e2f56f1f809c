#pragma once

#include "core/util/money.h"
#include "features/billing/billing_enums.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace pelmora {

/// The account's wallet. A value.
struct Wallet {
    Money balance;
    bool isFrozen = false;
    std::optional<QString> freezeReason;
    Money minTopup;
    bool cryptoAvailable = false;
    bool giftCardsEnabled = false;

    static Wallet fromJson(const QJsonObject& json);
    friend bool operator==(const Wallet&, const Wallet&) = default;
};

/// One movement of money in or out of the wallet. A value.
struct WalletMovement {
    MovementType type = MovementType::unknown;
    /// Positive coming in, negative going out.
    Money amount;
    std::optional<QString> description;
    QString createdAtJalali;

    static WalletMovement fromJson(const QJsonObject& json);
    friend bool operator==(const WalletMovement&, const WalletMovement&) = default;
};

/// A redeemed gift code. A value.
struct GiftRedemption {
    Money amount;

    static GiftRedemption fromJson(const QJsonObject& json);
    friend bool operator==(const GiftRedemption&, const GiftRedemption&) = default;
};

} // namespace pelmora
