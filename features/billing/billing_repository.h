#pragma once

#include "core/util/money.h"
#include "features/billing/billing_enums.h"
#include "features/billing/invoice.h"
#include "features/billing/paged.h"
#include "features/billing/payment.h"
#include "features/billing/plan.h"
#include "features/billing/quote.h"
#include "features/billing/refund.h"
#include "features/billing/subscription.h"
#include "features/billing/wallet.h"

#include <QCoro/QCoroTask>
#include <exception>
#include <optional>

namespace pelmora {

class ApiClient;

/// What a top-up asks for. The idempotency key belongs to the caller: the
/// same key with every retry of the same top-up, so the service never makes
/// a second payment for it.
struct TopupRequest {
    Money amount;
    /// "zibal" (card gateway) or "nowpayments" (crypto).
    QString gateway;
    QString idempotencyKey;
    std::optional<qint64> invoiceId;
    std::optional<QString> payCurrency;
};

/// Every billing call of the service. Calls fail with ApiException; a reply
/// that cannot be read fails with the unreadable-reply ApiException. Holds
/// no state.
class BillingRepository {
public:
    virtual ~BillingRepository() = default;
    /// How many invoices and movements one page holds.
    static constexpr int kInvoicePage = 20;
    static constexpr int kMovementPage = 30;

    virtual QCoro::Task<PlanCatalogue> plans() = 0;
    virtual QCoro::Task<SubscriptionOverview> subscription() = 0;
    /// The value the service confirmed; the requested one when it says none.
    virtual QCoro::Task<bool> setAutoRenew(bool enabled) = 0;
    /// An empty code sends no `discount_code`.
    virtual QCoro::Task<Quote> quote(qint64 planId, BillingPeriod period, QString discountCode) = 0;
    virtual QCoro::Task<Invoice> createInvoice(qint64 planId, BillingPeriod period,
                                               QString discountCode) = 0;
    virtual QCoro::Task<WalletPayment> payFromWallet(qint64 invoiceId) = 0;
    virtual QCoro::Task<Paged<Invoice>> invoices(qint64 offset = 0) = 0;
    virtual QCoro::Task<InvoiceDetail> invoice(qint64 invoiceId) = 0;
    virtual QCoro::Task<RefundState> refundState(qint64 invoiceId) = 0;
    virtual QCoro::Task<RefundRequest> requestRefund(qint64 invoiceId, QString reason) = 0;
    virtual QCoro::Task<void> withdrawRefund(qint64 refundRequestId) = 0;
    virtual QCoro::Task<Wallet> wallet() = 0;
    virtual QCoro::Task<Paged<WalletMovement>> movements(qint64 offset = 0) = 0;
    virtual QCoro::Task<TopupIntent> startTopup(TopupRequest request) = 0;
    virtual QCoro::Task<PaymentStatus> paymentStatus(qint64 paymentId) = 0;
    virtual QCoro::Task<CryptoQuote> cryptoNetworks(Money amount) = 0;
    virtual QCoro::Task<GiftRedemption> redeemGift(QString code) = 0;
};

/// Over the program's API client.
class ApiBillingRepository final : public BillingRepository {
public:
    explicit ApiBillingRepository(ApiClient& api)
        : m_api(api) {}

    QCoro::Task<PlanCatalogue> plans() override;
    QCoro::Task<SubscriptionOverview> subscription() override;
    QCoro::Task<bool> setAutoRenew(bool enabled) override;
    QCoro::Task<Quote> quote(qint64 planId, BillingPeriod period, QString discountCode) override;
    QCoro::Task<Invoice> createInvoice(qint64 planId, BillingPeriod period,
                                       QString discountCode) override;
    QCoro::Task<WalletPayment> payFromWallet(qint64 invoiceId) override;
    QCoro::Task<Paged<Invoice>> invoices(qint64 offset = 0) override;
    QCoro::Task<InvoiceDetail> invoice(qint64 invoiceId) override;
    QCoro::Task<RefundState> refundState(qint64 invoiceId) override;
    QCoro::Task<RefundRequest> requestRefund(qint64 invoiceId, QString reason) override;
    QCoro::Task<void> withdrawRefund(qint64 refundRequestId) override;
    QCoro::Task<Wallet> wallet() override;
    QCoro::Task<Paged<WalletMovement>> movements(qint64 offset = 0) override;
    QCoro::Task<TopupIntent> startTopup(TopupRequest request) override;
    QCoro::Task<PaymentStatus> paymentStatus(qint64 paymentId) override;
    QCoro::Task<CryptoQuote> cryptoNetworks(Money amount) override;
    QCoro::Task<GiftRedemption> redeemGift(QString code) override;

private:
    ApiClient& m_api;
};

/// The amount a wallet payment lacked: for an ApiException whose reason is
/// "insufficient_balance" and whose detail holds a readable `shortfall_irr`;
/// none for any other error, and for a missing or garbled shortfall.
std::optional<Money> shortfallFrom(std::exception_ptr error);

} // namespace pelmora
