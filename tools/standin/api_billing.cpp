/*
 * Serves the billing API over a per-account BillingBook: plans, the subscription overview, quotes,
 * invoice creation and payment, and refund eligibility, requests and withdrawal. Each route's
 * field list is checked before its answer runs, so the answer functions read values whose types
 * are already checked, and purchase routes also pass through purchasedPlan before any plan is
 * used. Refusals are shared ApiRefusal values that pair a status and a reason with a Persian
 * message. refundState is shared by the refund GET and POST, so both apply the same eligibility
 * rules.
 */
#include "tools/standin/api_billing.h"

#include "tools/standin/api_common.h"
#include "tools/standin/billing_book.h"
#include "tools/standin/billing_json.h"
#include "tools/standin/jalali_date.h"

#include <QDateTime>
#include <QJsonArray>

namespace pelmora::standin {

namespace {

// Prefix of every billing path.
const QString kBilling = QStringLiteral("/api/billing");

// Each refusal holds its HTTP status, a machine reason and the message shown to the user.
const ApiRefusal kPlanNotFound{404, QStringLiteral("plan_not_found"),
                               QStringLiteral("این پلن پیدا نشد.")};
const ApiRefusal kPlanIsFree{400, QStringLiteral("plan_is_free"),
                             QStringLiteral("پلن رایگان نیازی به خرید ندارد.")};
const ApiRefusal kInvoiceNotFound{404, QStringLiteral("invoice_not_found"),
                                  QStringLiteral("این فاکتور پیدا نشد.")};
const ApiRefusal kNoSubscription{409, QStringLiteral("no_subscription"),
                                 QStringLiteral("اشتراک پولی فعالی برای تمدید خودکار نیست.")};
const ApiRefusal kAutoRenewUnavailable{409, QStringLiteral("autorenew_unavailable"),
                                       QStringLiteral("تمدید خودکار در حال حاضر در دسترس نیست.")};
const ApiRefusal kRequestNotFound{404, QStringLiteral("refund_request_not_found"),
                                  QStringLiteral("این درخواست پیدا نشد.")};
const ApiRefusal kRequestDecided{409, QStringLiteral("refund_request_decided"),
                                 QStringLiteral("دربارهٔ این درخواست تصمیم گرفته شده است.")};

// 86,400,000 ms, used to turn the refund window's days into an end time.
constexpr qint64 kDayMs = 24 * 3600 * 1000;

const QList<JsonField>& purchaseFields() {
    // Built once and shared by the quote and invoice routes: plan_id from 1 up to the int maximum,
    // period matched against "monthly|yearly", and an optional discount_code.
    static const QList<JsonField> fields{
        JsonField::integer("plan_id", 1, std::numeric_limits<int>::max()),
        JsonField::matching("period", QStringLiteral("monthly|yearly")),
        JsonField::text("discount_code").optional(),
    };
    return fields;
}

/// The plan of a purchase body, or none once refused.
const BillingPlan* purchasedPlan(const ApiCall& call) {
    // The field check has already made plan_id an integer, so toInteger reads it as it was sent.
    const BillingPlan* plan =
        BillingCatalogue::planById(call.body.value(QLatin1String("plan_id")).toInteger());
    // Both failures reply at once (an unknown id gets 404, the free plan gets 400), and the
    // function then returns null, so callers only test the pointer.
    if (!plan)
        call.fail(kPlanNotFound);
    else if (plan->isFree)
        call.fail(kPlanIsFree);
    return plan && !plan->isFree ? plan : nullptr;
}

// Fixed seller details, added only to the single-invoice reply.
QJsonObject seller() {
    return {
        {QStringLiteral("name"), QStringLiteral("شرکت پلمورا ارتباطات امن")},
        {QStringLiteral("tax_id"), QStringLiteral("14009876543")},
        {QStringLiteral("vat_note"), QStringLiteral("مشمول مالیات بر ارزش افزوده به نرخ ۱۰٪")},
        {QStringLiteral("address"), QStringLiteral("تهران، خیابان آزادی، پلاک ۱۲")},
        {QStringLiteral("phone"), QStringLiteral("021-91000000")},
    };
}

QJsonObject buyer(const Account& account) {
    // Trimmed like userJson's display name, so a buyer without names gets a name passed through
    // textOrNull.
    const QString name = (account.firstName + QLatin1Char(' ') + account.lastName).trimmed();
    return {{QStringLiteral("name"), textOrNull(name)},
            {QStringLiteral("phone"), textOrNull(account.mobile)}};
}

} // namespace

QJsonObject BillingApi::catalogue(const QString& accountId) {
    const BillingAccount& account = m_book->of(accountId);
    // The plan in force: an active subscription's, else the free one.
    const bool active =
        account.subscription && account.subscription->status == QLatin1String("active");
    // Only an active subscription sets the current plan; none or any other status falls back to
    // the free plan's id, and each plan whose id equals it is flagged current.
    const qint64 current = active ? account.subscription->planId : BillingCatalogue::freePlan().id;
    return {
        {QStringLiteral("plans"), jsonList(BillingCatalogue::plans(),
                                           [current](const BillingPlan& plan) {
                                               return BillingJson::plan(plan, plan.id == current);
                                           })},
        {QStringLiteral("subscription"), BillingJson::subscriptionOf(account)},
        {QStringLiteral("vat_rate"), BillingCatalogue::kVatPercent},
        {QStringLiteral("vat_included_in_price"), false},
    };
}

QJsonObject BillingApi::overview(const QString& accountId) {
    const BillingAccount& account = m_book->of(accountId);
    // Without a limits callback the reply uses a default-constructed BillingLimits.
    const BillingLimits limits = m_limits ? m_limits(accountId) : BillingLimits{};
    // max_controllable_services is null when the limits leave that optional empty.
    return {
        {QStringLiteral("subscription"), BillingJson::subscriptionOf(account)},
        {QStringLiteral("limits"),
         QJsonObject{
             {QStringLiteral("max_authorized_ips"), limits.maxAuthorizedIps},
             {QStringLiteral("authorized_ips_used"), limits.authorizedIpsUsed},
             {QStringLiteral("max_controllable_services"),
              limits.maxControllableServices ? QJsonValue(*limits.maxControllableServices)
                                             : QJsonValue(QJsonValue::Null)},
             {QStringLiteral("query_log_retention_days"), limits.queryLogRetentionDays},
         }},
        {QStringLiteral("autorenew"),
         QJsonObject{{QStringLiteral("available"), account.autoRenewAvailable},
                     {QStringLiteral("discount_percent"), account.autoRenewDiscountPercent},
                     {QStringLiteral("grace_days"), account.graceDays}}},
    };
}

QJsonObject BillingApi::quote(const ApiCall& call) {
    const QString& accountId = call.account->id;
    // Precondition: purchasedPlan has already returned a plan for this body; the pointer is
    // dereferenced without a test.
    const BillingPlan& plan =
        *BillingCatalogue::planById(call.body.value(QLatin1String("plan_id")).toInteger());
    const QString period = call.text(QStringLiteral("period"));
    const BillingFigures figures =
        m_book->figures(accountId, plan, period, call.text(QStringLiteral("discount_code")));
    // carryOver gives the current plan's name and remaining days, and how many days move into the
    // new plan.
    const CarryOver carry = m_book->carryOver(accountId, plan, period);
    const qint64 balance = m_book->of(accountId).wallet.balance;
    // shortfall_irr is total minus balance, floored at zero: a total of 1,100,000 with a balance
    // of 400,000 gives 700,000, and a balance above the total gives 0.
    return {
        {QStringLiteral("plan_id"), plan.id},
        {QStringLiteral("plan_name"), plan.name},
        {QStringLiteral("period"), period},
        {QStringLiteral("subtotal_irr"), figures.subtotal},
        {QStringLiteral("period_discount_irr"), figures.periodDiscount},
        {QStringLiteral("coupon_discount_irr"), figures.couponDiscount},
        {QStringLiteral("taxable_base_irr"), figures.taxableBase},
        {QStringLiteral("vat_rate"), BillingCatalogue::kVatPercent},
        {QStringLiteral("tax_irr"), figures.tax},
        {QStringLiteral("total_irr"), figures.total},
        {QStringLiteral("wallet_balance_irr"), balance},
        {QStringLiteral("shortfall_irr"), std::max<qint64>(0, figures.total - balance)},
        {QStringLiteral("discount_ok"), figures.discountOk},
        {QStringLiteral("discount_message"), textOrNull(figures.discountMessage)},
        {QStringLiteral("current_plan_name"),
         carry.currentPlanName ? QJsonValue(*carry.currentPlanName) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("current_days_remaining"), carry.currentDaysRemaining},
        {QStringLiteral("carried_days"), carry.carriedDays},
    };
}

void BillingApi::setAutoRenew(const ApiCall& call) {
    // The route's field list makes "enabled" a required boolean, so toBool reads what was sent.
    const bool enabled = call.body.value(QLatin1String("enabled")).toBool();
    BillingAccount& account = m_book->of(call.account->id);
    std::optional<BillingSubscription>& subscription = account.subscription;
    // Switching off always passes; switching on needs a paid subscription
    // that is running (or expired, to renew) and renewal on offer.
    if (enabled) {
        // Switching on is refused with 409 no_subscription when there is no subscription, it is
        // free, or its status is anything but active or expired; that check comes before the
        // availability check.
        if (!subscription || subscription->isFree() ||
            (subscription->status != QLatin1String("active") &&
             subscription->status != QLatin1String("expired")))
            return call.fail(kNoSubscription);
        if (!account.autoRenewAvailable)
            return call.fail(kAutoRenewUnavailable);
    }
    // Switching off with no subscription changes nothing but still replies 200 with auto_renew
    // false.
    if (subscription)
        subscription->autoRenew = enabled;
    call.reply(200, {{QStringLiteral("auto_renew"), enabled}});
}

void BillingApi::pay(const ApiCall& call) {
    const QString& accountId = call.account->id;
    // The invoice is looked up by account and path id, so another account's invoice gets 404.
    BillingInvoice* invoice = m_book->invoice(accountId, call.id);
    if (!invoice)
        return call.fail(kInvoiceNotFound);
    qint64 shortfall = 0;
    // The book writes the missing amount through the pointer; shortfall_irr is added to the
    // refusal only when that amount is positive.
    if (const std::optional<ApiRefusal> refusal = m_book->pay(accountId, *invoice, &shortfall))
        return call.fail(*refusal, shortfall > 0
                                       ? QJsonObject{{QStringLiteral("shortfall_irr"), shortfall}}
                                       : QJsonObject{});
    // The subscription is sent back as well, since paying can change it.
    call.reply(200, {{QStringLiteral("invoice"), BillingJson::invoice(*invoice)},
                     {QStringLiteral("subscription"),
                      BillingJson::subscriptionOf(m_book->of(accountId))}});
}

QJsonObject BillingApi::refundState(const QString& accountId, const BillingInvoice& invoice,
                                    bool* canRequest, QString* message) {
    const RefundRules& rules = m_book->of(accountId).refundRules;
    // For example, a 7-day window ends 604,800,000 ms after paidAt.
    const qint64 windowEnds = invoice.paidAt + rules.windowDays * kDayMs;
    const RefundRequestRecord* request = m_book->requestFor(accountId, invoice.id);
    QString state = QStringLiteral("ineligible");
    QString reason;
    QString text;
    // The first rule that applies decides the answer: an existing request (in any status), then an
    // unpaid invoice, then a closed window, then usage at or over the threshold; only an invoice
    // that passes all four is eligible.
    if (request) {
        state = QStringLiteral("requested");
        reason = QStringLiteral("request_exists");
        text = BillingCatalogue::refundStatusLabel(request->status);
    } else if (invoice.status != QLatin1String("paid")) {
        reason = QStringLiteral("not_paid");
        text = QStringLiteral(
            "بازگشت وجه فقط برای فاکتور پرداخت‌شده ممکن است.");
    } else if (QDateTime::currentMSecsSinceEpoch() >= windowEnds) {
        reason = QStringLiteral("window_closed");
        text = QStringLiteral("مهلت درخواست بازگشت وجه برای این فاکتور گذشته است.");
    } else if (rules.queriesCounted >= rules.queryThreshold) {
        reason = QStringLiteral("service_used");
        text = QStringLiteral("از سرویس استفاده شده است؛ این فاکتور بازگشت وجه ندارد.");
    } else {
        state = QStringLiteral("eligible");
        // The deadline is shown as a Jalali date in Persian digits.
        text = QStringLiteral(
                   "می‌توانید تا %1 درخواست بازگشت وجه بدهید.")
                   .arg(BillingCatalogue::persianDigits(jalaliText(tehranDate(windowEnds))));
    }
    const bool can = state == QLatin1String("eligible");
    // Both out-parameters may be null; the GET route passes neither, and requestRefund reads both.
    if (canRequest)
        *canRequest = can;
    if (message)
        *message = text;
    // In the evidence, window_ends_at_jalali is null for an invoice with no payment time (paidAt
    // 0).
    return {
        {QStringLiteral("can_request"), can},
        {QStringLiteral("state"), state},
        {QStringLiteral("reason"), textOrNull(reason)},
        {QStringLiteral("message"), text},
        {QStringLiteral("evidence"),
         QJsonObject{{QStringLiteral("window_days"), rules.windowDays},
                     {QStringLiteral("query_threshold"), rules.queryThreshold},
                     {QStringLiteral("queries_counted"), rules.queriesCounted},
                     {QStringLiteral("window_ends_at_jalali"),
                      invoice.paidAt == 0 ? QJsonValue(QJsonValue::Null)
                                          : QJsonValue(jalaliText(tehranDate(windowEnds)))}}},
        {QStringLiteral("request"), request
                                        ? QJsonValue(BillingJson::refundRequest(*request, invoice))
                                        : QJsonValue(QJsonValue::Null)},
    };
}

void BillingApi::requestRefund(const ApiCall& call) {
    const QString& accountId = call.account->id;
    const BillingInvoice* invoice = m_book->invoice(accountId, call.id);
    if (!invoice)
        return call.fail(kInvoiceNotFound);
    bool can = false;
    QString message;
    // Reusing refundState keeps the POST in step with the GET, and its message becomes the text of
    // the 409 refund_not_allowed.
    refundState(accountId, *invoice, &can, &message);
    if (!can)
        return call.fail({409, QStringLiteral("refund_not_allowed"), message});
    // The route's nonEmptyText field guarantees a non-empty reason here.
    const RefundRequestRecord& request =
        m_book->addRefundRequest(accountId, invoice->id, call.text(QStringLiteral("reason")));
    call.reply(201, BillingJson::refundRequest(request, *invoice));
}

void BillingApi::withdrawRefund(const ApiCall& call) {
    const QString& accountId = call.account->id;
    QList<RefundRequestRecord>& requests = m_book->refundRequests();
    // The request is found by id across all accounts and then checked for its owner, so another
    // account's request gets the same 404 as an unknown one.
    const RefundRequestRecord* request = m_book->refundRequest(call.id);
    if (!request || request->accountId != accountId)
        return call.fail(kRequestNotFound);
    // Only a pending request can be withdrawn; any decided status gets 409.
    if (request->status != QLatin1String("pending"))
        return call.fail(kRequestDecided);
    // A withdrawn request is gone: the invoice may be asked for again.
    removeById(requests, call.id);
    // The reply has no body.
    call.noContent();
}

void BillingApi::addRoutes(RouteTable& routes) {
    // Shared by the invoice detail and refund GET routes: it replies 404 and returns null when the
    // invoice is not this account's.
    const auto invoiceOf = [this](const ApiCall& call) -> BillingInvoice* {
        BillingInvoice* invoice = m_book->invoice(call.account->id, call.id);
        if (!invoice)
            call.fail(kInvoiceNotFound);
        return invoice;
    };
    m_api->add(
        routes,
        {
            {.method = "GET",
             .path = kBilling + QStringLiteral("/plans"),
             .answer = [this](ApiCall& call) { call.reply(200, catalogue(call.account->id)); }},
            {.method = "GET",
             .path = kBilling + QStringLiteral("/subscription"),
             .answer = [this](ApiCall& call) { call.reply(200, overview(call.account->id)); }},
            {.method = "POST",
             .path = kBilling + QStringLiteral("/subscription/auto-renew"),
             .fields = {JsonField::boolean("enabled")},
             .answer = [this](ApiCall& call) { setAutoRenew(call); },
             .actsAtOnce = true},
            {.method = "POST",
             .path = kBilling + QStringLiteral("/quote"),
             .fields = purchaseFields(),
             .answer =
                 [this](ApiCall& call) {
                     if (purchasedPlan(call))
                         call.reply(200, quote(call));
                 }},
            {.method = "POST",
             .path = kBilling + QStringLiteral("/invoices"),
             .fields = purchaseFields(),
             .answer =
                 [this](ApiCall& call) {
                     if (const BillingPlan* plan = purchasedPlan(call))
                         call.reply(
                             201, BillingJson::invoice(m_book->createInvoice(
                                      call.account->id, *plan, call.text(QStringLiteral("period")),
                                      call.text(QStringLiteral("discount_code")))));
                 },
             .actsAtOnce = true},
            {.method = "GET",
             .path = kBilling + QStringLiteral("/invoices"),
             .pageSize = 20,
             .answer =
                 [this](ApiCall& call) {
                     // prepend reverses the book's order, so the last stored invoice comes first,
                     // and the list is then cut into pages of 20.
                     QJsonArray newestFirst;
                     for (const BillingInvoice& invoice : m_book->of(call.account->id).invoices)
                         newestFirst.prepend(BillingJson::invoice(invoice));
                     call.reply(200, call.page(newestFirst, QStringLiteral("invoices")));
                 }},
            {.method = "GET",
             .path = kBilling + QStringLiteral("/invoices/{id}"),
             .answer =
                 [invoiceOf](ApiCall& call) {
                     const BillingInvoice* invoice = invoiceOf(call);
                     if (!invoice)
                         return;
                     // Seller and buyer are added only to this single-invoice reply, not to the
                     // list or payment replies.
                     QJsonObject detail = BillingJson::invoice(*invoice);
                     detail.insert(QStringLiteral("seller"), seller());
                     detail.insert(QStringLiteral("buyer"), buyer(*call.account));
                     call.reply(200, detail);
                 }},
            {.method = "POST",
             .path = kBilling + QStringLiteral("/invoices/{id}/pay"),
             .answer = [this](ApiCall& call) { pay(call); },
             .actsAtOnce = true},
            {.method = "GET",
             .path = kBilling + QStringLiteral("/invoices/{id}/refund"),
             .answer =
                 [this, invoiceOf](ApiCall& call) {
                     // The GET passes no out-parameters and sends the whole state object.
                     if (const BillingInvoice* invoice = invoiceOf(call))
                         call.reply(200, refundState(call.account->id, *invoice));
                 }},
            {.method = "POST",
             .path = kBilling + QStringLiteral("/invoices/{id}/refund"),
             .fields = {JsonField::nonEmptyText("reason")},
             .answer = [this](ApiCall& call) { requestRefund(call); },
             .actsAtOnce = true},
            {.method = "DELETE",
             .path = kBilling + QStringLiteral("/refund-requests/{id}"),
             .answer = [this](ApiCall& call) { withdrawRefund(call); },
             .actsAtOnce = true},
        });
}

} // namespace pelmora::standin
