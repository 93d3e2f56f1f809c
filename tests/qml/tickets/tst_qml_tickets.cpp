// The support screens' tests: every tst_*.qml file beside this one, under
// the offscreen platform, in the Persian locale, right to left, with the
// bundled fonts and a still Motion. The inbox and thread controllers are
// the program's own; only the tickets API is a fake
// (FakeTicketsRepository), which the QML files reach through the singleton
// `Fake` of the module TicketsRig to script its replies, hold and fail its
// calls and read what it was asked. The router is the program's own too,
// signed in, so the screens' navigation shows in `Router.location`.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "features/gate/app_status.h"
#include "features/navigation/qml/navigation_qml_types.h"
#include "features/navigation/router.h"
#include "features/tickets/qml/tickets_qml_types.h"
#include "features/tickets/ticket_threads.h"
#include "features/tickets/tickets_controller.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_tickets_repository.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/qml/persian_screens.h"
#include "ui/kit/motion/motion.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QtQuickTest>
#include <memory>

using namespace pelmora;
using test::FakeTicketsRepository;

namespace {

/// The program's tickets controllers over the fake API, and what the QML
/// tests may do to them.
class Fake : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hold READ hold WRITE setHold)
    /// The id `create` answers.
    Q_PROPERTY(qint64 newId READ newId WRITE setNewId)
    /// Every call so far, as "<call> <arguments…>".
    Q_PROPERTY(QStringList calls READ calls)
public:
    FakeTicketsRepository api;
    test::InMemorySecureStore secure;
    TokenStore tokens{secure};
    SessionSignal signal;
    SessionController session{signal, tokens};
    TicketsController inbox{api, session};
    TicketThreads threads{api, inbox, session};
    Router router{true};

    Fake() { router.setInputs({.gate = AppStatus(), .session = SessionStatus::signedIn}); }

    bool hold() const { return api.hold; }
    void setHold(bool hold) { api.hold = hold; }
    qint64 newId() const { return api.newId; }
    void setNewId(qint64 id) { api.newId = id; }
    QStringList calls() const { return api.calls; }

    /// A fresh signed-in start: everything held is forgotten, the API
    /// answers at once with an empty inbox of an account that may open
    /// tickets, nothing is recorded, and the router stands on the list.
    Q_INVOKABLE void reset() {
        api.hold = false;
        api.release();
        QCoreApplication::processEvents();
        api.items = QJsonArray();
        api.support = QJsonValue(FakeTicketsRepository::mayOpen());
        api.threads.clear();
        api.newId = 0;
        api.failInbox.reset();
        api.failCreate.reset();
        api.failThread.reset();
        api.failReply.reset();
        api.failClose.reset();
        if (session.isSignedIn())
            test::await(session.forget());
        test::await(session.acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
        api.calls.clear();
        router.go(QStringLiteral("/account/tickets"));
    }

    /// The inbox's tickets, as the service sends them.
    Q_INVOKABLE void setItems(const QVariantList& items) {
        api.items = QJsonArray::fromVariantList(items);
    }
    /// The inbox's `support` object as it is.
    Q_INVOKABLE void setSupport(const QVariantMap& support) {
        api.support = QJsonValue(QJsonObject::fromVariantMap(support));
    }
    /// The inbox without a `support` key.
    Q_INVOKABLE void leaveSupportOut() { api.support.reset(); }
    /// The thread reply of ticket `id`.
    Q_INVOKABLE void setThread(qint64 id, const QVariantMap& reply) {
        api.threads.insert(id, QJsonObject::fromVariantMap(reply));
    }
    /// The next call of `what` ("inbox", "create", "thread", "reply",
    /// "close") is refused with status 409 and `message`.
    Q_INVOKABLE void failNext(const QString& what, const QString& message) {
        const ApiException refusal = FakeTicketsRepository::refusal(409, message);
        if (what == QLatin1String("inbox"))
            api.failInbox = refusal;
        else if (what == QLatin1String("create"))
            api.failCreate = refusal;
        else if (what == QLatin1String("thread"))
            api.failThread = refusal;
        else if (what == QLatin1String("reply"))
            api.failReply = refusal;
        else
            api.failClose = refusal;
    }
    /// Lets the held calls go on; they resume on the next turn of the
    /// event loop.
    Q_INVOKABLE void release() { api.release(); }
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
        qml::TicketsControllerForeign::provide(&s_fake->inbox);
        qml::TicketThreadsForeign::provide(&s_fake->threads);
        qml::RouterForeign::provide(&s_fake->router);
        test::provideRig("TicketsRig", "Fake", s_fake.get());
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        m_motion.setOverride(true);
        Motion::provide(*engine, m_motion);
    }
    void cleanupTestCase() {
        s_fake->api.hold = false;
        s_fake->api.release();
        QCoreApplication::processEvents();
        s_fake.reset();
    }

private:
    static inline std::unique_ptr<Fake> s_fake;
    Motion m_motion{nullptr};
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_tickets, Setup)
#include "tst_qml_tickets.moc"
