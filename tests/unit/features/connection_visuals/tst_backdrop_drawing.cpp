// The backdrop as a value: its blobs per phase, the blobs left out when
// they would draw nothing, the drift and its absence under reduced motion.
#include "features/connection/visuals/backdrop_drawing.h"
#include "features/connection/visuals/visual_timelines.h"

#include <QtTest>

using namespace pelmora;

Q_DECLARE_METATYPE(pelmora::ConnectionPhase)

namespace {

const QSizeF kSize(400, 800);

} // namespace

class TstBackdropDrawing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first blob's alpha is 0.2 × the phase's strength; a colour role
    // that is transparent draws no blob at all.
    void blobsPerPhase_data() {
        QTest::addColumn<ConnectionPhase>("phase");
        QTest::addColumn<bool>("transparentInfo");
        QTest::addColumn<int>("blobs");
        QTest::addColumn<qreal>("firstAlpha");
        using P = ConnectionPhase;
        QTest::newRow("connected") << P::connected << false << 3 << 0.2;
        QTest::newRow("failed") << P::failed << false << 3 << 0.2 * 0.7;
        QTest::newRow("off") << P::off << false << 3 << 0.2 * 0.28;
        QTest::newRow("starting") << P::starting << false << 3 << 0.2 * 0.6;
        QTest::newRow("connected, no info colour") << P::connected << true << 2 << 0.2;
    }
    void blobsPerPhase() {
        QFETCH(ConnectionPhase, phase);
        QFETCH(bool, transparentInfo);
        VisualPalette palette;
        if (transparentInfo)
            palette.info = QColor(Qt::transparent);
        const BackdropDrawing d = drawBackdrop(BackdropInputs::settledIn(phase, palette), kSize);
        QTEST(int(d.blobs.size()), "blobs");
        QFETCH(qreal, firstAlpha);
        QVERIFY(qAbs(d.blobs.at(0).stops.at(0).colour.alphaF() - firstAlpha) < 0.003);
        QVERIFY(qAbs(d.blobs.at(0).stops.at(1).colour.alphaF() - 0.35 * firstAlpha) < 0.003);
        QCOMPARE(d.blobs.at(0).stops.at(2).colour.alpha(), 0);
        QCOMPARE(d.blobs.at(0).radius, 0.92 * kSize.width());
    }

    // The drift moves the blobs around their places; under reduced motion
    // they stay at the drift's start whatever the clock says.
    void driftMovesTheBlobsUnlessStill_data() {
        QTest::addColumn<bool>("still");
        QTest::addColumn<qreal>("drift");
        QTest::addColumn<QPointF>("firstCentre");
        QTest::newRow("start") << false << 0.0 << QPointF(200 + 14, 240);
        QTest::newRow("quarter") << false << 0.25 << QPointF(200, 240 + 10);
        QTest::newRow("still at a quarter") << true << 0.25 << QPointF(200 + 14, 240);
    }
    void driftMovesTheBlobsUnlessStill() {
        QFETCH(bool, still);
        QFETCH(qreal, drift);
        BackdropInputs in = BackdropInputs::settledIn(ConnectionPhase::connected, {});
        in.still = still;
        in.drift = drift;
        const QPointF centre = drawBackdrop(in, kSize).blobs.at(0).centre;
        QFETCH(QPointF, firstCentre);
        QVERIFY2(qAbs(centre.x() - firstCentre.x()) < 1e-9 &&
                     qAbs(centre.y() - firstCentre.y()) < 1e-9,
                 qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    }

    // The phase colour and strength blend over 520 ms.
    void phaseChangeBlendsOver520Ms() {
        BackdropTimeline timeline(0, ConnectionPhase::off, false, {});
        timeline.setPhase(ConnectionPhase::connected, 100);
        const auto firstAlpha = [&](qint64 at) {
            return drawBackdrop(timeline.inputsAt(at), kSize)
                .blobs.at(0)
                .stops.at(0)
                .colour.alphaF();
        };
        QVERIFY(qAbs(firstAlpha(100) - 0.2 * 0.28) < 0.003);
        QVERIFY(firstAlpha(360) > 0.2 * 0.28 && firstAlpha(360) < 0.2);
        QVERIFY(qAbs(firstAlpha(620) - 0.2) < 0.003);
    }
};

QTEST_GUILESS_MAIN(TstBackdropDrawing)
#include "tst_backdrop_drawing.moc"
