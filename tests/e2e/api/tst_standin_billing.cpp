// The stand-in's billing as a real child process, called through the
// program's own API client over real TLS with the development CA: the plan
// catalogue and the quote arithmetic, invoices paid from the wallet (once,
// with the shortfall when the wallet lacks money, and also when the reply is
// lost to a time-out), top-ups with their idempotency key and the payment
// states the control channel steps them through, refunds, gift codes,
// automatic renewal and the paging of invoices and movements. Runs inside a
// private network namespace (tests/support/netns/netns-run), whose hosts
// file leads api.pelmora.test to 127.0.0.1.
#include "core/auth/token_store.h"
#include "core/network/api_client.h"
#include "tests/e2e/standin/client_runs.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/standin_process.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <algorithm>
#include <chrono>
#include <memory>

using namespace pelmora;
using namespace Qt::StringLiterals;
using test::StandinProcess;

namespace {

const QString kPlans = u"/api/billing/plans"_s;
const QString kSubscription = u"/api/billing/subscription"_s;
const QString kAutoRenew = u"/api/billing/subscription/auto-renew"_s;
const QString kQuote = u"/api/billing/quote"_s;
const QString kInvoices = u"/api/billing/invoices"_s;
const QString kWallet = u"/api/billing/wallet"_s;
const QString kMovements = u"/api/billing/wallet/transactions"_s;
const QString kTopup = u"/api/billing/wallet/topup"_s;
const QString kGift = u"/api/billing/wallet/redeem-gift"_s;

// The catalogue's paid plans: monthly and yearly prices in rials.
constexpr qint64 kBasic = 2; // 1,200,000 a month, 12,000,000 a year
constexpr qint64 kGold = 3;  // 2,500,000 a month, 24,000,000 a year
// One month of the basic plan with 10 % VAT.
constexpr qint64 kBasicMonthTotal = 1320000;

// Body for a quote or an invoice. discount_code is added only when a code is given, so an empty
// code sends no key at all.
QJsonObject purchase(qint64 plan, const QString& period, const QString& code = {}) {
    QJsonObject body{{u"plan_id"_s, plan}, {u"period"_s, period}};
    if (!code.isEmpty())
        body.insert(u"discount_code"_s, code);
    return body;
}

// A card top-up body for the given rial amount and idempotency key.
QJsonObject cardTopup(qint64 amount, const QString& key) {
    return {{u"amount_irr"_s, amount}, {u"gateway"_s, u"zibal"_s}, {u"idempotency_key"_s, key}};
}

// A missing or non-integer field reads as -1. That cannot match a real amount, and an expected 0
// balance does not pass by accident.
qint64 money(const QJsonValue& value) {
    return value.toInteger(-1);
}

// Accepts yyyy/mm/dd with a year from 1300 to 1499, a month 01 to 12 and a day 01 to 31. The day
// is not checked against its month.
bool isJalaliDay(const QJsonValue& value) {
    // Static, so the pattern is compiled once for all calls.
    static const QRegularExpression day(u"^1[34]\\d\\d/(0[1-9]|1[0-2])/(0[1-9]|[12]\\d|3[01])$"_s);
    return day.match(value.toString()).hasMatch();
}

} // namespace

class TestStandinBilling : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<StandinProcess> m_standin;
    // Unlike the other live tests, the secure store is rebuilt in every init(), so no token
    // survives from an earlier test.
    std::unique_ptr<test::InMemorySecureStore> m_secure;
    std::unique_ptr<TokenStore> m_tokens;
    std::unique_ptr<ApiClient> m_api;
    test::StandinAccount m_account;

    // Replaces the client. Tests shorten the receive timeout to force a lost reply, then build a
    // 30 s client again for the retry.
    void makeClient(std::chrono::milliseconds receiveTimeout) {
        ApiClientOptions options;
        options.baseUrl = m_standin->apiBaseUrl();
        options.appVersion = u"1.4.0+77"_s;
        options.channel = u"direct"_s;
        options.extraCaCertificatePath = m_standin->caPath();
        options.receiveTimeout = receiveTimeout;
        m_api = std::make_unique<ApiClient>(options, *m_tokens, [] {});
    }

    // Awaits a GET and returns its JSON; a failure is left to test::await.
    QJsonObject get(const QString& path, const QVariantMap& query = {}) {
        return test::await(m_api->get(path, query));
    }
    // An empty body is sent as no body at all, so pay() sends a bare POST.
    QJsonObject post(const QString& path, const QJsonObject& body = {}) {
        return test::await(m_api->post(path, body.isEmpty() ? std::nullopt : std::optional(body)));
    }
    // For requests expected to fail: returns the ApiException they end with.
    ApiException refusedPost(const QString& path, const QJsonObject& body = {}) {
        return test::failureOf<ApiException>(
            m_api->post(path, body.isEmpty() ? std::nullopt : std::optional(body)));
    }
    // The pay path is kInvoices/<id>/pay, posted without a body.
    QJsonObject pay(qint64 invoiceId) { return post(u"%1/%2/pay"_s.arg(kInvoices).arg(invoiceId)); }

    /// A control request that must pass; its reply.
    QJsonObject control(const QByteArray& method, const QString& path,
                        const QJsonObject& body = {}) {
        // A refused control request is only warned about. It returns {"refused": true}, so the
        // caller's later field checks fail rather than crash. Tests that expect a refusal call
        // m_standin->control directly.
        const std::optional<QJsonObject> reply = m_standin->control(method, path, body);
        if (!reply)
            qWarning("control %s %s refused: %s", method.constData(), qPrintable(path),
                     qPrintable(m_standin->errorString()));
        return reply.value_or(QJsonObject{{u"refused"_s, true}});
    }
    QJsonObject setWallet(const QJsonObject& wallet) {
        return control("PUT", u"/billing/%1/wallet"_s.arg(m_account.id), wallet);
    }
    QJsonObject setSubscription(const QJsonObject& subscription) {
        return control("PUT", u"/billing/%1/subscription"_s.arg(m_account.id), subscription);
    }
    QJsonObject billing() { return control("GET", u"/billing/"_s + m_account.id); }
    // Moves a payment to the given status through the control channel, as its gateway would.
    QJsonObject step(qint64 payment, const QJsonObject& body) {
        return control("POST", u"/billing/payments/%1/step"_s.arg(payment), body);
    }
    /// The movements of the account, newest first, as the control channel sees them.
    QJsonArray movements() { return billing()[u"transactions"_s].toArray(); }

private Q_SLOTS:
    void initTestCase() {
        // The namespace's hosts file leads the API host to the loopback address where the child
        // process listens.
        QVERIFY2(!qEnvironmentVariableIsEmpty("PELMORA_NETNS"),
                 "run this test inside a private network namespace: "
                 "tests/support/netns/netns-run -- <test binary>");
        m_standin = std::make_unique<StandinProcess>();
        QVERIFY2(m_standin->isRunning(), qPrintable(m_standin->errorString()));
    }

    void init() {
        QVERIFY2(m_standin->reset(), qPrintable(m_standin->errorString()));
        const std::optional<test::StandinAccount> account = m_standin->createAccount();
        QVERIFY2(account, qPrintable(m_standin->errorString()));
        m_account = *account;
        m_secure = std::make_unique<test::InMemorySecureStore>();
        m_tokens = std::make_unique<TokenStore>(*m_secure);
        test::await(m_tokens->save(TokenPair{m_account.accessToken, m_account.refreshToken}));
        makeClient(std::chrono::seconds(30));
    }

    void cleanup() {
        m_api.reset();
        const QJsonArray unexpected = m_standin->unexpected();
        QVERIFY2(unexpected.isEmpty(), qPrintable(test::describe(unexpected)));
    }

    void aNewAccountSeesTheCatalogueOnTheFreePlan() {
        const QJsonObject catalogue = get(kPlans);
        // VAT is 10 % and prices exclude it, which is why every total below is the taxable base
        // plus a tenth.
        QCOMPARE(catalogue[u"vat_rate"_s], QJsonValue(10));
        QCOMPARE(catalogue[u"vat_included_in_price"_s], QJsonValue(false));
        QVERIFY(catalogue[u"subscription"_s].isNull());
        const QJsonArray plans = catalogue[u"plans"_s].toArray();
        // The free plan comes first and is current for a new account; the rest are paid.
        QVERIFY(plans.size() >= 3);
        QCOMPARE(plans.first()[u"is_free"_s], QJsonValue(true));
        QCOMPARE(plans.first()[u"name"_s], QJsonValue(u"رایگان"_s));
        QCOMPARE(plans.first()[u"is_current"_s], QJsonValue(true));
        int badged = 0;
        // Starts at 1 to skip the free plan.
        for (qsizetype i = 1; i < plans.size(); ++i) {
            const QJsonValue plan = plans.at(i);
            QCOMPARE(plan[u"is_free"_s], QJsonValue(false));
            QCOMPARE(plan[u"is_current"_s], QJsonValue(false));
            const qint64 monthly = money(plan[u"monthly_irr"_s]);
            const qint64 yearly = money(plan[u"yearly_irr"_s]);
            QVERIFY(monthly > 0 && yearly > 0 && yearly < 12 * monthly);
            // For the basic plan, 12 × 1,200,000 − 12,000,000 = 2,400,000 saved. The monthly
            // equivalent is 12,000,000 / 12 = 1,000,000, and the discount rounds 100 × 2,400,000 /
            // 14,400,000 = 16.67 up to 17 %.
            QCOMPARE(money(plan[u"yearly_saving_irr"_s]), 12 * monthly - yearly);
            QCOMPARE(money(plan[u"yearly_monthly_equivalent_irr"_s]), yearly / 12);
            QCOMPARE(plan[u"yearly_discount_percent"_s].toInteger(),
                     qRound64(100.0 * double(12 * monthly - yearly) / double(12 * monthly)));
            QVERIFY(!plan[u"features"_s].toArray().isEmpty());
            badged += plan[u"badge"_s].isString() ? 1 : 0;
        }
        // Exactly one paid plan carries a badge string.
        QCOMPARE(badged, 1);

        const QJsonObject overview = get(kSubscription);
        QVERIFY(overview[u"subscription"_s].isNull());
        // A new account on the free plan has three authorised IP slots, none used.
        QCOMPARE(overview[u"limits"_s][u"max_authorized_ips"_s], QJsonValue(3));
        QCOMPARE(overview[u"limits"_s][u"authorized_ips_used"_s], QJsonValue(0));
        QCOMPARE(overview[u"autorenew"_s][u"available"_s], QJsonValue(true));
        QVERIFY(overview[u"autorenew"_s][u"grace_days"_s].isDouble());
    }

    // Each row is a quote to compute and the six figures it must show, in the order of the column
    // comment, plus whether the code counts.
    void aQuoteAddsUpItsFigures_data() {
        QTest::addColumn<qint64>("plan");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("code");
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<QList<qint64>>("figures"); // subtotal, period, coupon, base, tax, total
        QTest::addColumn<bool>("codeAccepted");

        // 1,200,000 plus 10 % VAT of 120,000 gives 1,320,000; with nothing in the wallet, all of
        // it is short.
        QTest::newRow("a month, no code, empty wallet")
            << kBasic << u"monthly"_s << QString() << qint64(0)
            << QList<qint64>{1200000, 0, 0, 1200000, 120000, 1320000} << true;
        // 12 × 2,500,000 = 30,000,000, less the yearly discount of 6,000,000, gives 24,000,000.
        // The code takes 2,400,000 off that, leaving a 21,600,000 base, 2,160,000 tax and
        // 23,760,000 total. The 30,000,000 balance leaves no shortfall.
        QTest::newRow("a year with the built-in code in lower case")
            << kGold << u"yearly"_s << u"pelmora10"_s << qint64(30000000)
            << QList<qint64>{30000000, 6000000, 2400000, 21600000, 2160000, 23760000} << true;
        // The code is rejected and takes nothing off: 14,400,000 − 2,400,000 = 12,000,000, plus
        // 1,200,000 tax = 13,200,000.
        QTest::newRow("an unknown code counts for nothing")
            << kBasic << u"yearly"_s << u"NOPE"_s << qint64(10000000)
            << QList<qint64>{14400000, 2400000, 0, 12000000, 1200000, 13200000} << false;
        // The 50 % code scripted below: 1,200,000 − 600,000 = 600,000, plus 60,000 tax = 660,000.
        // The 700,000 balance covers it.
        QTest::newRow("a scripted code")
            << kBasic << u"monthly"_s << u"HALF"_s << qint64(700000)
            << QList<qint64>{1200000, 0, 600000, 600000, 60000, 660000} << true;
    }

    void aQuoteAddsUpItsFigures() {
        QFETCH(qint64, plan);
        QFETCH(QString, period);
        QFETCH(QString, code);
        QFETCH(qint64, balance);
        QFETCH(QList<qint64>, figures);
        QFETCH(bool, codeAccepted);
        // Scripted in lower case in every row, while the row sends HALF, so matching a code
        // ignores case.
        control("POST", u"/billing/discount-codes"_s, {{u"code"_s, u"half"_s}, {u"percent"_s, 50}});
        // The balance is set in every row, including 0, so wallet_balance_irr and the shortfall
        // follow the row.
        setWallet({{u"balance_irr"_s, balance}});

        const QJsonObject quote = post(kQuote, purchase(plan, period, code));
        const QList<qint64> got{money(quote[u"subtotal_irr"_s]),
                                money(quote[u"period_discount_irr"_s]),
                                money(quote[u"coupon_discount_irr"_s]),
                                money(quote[u"taxable_base_irr"_s]),
                                money(quote[u"tax_irr"_s]),
                                money(quote[u"total_irr"_s])};
        QCOMPARE(got, figures);
        QCOMPARE(quote[u"vat_rate"_s], QJsonValue(10));
        QCOMPARE(quote[u"period"_s], QJsonValue(period));
        QCOMPARE(money(quote[u"wallet_balance_irr"_s]), balance);
        // The shortfall is never negative: 1,320,000 − 0 = 1,320,000 in the first row, and 0 in
        // the second, where the balance exceeds the total.
        QCOMPARE(money(quote[u"shortfall_irr"_s]), std::max<qint64>(0, figures.last() - balance));
        QCOMPARE(quote[u"discount_ok"_s], QJsonValue(codeAccepted));
        // A message about a code that was sent, accepted or not; none without one.
        QCOMPARE(quote[u"discount_message"_s].isString(), !code.isEmpty());
        // A new account has no current paid plan, so nothing is carried.
        QVERIFY(quote[u"current_plan_name"_s].isNull());
        QCOMPARE(quote[u"carried_days"_s], QJsonValue(0));
        // The invoice bills what the quote said; a rejected code is left off.
        const QJsonObject invoice = post(kInvoices, purchase(plan, period, code));
        QCOMPARE(money(invoice[u"total_irr"_s]), figures.last());
        QCOMPARE(money(invoice[u"coupon_discount_irr"_s]), figures.at(2));
    }

    void theDaysLeftOfAPaidPlanAreCarriedIntoTheNewOne() {
        // Gives the account 30 days left on a monthly basic plan.
        setSubscription({{u"plan_id"_s, kBasic}, {u"period"_s, u"monthly"_s}, {u"days"_s, 30}});
        QJsonObject quote = post(kQuote, purchase(kGold, u"yearly"_s));
        QCOMPARE(quote[u"current_plan_name"_s], QJsonValue(u"پایه"_s));
        QCOMPARE(quote[u"current_days_remaining"_s], QJsonValue(30));
        // 30 days at 1,200,000 a month buy 18 days at 24,000,000 a year.
        QCOMPARE(quote[u"carried_days"_s], QJsonValue(18));

        // A cancelled subscription keeps its days but carries nothing.
        setSubscription({{u"status"_s, u"cancelled"_s}});
        quote = post(kQuote, purchase(kGold, u"yearly"_s));
        QCOMPARE(quote[u"current_days_remaining"_s], QJsonValue(30));
        QCOMPARE(quote[u"carried_days"_s], QJsonValue(0));

        // Paid, the new year starts with the carried days added.
        setSubscription({{u"status"_s, u"active"_s}});
        setWallet({{u"balance_irr"_s, 30000000}});
        const QJsonObject invoice = post(kInvoices, purchase(kGold, u"yearly"_s));
        const QJsonObject subscription =
            pay(invoice[u"id"_s].toInteger())[u"subscription"_s].toObject();
        QCOMPARE(subscription[u"plan_name"_s], QJsonValue(u"طلایی"_s));
        QCOMPARE(subscription[u"period"_s], QJsonValue(u"yearly"_s));
        QCOMPARE(subscription[u"status"_s], QJsonValue(u"active"_s));
        // 365 days of the new year plus the 18 carried ones.
        QCOMPARE(subscription[u"days_remaining"_s], QJsonValue(365 + 18));
        QVERIFY(isJalaliDay(subscription[u"expires_at_jalali"_s]));
        QVERIFY(subscription[u"grace_until_jalali"_s].isNull());
        const QJsonArray plans = get(kPlans)[u"plans"_s].toArray();
        // The free plan is no longer current; the third catalogue entry, the one bought, is.
        QCOMPARE(plans.at(0)[u"is_current"_s], QJsonValue(false));
        QCOMPARE(plans.at(2)[u"is_current"_s], QJsonValue(true));
    }

    // Paying an invoice a second time must not charge it again.
    void anInvoicePaidTwiceIsChargedOnce() {
        setWallet({{u"balance_irr"_s, 5000000}});
        const QJsonObject created = post(kInvoices, purchase(kBasic, u"monthly"_s));
        QCOMPARE(created[u"status"_s], QJsonValue(u"pending"_s));
        QCOMPARE(created[u"is_payable"_s], QJsonValue(true));
        QVERIFY(!created[u"number"_s].toString().isEmpty());
        QVERIFY(!created[u"status_label"_s].toString().isEmpty());
        QVERIFY(isJalaliDay(created[u"due_at_jalali"_s]));
        QCOMPARE(created[u"items"_s].toArray().size(), 1);
        const qint64 id = created[u"id"_s].toInteger();

        // The first payment marks the invoice paid and starts a 30-day basic subscription.
        const QJsonObject first = pay(id);
        QCOMPARE(first[u"invoice"_s][u"status"_s], QJsonValue(u"paid"_s));
        QCOMPARE(first[u"invoice"_s][u"is_payable"_s], QJsonValue(false));
        QVERIFY(first[u"invoice"_s][u"paid_at_jalali"_s].isString());
        QCOMPARE(first[u"subscription"_s][u"plan_name"_s], QJsonValue(u"پایه"_s));
        QCOMPARE(first[u"subscription"_s][u"days_remaining"_s], QJsonValue(30));

        // The second payment returns the same invoice object, unchanged.
        const QJsonObject again = pay(id);
        QCOMPARE(again[u"invoice"_s], first[u"invoice"_s]);
        // Charged once: 5,000,000 − 1,320,000 (1,200,000 plus 10 % VAT) = 3,680,000.
        QCOMPARE(money(get(kWallet)[u"balance_irr"_s]), 5000000 - kBasicMonthTotal);
        const QJsonArray history = movements();
        QCOMPARE(history.size(), 2); // the scripted balance, then one purchase
        QCOMPARE(history.first()[u"type"_s], QJsonValue(u"purchase"_s));
        // A purchase movement carries a negative amount.
        QCOMPARE(money(history.first()[u"amount_irr"_s]), -kBasicMonthTotal);
        QCOMPARE(money(history.first()[u"balance_after_irr"_s]), 5000000 - kBasicMonthTotal);

        const QJsonObject detail = get(u"%1/%2"_s.arg(kInvoices).arg(id));
        QCOMPARE(detail[u"status"_s], QJsonValue(u"paid"_s));
        QVERIFY(!detail[u"seller"_s][u"name"_s].toString().isEmpty());
        QVERIFY(detail[u"seller"_s][u"tax_id"_s].isString());
        QVERIFY(detail[u"buyer"_s].isObject());
    }

    // 1,000,000 against a 1,320,000 total is refused with 402 and a shortfall of 320,000. The
    // invoice stays pending, the wallet and the subscription untouched.
    void aWalletShortOfTheTotalSaysByHowMuch() {
        setWallet({{u"balance_irr"_s, 1000000}});
        const qint64 id = post(kInvoices, purchase(kBasic, u"monthly"_s))[u"id"_s].toInteger();
        const ApiException e = refusedPost(u"%1/%2/pay"_s.arg(kInvoices).arg(id));
        QCOMPARE(e.statusCode, std::optional<int>(402));
        QCOMPARE(e.reason, std::optional<QString>(u"insufficient_balance"_s));
        QVERIFY(e.details);
        QCOMPARE(e.details->value(u"shortfall_irr"_s).toLongLong(), kBasicMonthTotal - 1000000);
        QVERIFY(!e.serverMessage.value_or(QString()).isEmpty());
        QCOMPARE(get(u"%1/%2"_s.arg(kInvoices).arg(id))[u"status"_s], QJsonValue(u"pending"_s));
        QCOMPARE(money(get(kWallet)[u"balance_irr"_s]), 1000000);
        QVERIFY(get(kSubscription)[u"subscription"_s].isNull());
    }

    void aPaymentWhoseReplyWasLostHasBeenMadeOnce() {
        setWallet({{u"balance_irr"_s, 5000000}});
        const qint64 id = post(kInvoices, purchase(kBasic, u"monthly"_s))[u"id"_s].toInteger();
        const QString payPath = u"%1/%2/pay"_s.arg(kInvoices).arg(id);
        control("POST", u"/faults"_s,
                {{u"path"_s, payPath},
                 {u"method"_s, u"POST"_s},
                 {u"exact"_s, true},
                 {u"action"_s, u"answer"_s},
                 {u"delay_ms"_s, 3000},
                 {u"count"_s, 1}});
        // With 500 ms, the client gives up long before the delayed answer and reports a network
        // failure.
        makeClient(std::chrono::milliseconds(500));
        QVERIFY(refusedPost(payPath).isNetwork);

        // The service paid when the request arrived; asking again charges nothing more.
        QCOMPARE(billing()[u"invoices"_s][0][u"status"_s], QJsonValue(u"paid"_s));
        // A normal client again for the retry.
        makeClient(std::chrono::seconds(30));
        QCOMPARE(pay(id)[u"invoice"_s][u"status"_s], QJsonValue(u"paid"_s));
        QCOMPARE(money(get(kWallet)[u"balance_irr"_s]), 5000000 - kBasicMonthTotal);
        // Still two movements: the scripted balance and one purchase.
        QCOMPARE(movements().size(), 2);
    }

    // The idempotency key decides whether a top-up request makes a new payment or returns an
    // earlier one.
    void aTopUpRetriedWithItsKeyIsOnePayment() {
        const QJsonObject first = post(kTopup, cardTopup(1000000, u"key-1"_s));
        const qint64 payment = first[u"payment_id"_s].toInteger();
        QVERIFY(payment > 0);
        // A card top-up is paid through an https page ending in /pay/<payment id>, and has no pay
        // address.
        QVERIFY(first[u"pay_url"_s].toString().startsWith(u"https://"_s));
        QVERIFY(first[u"pay_url"_s].toString().endsWith(u"/pay/%1"_s.arg(payment)));
        QVERIFY(first[u"pay_address"_s].isNull());

        // The same request again, also after its reply was lost: the same payment.
        control("POST", u"/faults"_s,
                {{u"path"_s, kTopup},
                 {u"action"_s, u"answer"_s},
                 {u"delay_ms"_s, 3000},
                 {u"count"_s, 1}});
        makeClient(std::chrono::milliseconds(500));
        // A new key, key-2, whose reply is lost to the 500 ms timeout.
        QVERIFY(refusedPost(kTopup, cardTopup(1000000, u"key-2"_s)).isNetwork);
        QCOMPARE(billing()[u"payments"_s].toArray().size(), 2); // made, though its reply was lost
        makeClient(std::chrono::seconds(30));
        // The retry with key-2 returns the payment made while its reply was lost; key-1 again
        // returns the first payment.
        const qint64 second =
            post(kTopup, cardTopup(1000000, u"key-2"_s))[u"payment_id"_s].toInteger();
        QCOMPARE(post(kTopup, cardTopup(1000000, u"key-1"_s))[u"payment_id"_s].toInteger(),
                 payment);
        QVERIFY(second != payment);
        QCOMPARE(billing()[u"payments"_s].toArray().size(), 2);

        // The key with another amount is refused, not a second payment.
        const ApiException changed = refusedPost(kTopup, cardTopup(2000000, u"key-1"_s));
        // Reusing a key with a different amount is a 409 conflict.
        QCOMPARE(changed.statusCode, std::optional<int>(409));
        QCOMPARE(changed.reason, std::optional<QString>(u"idempotency_conflict"_s));
        QCOMPARE(billing()[u"payments"_s].toArray().size(), 2);
        // No top-up has settled, so the wallet is still empty.
        QCOMPARE(money(get(kWallet)[u"balance_irr"_s]), 0);
    }

    // Each row changes one wallet setting and sends a top-up expected to be refused with the given
    // status and reason.
    void aTopUpIsJudgedBeforeAPaymentIsMade_data() {
        QTest::addColumn<QJsonObject>("wallet");
        QTest::addColumn<QJsonObject>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");

        // A crypto top-up of 3,000,000 with a currency; the rows below vary it.
        const QJsonObject crypto{{u"amount_irr"_s, 3000000},
                                 {u"gateway"_s, u"nowpayments"_s},
                                 {u"pay_currency"_s, u"usdttrc20"_s},
                                 {u"idempotency_key"_s, u"k"_s}};
        // The same crypto request without pay_currency, refused as currency_unknown.
        QJsonObject noCurrency = crypto;
        noCurrency.remove(u"pay_currency"_s);
        // Names invoice 999, which a fresh account does not have.
        QJsonObject forInvoice = cardTopup(1000000, u"k"_s);
        forInvoice.insert(u"invoice_id"_s, 999);

        // 400,000 is refused under the default wallet settings, while 1,000,000 passes in the last
        // step below.
        QTest::newRow("below the minimum")
            << QJsonObject() << cardTopup(400000, u"k"_s) << 400 << u"amount_too_small"_s;
        QTest::newRow("above the maximum")
            << QJsonObject{{u"max_topup_irr"_s, 2000000}} << cardTopup(3000000, u"k"_s) << 400
            << u"amount_too_large"_s;
        QTest::newRow("frozen wallet")
            << QJsonObject{{u"is_frozen"_s, true}, {u"freeze_reason"_s, u"بررسی حساب"_s}}
            << cardTopup(1000000, u"k"_s) << 403 << u"wallet_frozen"_s;
        QTest::newRow("card gateway down")
            << QJsonObject{{u"gateway_available"_s, false}} << cardTopup(1000000, u"k"_s) << 503
            << u"gateway_unavailable"_s;
        QTest::newRow("crypto off") << QJsonObject{{u"crypto_available"_s, false}} << crypto << 503
                                    << u"crypto_unavailable"_s;
        QTest::newRow("crypto without a network")
            << QJsonObject() << noCurrency << 400 << u"currency_unknown"_s;
        // The crypto minimum is raised to 5,000,000, above the 3,000,000 requested.
        QTest::newRow("crypto below its minimum") << QJsonObject{{u"min_crypto_irr"_s, 5000000}}
                                                  << crypto << 400 << u"amount_too_small"_s;
        QTest::newRow("an unknown invoice")
            << QJsonObject() << forInvoice << 404 << u"invoice_not_found"_s;
    }

    void aTopUpIsJudgedBeforeAPaymentIsMade() {
        QFETCH(QJsonObject, wallet);
        QFETCH(QJsonObject, request);
        QFETCH(int, status);
        QFETCH(QString, reason);
        // Rows with an empty wallet object send no control request.
        if (!wallet.isEmpty())
            setWallet(wallet);
        const ApiException e = refusedPost(kTopup, request);
        QCOMPARE(e.statusCode, std::optional<int>(status));
        QCOMPARE(e.reason, std::optional<QString>(reason));
        QVERIFY(!e.serverMessage.value_or(QString()).isEmpty());
        // A refused top-up records no payment at all.
        QVERIFY(billing()[u"payments"_s].toArray().isEmpty());
        // Refused, the key stays free for the corrected request.
        setWallet({{u"is_frozen"_s, false},
                   {u"gateway_available"_s, true},
                   {u"crypto_available"_s, true},
                   {u"min_crypto_irr"_s, 2000000},
                   {u"max_topup_irr"_s, 500000000}});
        // The settings now let a 1,000,000 card top-up through. The key k then yields a payment,
        // so the refused request did not claim it.
        QVERIFY(post(kTopup, cardTopup(1000000, u"k"_s))[u"payment_id"_s].toInteger() > 0);
    }

    // A crypto payment tied to an invoice pays that invoice when it settles, exactly once.
    void aSettledTopUpPaysItsInvoiceOnce() {
        const QJsonObject invoice = post(kInvoices, purchase(kGold, u"monthly"_s));
        const qint64 invoiceId = invoice[u"id"_s].toInteger();
        // With an empty wallet the shortfall is the whole total. If details is absent, this reads
        // 0 and the comparison fails.
        const qint64 shortfall = refusedPost(u"%1/%2/pay"_s.arg(kInvoices).arg(invoiceId))
                                     .details.value_or(QVariantMap())
                                     .value(u"shortfall_irr"_s)
                                     .toLongLong();
        QCOMPARE(shortfall, money(invoice[u"total_irr"_s]));

        // Tops up exactly the shortfall and ties the payment to the invoice.
        QJsonObject request{{u"amount_irr"_s, shortfall},
                            {u"gateway"_s, u"nowpayments"_s},
                            {u"pay_currency"_s, u"usdttrc20"_s},
                            {u"invoice_id"_s, invoiceId},
                            {u"idempotency_key"_s, u"checkout-1"_s}};
        const QJsonObject intent = post(kTopup, request);
        // A crypto payment has an address to pay to instead of a page.
        QVERIFY(intent[u"pay_url"_s].isNull());
        QVERIFY(intent[u"pay_address"_s].toString().startsWith(u'T'));
        // The shortfall is 2,500,000 plus 10 % VAT = 2,750,000 rials. Here and in
        // cryptoNetworksFollowTheAmount, the foreign amount expected is the rial amount divided by
        // 1,000,000.
        QCOMPARE(intent[u"pay_amount"_s].toDouble(), 2.75); // 2,750,000 rials in tether
        QCOMPARE(intent[u"pay_currency"_s], QJsonValue(u"usdttrc20"_s));
        QVERIFY(intent[u"network_label"_s].isString());
        const qint64 payment = intent[u"payment_id"_s].toInteger();
        const QString statusPath = u"/api/billing/payments/%1/status"_s.arg(payment);
        QCOMPARE(get(statusPath)[u"status"_s], QJsonValue(u"pending"_s));

        // While confirming, the payment is not settled and nothing reaches the wallet.
        step(payment, {{u"status"_s, u"confirming"_s}, {u"confirmations"_s, 1}});
        QJsonObject status = get(statusPath);
        QCOMPARE(status[u"status"_s], QJsonValue(u"confirming"_s));
        QCOMPARE(status[u"confirmations"_s], QJsonValue(1));
        QCOMPARE(status[u"settled"_s], QJsonValue(false));
        QCOMPARE(money(get(kWallet)[u"balance_irr"_s]), 0);

        // Settling pays the invoice. The deposit equals the shortfall, so the purchase takes the
        // wallet back to 0.
        step(payment, {{u"status"_s, u"settled"_s}, {u"confirmations"_s, 3}});
        status = get(statusPath);
        QCOMPARE(status[u"settled"_s], QJsonValue(true));
        QCOMPARE(status[u"paid_invoice_id"_s], QJsonValue(invoiceId));
        QVERIFY(!status[u"status_label"_s].toString().isEmpty());
        // Settled once: a second settling is refused and moves no money.
        QVERIFY(!m_standin->control("POST", u"/billing/payments/%1/step"_s.arg(payment),
                                    {{u"status"_s, u"settled"_s}}));
        QCOMPARE(get(u"%1/%2"_s.arg(kInvoices).arg(invoiceId))[u"status"_s], QJsonValue(u"paid"_s));
        QCOMPARE(get(kSubscription)[u"subscription"_s][u"plan_name"_s], QJsonValue(u"طلایی"_s));
        QCOMPARE(money(get(kWallet)[u"balance_irr"_s]), 0);
        QStringList types;
        for (const QJsonValue& movement : get(kMovements)[u"transactions"_s].toArray())
            types.append(movement[u"type"_s].toString());
        // Newest first: the purchase was recorded after the deposit it was paid from.
        QCOMPARE(types, (QStringList{u"purchase"_s, u"deposit"_s}));
        // The invoice is paid: a new top-up for it is refused.
        request.insert(u"idempotency_key"_s, u"checkout-2"_s);
        QCOMPARE(refusedPost(kTopup, request).reason,
                 std::optional<QString>(u"invoice_not_payable"_s));
    }

    // The two ways a payment can end without money.
    void aPaymentThatFailsLeavesTheWalletAlone_data() {
        QTest::addColumn<QString>("ending");
        QTest::newRow("failed") << u"failed"_s;
        QTest::newRow("expired") << u"expired"_s;
    }

    void aPaymentThatFailsLeavesTheWalletAlone() {
        QFETCH(QString, ending);
        // A 1,000,000 card payment tied to a 1,320,000 invoice, over a 700,000 wallet.
        setWallet({{u"balance_irr"_s, 700000}});
        const qint64 invoiceId =
            post(kInvoices, purchase(kBasic, u"monthly"_s))[u"id"_s].toInteger();
        QJsonObject request = cardTopup(1000000, u"k"_s);
        request.insert(u"invoice_id"_s, invoiceId);
        const qint64 payment = post(kTopup, request)[u"payment_id"_s].toInteger();
        step(payment, {{u"status"_s, ending}});
        const QJsonObject status = get(u"/api/billing/payments/%1/status"_s.arg(payment));
        QCOMPARE(status[u"status"_s], QJsonValue(ending));
        QCOMPARE(status[u"settled"_s], QJsonValue(false));
        QVERIFY(status[u"paid_invoice_id"_s].isNull());
        // A payment that failed or expired cannot be settled afterwards.
        QVERIFY(!m_standin->control("POST", u"/billing/payments/%1/step"_s.arg(payment),
                                    {{u"status"_s, u"settled"_s}}));
        QCOMPARE(money(get(kWallet)[u"balance_irr"_s]), 700000);
        QCOMPARE(get(u"%1/%2"_s.arg(kInvoices).arg(invoiceId))[u"status"_s],
                 QJsonValue(u"pending"_s));
    }

    // Each row scripts refund rules, pays or not, and expects the reason a refund is refused. An
    // empty reason means one may be asked.
    void aRefundIsOfferedUnderItsRules_data() {
        QTest::addColumn<bool>("paid");
        QTest::addColumn<QJsonObject>("rules");
        QTest::addColumn<QString>("reason"); // "" when a request may be made

        QTest::newRow("paid, in the window, unused") << true << QJsonObject() << QString();
        QTest::newRow("not paid") << false << QJsonObject() << u"not_paid"_s;
        QTest::newRow("the window has closed")
            << true << QJsonObject{{u"window_days"_s, 0}} << u"window_closed"_s;
        QTest::newRow("the service was used")
            << true << QJsonObject{{u"queries_counted"_s, 100}} << u"service_used"_s;
    }

    void aRefundIsOfferedUnderItsRules() {
        QFETCH(bool, paid);
        QFETCH(QJsonObject, rules);
        QFETCH(QString, reason);
        setWallet({{u"balance_irr"_s, 5000000}});
        control("PUT", u"/billing/%1/refund-rules"_s.arg(m_account.id), rules);
        const qint64 id = post(kInvoices, purchase(kBasic, u"monthly"_s))[u"id"_s].toInteger();
        if (paid)
            pay(id);
        const QString path = u"%1/%2/refund"_s.arg(kInvoices).arg(id);
        const QJsonObject state = get(path);
        // can_request is true exactly in the row with no reason.
        QCOMPARE(state[u"can_request"_s], QJsonValue(reason.isEmpty()));
        QCOMPARE(state[u"reason"_s].toString(), reason);
        QVERIFY(!state[u"message"_s].toString().isEmpty());
        QVERIFY(state[u"request"_s].isNull());
        // window_days echoes the scripted rule, or 7 when the rule is not set; toInteger(7) gives
        // 7 for a missing key.
        QCOMPARE(state[u"evidence"_s][u"window_days"_s],
                 QJsonValue(rules.value(u"window_days"_s).toInteger(7)));
        // The threshold is 100, and the "service was used" row counts exactly 100 queries, so
        // reaching it counts as used.
        QCOMPARE(state[u"evidence"_s][u"query_threshold"_s], QJsonValue(100));
        // A window end date is given only for a paid invoice.
        QCOMPARE(isJalaliDay(state[u"evidence"_s][u"window_ends_at_jalali"_s]), paid);
        if (!reason.isEmpty()) {
            // Asking anyway is refused with 409 and the same message the state shows.
            const ApiException e = refusedPost(path, {{u"reason"_s, u"نیازی ندارم"_s}});
            QCOMPARE(e.statusCode, std::optional<int>(409));
            QCOMPARE(e.reason, std::optional<QString>(u"refund_not_allowed"_s));
            QCOMPARE(e.serverMessage, std::optional(state[u"message"_s].toString()));
        }
    }

    // One paid invoice: its refund request is first withdrawn, then asked again and approved.
    void aRefundRequestIsWithdrawnOrDecided() {
        setWallet({{u"balance_irr"_s, 5000000}});
        const qint64 id = post(kInvoices, purchase(kBasic, u"monthly"_s))[u"id"_s].toInteger();
        pay(id);
        const QString path = u"%1/%2/refund"_s.arg(kInvoices).arg(id);
        const QJsonObject request = post(path, {{u"reason"_s, u"نیازی ندارم"_s}});
        QCOMPARE(request[u"status"_s], QJsonValue(u"pending"_s));
        QCOMPARE(request[u"invoice_id"_s], QJsonValue(id));
        QVERIFY(!request[u"status_label"_s].toString().isEmpty());
        // One pending request per invoice.
        QCOMPARE(refusedPost(path, {{u"reason"_s, u"دوباره"_s}}).reason,
                 std::optional<QString>(u"refund_not_allowed"_s));
        // The state shows the pending request that already exists.
        QCOMPARE(get(path)[u"request"_s][u"id"_s], request[u"id"_s]);
        QCOMPARE(get(path)[u"can_request"_s], QJsonValue(false));

        // Withdrawn, the invoice may be asked for again.
        const QString withdraw =
            u"/api/billing/refund-requests/%1"_s.arg(request[u"id"_s].toInteger());
        test::await(m_api->delete_(withdraw));
        QVERIFY(get(path)[u"request"_s].isNull());
        QCOMPARE(get(path)[u"can_request"_s], QJsonValue(true));
        // A second withdrawal finds nothing and gets 404.
        QCOMPARE(test::failureOf<ApiException>(m_api->delete_(withdraw)).statusCode,
                 std::optional<int>(404));

        // Approved: the money is back in the wallet, the invoice refunded, the plan gone.
        const qint64 second = post(path, {{u"reason"_s, u"نیازی ندارم"_s}})[u"id"_s].toInteger();
        // The control channel approves it, as support would.
        control("POST", u"/billing/refund-requests/%1/decide"_s.arg(second),
                {{u"status"_s, u"approved"_s}, {u"note"_s, u"بازگشت داده شد"_s}});
        const QJsonObject decided = get(path)[u"request"_s].toObject();
        QCOMPARE(decided[u"status"_s], QJsonValue(u"approved"_s));
        QCOMPARE(decided[u"decision_note"_s], QJsonValue(u"بازگشت داده شد"_s));
        QCOMPARE(get(path)[u"can_request"_s], QJsonValue(false));
        // 3,680,000 left after the purchase plus the 1,320,000 refunded = 5,000,000.
        QCOMPARE(money(get(kWallet)[u"balance_irr"_s]), 5000000);
        QCOMPARE(get(u"%1/%2"_s.arg(kInvoices).arg(id))[u"status"_s], QJsonValue(u"refunded"_s));
        QCOMPARE(get(kSubscription)[u"subscription"_s][u"status"_s], QJsonValue(u"cancelled"_s));
        QCOMPARE(movements().first()[u"type"_s], QJsonValue(u"refund"_s));
        // A decided request is no longer withdrawn.
        QCOMPARE(test::failureOf<ApiException>(
                     m_api->delete_(u"/api/billing/refund-requests/%1"_s.arg(second)))
                     .statusCode,
                 std::optional<int>(409));
    }

    void aGiftCodeIsRedeemedOnce() {
        control("POST", u"/billing/gift-codes"_s,
                {{u"code"_s, u"ABCD-1234-EFGH-5678"_s}, {u"amount_irr"_s, 2000000}});
        // Redeemed in lower case, yet the scripted upper-case code matches. The prefix comes back
        // as its first group in upper case.
        const QJsonObject redeemed = post(kGift, {{u"code"_s, u"abcd-1234-efgh-5678"_s}});
        QCOMPARE(money(redeemed[u"amount_irr"_s]), 2000000);
        QCOMPARE(money(redeemed[u"balance_irr"_s]), 2000000);
        QCOMPARE(redeemed[u"code_prefix"_s], QJsonValue(u"ABCD"_s));
        // A gift shows in the history as a bonus movement.
        QCOMPARE(movements().first()[u"type"_s], QJsonValue(u"bonus"_s));

        const ApiException used = refusedPost(kGift, {{u"code"_s, u"ABCD-1234-EFGH-5678"_s}});
        QCOMPARE(used.reason, std::optional<QString>(u"gift_code_used"_s));
        QVERIFY(!used.serverMessage.value_or(QString()).isEmpty());
        // An unknown code is a 404.
        QCOMPARE(refusedPost(kGift, {{u"code"_s, u"NONE-0000-0000-0000"_s}}).statusCode,
                 std::optional<int>(404));
        QCOMPARE(money(get(kWallet)[u"balance_irr"_s]), 2000000);
    }

    void invoicesAndMovementsComeInPagesNewestFirst() {
        // 23 invoices, alternating basic and gold.
        for (int i = 0; i < 23; ++i)
            post(kInvoices, purchase(i % 2 ? kGold : kBasic, u"monthly"_s));
        // 33 scripted balances, 1000 apart. Each records one adjustment movement: 0 to 1000 first,
        // up to 33,000 last.
        for (qint64 balance = 1; balance <= 33; ++balance)
            setWallet({{u"balance_irr"_s, balance * 1000}});

        const QJsonObject first = get(kInvoices, {{u"limit"_s, 20}, {u"offset"_s, 0}});
        const QJsonObject rest = get(kInvoices, {{u"limit"_s, 20}, {u"offset"_s, 20}});
        QCOMPARE(first[u"total"_s], QJsonValue(23));
        QCOMPARE(first[u"invoices"_s].toArray().size(), 20);
        QCOMPARE(rest[u"invoices"_s].toArray().size(), 3);
        QList<qint64> ids;
        for (const QJsonObject& each : {first, rest}) {
            for (const QJsonValue& invoice : each[u"invoices"_s].toArray())
                ids.append(invoice[u"id"_s].toInteger());
        }
        // Reading the ids back to front must give ascending order, that is, newest first across
        // both pages.
        QVERIFY(std::is_sorted(ids.rbegin(), ids.rend()));
        // 23 distinct ids: the two pages neither overlap nor skip.
        QCOMPARE(QSet<qint64>(ids.begin(), ids.end()).size(), 23);

        const QJsonObject page = get(kMovements, {{u"limit"_s, 30}, {u"offset"_s, 0}});
        const QJsonObject last = get(kMovements, {{u"limit"_s, 30}, {u"offset"_s, 30}});
        QCOMPARE(page[u"total"_s], QJsonValue(33));
        QCOMPARE(page[u"transactions"_s].toArray().size(), 30);
        QCOMPARE(last[u"transactions"_s].toArray().size(), 3);
        const QJsonObject newest = page[u"transactions"_s][0].toObject();
        // The newest movement is the last scripted balance, a rise of 1000 to 33,000.
        QCOMPARE(money(newest[u"balance_after_irr"_s]), 33000);
        QCOMPARE(money(newest[u"amount_irr"_s]), 1000);
        QCOMPARE(newest[u"type"_s], QJsonValue(u"adjustment"_s));
        QVERIFY(newest[u"created_at_jalali"_s].toString().contains(u'/'));
        // The last movement of the second page is the oldest, the first rise from 0 to 1000.
        QCOMPARE(money(last[u"transactions"_s][2][u"balance_after_irr"_s]), 1000);
    }

    void autoRenewIsRefusedWhereItIsNotOffered() {
        // A new account has no subscription to renew.
        QCOMPARE(refusedPost(kAutoRenew, {{u"enabled"_s, true}}).reason,
                 std::optional<QString>(u"no_subscription"_s));

        // Gives the account a basic plan on which automatic renewal is not offered.
        setSubscription({{u"plan_id"_s, kBasic}, {u"autorenew_available"_s, false}});
        const ApiException refused = refusedPost(kAutoRenew, {{u"enabled"_s, true}});
        QCOMPARE(refused.statusCode, std::optional<int>(409));
        QCOMPARE(refused.reason, std::optional<QString>(u"autorenew_unavailable"_s));
        QCOMPARE(get(kSubscription)[u"autorenew"_s][u"available"_s], QJsonValue(false));
        // Switching off always passes.
        QCOMPARE(post(kAutoRenew, {{u"enabled"_s, false}})[u"auto_renew"_s], QJsonValue(false));

        // Changes only the renewal offer; the plan stays.
        setSubscription({{u"autorenew_available"_s, true}, {u"autorenew_discount_percent"_s, 7}});
        QCOMPARE(post(kAutoRenew, {{u"enabled"_s, true}})[u"auto_renew"_s], QJsonValue(true));
        const QJsonObject overview = get(kSubscription);
        QCOMPARE(overview[u"subscription"_s][u"auto_renew"_s], QJsonValue(true));
        QCOMPARE(overview[u"autorenew"_s][u"discount_percent"_s], QJsonValue(7));
    }

    void theSubscriptionIsScripted() {
        // Expired one day ago, with three days of grace.
        setSubscription({{u"plan_id"_s, kGold},
                         {u"period"_s, u"yearly"_s},
                         {u"status"_s, u"expired"_s},
                         {u"days"_s, -1},
                         {u"grace_days"_s, 3},
                         {u"last_renewal_error"_s, u"کارت رد شد."_s}});
        QJsonObject subscription = get(kSubscription)[u"subscription"_s].toObject();
        QCOMPARE(subscription[u"status"_s], QJsonValue(u"expired"_s));
        QCOMPARE(subscription[u"days_remaining"_s], QJsonValue(-1));
        QVERIFY(isJalaliDay(subscription[u"expires_at_jalali"_s]));
        // At -1 days the plan is still inside its three-day grace, so a grace end date is given.
        QVERIFY(isJalaliDay(subscription[u"grace_until_jalali"_s]));
        QCOMPARE(subscription[u"last_renewal_error"_s], QJsonValue(u"کارت رد شد."_s));
        QCOMPARE(subscription[u"is_free"_s], QJsonValue(false));
        // An expired plan is not the current one.
        QCOMPARE(get(kPlans)[u"plans"_s][0][u"is_current"_s], QJsonValue(true));

        // Past its grace period.
        setSubscription({{u"days"_s, -4}});
        QVERIFY(get(kSubscription)[u"subscription"_s][u"grace_until_jalali"_s].isNull());

        // The free plan has neither a period nor an expiry.
        setSubscription({{u"plan_id"_s, 1}});
        subscription = get(kSubscription)[u"subscription"_s].toObject();
        QCOMPARE(subscription[u"is_free"_s], QJsonValue(true));
        QVERIFY(subscription[u"days_remaining"_s].isNull());
        QVERIFY(subscription[u"expires_at_jalali"_s].isNull());
        // The period is an empty string, not null.
        QCOMPARE(subscription[u"period"_s], QJsonValue(u""_s));
    }

    void cryptoNetworksFollowTheAmount() {
        QJsonObject quote = get(u"/api/billing/crypto/networks"_s, {{u"amount_irr"_s, 2500000}});
        QCOMPARE(quote[u"available"_s], QJsonValue(true));
        QVERIFY(quote[u"reason"_s].isNull());
        // 2,500,000 rials give 2.5, the same rate as the 2.75 paid in
        // aSettledTopUpPaysItsInvoiceOnce.
        QCOMPARE(quote[u"amount_foreign"_s].toDouble(), 2.5);
        const QJsonArray networks = quote[u"networks"_s].toArray();
        QVERIFY(networks.size() >= 2);
        for (const QJsonValue& network : networks) {
            QVERIFY(!network[u"currency"_s].toString().isEmpty());
            QVERIFY(!network[u"coin_label"_s].toString().isEmpty());
            QVERIFY(!network[u"network_label"_s].toString().isEmpty());
        }

        // At 1,000,000 crypto is unavailable, and a reason is given.
        quote = get(u"/api/billing/crypto/networks"_s, {{u"amount_irr"_s, 1000000}});
        QCOMPARE(quote[u"available"_s], QJsonValue(false));
        QVERIFY(!quote[u"reason"_s].toString().isEmpty());
        // With crypto switched off in the wallet, even 2,500,000 lists no networks.
        setWallet({{u"crypto_available"_s, false}});
        quote = get(u"/api/billing/crypto/networks"_s, {{u"amount_irr"_s, 2500000}});
        QCOMPARE(quote[u"available"_s], QJsonValue(false));
        QVERIFY(quote[u"networks"_s].toArray().isEmpty());
        QCOMPARE(get(kWallet)[u"crypto_available"_s], QJsonValue(false));
    }

    // Each control request below is refused, and the final state is unchanged.
    void controlRequestsAreChecked() {
        const QString subscription = u"/billing/%1/subscription"_s.arg(m_account.id);
        // An account that does not exist.
        QVERIFY(!m_standin->control("GET", u"/billing/acc-999"_s));
        QVERIFY(!m_standin->control("PUT", subscription, {{u"plan_id"_s, 99}}));
        QVERIFY(!m_standin->control("PUT", subscription, {{u"status"_s, u"paused"_s}}));
        // Changing a subscription the account does not have changes nothing.
        QVERIFY(!m_standin->control("PUT", subscription, {{u"days"_s, 5}}));
        QVERIFY(billing()[u"subscription"_s].isNull());
        // A negative balance is refused.
        QVERIFY(!m_standin->control("PUT", u"/billing/%1/wallet"_s.arg(m_account.id),
                                    {{u"balance_irr"_s, -1}}));
        // A payment that does not exist.
        QVERIFY(!m_standin->control("POST", u"/billing/payments/999/step"_s,
                                    {{u"status"_s, u"settled"_s}}));
        const qint64 payment =
            post(kTopup, cardTopup(1000000, u"k"_s))[u"payment_id"_s].toInteger();
        // A new payment cannot be stepped back to pending.
        QVERIFY(!m_standin->control("POST", u"/billing/payments/%1/step"_s.arg(payment),
                                    {{u"status"_s, u"pending"_s}}));
        // A discount code of 0 % is refused.
        QVERIFY(!m_standin->control("POST", u"/billing/discount-codes"_s,
                                    {{u"code"_s, u"X"_s}, {u"percent"_s, 0}}));
    }
};

QTEST_GUILESS_MAIN(TestStandinBilling)
#include "tst_standin_billing.moc"
