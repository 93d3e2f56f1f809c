// KitTimer on KitClock: fires after its interval on real time, and on a
// frozen clock exactly when advance() reaches its deadline.
#include "ui/kit/feedback/kit_clock.h"

#include <QSignalSpy>
#include <QtTest>

using namespace pelmora;

class TstKitClock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The 30 ms interval runs on the real clock, and the 2000 ms wait only leaves slack. The timer
    // reports not running once it has fired, so it fires once per restart().
    void firesOnRealTime() {
        KitTimer timer;
        timer.setInterval(30);
        QSignalSpy fired(&timer, &KitTimer::triggered);
        timer.restart();
        QVERIFY(timer.isRunning());
        QVERIFY(fired.wait(2000));
        QVERIFY(!timer.isRunning());
    }

    void frozenClockFiresAtTheDeadline_data() {
        QTest::addColumn<int>("interval");
        QTest::newRow("3 s") << 3000;
        QTest::newRow("6 s") << 6000;
    }
    // On a frozen clock the timer fires inside advance() itself. The count is checked straight
    // after advance(1) without processing events. For 3000 ms, nothing fires at 2999 ms and one
    // signal fires at 3000 ms. Advancing a further full interval adds none.
    void frozenClockFiresAtTheDeadline() {
        QFETCH(int, interval);
        // Each test that freezes this shared clock calls thaw() at its end, so the tests after it
        // run on real time.
        KitClock& clock = KitClock::of(nullptr);
        clock.freeze();
        KitTimer timer;
        timer.setInterval(interval);
        QSignalSpy fired(&timer, &KitTimer::triggered);
        timer.restart();
        clock.advance(interval - 1);
        QCoreApplication::processEvents();
        QCOMPARE(fired.size(), 0);
        clock.advance(1);
        QCOMPARE(fired.size(), 1);
        clock.advance(interval);
        QCOMPARE(fired.size(), 1);
        clock.thaw();
    }

    void restartAndStop() {
        KitClock& clock = KitClock::of(nullptr);
        clock.freeze();
        KitTimer timer;
        timer.setInterval(100);
        QSignalSpy fired(&timer, &KitTimer::triggered);
        timer.restart();
        clock.advance(80);
        // At 80 ms the deadline moves to 180 ms, so reaching 160 ms fires nothing. Without the
        // restart, the timer would have fired at 100 ms.
        timer.restart(); // a new deadline 100 ms from now
        clock.advance(80);
        QCOMPARE(fired.size(), 0);
        timer.stop();
        clock.advance(1000);
        QCOMPARE(fired.size(), 0);
        clock.thaw();
    }

    // 4980 ms of the 5000 ms pass frozen, so after thaw() only about 20 ms of real time remain. If
    // thaw() restarted the full interval, the 2000 ms wait would time out.
    void thawedTimerKeepsItsRemainingTime() {
        KitClock& clock = KitClock::of(nullptr);
        clock.freeze();
        KitTimer timer;
        timer.setInterval(5000);
        QSignalSpy fired(&timer, &KitTimer::triggered);
        timer.restart();
        clock.advance(4980);
        clock.thaw();
        QVERIFY(fired.wait(2000));
    }
};

QTEST_GUILESS_MAIN(TstKitClock)
#include "tst_kit_clock.moc"
