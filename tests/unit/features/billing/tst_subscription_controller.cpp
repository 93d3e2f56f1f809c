// The subscription controller over the fake billing API: both calls at
// once, a failure that replaces the data, automatic renewal that is never
// optimistic, invalidation after a purchase, and sign-out.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "features/billing/subscription_controller.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_billing_repository.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/json_text.h"

#include <QSignalSpy>
#include <QtTest>

using namespace pelmora;
using test::FakeBillingRepository;

namespace {
/// A signed-in session, the fake API with a paid subscription and the
/// controller.
struct World {
    World() {
        test::await(session.acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
        api.catalogueJson = test::jsonObject(
            "{'plans': [{'id': 1, 'slug': 'free', 'name': 'رایگان', 'is_free': true}]}");
        api.overviewJson =
            test::jsonObject("{'subscription': {'id': 1, 'plan_slug': 'gold', 'plan_name': 'طلایی',"
                             " 'status': 'active', 'auto_renew': false},"
                             " 'autorenew': {'available': true}}");
    }
    bool autoRenewShown() const {
        return controller.state().data()->shownSubscription()->autoRenew();
    }

    FakeBillingRepository api;
    test::InMemorySecureStore secure;
    TokenStore tokens{secure};
    SessionSignal signal;
    SessionController session{signal, tokens};
    SubscriptionController controller{api, session};
};
} // namespace

class TestSubscriptionController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fetchesBothAtOnceAndKeepsThem() {
        World world;
        world.api.holdReads = true;
        world.controller.ensureLoaded();
        // Both calls are out before either answered.
        QCOMPARE(world.api.catalogueReads, 1);
        QCOMPARE(world.api.overviewReads, 1);
        world.api.release();
        QTRY_VERIFY(world.controller.state().data().has_value());
        QVERIFY(world.controller.state().data()->hasPaidPlan());
        // Held for the rest of the run, until invalidated.
        world.api.holdReads = false;
        world.controller.ensureLoaded();
        QCOMPARE(world.api.catalogueReads, 1);
        world.controller.invalidate();
        world.controller.ensureLoaded();
        QTRY_COMPARE(world.api.catalogueReads, 2);
    }

    void aFailureReplacesTheData() {
        World world;
        test::await(world.controller.load());
        QVERIFY(world.controller.state().data());
        world.api.failReads = 1;
        test::await(world.controller.load());
        QVERIFY(!world.controller.state().data());
        QVERIFY(world.controller.state().failure().has_value());
        QVERIFY(world.controller.page(QVariant()).isNull());
    }

    void autoRenewIsNeverOptimistic() {
        World world;
        test::await(world.controller.load());
        world.api.holdWrites = true;
        QSignalSpy settled(&world.controller, &SubscriptionController::autoRenewSettled);
        world.controller.setAutoRenew(true);
        QVERIFY(!world.autoRenewShown());
        world.api.release();
        QTRY_COMPARE(settled.size(), 1);
        QVERIFY(world.autoRenewShown()); // from the fetch after the write
        QCOMPARE(settled.at(0).at(1).toBool(), true);
        QVERIFY(settled.at(0).at(2).toString().isEmpty());

        // The service confirms another value: the caller hears it.
        world.api.holdWrites = false;
        world.api.confirmedAutoRenew = true;
        QVERIFY(test::await(world.controller.applyAutoRenew(false)));
        QVERIFY(world.autoRenewShown());
        QCOMPARE(world.api.autoRenewWrites, (QList<bool>{true, false}));

        // A refusal is worded for the user.
        world.api.failWrites = 1;
        world.controller.setAutoRenew(false);
        QTRY_COMPARE(settled.size(), 2);
        QVERIFY(!settled.at(1).at(2).toString().isEmpty());
    }

    void signingOutForgets() {
        World world;
        test::await(world.controller.load());
        test::await(world.session.forget());
        QVERIFY(!world.controller.state().data());
        QVERIFY(!world.controller.state().isLoading());
    }
};

QTEST_GUILESS_MAIN(TestSubscriptionController)
#include "tst_subscription_controller.moc"
