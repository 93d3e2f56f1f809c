#pragma once

#include "core/util/money.h"
#include "features/billing/billing_enums.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace pelmora {

/// What a purchase of one plan for one period would cost now, with the
/// wallet's part in it. A value: read once from the quote call.
struct Quote {
    QString planName;
    BillingPeriod period = BillingPeriod::monthly;
    Money subtotal;
    Money periodDiscount;
    Money couponDiscount;
    QString vatRate = QStringLiteral("0");
    Money tax;
    Money total;
    Money walletBalance;
    Money shortfall;
    /// False only when the service rejected the code (missing: accepted).
    bool discountOk = true;
    std::optional<QString> discountMessage;
    std::optional<QString> currentPlanName;
    qint64 currentDaysRemaining = 0;
    qint64 carriedDays = 0;

    /// A garbled `total_irr` or `shortfall_irr` fails the read rather than
    /// reading as 0; any other wrong type fails it too.
    static Quote fromJson(const QJsonObject& json);
    /// The wallet pays the whole total.
    bool walletCovers() const { return shortfall.amountIrr() == 0; }

    friend bool operator==(const Quote&, const Quote&) = default;
};

} // namespace pelmora
