// The forwarder's log throttle: one line per kind per interval, kinds apart,
// and the line after a quiet interval says how many were held back.
#include "core/dns/log_throttle.h"

#include <QtTest>

using namespace pelmora;

class TstLogThrottle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneLinePerKindPerInterval() {
        LogThrottle throttle(std::chrono::hours(1));
        QCOMPARE(throttle.admit(1), std::optional<qint64>(0));
        for (int i = 0; i < 1000; ++i)
            QCOMPARE(throttle.admit(1), std::nullopt);
        QCOMPARE(throttle.admit(2), std::optional<qint64>(0)); // another kind has its own
        QCOMPARE(throttle.admit(2), std::nullopt);
    }

    void theNextLineCountsWhatWasHeldBack() {
        const std::chrono::milliseconds interval(20);
        LogThrottle throttle(interval);
        QCOMPARE(throttle.admit(7), std::optional<qint64>(0));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(throttle.admit(7), std::nullopt);
        QTest::qWait(int(2 * interval.count()));
        QCOMPARE(throttle.admit(7), std::optional<qint64>(5));
        QCOMPARE(throttle.admit(7), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TstLogThrottle)
#include "tst_log_throttle.moc"
