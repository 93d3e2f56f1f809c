// Which engine states and account messages become notices, over a
// recording notification facility.
#include "core/lifecycle/app_foreground.h"
#include "features/connection/connection_texts.h"
#include "features/notices/notifier.h"
#include "tests/support/recording_notice_sink.h"

#include <QtTest>

using namespace pelmora;
using test::RecordingNoticeSink;

namespace {

using Phase = ConnectionPhase;

// Builds an engine state in a given phase. "failed" goes through EngineState::failed with a fixed
// detail, which reappears as the body of kFailed, and the host argument is dropped. Every other
// phase is a default state with only phase and dohHost changed.
EngineState inPhase(Phase phase, std::optional<QString> host = std::nullopt) {
    if (phase == Phase::failed)
        return EngineState::failed(EngineFault::resolverUnreachable,
                                   QStringLiteral("بی‌پاسخ"));
    return EngineState().copyWith({.phase = phase, .dohHost = std::move(host)});
}

/// A notice as the facility got it: "id|title|body".
QString described(const NoticeContent& n) {
    // The two-argument arg() fills %2 and %3 in one pass, so a title that itself contains "%3" is
    // not substituted a second time.
    return QStringLiteral("%1|%2|%3").arg(n.id).arg(n.title, n.body);
}

// Members are constructed in declaration order, so the sink, foreground and preferences exist
// before notifier takes references to them. The lambda reads preferences at each call, so changing
// s.preferences after construction still takes effect.
struct Scene {
    RecordingNoticeSink sink;
    AppForeground foreground;
    Preferences preferences;
    Notifier notifier{sink, foreground, [this] { return preferences; }};

    // Defaults to a window in front, which suppresses most connection notices in these tests.
    explicit Scene(bool inFront = true)
        : foreground(inFront) {}
    QStringList shown() const {
        QStringList all;
        for (const NoticeContent& n : sink.shown)
            all << described(n);
        return all;
    }
};

const QString kConnected = QStringLiteral("100|محافظت فعال شد|");
const QString kFailed = QStringLiteral("100|اتصال برقرار نشد|بی‌پاسخ");
const QString kOff = QStringLiteral(
    "100|محافظت خاموش شد|درخواست‌های DNS دیگر رمزنگاری نمی‌شود.");

} // namespace

class TstNotifier : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Expectations by row. The very first state posts nothing. Connecting and a direct connected
    // to off stop post only when the window is hidden. Failures post even in front. Repeats of the
    // same phase add nothing. A stop that passes through "stopping", or off after a failure, is
    // silent.
    void connectionNotices_data() {
        QTest::addColumn<QList<Phase>>("phases");
        QTest::addColumn<bool>("inFront");
        QTest::addColumn<QStringList>("shown");
        // The connected body names the DoH host that connectionNotices passes to every state.
        const QString connected = kConnected + QStringLiteral("از طریق dns.example");
        // Even a failure while hidden posts nothing when it is the first state seen, because there
        // is no earlier state to compare it with.
        QTest::newRow("the first state posts nothing")
            << QList<Phase>{Phase::failed} << false << QStringList();
        QTest::newRow("connecting in front")
            << QList<Phase>{Phase::off, Phase::starting, Phase::connected} << true << QStringList();
        QTest::newRow("connecting from the tray")
            << QList<Phase>{Phase::off, Phase::starting, Phase::connected} << false
            << QStringList{connected};
        QTest::newRow("a heartbeat while connected")
            << QList<Phase>{Phase::starting, Phase::connected, Phase::connected} << false
            << QStringList{connected};
        QTest::newRow("a failure in front")
            << QList<Phase>{Phase::starting, Phase::failed} << true << QStringList{kFailed};
        QTest::newRow("a failure after a failure")
            << QList<Phase>{Phase::starting, Phase::failed, Phase::failed} << false
            << QStringList{kFailed};
        QTest::newRow("a disconnect passes through stopping")
            << QList<Phase>{Phase::connected, Phase::stopping, Phase::off} << false
            << QStringList();
        // Same transition as the next row, but hidden: only a stop straight from connected to off,
        // with no "stopping" in between, is told.
        QTest::newRow("a stop straight from connected")
            << QList<Phase>{Phase::connected, Phase::off} << false << QStringList{kOff};
        QTest::newRow("a stop straight from connected, in front")
            << QList<Phase>{Phase::connected, Phase::off} << true << QStringList();
        QTest::newRow("off after a failure")
            << QList<Phase>{Phase::failed, Phase::off} << false << QStringList();
    }
    void connectionNotices() {
        QFETCH(QList<Phase>, phases);
        QFETCH(bool, inFront);
        QFETCH(QStringList, shown);
        Scene s(inFront);
        // Every phase carries the host "dns.example", which the connected body then names.
        for (const Phase phase : phases)
            s.notifier.onEngineState(inPhase(phase, QStringLiteral("dns.example")));
        QCOMPARE(s.shown(), shown);
    }

    // Fallback bodies. A failure with an empty detail gets a generic "open the app" body, and a
    // connected state with no host gets a generic body. The first, default state only sets the
    // baseline.
    void bodiesWithoutDetails() {
        Scene s(false);
        s.notifier.onEngineState(EngineState());
        s.notifier.onEngineState(EngineState::failed(EngineFault::unknown, QString()));
        s.notifier.onEngineState(EngineState().copyWith({.phase = Phase::connected}));
        QCOMPARE(
            s.shown(),
            (QStringList{
                QStringLiteral("100|اتصال برقرار نشد|برنامه را باز کنید تا علت را ببینید."),
                kConnected +
                    QStringLiteral(
                        "درخواست‌های DNS این دستگاه رمزنگاری می‌شود.")}));
    }

    // The foreground flag is read when a state arrives: a start hidden in
    // the tray that connects on launch is told.
    void followsTheForeground() {
        // Trace of the test: off is the baseline; connected while hidden posts once. The window is
        // then brought to front, so stopping and connected again post nothing, which leaves one
        // notice in total.
        Scene s(false);
        s.notifier.onEngineState(inPhase(Phase::off));
        s.notifier.onEngineState(inPhase(Phase::connected));
        s.foreground.setInFront(true);
        s.notifier.onEngineState(inPhase(Phase::stopping));
        s.notifier.onEngineState(inPhase(Phase::connected));
        QCOMPARE(s.sink.shown.size(), 1);
    }

    // The portal offer reaches only a hidden window. Even after passing through "open" and being
    // offered again, it is posted once in this test.
    void aCaptivePortalsOfferReachesAHiddenWindowOnce() {
        // Starts from a connected state with no portal step, so the next state is the first offer.
        const EngineState connected =
            inPhase(Phase::connected).copyWith({.portal = PortalStep::none});
        const EngineState offered = connected.copyWith({.portal = PortalStep::offered});
        const QString notice =
            QStringLiteral("100|این شبکه صفحهٔ ورود دارد|") + ConnectionTexts::portalOffer();
        Scene hidden(false);
        hidden.notifier.onEngineState(connected);
        hidden.notifier.onEngineState(offered);
        hidden.notifier.onEngineState(offered); // the same offer: no second notice
        // An "open" step carries its end time. Using now() means the pass has already run out when
        // the offer repeats.
        hidden.notifier.onEngineState(connected.copyWith(
            {.portal = PortalStep::open, .portalEndsAt = std::chrono::steady_clock::now()}));
        hidden.notifier.onEngineState(offered); // offered again after the pass
        QCOMPARE(hidden.shown(), QStringList{notice});

        Scene inFront(true);
        inFront.notifier.onEngineState(connected);
        inFront.notifier.onEngineState(offered);
        QCOMPARE(inFront.shown(), QStringList());
    }

    // notifyConnection gates engine notices and notifyAccount gates account news, independently of
    // each other. The expected news id 1007 pairs with message number 7, just as 2 gives 1002 in
    // the last test.
    void preferences_data() {
        QTest::addColumn<bool>("notifyConnection");
        QTest::addColumn<bool>("notifyAccount");
        QTest::addColumn<QStringList>("shown");
        const QString news = QStringLiteral("1007|پیام تازه|متن پیام");
        QTest::newRow("both on") << true << true << QStringList{kFailed, news};
        QTest::newRow("connection off") << false << true << QStringList{news};
        QTest::newRow("account off") << true << false << QStringList{kFailed};
        QTest::newRow("both off") << false << false << QStringList();
    }
    void preferences() {
        QFETCH(bool, notifyConnection);
        QFETCH(bool, notifyAccount);
        QFETCH(QStringList, shown);
        Scene s;
        // copyWith replaces only the two named fields, so the other preferences keep their
        // defaults.
        s.preferences = s.preferences.copyWith(
            {.notifyConnection = notifyConnection, .notifyAccount = notifyAccount});
        // Starting comes first so that the failure is not the first state, which would post
        // nothing.
        s.notifier.onEngineState(inPhase(Phase::starting));
        s.notifier.onEngineState(inPhase(Phase::failed));
        // Arguments are body, number, title; the described form puts the title before the body.
        s.notifier.onAccountNews(QStringLiteral("متن پیام"), 7, QStringLiteral("پیام تازه"));
        QCOMPARE(s.shown(), shown);
    }

    // A facility that could not be readied drops notices without a word and
    // is asked again by the next one.
    void unreadyFacilityDropsAndRetries() {
        // The expected count of three preparations covers the explicit prepare() plus one request
        // made for each of the two notices.
        Scene s;
        s.sink.ready = false;
        s.notifier.prepare();
        s.notifier.onAccountNews(QStringLiteral("الف"), 1, QStringLiteral("ب"));
        QCOMPARE(s.sink.shown.size(), 0);
        s.sink.ready = true;
        s.notifier.onAccountNews(QStringLiteral("ج"), 2, QStringLiteral("د"));
        QCOMPARE(s.shown(), QStringList{QStringLiteral("1002|د|ج")});
        QCOMPARE(s.sink.prepared, 3);
    }
};

QTEST_GUILESS_MAIN(TstNotifier)
#include "tst_notifier.moc"
