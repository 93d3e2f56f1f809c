/*
 * Implements each BillingRepository call over ApiClient. Every call builds a path, fills an id
 * through `%1` where needed, adds a query map or an optional JSON body, and awaits get, post or
 * delete_. It then hands the reply object to its result type's fromJson. Nothing is kept between
 * calls, so a failure from the client or from fromJson goes straight to whoever awaits the task.
 * `shortfallFrom` reads the insufficient-balance error that a wallet payment can raise.
 */
#include "features/billing/billing_repository.h"

#include "core/network/api_client.h"
#include "core/network/api_exception.h"
#include "features/billing/billing_json.h"

#include <QJsonArray>

namespace pelmora {

namespace {
QString path(const char* text) {
    return QString::fromLatin1(text);
}

// arg fills `%1` with the id, so ("/api/billing/invoices/%1/pay", 42) gives
// "/api/billing/invoices/42/pay".
QString withId(const char* pattern, qint64 id) {
    return QString::fromLatin1(pattern).arg(id);
}

// quote and createInvoice share this body, so a quote and the invoice issued after it describe the
// same plan, period and code. An empty code leaves the key out rather than sending "".
QJsonObject purchaseBody(qint64 planId, BillingPeriod period, const QString& discountCode) {
    QJsonObject body{{QStringLiteral("plan_id"), planId},
                     {QStringLiteral("period"), wireText(period)}};
    if (!discountCode.isEmpty())
        body.insert(QStringLiteral("discount_code"), discountCode);
    return body;
}

// `total` is the count the service reports, not the size of this page, and it defaults to 0 when
// absent. The list key differs per endpoint, and a non-object entry fails the whole page.
template <typename T> Paged<T> pagedFrom(const QJsonObject& reply, QLatin1StringView listKey) {
    Paged<T> page;
    page.total = billing_json::integerOr(reply, QLatin1StringView("total"), 0);
    for (const QJsonObject& item : billing_json::objects(reply, listKey))
        page.items.append(T::fromJson(item));
    return page;
}
} // namespace

QCoro::Task<PlanCatalogue> ApiBillingRepository::plans() {
    const QString p = path("/api/billing/plans");
    const QVariantMap noQuery;
    const QJsonObject reply = co_await m_api.get(p, noQuery);
    co_return PlanCatalogue::fromJson(reply);
}

QCoro::Task<SubscriptionOverview> ApiBillingRepository::subscription() {
    const QString p = path("/api/billing/subscription");
    const QVariantMap noQuery;
    const QJsonObject reply = co_await m_api.get(p, noQuery);
    co_return SubscriptionOverview::fromJson(reply);
}

QCoro::Task<bool> ApiBillingRepository::setAutoRenew(bool enabled) {
    const QString p = path("/api/billing/subscription/auto-renew");
    const std::optional<QJsonObject> body = QJsonObject{{QStringLiteral("enabled"), enabled}};
    const QJsonObject reply = co_await m_api.post(p, body);
    // A missing or null `auto_renew` echoes the requested value, while a non-boolean fails the
    // read.
    co_return billing_json::flagOr(reply, QLatin1StringView("auto_renew"), enabled);
}

QCoro::Task<Quote> ApiBillingRepository::quote(qint64 planId, BillingPeriod period,
                                               QString discountCode) {
    const QString p = path("/api/billing/quote");
    const std::optional<QJsonObject> body = purchaseBody(planId, period, discountCode);
    const QJsonObject reply = co_await m_api.post(p, body);
    co_return Quote::fromJson(reply);
}

QCoro::Task<Invoice> ApiBillingRepository::createInvoice(qint64 planId, BillingPeriod period,
                                                         QString discountCode) {
    const QString p = path("/api/billing/invoices");
    const std::optional<QJsonObject> body = purchaseBody(planId, period, discountCode);
    const QJsonObject reply = co_await m_api.post(p, body);
    co_return Invoice::fromJson(reply);
}

QCoro::Task<WalletPayment> ApiBillingRepository::payFromWallet(qint64 invoiceId) {
    const QString p = withId("/api/billing/invoices/%1/pay", invoiceId);
    // Pays with an empty body; the invoice id travels only in the path.
    const std::optional<QJsonObject> noBody;
    const QJsonObject reply = co_await m_api.post(p, noBody);
    co_return WalletPayment::fromJson(reply);
}

QCoro::Task<Paged<Invoice>> ApiBillingRepository::invoices(qint64 offset) {
    const QString p = path("/api/billing/invoices");
    // Asks for at most kInvoicePage entries after `offset`, so offset 40 asks for the third page
    // of 20.
    const QVariantMap query{{QStringLiteral("limit"), kInvoicePage},
                            {QStringLiteral("offset"), offset}};
    const QJsonObject reply = co_await m_api.get(p, query);
    co_return pagedFrom<Invoice>(reply, QLatin1StringView("invoices"));
}

QCoro::Task<InvoiceDetail> ApiBillingRepository::invoice(qint64 invoiceId) {
    const QString p = withId("/api/billing/invoices/%1", invoiceId);
    const QVariantMap noQuery;
    const QJsonObject reply = co_await m_api.get(p, noQuery);
    co_return InvoiceDetail::fromJson(reply);
}

QCoro::Task<RefundState> ApiBillingRepository::refundState(qint64 invoiceId) {
    const QString p = withId("/api/billing/invoices/%1/refund", invoiceId);
    const QVariantMap noQuery;
    const QJsonObject reply = co_await m_api.get(p, noQuery);
    co_return RefundState::fromJson(reply);
}

QCoro::Task<RefundRequest> ApiBillingRepository::requestRefund(qint64 invoiceId, QString reason) {
    const QString p = withId("/api/billing/invoices/%1/refund", invoiceId);
    const std::optional<QJsonObject> body = QJsonObject{{QStringLiteral("reason"), reason}};
    const QJsonObject reply = co_await m_api.post(p, body);
    co_return RefundRequest::fromJson(reply);
}

QCoro::Task<void> ApiBillingRepository::withdrawRefund(qint64 refundRequestId) {
    const QString p = withId("/api/billing/refund-requests/%1", refundRequestId);
    (void)co_await m_api.delete_(p);
}

QCoro::Task<Wallet> ApiBillingRepository::wallet() {
    const QString p = path("/api/billing/wallet");
    const QVariantMap noQuery;
    const QJsonObject reply = co_await m_api.get(p, noQuery);
    co_return Wallet::fromJson(reply);
}

QCoro::Task<Paged<WalletMovement>> ApiBillingRepository::movements(qint64 offset) {
    const QString p = path("/api/billing/wallet/transactions");
    const QVariantMap query{{QStringLiteral("limit"), kMovementPage},
                            {QStringLiteral("offset"), offset}};
    const QJsonObject reply = co_await m_api.get(p, query);
    co_return pagedFrom<WalletMovement>(reply, QLatin1StringView("transactions"));
}

QCoro::Task<TopupIntent> ApiBillingRepository::startTopup(TopupRequest request) {
    // The idempotency key is always sent. The currency and invoice keys are added only when set,
    // so the service never sees them as null.
    QJsonObject body{{QStringLiteral("amount_irr"), request.amount.amountIrr()},
                     {QStringLiteral("gateway"), request.gateway},
                     {QStringLiteral("idempotency_key"), request.idempotencyKey}};
    if (request.payCurrency)
        body.insert(QStringLiteral("pay_currency"), *request.payCurrency);
    if (request.invoiceId)
        body.insert(QStringLiteral("invoice_id"), *request.invoiceId);
    const QString p = path("/api/billing/wallet/topup");
    // Wrapped in an optional because post takes its body that way.
    const std::optional<QJsonObject> sent = body;
    const QJsonObject reply = co_await m_api.post(p, sent);
    co_return TopupIntent::fromJson(reply);
}

QCoro::Task<PaymentStatus> ApiBillingRepository::paymentStatus(qint64 paymentId) {
    const QString p = withId("/api/billing/payments/%1/status", paymentId);
    const QVariantMap noQuery;
    const QJsonObject reply = co_await m_api.get(p, noQuery);
    co_return PaymentStatus::fromJson(reply);
}

QCoro::Task<CryptoQuote> ApiBillingRepository::cryptoNetworks(Money amount) {
    const QString p = path("/api/billing/crypto/networks");
    const QVariantMap query{{QStringLiteral("amount_irr"), amount.amountIrr()}};
    const QJsonObject reply = co_await m_api.get(p, query);
    co_return CryptoQuote::fromJson(reply);
}

QCoro::Task<GiftRedemption> ApiBillingRepository::redeemGift(QString code) {
    const QString p = path("/api/billing/wallet/redeem-gift");
    const std::optional<QJsonObject> body = QJsonObject{{QStringLiteral("code"), code}};
    const QJsonObject reply = co_await m_api.post(p, body);
    co_return GiftRedemption::fromJson(reply);
}

// Rethrows the stored error so its type can be inspected; a null pointer skips to the final none.
std::optional<Money> shortfallFrom(std::exception_ptr error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const ApiException& e) {
        // The reason must match exactly, and a missing details map gives none.
        if (e.reason != QLatin1String("insufficient_balance") || !e.details)
            return std::nullopt;
        // Converted to a JSON object so strictMoney can read it like any reply.
        const QJsonObject detail = QJsonObject::fromVariantMap(*e.details);
        const QJsonValue shortfall = detail.value(QLatin1StringView("shortfall_irr"));
        // Checked here because strictMoney reads a missing key as 0, and a shortfall of 0 would
        // say the wallet covers the payment.
        if (shortfall.isUndefined() || shortfall.isNull())
            return std::nullopt;
        try {
            return billing_json::strictMoney(detail, QLatin1StringView("shortfall_irr"));
        } catch (const ApiException&) {
            return std::nullopt; // garbled: no offer rather than a wrong one
        }
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace pelmora
