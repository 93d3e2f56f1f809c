// The invoice screens' tests: every tst_*.qml file beside this one, under
// the offscreen platform, in the Persian locale, right to left, with the
// bundled fonts and a still Motion. The list controller, the invoice caches
// and the wallet and subscription controllers are the program's own; only
// the billing API is a fake (FakeBillingRepository), which the QML files
// reach through the singleton `Fake` of the module InvoicesRig to script
// its replies, hold and fail its calls and read what it was asked. The
// router is the program's own too, signed in, so the screens' navigation
// shows in `Router.location`.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/lifecycle/app_foreground.h"
#include "features/billing/invoice_details.h"
#include "features/billing/invoices_controller.h"
#include "features/billing/payments.h"
#include "features/billing/qml/billing_qml_types.h"
#include "features/billing/qml/invoices_qml_types.h"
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
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QtQuickTest>
#include <memory>

using namespace pelmora;
using test::FakeBillingRepository;

namespace {

/// The program's invoice list and caches over the fake API, and what the
/// QML tests may do to them.
class Fake : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool holdReads READ holdReads WRITE setHoldReads)
    Q_PROPERTY(bool holdWrites READ holdWrites WRITE setHoldWrites)
    /// The wallet's balance in rials.
    Q_PROPERTY(qint64 balance READ balance WRITE setBalance)
    Q_PROPERTY(int payCount READ payCount)
    /// How many times the wallet and the plans were fetched, together.
    Q_PROPERTY(int elsewhereReads READ elsewhereReads)
public:
    FakeBillingRepository api;
    test::InMemorySecureStore secure;
    TokenStore tokens{secure};
    SessionSignal signal;
    SessionController session{signal, tokens};
    InvoicesController invoices{api, session};
    InvoiceDetails details{api, invoices, session};
    WalletController wallet{api, session};
    SubscriptionController subscription{api, session};
    Router router{true};
    AppForeground foreground;
    test::RecordingUrlOpener browser;
    TopupLookups lookups{api, session};
    Payments payments{{.repository = api,
                       .lookups = lookups,
                       .opener = browser,
                       .foreground = foreground,
                       .copy = {},
                       .timers = realTimers(),
                       .clock = PaymentTracker::steadyClock(),
                       .draw = TopupKey::randomKey}};

    Fake() { router.setInputs({.gate = AppStatus(), .session = SessionStatus::signedIn}); }

    bool holdReads() const { return api.holdInvoiceReads; }
    void setHoldReads(bool hold) { api.holdInvoiceReads = hold; }
    bool holdWrites() const { return api.holdWrites; }
    void setHoldWrites(bool hold) { api.holdWrites = hold; }
    qint64 balance() const { return api.balanceIrr; }
    void setBalance(qint64 rials) { api.balanceIrr = rials; }
    int payCount() const { return api.payCount; }
    int elsewhereReads() const { return api.walletReads + api.catalogueReads; }

    /// A fresh signed-in start: everything held is forgotten, the API
    /// answers at once and holds no invoice, nothing is recorded, and the
    /// router stands on the invoice list.
    Q_INVOKABLE void reset() {
        api.holdInvoiceReads = false;
        api.holdWrites = false;
        api.release();
        QCoreApplication::processEvents();
        api.failInvoiceListReads = 0;
        api.failDetailReads = 0;
        api.failRefundReads = 0;
        api.failRefundWrites = 0;
        api.loseNextPayReply = false;
        api.balanceIrr = 0;
        api.invoiceListJson = QJsonArray();
        api.invoiceTotal.reset();
        api.invoicesById.clear();
        api.refundStatesById.clear();
        if (session.isSignedIn())
            test::await(session.forget());
        test::await(session.acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
        api.invoiceOffsets.clear();
        api.detailReads.clear();
        api.refundStateReads.clear();
        api.refundReasons.clear();
        api.withdrawnRequests.clear();
        api.payCount = 0;
        api.charges = 0;
        router.go(QStringLiteral("/subscription/invoices"));
    }

    /// The invoices the list holds, newest first.
    Q_INVOKABLE void setList(const QVariantList& invoices) {
        api.invoiceListJson = QJsonArray::fromVariantList(invoices);
    }
    /// The invoice `json` (its id inside) as the single-invoice call and
    /// the wallet payment see it.
    Q_INVOKABLE void setInvoice(const QVariantMap& json) {
        const QJsonObject invoice = QJsonObject::fromVariantMap(json);
        api.invoicesById.insert(invoice.value(QStringLiteral("id")).toInteger(), invoice);
    }
    Q_INVOKABLE void setRefund(qint64 invoiceId, const QVariantMap& json) {
        api.refundStatesById.insert(invoiceId, QJsonObject::fromVariantMap(json));
    }
    /// The next fetch of the list, a detail or a refund state (`what`:
    /// "list", "detail", "refund") or the next refund request or withdrawal
    /// ("refundWrite") fails with status 503 and `message`.
    Q_INVOKABLE void failNext(const QString& what, const QString& message) {
        api.failure = ApiException::fromReply(
            503, QJsonDocument(QJsonObject{{QStringLiteral("detail"), message}}).toJson());
        if (what == QLatin1String("list"))
            api.failInvoiceListReads = 1;
        else if (what == QLatin1String("detail"))
            api.failDetailReads = 1;
        else if (what == QLatin1String("refund"))
            api.failRefundReads = 1;
        else
            api.failRefundWrites = 1;
    }
    /// How many times each was fetched: the list's pages, the details and
    /// the refund states.
    Q_INVOKABLE QVariantList listOffsets() const { return numbers(api.invoiceOffsets); }
    Q_INVOKABLE int detailReads() const { return int(api.detailReads.size()); }
    Q_INVOKABLE int refundReads() const { return int(api.refundStateReads.size()); }
    /// The reason of every refund request, in order.
    Q_INVOKABLE QStringList refundReasons() const {
        QStringList reasons;
        for (const auto& [id, reason] : api.refundReasons)
            reasons << reason;
        return reasons;
    }
    Q_INVOKABLE QVariantList withdrawn() const { return numbers(api.withdrawnRequests); }
    /// The wallet and the plans fetched and held, as after a visit to their
    /// screens.
    Q_INVOKABLE void loadElsewhere() {
        test::await(wallet.load());
        test::await(subscription.load());
    }
    /// Lets the held calls go on; they resume on the next turn of the
    /// event loop.
    Q_INVOKABLE void release() { api.release(); }

private:
    static QVariantList numbers(const QList<qint64>& values) {
        QVariantList list;
        for (qint64 value : values)
            list.append(value);
        return list;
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
        qml::InvoicesControllerForeign::provide(&s_fake->invoices);
        qml::InvoiceDetailsForeign::provide(&s_fake->details);
        qml::WalletControllerForeign::provide(&s_fake->wallet);
        qml::SubscriptionControllerForeign::provide(&s_fake->subscription);
        qml::RouterForeign::provide(&s_fake->router);
        qml::PaymentsForeign::provide(&s_fake->payments);
        test::provideRig("InvoicesRig", "Fake", s_fake.get());
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        m_motion.setOverride(true);
        Motion::provide(*engine, m_motion);
    }
    void cleanupTestCase() {
        s_fake->api.holdInvoiceReads = false;
        s_fake->api.holdWrites = false;
        s_fake->api.release();
        QCoreApplication::processEvents();
        s_fake.reset();
    }

private:
    static inline std::unique_ptr<Fake> s_fake;
    Motion m_motion{nullptr};
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_invoices, Setup)
#include "tst_qml_invoices.moc"
