#pragma once

#include "tools/standin/billing_book.h"

#include <QJsonObject>

namespace pelmora::standin {

/// The billing objects as the API writes them: money in whole rials under
/// keys ending in _irr, days of the Iranian calendar as ready-made texts
/// under keys ending in _jalali, texts the record lacks as null.
namespace BillingJson {

/// A plan of the catalogue; `current` says whether it is the account's.
QJsonObject plan(const BillingPlan& plan, bool current);
/// The subscription: {"id","plan_id","plan_slug","plan_name","status","period" ("" for
/// none),"expires_at_jalali","days_remaining","auto_renew","is_free","grace_until_jalali",
/// "last_renewal_error"}.
QJsonObject subscription(const BillingSubscription& subscription, qint64 graceDays);
/// The account's subscription, or null.
QJsonValue subscriptionOf(const BillingAccount& account);
QJsonObject invoice(const BillingInvoice& invoice);
QJsonObject movement(const WalletMovementRecord& movement);
QJsonObject wallet(const WalletState& wallet);
/// The top-up intent of a payment.
QJsonObject topupIntent(const BillingPayment& payment);
QJsonObject paymentStatus(const BillingPayment& payment);
QJsonObject refundRequest(const RefundRequestRecord& request, const BillingInvoice& invoice);

} // namespace BillingJson

} // namespace pelmora::standin
