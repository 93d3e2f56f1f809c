/*
 * Drives the real SubscriptionController for the pictures from a scripted BillingRepository that
 * answers from JSON held in memory. goTo rebuilds the plan catalogue and subscription overview for
 * the chosen place, stores them in Answers and sets whether plans() fails. It then signs the
 * session in with a fixed token pair kept in a MemorySecureStore and runs pending events once.
 * plans(), subscription() and setAutoRenew() answer from that script, and every other repository
 * call throws an offline ApiException. Until goTo runs, catalogue and overview are empty JSON
 * objects.
 */
#include "tools/screenshot/scripted_billing.h"

#include "core/async/detach.h"
#include "core/network/api_exception.h"
#include "features/billing/billing_repository.h"
#include "features/billing/qml/billing_qml_types.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

namespace pelmora::screenshot {

namespace {
// Builds one plan entry with derived prices. Yearly is ten months' price, its monthly equivalent
// is yearly/12 in integer division, and the saving is two months: basic at 990000 gives 9900000,
// 825000 and 1980000. The 17 % discount is a fixed figure, not computed from these, and a zero
// monthly price marks the plan free with discount 0.
QJsonObject plan(qint64 id, const char* slug, const char* name, qint64 monthlyIrr, bool current,
                 const char* badge, const QJsonArray& features) {
    const bool free = monthlyIrr == 0;
    const qint64 yearly = monthlyIrr * 10;
    QJsonObject json{{QStringLiteral("id"), id},
                     {QStringLiteral("slug"), QString::fromUtf8(slug)},
                     {QStringLiteral("name"), QString::fromUtf8(name)},
                     {QStringLiteral("is_free"), free},
                     {QStringLiteral("is_current"), current},
                     {QStringLiteral("monthly_irr"), monthlyIrr},
                     {QStringLiteral("yearly_irr"), yearly},
                     {QStringLiteral("yearly_monthly_equivalent_irr"), yearly / 12},
                     {QStringLiteral("yearly_saving_irr"), monthlyIrr * 2},
                     {QStringLiteral("yearly_discount_percent"), free ? 0 : 17},
                     {QStringLiteral("features"), features}};
    // A null badge leaves the key out altogether rather than sending an empty string.
    if (badge)
        json.insert(QStringLiteral("badge"), QString::fromUtf8(badge));
    // Only the free plan carries a description.
    if (free)
        json.insert(
            QStringLiteral("description"),
            QStringLiteral(
                "همهٔ سرویس‌ها روشن، بدون تنظیم و بدون تاریخ انقضا"));
    return json;
}
} // namespace

// goTo writes catalogue, overview and failing, and the three answered calls read them at each
// call, so a later goTo changes what the next fetch returns.
class ScriptedBilling::Answers final : public BillingRepository {
public:
    // Stubs that call this have no co_ keyword, so they are plain functions that throw the offline
    // error as soon as they are called, before any task exists.
    [[noreturn]] static void unused() { throw ApiException(ApiException::Kind::offline); }

    QCoro::Task<PlanCatalogue> plans() override {
        // Fails only for the `failed` place; subscription() keeps answering even then.
        if (failing)
            throw ApiException(ApiException::Kind::offline);
        co_return PlanCatalogue::fromJson(catalogue);
    }
    QCoro::Task<SubscriptionOverview> subscription() override {
        co_return SubscriptionOverview::fromJson(overview);
    }
    // Echoes the requested value, as if the server accepted every change.
    QCoro::Task<bool> setAutoRenew(bool enabled) override { co_return enabled; }
    QCoro::Task<Quote> quote(qint64, BillingPeriod, QString) override { unused(); }
    QCoro::Task<Invoice> createInvoice(qint64, BillingPeriod, QString) override { unused(); }
    QCoro::Task<WalletPayment> payFromWallet(qint64) override { unused(); }
    QCoro::Task<Paged<Invoice>> invoices(qint64) override { unused(); }
    QCoro::Task<InvoiceDetail> invoice(qint64) override { unused(); }
    QCoro::Task<RefundState> refundState(qint64) override { unused(); }
    QCoro::Task<RefundRequest> requestRefund(qint64, QString) override { unused(); }
    QCoro::Task<void> withdrawRefund(qint64) override { unused(); }
    QCoro::Task<Wallet> wallet() override { unused(); }
    QCoro::Task<Paged<WalletMovement>> movements(qint64) override { unused(); }
    QCoro::Task<TopupIntent> startTopup(TopupRequest) override { unused(); }
    QCoro::Task<PaymentStatus> paymentStatus(qint64) override { unused(); }
    QCoro::Task<CryptoQuote> cryptoNetworks(Money) override { unused(); }
    QCoro::Task<GiftRedemption> redeemGift(QString) override { unused(); }

    // Raw JSON replaced wholesale by each goTo and parsed afresh on every call.
    QJsonObject catalogue;
    QJsonObject overview;
    bool failing = false;
};

// Built once; goTo accepts only these names.
const QStringList& ScriptedBilling::places() {
    static const QStringList names{QStringLiteral("free"), QStringLiteral("active"),
                                   QStringLiteral("expiring"), QStringLiteral("grace"),
                                   QStringLiteral("failed")};
    return names;
}

// Members are built in declaration order, so the store exists before the token store takes a
// reference to it, and the answers exist before the controller takes theirs.
ScriptedBilling::ScriptedBilling()
    : m_store(std::make_unique<MemorySecureStore>())
    , m_tokens(*m_store)
    , m_session(m_signal, m_tokens)
    , m_answers(std::make_unique<Answers>())
    , m_controller(*m_answers, m_session) {}

ScriptedBilling::~ScriptedBilling() = default;

void ScriptedBilling::provide() {
    qml::SubscriptionControllerForeign::provide(&m_controller);
}

bool ScriptedBilling::goTo(const QString& place) {
    if (!places().contains(place))
        return false;
    // Free makes the free plan current and sends no subscription; every other place makes basic
    // current.
    const bool free = place == QLatin1String("free");
    const QJsonArray basic{QStringLiteral("۳ دستگاه"), QStringLiteral("تنظیم ۵ سرویس")};
    const QJsonArray gold{QStringLiteral("۱۰ دستگاه"), QStringLiteral("همهٔ سرویس‌ها"),
                          QStringLiteral("انتخاب مسیر خروج"), QStringLiteral("فیلتر محتوا")};
    // Gold is never current, and VAT is 10 % on top of each price.
    m_answers->catalogue =
        QJsonObject{{QStringLiteral("plans"),
                     QJsonArray{plan(1, "free", "رایگان", 0, free, nullptr, {}),
                                plan(2, "basic", "پایه", 990000, !free, nullptr, basic),
                                plan(3, "gold", "طلایی", 1890000, false, "محبوب", gold)}},
                    {QStringLiteral("vat_rate"), 10},
                    {QStringLiteral("vat_included_in_price"), false}};
    // The base subscription is what `active` and `failed` show: 23 days left with automatic
    // renewal on.
    QJsonObject subscription{{QStringLiteral("id"), 5},
                             {QStringLiteral("plan_slug"), QStringLiteral("basic")},
                             {QStringLiteral("plan_name"), QStringLiteral("پایه")},
                             {QStringLiteral("status"), QStringLiteral("active")},
                             {QStringLiteral("period"), QStringLiteral("monthly")},
                             {QStringLiteral("expires_at_jalali"), QStringLiteral("1405/10/24")},
                             {QStringLiteral("days_remaining"), 23},
                             {QStringLiteral("auto_renew"), true}};
    // `expiring` cuts the days to 5 and adds a renewal error text.
    if (place == QLatin1String("expiring")) {
        subscription.insert(QStringLiteral("days_remaining"), 5);
        subscription.insert(QStringLiteral("expires_at_jalali"), QStringLiteral("1405/09/30"));
        subscription.insert(QStringLiteral("last_renewal_error"),
                            QStringLiteral("موجودی کیف پول برای تمدید کافی نبود."));
    } else if (place == QLatin1String("grace")) {
        // `grace` marks it expired two days ago and adds a grace end date.
        subscription.insert(QStringLiteral("status"), QStringLiteral("expired"));
        subscription.insert(QStringLiteral("days_remaining"), -2);
        subscription.insert(QStringLiteral("grace_until_jalali"), QStringLiteral("1405/10/02"));
    }
    // Addresses used reach the limit of 3 only in `grace`. Automatic renewal is offered whenever a
    // subscription exists.
    m_answers->overview = QJsonObject{
        {QStringLiteral("limits"), QJsonObject{{QStringLiteral("max_authorized_ips"), 3},
                                               {QStringLiteral("authorized_ips_used"),
                                                place == QLatin1String("grace") ? 3 : 1}}},
        {QStringLiteral("autorenew"), QJsonObject{{QStringLiteral("available"), !free},
                                                  {QStringLiteral("discount_percent"), 5}}}};
    // Without this key the free overview has no subscription at all.
    if (!free)
        m_answers->overview.insert(QStringLiteral("subscription"), subscription);
    // Reset on every call, so leaving `failed` makes the catalogue load again.
    m_answers->failing = place == QLatin1String("failed");
    // The script is in place before the sign-in, so anything the sign-in sets off reads this
    // place's answers.
    detach(m_session.acceptTokens(
        TokenPair{QStringLiteral("at-picture"), QStringLiteral("rt-picture")}));
    // Runs pending events once, so work queued by the sign-in can proceed before goTo returns.
    QCoreApplication::processEvents();
    return true;
}

} // namespace pelmora::screenshot
