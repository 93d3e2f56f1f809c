#pragma once

#include "core/network/api_exception.h"
#include "features/billing/billing_repository.h"

#include <QCoro/QCoroSignal>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <optional>
#include <stdexcept>

namespace pelmora::test {

/// The billing API of the subscription screen without a service. It keeps
/// the plan catalogue and the subscription overview as the service would
/// send them (JSON, read through the real readers), and the invoices, their
/// refund states and the refund requests likewise. `setAutoRenew` records
/// the value asked, answers `confirmedAutoRenew` (the value asked when
/// none) and writes the answer into the overview's subscription, as the
/// service would. While `holdReads` (or `holdWrites`) is set a call waits
/// until `release()`; `failReads` fails that many fetches of the catalogue
/// and `failWrites` that many automatic-renewal calls, one per call, with
/// `failure`. The invoice reads wait while `holdInvoiceReads`, the refund
/// requests and withdrawals while `holdWrites`, and each kind of invoice
/// call has its own count of failures. Every
/// other billing call throws: the screens have no business with it.
class FakeBillingRepository final : public QObject, public BillingRepository {
    Q_OBJECT
public:
    QCoro::Task<PlanCatalogue> plans() override {
        ++catalogueReads;
        if (holdReads)
            co_await qCoro(this, &FakeBillingRepository::released);
        if (failReads > 0) {
            --failReads;
            throw failure;
        }
        co_return PlanCatalogue::fromJson(catalogueJson);
    }

    QCoro::Task<SubscriptionOverview> subscription() override {
        ++overviewReads;
        if (holdReads)
            co_await qCoro(this, &FakeBillingRepository::released);
        co_return SubscriptionOverview::fromJson(overviewJson);
    }

    QCoro::Task<bool> setAutoRenew(bool enabled) override {
        autoRenewWrites.append(enabled);
        if (holdWrites)
            co_await qCoro(this, &FakeBillingRepository::released);
        if (failWrites > 0) {
            --failWrites;
            throw failure;
        }
        const bool confirmed = confirmedAutoRenew.value_or(enabled);
        QJsonObject held = overviewJson.value(QStringLiteral("subscription")).toObject();
        if (!held.isEmpty()) {
            held.insert(QStringLiteral("auto_renew"), confirmed);
            overviewJson.insert(QStringLiteral("subscription"), held);
        }
        co_return confirmed;
    }

    QCoro::Task<Quote> quote(qint64, BillingPeriod, QString code) override {
        quoteCodes.append(code);
        if (holdReads)
            co_await qCoro(this, &FakeBillingRepository::released);
        if (failReads > 0) {
            --failReads;
            throw failure;
        }
        co_return Quote::fromJson(quoteJson);
    }
    /// A pending, payable invoice of `invoiceTotalIrr`, kept by its id.
    QCoro::Task<Invoice> createInvoice(qint64, BillingPeriod, QString) override {
        const qint64 id = 100 + ++createCount;
        if (failWrites > 0) {
            --failWrites;
            throw failure;
        }
        const QJsonObject invoice{
            {QStringLiteral("id"), id},
            {QStringLiteral("number"), invoiceNumber.value_or(QStringLiteral("INV-%1").arg(id))},
            {QStringLiteral("status"), QStringLiteral("pending")},
            {QStringLiteral("is_payable"), true},
            {QStringLiteral("total_irr"), invoiceTotalIrr}};
        invoicesById.insert(id, invoice);
        co_return Invoice::fromJson(invoice);
    }
    /// Charges the wallet once per invoice: a paid invoice answers as paid
    /// and charges nothing; a short wallet is refused with the shortfall.
    /// With `loseNextPayReply` the payment happens and its reply is lost
    /// (a time-out).
    QCoro::Task<WalletPayment> payFromWallet(qint64 id) override {
        ++payCount;
        if (holdWrites)
            co_await qCoro(this, &FakeBillingRepository::released);
        QJsonObject invoice = invoicesById.value(id);
        const qint64 total = invoice.value(QStringLiteral("total_irr")).toInteger();
        if (invoice.value(QStringLiteral("status")).toString() != QLatin1String("paid")) {
            if (balanceIrr < total) {
                const QJsonObject detail{
                    {QStringLiteral("reason"), QStringLiteral("insufficient_balance")},
                    {QStringLiteral("shortfall_irr"), total - balanceIrr}};
                throw ApiException::fromReply(
                    402, QJsonDocument(QJsonObject{{QStringLiteral("detail"), detail}}).toJson());
            }
            balanceIrr -= total;
            ++charges;
            invoice.insert(QStringLiteral("status"), QStringLiteral("paid"));
            invoice.insert(QStringLiteral("is_payable"), false);
            invoicesById.insert(id, invoice);
        }
        if (loseNextPayReply) {
            loseNextPayReply = false;
            throw ApiException(ApiException::Kind::timeout);
        }
        co_return WalletPayment::fromJson(QJsonObject{{QStringLiteral("invoice"), invoice}});
    }
    /// A page of `invoiceListJson` from `offset`, `invoicePage` long; the
    /// total is `invoiceTotal`, else the list's length.
    QCoro::Task<Paged<Invoice>> invoices(qint64 offset) override {
        invoiceOffsets.append(offset);
        if (holdInvoiceReads)
            co_await qCoro(this, &FakeBillingRepository::released);
        if (failInvoiceListReads > 0) {
            --failInvoiceListReads;
            throw failure;
        }
        const QJsonArray all = invoiceListJson;
        Paged<Invoice> page;
        page.total = invoiceTotal.value_or(all.size());
        for (qsizetype i = offset; i < all.size() && i < offset + invoicePage; ++i)
            page.items.append(Invoice::fromJson(all.at(i).toObject()));
        co_return page;
    }
    /// The invoice kept under `id` (issued, paid or scripted), its seller
    /// included when the JSON has one.
    /// 404 for an id never issued nor scripted.
    QCoro::Task<InvoiceDetail> invoice(qint64 id) override {
        detailReads.append(id);
        ++invoiceReads;
        if (holdInvoiceReads)
            co_await qCoro(this, &FakeBillingRepository::released);
        if (failDetailReads > 0) {
            --failDetailReads;
            throw failure;
        }
        if (!invoicesById.contains(id))
            throw ApiException::fromReply(
                404, QByteArrayLiteral("{\"detail\":{\"reason\":\"invoice_not_found\"}}"));
        co_return InvoiceDetail::fromJson(invoicesById.value(id));
    }
    /// The service settles invoice `id` (a top-up for it arrived).
    void settle(qint64 id) {
        QJsonObject invoice = invoicesById.value(id);
        invoice.insert(QStringLiteral("status"), QStringLiteral("paid"));
        invoice.insert(QStringLiteral("is_payable"), false);
        invoicesById.insert(id, invoice);
    }
    /// The refund state kept under the invoice's id (none allowed, no
    /// request, when nothing is kept).
    QCoro::Task<RefundState> refundState(qint64 id) override {
        refundStateReads.append(id);
        if (holdInvoiceReads)
            co_await qCoro(this, &FakeBillingRepository::released);
        if (failRefundReads > 0) {
            --failRefundReads;
            throw failure;
        }
        co_return RefundState::fromJson(refundStatesById.value(id));
    }
    /// Records the reason and, as the service would, puts a pending request
    /// into the invoice's refund state.
    QCoro::Task<RefundRequest> requestRefund(qint64 id, QString reason) override {
        refundReasons.append({id, reason});
        if (holdWrites)
            co_await qCoro(this, &FakeBillingRepository::released);
        if (failRefundWrites > 0) {
            --failRefundWrites;
            throw failure;
        }
        const QJsonObject request{{QStringLiteral("id"), 900 + refundReasons.size()},
                                  {QStringLiteral("invoice_id"), id},
                                  {QStringLiteral("status"), QStringLiteral("pending")},
                                  {QStringLiteral("status_label"), pendingRefundLabel}};
        QJsonObject state = refundStatesById.value(id);
        state.insert(QStringLiteral("can_request"), false);
        state.insert(QStringLiteral("request"), request);
        refundStatesById.insert(id, state);
        co_return RefundRequest::fromJson(request);
    }
    /// Records the request's id and, as the service would, takes the
    /// request out of its invoice's refund state, which allows another.
    QCoro::Task<void> withdrawRefund(qint64 requestId) override {
        withdrawnRequests.append(requestId);
        if (holdWrites)
            co_await qCoro(this, &FakeBillingRepository::released);
        if (failRefundWrites > 0) {
            --failRefundWrites;
            throw failure;
        }
        for (auto it = refundStatesById.begin(); it != refundStatesById.end(); ++it) {
            const QJsonValue request = it->value(QStringLiteral("request"));
            if (request.isObject() && request[QStringLiteral("id")].toInteger() == requestId) {
                it->remove(QStringLiteral("request"));
                it->insert(QStringLiteral("can_request"), true);
            }
        }
    }
    QCoro::Task<Wallet> wallet() override {
        ++walletReads;
        if (failReads > 0) {
            --failReads;
            throw failure;
        }
        co_return Wallet::fromJson(walletJson);
    }
    /// A page of `movementsJson` from `offset`, `movementPage` long; the
    /// total is the list's length.
    QCoro::Task<Paged<WalletMovement>> movements(qint64 offset) override {
        movementOffsets.append(offset);
        const QJsonArray all = movementsJson;
        if (holdReads)
            co_await qCoro(this, &FakeBillingRepository::released);
        Paged<WalletMovement> page;
        page.total = all.size();
        for (qsizetype i = offset; i < all.size() && i < offset + movementPage; ++i)
            page.items.append(WalletMovement::fromJson(all.at(i).toObject()));
        co_return page;
    }
    /// Records the request; one key is one payment, as at the service. The
    /// intent is `topupReply` with that payment's id.
    QCoro::Task<TopupIntent> startTopup(TopupRequest request) override {
        topups.append(request);
        if (holdTopups)
            co_await qCoro(this, &FakeBillingRepository::released);
        if (failTopups > 0) {
            --failTopups;
            throw failure;
        }
        if (!paymentsByKey.contains(request.idempotencyKey))
            paymentsByKey.insert(request.idempotencyKey, paymentsByKey.size() + 1);
        QJsonObject reply = topupReply;
        reply.insert(QStringLiteral("payment_id"), paymentsByKey.value(request.idempotencyKey));
        co_return TopupIntent::fromJson(reply);
    }
    /// Takes the next of `statusReplies` (the last one stays for every
    /// later call).
    QCoro::Task<PaymentStatus> paymentStatus(qint64) override {
        ++statusReads;
        const QJsonObject reply = statusReplies.size() > 1  ? statusReplies.takeFirst()
                                  : statusReplies.isEmpty() ? QJsonObject()
                                                            : statusReplies.first();
        const bool fails = failStatusReads > 0;
        if (fails)
            --failStatusReads;
        if (holdStatus)
            co_await qCoro(this, &FakeBillingRepository::released);
        if (fails)
            throw failure;
        co_return PaymentStatus::fromJson(reply);
    }
    QCoro::Task<CryptoQuote> cryptoNetworks(Money amount) override {
        cryptoAmounts.append(amount.amountIrr());
        if (holdReads)
            co_await qCoro(this, &FakeBillingRepository::released);
        if (failReads > 0) {
            --failReads;
            throw failure;
        }
        co_return CryptoQuote::fromJson(cryptoJson);
    }
    QCoro::Task<GiftRedemption> redeemGift(QString code) override {
        redeemed.append(code);
        if (failWrites > 0) {
            --failWrites;
            throw failure;
        }
        co_return GiftRedemption::fromJson(
            QJsonObject{{QStringLiteral("amount_irr"), giftAmountIrr}});
    }

    /// Lets every held call go on.
    void release() { Q_EMIT released(); }

    QJsonObject catalogueJson;
    QJsonObject overviewJson;
    /// How many times the catalogue was asked for.
    int catalogueReads = 0;
    int overviewReads = 0;
    /// Invoices issued, by id; the wallet they are paid from.
    QMap<qint64, QJsonObject> invoicesById;
    qint64 invoiceTotalIrr = 1'000'000;
    /// The number of every invoice issued from now on; none: "INV-{id}".
    std::optional<QString> invoiceNumber;
    qint64 balanceIrr = 0;
    int createCount = 0;
    int payCount = 0;
    int invoiceReads = 0;
    int charges = 0;
    bool loseNextPayReply = false;
    QJsonObject quoteJson;
    /// The code of every quote, in order (empty: none).
    QStringList quoteCodes;
    QJsonObject walletJson;
    /// Every movement the service holds, newest first.
    QJsonArray movementsJson;
    int movementPage = 30;
    int walletReads = 0;
    QList<qint64> movementOffsets;
    QStringList redeemed;
    qint64 giftAmountIrr = 500000;
    /// The payment statuses to answer, in order.
    QList<QJsonObject> statusReplies;
    int statusReads = 0;
    int failStatusReads = 0;
    bool holdStatus = false;
    /// Every top-up asked for, in order; the payment of each key.
    QList<TopupRequest> topups;
    QMap<QString, qint64> paymentsByKey;
    QJsonObject topupReply{{QStringLiteral("pay_url"), QStringLiteral("https://gateway.test/pay")}};
    bool holdTopups = false;
    int failTopups = 0;
    /// The crypto quote answered for every amount; the amounts asked.
    QJsonObject cryptoJson;
    QList<qint64> cryptoAmounts;
    /// The value of every automatic-renewal call, in order.
    QList<bool> autoRenewWrites;
    /// What the service confirms; none: the value asked.
    std::optional<bool> confirmedAutoRenew;
    bool holdReads = false;
    bool holdWrites = false;
    int failReads = 0;
    int failWrites = 0;
    /// Every invoice the list holds, newest first; the service's count of
    /// them (none: the list's length); the page length.
    QJsonArray invoiceListJson;
    std::optional<qint64> invoiceTotal;
    int invoicePage = 20;
    /// The offset of every page of the list asked for, in order.
    QList<qint64> invoiceOffsets;
    /// The id of every invoice detail asked for, in order.
    QList<qint64> detailReads;
    /// Refund states by invoice id, as the service sends them.
    QMap<qint64, QJsonObject> refundStatesById;
    QList<qint64> refundStateReads;
    /// Every refund request (invoice id, reason) and withdrawal (request
    /// id), in order.
    QList<QPair<qint64, QString>> refundReasons;
    QList<qint64> withdrawnRequests;
    QString pendingRefundLabel = QStringLiteral("در انتظار بررسی");
    /// The list, the details and the refund states wait for `release()`.
    bool holdInvoiceReads = false;
    /// That many calls of each kind fail with `failure`, one per call.
    int failInvoiceListReads = 0;
    int failDetailReads = 0;
    int failRefundReads = 0;
    int failRefundWrites = 0;
    ApiException failure = ApiException::fromReply(
        503, QByteArrayLiteral("{\"detail\":\"سرویس پرداخت در دسترس نیست.\"}"));

Q_SIGNALS:
    void released();

private:
    [[noreturn]] static void unused() {
        throw std::logic_error("the fake billing API answers only the subscription screen");
    }
};

} // namespace pelmora::test
