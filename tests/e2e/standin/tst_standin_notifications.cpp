// The stand-in's notifications API as a real child process, called through
// the program's own API client and notifications repository over real TLS
// with the development CA: the list newest first as the records read it,
// the unread count with the newest unread one, marking one and all read,
// each account seeing only its own, the page-size rule, the control
// requests that add notifications, and the program's unread count and list
// controller against it. Runs inside a private network namespace
// (tests/support/netns/netns-run), whose hosts file leads api.pelmora.test
// to 127.0.0.1.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/lifecycle/app_foreground.h"
#include "core/network/api_client.h"
#include "core/storage/preferences_file.h"
#include "features/notifications/notifications_controller.h"
#include "features/notifications/notifications_repository.h"
#include "features/notifications/unread_count.h"
#include "tests/e2e/standin/client_runs.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/standin_process.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace pelmora;
using test::StandinProcess;

namespace {

// The list path, used bare by the page-size test with its own query and compared against the
// recorded request target once the program has added "?per_page=50".
const QString kNotifications = QStringLiteral("/api/user/notifications");

// Keeps the ids in the list's order, so one comparison checks both which notifications came back
// and their order; an empty list gives an empty list.
QList<qint64> idsOf(const QList<AppNotification>& list) {
    QList<qint64> ids;
    for (const AppNotification& n : list)
        ids.append(n.id());
    return ids;
}

// A UTC ISO timestamp with milliseconds, `hours` before now, the form the control channel takes
// for created_at; hoursAgo(5) is now minus 18000 seconds.
QString hoursAgo(int hours) {
    return QDateTime::currentDateTimeUtc().addSecs(-3600 * hours).toString(Qt::ISODateWithMs);
}

} // namespace

class TestStandinNotifications : public QObject {
    Q_OBJECT

private:
    /// A client signed in to a fresh account of the stand-in.
    struct Client {
        test::StandinAccount account;
        // Each pointer is built from the member declared before it, so destruction in reverse
        // declaration order removes the repository first and the secure store last.
        std::unique_ptr<test::InMemorySecureStore> secure;
        std::unique_ptr<TokenStore> tokens;
        std::unique_ptr<ApiClient> api;
        std::unique_ptr<ApiNotificationsRepository> notifications;
    };

    std::optional<Client> signIn(const QString& mobile) {
        std::optional<test::StandinAccount> account = m_standin->createAccount(mobile);
        if (!account)
            return std::nullopt;
        // The pointers start null and are filled below because each needs a member of this same
        // Client that exists only once the struct does.
        Client client{*account, std::make_unique<test::InMemorySecureStore>(), nullptr, nullptr,
                      nullptr};
        client.tokens = std::make_unique<TokenStore>(*client.secure);
        // Awaited so the tokens are saved before any request can be made through the client built
        // below.
        test::await(client.tokens->save(TokenPair{account->accessToken, account->refreshToken}));
        ApiClientOptions options;
        options.baseUrl = m_standin->apiBaseUrl();
        options.appVersion = QStringLiteral("1.4.0+77");
        options.channel = QStringLiteral("direct");
        options.extraCaCertificatePath = m_standin->caPath();
        client.api = std::make_unique<ApiClient>(options, *client.tokens, [] {});
        client.notifications = std::make_unique<ApiNotificationsRepository>(*client.api);
        return client;
    }

    /// Adds a notification to `accountId` through the control channel; its id.
    qint64 add(const QString& accountId, const QJsonObject& fields) {
        const std::optional<QJsonObject> added = m_standin->control(
            "POST", QStringLiteral("/accounts/%1/notifications").arg(accountId), fields);
        // 0 when the control request fails, so an id comparison fails rather than the test
        // stopping here.
        return added ? added->value(QLatin1String("id")).toInteger() : 0;
    }
    // Adds to the signed-in account with type "payment" and body title plus " …", the form later
    // checks expect: title "دو" gives body "دو …".
    qint64 add(const QString& title, const QString& createdAt, bool read = false) {
        return add(m_client->account.id, {{QStringLiteral("title"), title},
                                          {QStringLiteral("body"), title + QStringLiteral(" …")},
                                          {QStringLiteral("type"), QStringLiteral("payment")},
                                          {QStringLiteral("created_at"), createdAt},
                                          {QStringLiteral("read"), read}});
    }
    // Both helpers block until the repository's asynchronous result settles.
    QList<AppNotification> list() { return test::await(m_client->notifications->list()); }
    UnreadSummary unread() { return test::await(m_client->notifications->unreadCount()); }

    std::unique_ptr<StandinProcess> m_standin;
    std::optional<Client> m_client;
    bool m_unexpectedOnPurpose = false;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(!qEnvironmentVariableIsEmpty("PELMORA_NETNS"),
                 "run this test inside a private network namespace: "
                 "tests/support/netns/netns-run -- <test binary>");
        m_standin = std::make_unique<StandinProcess>();
        QVERIFY2(m_standin->isRunning(), qPrintable(m_standin->errorString()));
    }

    void init() {
        m_unexpectedOnPurpose = false;
        QVERIFY2(m_standin->reset(), qPrintable(m_standin->errorString()));
        m_client = signIn(QStringLiteral("09120000000"));
        QVERIFY2(m_client, qPrintable(m_standin->errorString()));
    }

    void cleanup() {
        m_client.reset();
        if (!m_unexpectedOnPurpose) {
            const QJsonArray unexpected = m_standin->unexpected();
            QVERIFY2(unexpected.isEmpty(), qPrintable(test::describe(unexpected)));
        }
    }

    void aNewAccountHasNothing() {
        QVERIFY(list().isEmpty());
        const UnreadSummary summary = unread();
        QCOMPARE(summary.unread(), 0);
        QVERIFY(!summary.latest());
    }

    void theListIsNewestFirstAsTheRecordsReadIt() {
        // Added oldest, newest, middle, so insertion order differs from the expected result and
        // only sorting by created_at passes.
        const qint64 old = add(QStringLiteral("قدیمی"), hoursAgo(48), true);
        const qint64 newest = add(QStringLiteral("تازه‌ترین"), hoursAgo(1));
        const qint64 middle = add(QStringLiteral("میانه"), hoursAgo(5));
        const QList<AppNotification> shown = list();
        QCOMPARE(idsOf(shown), (QList<qint64>{newest, middle, old}));
        QCOMPARE(shown.first().title(), QStringLiteral("تازه‌ترین"));
        QCOMPARE(shown.first().body(), QStringLiteral("تازه‌ترین …"));
        QCOMPARE(shown.first().type(), QStringLiteral("payment"));
        QVERIFY(!shown.first().read());
        QVERIFY(shown.last().read());
        QVERIFY(shown.first().createdAt());
        // The newest was created one hour ago, so secsTo now is about 3600; a 60-second tolerance
        // absorbs the time the test takes.
        QVERIFY(qAbs(shown.first().createdAt()->secsTo(QDateTime::currentDateTimeUtc()) - 3600) <
                60);

        // The program asks for the first page of 50 only.
        const QJsonObject request = m_standin->apiRequests().last().toObject();
        QCOMPARE(request.value(QLatin1String("target")).toString(),
                 kNotifications + QStringLiteral("?per_page=50"));
    }

    void markingReadMovesTheCountAndTheLatest() {
        const qint64 first = add(QStringLiteral("یک"), hoursAgo(3));
        const qint64 second = add(QStringLiteral("دو"), hoursAgo(2));
        // A read notification newer than both unread ones, so the latest unread must skip it and
        // be "دو".
        add(QStringLiteral("خوانده"), hoursAgo(1), true);

        UnreadSummary summary = unread();
        QCOMPARE(summary.unread(), 2);
        QVERIFY(summary.latest());
        QCOMPARE(summary.latest()->id, std::optional<qint64>(second));
        QCOMPARE(summary.latest()->title, std::optional<QString>(QStringLiteral("دو")));
        QCOMPARE(summary.latest()->body, QStringLiteral("دو …"));

        test::await(m_client->notifications->markRead(second));
        test::await(m_client->notifications->markRead(second)); // again: nothing changes
        summary = unread();
        QCOMPARE(summary.unread(), 1);
        // With second read, first is the only unread one left and so the latest.
        QCOMPARE(summary.latest()->id, std::optional<qint64>(first));

        test::await(m_client->notifications->markAllRead());
        summary = unread();
        QCOMPARE(summary.unread(), 0);
        QVERIFY(!summary.latest());
        // The list must agree with the count: after markAllRead each entry reads as read.
        for (const AppNotification& n : list())
            QVERIFY(n.read());
    }

    void eachAccountSeesAndMarksOnlyItsOwn() {
        const qint64 mine = add(QStringLiteral("مال من"), hoursAgo(1));
        std::optional<Client> other = signIn(QStringLiteral("09121112233"));
        QVERIFY2(other, qPrintable(m_standin->errorString()));
        // Empty although the first account has a notification.
        QVERIFY(test::await(other->notifications->list()).isEmpty());
        QCOMPARE(test::await(other->notifications->unreadCount()).unread(), 0);

        const ApiException refused =
            test::failureOf<ApiException>(other->notifications->markRead(mine));
        QCOMPARE(refused.statusCode, std::optional<int>(404));
        QCOMPARE(refused.reason, std::optional<QString>(QStringLiteral("notification_not_found")));
        // Marking all read for the other account must leave the first account's notification
        // unread.
        test::await(other->notifications->markAllRead());
        QCOMPARE(unread().unread(), 1);

        const ApiException unknown =
            test::failureOf<ApiException>(m_client->notifications->markRead(mine + 100));
        QCOMPARE(unknown.statusCode, std::optional<int>(404));
    }

    void thePageSize_data() {
        QTest::addColumn<QString>("perPage"); // empty: not sent
        QTest::addColumn<int>("items");       // -1: refused 422
        QTest::newRow("two") << QStringLiteral("2") << 2;
        // 100 exceeds the three records, so all 3 come back; the row without per_page also gets
        // all 3.
        QTest::newRow("more than there are") << QStringLiteral("100") << 3;
        QTest::newRow("not sent") << QString() << 3;
        QTest::newRow("zero") << QStringLiteral("0") << -1;
        QTest::newRow("above 100") << QStringLiteral("101") << -1;
        QTest::newRow("not a number") << QStringLiteral("many") << -1;
    }
    void thePageSize() {
        QFETCH(QString, perPage);
        QFETCH(int, items);
        // Three notifications, one to three hours old, so total is 3 in every accepted row.
        for (int i = 0; i < 3; ++i)
            add(QStringLiteral("اعلان %1").arg(i), hoursAgo(i + 1));
        QVariantMap query;
        if (!perPage.isEmpty())
            query.insert(QStringLiteral("per_page"), perPage);
        if (items < 0) {
            // Set before the request because the refused request is recorded as unexpected; the
            // check below expects exactly that one entry.
            m_unexpectedOnPurpose = true;
            const ApiException refused =
                test::failureOf<ApiException>(m_client->api->get(kNotifications, query));
            QCOMPARE(refused.statusCode, std::optional<int>(422));
            QCOMPARE(refused.reason, std::optional<QString>(QStringLiteral("validation_error")));
            QCOMPARE(m_standin->unexpected().size(), 1);
            return;
        }
        const QJsonObject reply = test::await(m_client->api->get(kNotifications, query));
        QCOMPARE(reply.value(QLatin1String("items")).toArray().size(), items);
        // total counts every notification of the account, whatever the page size.
        QCOMPARE(reply.value(QLatin1String("total")).toInt(), 3);
    }

    void theControlChannelAddsAndLists() {
        // Every key may be left out.
        const std::optional<QJsonObject> bare = m_standin->control(
            "POST", QStringLiteral("/accounts/%1/notifications").arg(m_client->account.id));
        QVERIFY2(bare, qPrintable(m_standin->errorString()));
        // A bare POST stores an empty title and an unread notification.
        QCOMPARE(bare->value(QLatin1String("title")).toString(), QString());
        QCOMPARE(bare->value(QLatin1String("read")), QJsonValue(false));

        const std::optional<QJsonObject> listed = m_standin->control(
            "GET", QStringLiteral("/accounts/%1/notifications").arg(m_client->account.id));
        QVERIFY(listed);
        QCOMPARE(listed->value(QLatin1String("notifications")).toArray().size(), 1);

        // An unknown account, a created_at that is not a timestamp and a non-string title are each
        // refused, which control reports as nullopt.
        QVERIFY(!m_standin->control("POST", QStringLiteral("/accounts/acc-999/notifications")));
        QVERIFY(!m_standin->control(
            "POST", QStringLiteral("/accounts/%1/notifications").arg(m_client->account.id),
            {{QStringLiteral("created_at"), QStringLiteral("yesterday")}}));
        QVERIFY(!m_standin->control(
            "POST", QStringLiteral("/accounts/%1/notifications").arg(m_client->account.id),
            {{QStringLiteral("title"), 5}}));
    }

    // Wires the program's unread count and list controller to the real repository; the callback
    // records each announcement as "id title body".
    void theProgramsCountAndListOverTheService() {
        const qint64 older = add(QStringLiteral("قدیمی‌تر"), hoursAgo(2));
        const qint64 newest = add(QStringLiteral("تازه"), hoursAgo(1));

        // The preferences file lives in a temporary directory removed when the test ends;
        // preferences is declared later and so destroyed first.
        QTemporaryDir dir;
        std::unique_ptr<PreferencesFile> preferences =
            PreferencesFile::open(dir.filePath(QStringLiteral("p.json")));
        SessionSignal signal;
        SessionController session(signal, *m_client->tokens);
        AppForeground foreground(true);
        QStringList announced;
        UnreadCount count(*m_client->notifications, session, foreground, *preferences,
                          [&announced](qint64 id, const QString& title, const QString& body) {
                              announced << QStringLiteral("%1 %2 %3").arg(id).arg(title, body);
                          });
        NotificationsController controller(*m_client->notifications, count, session);

        count.start();
        // The count fetches asynchronously after start, so it is polled for up to 10 seconds until
        // it reaches the two unread ones.
        QTRY_COMPARE_WITH_TIMEOUT(count.count(), std::optional<qint64>(2), 10000);
        // Only the newest unread one is announced, once.
        QCOMPARE(announced, QStringList{QStringLiteral("%1 تازه تازه …").arg(newest)});
        controller.ensureLoaded();
        QTRY_VERIFY_WITH_TIMEOUT(controller.state().data().has_value(), 10000);
        QCOMPARE(idsOf(*controller.state().data()), (QList<qint64>{newest, older}));

        controller.markRead(controller.state().data()->first());
        // The controller lowers the count at once, without waiting; the service catches up later,
        // hence the polling on the line below.
        QCOMPARE(count.count(), std::optional<qint64>(1));
        QTRY_COMPARE_WITH_TIMEOUT(unread().unread(), 1, 10000);

        // The next newest unread one is announced in its turn.
        count.refresh();
        // A second announcement after the refresh, for the older one now newest unread.
        QTRY_COMPARE_WITH_TIMEOUT(announced.size(), 2, 10000);
        QCOMPARE(announced.last(),
                 QStringLiteral("%1 قدیمی‌تر قدیمی‌تر …").arg(older));

        test::await(controller.markAllReadNow());
        // markAllReadNow is awaited, so both the local count and the service read 0 without
        // polling.
        QCOMPARE(count.count(), std::optional<qint64>(0));
        QCOMPARE(unread().unread(), 0);
        // Waits for the controller to finish loading before reading anyUnread.
        QTRY_VERIFY_WITH_TIMEOUT(!controller.loading(), 10000);
        QVERIFY(!controller.anyUnread());
    }
};

QTEST_GUILESS_MAIN(TestStandinNotifications)
#include "tst_standin_notifications.moc"
