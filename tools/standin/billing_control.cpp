/*
 * Serves the control requests that read and script the billing state kept in the shared
 * BillingBook. These cover a per-account snapshot, overrides for the subscription, wallet and
 * refund rules, registration of discount and gift codes, and the steps that move a payment on,
 * decide a refund request, or void or refund an invoice. Each handler first resolves the account
 * or record named in the path, answering 404 when there is none. It then validates the body before
 * changing the book. Most handlers reply with the snapshot from state or with the JSON of what
 * changed.
 */
#include "tools/standin/billing_control.h"

#include "tools/standin/api_common.h"
#include "tools/standin/billing_book.h"
#include "tools/standin/billing_json.h"
#include "tools/standin/control_api.h"
#include "tools/standin/jalali_date.h"

#include <QDateTime>
#include <QJsonArray>
#include <limits>

namespace pelmora::standin {

namespace {

using Field = JsonField;
// Every money field of a control body is capped at this value, and with this cap a thousand capped
// amounts can be added without leaving the qint64 range.
constexpr qint64 kMaxMoney = std::numeric_limits<qint64>::max() / 1000;

// The book keeps invoices and movements oldest first; prepending each item reverses them, so
// replies list the newest first.
template <typename List, typename ToJson> QJsonArray newestFirst(const List& items, ToJson toJson) {
    QJsonArray list;
    for (const auto& item : items)
        list.prepend(toJson(item));
    return list;
}

// JSON numbers arrive as doubles, and toInteger yields 0 for one that is fractional or out of
// range. So 2.5 or 1e30 fail the comparison while 3.0 passes, and non-numbers fail the isDouble
// test.
bool isWholeNumber(const QJsonValue& value) {
    return value.isDouble() && value.toDouble() == double(value.toInteger());
}

// Control replies add the account, order id, gateway and idempotency key to the payment's status
// object.
QJsonObject paymentJson(const BillingPayment& payment) {
    QJsonObject object = BillingJson::paymentStatus(payment);
    object.insert(QStringLiteral("account"), payment.accountId);
    object.insert(QStringLiteral("order_id"), payment.orderId);
    object.insert(QStringLiteral("gateway"), payment.gateway);
    object.insert(QStringLiteral("idempotency_key"), payment.idempotencyKey);
    return object;
}

} // namespace

// of() creates an empty record for an id that has none, so even a first read leaves an account
// entry in the book.
QJsonObject BillingControl::state(const QString& accountId) {
    BillingAccount& account = m_book->of(accountId);
    QJsonArray requests;
    // Requests of every account share one list. Only this account's requests whose invoice it
    // still holds are shown, prepended so they come out in the reverse of the book's order.
    for (const RefundRequestRecord& request : m_book->refundRequests()) {
        if (const BillingInvoice* invoice = m_book->invoice(accountId, request.invoiceId);
            invoice && request.accountId == accountId)
            requests.prepend(BillingJson::refundRequest(request, *invoice));
    }
    // Payments keep the order paymentsOf returns; unlike invoices and movements, they are not
    // reversed.
    return {
        {QStringLiteral("account"), accountId},
        {QStringLiteral("subscription"), BillingJson::subscriptionOf(account)},
        {QStringLiteral("autorenew"),
         QJsonObject{{QStringLiteral("available"), account.autoRenewAvailable},
                     {QStringLiteral("discount_percent"), account.autoRenewDiscountPercent},
                     {QStringLiteral("grace_days"), account.graceDays}}},
        {QStringLiteral("wallet"), BillingJson::wallet(account.wallet)},
        {QStringLiteral("invoices"), newestFirst(account.invoices, BillingJson::invoice)},
        {QStringLiteral("transactions"), newestFirst(account.movements, BillingJson::movement)},
        {QStringLiteral("payments"), jsonList(m_book->paymentsOf(accountId), paymentJson)},
        {QStringLiteral("refund_requests"), requests},
        {QStringLiteral("refund_rules"),
         QJsonObject{{QStringLiteral("window_days"), account.refundRules.windowDays},
                     {QStringLiteral("query_threshold"), account.refundRules.queryThreshold},
                     {QStringLiteral("queries_counted"), account.refundRules.queriesCounted}}},
    };
}

void BillingControl::setSubscription(const ControlCall& call, const QString& accountId) {
    // call.check validates the typed fields. plan_id and days are checked by hand below because
    // they also accept null.
    if (!call.check({Field::matching("period", QStringLiteral("monthly|yearly|")).optional(),
                     Field::matching("status", QStringLiteral("active|expired|cancelled|pending"))
                         .optional(),
                     Field::boolean("auto_renew").optional(),
                     Field::boolean("autorenew_available").optional(),
                     Field::integer("autorenew_discount_percent", 0, 100).optional(),
                     Field::integer("grace_days", 0, 365).optional(),
                     Field::text("last_renewal_error").optional()}))
        return;
    const QJsonObject& body = call.body;
    const QJsonValue planId = body.value(QLatin1String("plan_id"));
    const QJsonValue days = body.value(QLatin1String("days"));
    // plan_id may be absent (keep the subscription), null or 0 (drop it), or a catalogue id
    // (replace it). Any other number, or a fraction, is answered 400.
    if (!planId.isUndefined() && !planId.isNull() &&
        (!isWholeNumber(planId) ||
         (planId.toInteger() != 0 && !BillingCatalogue::planById(planId.toInteger()))))
        return call.fail(400, QStringLiteral("\"plan_id\" must be null, 0 or a plan's id"));
    // days counts from today in Tehran, so −1 means the subscription expired yesterday. null
    // clears the expiry and absent keeps it.
    if (!days.isUndefined() && !days.isNull() &&
        (!isWholeNumber(days) || days.toInteger() < -3650 || days.toInteger() > 3650))
        return call.fail(
            400, QStringLiteral("\"days\" must be null or a whole number from -3650 to 3650"));

    BillingAccount& account = m_book->of(accountId);
    std::optional<BillingSubscription>& subscription = account.subscription;
    // These are the fields that live on the subscription itself. The account-wide auto-renew
    // settings and grace days are not among them, so those can be set with no subscription at all.
    const bool touchesSubscription =
        body.contains(QLatin1String("period")) || body.contains(QLatin1String("status")) ||
        !days.isUndefined() || body.contains(QLatin1String("auto_renew")) ||
        body.contains(QLatin1String("last_renewal_error"));
    // Whether a subscription will exist once plan_id is applied: unchanged when plan_id is absent,
    // otherwise only for a non-zero id.
    const bool willHaveOne = planId.isUndefined() ? subscription.has_value()
                                                  : !planId.isNull() && planId.toInteger() != 0;
    // Example: {"status":"expired"} on an account with no subscription, or
    // {"plan_id":0,"period":"yearly"}, is refused with 409 before anything changes.
    if (touchesSubscription && !willHaveOne)
        return call.fail(409, QStringLiteral("the account has no subscription; give \"plan_id\""));
    // Giving plan_id always replaces the subscription, even with the same plan: it gets a new id,
    // status active, no auto-renew, no renewal error and invoice 0.
    if (!planId.isUndefined()) {
        subscription.reset();
        if (willHaveOne) {
            BillingSubscription fresh;
            fresh.id = m_book->nextId();
            fresh.planId = planId.toInteger();
            // isFree reads the planId set just above. A paid plan starts monthly and expires 30
            // days from today; the free plan gets neither.
            if (!fresh.isFree()) {
                fresh.period = QStringLiteral("monthly");
                fresh.expiresOn = tehranToday().addDays(30);
            }
            subscription = fresh;
        }
    }
    // Overrides come after the plan step, so one call can create a subscription and tailor it,
    // e.g. {"plan_id":3,"period":"yearly","days":365}. Each toString or toBool keeps the current
    // value when its key is absent.
    if (subscription) {
        subscription->period = body.value(QLatin1String("period")).toString(subscription->period);
        subscription->status = body.value(QLatin1String("status")).toString(subscription->status);
        if (!days.isUndefined())
            subscription->expiresOn = days.isNull()
                                          ? std::nullopt
                                          : std::optional(tehranToday().addDays(days.toInteger()));
        subscription->autoRenew =
            body.value(QLatin1String("auto_renew")).toBool(subscription->autoRenew);
        subscription->lastRenewalError = body.value(QLatin1String("last_renewal_error"))
                                             .toString(subscription->lastRenewalError);
    }
    account.autoRenewAvailable =
        body.value(QLatin1String("autorenew_available")).toBool(account.autoRenewAvailable);
    account.autoRenewDiscountPercent = body.value(QLatin1String("autorenew_discount_percent"))
                                           .toInteger(account.autoRenewDiscountPercent);
    account.graceDays = body.value(QLatin1String("grace_days")).toInteger(account.graceDays);
    call.reply(state(accountId));
}

void BillingControl::setWallet(const ControlCall& call, const QString& accountId) {
    if (!call.check({Field::integer("balance_irr", 0, kMaxMoney).optional(),
                     Field::boolean("is_frozen").optional(),
                     Field::text("freeze_reason").optional(),
                     Field::integer("min_topup_irr", 0, kMaxMoney).optional(),
                     Field::integer("max_topup_irr", 0, kMaxMoney).optional(),
                     Field::integer("topup_step_irr", 0, kMaxMoney).optional(),
                     Field::boolean("gateway_available").optional(),
                     Field::boolean("crypto_available").optional(),
                     Field::boolean("gift_cards_enabled").optional(),
                     Field::integer("min_crypto_irr", 0, kMaxMoney).optional()}))
        return;
    const QJsonObject& body = call.body;
    WalletState& wallet = m_book->of(accountId).wallet;
    // A new balance is reached through an adjustment movement, so the
    // history always adds up to the balance.
    if (body.contains(QLatin1String("balance_irr"))) {
        // Example: a balance of 1,000,000 set to 400,000 records an adjustment of −600,000, while
        // an unchanged balance records no movement.
        const qint64 change = body.value(QLatin1String("balance_irr")).toInteger() - wallet.balance;
        if (change != 0)
            m_book->move(accountId, QStringLiteral("adjustment"), change,
                         QStringLiteral("اصلاح موجودی"));
    }
    // These helpers return the current value when a key is absent. call.check has already made
    // sure any present key has the right type.
    const auto integer = [&body](const char* key, qint64 fallback) {
        return body.value(QLatin1String(key)).toInteger(fallback);
    };
    const auto boolean = [&body](const char* key, bool fallback) {
        return body.value(QLatin1String(key)).toBool(fallback);
    };
    wallet.frozen = boolean("is_frozen", wallet.frozen);
    wallet.freezeReason = body.value(QLatin1String("freeze_reason")).toString(wallet.freezeReason);
    wallet.minTopup = integer("min_topup_irr", wallet.minTopup);
    wallet.maxTopup = integer("max_topup_irr", wallet.maxTopup);
    wallet.topupStep = integer("topup_step_irr", wallet.topupStep);
    wallet.gatewayAvailable = boolean("gateway_available", wallet.gatewayAvailable);
    wallet.cryptoAvailable = boolean("crypto_available", wallet.cryptoAvailable);
    wallet.giftCardsEnabled = boolean("gift_cards_enabled", wallet.giftCardsEnabled);
    wallet.minCrypto = integer("min_crypto_irr", wallet.minCrypto);
    call.reply(state(accountId));
}

void BillingControl::stepPayment(const ControlCall& call) {
    BillingPayment* payment =
        call.found(m_book->payment(call.values.at(0).toLongLong()), "payment");
    // status may be any text here; the book's stepPayment decides which moves are allowed.
    if (!payment || !call.check({Field::text("status"),
                                 Field::integer("confirmations", 0, 1000000).optional()}))
        return;
    const QJsonValue arrived = call.body.value(QLatin1String("arrived_amount"));
    // arrived_amount is checked by hand because it may be fractional, unlike the integer fields
    // that call.check covers.
    if (!arrived.isUndefined() && !arrived.isDouble())
        return call.fail(400, QStringLiteral("\"arrived_amount\" must be a number"));
    const QString status = call.body.value(QLatin1String("status")).toString();
    // Confirmations and the amount seen on the network come first, so a
    // settling step may carry them too.
    const bool final = payment->isFinal();
    // Once a payment is final, its confirmations and arrived amount no longer change. Otherwise
    // they are updated even when the step below is then refused.
    if (!final) {
        payment->confirmations =
            call.body.value(QLatin1String("confirmations")).toInteger(payment->confirmations);
        if (arrived.isDouble())
            payment->arrivedAmount = arrived.toDouble();
    }
    // A refusal for a payment that was already final is a 409 conflict; for a payment still
    // pending or confirming it is a 400.
    if (const std::optional<QString> refusal = m_book->stepPayment(*payment, status))
        return call.fail(final ? 409 : 400, *refusal);
    // Wallet and subscription are returned because settling may credit the wallet and pay an
    // invoice that activates a subscription.
    const BillingAccount& account = m_book->of(payment->accountId);
    call.reply({{QStringLiteral("payment"), paymentJson(*payment)},
                {QStringLiteral("wallet"), BillingJson::wallet(account.wallet)},
                {QStringLiteral("subscription"), BillingJson::subscriptionOf(account)}});
}

void BillingControl::decideRefund(const ControlCall& call) {
    RefundRequestRecord* request =
        call.found(m_book->refundRequest(call.values.at(0).toLongLong()), "refund request");
    if (!request || !call.check({Field::matching("status", QStringLiteral("approved|rejected")),
                                 Field::text("note").optional()}))
        return;
    // A request is decided only once; a second decision gets a 409 that names its current status.
    if (request->status != QLatin1String("pending"))
        return call.fail(409, QStringLiteral("the request is %1 already").arg(request->status));
    // The invoice is looked up under the request's own account. If it is gone, the reply is 404
    // and the request stays pending.
    BillingInvoice* invoice =
        call.found(m_book->invoice(request->accountId, request->invoiceId), "invoice");
    if (!invoice)
        return;
    request->status = call.body.value(QLatin1String("status")).toString();
    // An absent note is stored as an empty string.
    request->decisionNote = call.body.value(QLatin1String("note")).toString();
    request->decidedAt = QDateTime::currentMSecsSinceEpoch();
    // Money moves only while the invoice is still paid. Approving a request whose invoice was
    // refunded or voided in the meantime just records the approval.
    if (request->status == QLatin1String("approved") && invoice->status == QLatin1String("paid"))
        m_book->refund(request->accountId, *invoice);
    call.reply(
        {{QStringLiteral("request"), BillingJson::refundRequest(*request, *invoice)},
         {QStringLiteral("invoice"), BillingJson::invoice(*invoice)},
         {QStringLiteral("wallet"), BillingJson::wallet(m_book->of(request->accountId).wallet)}});
}

void BillingControl::addControlRoutes(RouteTable& routes) {
    // The account of the path, or none once answered 404.
    const auto named = [this](const ControlCall& call) -> const QString* {
        const QString& id = call.values.at(0);
        // Existence is checked against the API's accounts, not the book. So a known account with
        // no billing record is accepted and gets one on first use through of().
        return call.found(m_api->accounts().find(id), "account") ? &id : nullptr;
    };
    // The invoice of the path and its account, or none once answered 404.
    const auto invoiceOf = [this](const ControlCall& call, QString* accountId) {
        // Every id comes from the book's single counter, so the invoice id alone finds the invoice
        // in any account, and its owner is written into accountId.
        return call.found(m_book->anyInvoice(call.values.at(0).toLongLong(), accountId), "invoice");
    };
    const QList<ControlRoute> table{
        {"GET", QStringLiteral("/billing/{account}"),
         [this, named](ControlCall& call) {
             if (const QString* account = named(call))
                 call.reply(state(*account));
         }},
        {"PUT", QStringLiteral("/billing/{account}/subscription"),
         [this, named](ControlCall& call) {
             if (const QString* account = named(call))
                 setSubscription(call, *account);
         }},
        {"PUT", QStringLiteral("/billing/{account}/wallet"),
         [this, named](ControlCall& call) {
             if (const QString* account = named(call))
                 setWallet(call, *account);
         }},
        {"PUT", QStringLiteral("/billing/{account}/refund-rules"),
         [this, named](ControlCall& call) {
             const QString* account = named(call);
             if (!account ||
                 !call.check({Field::integer("window_days", 0, 3650).optional(),
                              Field::integer("query_threshold", 0, 1000000000).optional(),
                              Field::integer("queries_counted", 0, 1000000000).optional()}))
                 return;
             RefundRules& rules = m_book->of(*account).refundRules;
             // Fields absent from the body keep their values, so {"queries_counted":150} alone
             // takes an account past the default threshold of 100.
             rules.windowDays =
                 call.body.value(QLatin1String("window_days")).toInteger(rules.windowDays);
             rules.queryThreshold =
                 call.body.value(QLatin1String("query_threshold")).toInteger(rules.queryThreshold);
             rules.queriesCounted =
                 call.body.value(QLatin1String("queries_counted")).toInteger(rules.queriesCounted);
             call.reply(state(*account));
         }},
        {"POST", QStringLiteral("/billing/discount-codes"),
         [this](ControlCall& call) {
             if (!call.check({Field::nonEmptyText("code"), Field::integer("percent", 1, 100)}))
                 return;
             // Codes are stored trimmed and upper-cased, so " spring " and "SPRING" are the same
             // code. Posting an existing code replaces its percentage.
             m_book->discountCodes().insert(
                 call.body.value(QLatin1String("code")).toString().trimmed().toUpper(),
                 call.body.value(QLatin1String("percent")).toInteger());
             // The reply lists every registered code, not only the one just added.
             QJsonObject codes;
             for (auto it = m_book->discountCodes().cbegin(); it != m_book->discountCodes().cend();
                  ++it)
                 codes.insert(it.key(), *it);
             call.reply({{QStringLiteral("discount_codes"), codes}});
         }},
        {"POST", QStringLiteral("/billing/gift-codes"),
         [this](ControlCall& call) {
             if (!call.check(
                     {Field::nonEmptyText("code"), Field::integer("amount_irr", 1, kMaxMoney)}))
                 return;
             // Inserting replaces any entry with the same code and clears usedBy, so re-posting a
             // redeemed code makes it redeemable again.
             m_book->giftCodes().insert(
                 call.body.value(QLatin1String("code")).toString().trimmed().toUpper(),
                 {call.body.value(QLatin1String("amount_irr")).toInteger(), {}});
             QJsonObject codes;
             for (auto it = m_book->giftCodes().cbegin(); it != m_book->giftCodes().cend(); ++it)
                 codes.insert(it.key(),
                              QJsonObject{{QStringLiteral("amount_irr"), it->amount},
                                          {QStringLiteral("used_by"), textOrNull(it->usedBy)}});
             call.reply({{QStringLiteral("gift_codes"), codes}});
         }},
        {"POST", QStringLiteral("/billing/payments/{id}/step"),
         [this](ControlCall& call) { stepPayment(call); }},
        {"POST", QStringLiteral("/billing/refund-requests/{id}/decide"),
         [this](ControlCall& call) { decideRefund(call); }},
        {"POST", QStringLiteral("/billing/invoices/{id}/void"),
         [invoiceOf](ControlCall& call) {
             QString account;
             BillingInvoice* invoice = invoiceOf(call, &account);
             if (!invoice)
                 return;
             // A paid, refunded or already void invoice gets 409.
             if (invoice->status != QLatin1String("pending"))
                 return call.fail(409, QStringLiteral("only a pending invoice is voided; it is %1")
                                           .arg(invoice->status));
             // Voiding changes only the status; no wallet, movement or subscription is touched.
             invoice->status = QStringLiteral("void");
             call.reply(BillingJson::invoice(*invoice));
         }},
        {"POST", QStringLiteral("/billing/invoices/{id}/refund"),
         [this, invoiceOf](ControlCall& call) {
             QString account;
             BillingInvoice* invoice = invoiceOf(call, &account);
             if (!invoice)
                 return;
             // This route needs no refund request and checks no refund rules; any paid invoice is
             // refunded at once into its owner's wallet.
             if (invoice->status != QLatin1String("paid"))
                 return call.fail(409, QStringLiteral("only a paid invoice is refunded; it is %1")
                                           .arg(invoice->status));
             m_book->refund(account, *invoice);
             call.reply(BillingJson::invoice(*invoice));
         }},
    };
    addControlTable(routes, table);
}

} // namespace pelmora::standin
