// The history controller against the logs API without a service: which
// requests a load makes, the retried first load, the on/off switch with its
// busy mark (also when refused) and the switch-off that a plan without the
// history still allows, clearing, and signing out.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "features/logs/query_logs_controller.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_logs_repository.h"
#include "tests/support/in_memory_secure_store.h"

#include <QSignalSpy>
#include <QtTest>
#include <chrono>
#include <memory>

using namespace pelmora;
using test::FakeLogsRepository;

namespace {
// This returns an empty list when the controller has no loaded view, so it can be called after a
// failed or not-yet-finished load.
QStringList domainsOf(const QueryLogsController& controller) {
    QStringList domains;
    if (controller.state().view.data()) {
        for (const LogRow& row : controller.state().view.data()->rows())
            domains << row.domain();
    }
    return domains;
}
} // namespace

class TstQueryLogsController : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeLogsRepository> m_api;
    std::unique_ptr<test::InMemorySecureStore> m_secure;
    std::unique_ptr<TokenStore> m_tokens;
    std::unique_ptr<SessionSignal> m_signal;
    std::unique_ptr<SessionController> m_session;
    // The controller is built last in init and reset in cleanup, so it never outlives the fake API
    // and session it was built from.
    std::unique_ptr<QueryLogsController> m_controller;
    // This records every wait the controller asks the retry sleeper for, in order.
    QList<std::chrono::milliseconds> m_waits;

    /// The controller with the history loaded from `settings` and `rows`,
    /// and nothing recorded.
    void loaded(const QJsonObject& settings, const QJsonArray& rows = {}) {
        // The fake replies are set before ensureLoaded so that the first load reads them.
        m_api->settingsJson = settings;
        m_api->rowsJson = rows;
        m_controller->ensureLoaded();
        QTRY_VERIFY(!m_controller->loading());
        QVERIFY(m_controller->state().view.data().has_value());
        // The load's own requests are cleared, so each test's expected call list starts from the
        // action it takes.
        m_api->calls.clear();
    }
    static QJsonArray rowsOf(int count) {
        QJsonArray rows;
        // Each row is a cached entry named d0.ir, d1.ir and so on, so the first row shown is
        // d0.ir.
        for (int i = 0; i < count; ++i)
            rows.append(
                FakeLogsRepository::row(QStringLiteral("d%1.ir").arg(i), QStringLiteral("cached")));
        return rows;
    }

private Q_SLOTS:
    void init() {
        m_api = std::make_unique<FakeLogsRepository>();
        m_secure = std::make_unique<test::InMemorySecureStore>();
        m_tokens = std::make_unique<TokenStore>(*m_secure);
        m_signal = std::make_unique<SessionSignal>();
        m_session = std::make_unique<SessionController>(*m_signal, *m_tokens);
        // Tokens are accepted before the controller is built, so each test starts from an active
        // session.
        test::await(m_session->acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
        m_waits.clear();
        // The sleeper records the wait and completes at once, so retries cost no real time and
        // their waits can be compared.
        RetrySleeper sleeper = [this](std::chrono::milliseconds wait) -> QCoro::Task<void> {
            m_waits << wait;
            co_return;
        };
        m_controller = std::make_unique<QueryLogsController>(*m_api, *m_session, sleeper);
    }
    void cleanup() {
        // A test may leave the fake holding replies; releasing them and processing events lets
        // pending work finish before the controller is destroyed.
        m_api->hold = false;
        m_api->release();
        QCoreApplication::processEvents();
        m_controller.reset();
    }

    void aLoadAsksForEntriesOnlyWhenOnAndStored_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("shown");
        const QStringList settingsOnly{QStringLiteral("settings")};
        QTest::newRow("off, nothing stored") << false << 0 << settingsOnly << 0;
        QTest::newRow("off with entries left") << false << 250 << settingsOnly << 0;
        QTest::newRow("on, nothing stored") << true << 0 << settingsOnly << 0;
        // Entries are requested only when the history is on and the stored count is above zero.
        // With 250 stored, only the first page of 100 at offset 0 is asked for.
        QTest::newRow("on with 250 stored: the first page only")
            << true << 250 << QStringList{QStringLiteral("settings"), QStringLiteral("rows 100 0")}
            << 100;
    }
    void aLoadAsksForEntriesOnlyWhenOnAndStored() {
        QFETCH(bool, enabled);
        QFETCH(int, stored);
        QFETCH(int, shown);
        m_api->settingsJson = FakeLogsRepository::settingsReply(enabled, stored);
        // The service sends its first page of 100.
        m_api->rowsJson = rowsOf(100);
        m_controller->ensureLoaded();
        QTRY_VERIFY(!m_controller->loading());
        QTEST(m_api->calls, "calls");
        const LogsView& view = *m_controller->state().view.data();
        QCOMPARE(view.settings().storedRows(), qint64(stored));
        QCOMPARE(view.rows().size(), shown);
        // The first domain is read only when rows were shown, because domainsOf is empty otherwise
        // and first() would be invalid.
        if (shown)
            QCOMPARE(domainsOf(*m_controller).first(), QStringLiteral("d0.ir"));
    }

    void loadsOnceWhenFirstUsedAndAgainOnlyWhenAsked() {
        loaded(FakeLogsRepository::settingsReply(false, 0));
        // A second ensureLoaded after a finished load sends nothing. refresh asks again, and with
        // the history off only the settings are fetched.
        m_controller->ensureLoaded();
        QCoreApplication::processEvents();
        QCOMPARE(m_api->calls, QStringList());
        m_controller->refresh();
        QTRY_COMPARE(m_api->calls, QStringList{QStringLiteral("settings")});
    }

    void theFirstLoadIsRetriedARefreshIsNot() {
        m_api->settingsJson = FakeLogsRepository::settingsReply(true, 1);
        m_api->rowsJson = rowsOf(1);
        // The 503 on the rows request makes the first load wait once, for 500 ms, and then finish
        // with d0.ir shown.
        m_api->failRows = FakeLogsRepository::refusal(503);
        m_controller->ensureLoaded();
        QTRY_VERIFY(!m_controller->loading());
        QCOMPARE(m_waits, QList<std::chrono::milliseconds>{std::chrono::milliseconds(500)});
        QCOMPARE(domainsOf(*m_controller), QStringList{QStringLiteral("d0.ir")});

        m_api->calls.clear();
        // The refresh is refused at the settings step. No new wait is recorded and no rows request
        // follows, so a refresh is not retried.
        m_api->failSettings = FakeLogsRepository::refusal(503, QStringLiteral("بعداً"));
        m_controller->refresh();
        QTRY_VERIFY(!m_controller->loading());
        QCOMPARE(m_api->calls, QStringList{QStringLiteral("settings")});
        QCOMPARE(m_waits.size(), 1);
        // The older view stays beside the failure.
        QVERIFY(m_controller->failed());
        // The service's message is exposed as a QVariant through qmlFailureMessage.
        QCOMPARE(m_controller->qmlFailureMessage(), QVariant(QStringLiteral("بعداً")));
        QCOMPARE(domainsOf(*m_controller), QStringList{QStringLiteral("d0.ir")});
    }

    void aRefusedFirstLoadIsNotRetried() {
        // A 403 on the first load records no wait, unlike the 503, and leaves no view at all.
        m_api->failSettings = FakeLogsRepository::refusal(403, QStringLiteral("نه"));
        m_controller->ensureLoaded();
        QTRY_VERIFY(m_controller->failed());
        QVERIFY(m_waits.isEmpty());
        QVERIFY(!m_controller->qmlView().isValid());
        QCOMPARE(m_controller->qmlFailureMessage(), QVariant(QStringLiteral("نه")));
    }

    void switchingMarksSavingAndLoadsAgain_data() {
        QTest::addColumn<bool>("refused");
        QTest::newRow("the service agrees") << false;
        QTest::newRow("the service refuses") << true;
    }
    void switchingMarksSavingAndLoadsAgain() {
        QFETCH(bool, refused);
        loaded(FakeLogsRepository::settingsReply(false, 0));
        const QueryLogsState before = m_controller->state();
        m_api->rowsJson = rowsOf(3);
        // This prepares the reload after switching on, with three stored rows and three entries.
        m_api->settingsJson.insert(QStringLiteral("stored_rows"), 3);
        if (refused)
            m_api->failSetEnabled = FakeLogsRepository::refusal(409, QStringLiteral("نشد"));
        QSignalSpy failures(m_controller.get(), &QueryLogsController::switchFailed);
        // hold keeps the fake from answering, so the saving state can be observed while the
        // request is in flight.
        m_api->hold = true;

        m_controller->setEnabled(true);
        QVERIFY(m_controller->saving());
        // While saving, the view is unchanged; the switch does not show as on until the service
        // answers.
        QCOMPARE(m_controller->state().view, before.view);
        // A second change while one is in flight is ignored.
        m_controller->setEnabled(false);
        // Releasing the hold lets the held setEnabled call answer.
        m_api->hold = false;
        m_api->release();
        QTRY_VERIFY(!m_controller->saving());

        if (refused) {
            // A refusal sends no reload and leaves the whole state as before, with one
            // switchFailed carrying the message.
            QCOMPARE(m_api->calls, QStringList{QStringLiteral("setEnabled true")});
            QCOMPARE(m_controller->state(), before);
            QCOMPARE(failures.size(), 1);
            QCOMPARE(failures.first().first().toString(), QStringLiteral("نشد"));
        } else {
            // Agreement triggers a full reload: first the settings, then the first page of
            // entries, since the history is now on with three stored.
            QCOMPARE(m_api->calls,
                     (QStringList{QStringLiteral("setEnabled true"), QStringLiteral("settings"),
                                  QStringLiteral("rows 100 0")}));
            QVERIFY(m_controller->state().view.data()->settings().enabled());
            QCOMPARE(domainsOf(*m_controller).size(), 3);
            QCOMPARE(failures.size(), 0);
        }
    }

    void switchingOffStaysPossibleOnAPlanWithoutTheHistory_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("on: switching off is sent")
            << true << QStringList{QStringLiteral("setEnabled false"), QStringLiteral("settings")};
        QTest::newRow("off: switching on is not") << false << QStringList();
    }
    void switchingOffStaysPossibleOnAPlanWithoutTheHistory() {
        QFETCH(bool, enabled);
        // On a plan without the history, switching off is sent and followed by a settings reload,
        // while switching on sends nothing.
        loaded(FakeLogsRepository::settingsReply(enabled, 0, /*allowed*/ false));
        m_controller->setEnabled(!enabled);
        // processEvents gives a request the chance to start before saving is checked; in the off
        // case nothing is sent at all.
        QCoreApplication::processEvents();
        QTRY_VERIFY(!m_controller->saving());
        QTEST(m_api->calls, "calls");
    }

    void clearingSendsThenLoadsAgain_data() {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("cleared") << false
                                 << QStringList{QStringLiteral("clear"),
                                                QStringLiteral("settings")};
        // A refused clear makes no reload, and the two earlier entries remain.
        QTest::newRow("refused: nothing loaded") << true << QStringList{QStringLiteral("clear")};
    }
    void clearingSendsThenLoadsAgain() {
        QFETCH(bool, refused);
        loaded(FakeLogsRepository::settingsReply(true, 2), rowsOf(2));
        if (refused)
            m_api->failClear = FakeLogsRepository::refusal(500, QStringLiteral("بعداً"));
        QSignalSpy cleared(m_controller.get(), &QueryLogsController::cleared);
        QSignalSpy failures(m_controller.get(), &QueryLogsController::clearFailed);
        m_controller->clear();
        // This waits for whichever of the two signals arrives, and exactly one is expected.
        QTRY_COMPARE(cleared.size() + failures.size(), 1);
        QTEST(m_api->calls, "calls");
        QCOMPARE(cleared.size(), refused ? 0 : 1);
        // A successful clear leaves no entries shown, while a refused one keeps both.
        QCOMPARE(domainsOf(*m_controller).size(), refused ? 2 : 0);
        if (refused)
            QCOMPARE(failures.first().first().toString(), QStringLiteral("بعداً"));
    }

    void signingOutForgetsTheHistoryAndWhatStillRuns() {
        loaded(FakeLogsRepository::settingsReply(true, 2), rowsOf(2));
        // The switch-off is held in flight when the session is forgotten.
        m_api->hold = true;
        m_controller->setEnabled(false);
        QVERIFY(m_controller->saving());
        test::await(m_session->forget());
        // Forgetting the session resets the state to its default at once, while the request is
        // still held.
        QCOMPARE(m_controller->state(), QueryLogsState());
        QVERIFY(!m_controller->qmlView().isValid());
        m_api->hold = false;
        m_api->release();
        // Two rounds of events let the held request answer and any follow-up run. The state stays
        // empty, and no settings reload is made after signing out.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(m_controller->state(), QueryLogsState());
        QCOMPARE(m_api->calls, QStringList{QStringLiteral("setEnabled false")});
    }
};

QTEST_GUILESS_MAIN(TstQueryLogsController)
#include "tst_query_logs_controller.moc"
