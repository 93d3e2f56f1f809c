// The checkout screen's tests: every tst_*.qml file beside this one, under
// the offscreen platform, in the Persian locale, right to left, with the
// bundled fonts and a still Motion. The controllers, the purchase action,
// the top-up sheet and the payment tracker are the program's own; only the
// billing API (FakeBillingRepository), the browser (RecordingUrlOpener)
// and the tracker's clock are doubles, which the QML files reach through
// the singleton `Fake` of the module CheckoutRig to script replies, hold
// and fail calls and read what was asked. The router is the program's own
// too, signed in, so the screen's navigation shows in `Router.location`.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/lifecycle/app_foreground.h"
#include "features/billing/checkout_action.h"
#include "features/billing/checkout_controllers.h"
#include "features/billing/payments.h"
#include "features/billing/qml/billing_qml_types.h"
#include "features/billing/qml/checkout_qml_types.h"
#include "features/billing/subscription_controller.h"
#include "features/billing/topup_lookups.h"
#include "features/billing/wallet_controller.h"
#include "features/gate/app_status.h"
#include "features/navigation/qml/navigation_qml_types.h"
#include "features/navigation/router.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_billing_repository.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/qml/persian_screens.h"
#include "tests/support/recording_url_opener.h"
#include "ui/kit/motion/motion.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QtQuickTest>
#include <memory>

using namespace pelmora;
using test::FakeBillingRepository;

namespace {

/// The program's checkout over the fake API, and what the QML tests may do
/// to it.
class Fake : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool holdWrites READ holdWrites WRITE setHoldWrites)
    Q_PROPERTY(bool holdReads READ holdReads WRITE setHoldReads)
    /// Invoices issued, wallet payments asked, payments made.
    Q_PROPERTY(int createCount READ createCount)
    Q_PROPERTY(int payCount READ payCount)
    Q_PROPERTY(int charges READ charges)
    /// How many times `purchased` ran (the app reloads wallet and plans).
    Q_PROPERTY(int purchased READ purchased)
public:
    FakeBillingRepository api;
    test::InMemorySecureStore secure;
    TokenStore tokens{secure};
    SessionSignal signal;
    SessionController session{signal, tokens};
    int purchases = 0;
    CheckoutAction action{api, session, [this] { ++purchases; }};
    CheckoutControllers controllers{api, action, session};
    SubscriptionController subscription{api, session};
    WalletController wallet{api, session};
    Router router{true};
    AppForeground foreground;
    test::RecordingUrlOpener browser;
    TopupLookups lookups{api, session};
    Payments payments{{.repository = api,
                       .lookups = lookups,
                       .opener = browser,
                       .foreground = foreground,
                       .copy = [](const QString&) {},
                       .timers = realTimers(),
                       .clock = [] { return qint64(0); },
                       .draw = TopupKey::randomKey}};

    Fake() { router.setInputs({.gate = AppStatus(), .session = SessionStatus::signedIn}); }

    bool holdWrites() const { return api.holdWrites; }
    void setHoldWrites(bool hold) { api.holdWrites = hold; }
    bool holdReads() const { return api.holdReads; }
    void setHoldReads(bool hold) { api.holdReads = hold; }
    int createCount() const { return api.createCount; }
    int payCount() const { return api.payCount; }
    int charges() const { return api.charges; }
    int purchased() const { return purchases; }

    /// A fresh signed-in start: every controller forgotten, nothing held or
    /// recorded, an empty wallet, and the router on the checkout of plan 3,
    /// yearly.
    Q_INVOKABLE void reset() {
        api.holdReads = false;
        api.holdWrites = false;
        api.release();
        QCoreApplication::processEvents();
        api.failReads = 0;
        api.failWrites = 0;
        api.failTopups = 0;
        api.topups.clear();
        api.paymentsByKey.clear();
        api.statusReplies.clear();
        api.walletJson = QJsonObject{{QStringLiteral("min_topup_irr"), 500000}};
        if (session.isSignedIn())
            test::await(session.forget());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::await(session.acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
        api.quoteJson = QJsonObject();
        api.quoteCodes.clear();
        api.invoicesById.clear();
        api.invoiceNumber.reset();
        api.balanceIrr = 0;
        api.invoiceTotalIrr = 1'000'000;
        api.createCount = 0;
        api.payCount = 0;
        api.charges = 0;
        api.invoiceReads = 0;
        purchases = 0;
        router.go(QStringLiteral("/subscription"));
        router.push(QStringLiteral("/subscription/checkout?plan=3&period=yearly"));
    }

    /// The quote the service sends from now on.
    Q_INVOKABLE void setQuote(const QVariantMap& json) {
        api.quoteJson = QJsonObject::fromVariantMap(json);
    }
    /// The wallet's balance and the total of every invoice issued from now
    /// on, in rials; the number they carry.
    Q_INVOKABLE void setWallet(double balanceIrr, double invoiceTotalIrr, const QString& number) {
        api.balanceIrr = qint64(balanceIrr);
        api.invoiceTotalIrr = qint64(invoiceTotalIrr);
        api.invoiceNumber = number;
    }
    /// The next fetch or write fails with status 503 and `message`.
    Q_INVOKABLE void failNextRead(const QString& message) {
        api.failReads = 1;
        api.failure = refusal(message);
    }
    Q_INVOKABLE void failNextWrite(const QString& message) {
        api.failWrites = 1;
        api.failure = refusal(message);
    }
    /// The code of every quote asked, in order ("" for none).
    Q_INVOKABLE QStringList quoteCodes() const { return api.quoteCodes; }
    /// The ids of the invoices issued.
    Q_INVOKABLE QVariantList invoiceIds() const {
        QVariantList ids;
        for (qint64 id : api.invoicesById.keys())
            ids.append(id);
        return ids;
    }
    /// The service settles every invoice issued (a top-up for it arrived).
    Q_INVOKABLE void settleInvoices() {
        for (qint64 id : api.invoicesById.keys())
            api.settle(id);
    }
    /// The payment status the service reports from now on.
    Q_INVOKABLE void setStatus(const QVariantMap& json) {
        QJsonObject reply = QJsonObject::fromVariantMap(json);
        reply.insert(QStringLiteral("payment_id"), 1);
        api.statusReplies = {reply};
    }
    /// Every top-up asked for: its amount in rials and the invoice it funds.
    Q_INVOKABLE QVariantList topups() const {
        QVariantList asked;
        for (const TopupRequest& request : api.topups)
            asked.append(
                QVariantMap{{QStringLiteral("amount"), request.amount.amountIrr()},
                            {QStringLiteral("invoiceId"),
                             request.invoiceId ? QVariant(*request.invoiceId) : QVariant()}});
        return asked;
    }
    /// Lets the held calls go on; they resume on the next turn of the
    /// event loop.
    Q_INVOKABLE void release() { api.release(); }

private:
    static ApiException refusal(const QString& message) {
        return ApiException::fromReply(
            503, QJsonDocument(QJsonObject{{QStringLiteral("detail"), message}}).toJson());
    }
};

} // namespace

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() {
        test::startPersianScreens();
        // One set of controllers for the whole run, as in the program; each
        // test starts afresh with Fake.reset().
        s_fake = std::make_unique<Fake>();
        qml::CheckoutControllersForeign::provide(&s_fake->controllers);
        qml::SubscriptionControllerForeign::provide(&s_fake->subscription);
        qml::WalletControllerForeign::provide(&s_fake->wallet);
        qml::RouterForeign::provide(&s_fake->router);
        qml::PaymentsForeign::provide(&s_fake->payments);
        test::provideRig("CheckoutRig", "Fake", s_fake.get());
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        m_motion.setOverride(true);
        Motion::provide(*engine, m_motion);
    }
    void cleanupTestCase() {
        s_fake->api.holdReads = false;
        s_fake->api.holdWrites = false;
        s_fake->api.release();
        QCoreApplication::processEvents();
        s_fake.reset();
    }

private:
    static inline std::unique_ptr<Fake> s_fake;
    Motion m_motion{nullptr};
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_checkout, Setup)
#include "tst_qml_checkout.moc"
