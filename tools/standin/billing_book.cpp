/*
 * Holds all billing state in memory, keyed by account id: wallet, movements, invoices and
 * subscription per account, with payments, refund requests and discount and gift codes across the
 * book. A purchase flows from figures (the quote) to createInvoice (the quote frozen) to pay. Pay
 * debits the wallet through move and replaces the subscription, adding days carried over from the
 * old one. A settled top-up in stepPayment deposits through move and may then call pay for the
 * invoice it was made for. Invoices, payments, movements, subscriptions and refund requests all
 * take their ids from the one nextId counter, which reset restarts.
 */
#include "tools/standin/billing_book.h"

#include "tools/standin/jalali_date.h"

#include <QDateTime>

namespace pelmora::standin {

namespace {

// Returned by pay for any invoice status other than pending or paid.
const ApiRefusal kNotPayable{409, QStringLiteral("invoice_not_payable"),
                             QStringLiteral("این فاکتور قابل پرداخت نیست.")};
// Status 402. pay also reports the missing amount through its shortfall pointer.
const ApiRefusal kInsufficient{402, QStringLiteral("insufficient_balance"),
                               QStringLiteral("موجودی کیف پول برای پرداخت این فاکتور کافی نیست.")};

// Milliseconds since the epoch; used for issue, payment and movement times.
qint64 now() {
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

// An unknown plan id falls back to the free plan, so callers always get a plan.
const BillingPlan& BillingSubscription::plan() const {
    const BillingPlan* found = BillingCatalogue::planById(planId);
    return found ? *found : BillingCatalogue::freePlan();
}

// Counted in Tehran calendar days. The result is zero or negative once the expiry date has come or
// passed.
std::optional<qint64> BillingSubscription::daysRemaining() const {
    if (!expiresOn)
        return std::nullopt;
    return tehranToday().daysTo(*expiresOn);
}

BillingBook::BillingBook() {
    reset();
}

// Without a current subscription it returns an empty CarryOver. A free, undated, expired, pending
// or already lapsed subscription gives its plan name with zero days.
CarryOver BillingBook::carryOver(const QString& accountId, const BillingPlan& plan,
                                 const QString& period) const {
    const std::optional<BillingSubscription>& current = m_accounts.value(accountId).subscription;
    if (!current)
        return {};
    CarryOver carry{current->plan().name, 0, 0};
    const std::optional<qint64> days = current->daysRemaining();
    if (current->isFree() || !days || *days <= 0 || current->status == QLatin1String("expired") ||
        current->status == QLatin1String("pending"))
        return carry;
    carry.currentDaysRemaining = *days;
    // The value of the days left at the current price per day, turned into
    // days of the new plan at its price per day, rounded down. A cancelled
    // subscription keeps its days but carries nothing.
    const qint64 oldPrice = current->plan().priceOf(current->period);
    const qint64 newPrice = plan.priceOf(period);
    // Only an active paid subscription carries days. Example on the same period: 20 days left at
    // 1,000,000 moving to a plan at 2,000,000 gives 20 × 1,000,000 × P / (P × 2,000,000) = 10
    // days.
    if (current->status == QLatin1String("active") && oldPrice > 0 && newPrice > 0)
        carry.carriedDays = *days * oldPrice * BillingCatalogue::periodDays(period) /
                            (BillingCatalogue::periodDays(current->period) * newPrice);
    return carry;
}

BillingFigures BillingBook::figures(const QString& accountId, const BillingPlan& plan,
                                    const QString& period, const QString& discountCode) const {
    Q_UNUSED(accountId)
    BillingFigures figures;
    // Any period other than "yearly" is priced as one month.
    const bool yearly = period == QLatin1String("yearly");
    figures.subtotal = yearly ? 12 * plan.monthlyIrr : plan.monthlyIrr;
    figures.periodDiscount = yearly ? plan.yearlySavingIrr() : 0;
    const qint64 afterPeriod = figures.subtotal - figures.periodDiscount;
    const QString code = discountCode.trimmed().toUpper();
    if (!code.isEmpty()) {
        if (const auto found = m_discountCodes.constFind(code); found != m_discountCodes.cend()) {
            figures.couponCode = code;
            // The percentage applies after the yearly saving and rounds down. For example, 10% of
            // 999,999 is 99,999.
            figures.couponDiscount = afterPeriod * *found / 100;
            figures.discountMessage = QStringLiteral("کد %1 اعمال شد: %2٪ تخفیف.")
                                          .arg(code, BillingCatalogue::persianDigits(*found));
        } else {
            figures.discountOk = false;
            // An unknown code leaves the figures computed without a coupon and sets discountOk
            // false for the caller to show.
            figures.discountMessage = QStringLiteral("کد تخفیف معتبر نیست.");
        }
    }
    figures.taxableBase = afterPeriod - figures.couponDiscount;
    // Adding 50 before dividing rounds the VAT half up. With 10%, a base of 1,000,005 gives
    // (10,000,050 + 50) / 100 = 100,001.
    figures.tax = (figures.taxableBase * BillingCatalogue::kVatPercent + 50) / 100;
    figures.total = figures.taxableBase + figures.tax;
    return figures;
}

BillingInvoice& BillingBook::createInvoice(const QString& accountId, const BillingPlan& plan,
                                           const QString& period, const QString& discountCode) {
    BillingInvoice invoice;
    invoice.id = nextId();
    invoice.issuedAt = now();
    // The number is the Jalali year of the issue date plus the id padded to six digits; id 42
    // gives "<year>-000042".
    invoice.number = QStringLiteral("%1-%2")
                         .arg(toJalali(tehranDate(invoice.issuedAt)).year)
                         .arg(invoice.id, 6, 10, QLatin1Char('0'));
    invoice.planId = plan.id;
    invoice.period = period;
    // A code the quote rejected is left out: the invoice is issued without it.
    invoice.figures = figures(accountId, plan, period, discountCode);
    // The invoice keeps the quote's figures except for a rejected code, which is dropped and the
    // figures recomputed without it.
    if (!invoice.figures.discountOk)
        invoice.figures = figures(accountId, plan, period, {});
    invoice.dueOn = tehranDate(invoice.issuedAt).addDays(3);
    BillingAccount& account = of(accountId);
    account.invoices.append(invoice);
    // The reference points into the account's invoice list and is meant for immediate use.
    return account.invoices.last();
}

BillingInvoice* BillingBook::invoice(const QString& accountId, qint64 id) {
    return findById(of(accountId).invoices, id);
}

// Scans accounts in map order and returns the first invoice with that id. On a match it writes the
// owner's key through accountId, which must then be non-null.
BillingInvoice* BillingBook::anyInvoice(qint64 id, QString* accountId) {
    for (auto it = m_accounts.begin(); it != m_accounts.end(); ++it) {
        if (BillingInvoice* found = findById(it->invoices, id)) {
            *accountId = it.key();
            return found;
        }
    }
    return nullptr;
}

void BillingBook::move(const QString& accountId, const QString& type, qint64 amount,
                       const QString& description) {
    BillingAccount& account = of(accountId);
    // The balance changes first, so each movement records the balance after itself. A negative
    // amount is a debit.
    account.wallet.balance += amount;
    account.movements.append({nextId(), type, amount, account.wallet.balance, description, now()});
}

std::optional<ApiRefusal> BillingBook::pay(const QString& accountId, BillingInvoice& invoice,
                                           qint64* shortfall) {
    // An already paid invoice counts as success and is not charged again.
    if (invoice.status == QLatin1String("paid"))
        return std::nullopt;
    if (invoice.status != QLatin1String("pending"))
        return kNotPayable;
    BillingAccount& account = of(accountId);
    if (account.wallet.frozen)
        return ApiRefusal{403, QStringLiteral("wallet_frozen"),
                          account.wallet.freezeReason.isEmpty()
                              ? QStringLiteral("کیف پول موقتاً مسدود است.")
                              : account.wallet.freezeReason};
    if (account.wallet.balance < invoice.figures.total) {
        *shortfall = invoice.figures.total - account.wallet.balance;
        return kInsufficient;
    }
    const BillingPlan* plan = BillingCatalogue::planById(invoice.planId);
    // The carry-over must be computed before the subscription is replaced below, because it reads
    // the current one.
    const CarryOver carry = carryOver(accountId, *plan, invoice.period);
    move(accountId, QStringLiteral("purchase"), -invoice.figures.total,
         QStringLiteral("خرید اشتراک %1 %2، فاکتور %3")
             .arg(plan->name, BillingCatalogue::periodLabel(invoice.period), invoice.number));
    account.wallet.spent += invoice.figures.total;
    invoice.status = QStringLiteral("paid");
    invoice.paidAt = now();

    BillingSubscription next;
    next.id = nextId();
    next.planId = plan->id;
    next.period = invoice.period;
    // The new term starts today, not at the old expiry. It runs the period's days plus any carried
    // days, and it keeps the old subscription's auto-renew choice.
    next.expiresOn =
        tehranToday().addDays(BillingCatalogue::periodDays(invoice.period) + carry.carriedDays);
    next.autoRenew = account.subscription && account.subscription->autoRenew;
    next.invoiceId = invoice.id;
    account.subscription = next;
    return std::nullopt;
}

void BillingBook::refund(const QString& accountId, BillingInvoice& invoice) {
    // Credits the invoice's full total. The subscription is cancelled only if that invoice bought
    // it.
    move(accountId, QStringLiteral("refund"), invoice.figures.total,
         QStringLiteral("بازگشت وجه فاکتور %1").arg(invoice.number));
    invoice.status = QStringLiteral("refunded");
    std::optional<BillingSubscription>& subscription = of(accountId).subscription;
    if (subscription && subscription->invoiceId == invoice.id)
        subscription->status = QStringLiteral("cancelled");
}

BillingPayment& BillingBook::addPayment(BillingPayment payment) {
    payment.id = nextId();
    // The order id is "PLM-" plus the id padded to eight digits; id 7 gives PLM-00000007.
    payment.orderId = QStringLiteral("PLM-%1").arg(payment.id, 8, 10, QLatin1Char('0'));
    return m_payments[payment.id] = payment;
}

QList<BillingPayment> BillingBook::paymentsOf(const QString& accountId) const {
    QList<BillingPayment> list;
    for (const BillingPayment& payment : m_payments) {
        if (payment.accountId == accountId)
            list.append(payment);
    }
    // Sorted by descending id, which gives newest first.
    std::sort(list.begin(), list.end(),
              [](const BillingPayment& a, const BillingPayment& b) { return a.id > b.id; });
    return list;
}

std::optional<QString> BillingBook::stepPayment(BillingPayment& payment, const QString& status) {
    static const QStringList kSteps{QStringLiteral("confirming"), QStringLiteral("settled"),
                                    QStringLiteral("failed"), QStringLiteral("expired")};
    // Returns the refusal text, or nullopt when the step is taken. A payment already in a final
    // status cannot move.
    if (!kSteps.contains(status))
        return QStringLiteral("\"status\" must be confirming, settled, failed or expired");
    if (payment.isFinal())
        return QStringLiteral("the payment is %1 already").arg(payment.status);
    payment.status = status;
    // Only "settled" moves money; the other steps just change the status.
    if (status != QLatin1String("settled"))
        return std::nullopt;
    // Settled once: the money arrives in the wallet, then pays the invoice
    // the top-up was made for, if that is still waiting and the wallet
    // covers it.
    if (payment.isCrypto() && !payment.arrivedAmount)
        payment.arrivedAmount = payment.payAmount;
    BillingAccount& account = of(payment.accountId);
    // The wallet is credited in rials (amount), whatever was paid in crypto.
    move(payment.accountId, QStringLiteral("deposit"), payment.amount,
         payment.isCrypto() ? QStringLiteral("شارژ کیف پول با رمزارز")
                            : QStringLiteral("شارژ کیف پول با کارت بانکی"));
    account.wallet.deposited += payment.amount;
    if (payment.invoiceId) {
        BillingInvoice* funded = invoice(payment.accountId, *payment.invoiceId);
        qint64 shortfall = 0;
        // pay's refusal (frozen, short, not pending) is ignored: the deposit stays in the wallet.
        // paidInvoiceId is set only when pay succeeds, meaning it returned nullopt.
        if (funded && funded->status == QLatin1String("pending") &&
            !pay(payment.accountId, *funded, &shortfall))
            payment.paidInvoiceId = funded->id;
    }
    return std::nullopt;
}

RefundRequestRecord* BillingBook::requestFor(const QString& accountId, qint64 invoiceId) {
    // Returns the first request for that account and invoice, or null when none exists.
    return findIf(m_refunds, [&](const RefundRequestRecord& request) {
        return request.accountId == accountId && request.invoiceId == invoiceId;
    });
}

RefundRequestRecord& BillingBook::addRefundRequest(const QString& accountId, qint64 invoiceId,
                                                   const QString& reason) {
    // A new request starts pending, with an empty resolution and the current time.
    m_refunds.append(
        {nextId(), accountId, invoiceId, reason, QStringLiteral("pending"), {}, now(), 0});
    return m_refunds.last();
}

// Called by the constructor, so the seeded discount code (10%) and gift code (500,000 rials) exist
// from the start. Calling it again wipes every account and restarts ids at 1.
void BillingBook::reset() {
    m_accounts.clear();
    m_payments.clear();
    m_refunds.clear();
    m_discountCodes = {{QStringLiteral("PELMORA10"), 10}};
    m_giftCodes = {{QStringLiteral("PELM-GIFT-0000-0001"), {500000, {}}}};
    m_nextId = 1;
}

} // namespace pelmora::standin
