// The program's tickets controllers over their repository against the
// stand-in over HTTPS: an account without a paid plan is shown the
// needs-plan rule and its refused ticket is kept as a draft; with a plan, a
// ticket goes out as a multipart form (the stand-in refuses JSON there),
// its thread opens, a staff reply arrives by refresh, the user answers,
// closes it, and a reply to the closed ticket is refused with the text
// kept. Runs inside a private network namespace.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/network/api_client.h"
#include "features/tickets/ticket_pages.h"
#include "features/tickets/ticket_thread_controller.h"
#include "features/tickets/ticket_threads.h"
#include "features/tickets/tickets_controller.h"
#include "features/tickets/tickets_repository.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/standin_process.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace pelmora;
using namespace Qt::StringLiterals;

namespace {
constexpr qint64 kBasicPlan = 2; // a paid plan of the stand-in's catalogue
} // namespace

class TstTicketsLive : public QObject {
    Q_OBJECT

    std::unique_ptr<test::StandinProcess> m_standin;
    test::StandinAccount m_account;
    // Held by value and declared before m_tokens, so it outlives each TokenStore built on top of
    // it.
    test::InMemorySecureStore m_secure;
    std::unique_ptr<TokenStore> m_tokens;
    std::unique_ptr<SessionSignal> m_signal;
    // Declaration order matters: members are destroyed in reverse, so users go before what they
    // use.
    std::unique_ptr<SessionController> m_session;
    std::unique_ptr<ApiClient> m_api;
    std::unique_ptr<ApiTicketsRepository> m_repository;
    std::unique_ptr<TicketsController> m_inbox;
    std::unique_ptr<TicketThreads> m_threads;

    bool control(const QByteArray& method, const QString& path, const QJsonObject& body = {}) {
        return m_standin->control(method, path, body).has_value();
    }

private Q_SLOTS:
    void initTestCase() {
        // Only checks that the variable is non-empty; it cannot tell whether a namespace is really
        // in place.
        QVERIFY2(!qEnvironmentVariableIsEmpty("PELMORA_NETNS"),
                 "run this test inside a private network namespace");
        m_standin = std::make_unique<test::StandinProcess>();
        QVERIFY2(m_standin->isRunning(), qPrintable(m_standin->errorString()));
    }

    void init() {
        QVERIFY(m_standin->reset());
        const std::optional<test::StandinAccount> account = m_standin->createAccount();
        QVERIFY(account);
        m_account = *account;
        m_tokens = std::make_unique<TokenStore>(m_secure);
        // The save is awaited so that it has finished before the session and client that read the
        // store are built.
        test::await(m_tokens->save(TokenPair{m_account.accessToken, m_account.refreshToken}));
        m_signal = std::make_unique<SessionSignal>();
        m_session = std::make_unique<SessionController>(*m_signal, *m_tokens);
        ApiClientOptions options;
        options.baseUrl = m_standin->apiBaseUrl();
        options.appVersion = u"1.0.0+1"_s;
        options.channel = u"direct"_s;
        options.extraCaCertificatePath = m_standin->caPath();
        m_api = std::make_unique<ApiClient>(options, *m_tokens, [] {});
        m_repository = std::make_unique<ApiTicketsRepository>(*m_api);
        m_inbox = std::make_unique<TicketsController>(*m_repository, *m_session);
        m_threads = std::make_unique<TicketThreads>(*m_repository, *m_inbox, *m_session);
    }

    void cleanup() {
        m_threads.reset();
        m_inbox.reset();
        m_repository.reset();
        m_api.reset();
        m_session.reset();
        QCOMPARE(m_standin->unexpected(), QJsonArray());
    }

    // Without a plan, the list neither allows a new ticket nor shows its empty state. A create is
    // still tried; it must fail with a non-empty message while the subject and body are kept as a
    // draft.
    void withoutAPlanTheTicketIsRefusedAndKept() {
        test::await(m_inbox->load());
        const TicketList list = TicketList::of(*m_inbox->state().data());
        QVERIFY(!list.mayOpen());
        QVERIFY(!list.showsEmpty());

        // The spy is attached before create, because create returns at once and the failure
        // arrives later as a signal that QTRY_COMPARE waits for.
        QSignalSpy failed(m_inbox.get(), &TicketsController::createFailed);
        m_inbox->create(u"کندی سایت"_s, u"technical"_s,
                        u"سایت بانک باز نمی‌شود."_s);
        QTRY_COMPARE(failed.size(), 1);
        QVERIFY(!failed.at(0).at(0).toString().isEmpty());
        QVERIFY(m_inbox->keptDraft().has_value());
        QCOMPARE(m_inbox->keptDraft()->subject(), u"کندی سایت"_s);
        QCOMPARE(m_inbox->keptDraft()->body(), u"سایت بانک باز نمی‌شود."_s);
    }

    void aTicketIsOpenedAnsweredAndClosed() {
        QVERIFY(control("PUT", u"/billing/%1/subscription"_s.arg(m_account.id),
                        {{u"plan_id"_s, kBasicPlan}}));
        test::await(m_inbox->load());
        QVERIFY(TicketList::of(*m_inbox->state().data()).showsEmpty());

        // Sent as a form: the stand-in refuses a JSON body on this route.
        const qint64 id = test::await(m_inbox->createNow(TicketDraft(
            u"  کندی سایت "_s, u"technical"_s, u" سایت بانک باز نمی‌شود. "_s)));
        // The draft was built with spaces around its subject and body. The checks below expect
        // them back without those spaces.
        QVERIFY(id > 0);
        QCOMPARE(m_inbox->state().data()->items.size(), 1);
        QCOMPARE(m_inbox->state().data()->items.first().subject(), u"کندی سایت"_s);
        QCOMPARE(m_inbox->state().data()->items.first().department(), u"technical"_s);

        // of(id) is dereferenced at once, so it must yield a controller for this new ticket.
        TicketThreadController& thread = *m_threads->of(id);
        test::await(thread.load());
        QCOMPARE(thread.state().data()->messages.size(), 1);
        QCOMPARE(thread.state().data()->messages.first().body(),
                 u"سایت بانک باز نمی‌شود."_s);
        QVERIFY(thread.state().data()->messages.first().fromUser());

        // Support answers; a refresh brings it.
        QVERIFY(control("POST", u"/tickets/%1/%2/staff-reply"_s.arg(m_account.id).arg(id),
                        {{u"body"_s, u"لطفاً دوباره امتحان کنید."_s},
                         {u"attachments"_s, QJsonArray{u"guide.pdf"_s}}}));
        // Loading the same thread again is the refresh that brings in the staff reply posted
        // through the control route.
        test::await(thread.load());
        const TicketThreadPage answered = TicketThreadPage::of(*thread.state().data());
        QCOMPARE(answered.bubbles().size(), 2);
        // Bubbles come back as QVariants; the second one is the staff reply, with the attachment
        // named in the control call.
        const TicketBubble staff = answered.bubbles().at(1).value<TicketBubble>();
        QVERIFY(!staff.fromUser());
        QCOMPARE(staff.attachments(), QStringList{u"guide.pdf"_s});
        QCOMPARE(answered.statusLabel(), u"پاسخ داده شد"_s);

        test::await(thread.replyNow(u"درست شد، ممنون."_s));
        QCOMPARE(thread.state().data()->messages.size(), 3);
        // The wait covers an inbox load that may still be running after the reply, before the
        // close starts.
        QTRY_VERIFY(!m_inbox->state().isLoading());

        test::await(thread.closeNow());
        QVERIFY(TicketThreadPage::of(*thread.state().data()).closed());
        QTRY_VERIFY(!m_inbox->state().isLoading());
        QVERIFY(m_inbox->state().data()->items.first().isClosed());

        // A closed ticket takes no reply; the thread is unchanged.
        QSignalSpy refused(&thread, &TicketThreadController::replyFailed);
        // send, unlike replyNow, is not awaited; the refusal arrives only through replyFailed, and
        // the three messages stay as they were.
        thread.send(u"یک سؤال دیگر"_s);
        QTRY_COMPARE(refused.size(), 1);
        QCOMPARE(thread.state().data()->messages.size(), 3);
    }
};

// QTEST_GUILESS_MAIN gives a QCoreApplication, whose event loop the network calls and the QTRY
// waits need.
QTEST_GUILESS_MAIN(TstTicketsLive)
#include "tst_tickets_live.moc"
