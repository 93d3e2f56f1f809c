// The services and filters controllers over the fake API: writes one at a
// time in the order asked, one change each, nothing shown before the
// reply, a failure keeping the confirmed state; a refresh that never undoes
// an accepted write; filter sets derived when the write runs; sign-out.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "features/services/filters_controller.h"
#include "features/services/services_controller.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_services_repository.h"
#include "tests/support/in_memory_secure_store.h"

#include <QSignalSpy>
#include <QtTest>

using namespace pelmora;
using test::FakeServicesRepository;

namespace {
// A delay that completes at once, handed to both controllers, so any wait they ask for takes no
// time in these tests.
QCoro::Task<void> noWait(std::chrono::milliseconds) {
    co_return;
}

/// A signed-in session, the fake API and both controllers, loaded.
struct World {
    World() {
        test::await(session.acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
        // Three services, 1 and 2 enabled and 3 not; the tests below depend on these ids, their
        // load order and their states.
        api.profileJson = FakeServicesRepository::profile(
            {FakeServicesRepository::service(1, QStringLiteral("یک"), true),
             FakeServicesRepository::service(2, QStringLiteral("دو"), true),
             FakeServicesRepository::service(3, QStringLiteral("سه"), false)},
            QJsonValue(), true);
        // Category a starts enabled while b and c are off, so the category writes below build on
        // ["a"].
        api.filtersJson =
            QJsonObject{{QStringLiteral("allowed"), true},
                        {QStringLiteral("filters"),
                         QJsonArray{FakeServicesRepository::filter(QStringLiteral("a"), true),
                                    FakeServicesRepository::filter(QStringLiteral("b"), false),
                                    FakeServicesRepository::filter(QStringLiteral("c"), false)}}};
        // Both loads start and QTRY_VERIFY spins the event loop until both hold data, so every
        // test begins loaded.
        services.ensureLoaded();
        filters.ensureLoaded();
        QTRY_VERIFY(services.state().data() && filters.state().data());
    }
    // Returns false for an unknown id as well, and dereferences the profile unchecked, so it needs
    // loaded data.
    bool enabled(qint64 id) const {
        for (const ServiceState& s : services.state().data()->allServices()) {
            if (s.id() == id)
                return s.enabled();
        }
        return false;
    }

    FakeServicesRepository api;
    test::InMemorySecureStore secure;
    TokenStore tokens{secure};
    SessionSignal signal;
    SessionController session{signal, tokens};
    // The controllers come last because they take the fake API and session declared above; members
    // are built in declaration order.
    ServicesController services{api, session, noWait};
    FiltersController filters{api, session, noWait};
};
} // namespace

class TestServicesControllers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesRunOneAfterAnotherWithOneChangeEach() {
        World world;
        world.api.holdWrites = true;
        // Neither call is awaited; holdWrites keeps the first write pending, so the second has to
        // queue behind it.
        world.services.setEnabled(1, false);
        world.services.setEnabled(2, false);
        // Both queued, both busy; only the first was sent, and nothing
        // changed before the service answered.
        QVERIFY(world.services.isBusy(1) && world.services.isBusy(2));
        QCOMPARE(world.api.serviceWrites.size(), 1);
        QVERIFY(world.enabled(1));
        // Each release lets one held write answer; only then is the next queued write sent, which
        // is why the count reaches 2 after the first release.
        world.api.release();
        QTRY_COMPARE(world.api.serviceWrites.size(), 2);
        QVERIFY(!world.enabled(1));
        // Service 1 changes only after its own reply, and its busy flag clears while service 2 is
        // still waiting.
        QVERIFY(!world.services.isBusy(1) && world.services.isBusy(2));
        world.api.release();
        QTRY_VERIFY(!world.services.isBusy(2));
        QVERIFY(!world.enabled(2));
        // Each write is a one-element array holding an object with service_id and enabled.
        QCOMPARE(world.api.serviceWrites.at(0),
                 QJsonArray{QJsonObject(
                     {{QStringLiteral("service_id"), 1}, {QStringLiteral("enabled"), false}})});
        QCOMPARE(world.api.serviceWrites.at(1).size(), 1);
    }

    void failedWriteKeepsTheConfirmedProfileAndTheQueueGoesOn() {
        World world;
        QSignalSpy failures(&world.services, &ServicesController::writeFailed);
        // failWrites = 1 fails only the first write, so the node change queued after it still goes
        // through.
        world.api.failWrites = 1;
        const ProfileState before = *world.services.state().data();
        world.services.setEnabled(1, false);
        world.services.setNode(2, QVariant(qint64(1)));
        QTRY_COMPARE(failures.size(), 1);
        // The first argument of writeFailed is the message text for the failed write.
        QCOMPARE(failures.at(0).at(0).toString(), QStringLiteral("سقف پلن شما پر شده است."));
        QTRY_VERIFY(!world.services.isBusy(2));
        QVERIFY(world.enabled(1));
        // allServices().at(1) is service 2 by load order; its node is now 1 from the write that
        // went through.
        QCOMPARE(world.services.state().data()->allServices().at(1).proxyNodeId(), 1);
        // The profile did change, through the second write, while service 1 kept its confirmed
        // enabled state.
        QVERIFY(before != *world.services.state().data());
        // The awaitable form passes the failure to the caller.
        world.api.failWrites = 1;
        // The awaited form throws an ApiException, and the status the fake's failure carries is
        // expected to be 409.
        QCOMPARE(test::failureOf<ApiException>(world.services.applyEnabled(3, true)).statusCode,
                 409);
    }

    void nodeChoiceSendsClearNodeForTheDefaultRoute() {
        World world;
        // A node id is sent as proxy_node_id; std::nullopt is sent as clear_node true, with no
        // proxy_node_id at all.
        test::await(world.services.applyNode(2, 1));
        test::await(world.services.applyNode(2, std::nullopt));
        QCOMPARE(
            world.api.serviceWrites.at(0).at(0).toObject().value(QStringLiteral("proxy_node_id")),
            QJsonValue(1));
        const QJsonObject cleared = world.api.serviceWrites.at(1).at(0).toObject();
        QCOMPARE(cleared.value(QStringLiteral("clear_node")), QJsonValue(true));
        QVERIFY(!cleared.contains(QStringLiteral("proxy_node_id")));
        QVERIFY(!world.services.state().data()->allServices().at(1).proxyNodeId());
    }

    void refreshRequestedBeforeAnAppliedWriteIsDropped() {
        World world;
        // holdReads keeps this refresh's read pending while the write below is awaited to
        // completion.
        world.api.holdReads = true;
        world.services.refresh();
        // The read is under way with the old profile; a write then lands.
        world.api.holdReads = false;
        test::await(world.services.applyEnabled(1, false));
        QVERIFY(!world.enabled(1));
        // The stale read answers with what it read before the write.
        world.api.profileJson = FakeServicesRepository::profile(
            {FakeServicesRepository::service(1, QStringLiteral("یک"), true)}, QJsonValue(), true);
        world.api.release();
        QTRY_VERIFY(!world.services.state().isLoading());
        QVERIFY(!world.enabled(1));
        // A refresh asked after the write is taken.
        world.services.refresh();
        QTRY_VERIFY(!world.services.state().isLoading());
        QVERIFY(world.enabled(1));
    }

    void failedRefreshKeepsTheProfileBesideTheFailure() {
        World world;
        // A string profile_id makes the reply unreadable, so the refresh fails while the earlier
        // profile stays held.
        world.api.profileJson.insert(QStringLiteral("profile_id"), QStringLiteral("broken"));
        world.services.refresh();
        QTRY_VERIFY(world.services.state().failure().has_value());
        QVERIFY(world.services.state().data().has_value());
    }

    void filterSwitchesBeforeTheFirstReplyBothStay() {
        World world;
        world.api.holdWrites = true;
        // Both switches are queued before any reply; each category set is worked out when its
        // write runs, not when it is queued.
        world.filters.setCategory(QStringLiteral("b"), true);
        world.filters.setCategory(QStringLiteral("c"), true);
        QVERIFY(world.filters.isBusy(QStringLiteral("b")) &&
                world.filters.isBusy(QStringLiteral("c")));
        world.api.release();
        QTRY_COMPARE(world.api.filterWrites.size(), 2);
        world.api.release();
        QTRY_VERIFY(!world.filters.isBusy(QStringLiteral("c")));
        // a stays from the loaded state: the first write sends a and b, the second a, b and c; had
        // the second set been taken when queued, b would be missing from it.
        QCOMPARE(world.api.filterWrites.at(0).value(QStringLiteral("categories")),
                 QJsonArray({QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(world.api.filterWrites.at(1).value(QStringLiteral("categories")),
                 QJsonArray({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        QCOMPARE(world.filters.state().data()->enabledCategories(),
                 (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    }

    void safeSearchSendsOnlySafeSearch() {
        World world;
        test::await(world.filters.applySafeSearch(true));
        // The safe-search write holds only that key, with no categories beside it.
        QCOMPARE(world.api.filterWrites.at(0),
                 QJsonObject({{QStringLiteral("safe_search"), true}}));
        QVERIFY(world.filters.state().data()->safeSearch());
    }

    void signingOutForgetsEverything() {
        World world;
        world.api.holdWrites = true;
        // The write is left held while the session is forgotten.
        world.services.setEnabled(1, false);
        test::await(world.session.forget());
        QVERIFY(!world.services.state().data());
        QVERIFY(!world.filters.state().data());
        // Sign-out clears both profiles and the busy flags even with a write still outstanding.
        QVERIFY(!world.services.isBusy(1));
        world.api.release();
        // qWait gives the released write time to finish; its reply must not bring the profile
        // back.
        QTest::qWait(10);
        QVERIFY(!world.services.state().data());
    }
};

QTEST_GUILESS_MAIN(TestServicesControllers)
#include "tst_services_controllers.moc"
