/*
 * Drives the real checkout controllers and purchase action for the pictures from a scripted
 * BillingRepository in which only quote() answers. goTo computes one quote reply for the chosen
 * place, stores it with a failure flag in Answers, signs the session in with a fixed token pair
 * and runs pending events. For the two code places it then applies a code to each plan and period
 * and runs events again. Every other repository call throws an offline ApiException.
 */
#include "tools/screenshot/scripted_checkout.h"

#include "core/async/detach.h"
#include "core/network/api_exception.h"
#include "features/billing/billing_repository.h"
#include "features/billing/qml/checkout_qml_types.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace pelmora::screenshot {

class ScriptedCheckout::Answers final : public BillingRepository {
public:
    // Stubs calling this are not coroutines, so they throw the moment they are called.
    [[noreturn]] static void unused() { throw ApiException(ApiException::Kind::offline); }

    QCoro::Task<PlanCatalogue> plans() override { unused(); }
    QCoro::Task<SubscriptionOverview> subscription() override { unused(); }
    QCoro::Task<bool> setAutoRenew(bool) override { unused(); }
    // The plan id and code are ignored, so whether a code is accepted comes only from the reply's
    // discount fields.
    QCoro::Task<Quote> quote(qint64, BillingPeriod period, QString) override {
        if (failing)
            throw ApiException(ApiException::Kind::offline);
        // Works on a copy, so the stored script never holds a period and each call writes in the
        // one it was asked for.
        QJsonObject json = reply;
        json.insert(QStringLiteral("period"), wireText(period));
        co_return Quote::fromJson(json);
    }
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

    QJsonObject reply;
    bool failing = false;
};

const QStringList& ScriptedCheckout::places() {
    static const QStringList names{QStringLiteral("covered"), QStringLiteral("short"),
                                   QStringLiteral("carried"), QStringLiteral("lost"),
                                   QStringLiteral("code"),    QStringLiteral("rejected"),
                                   QStringLiteral("failed")};
    return names;
}

// Declaration order builds store, tokens, session and answers before the action, and the action
// before the controllers that take it by reference; the action gets an empty callback.
ScriptedCheckout::ScriptedCheckout()
    : m_store(std::make_unique<MemorySecureStore>())
    , m_tokens(*m_store)
    , m_session(m_signal, m_tokens)
    , m_answers(std::make_unique<Answers>())
    , m_action(*m_answers, m_session, [] {})
    , m_controllers(*m_answers, m_action, m_session) {}

ScriptedCheckout::~ScriptedCheckout() = default;

void ScriptedCheckout::provide() {
    qml::CheckoutControllersForeign::provide(&m_controllers);
}

bool ScriptedCheckout::goTo(const QString& place) {
    if (!places().contains(place))
        return false;
    // Both code places send codes, but only `code` also gets a discount.
    const bool withCode = place == QLatin1String("code") || place == QLatin1String("rejected");
    const qint64 coupon = place == QLatin1String("code") ? 120000 : 0;
    // Prices follow from a fixed 1200000 subtotal with 10 % tax after the coupon, in integer
    // division. `code` gives coupon 120000, tax 108000 and total 1188000; every other place gives
    // tax 120000 and total 1320000.
    const qint64 tax = (1200000 - coupon) / 10;
    const qint64 total = 1200000 - coupon + tax;
    // Only `short` has too little: 1320000 against 500000 leaves a shortfall of 820000. Everywhere
    // else the shortfall clamps to 0.
    const qint64 balance = place == QLatin1String("short") ? 500000 : 5000000;
    QJsonObject reply{{QStringLiteral("plan_name"), QStringLiteral("پایه")},
                      {QStringLiteral("subtotal_irr"), 1200000},
                      {QStringLiteral("coupon_discount_irr"), coupon},
                      {QStringLiteral("vat_rate"), 10},
                      {QStringLiteral("tax_irr"), tax},
                      {QStringLiteral("total_irr"), total},
                      {QStringLiteral("wallet_balance_irr"), balance},
                      {QStringLiteral("shortfall_irr"), std::max<qint64>(0, total - balance)}};
    if (place == QLatin1String("code")) {
        reply.insert(QStringLiteral("discount_message"),
                     QStringLiteral("کد PELMORA10 با ۱۰٪ تخفیف اعمال شد."));
    } else if (place == QLatin1String("rejected")) {
        // `rejected` keeps the full price and marks the code refused.
        reply.insert(QStringLiteral("discount_ok"), false);
        reply.insert(QStringLiteral("discount_message"), QStringLiteral("کد تخفیف معتبر نیست."));
    } else if (place == QLatin1String("carried") || place == QLatin1String("lost")) {
        // `carried` moves 62 days over from the 30 left; `lost` has 12 days left and carries none.
        const bool carried = place == QLatin1String("carried");
        reply.insert(QStringLiteral("current_plan_name"), QStringLiteral("طلایی"));
        reply.insert(QStringLiteral("current_days_remaining"), carried ? 30 : 12);
        reply.insert(QStringLiteral("carried_days"), carried ? 62 : 0);
    }
    m_answers->reply = reply;
    // Cleared on every other place, so only `failed` makes quote() throw.
    m_answers->failing = place == QLatin1String("failed");
    detach(m_session.acceptTokens(
        TokenPair{QStringLiteral("at-picture"), QStringLiteral("rt-picture")}));
    // Signed in first: a new session empties the controllers.
    QCoreApplication::processEvents();
    // Comes after the sign-in's events have run, so the codes land on controllers that the new
    // session has already emptied.
    if (withCode) {
        // The code in force of every plan the pictures may show.
        for (qint64 plan = 1; plan <= 3; ++plan) {
            for (BillingPeriod period : {BillingPeriod::monthly, BillingPeriod::yearly}) {
                const QString code = place == QLatin1String("code") ? QStringLiteral("PELMORA10")
                                                                    : QStringLiteral("NOPE");
                detach(m_controllers.of(CheckoutTarget{plan, period}).applyCode(code));
            }
        }
    }
    // Lets the six detached applyCode tasks proceed before goTo returns.
    QCoreApplication::processEvents();
    return true;
}

} // namespace pelmora::screenshot
