// How the home screen writes the connection: what the connect button does
// and says in each phase, the status panel's lines, the latency pill and the
// connection's age.
#include "features/connection/connection_format.h"
#include "features/connection/connection_texts.h"

#include <QtTest>

using namespace pelmora;
using namespace std::chrono_literals;
using Tone = ConnectionFormat::LatencyTone;

namespace {
// Builds a QString from a UTF-8 literal for the Persian texts.
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}
} // namespace

class TstConnectionFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // In this table the button acts only in off, connected and failed. Off and failed share the
    // idle label, the in-between phases share the working label, and connected has its own.
    void phases_data() {
        QTest::addColumn<ConnectionPhase>("phase");
        QTest::addColumn<bool>("acts");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        const QString idle = s("برای اتصال لمس کنید");
        const QString working = s("در حال اتصال");
        QTest::newRow("off")
            << ConnectionPhase::off << true << idle << s("خاموش")
            << s("درخواست‌های DNS این دستگاه از مسیر شبکه‌ای که به آن "
                 "وصل‌اید می‌رود.");
        QTest::newRow("enrolling")
            << ConnectionPhase::enrolling << false << working
            << s("در حال آماده‌سازی") << s("گرفتن نشانی اختصاصی این دستگاه…");
        QTest::newRow("awaiting permission")
            << ConnectionPhase::awaitingPermission << false << working << s("در انتظار اجازه")
            << s("برای هدایت DNS، اجازهٔ ساخت VPN لازم است.");
        QTest::newRow("starting") << ConnectionPhase::starting << false << working
                                  << s("در حال اتصال")
                                  << s("برقراری مسیر رمزنگاری‌شده…");
        // The connected detail names the host passed to statusLines.
        QTest::newRow("connected")
            << ConnectionPhase::connected << true << s("اتصال برقرار است. برای قطع، لمس کنید")
            << s("محافظت فعال است") << s("از طریق resolver.pelmora.test");
        QTest::newRow("stopping") << ConnectionPhase::stopping << false << working
                                  << s("در حال قطع") << s("بازگرداندن تنظیمات شبکه…");
        // A failed phase has no detail line.
        QTest::newRow("failed") << ConnectionPhase::failed << true << idle << s("اتصال برقرار نشد")
                                << QString();
    }
    void phases() {
        QFETCH(ConnectionPhase, phase);
        QFETCH(bool, acts);
        QFETCH(QString, label);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        QCOMPARE(ConnectionFormat::buttonActs(phase), acts);
        QCOMPARE(ConnectionFormat::buttonLabel(phase), label);
        const auto lines =
            ConnectionFormat::statusLines(phase, QStringLiteral("resolver.pelmora.test"));
        QCOMPARE(lines.title, title);
        QCOMPARE(lines.detail, detail);
    }

    // Both a missing host and an empty one fall back to the same detail text.
    void connectedWithoutHostSaysEncrypted() {
        for (const auto& host : {std::optional<QString>(), std::optional(QString())})
            QCOMPARE(ConnectionFormat::statusLines(ConnectionPhase::connected, host).detail,
                     s("DNS رمزنگاری‌شده"));
    }

    // Microseconds are cut to whole milliseconds before the tone is chosen. 100900 µs is 100 ms,
    // still accent; 101 ms turns warning; 250400 µs is 250 ms, still warning; 251 ms is danger;
    // and 999 µs shows as 0 ms.
    void latency_data() {
        QTest::addColumn<qint64>("microseconds");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Tone>("tone");
        QTest::newRow("fast, fraction dropped") << qint64(100'900) << s("۱۰۰ ms") << Tone::accent;
        QTest::newRow("first warning ms") << qint64(101'000) << s("۱۰۱ ms") << Tone::warning;
        QTest::newRow("slow, fraction dropped") << qint64(250'400) << s("۲۵۰ ms") << Tone::warning;
        QTest::newRow("too slow") << qint64(251'000) << s("۲۵۱ ms") << Tone::danger;
        QTest::newRow("under a millisecond") << qint64(999) << s("۰ ms") << Tone::accent;
    }
    void latency() {
        QFETCH(qint64, microseconds);
        QFETCH(QString, text);
        QFETCH(Tone, tone);
        QCOMPARE(ConnectionFormat::latencyText(EngineState::Latency(microseconds)), text);
        QCOMPARE(ConnectionFormat::latencyTone(EngineState::Latency(microseconds)), tone);
    }

    // Under an hour the text is mm:ss; from an hour on it is h:mm:ss, with the hours unpadded.
    // 36061000 ms is 10 h 1 min 1 s, so "۱۰:۰۱:۰۱". A negative age shows as 00:00.
    void uptime_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << qint64(0) << s("۰۰:۰۰");
        QTest::newRow("seconds only") << qint64(7'999) << s("۰۰:۰۷");
        QTest::newRow("last second of the hour") << qint64(3'599'000) << s("۵۹:۵۹");
        QTest::newRow("one hour") << qint64(3'600'000) << s("۱:۰۰:۰۰");
        QTest::newRow("past ten hours") << qint64(36'061'000) << s("۱۰:۰۱:۰۱");
        QTest::newRow("clock behind") << qint64(-5'000) << s("۰۰:۰۰");
    }
    void uptime() {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(ConnectionFormat::uptimeText(EngineState::Duration(ms)), text);
    }

    // Time left is shown as m:ss with seconds rounded up. 164001 ms is 164.001 s, shown as 165 s,
    // so 2:45. 1 ms shows 0:01, and anything below zero shows 0:00.
    void portalPassTimeLeft_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("left");
        QTest::newRow("the whole pass") << qint64(180000) << QStringLiteral("۳:۰۰");
        QTest::newRow("rounded up") << qint64(164001) << QStringLiteral("۲:۴۵");
        QTest::newRow("the last second") << qint64(1) << QStringLiteral("۰:۰۱");
        QTest::newRow("over") << qint64(-500) << QStringLiteral("۰:۰۰");
    }
    void portalPassTimeLeft() {
        QFETCH(qint64, ms);
        QFETCH(QString, left);
        QCOMPARE(ConnectionFormat::portalOpenText(EngineState::Duration(ms)),
                 ConnectionTexts::portalOpenPrefix() + left + ConnectionTexts::portalOpenSuffix());
    }

    // Uptime is measured on the steady clock from connectedAt, so 3599000 ms after the start reads
    // back exactly. A default state has no uptime.
    void uptimeFollowsTheMonotonicClock() {
        const auto start = std::chrono::steady_clock::now();
        const EngineState state =
            EngineState().copyWith({.phase = ConnectionPhase::connected, .connectedAt = start});
        QCOMPARE(state.uptime(start + 3'599'000ms),
                 std::optional(EngineState::Duration(3'599'000)));
        QCOMPARE(EngineState().uptime(start), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TstConnectionFormat)
#include "tst_connection_format.moc"
