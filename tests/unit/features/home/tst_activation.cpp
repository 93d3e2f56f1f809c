// The account's activation: the reply's reader, the checklist built from
// it, and the holder that loads it once, rechecks it without losing what is
// shown, retries failed loads and forgets it at sign-out.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/network/api_exception.h"
#include "features/home/activation_holder.h"
#include "features/home/checklist_step.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_activation_repository.h"
#include "tests/support/in_memory_secure_store.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

using namespace pelmora;
using test::FakeActivationRepository;

namespace {

// Single quotes become double quotes so rows can write JSON without escaping; every quote is
// replaced, so values cannot contain an apostrophe.
QJsonObject json(const char* text) {
    QByteArray written(text);
    written.replace('\'', '"');
    return QJsonDocument::fromJson(written).object();
}

/// A signed-in session, the fake API and a holder whose retries wait no time.
struct World {
    // The constructor body runs after every member exists, so the session takes its tokens and the
    // holder starts out under a signed-in session.
    World() {
        test::await(session.acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
    }
    FakeActivationRepository api;
    test::InMemorySecureStore secure;
    TokenStore tokens{secure};
    SessionSignal signal;
    SessionController session{signal, tokens};
    // Declared before holder, so the lambda's capture of this finds waits built; each requested
    // delay is recorded and the coroutine returns at once, so retries cost no time.
    QList<std::chrono::milliseconds> waits;
    ActivationHolder holder{api, session,
                            [this](std::chrono::milliseconds wait) -> QCoro::Task<void> {
                                waits << wait;
                                co_return;
                            }};
};

} // namespace

class TstActivation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Missing keys read as false and only JSON booleans read as true; unused keys are accepted
    // when their types fit, while a wrong type makes the whole reply unreadable.
    void reader_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<Activation>("expected");
        QTest::newRow("all true") << json("{'needs_activation':true,'has_identity':true,"
                                          "'ever_served':true,'is_paid':true}")
                                  << true << Activation(true, true, true, true);
        QTest::newRow("missing keys are false") << QJsonObject() << true << Activation();
        QTest::newRow("the text true is not true")
            << json("{'needs_activation':'true','has_identity':1}") << true << Activation();
        QTest::newRow("unused keys of the right types")
            << json("{'needs_activation':true,'ip_count':2,'token_count':1,'serving_via':'doh',"
                    "'may_control_services':false,'plan_name':'x'}")
            << true << Activation(true, false, false, false);
        QTest::newRow("ip_count as text") << json("{'ip_count':'2'}") << false << Activation();
        QTest::newRow("plan_name as number") << json("{'plan_name':3}") << false << Activation();
        QTest::newRow("may_control_services as text")
            << json("{'may_control_services':'yes'}") << false << Activation();
    }
    // Either the read succeeds and the row must be readable, or it throws ApiException of kind
    // unreadable and the row must not be.
    void reader() {
        QFETCH(QJsonObject, reply);
        QFETCH(bool, readable);
        QFETCH(Activation, expected);
        try {
            QCOMPARE(Activation::fromJson(reply), expected);
            QVERIFY(readable);
        } catch (const ApiException& e) {
            QVERIFY2(!readable, e.what());
            QCOMPARE(e.kind, ApiException::Kind::unreadable);
        }
    }

    // Free accounts get two steps with the second last; paid accounts get a third that is optional
    // and opens the services, and is last.
    void steps_data() {
        QTest::addColumn<Activation>("activation");
        QTest::addColumn<QList<bool>>("done");
        QTest::addColumn<int>("lastIndex");
        QTest::addColumn<bool>("servicesStep");
        QTest::newRow("new free account")
            << Activation(true, false, false, false) << QList<bool>{false, false} << 1 << false;
        QTest::newRow("free, identity but never served")
            << Activation(true, true, false, false) << QList<bool>{true, false} << 1 << false;
        QTest::newRow("paid adds the optional third step")
            << Activation(true, true, true, true) << QList<bool>{true, true, false} << 2 << true;
    }
    void steps() {
        QFETCH(Activation, activation);
        QFETCH(QList<bool>, done);
        QFETCH(int, lastIndex);
        QFETCH(bool, servicesStep);
        const QList<ChecklistStep> steps = checklistSteps(activation);
        QCOMPARE(steps.size(), done.size());
        for (qsizetype i = 0; i < steps.size(); ++i) {
            QCOMPARE(steps[i].done, done[i]);
            QCOMPARE(steps[i].last, i == lastIndex);
            QCOMPARE(steps[i].optional, servicesStep && i == 2);
            QCOMPARE(steps[i].opensServices, servicesStep && i == 2);
        }
        // The first step's text is chosen by has_identity alone.
        QCOMPARE(steps[0].text, activation.hasIdentity()
                                    ? QString::fromUtf8("انجام شد.")
                                    : QString::fromUtf8("یک بار اتصال را روشن کنید تا این دستگاه "
                                                        "نشانی خودش را بگیرد."));
    }

    // The fake's first reply shows a two-step card; a loaded holder does not fetch again on
    // ensureLoaded, while reload does, and the new reply hides the card and empties the steps.
    void showsOnlyWhenLoadedAndNeeded() {
        World world;
        QVERIFY(!world.holder.shown());
        world.holder.ensureLoaded();
        QTRY_VERIFY(world.holder.shown());
        QCOMPARE(world.holder.qmlSteps().size(), 2);
        world.holder.ensureLoaded(); // loaded: no second call
        QCOMPARE(world.api.calls, 1);

        world.api.reply_ = FakeActivationRepository::reply(false, true, true, false);
        world.holder.reload();
        QTRY_VERIFY(!world.holder.shown());
        QVERIFY(world.holder.qmlSteps().isEmpty());
    }

    // While a held reload runs the old card stays; a second reload does not start a call (still 2)
    // but runs once the first is released, making 3, and the final state comes from the reply set
    // before release.
    void aReloadKeepsTheCardAndASecondOneFollowsTheFirst() {
        World world;
        world.holder.ensureLoaded();
        QTRY_VERIFY(world.holder.shown());

        world.api.hold = true;
        world.holder.reload();
        QVERIFY(world.holder.shown()); // the old data stays while it reloads
        world.holder.reload();         // the second recheck during the first
        QCOMPARE(world.api.calls, 2);
        world.api.reply_ = FakeActivationRepository::reply(true, true, false, false);
        world.api.hold = false;
        world.api.release();
        QTRY_COMPARE(world.api.calls, 3); // the second one ran after the first
        QTRY_VERIFY(!world.holder.state().isLoading());
        QCOMPARE(world.holder.state().data()->hasIdentity(), true);
    }

    // Two failures and a success make three calls, waiting 500 ms and then 1000 ms between them; a
    // 403 ends after one call with the failure kept and nothing shown.
    void failedLoadsAreRetriedThenShowNothing() {
        World world;
        world.api.failures = 2;
        world.holder.ensureLoaded();
        QTRY_VERIFY(world.holder.shown());
        QCOMPARE(world.api.calls, 3);
        QCOMPARE(world.waits, (QList<std::chrono::milliseconds>{std::chrono::milliseconds(500),
                                                                std::chrono::milliseconds(1000)}));

        World refused;
        refused.api.failures = 9;
        refused.api.failure = ApiException::fromReply(403, QByteArray("{}"));
        refused.holder.ensureLoaded();
        QTRY_VERIFY(!refused.holder.state().isLoading());
        QCOMPARE(refused.api.calls, 1); // a refusal is not retried
        QVERIFY(!refused.holder.shown());
        QVERIFY(refused.holder.state().failure());
    }

    // Signing out clears the card at once, and the held reply released afterwards must not bring
    // it back; the short wait gives that dropped load time to finish.
    void signOutForgetsAndDropsARunningLoad() {
        World world;
        world.holder.ensureLoaded();
        QTRY_VERIFY(world.holder.shown());
        world.api.hold = true;
        world.holder.reload();
        test::await(world.session.forget());
        QVERIFY(!world.holder.shown());
        world.api.hold = false;
        world.api.release();
        QTest::qWait(20);
        QVERIFY(!world.holder.shown());
        QVERIFY(!world.holder.state().data());
    }
};

QTEST_GUILESS_MAIN(TstActivation)
#include "tst_activation.moc"
