// The wallet screen's tests: every tst_*.qml file beside this one, under
// the offscreen platform, in the Persian locale, right to left, with the
// bundled fonts and a still Motion. The wallet controller, the top-up
// sheets and the payment trackers are the program's own; only the billing
// API (FakeBillingRepository), the browser (RecordingUrlOpener), the
// clipboard and the tracker's clock are doubles, which the QML files reach
// through the singleton `Fake` of the module WalletRig.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/lifecycle/app_foreground.h"
#include "features/billing/payments.h"
#include "features/billing/qml/billing_qml_types.h"
#include "features/billing/topup_lookups.h"
#include "features/billing/wallet_controller.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_billing_repository.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/qml/persian_screens.h"
#include "tests/support/recording_url_opener.h"
#include "ui/kit/motion/motion.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QtQuickTest>
#include <memory>

using namespace pelmora;
using test::FakeBillingRepository;

namespace {

/// The program's wallet pieces over the doubles, and what the QML tests
/// may do to them.
class Fake : public QObject {
    Q_OBJECT
    /// How many times the wallet was read.
    Q_PROPERTY(int walletReads READ walletReads)
    Q_PROPERTY(int statusReads READ statusReads)
    /// Every gift code redeemed, in order.
    Q_PROPERTY(QStringList redeemed READ redeemed)
    /// Every page the browser opened.
    Q_PROPERTY(QStringList opened READ opened)
    /// What was copied last.
    Q_PROPERTY(QString copied MEMBER copied)
    /// The tracker's clock, in milliseconds.
    Q_PROPERTY(qint64 clockMs MEMBER clockMs)
public:
    FakeBillingRepository api;
    test::InMemorySecureStore secure;
    TokenStore tokens{secure};
    SessionSignal signal;
    SessionController session{signal, tokens};
    AppForeground foreground;
    test::RecordingUrlOpener browser;
    WalletController controller{api, session};
    TopupLookups lookups{api, session};
    QString copied;
    qint64 clockMs = 0;
    Payments payments{{.repository = api,
                       .lookups = lookups,
                       .opener = browser,
                       .foreground = foreground,
                       .copy = [this](const QString& text) { copied = text; },
                       .timers = realTimers(),
                       .clock = [this] { return clockMs; },
                       .draw = TopupKey::randomKey}};

    int walletReads() const { return api.walletReads; }
    int statusReads() const { return api.statusReads; }
    QStringList redeemed() const { return api.redeemed; }
    QStringList opened() const {
        QStringList pages;
        for (const QUrl& url : browser.opened)
            pages << url.toString();
        return pages;
    }

    /// A fresh signed-in start: everything held is forgotten, the wallet
    /// holds `wallet` with `movements` movements (pages of 2), nothing is
    /// recorded.
    Q_INVOKABLE void reset(const QVariantMap& wallet, int movements) {
        api.release();
        QCoreApplication::processEvents();
        api.failReads = 0;
        api.failWrites = 0;
        api.failTopups = 0;
        api.failStatusReads = 0;
        api.walletJson = QJsonObject::fromVariantMap(wallet);
        api.movementsJson = QJsonArray();
        for (int i = 0; i < movements; ++i)
            api.movementsJson.append(
                QJsonObject{{QStringLiteral("id"), i + 1},
                            {QStringLiteral("type"), QStringLiteral("deposit")},
                            {QStringLiteral("amount_irr"), 10000 * (i + 1)},
                            {QStringLiteral("created_at_jalali"), QStringLiteral("1405/09/24")}});
        api.movementPage = 2;
        api.statusReplies.clear();
        api.topups.clear();
        api.paymentsByKey.clear();
        api.redeemed.clear();
        api.topupReply =
            QJsonObject{{QStringLiteral("pay_url"), QStringLiteral("https://gateway.test/pay")}};
        if (session.isSignedIn())
            test::await(session.forget());
        test::await(session.acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
        api.walletReads = 0;
        api.statusReads = 0;
        browser.opened.clear();
        copied.clear();
        clockMs = 0;
    }
    /// The top-up replies from now on: a crypto payment to `address`.
    Q_INVOKABLE void payByCrypto(const QString& address) {
        api.topupReply = QJsonObject{{QStringLiteral("pay_address"), address},
                                     {QStringLiteral("pay_amount"), QStringLiteral("10.48")},
                                     {QStringLiteral("pay_currency"), QStringLiteral("usdttrc20")}};
    }
    /// The payment status the service reports from now on.
    Q_INVOKABLE void setStatus(const QVariantMap& json) {
        QJsonObject reply = QJsonObject::fromVariantMap(json);
        reply.insert(QStringLiteral("payment_id"), 1);
        api.statusReplies = {reply};
    }
    /// The next write (gift code) fails with `message`.
    Q_INVOKABLE void failNextWrite(const QString& message) {
        api.failWrites = 1;
        api.failure = ApiException::fromReply(
            422, QJsonDocument(QJsonObject{{QStringLiteral("detail"), message}}).toJson());
    }
    /// The amounts of every top-up asked for, in rials.
    Q_INVOKABLE QVariantList topupAmounts() const {
        QVariantList amounts;
        for (const TopupRequest& request : api.topups)
            amounts.append(request.amount.amountIrr());
        return amounts;
    }
};

} // namespace

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() {
        test::startPersianScreens();
        s_fake = std::make_unique<Fake>();
        qml::WalletControllerForeign::provide(&s_fake->controller);
        qml::PaymentsForeign::provide(&s_fake->payments);
        test::provideRig("WalletRig", "Fake", s_fake.get());
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        m_motion.setOverride(true);
        Motion::provide(*engine, m_motion);
    }
    void cleanupTestCase() {
        s_fake->api.release();
        QCoreApplication::processEvents();
        s_fake.reset();
    }

private:
    static inline std::unique_ptr<Fake> s_fake;
    Motion m_motion{nullptr};
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_wallet, Setup)
#include "tst_qml_wallet.moc"
