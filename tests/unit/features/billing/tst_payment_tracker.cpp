// The payment tracker over the fake billing API, on a clock the test moves
// and timers a hundred times faster: it closes 900 ms after a final status,
// keeps polling through failed reads, stops after twenty minutes until
// asked to check again, and takes nothing read after a final status.
#include "core/lifecycle/app_foreground.h"
#include "features/billing/payment_tracker.h"
#include "tests/support/fakes/fake_billing_repository.h"
#include "tests/support/json_text.h"
#include "tests/support/scaled_timers.h"

#include <QSignalSpy>
#include <QtTest>

using namespace pelmora;
using test::FakeBillingRepository;

namespace {
QJsonObject status(const char* name, bool settled = false) {
    return QJsonObject{{QStringLiteral("payment_id"), 7},
                       {QStringLiteral("status"), QString::fromLatin1(name)},
                       {QStringLiteral("settled"), settled}};
}

/// The fake API, the foreground, a clock at `now` and a tracker of
/// payment 7 on timers a hundred times faster.
struct World {
    FakeBillingRepository api;
    AppForeground foreground;
    qint64 now = 1000;
    PaymentTracker tracker{api, foreground, 7, test::scaledTimers(100), [this] { return now; }};
};

constexpr qint64 kMinute = 60 * 1000;
} // namespace

class TestPaymentTracker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void finalStatusesCloseAfterTheDelay_data() {
        QTest::addColumn<QJsonObject>("final");
        QTest::addColumn<bool>("failed");
        QTest::newRow("settled") << status("finished", true) << false;
        QTest::newRow("failed") << status("failed") << true;
        QTest::newRow("expired") << status("expired") << true;
    }
    void finalStatusesCloseAfterTheDelay() {
        QFETCH(QJsonObject, final);
        QFETCH(bool, failed);
        World world;
        QSignalSpy closed(&world.tracker, &PaymentTracker::closed);
        world.api.statusReplies = {status("waiting"), final};
        world.tracker.start();
        QCOMPARE(world.api.statusReads, 1);
        QTRY_COMPARE(closed.size(), 1);
        QVERIFY(world.tracker.last()->isFinal());
        QCOMPARE(world.tracker.last()->failed(), failed);
        const int reads = world.api.statusReads;
        QTest::qWait(100);
        QCOMPARE(world.api.statusReads, reads); // no polling after the end
    }

    void failedReadsKeepPollingWithTheNote() {
        World world;
        world.api.failStatusReads = 2;
        world.api.statusReplies = {status("waiting")};
        world.tracker.start();
        QTRY_VERIFY(world.tracker.note().has_value());
        QCOMPARE(*world.tracker.note(),
                 QStringLiteral(
                     "وضعیت خوانده نشد؛ دوباره تلاش می‌شود."));
        QTRY_VERIFY(world.tracker.last().has_value());
        QVERIFY(!world.tracker.note());
        QVERIFY(!world.tracker.isClosed());
    }

    void twentyMinutesThenStopsUntilAskedAgain() {
        World world;
        world.api.statusReplies = {status("waiting")};
        world.tracker.start();
        // 19:59 after the start: still read.
        world.now += 20 * kMinute - 1000;
        const int before = world.api.statusReads;
        Q_EMIT world.foreground.returned();
        QCOMPARE(world.api.statusReads, before + 1);
        QVERIFY(!world.tracker.stopped());
        // The first check past twenty minutes stops.
        world.now += 2000;
        QTRY_VERIFY(world.tracker.stopped());
        const int stoppedAt = world.api.statusReads;
        QTest::qWait(100);
        Q_EMIT world.foreground.returned();
        QCOMPARE(world.api.statusReads, stoppedAt);
        // Checking again starts the twenty minutes anew, at once.
        world.tracker.recheck();
        QVERIFY(!world.tracker.stopped());
        QCOMPARE(world.api.statusReads, stoppedAt + 1);
        world.tracker.close();
    }

    void nothingReadAfterAFinalStatusIsTaken() {
        World world;
        world.api.holdStatus = true;
        world.api.statusReplies = {status("finished", true), status("waiting")};
        world.tracker.start();
        Q_EMIT world.foreground.returned(); // a second check overlaps the first
        QCOMPARE(world.api.statusReads, 2);
        world.api.release();
        QTRY_VERIFY(world.tracker.last().has_value());
        QTest::qWait(20);
        QVERIFY(world.tracker.last()->settled);
    }

    void closingStopsEverything() {
        World world;
        QSignalSpy closed(&world.tracker, &PaymentTracker::closed);
        world.api.holdStatus = true;
        world.api.statusReplies = {status("finished", true)};
        world.tracker.start();
        world.tracker.close();
        QCOMPARE(closed.size(), 1);
        world.api.release();
        QTest::qWait(100);
        QVERIFY(!world.tracker.last());
        QCOMPARE(world.api.statusReads, 1);
        QCOMPARE(closed.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestPaymentTracker)
#include "tst_payment_tracker.moc"
