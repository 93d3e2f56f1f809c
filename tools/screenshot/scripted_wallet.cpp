/*
 * Backs the wallet and payments screens with a scripted billing repository. Only the wallet,
 * movement, top-up, payment-status and crypto-network calls answer, and every other billing call
 * throws the offline error. goTo sets the JSON that those calls return for a place, then signs the
 * session in. The payments controller gets injected timers and an injected clock, which keep a
 * final status on screen and can push the tracker past its window. Once the window is drawn,
 * finish opens the funding sheet through QML and, for the crypto and tracker places, fills it and
 * may start a top-up.
 */
#include "tools/screenshot/scripted_wallet.h"

#include "core/network/api_exception.h"
#include "features/billing/billing_repository.h"
#include "features/billing/qml/billing_qml_types.h"
#include "platform/url_opener/url_opener.h"

#include <QJSValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

namespace pelmora::screenshot {

namespace {
// A null description leaves the key out. The deposit and the referral in goTo have no description.
QJsonObject movement(qint64 id, const char* type, qint64 amountIrr, const char* description,
                     const char* date) {
    QJsonObject json{{QStringLiteral("id"), id},
                     {QStringLiteral("type"), QString::fromUtf8(type)},
                     {QStringLiteral("amount_irr"), amountIrr},
                     {QStringLiteral("created_at_jalali"), QString::fromUtf8(date)}};
    if (description)
        json.insert(QStringLiteral("description"), QString::fromUtf8(description));
    return json;
}

// These places need finish to open the funding sheet.
bool isSheet(const QString& place) {
    return place == QLatin1String("sheet") || place == QLatin1String("crypto");
}

// These places go further and start a crypto top-up, which runs the payment tracker.
bool isTracker(const QString& place) {
    return place == QLatin1String("tracker") || place == QLatin1String("settled") ||
           place == QLatin1String("stopped");
}
} // namespace

class ScriptedWallet::Answers final : public BillingRepository {
public:
    [[noreturn]] static void unused() { throw ApiException(ApiException::Kind::offline); }

    QCoro::Task<PlanCatalogue> plans() override { unused(); }
    QCoro::Task<SubscriptionOverview> subscription() override { unused(); }
    QCoro::Task<bool> setAutoRenew(bool) override { unused(); }
    QCoro::Task<Quote> quote(qint64, BillingPeriod, QString) override { unused(); }
    QCoro::Task<Invoice> createInvoice(qint64, BillingPeriod, QString) override { unused(); }
    QCoro::Task<WalletPayment> payFromWallet(qint64) override { unused(); }
    QCoro::Task<Paged<Invoice>> invoices(qint64) override { unused(); }
    QCoro::Task<InvoiceDetail> invoice(qint64) override { unused(); }
    QCoro::Task<RefundState> refundState(qint64) override { unused(); }
    QCoro::Task<RefundRequest> requestRefund(qint64, QString) override { unused(); }
    QCoro::Task<void> withdrawRefund(qint64) override { unused(); }
    QCoro::Task<Wallet> wallet() override {
        // Thrown inside the coroutine, so the wallet fetch fails through its task.
        if (failing)
            throw ApiException(ApiException::Kind::offline);
        co_return Wallet::fromJson(walletJson);
    }
    // The page argument is ignored, so every request gets the same items.
    QCoro::Task<Paged<WalletMovement>> movements(qint64) override {
        Paged<WalletMovement> page;
        // The total is 12 above the item count whenever there are items. For example, 5 movements
        // report a total of 17, while an empty list reports 0.
        page.total = movementsJson.size() + (movementsJson.isEmpty() ? 0 : 12);
        for (const QJsonValue& item : movementsJson)
            page.items.append(WalletMovement::fromJson(item.toObject()));
        co_return page;
    }
    // The request is ignored. Payment id 41 matches the payment_id in every statusJson that goTo
    // writes.
    QCoro::Task<TopupIntent> startTopup(TopupRequest) override {
        co_return TopupIntent::fromJson(QJsonObject{
            {QStringLiteral("payment_id"), 41},
            {QStringLiteral("pay_address"), QStringLiteral("TQ7rP3xW9bV2mK8sY4nH6cJ1dF5gL0aZeR")},
            {QStringLiteral("pay_amount"), QStringLiteral("10.48")},
            {QStringLiteral("pay_currency"), QStringLiteral("usdttrc20")},
            {QStringLiteral("network_label"), QStringLiteral("ترون (TRC20)")}});
    }
    // Each poll rereads statusJson, so the status follows the latest goTo.
    QCoro::Task<PaymentStatus> paymentStatus(qint64) override {
        co_return PaymentStatus::fromJson(statusJson);
    }
    // The amount is ignored. It always offers the same two networks with the same foreign amount
    // as the top-up.
    QCoro::Task<CryptoQuote> cryptoNetworks(Money) override {
        co_return CryptoQuote::fromJson(QJsonObject{
            {QStringLiteral("available"), true},
            {QStringLiteral("amount_foreign"), QStringLiteral("10.48")},
            {QStringLiteral("networks"),
             QJsonArray{
                 QJsonObject{{QStringLiteral("currency"), QStringLiteral("usdttrc20")},
                             {QStringLiteral("coin_label"), QStringLiteral("تتر")},
                             {QStringLiteral("network_label"), QStringLiteral("ترون (TRC20)")}},
                 QJsonObject{{QStringLiteral("currency"), QStringLiteral("usdtbsc")},
                             {QStringLiteral("coin_label"), QStringLiteral("تتر")},
                             {QStringLiteral("network_label"),
                              QStringLiteral("بایننس اسمارت چین (BEP20)")}}}}});
    }
    QCoro::Task<GiftRedemption> redeemGift(QString) override { unused(); }

    QJsonObject walletJson;
    QJsonArray movementsJson;
    QJsonObject statusJson;
    bool failing = false;
};

/// The pictures' browser: every page "opens".
class ScriptedWallet::Opener final : public UrlOpener {
public:
    // Reports success without opening anything.
    bool open(const QUrl&) override { return true; }
};

const QStringList& ScriptedWallet::places() {
    static const QStringList names{
        QStringLiteral("plain"),   QStringLiteral("frozen"),  QStringLiteral("empty"),
        QStringLiteral("failed"),  QStringLiteral("sheet"),   QStringLiteral("crypto"),
        QStringLiteral("tracker"), QStringLiteral("settled"), QStringLiteral("stopped")};
    return names;
}

ScriptedWallet::ScriptedWallet()
    : m_answers(std::make_unique<Answers>())
    , m_opener(std::make_unique<Opener>())
    , m_controller(*m_answers, m_signedIn.session)
    , m_lookups(*m_answers, m_signedIn.session)
    , m_payments({.repository = *m_answers,
                  .lookups = m_lookups,
                  .opener = *m_opener,
                  .foreground = m_foreground,
                  .copy = {},
                  // A final status stays on screen: the tracker's closing
                  // delay never ends in a picture.
                  .timers =
                      [](std::chrono::milliseconds interval) {
                          auto timer = std::make_unique<QTimer>();
                          // Only the close delay is stretched, to one hour. Every other interval
                          // keeps its value, so polling still happens.
                          timer->setInterval(interval == PaymentTracker::kCloseDelay
                                                 ? std::chrono::hours(1)
                                                 : interval);
                          return timer;
                      },
                  // Every reading after the first is past the tracker's
                  // twenty minutes, for `stopped`.
                  .clock =
                      [this, reads = std::make_shared<int>(0)] {
                          // m_place is read through this at every call. Because of
                          // short-circuiting, the counter only advances while the place is
                          // "stopped". Example: the first reading returns 0, and every later
                          // reading returns the window's count plus 60000.
                          const bool late = m_place == QLatin1String("stopped") && (*reads)++ > 0;
                          return late ? qint64(PaymentTracker::kWindow.count()) + 60000 : 0;
                      }}) {}

ScriptedWallet::~ScriptedWallet() = default;

void ScriptedWallet::provide() {
    qml::WalletControllerForeign::provide(&m_controller);
    qml::PaymentsForeign::provide(&m_payments);
}

bool ScriptedWallet::goTo(const QString& place) {
    if (!places().contains(place))
        return false;
    m_place = place;
    // The wallet is rebuilt from scratch on each call, so the freeze keys from an earlier "frozen"
    // do not carry over.
    m_answers->walletJson = QJsonObject{{QStringLiteral("balance_irr"), 1254000},
                                        {QStringLiteral("min_topup_irr"), 500000},
                                        {QStringLiteral("crypto_available"), true},
                                        {QStringLiteral("gift_cards_enabled"), true}};
    if (place == QLatin1String("frozen")) {
        m_answers->walletJson.insert(QStringLiteral("is_frozen"), true);
        m_answers->walletJson.insert(
            QStringLiteral("freeze_reason"),
            QStringLiteral("به دلیل بررسی یک پرداخت، کیف پول تا پایان بررسی مسدود است."));
    }
    // Five movements with ids 5 down to 1. The purchase is negative and the adjustment is zero, so
    // signs and zero can be seen.
    m_answers->movementsJson =
        place == QLatin1String("empty")
            ? QJsonArray{}
            : QJsonArray{movement(5, "deposit", 500000, nullptr, "1405/09/24"),
                         movement(4, "purchase", -990000, "خرید پلن پایه — ماهانه", "1405/09/20"),
                         movement(3, "bonus", 100000, "کارت هدیه", "1405/09/12"),
                         movement(2, "referral", 50000, nullptr, "1405/09/02"),
                         movement(1, "adjustment", 0, "اصلاح حساب", "1405/08/28")};
    // The movements are still scripted when the wallet fails, because only the wallet call checks
    // failing.
    m_answers->failing = place == QLatin1String("failed");
    // Every place except "settled" gets an unsettled confirming status with 3 confirmations.
    m_answers->statusJson =
        place == QLatin1String("settled")
            ? QJsonObject{{QStringLiteral("payment_id"), 41},
                          {QStringLiteral("status"), QStringLiteral("finished")},
                          {QStringLiteral("settled"), true},
                          {QStringLiteral("status_label"), QStringLiteral("پرداخت تأیید شد.")}}
            : QJsonObject{{QStringLiteral("payment_id"), 41},
                          {QStringLiteral("status"), QStringLiteral("confirming")},
                          {QStringLiteral("settled"), false},
                          {QStringLiteral("status_label"), QStringLiteral("در انتظار تأیید شبکه")},
                          {QStringLiteral("confirmations"), 3}};
    // Sign-in comes last, once every answer for the place is already in place.
    m_signedIn.signIn();
    return true;
}

// Must run after the wallet content has been drawn. It returns true at once for places that need
// no sheet.
bool ScriptedWallet::finish(QQmlEngine& engine, QQuickWindow& window) const {
    if (!isSheet(m_place) && !isTracker(m_place))
        return true;
    QQuickItem* content = findDrawn(window.contentItem(), QStringLiteral("wallet.content"));
    if (!content)
        return false;
    QJSValue funding = engine.toScriptValue(content).property(QStringLiteral("funding"));
    // Calls fund with an empty script object. A script error ends the call with false.
    if (funding.property(QStringLiteral("fund"))
            .callWithInstance(funding, {QJSValue(engine.newObject())})
            .isError())
        return false;
    if (m_place == QLatin1String("sheet"))
        return true;
    QJSValue topup = funding.property(QStringLiteral("sheet")).property(QStringLiteral("topup"));
    // Choosing crypto before the currency lets the events posted by that switch run first. Only
    // then is the currency set.
    topup.setProperty(QStringLiteral("amountText"), QStringLiteral("120000"));
    topup.setProperty(QStringLiteral("crypto"), true);
    QCoreApplication::processEvents();
    topup.setProperty(QStringLiteral("currency"), QStringLiteral("usdttrc20"));
    if (m_place == QLatin1String("crypto"))
        return true;
    // "tracker", "settled" and "stopped" all start the top-up. What they show depends only on
    // statusJson and the clock.
    return !topup.property(QStringLiteral("start")).callWithInstance(topup).isError();
}

} // namespace pelmora::screenshot
