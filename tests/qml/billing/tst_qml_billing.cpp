// The subscription screen's tests: every tst_*.qml file beside this one,
// under the offscreen platform, in the Persian locale, right to left, with
// the bundled fonts and a still Motion. The controller is the program's
// own; only the billing API is a fake (FakeBillingRepository), which the
// QML files reach through the singleton `Fake` of the module BillingRig to
// script its replies, hold and fail its calls and read what it was asked.
// The router is the program's own too, signed in, so the screen's
// navigation shows in `Router.location`.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "features/billing/qml/billing_qml_types.h"
#include "features/billing/subscription_controller.h"
#include "features/gate/app_status.h"
#include "features/navigation/qml/navigation_qml_types.h"
#include "features/navigation/router.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_billing_repository.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/qml/persian_screens.h"
#include "ui/kit/motion/motion.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QQmlEngine>
#include <QtQuickTest>
#include <memory>

using namespace pelmora;
using test::FakeBillingRepository;

namespace {

/// The program's subscription controller over the fake API, and what the
/// QML tests may do to it.
class Fake : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool holdReads READ holdReads WRITE setHoldReads)
    Q_PROPERTY(bool holdWrites READ holdWrites WRITE setHoldWrites)
    /// How many times the catalogue was fetched.
    Q_PROPERTY(int catalogueReads READ catalogueReads)
public:
    FakeBillingRepository api;
    test::InMemorySecureStore secure;
    TokenStore tokens{secure};
    SessionSignal signal;
    SessionController session{signal, tokens};
    SubscriptionController controller{api, session};
    Router router{true};

    Fake() { router.setInputs({.gate = AppStatus(), .session = SessionStatus::signedIn}); }

    bool holdReads() const { return api.holdReads; }
    void setHoldReads(bool hold) { api.holdReads = hold; }
    bool holdWrites() const { return api.holdWrites; }
    void setHoldWrites(bool hold) { api.holdWrites = hold; }

    /// A fresh signed-in start: the controller forgets what it held, the
    /// API answers at once with an empty catalogue and no subscription,
    /// nothing is recorded, and the router stands on the subscription tab.
    Q_INVOKABLE void reset() {
        api.holdReads = false;
        api.holdWrites = false;
        api.release();
        QCoreApplication::processEvents();
        api.failReads = 0;
        api.failWrites = 0;
        api.confirmedAutoRenew.reset();
        api.catalogueJson = QJsonObject();
        api.overviewJson = QJsonObject();
        if (session.isSignedIn())
            test::await(session.forget());
        test::await(session.acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
        api.autoRenewWrites.clear();
        api.catalogueReads = 0;
        router.go(QStringLiteral("/subscription"));
    }

    /// The catalogue the service sends from now on.
    Q_INVOKABLE void setCatalogue(const QVariantMap& json) {
        api.catalogueJson = QJsonObject::fromVariantMap(json);
    }
    /// The subscription overview the service sends from now on.
    Q_INVOKABLE void setOverview(const QVariantMap& json) {
        api.overviewJson = QJsonObject::fromVariantMap(json);
    }
    /// The next fetch fails with status 503 and `message`.
    Q_INVOKABLE void failNextRead(const QString& message) {
        api.failReads = 1;
        api.failure = refusal(message);
    }
    /// The next automatic-renewal call fails with status 503 and `message`.
    Q_INVOKABLE void failNextWrite(const QString& message) {
        api.failWrites = 1;
        api.failure = refusal(message);
    }
    /// What the service confirms of an automatic-renewal call from now on;
    /// undefined: the value asked.
    Q_INVOKABLE void setConfirmed(const QVariant& value) {
        if (value.isValid() && !value.isNull())
            api.confirmedAutoRenew = value.toBool();
        else
            api.confirmedAutoRenew.reset();
    }
    /// The value of every automatic-renewal call, in order.
    Q_INVOKABLE QVariantList autoRenewWrites() const {
        QVariantList writes;
        for (bool enabled : api.autoRenewWrites)
            writes.append(enabled);
        return writes;
    }
    int catalogueReads() const { return api.catalogueReads; }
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
        // One controller for the whole run, as in the program; each test
        // starts afresh with Fake.reset().
        s_fake = std::make_unique<Fake>();
        qml::SubscriptionControllerForeign::provide(&s_fake->controller);
        qml::RouterForeign::provide(&s_fake->router);
        test::provideRig("BillingRig", "Fake", s_fake.get());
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

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_billing, Setup)
#include "tst_qml_billing.moc"
