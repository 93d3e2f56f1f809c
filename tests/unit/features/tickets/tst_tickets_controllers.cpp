// The inbox and the thread controllers against the tickets API without a
// service: a new ticket sent as a draft (then the inbox fetched again, the
// id handed over, a refused one kept for the next sheet), replies and
// closing (the thread fetched again, the inbox told, a refusal changing
// nothing), one reply at a time, and sign-out forgetting everything.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "features/tickets/ticket_pages.h"
#include "features/tickets/ticket_thread_controller.h"
#include "features/tickets/ticket_threads.h"
#include "features/tickets/tickets_controller.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_tickets_repository.h"
#include "tests/support/in_memory_secure_store.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace pelmora;
using test::FakeTicketsRepository;

// Each test gets a fresh chain from init: the fake API, an in-memory secure store behind the token
// store, the session signal and controller, then the inbox and the thread registry, both over the
// same fake and session.
class TstTicketsControllers : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeTicketsRepository> m_api;
    std::unique_ptr<test::InMemorySecureStore> m_secure;
    std::unique_ptr<TokenStore> m_tokens;
    std::unique_ptr<SessionSignal> m_signal;
    std::unique_ptr<SessionController> m_session;
    std::unique_ptr<TicketsController> m_inbox;
    std::unique_ptr<TicketThreads> m_threads;

    /// Ticket 7's thread held by its controller: one message of the user's.
    TicketThreadController& openSeven() {
        // The thread is put in the fake before it is asked for, so the fetch started by
        // ensureLoaded finds ticket 7 with one message.
        m_api->threads.insert(
            7,
            QJsonObject{{QStringLiteral("ticket"),
                         FakeTicketsRepository::ticket(7, QStringLiteral("کندی"))},
                        {QStringLiteral("messages"),
                         QJsonArray{FakeTicketsRepository::message(1, QStringLiteral("سلام"))}}});
        // of(7) hands back a pointer the registry keeps; the sign-out test checks that asking
        // again gives the same controller.
        TicketThreadController& thread = *m_threads->of(7);
        thread.ensureLoaded();
        // QTRY_VERIFY leaves its function with a bare return on failure, which a function
        // returning a reference cannot do, so it runs inside a void lambda.
        [&] { QTRY_VERIFY(thread.state().data().has_value()); }();
        return thread;
    }

private Q_SLOTS:
    // Each object takes references to those built before it, so the order is fixed, and the
    // session accepts a token pair before the inbox and threads exist.
    void init() {
        m_api = std::make_unique<FakeTicketsRepository>();
        m_secure = std::make_unique<test::InMemorySecureStore>();
        m_tokens = std::make_unique<TokenStore>(*m_secure);
        m_signal = std::make_unique<SessionSignal>();
        m_session = std::make_unique<SessionController>(*m_signal, *m_tokens);
        test::await(m_session->acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
        m_inbox = std::make_unique<TicketsController>(*m_api, *m_session);
        m_threads = std::make_unique<TicketThreads>(*m_api, *m_inbox, *m_session);
    }
    // The registry is dropped before the inbox it was built over; the other members are replaced
    // by the next init.
    void cleanup() {
        m_threads.reset();
        m_inbox.reset();
    }

    void createSendsTheTrimmedDraftThenFetchesTheInbox() {
        m_inbox->ensureLoaded();
        QTRY_VERIFY(m_inbox->state().data().has_value());
        // The fetch made by ensureLoaded is forgotten so the list checked below holds only what
        // create caused.
        m_api->calls.clear();
        m_api->newId = 31;
        m_api->items = {FakeTicketsRepository::ticket(31, QStringLiteral("کندی"))};
        QSignalSpy created(m_inbox.get(), &TicketsController::created);

        // While hold is on the fake answers nothing, so creating() can be seen true and the second
        // press lands while the first is under way.
        m_api->hold = true;
        m_inbox->create(QStringLiteral("  کندی "), QStringLiteral("technical"),
                        QStringLiteral(" سایت باز نمی‌شود \n"));
        QVERIFY(m_inbox->creating());
        // A second press while the first is sent sends nothing more.
        m_inbox->create(QStringLiteral("کندی"), QStringLiteral("technical"),
                        QStringLiteral("سایت باز نمی‌شود"));
        // Hold is turned off before the release so the inbox fetch that follows the create is
        // answered at once.
        m_api->hold = false;
        m_api->release();
        QTRY_COMPARE(created.size(), 1);

        QCOMPARE(created.at(0).at(0).toLongLong(), 31);
        // One create only, with subject and body trimmed ("  کندی " becomes "کندی", the body loses
        // its spaces and newline), then one inbox fetch.
        QCOMPARE(m_api->calls,
                 (QStringList{
                     QStringLiteral("create کندی|technical|سایت باز نمی‌شود"),
                     QStringLiteral("inbox")}));
        QCOMPARE(m_inbox->state().data()->items.size(), 1);
        QVERIFY(!m_inbox->creating());
    }

    // The subject trims to two letters, below the three a draft needs, so create neither starts
    // nor calls the API.
    void aDraftThatCannotBeSentIsNotSent() {
        m_inbox->create(QStringLiteral("ab "), QStringLiteral("general"),
                        QStringLiteral("a long enough text"));
        QVERIFY(!m_inbox->creating());
        QVERIFY(m_api->calls.isEmpty());
    }

    void aRefusedTicketKeepsItsDraftUntilOneIsSent() {
        m_api->failCreate = FakeTicketsRepository::refusal(403, QStringLiteral("اشتراک لازم است"));
        QSignalSpy failed(m_inbox.get(), &TicketsController::createFailed);
        QSignalSpy created(m_inbox.get(), &TicketsController::created);

        m_inbox->create(QStringLiteral("کندی"), QStringLiteral("billing"),
                        QStringLiteral("پرداخت ناموفق"));
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("اشتراک لازم است"));
        QCOMPARE(created.size(), 0);
        // A refused create fetches no inbox and keeps the draft as it was given, for the next
        // sheet.
        QCOMPARE(m_api->callsTo(QStringLiteral("inbox")), 0);
        QCOMPARE(m_inbox->keptDraft(), std::optional<TicketDraft>(TicketDraft(
                                           QStringLiteral("کندی"), QStringLiteral("billing"),
                                           QStringLiteral("پرداخت ناموفق"))));

        // The same draft sent again goes through: the inbox is fetched once and the kept draft is
        // cleared.
        m_inbox->create(QStringLiteral("کندی"), QStringLiteral("billing"),
                        QStringLiteral("پرداخت ناموفق"));
        QTRY_COMPARE(created.size(), 1);
        // The service named no ticket: the list is fetched, nothing opens.
        QCOMPARE(created.at(0).at(0).toLongLong(), 0);
        QCOMPARE(m_api->callsTo(QStringLiteral("inbox")), 1);
        QVERIFY(!m_inbox->keptDraft().has_value());
    }

    void aReplyIsSentThenTheThreadAndTheInboxAreFetched() {
        // The inbox is loaded first so there is a list for the reply to refresh; the close test
        // holds none and sees no fetch.
        m_inbox->ensureLoaded();
        QTRY_VERIFY(m_inbox->state().data().has_value());
        TicketThreadController& thread = openSeven();
        m_api->calls.clear();
        QSignalSpy replied(&thread, &TicketThreadController::replied);

        m_api->hold = true;
        // Sent while held: the text is trimmed to "ممنون", and the second send while replying() is
        // true is dropped.
        thread.send(QStringLiteral("  ممنون \n"));
        QVERIFY(thread.replying());
        thread.send(QStringLiteral("دوباره"));
        m_api->hold = false;
        m_api->release();
        QTRY_COMPARE(replied.size(), 1);
        // The inbox fetch may come after replied fires, so its count is waited for too.
        QTRY_COMPARE(m_api->callsTo(QStringLiteral("inbox")), 1);
        // Exactly one reply, then the thread and the inbox fetched again, in that order.
        QCOMPARE(m_api->calls, (QStringList{QStringLiteral("reply 7 ممنون"),
                                            QStringLiteral("thread 7"), QStringLiteral("inbox")}));
        QVERIFY(!thread.replying());
    }

    void aRefusedReplyOrCloseChangesNothing_data() {
        QTest::addColumn<bool>("closing");
        QTest::newRow("reply") << false;
        QTest::newRow("close") << true;
    }
    void aRefusedReplyOrCloseChangesNothing() {
        QFETCH(bool, closing);
        TicketThreadController& thread = openSeven();
        // A copy of the loaded state, compared with LoadState's == after the refusal.
        const LoadState<TicketThread> before = thread.state();
        m_api->calls.clear();
        QSignalSpy replyFailed(&thread, &TicketThreadController::replyFailed);
        QSignalSpy closeFailed(&thread, &TicketThreadController::closeFailed);
        if (closing) {
            m_api->failClose = FakeTicketsRepository::refusal(409, QStringLiteral("بسته است"));
            thread.closeTicket();
            QTRY_COMPARE(closeFailed.size(), 1);
            QCOMPARE(closeFailed.at(0).at(0).toString(), QStringLiteral("بسته است"));
        } else {
            m_api->failReply = FakeTicketsRepository::refusal(409, QStringLiteral("بسته است"));
            thread.send(QStringLiteral("سلام"));
            QTRY_COMPARE(replyFailed.size(), 1);
            QCOMPARE(replyFailed.at(0).at(0).toString(), QStringLiteral("بسته است"));
        }
        // Only the refused call was made: no thread or inbox fetch follows a refusal.
        QCOMPARE(m_api->calls.size(), 1);
        QVERIFY(thread.state() == before);
        QVERIFY(!thread.replying());
        QVERIFY(!thread.closing());
    }

    void closingShowsTheClosedThread() {
        TicketThreadController& thread = openSeven();
        // The fake's thread is marked closed before the close, so the fetch after it reads the
        // closed status the page reports.
        m_api->threads[7].insert(
            QStringLiteral("ticket"),
            FakeTicketsRepository::ticket(7, QStringLiteral("کندی"), QStringLiteral("closed")));
        thread.closeTicket();
        QTRY_VERIFY(!thread.closing());
        QVERIFY(TicketThreadPage::of(*thread.state().data()).closed());
        // No inbox was held: it is not fetched for nothing.
        QCOMPARE(m_api->callsTo(QStringLiteral("inbox")), 0);
    }

    void aThreadIsKeptForTheRunAndForgottenOnSignOut() {
        TicketThreadController& thread = openSeven();
        QCOMPARE(m_threads->of(7), &thread);
        // A second ensureLoaded on a loaded thread fetches nothing: the thread count stays at one.
        thread.ensureLoaded();
        QCOMPARE(m_api->callsTo(QStringLiteral("thread")), 1);
        m_inbox->ensureLoaded();
        QTRY_VERIFY(m_inbox->state().data().has_value());

        // Signing out empties both states, yet the registry keeps the same controller for ticket
        // 7.
        test::await(m_session->forget());
        QVERIFY(!thread.state().data().has_value());
        QVERIFY(!m_inbox->state().data().has_value());
        QCOMPARE(m_threads->of(7), &thread);
    }
};

// Creates a QCoreApplication without a GUI and runs every private slot as a test.
QTEST_GUILESS_MAIN(TstTicketsControllers)
#include "tst_tickets_controllers.moc"
