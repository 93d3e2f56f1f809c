// The clocks of the connection visuals, stepped by hand: which run in which
// phase with and without reduced motion, the pulse's run-out, the settles
// and the identity icon's last turn.
#include "features/connection/visuals/connection_clocks.h"

#include <QtTest>

using namespace pelmora;

Q_DECLARE_METATYPE(pelmora::ConnectionPhase)

class TstConnectionClocks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Which clocks move once the settle is over: the pulse in the working
    // phases always and when connected unless still, the breath at rest
    // unless still, nothing else. A still drawing needs no ticks at all.
    void dialClockControl_data() {
        QTest::addColumn<ConnectionPhase>("phase");
        QTest::addColumn<bool>("still");
        QTest::addColumn<bool>("pulse");
        QTest::addColumn<bool>("breath");
        using P = ConnectionPhase;
        QTest::newRow("off") << P::off << false << false << true;
        QTest::newRow("off, still") << P::off << true << false << false;
        QTest::newRow("failed") << P::failed << false << false << true;
        QTest::newRow("failed, still") << P::failed << true << false << false;
        QTest::newRow("connected") << P::connected << false << true << false;
        QTest::newRow("connected, still") << P::connected << true << false << false;
        QTest::newRow("enrolling, still") << P::enrolling << true << true << false;
        QTest::newRow("awaiting permission") << P::awaitingPermission << false << true << false;
        QTest::newRow("starting, still") << P::starting << true << true << false;
        QTest::newRow("stopping") << P::stopping << false << true << false;
    }
    void dialClockControl() {
        QFETCH(ConnectionPhase, phase);
        QFETCH(bool, still);
        QFETCH(bool, pulse);
        QFETCH(bool, breath);
        // From another phase, so the change runs its settle and the pulse
        // (if it stops) its run-out first.
        const ConnectionPhase before = phase == ConnectionPhase::connected
                                           ? ConnectionPhase::starting
                                           : ConnectionPhase::connected;
        DialClocks clocks(0, before, still);
        clocks.setPhase(phase, 1000);
        const qint64 later = 1000 + DialClocks::kSettleMs + PulseClock::kRunOutMs;
        const DialClocks::Values a = clocks.valuesAt(later);
        const DialClocks::Values b = clocks.valuesAt(later + 700);
        QCOMPARE(a.settle, 1.0);
        QCOMPARE(a.pulse != b.pulse, pulse);
        QCOMPARE(a.breathe != b.breathe, breath);
        QCOMPARE(clocks.movingAt(later), pulse || breath);
        if (!pulse)
            QCOMPARE(b.pulse, 0.0);
        if (!breath)
            QCOMPARE(b.breathe, 0.0);
    }

    // Told to stop, the pulse runs on to the end of its cycle within 200 ms,
    // always forwards, then rests at 0 and stops ticking.
    void pulseRunsOutThenRests_data() {
        QTest::addColumn<qint64>("ranFor");
        QTest::newRow("early in the cycle") << qint64(300);
        QTest::newRow("half-way") << qint64(1400);
        QTest::newRow("near the end") << qint64(2700);
        QTest::newRow("second cycle") << qint64(2800 + 700);
    }
    void pulseRunsOutThenRests() {
        QFETCH(qint64, ranFor);
        PulseClock pulse;
        pulse.start(0);
        const qreal at = pulse.valueAt(ranFor);
        pulse.stop(ranFor);
        qreal last = at;
        for (qint64 t = ranFor; t < ranFor + PulseClock::kRunOutMs; t += 20) {
            const qreal v = pulse.valueAt(t);
            QVERIFY2(v >= last && v < 1, qPrintable(QStringLiteral("%1 at %2").arg(v).arg(t)));
            QVERIFY(pulse.movingAt(t));
            last = v;
        }
        QVERIFY(pulse.valueAt(ranFor + 190) > at + (1 - at) * 0.9);
        QCOMPARE(pulse.valueAt(ranFor + PulseClock::kRunOutMs), 0.0);
        QVERIFY(!pulse.movingAt(ranFor + PulseClock::kRunOutMs));
        QCOMPARE(pulse.valueAt(ranFor + 5000), 0.0);
    }

    // Started again during its run-out the pulse loops on from where it
    // stands; started from rest it begins at 0.
    void pulseRestartsWithoutAJump() {
        PulseClock pulse;
        pulse.start(0);
        pulse.stop(1400);
        const qreal shown = pulse.valueAt(1450);
        pulse.start(1450);
        QVERIFY(qAbs(pulse.valueAt(1450) - shown) < 0.001);
        QVERIFY(pulse.valueAt(1450 + 280) > shown);

        pulse.stop(2000);
        pulse.start(2000 + PulseClock::kRunOutMs + 1);
        QCOMPARE(pulse.valueAt(2000 + PulseClock::kRunOutMs + 1), 0.0);
    }

    // The settle runs 320 ms on a change of phase, at once when still; the
    // press takes 120 ms each way and nothing when still.
    void settleAndPress_data() {
        QTest::addColumn<bool>("still");
        QTest::addColumn<qreal>("settleHalfWay");
        QTest::addColumn<qreal>("pressHalfWay");
        QTest::newRow("moving") << false << 0.5 << 0.5;
        QTest::newRow("still") << true << 1.0 << 0.0;
    }
    void settleAndPress() {
        QFETCH(bool, still);
        DialClocks clocks(0, ConnectionPhase::off, still);
        clocks.setPhase(ConnectionPhase::failed, 1000);
        clocks.setPressed(true, 1000);
        QTEST(clocks.valuesAt(1000 + DialClocks::kSettleMs / 2).settle, "settleHalfWay");
        QTEST(clocks.valuesAt(1000 + DialClocks::kPressMs / 2).press, "pressHalfWay");
        QCOMPARE(clocks.valuesAt(1000 + DialClocks::kSettleMs).settle, 1.0);
        QCOMPARE(clocks.valuesAt(1000 + DialClocks::kPressMs).press, still ? 0.0 : 1.0);
        clocks.setPressed(false, 2000);
        QCOMPARE(clocks.valuesAt(2000 + DialClocks::kPressMs).press, 0.0);
    }

    // The backdrop drifts only while connected and not still, keeps its
    // place when the drift stops, and settles 520 ms after a change.
    void backdropDrift_data() {
        QTest::addColumn<ConnectionPhase>("phase");
        QTest::addColumn<bool>("still");
        QTest::addColumn<bool>("drifts");
        QTest::newRow("connected") << ConnectionPhase::connected << false << true;
        QTest::newRow("connected, still") << ConnectionPhase::connected << true << false;
        QTest::newRow("starting") << ConnectionPhase::starting << false << false;
        QTest::newRow("off") << ConnectionPhase::off << false << false;
    }
    void backdropDrift() {
        QFETCH(ConnectionPhase, phase);
        QFETCH(bool, still);
        QFETCH(bool, drifts);
        BackdropClocks clocks(0, ConnectionPhase::failed, still);
        clocks.setPhase(phase, 1000);
        QCOMPARE(clocks.valuesAt(1000 + BackdropClocks::kSettleMs / 2).settle, still ? 1.0 : 0.5);
        const qint64 settled = 1000 + BackdropClocks::kSettleMs;
        QCOMPARE(clocks.valuesAt(settled).drift != clocks.valuesAt(settled + 7000).drift, drifts);
        QCOMPARE(clocks.movingAt(settled), drifts);
    }

    void backdropDriftKeepsItsPlaceWhenItStops() {
        BackdropClocks clocks(0, ConnectionPhase::connected, false);
        const qreal there = clocks.valuesAt(7000).drift;
        QVERIFY(qAbs(there - 0.25) < 0.002);
        clocks.setPhase(ConnectionPhase::stopping, 7000);
        QCOMPARE(clocks.valuesAt(9000).drift, there);
    }

    // The identity icon finishes its turn with an ease-in, in the time the
    // rest of the turn takes at full speed, then rests upright; still, it
    // rests at once.
    void turnFinishes_data() {
        QTest::addColumn<qint64>("turnedFor");
        QTest::addColumn<bool>("still");
        QTest::addColumn<qint64>("finishMs");
        QTest::newRow("a quarter turn") << qint64(350) << false << qint64(1050);
        QTest::newRow("three quarters") << qint64(1050) << false << qint64(350);
        QTest::newRow("a turn and a half") << qint64(2100) << false << qint64(700);
        QTest::newRow("still") << qint64(350) << true << qint64(0);
    }
    void turnFinishes() {
        QFETCH(qint64, turnedFor);
        QFETCH(bool, still);
        QFETCH(qint64, finishMs);
        TurnClock turn;
        turn.setStill(still);
        turn.setTurning(true, 0);
        const qreal at = turn.valueAt(turnedFor);
        turn.setTurning(false, turnedFor);
        if (finishMs > 0) {
            const qreal half = turn.valueAt(turnedFor + finishMs / 2);
            // Ease-in: less than half the remaining way at half the time.
            QVERIFY(half > at && half < at + (1 - at) / 2);
            QVERIFY(turn.movingAt(turnedFor + finishMs - 1));
        }
        QCOMPARE(turn.valueAt(turnedFor + finishMs), 0.0);
        QVERIFY(!turn.movingAt(turnedFor + finishMs));
    }
};

QTEST_GUILESS_MAIN(TstConnectionClocks)
#include "tst_connection_clocks.moc"
