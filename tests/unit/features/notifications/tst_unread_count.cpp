// The unread count against the notifications API without a service: when
// it fetches (at start, on the timer only while in front, on every return
// to the front, only while signed in), what a fetch does to the count and
// to the announcements (once per notification, also across a restart),
// and the optimistic steps adjust and clear.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/lifecycle/app_foreground.h"
#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "features/notifications/unread_count.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_notifications_repository.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/scaled_timers.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace pelmora;
using test::FakeNotificationsRepository;

namespace {

/// A JSON object written with single quotes, which stand for double quotes.
QJsonObject json(const QString& text) {
    QByteArray written = text.toUtf8();
    written.replace('\'', '"');
    return QJsonDocument::fromJson(written).object();
}

/// The world of one unread count: a signed-in session, the program in
/// front, a preferences file in a folder of the test, the fake API, the
/// announcements heard as "<id> <title> <body>", and timers 1200 times
/// faster than asked (a 120-second poll every 100 ms).
struct World {
    explicit World(const QString& preferencesPath)
        : preferences(PreferencesFile::open(preferencesPath)) {
        test::await(session.acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
    }

    std::unique_ptr<UnreadCount> makeCount() {
        return std::make_unique<UnreadCount>(
            api, session, foreground, *preferences,
            [this](qint64 id, const QString& title, const QString& body) {
                announced << QStringLiteral("%1 %2 %3").arg(id).arg(title, body).trimmed();
            },
            test::scaledTimers(1200));
    }

    FakeNotificationsRepository api;
    test::InMemorySecureStore secure;
    TokenStore tokens{secure};
    SessionSignal signal;
    SessionController session{signal, tokens};
    AppForeground foreground{true};
    std::unique_ptr<PreferencesFile> preferences;
    QStringList announced;
};

} // namespace

class TstUnreadCount : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<World> m_world;
    std::unique_ptr<UnreadCount> m_count;

    QString preferencesPath() const { return m_dir.filePath(QStringLiteral("preferences.json")); }
    /// Fetches with `reply` as the service's answer (the fake answers at once).
    void poll(const QString& reply) {
        m_world->api.count = json(reply);
        m_count->refresh();
    }
    std::optional<qint64> count() const { return m_count->count(); }

private Q_SLOTS:
    void init() {
        QFile::remove(preferencesPath());
        m_world = std::make_unique<World>(preferencesPath());
        m_count = m_world->makeCount();
    }
    void cleanup() {
        // Calls still held end before their owner goes.
        m_world->api.hold = false;
        m_world->api.release();
        QCoreApplication::processEvents();
        m_count.reset();
        m_world.reset();
    }

    void announcements_data() {
        QTest::addColumn<QStringList>("replies"); // one fetch each, the first at start
        QTest::addColumn<QStringList>("announced");
        QTest::addColumn<QVariant>("remembered"); // invalid: none

        const auto latest = [](int unread, int id, const char* title) {
            return QStringLiteral("{'unread':%1,'latest':{'id':%2,'title':'%3','body':' متن '}}")
                .arg(unread)
                .arg(id)
                .arg(QString::fromUtf8(title));
        };
        const QString noneAt3 = QStringLiteral("{'unread':3,'latest':null}");
        const QString noneAt0 = QStringLiteral("{'unread':0}");
        const QString news9 = QStringLiteral("9 تمدید متن");

        QTest::newRow("a count without latest announces nothing")
            << QStringList{noneAt3} << QStringList{} << QVariant();
        QTest::newRow("a blank title announces nothing and is not remembered")
            << QStringList{latest(1, 9, "   "), latest(1, 9, " تمدید ")} << QStringList{news9}
            << QVariant(qint64(9));
        QTest::newRow("the same latest on consecutive polls is announced once")
            << QStringList{latest(2, 9, "تمدید"), latest(2, 9, "تمدید"), latest(3, 9, "تمدید")}
            << QStringList{news9} << QVariant(qint64(9));
        QTest::newRow("a count of 0 without latest forgets, so it is announced again")
            << QStringList{latest(1, 9, "تمدید"), noneAt0, latest(1, 9, "تمدید")}
            << QStringList{news9, news9} << QVariant(qint64(9));
        QTest::newRow("a count above 0 without latest keeps the remembered id")
            << QStringList{latest(1, 9, "تمدید"), noneAt3, latest(1, 9, "تمدید")}
            << QStringList{news9} << QVariant(qint64(9));
        QTest::newRow("a newer notification is announced in its turn")
            << QStringList{latest(1, 9, "تمدید"), latest(2, 10, "پاسخ")}
            << QStringList{news9, QStringLiteral("10 پاسخ متن")} << QVariant(qint64(10));
        QTest::newRow("a latest without a numeric id announces nothing")
            << QStringList{QStringLiteral("{'unread':1,'latest':{'id':'9','title':'t'}}")}
            << QStringList{} << QVariant();
        QTest::newRow("a latest without a body announces an empty body")
            << QStringList{QStringLiteral("{'unread':1,'latest':{'id':4,'title':'t'}}")}
            << QStringList{QStringLiteral("4 t")} << QVariant(qint64(4));
    }
    void announcements() {
        QFETCH(QStringList, replies);
        m_world->api.count = json(replies.takeFirst());
        m_count->start();
        for (const QString& reply : std::as_const(replies))
            poll(reply);
        QTRY_COMPARE(m_world->api.calls.size(), replies.size() + 1);
        QTEST(m_world->announced, "announced");
        QFETCH(QVariant, remembered);
        QCOMPARE(m_count->lastAnnounced().has_value(), remembered.isValid());
        if (remembered.isValid())
            QCOMPARE(*m_count->lastAnnounced(), remembered.toLongLong());
    }

    void theAnnouncedIdOutlivesARestart() {
        m_world->api.count = json(QStringLiteral("{'unread':1,'latest':{'id':9,'title':'t'}}"));
        m_count->start();
        QTRY_COMPARE(m_world->announced, QStringList{QStringLiteral("9 t")});
        test::await(m_world->preferences->flush());

        // A new run: the store read again from the disk.
        m_count.reset();
        m_world->preferences = PreferencesFile::open(preferencesPath());
        QCOMPARE(m_world->preferences->readInt(PrefKeys::notificationsLastAnnounced),
                 std::optional<qint64>(9));
        m_count = m_world->makeCount();
        m_count->start();
        QTRY_COMPARE(count(), std::optional<qint64>(1));
        QCOMPARE(m_world->announced, QStringList{QStringLiteral("9 t")});

        // Forgotten on a count of 0, also on the disk.
        poll(QStringLiteral("{'unread':0,'latest':null}"));
        test::await(m_world->preferences->flush());
        QCOMPARE(PreferencesFile::open(preferencesPath())
                     ->readInt(PrefKeys::notificationsLastAnnounced)
                     .has_value(),
                 false);
    }

    void adjustAndClear_data() {
        QTest::addColumn<int>("start"); // the fetched count; -1: none yet
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("expected"); // -1: none
        QTest::newRow("down by one") << 3 << QStringLiteral("adjust -1") << 2;
        QTest::newRow("never below 0") << 0 << QStringLiteral("adjust -1") << 0;
        QTest::newRow("up") << 3 << QStringLiteral("adjust 2") << 5;
        QTest::newRow("adjust while loading does nothing")
            << -1 << QStringLiteral("adjust -1") << -1;
        QTest::newRow("clear") << 7 << QStringLiteral("clear") << 0;
        QTest::newRow("clear while loading gives 0") << -1 << QStringLiteral("clear") << 0;
    }
    void adjustAndClear() {
        QFETCH(int, start);
        QFETCH(QString, step);
        QFETCH(int, expected);
        if (start < 0) {
            m_world->api.hold = true; // the first fetch never ends
        } else {
            m_world->api.count = FakeNotificationsRepository::countReply(start);
        }
        m_count->start();
        if (start >= 0)
            QTRY_COMPARE(count(), std::optional<qint64>(start));
        QSignalSpy changed(m_count.get(), &UnreadCount::changed);
        if (step == QLatin1String("clear"))
            m_count->clear();
        else
            m_count->adjust(step.split(u' ').last().toInt());
        QCOMPARE(count(), expected < 0 ? std::nullopt : std::optional<qint64>(expected));
        QCOMPARE(changed.size(), int(start != expected));
    }

    void aStepDropsTheFetchStillRunning() {
        m_world->api.count = FakeNotificationsRepository::countReply(4);
        m_count->start();
        QTRY_COMPARE(count(), std::optional<qint64>(4));
        // A fetch started before the step answers with what the service
        // counted before it.
        m_world->api.hold = true;
        m_count->refresh();
        m_count->adjust(-1);
        m_world->api.release();
        QTest::qWait(50);
        QCOMPARE(count(), std::optional<qint64>(3));
    }

    void failuresAreIgnored() {
        m_world->api.count = FakeNotificationsRepository::countReply(4);
        m_count->start();
        QTRY_COMPARE(count(), std::optional<qint64>(4));
        QSignalSpy changed(m_count.get(), &UnreadCount::changed);
        m_world->api.failCount = FakeNotificationsRepository::offline();
        m_count->refresh();
        m_world->api.failCount = FakeNotificationsRepository::refusal(500);
        m_count->refresh();
        m_world->api.count = json(QStringLiteral("{'unread':'many'}"));
        m_count->refresh();
        QTRY_COMPARE(m_world->api.callsTo(QStringLiteral("unreadCount")), 4);
        QCOMPARE(count(), std::optional<qint64>(4));
        QVERIFY(!m_count->state().failure());
        QCOMPARE(changed.size(), 0);
    }

    void aFirstFetchThatFailsWithAServiceErrorLeavesNoCountAndNoError() {
        m_world->api.failCount = FakeNotificationsRepository::offline();
        m_count->start();
        QTRY_COMPARE(m_world->api.calls.size(), 1);
        QCOMPARE(m_count->state(), LoadState<qint64>());
        QVERIFY(!m_count->qmlCount().isValid());
    }

    void aFirstFetchThatBreaksOtherwiseLeavesTheError() {
        m_world->api.countBreaks = true;
        m_count->start();
        QTRY_VERIFY(m_count->state().failure().has_value());
        QVERIFY(!m_count->count());
        QCOMPARE(m_count->badgeText(), QString());
        // A later fetch that works brings the count.
        m_world->api.countBreaks = false;
        m_world->api.count = FakeNotificationsRepository::countReply(2);
        m_count->refresh();
        QTRY_COMPARE(count(), std::optional<qint64>(2));
        QVERIFY(!m_count->state().failure());
    }

    void pollsOnlyInFrontAndAtEveryReturn() {
        m_count->start();
        QTRY_VERIFY(m_world->api.calls.size() >= 3); // the start and two ticks
        m_world->foreground.setInFront(false);
        const qsizetype behind = m_world->api.calls.size();
        QTest::qWait(450); // four ticks or so
        QCOMPARE(m_world->api.calls.size(), behind);
        m_world->foreground.setInFront(true); // a return fetches at once
        QCOMPARE(m_world->api.calls.size(), behind + 1);
        QTRY_VERIFY(m_world->api.calls.size() >= behind + 3);
    }

    void nothingBeforeStartAndNothingTwice() {
        QTest::qWait(250);
        QVERIFY(m_world->api.calls.isEmpty());
        m_world->foreground.setInFront(false);
        m_world->foreground.setInFront(true);
        QVERIFY(m_world->api.calls.isEmpty());
        m_count->start();
        m_count->start();
        QCOMPARE(m_world->api.calls.size(), 1);
    }

    void fetchesOnlyWhileSignedIn() {
        m_world->api.count = FakeNotificationsRepository::countReply(5);
        test::await(m_world->session.forget());
        m_count->start();
        m_world->foreground.setInFront(false);
        m_world->foreground.setInFront(true);
        QTest::qWait(250);
        QVERIFY(m_world->api.calls.isEmpty());

        // Signing in fetches at once; signing out forgets the count and
        // drops a fetch still running.
        test::await(
            m_world->session.acceptTokens(TokenPair{QStringLiteral("a2"), QStringLiteral("r2")}));
        QTRY_COMPARE(count(), std::optional<qint64>(5));
        m_world->api.hold = true;
        m_count->refresh();
        test::await(m_world->session.forget());
        QCOMPARE(m_count->state(), LoadState<qint64>());
        QVERIFY(!m_count->started()); // no polling for nobody
        m_world->api.release();
        QTest::qWait(250);
        QVERIFY(!m_count->count());
    }
};

QTEST_GUILESS_MAIN(TstUnreadCount)
#include "tst_unread_count.moc"
