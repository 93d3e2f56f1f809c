/*
 * Backs the invoice list and invoice detail screens with a BillingRepository answered from a list,
 * two maps and a failing flag, all filled by goTo. InvoicesController and InvoiceDetails are built
 * over that repository and the scripted session, with InvoiceDetails also holding the controller.
 * goTo rebuilds the list and puts invoice 7's detail and refund state under key 7, then signs in.
 * finish opens the reason dialog for the dialog place once the invoice screen is drawn. Calls
 * outside listing, detail and refund state throw an offline ApiException.
 */
#include "tools/screenshot/scripted_invoices.h"

#include "core/network/api_exception.h"
#include "features/billing/billing_repository.h"
#include "features/billing/qml/invoices_qml_types.h"

#include <QJSValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QQmlEngine>
#include <QQuickWindow>

namespace pelmora::screenshot {

namespace {
// Builds a list-row invoice. The number pads the id to six digits, so 23 becomes 000023. The
// issued time comes from the id: month 1 + id % 9, day 1 + id % 28 and minute id % 60, so id 23
// gives month 06, day 24 and minute 23.
QJsonObject invoice(qint64 id, const char* status, const char* label, const char* line,
                    qint64 totalIrr) {
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("number"), QStringLiteral("1404-%1").arg(id, 6, 10, QLatin1Char('0'))},
        {QStringLiteral("status"), QString::fromUtf8(status)},
        {QStringLiteral("status_label"), QString::fromUtf8(label)},
        {QStringLiteral("total_irr"), totalIrr},
        {QStringLiteral("issued_at_jalali"), QStringLiteral("1404/%1/%2 10:%3")
                                                 .arg(1 + id % 9, 2, 10, QLatin1Char('0'))
                                                 .arg(1 + id % 28, 2, 10, QLatin1Char('0'))
                                                 .arg(id % 60, 2, 10, QLatin1Char('0'))},
        {QStringLiteral("items"),
         line ? QJsonArray{QJsonObject{{QStringLiteral("description"), QString::fromUtf8(line)},
                                       {QStringLiteral("total_irr"), totalIrr}}}
              : QJsonArray()}};
}
} // namespace

class ScriptedInvoices::Answers final : public BillingRepository {
public:
    [[noreturn]] static void unused() { throw ApiException(ApiException::Kind::offline); }

    QCoro::Task<PlanCatalogue> plans() override { unused(); }
    QCoro::Task<SubscriptionOverview> subscription() override { unused(); }
    QCoro::Task<bool> setAutoRenew(bool) override { unused(); }
    QCoro::Task<Quote> quote(qint64, BillingPeriod, QString) override { unused(); }
    QCoro::Task<Invoice> createInvoice(qint64, BillingPeriod, QString) override { unused(); }
    QCoro::Task<WalletPayment> payFromWallet(qint64) override { unused(); }
    // Pages hold at most 20 rows starting at offset, while total is the whole list. With 23
    // invoices, offset 0 gives rows 0 to 19, and offset 20 gives the last 3.
    QCoro::Task<Paged<Invoice>> invoices(qint64 offset) override {
        if (failing)
            unused();
        Paged<Invoice> page;
        page.total = list.size();
        for (qsizetype i = offset; i < list.size() && i < offset + 20; ++i)
            page.items.append(Invoice::fromJson(list.at(i).toObject()));
        co_return page;
    }
    QCoro::Task<InvoiceDetail> invoice(qint64 id) override {
        if (failing)
            unused();
        // QMap::value returns an empty object for any id not stored, and only id 7 is filled.
        co_return InvoiceDetail::fromJson(details.value(id));
    }
    // Unlike listing and detail, this ignores failing, so the refund state still answers in the
    // failed place.
    QCoro::Task<RefundState> refundState(qint64 id) override {
        co_return RefundState::fromJson(refunds.value(id));
    }
    QCoro::Task<RefundRequest> requestRefund(qint64, QString) override { unused(); }
    QCoro::Task<void> withdrawRefund(qint64) override { unused(); }
    QCoro::Task<Wallet> wallet() override { unused(); }
    QCoro::Task<Paged<WalletMovement>> movements(qint64) override { unused(); }
    QCoro::Task<TopupIntent> startTopup(TopupRequest) override { unused(); }
    QCoro::Task<PaymentStatus> paymentStatus(qint64) override { unused(); }
    QCoro::Task<CryptoQuote> cryptoNetworks(Money) override { unused(); }
    QCoro::Task<GiftRedemption> redeemGift(QString) override { unused(); }

    QJsonArray list;
    QMap<qint64, QJsonObject> details;
    QMap<qint64, QJsonObject> refunds;
    bool failing = false;
};

const QStringList& ScriptedInvoices::places() {
    static const QStringList names{QStringLiteral("list"),   QStringLiteral("empty"),
                                   QStringLiteral("detail"), QStringLiteral("payable"),
                                   QStringLiteral("refund"), QStringLiteral("rejected"),
                                   QStringLiteral("dialog"), QStringLiteral("failed")};
    return names;
}

// m_invoices is declared before m_details, so the controller exists when InvoiceDetails receives
// it.
ScriptedInvoices::ScriptedInvoices()
    : m_answers(std::make_unique<Answers>())
    , m_invoices(*m_answers, m_signedIn.session)
    , m_details(*m_answers, m_invoices, m_signedIn.session) {}

ScriptedInvoices::~ScriptedInvoices() = default;

void ScriptedInvoices::provide() {
    qml::InvoicesControllerForeign::provide(&m_invoices);
    qml::InvoiceDetailsForeign::provide(&m_details);
}

bool ScriptedInvoices::goTo(const QString& place) {
    if (!places().contains(place))
        return false;
    m_place = place;
    Answers& answers = *m_answers;
    // The list is cleared first because goTo can run more than once. Details and refunds need no
    // clearing, since their key 7 is overwritten each time.
    answers.list = QJsonArray();
    if (place != QLatin1String("empty")) {
        answers.list.append(
            invoice(23, "pending", "در انتظار پرداخت", "اشتراک طلایی — سالانه", 226800000));
        answers.list.append(invoice(22, "paid", "پرداخت شده", "اشتراک پایه — ماهانه", 13200000));
        answers.list.append(
            invoice(21, "refunded", "بازگشت داده شده", "اشتراک طلایی — ماهانه", 27500000));
        answers.list.append(invoice(20, "cancelled", "لغو شده", nullptr, 13200000));
        answers.list.append(invoice(19, "void", "باطل شده", "اشتراک پایه — ماهانه", 13200000));
        // After the five invoices with distinct statuses, 18 paid ones follow, ids 18 down to 1,
        // making 23 in all.
        for (qint64 id = 18; id >= 1; --id)
            answers.list.append(
                invoice(id, "paid", "پرداخت شده", "اشتراک پایه — ماهانه", 13200000));
    }

    // Detail, refund, rejected and dialog all show invoice 7 as paid; only payable shows it
    // pending.
    const bool payable = place == QLatin1String("payable");
    QJsonObject detail =
        invoice(7, payable ? "pending" : "paid", payable ? "در انتظار پرداخت" : "پرداخت شده",
                "اشتراک طلایی — سالانه", 226800000);
    // The single line's 300,000,000 replaces the helper's item. Less the 60,000,000 period
    // discount and the 24,000,000 coupon discount, that leaves 216,000,000, and 10% of that is the
    // 21,600,000 tax.
    detail.insert(QStringLiteral("items"),
                  QJsonArray{QJsonObject{
                      {QStringLiteral("description"), QStringLiteral("اشتراک طلایی — سالانه")},
                      {QStringLiteral("total_irr"), 300000000}}});
    detail.insert(QStringLiteral("issued_at_jalali"), QStringLiteral("1404/09/12 14:30"));
    detail.insert(QStringLiteral("period_discount_irr"), 60000000);
    detail.insert(QStringLiteral("coupon_discount_irr"), 24000000);
    detail.insert(QStringLiteral("vat_rate"), 10);
    detail.insert(QStringLiteral("tax_irr"), 21600000);
    detail.insert(QStringLiteral("is_payable"), payable);
    // A payable invoice gets a due date, and a paid one gets a paid time instead.
    if (payable)
        detail.insert(QStringLiteral("due_at_jalali"), QStringLiteral("1404/09/15"));
    else
        detail.insert(QStringLiteral("paid_at_jalali"), QStringLiteral("1404/09/12 14:31"));
    detail.insert(QStringLiteral("seller"),
                  QJsonObject{{QStringLiteral("name"), QStringLiteral("شرکت پلمورا ارتباطات امن")},
                              {QStringLiteral("tax_id"), QStringLiteral("14009876543")},
                              {QStringLiteral("vat_note"),
                               QStringLiteral("مشمول مالیات بر ارزش افزوده به نرخ ۱۰٪")}});
    answers.details.insert(7, detail);

    const QJsonObject evidence{{QStringLiteral("window_days"), 7},
                               {QStringLiteral("query_threshold"), 100},
                               {QStringLiteral("queries_counted"), 12}};
    // A refund may be asked only when the invoice is not payable.
    QJsonObject refund{
        {QStringLiteral("can_request"), !payable},
        {QStringLiteral("message"),
         payable
             ? QStringLiteral("فاکتور هنوز پرداخت نشده است.")
             : QStringLiteral(
                   "تا ۱۴۰۴/۰۹/۱۹ می‌توانید درخواست بازگشت وجه بدهید.")},
        {QStringLiteral("evidence"), evidence}};
    // Once a request exists, can_request is forced false, so the screen shows the request instead
    // of offering a new one. Only the rejected request carries a decision note.
    if (place == QLatin1String("refund") || place == QLatin1String("rejected")) {
        const bool rejected = place == QLatin1String("rejected");
        QJsonObject request{
            {QStringLiteral("id"), 31},
            {QStringLiteral("invoice_id"), 7},
            {QStringLiteral("status"),
             rejected ? QStringLiteral("rejected") : QStringLiteral("pending")},
            {QStringLiteral("status_label"),
             rejected ? QStringLiteral("رد شد") : QStringLiteral("در انتظار بررسی")}};
        if (rejected)
            request.insert(QStringLiteral("decision_note"),
                           QStringLiteral("از سرویس پس از خرید بیش از ۱۰۰ بار استفاده شده است."));
        refund.insert(QStringLiteral("can_request"), false);
        refund.insert(QStringLiteral("request"), request);
    }
    answers.refunds.insert(7, refund);
    // failing is set after the answers are filled, so the failed place keeps full data that
    // listing and detail never return. signIn runs on every successful goTo.
    answers.failing = place == QLatin1String("failed");
    m_signedIn.signIn();
    return true;
}

// Only the dialog place opens anything; it shows the same data as detail, with the reason dialog
// opened through QML once the invoice screen is found.
bool ScriptedInvoices::finish(QQmlEngine& engine, QQuickWindow& window) const {
    if (m_place != QLatin1String("dialog"))
        return true;
    QQuickItem* shown = findDrawn(window.contentItem(), QStringLiteral("invoiceScreen"));
    if (!shown)
        return false;
    QJSValue dialog = engine.toScriptValue(shown).property(QStringLiteral("reasonDialog"));
    // ask takes no arguments. A JavaScript error from the call makes finish return false.
    const QJSValue asked = dialog.property(QStringLiteral("ask")).callWithInstance(dialog);
    return !asked.isError();
}

} // namespace pelmora::screenshot
