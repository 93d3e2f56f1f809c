// The connect button's drawing as a value: what each phase draws, what
// reduced motion keeps still and what it keeps moving, the blend between
// phases, and the resting ring's light.
#include "features/connection/visuals/dial_drawing.h"
#include "features/connection/visuals/visual_curves.h"
#include "features/connection/visuals/visual_timelines.h"

#include <QtTest>
#include <cmath>
#include <numbers>

using namespace pelmora;

namespace {

constexpr qreal kSize = 208;
constexpr qreal kPi = std::numbers::pi;

DialDrawing draw(ConnectionPhase phase, bool still, qreal pulse, qreal breathe, bool dark = true) {
    DialInputs in = DialInputs::settledIn(phase, VisualPalette{});
    in.still = still;
    in.pulse = pulse;
    in.breathe = breathe;
    in.dark = dark;
    return drawDial(in, kSize);
}

/// The distance between two angles, 0…π.
qreal angleBetween(qreal a, qreal b) {
    const qreal d = std::fmod(std::abs(a - b), 2 * kPi);
    return std::min(d, 2 * kPi - d);
}

/// The colour in the middle of the disc's gradient: the phase colour.
QColor discColour(const DialDrawing& d) {
    return d.disc.stops.at(1).colour;
}

} // namespace

Q_DECLARE_METATYPE(pelmora::ConnectionPhase)
Q_DECLARE_METATYPE(pelmora::DialGlyph)

class TstDialDrawing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void whatEachPhaseDraws_data() {
        QTest::addColumn<ConnectionPhase>("phase");
        QTest::addColumn<bool>("still");
        QTest::addColumn<bool>("ring");
        QTest::addColumn<bool>("ripples");
        QTest::addColumn<bool>("dial");
        QTest::addColumn<DialGlyph>("glyph");
        using P = ConnectionPhase;
        QTest::newRow("off") << P::off << false << true << false << false << DialGlyph::power;
        QTest::newRow("failed") << P::failed << false << true << false << false
                                << DialGlyph::exclamation;
        QTest::newRow("connected")
            << P::connected << false << false << true << false << DialGlyph::shield;
        QTest::newRow("connected, still")
            << P::connected << true << false << false << false << DialGlyph::shield;
        QTest::newRow("enrolling")
            << P::enrolling << false << false << true << true << DialGlyph::power;
        QTest::newRow("awaiting permission")
            << P::awaitingPermission << false << false << true << true << DialGlyph::power;
        QTest::newRow("starting, still")
            << P::starting << true << false << false << true << DialGlyph::power;
        QTest::newRow("stopping") << P::stopping << false << false << true << true
                                  << DialGlyph::power;
    }
    void whatEachPhaseDraws() {
        QFETCH(ConnectionPhase, phase);
        QFETCH(bool, still);
        const DialDrawing d = draw(phase, still, 0.3, 0.4);
        QTEST(d.ring.has_value(), "ring");
        QTEST(!d.ripples.isEmpty(), "ripples");
        QTEST(d.dial.has_value(), "dial");
        QTEST(d.glyph, "glyph");
        const VisualPalette palette;
        QCOMPARE(d.glyphColour,
                 phase == ConnectionPhase::connected ? palette.onAccent : palette.ink);
        QCOMPARE(d.glyphSize, 0.24 * kSize);
    }

    // Under reduced motion a resting button neither breathes nor turns its
    // ring: any clock value draws the frame of a still breath.
    void stillRestingRingIgnoresTheClocks_data() {
        QTest::addColumn<ConnectionPhase>("phase");
        QTest::addColumn<qreal>("pulse");
        QTest::addColumn<qreal>("breathe");
        QTest::newRow("off, mid-breath") << ConnectionPhase::off << 0.0 << 0.5;
        QTest::newRow("off, late pulse") << ConnectionPhase::off << 0.9 << 0.2;
        QTest::newRow("failed, quarter breath") << ConnectionPhase::failed << 0.4 << 0.25;
    }
    void stillRestingRingIgnoresTheClocks() {
        QFETCH(ConnectionPhase, phase);
        QFETCH(qreal, pulse);
        QFETCH(qreal, breathe);
        const DialDrawing moved = draw(phase, true, pulse, breathe);
        QCOMPARE(moved, draw(phase, true, 0, 0));
        QCOMPARE(moved.ring->width, 10.0);
        QCOMPARE(moved.ring->radius, 1.4 * moved.radius);
        // Moving, the same inputs breathe.
        QVERIFY(draw(phase, false, pulse, breathe) != moved);
    }

    // Under reduced motion the working phases keep the dial turning with
    // the pulse: it says that work is under way.
    void stillWorkingDialTurnsWithThePulse_data() {
        QTest::addColumn<qreal>("pulse");
        QTest::addColumn<qreal>("start");
        QTest::newRow("top") << 0.0 << -kPi / 2;
        QTest::newRow("right") << 0.25 << 0.0;
        QTest::newRow("bottom") << 0.5 << kPi / 2;
        QTest::newRow("left") << 0.75 << kPi;
    }
    void stillWorkingDialTurnsWithThePulse() {
        QFETCH(qreal, pulse);
        const DialDrawing d = draw(ConnectionPhase::starting, true, pulse, 0);
        QVERIFY(d.dial.has_value());
        QTEST(d.dial->start, "start");
        QCOMPARE(d.dial->sweep, 0.42 * kPi);
        QCOMPARE(d.dial->radius, 1.24 * d.radius);
        QVERIFY(d.ripples.isEmpty());
    }

    // Connected to stopping: the ripples go on, the dial joins, and the
    // colour runs from the primary to the primary at 65 % over 320 ms on
    // the emphasized curve (far past half-way at 160 ms).
    void connectedToStoppingBlends_data() {
        QTest::addColumn<qint64>("after");
        QTest::addColumn<qreal>("blend");
        QTest::newRow("at the change") << qint64(0) << 0.0;
        QTest::newRow("half the settle") << qint64(160) << visual_curves::emphasized(0.5);
        QTest::newRow("settled") << qint64(320) << 1.0;
        QTest::newRow("later") << qint64(1000) << 1.0;
    }
    void connectedToStoppingBlends() {
        QFETCH(qint64, after);
        QFETCH(qreal, blend);
        const VisualPalette palette;
        DialTimeline timeline(0, ConnectionPhase::connected, false, palette);
        const qint64 change = 1000;
        const DialDrawing before = drawDial(timeline.inputsAt(change - 1), kSize);
        timeline.setPhase(ConnectionPhase::stopping, change);
        const DialDrawing d = drawDial(timeline.inputsAt(change + after), kSize);

        QCOMPARE(before.ripples.size(), 3);
        QVERIFY(!before.dial);
        QCOMPARE(d.ripples.size(), 3);
        QVERIFY(d.dial.has_value());
        const QColor expected =
            visual_curves::mix(lookOf(ConnectionPhase::connected, palette).button,
                               lookOf(ConnectionPhase::stopping, palette).button, blend);
        QCOMPARE(discColour(d), expected);
    }

    void emphasizedCurveRunsAheadAtHalfway() {
        // The emphasized ease-in-out spends most of its change early: at
        // half the time it is well past half the way.
        const qreal half = visual_curves::emphasized(0.5);
        QVERIFY2(half > 0.85 && half < 1, qPrintable(QString::number(half)));
        QCOMPARE(visual_curves::emphasized(0), 0.0);
        QCOMPARE(visual_curves::emphasized(1), 1.0);
    }

    // A phase change in the middle of a settle blends on from the colour
    // shown at that moment, never jumping back.
    void interruptedSettleStartsFromWhatIsShown() {
        DialTimeline timeline(0, ConnectionPhase::off, false, {});
        timeline.setPhase(ConnectionPhase::connected, 1000);
        const QColor shown = discColour(drawDial(timeline.inputsAt(1100), kSize));
        timeline.setPhase(ConnectionPhase::failed, 1100);
        QCOMPARE(discColour(drawDial(timeline.inputsAt(1100), kSize)), shown);
    }

    // Each arc of the resting ring is brightest at the top and dimmest at
    // the bottom, however far the breath has turned the ring.
    void ringArcsBrightestAtTheTop_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<qreal>("breathe");
        QTest::newRow("dark, rest") << true << 0.0;
        QTest::newRow("dark, swelling") << true << 0.3;
        QTest::newRow("light, full") << false << 0.5;
        QTest::newRow("light, ebbing") << false << 0.8;
    }
    void ringArcsBrightestAtTheTop() {
        QFETCH(bool, dark);
        QFETCH(qreal, breathe);
        const DialDrawing d = draw(ConnectionPhase::off, false, 0, breathe, dark);
        QVERIFY(d.ring.has_value());
        QCOMPARE(d.ring->arcs.size(), 36);
        const auto centre = [&](const RingArc& arc) { return arc.start + d.ring->arcSpan / 2; };
        const auto brightest =
            std::max_element(d.ring->arcs.begin(), d.ring->arcs.end(),
                             [](const RingArc& a, const RingArc& b) { return a.alpha < b.alpha; });
        const auto dimmest =
            std::min_element(d.ring->arcs.begin(), d.ring->arcs.end(),
                             [](const RingArc& a, const RingArc& b) { return a.alpha < b.alpha; });
        const qreal spacing = 2 * kPi / 36;
        QVERIFY(angleBetween(centre(*brightest), -kPi / 2) <= spacing / 2 + 1e-9);
        QVERIFY(angleBetween(centre(*dimmest), kPi / 2) <= spacing / 2 + 1e-9);
        // The dimmest arc keeps the floor l; the brightest adds m × (0.7 + 0.3 b).
        QVERIFY(qAbs(dimmest->alpha - (dark ? 0.10 : 0.18)) < 0.01);
    }

    // The press sinks the disc by 4.5 % of r, but not under reduced motion.
    void pressSinksTheDisc_data() {
        QTest::addColumn<bool>("still");
        QTest::addColumn<qreal>("radius");
        QTest::newRow("moving") << false << (1 - 0.045) * 0.32 * kSize;
        QTest::newRow("still") << true << 0.32 * kSize;
    }
    void pressSinksTheDisc() {
        QFETCH(bool, still);
        DialInputs in = DialInputs::settledIn(ConnectionPhase::off, {});
        in.still = still;
        in.press = 1;
        QTEST(drawDial(in, kSize).disc.radius, "radius");
    }
};

QTEST_GUILESS_MAIN(TstDialDrawing)
#include "tst_dial_drawing.moc"
