// The notifications list against the notifications API without a service:
// loading once and reloading with the list kept, failures beside the list,
// marking one read at once (count included) whatever the service says, and
// marking all read, whose failure changes nothing.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/errors/error_texts.h"
#include "core/lifecycle/app_foreground.h"
#include "core/storage/preferences_file.h"
#include "features/notifications/notifications_controller.h"
#include "features/notifications/unread_count.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_notifications_repository.h"
#include "tests/support/in_memory_secure_store.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace pelmora;
using test::FakeNotificationsRepository;

namespace {

// Lists the read flags of the shown notifications in order. It returns an empty list when nothing
// is loaded, so "no list" and "an empty list" compare alike here.
QList<bool> readFlags(const NotificationsController& controller) {
    QList<bool> flags;
    if (controller.state().data()) {
        for (const AppNotification& n : *controller.state().data())
            flags.append(n.read());
    }
    return flags;
}

} // namespace

// Every collaborator is rebuilt in init(), while the temporary directory lives as long as the test
// object and so spans all tests.
class TstNotificationsController : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Members are destroyed in reverse order, so the controller goes before the count, and both go
    // before the session, signal and repository they reference.
    std::unique_ptr<FakeNotificationsRepository> m_api;
    std::unique_ptr<test::InMemorySecureStore> m_secure;
    std::unique_ptr<TokenStore> m_tokens;
    std::unique_ptr<SessionSignal> m_signal;
    std::unique_ptr<SessionController> m_session;
    std::unique_ptr<AppForeground> m_foreground;
    std::unique_ptr<PreferencesFile> m_preferences;
    std::unique_ptr<UnreadCount> m_count;
    std::unique_ptr<NotificationsController> m_controller;

    /// The controller with the list loaded: three notifications, the first
    /// two unread, and an unread count of 2.
    void loadThree() {
        // Ids 3, 2, 1, newest first. Only the last is passed true, making it read, which readFlags
        // later shows as false, false, true.
        m_api->items = {FakeNotificationsRepository::notification(3, QStringLiteral("سه")),
                        FakeNotificationsRepository::notification(2, QStringLiteral("دو")),
                        FakeNotificationsRepository::notification(1, QStringLiteral("یک"), true)};
        m_api->count = FakeNotificationsRepository::countReply(2);
        // The count is started so that it fetches the reply of 2. Without this, count() stays
        // empty.
        m_count->start();
        m_controller->ensureLoaded();
        QTRY_VERIFY(m_controller->state().data().has_value());
        QTRY_COMPARE(m_count->count(), std::optional<qint64>(2));
        // Clears the loading traffic, so each test sees only the calls its own actions make.
        m_api->calls.clear();
    }
    // Copies one shown notification. The caller must have a loaded list with at least index+1
    // items.
    AppNotification shown(int index) const { return m_controller->state().data()->at(index); }

private Q_SLOTS:
    // The session is signed in with the token pair before the count and the controller are built
    // on it, so they start under a live session.
    void init() {
        m_api = std::make_unique<FakeNotificationsRepository>();
        m_secure = std::make_unique<test::InMemorySecureStore>();
        m_tokens = std::make_unique<TokenStore>(*m_secure);
        m_signal = std::make_unique<SessionSignal>();
        m_session = std::make_unique<SessionController>(*m_signal, *m_tokens);
        test::await(m_session->acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
        m_foreground = std::make_unique<AppForeground>(true);
        m_preferences = PreferencesFile::open(m_dir.filePath(QStringLiteral("p.json")));
        m_count = std::make_unique<UnreadCount>(*m_api, *m_session, *m_foreground, *m_preferences,
                                                UnreadCount::Announce());
        m_controller = std::make_unique<NotificationsController>(*m_api, *m_count, *m_session);
    }
    // Lets any calls the fake is holding finish, and runs their continuations while the controller
    // still exists. It then destroys the controller before the count it refers to.
    void cleanup() {
        m_api->hold = false;
        m_api->release();
        QCoreApplication::processEvents();
        m_controller.reset();
        m_count.reset();
    }

    // ensureLoaded() fetches only while there is no list: the second call issues no "list"
    // request. refresh() asks the service again in every case.
    void loadsOnceWhenShownAndAgainOnlyWhenAsked() {
        m_api->items = {FakeNotificationsRepository::notification(5, QStringLiteral("پنج"))};
        m_controller->ensureLoaded();
        QTRY_COMPARE(readFlags(*m_controller), QList<bool>{false});
        QVERIFY(m_controller->anyUnread());
        m_controller->ensureLoaded();
        // A plain QCOMPARE is used because a second fetch would have to start within ensureLoaded
        // itself.
        QCOMPARE(m_api->callsTo(QStringLiteral("list")), 1);
        m_controller->refresh();
        QTRY_COMPARE(m_api->callsTo(QStringLiteral("list")), 2);
    }

    // hold parks the list reply, so the reload is caught mid-flight with the old three items still
    // shown. The refusal released afterwards marks the controller failed with the service's
    // message, and the list stays beside it.
    void aReloadKeepsTheListShownAndAFailedOneKeepsItBesideTheFailure() {
        loadThree();
        m_api->hold = true;
        m_controller->refresh();
        QVERIFY(m_controller->loading());
        QCOMPARE(readFlags(*m_controller), (QList<bool>{false, false, true}));
        QVERIFY(!m_controller->qmlItems().isNull());

        m_api->failList = FakeNotificationsRepository::refusal(503, QStringLiteral("بعداً"));
        m_api->release();
        QTRY_VERIFY(!m_controller->loading());
        QVERIFY(m_controller->failed());
        QCOMPARE(m_controller->qmlFailureMessage(), QVariant(QStringLiteral("بعداً")));
        QCOMPARE(readFlags(*m_controller), (QList<bool>{false, false, true}));

        // The next reload clears the failure at once.
        m_controller->refresh();
        // The failure flag is cleared by refresh() itself, before any reply arrives.
        QVERIFY(!m_controller->failed());
    }

    void aFailedFirstLoadShowsTheFailureAlone_data() {
        // Status 0 selects the fake's offline failure. Its expected text is ErrorTexts::offline()
        // rather than a service message.
        QTest::addColumn<int>("status"); // 0: no reply at all
        QTest::addColumn<QString>("message");
        QTest::newRow("refused with words") << 500 << QStringLiteral("سرور در دسترس نیست");
        QTest::newRow("no connection") << 0 << ErrorTexts::offline();
    }
    void aFailedFirstLoadShowsTheFailureAlone() {
        QFETCH(int, status);
        QFETCH(QString, message);
        m_api->failList = status ? FakeNotificationsRepository::refusal(status, message)
                                 : FakeNotificationsRepository::offline();
        m_controller->ensureLoaded();
        QTRY_VERIFY(m_controller->failed());
        QVERIFY(!m_controller->state().data());
        // With no list, qmlItems() is an invalid QVariant, whereas during a reload with a list it
        // was non-null.
        QVERIFY(!m_controller->qmlItems().isValid());
        QCOMPARE(m_controller->qmlFailureMessage(), QVariant(message));
        // Shown again, the screen loads again: there is nothing to keep.
        m_controller->ensureLoaded();
        QTRY_VERIFY(m_controller->state().data().has_value());
    }

    void markReadChangesTheCardAndTheCountAtOnce_data() {
        QTest::addColumn<bool>("serviceRefuses");
        QTest::newRow("the service agrees") << false;
        QTest::newRow("the service refuses, which is ignored") << true;
    }
    // The card at index 1 (id 2) turns read, the count drops from 2 to 1, and one stateChanged
    // fires before the service answers. After release, neither agreement nor a 404 changes the
    // list, the count or the signal count.
    void markReadChangesTheCardAndTheCountAtOnce() {
        QFETCH(bool, serviceRefuses);
        loadThree();
        if (serviceRefuses)
            m_api->failMarkRead = FakeNotificationsRepository::refusal(404);
        m_api->hold = true;
        QSignalSpy changed(m_controller.get(), &NotificationsController::stateChanged);
        // The element of the list shown itself, as a card hands it over:
        // the list it lives in is replaced on the way.
        m_controller->markRead(m_controller->state().data()->at(1));
        QCOMPARE(readFlags(*m_controller), (QList<bool>{false, true, true}));
        QCOMPARE(m_count->count(), std::optional<qint64>(1));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(m_api->calls, QStringList{QStringLiteral("markRead 2")});

        m_api->release();
        // Gives the held markRead continuation time to run, so the later checks see its effect if
        // it had one.
        QTest::qWait(50);
        QCOMPARE(readFlags(*m_controller), (QList<bool>{false, true, true}));
        QCOMPARE(m_count->count(), std::optional<qint64>(1));
        QCOMPARE(changed.size(), 1);
    }

    void markReadDoesNothingForARead_data() {
        QTest::addColumn<bool>("givenRead"); // else: read in the list since
        QTest::newRow("given read") << true;
        QTest::newRow("read in the list already (a second tap)") << false;
    }
    // Covers both guards. In the first row it is a notification already read in the list
    // (shown(2), id 1). In the second it is a stale unread copy whose list entry was marked a
    // moment earlier. Neither sends a request or moves the count.
    void markReadDoesNothingForARead() {
        QFETCH(bool, givenRead);
        loadThree();
        const AppNotification before = shown(0);
        if (!givenRead)
            m_controller->markRead(before);
        const QStringList calls = m_api->calls;
        const std::optional<qint64> count = m_count->count();
        m_controller->markRead(givenRead ? shown(2) : before);
        QCOMPARE(m_api->calls, calls);
        QCOMPARE(m_count->count(), count);
    }

    // With no list loaded, markRead still lowers the count at once, 4 to 3, and tells the service
    // "markRead 8", without creating a list.
    void markReadWithoutAListStillCountsAndTells() {
        m_api->count = FakeNotificationsRepository::countReply(4);
        m_count->start();
        QTRY_COMPARE(m_count->count(), std::optional<qint64>(4));
        m_controller->markRead(AppNotification::fromJson(
            FakeNotificationsRepository::notification(8, QStringLiteral("هشت"))));
        QCOMPARE(m_count->count(), std::optional<qint64>(3));
        QVERIFY(!m_controller->state().data());
        QTRY_COMPARE(m_api->calls.last(), QStringLiteral("markRead 8"));
    }

    // The expected order is markAllRead and then a fresh "list". The count drops to 0, and the
    // reloaded single read item leaves nothing unread.
    void markAllReadClearsTheCountThenReloads() {
        loadThree();
        m_api->items = {FakeNotificationsRepository::notification(3, QStringLiteral("سه"), true)};
        m_controller->markAllRead();
        QTRY_VERIFY(!m_controller->markingAllRead());
        QCOMPARE(m_api->calls,
                 (QStringList{QStringLiteral("markAllRead"), QStringLiteral("list")}));
        QCOMPARE(m_count->count(), std::optional<qint64>(0));
        QTRY_COMPARE(readFlags(*m_controller), QList<bool>{true});
        QVERIFY(!m_controller->anyUnread());
    }

    // On refusal, markAllReadFailed carries the service text, and the busy flag changes twice, on
    // and off. No reload follows, and the count of 2 and the three flags stay as they were.
    void aFailedMarkAllReadChangesNothingAndSaysWhy() {
        loadThree();
        m_api->failMarkAll = FakeNotificationsRepository::refusal(409, QStringLiteral("نشد"));
        QSignalSpy failed(m_controller.get(), &NotificationsController::markAllReadFailed);
        QSignalSpy busy(m_controller.get(), &NotificationsController::markingAllReadChanged);
        m_controller->markAllRead();
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("نشد"));
        QCOMPARE(busy.size(), 2);
        QVERIFY(!m_controller->markingAllRead());
        QCOMPARE(m_api->calls, QStringList{QStringLiteral("markAllRead")});
        QCOMPARE(m_count->count(), std::optional<qint64>(2));
        QCOMPARE(readFlags(*m_controller), (QList<bool>{false, false, true}));

        // A caller that waits gets the failure itself.
        m_api->failMarkAll = FakeNotificationsRepository::refusal(409);
        // markAllReadNow() hands the ApiException to the caller, including the status code of the
        // refusal.
        const ApiException e = test::failureOf<ApiException>(m_controller->markAllReadNow());
        QCOMPARE(e.statusCode, std::optional<int>(409));
    }

    // Forgetting the session resets the state to its default even while a refresh is held.
    // Releasing that refresh afterwards does not bring the list back.
    void signingOutForgetsTheList() {
        loadThree();
        m_api->hold = true;
        m_controller->refresh();
        test::await(m_session->forget());
        QCOMPARE(m_controller->state(), NotificationsController::State());
        QVERIFY(!m_controller->qmlItems().isValid());
        m_api->release();
        QTest::qWait(50);
        QVERIFY(!m_controller->state().data());
    }
};

// Runs the controller tests without a GUI. Their awaits and QTRY waits turn the QCoreApplication
// event loop.
QTEST_GUILESS_MAIN(TstNotificationsController)
#include "tst_notifications_controller.moc"
