#pragma once

#include "tools/standin/api_common.h"
#include "tools/standin/billing_catalogue.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace pelmora::standin {

/// The account's subscription. A paid one has a period and an expiry day;
/// one on the free plan has neither.
struct BillingSubscription {
    qint64 id = 0;
    qint64 planId = 0;
    QString period;                            // "monthly", "yearly" or ""
    QString status = QStringLiteral("active"); // "active", "expired", "cancelled", "pending"
    std::optional<QDate> expiresOn;            // Tehran's day; none: no expiry
    bool autoRenew = false;
    QString lastRenewalError; // "" for none
    qint64 invoiceId = 0;     // the invoice that bought it; 0 when scripted

    const BillingPlan& plan() const;
    bool isFree() const { return plan().isFree; }
    /// Days from today to the expiry day (negative once past); none without one.
    std::optional<qint64> daysRemaining() const;
};

/// The figures of a purchase: the quote's, and the invoice's once issued.
struct BillingFigures {
    qint64 subtotal = 0;       // twelve monthly prices for a year, else one month's
    qint64 periodDiscount = 0; // what paying yearly saves
    qint64 couponDiscount = 0; // the code's percentage of the rest, rounded down
    qint64 taxableBase = 0;
    qint64 tax = 0; // VAT of the base, rounded to the nearest rial
    qint64 total = 0;
    bool discountOk = true;
    QString discountMessage; // "" for none
    QString couponCode;      // the accepted code, in upper case; "" for none
};

/// What becomes of the subscription a purchase replaces.
struct CarryOver {
    std::optional<QString> currentPlanName;
    qint64 currentDaysRemaining = 0;
    qint64 carriedDays = 0;
};

struct BillingInvoice {
    qint64 id = 0;
    QString number;
    QString status = QStringLiteral("pending"); // "pending", "paid", "refunded", "void"
    qint64 planId = 0;
    QString period;
    BillingFigures figures;
    qint64 issuedAt = 0; // ms since the epoch
    QDate dueOn;
    qint64 paidAt = 0; // 0 until paid
};

struct WalletMovementRecord {
    qint64 id = 0;
    QString type; // "deposit", "purchase", "refund", "adjustment", "bonus"
    qint64 amount = 0;
    qint64 balanceAfter = 0;
    QString description;
    qint64 createdAt = 0;
};

struct WalletState {
    qint64 balance = 0;
    bool frozen = false;
    QString freezeReason; // "" for none
    qint64 minTopup = 500000;
    qint64 maxTopup = 500000000;
    qint64 topupStep = 10;
    bool gatewayAvailable = true;
    bool cryptoAvailable = true;
    bool giftCardsEnabled = true;
    qint64 minCrypto = 2000000;
    qint64 deposited = 0;
    qint64 spent = 0;
};

/// When a paid invoice may be refunded: within `windowDays` of its payment
/// while fewer than `queryThreshold` queries were counted.
struct RefundRules {
    qint64 windowDays = 7;
    qint64 queryThreshold = 100;
    qint64 queriesCounted = 0;
};

struct BillingPayment {
    qint64 id = 0;
    QString accountId;
    QString orderId;
    QString gateway; // "zibal" or "nowpayments"
    qint64 amount = 0;
    std::optional<qint64> invoiceId;
    QString payCurrency; // crypto only
    QString payUrl;      // card only
    QString payAddress;  // crypto only
    double payAmount = 0;
    QString status = QStringLiteral("pending"); // "confirming", "settled", "failed", "expired"
    qint64 confirmations = 0;
    std::optional<double> arrivedAmount;
    std::optional<qint64> paidInvoiceId;
    QString idempotencyKey;

    bool isCrypto() const { return gateway == QLatin1String("nowpayments"); }
    bool isFinal() const {
        return status != QLatin1String("pending") && status != QLatin1String("confirming");
    }
};

struct RefundRequestRecord {
    qint64 id = 0;
    QString accountId;
    qint64 invoiceId = 0;
    QString reason;
    QString status = QStringLiteral("pending"); // "approved", "rejected"
    QString decisionNote;                       // "" for none
    qint64 createdAt = 0;
    qint64 decidedAt = 0;
};

/// Everything billing keeps for one account.
struct BillingAccount {
    std::optional<BillingSubscription> subscription;
    bool autoRenewAvailable = true;
    qint64 autoRenewDiscountPercent = 5;
    qint64 graceDays = 3;
    WalletState wallet;
    QList<BillingInvoice> invoices;        // oldest first
    QList<WalletMovementRecord> movements; // oldest first
    RefundRules refundRules;
    QHash<QString, qint64> topupKeys; // idempotency key → payment id
};

/// The billing state of every account, and the rules that change it: the
/// quote arithmetic, paying an invoice from the wallet (which activates the
/// subscription), settling a top-up, refunding. Shared by the billing and
/// wallet route tables and their control requests; kept until the next reset.
class BillingBook {
public:
    BillingBook();

    BillingAccount& of(const QString& accountId) { return m_accounts[accountId]; }

    CarryOver carryOver(const QString& accountId, const BillingPlan& plan,
                        const QString& period) const;
    BillingFigures figures(const QString& accountId, const BillingPlan& plan, const QString& period,
                           const QString& discountCode) const;
    BillingInvoice& createInvoice(const QString& accountId, const BillingPlan& plan,
                                  const QString& period, const QString& discountCode);
    /// The account's invoice `id`, or null.
    BillingInvoice* invoice(const QString& accountId, qint64 id);
    /// Invoice `id` of any account, or null; `accountId` is set to its account.
    BillingInvoice* anyInvoice(qint64 id, QString* accountId);

    /// Pays a pending invoice from the wallet and activates (or extends) the
    /// subscription it buys. A paid invoice is left as it is, charging
    /// nothing. Otherwise the refusal; for a wallet that lacks money,
    /// `shortfall` is what it lacks.
    std::optional<ApiRefusal> pay(const QString& accountId, BillingInvoice& invoice,
                                  qint64* shortfall);
    /// Puts a paid invoice's total back into the wallet; the invoice becomes
    /// refunded and the subscription it bought cancelled.
    void refund(const QString& accountId, BillingInvoice& invoice);
    /// Adds a movement of `amount` (signed) and changes the balance with it.
    void move(const QString& accountId, const QString& type, qint64 amount,
              const QString& description);

    BillingPayment& addPayment(BillingPayment payment);
    BillingPayment* payment(qint64 id) {
        return m_payments.contains(id) ? &m_payments[id] : nullptr;
    }
    QList<BillingPayment> paymentsOf(const QString& accountId) const;
    /// Moves a payment on to `status`; settling credits the wallet and pays
    /// the invoice it funds. The refusal when the step is not allowed.
    std::optional<QString> stepPayment(BillingPayment& payment, const QString& status);

    QList<RefundRequestRecord>& refundRequests() { return m_refunds; }
    RefundRequestRecord* refundRequest(qint64 id) { return findById(m_refunds, id); }
    /// The account's open (not withdrawn) request for the invoice, or null.
    RefundRequestRecord* requestFor(const QString& accountId, qint64 invoiceId);
    RefundRequestRecord& addRefundRequest(const QString& accountId, qint64 invoiceId,
                                          const QString& reason);

    /// Discount codes by their upper-case text, with their percentage.
    QHash<QString, qint64>& discountCodes() { return m_discountCodes; }
    struct GiftCode {
        qint64 amount = 0;
        QString usedBy; // the account that redeemed it; "" while unused
    };
    /// Gift codes by their upper-case text.
    QHash<QString, GiftCode>& giftCodes() { return m_giftCodes; }

    qint64 nextId() { return m_nextId++; }
    void reset();

private:
    QHash<QString, BillingAccount> m_accounts; // by account id
    QHash<qint64, BillingPayment> m_payments;  // by id
    QList<RefundRequestRecord> m_refunds;
    QHash<QString, qint64> m_discountCodes;
    QHash<QString, GiftCode> m_giftCodes;
    /// One counter for every id (invoices, movements, payments, requests,
    /// subscriptions), so an id of one account is never another's.
    qint64 m_nextId = 1;
};

} // namespace pelmora::standin
