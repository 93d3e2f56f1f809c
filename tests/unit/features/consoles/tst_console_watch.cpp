// The consoles screen's watch over the fake console and identity APIs:
// no check is ever sent behind carrier-grade NAT or before the network's
// status is known; polling only while the program is in front, and a check
// on return; one check at a time; a failed check keeps the last result;
// closing drops late results and stops polling; the shared set-up keeps
// the old one while a reload runs and beside its failure; the chosen device
// survives a new set-up only while it is in it.
#include "core/lifecycle/app_foreground.h"
#include "features/consoles/console_setup_controller.h"
#include "features/consoles/console_watch.h"
#include "features/identity/ip_registrar.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_console_repository.h"
#include "tests/support/fakes/fake_identity_repository.h"
#include "tests/support/json_text.h"
#include "tests/support/recording_clipboard.h"

#include <QtTest>

using namespace pelmora;
using test::FakeConsoleRepository;
using test::FakeIdentityRepository;
using test::jsonObject;

namespace {

/// Polling every 20 ms instead of every 5 s.
TimerFactory fastTimers() {
    return [](std::chrono::milliseconds) {
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(20);
        return timer;
    };
}

RetrySleeper noSleep() {
    return [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
}

QJsonObject setupWith(const QByteArray& devices) {
    return jsonObject("{'primary_dns':'198.51.100.53','devices':" + devices + "}");
}

const QByteArray kTwoDevices = "[{'id':'ps5','name':'PS5'},{'id':'tv','name':'TV'}]";

struct World {
    World() {
        api.setupJson = setupWith(kTwoDevices);
        api.checkJson = jsonObject("{'state':'serving','queries':3,'served':3}");
    }
    /// The registrar holds a status (the fake's, unless `status` is given).
    void knowStatus(const QByteArray& status = {}) {
        if (!status.isEmpty())
            identity.statuses = {jsonObject(status)};
        registrar.refreshStatus();
        QTRY_VERIFY(registrar.state().status().has_value());
    }
    void settle() { QTRY_VERIFY(!watch.checking()); }

    FakeIdentityRepository identity;
    IpRegistrar registrar{identity, [] { return false; }};
    FakeConsoleRepository api;
    ConsoleSetupController setup{api, noSleep()};
    AppForeground foreground{true};
    test::RecordingClipboard clipboard;
    ConsoleWatch watch{api, setup, registrar, foreground, clipboard, fastTimers()};
};

} // namespace

class ConsoleWatchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void behindCarrierGradeNatNoCheckIsEverSent() {
        World w;
        w.knowStatus("{'current_ip':'100.64.1.2','current_ip_blocked':true,"
                     "'current_ip_block_reason':'cgnat'}");
        w.watch.opened();
        QCOMPARE(w.watch.network(), ConsoleNetwork::behindCgnat);
        QTest::qWait(120); // several turns of the poll
        QVERIFY(!w.watch.checkNow());
        w.foreground.setInFront(false);
        w.foreground.setInFront(true);
        QTest::qWait(40);
        QCOMPARE(w.api.checkCalls, 0);
        QVERIFY(!w.watch.lastCheck());
    }

    void noCheckBeforeTheStatusIsKnown() {
        World w;
        w.watch.opened();
        QTest::qWait(60);
        QCOMPARE(w.api.checkCalls, 0);
        QVERIFY(!w.watch.checkNow());
        QCOMPARE(w.watch.network(), ConsoleNetwork::unknown);
        // The status arrives: the check that waited runs at once.
        w.foreground.setInFront(false); // no poll may be the one that sends it
        w.knowStatus();
        QCOMPARE(w.api.checkCalls, 1);
        w.settle();
        QCOMPARE(w.watch.lastCheck()->state(), ConsoleCheckState::serving);
    }

    void pollsWhileInFrontAndChecksOnReturn() {
        World w;
        w.knowStatus();
        w.watch.opened();
        QTRY_VERIFY(w.api.checkCalls >= 3);
        w.foreground.setInFront(false);
        w.settle();
        const int before = w.api.checkCalls;
        QTest::qWait(120);
        QCOMPARE(w.api.checkCalls, before);
        w.foreground.setInFront(true);
        QCOMPARE(w.api.checkCalls, before + 1); // at once, not at the next poll
    }

    void oneCheckAtATime() {
        World w;
        w.knowStatus();
        w.api.holdChecks = true;
        w.watch.opened();
        QCOMPARE(w.api.checkCalls, 1);
        QVERIFY(w.watch.checking());
        QVERIFY(!w.watch.checkNow());
        QTest::qWait(80); // polls meanwhile send nothing either
        QCOMPARE(w.api.checkCalls, 1);
        w.api.holdChecks = false;
        w.api.release();
        QTRY_VERIFY(w.watch.lastCheck());
    }

    void aFailedCheckKeepsTheLastResult() {
        World w;
        w.knowStatus();
        w.foreground.setInFront(false); // only the checks asked for here
        w.api.failChecks = 1;
        w.watch.opened();
        w.settle();
        QVERIFY(w.watch.checkFailed());
        QVERIFY(!w.watch.lastCheck());

        QVERIFY(w.watch.checkNow());
        w.settle();
        QVERIFY(!w.watch.checkFailed());
        QCOMPARE(w.watch.lastCheck()->queries(), 3);

        w.api.failChecks = 1;
        w.api.checkJson = jsonObject("{'state':'silent'}");
        QVERIFY(w.watch.checkNow());
        w.settle();
        QVERIFY(w.watch.checkFailed());
        QCOMPARE(w.watch.lastCheck()->state(), ConsoleCheckState::serving);
    }

    void closingDropsLateResultsAndStopsPolling() {
        World w;
        w.knowStatus();
        w.api.holdChecks = true;
        w.watch.opened();
        w.watch.select(QStringLiteral("tv"));
        w.watch.closed();
        w.api.release();
        QTest::qWait(80);
        QCOMPARE(w.api.checkCalls, 1);
        QVERIFY(!w.watch.lastCheck());
        QVERIFY(!w.watch.checking());
        // Opening again starts afresh: nothing chosen, a check at once.
        w.api.holdChecks = false;
        w.watch.opened();
        QCOMPARE(w.api.checkCalls, 2);
        QCOMPARE(w.watch.qmlPage().value<ConsoleSetupPage>().stepsTitle(),
                 QStringLiteral("مسیر منو در PS5"));
    }

    void aSetupReloadKeepsTheOldOneUntilTheNewArrives() {
        World w;
        test::await(w.setup.load());
        QCOMPARE(w.setup.state().data()->devices().size(), 2);

        w.api.setupJson = setupWith("[{'id':'tv','name':'TV'}]");
        w.api.holdSetups = true;
        w.setup.reload();
        QVERIFY(w.setup.state().isLoading());
        QCOMPARE(w.setup.state().data()->devices().size(), 2);
        w.api.release();
        QTRY_VERIFY(!w.setup.state().isLoading());
        QCOMPARE(w.setup.state().data()->devices().size(), 1);

        // A reload that fails after every retry keeps it beside the failure.
        w.api.holdSetups = false;
        w.api.failSetups = 10;
        test::await(w.setup.load());
        QCOMPARE(w.api.setupCalls, 2 + 4); // the first try and three retries
        QVERIFY(w.setup.state().failure());
        QCOMPARE(w.setup.state().data()->devices().size(), 1);
    }

    void aFailedFirstLoadIsRetried() {
        World w;
        w.api.failSetups = 2;
        test::await(w.setup.load());
        QCOMPARE(w.api.setupCalls, 3);
        QVERIFY(w.setup.state().data());
    }

    void theChoiceSurvivesOnlyWhileItsDeviceIsThere() {
        World w;
        test::await(w.setup.load());
        w.watch.opened();
        w.watch.select(QStringLiteral("tv"));
        const auto title = [&] { return w.watch.qmlPage().value<ConsoleSetupPage>().stepsTitle(); };
        QCOMPARE(title(), QStringLiteral("مسیر منو در TV"));
        test::await(w.setup.load());
        QCOMPARE(title(), QStringLiteral("مسیر منو در TV"));

        w.api.setupJson = setupWith("[{'id':'ps5','name':'PS5'}]");
        test::await(w.setup.load());
        QCOMPARE(title(), QStringLiteral("مسیر منو در PS5"));
        // The TV coming back later is not chosen again by itself.
        w.api.setupJson = setupWith(kTwoDevices);
        test::await(w.setup.load());
        QCOMPARE(title(), QStringLiteral("مسیر منو در PS5"));
    }

    void copyPutsTheAddressOnTheClipboard() {
        World w;
        w.watch.copy(QStringLiteral("198.51.100.53"));
        QCOMPARE(w.clipboard.copied, QStringLiteral("198.51.100.53"));
    }
};

QTEST_GUILESS_MAIN(ConsoleWatchTest)
#include "tst_console_watch.moc"
