// The stand-in's support tickets and referral overview as a real child
// process, called through the program's own API client over real TLS with
// the development CA: tickets opened and answered by multipart forms (and a
// JSON body refused), the inbox with its support block (derived from the
// billing plan, or scripted through the control channel down to odd types
// and a missing member), the thread with a staff reply added by control,
// closing, and the referral overview with its invitees and amounts in
// tomans. Hand-written form bodies check the multipart reading itself. Runs
// inside a private network namespace (tests/support/netns/netns-run), whose
// hosts file leads api.pelmora.test to 127.0.0.1.
#include "core/auth/token_store.h"
#include "core/network/api_client.h"
#include "tests/e2e/standin/client_runs.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/standin_process.h"

#include <QDateTime>
#include <QEventLoop>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QtTest>
#include <memory>

using namespace pelmora;
using namespace Qt::StringLiterals;
using test::StandinProcess;

namespace {

// Path for the inbox listing and for opening tickets; the thread, reply and close paths are built
// by appending "/<id>" and a suffix to it.
const QString kTickets = u"/api/user/tickets"_s;
const QString kReferral = u"/api/referral/me"_s;
// Sent as plan_id by subscribe(); the derived support block then allows opening tickets and
// carries a 24-hour SLA, as paidBlock below expects.
constexpr qint64 kBasicPlan = 2; // a paid plan of the billing catalogue

/// The fields of the ticket form as the ticket screen sends them.
QVariantMap ticketForm(const QString& subject = u"اینترنت قطع است"_s,
                       const QString& department = u"technical"_s) {
    // The defaults are the subject and department the first test expects back. The department must
    // be one the form offers: "sales" is refused with 422.
    return {{u"subject"_s, subject},
            {u"department"_s, department},
            {u"priority"_s, u"normal"_s},
            {u"body"_s, u"از دیشب هیچ سایتی باز نمی‌شود."_s}};
}

// A missing or non-string member converts to an empty string, which never parses, so this also
// fails when the member has the wrong type.
bool isIsoTime(const QJsonValue& value) {
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs).isValid();
}

/// A status and reason of the service's refusal, for comparing in one go.
QString refusal(const ApiException& error) {
    // A missing status prints as 0 and a missing reason as "-". A refusal without HTTP details
    // then reads "0 -" and can never match an expected value such as "403 ticket_not_allowed".
    return u"%1 %2"_s.arg(error.statusCode.value_or(0)).arg(error.reason.value_or(u"-"_s));
}

} // namespace

// Runs one StandinProcess for all tests. Before each test, init() resets it and builds a fresh
// account, token store and API client; cleanup() then checks the unexpected requests the service
// recorded.
class TestStandinTickets : public QObject {
    Q_OBJECT

private:
    // Started once in initTestCase and reset before every test, so tests share the process but not
    // its data.
    std::unique_ptr<StandinProcess> m_standin;
    // Declaration order matters: m_tokens holds a reference to *m_secure and m_api to *m_tokens.
    // Members are destroyed in reverse order, so each referent outlives its user.
    std::unique_ptr<test::InMemorySecureStore> m_secure;
    std::unique_ptr<TokenStore> m_tokens;
    std::unique_ptr<ApiClient> m_api;
    // Account id returned by the control channel; every control path for tickets, billing and
    // referral is keyed by it.
    QString m_account;
    // Kept for rawPost, which sends its own Authorization header instead of going through the
    // TokenStore.
    QString m_accessToken;
    // Number of requests the service is expected to log as unexpected in the current test. Reset
    // in init(), raised by tests that provoke malformed-request refusals, and compared in
    // cleanup().
    qsizetype m_unexpectedOnPurpose = 0;

    QJsonObject get(const QString& path) { return test::await(m_api->get(path)); }
    QJsonObject inbox() { return get(kTickets); }
    QJsonObject thread(qint64 id) { return get(u"%1/%2"_s.arg(kTickets).arg(id)); }
    // Sends the map as a multipart form. A missing ticket_id converts to 0, so callers check the
    // result is above zero.
    qint64 create(const QVariantMap& form = ticketForm()) {
        return test::await(m_api->postForm(kTickets, form))[u"ticket_id"_s].toInteger();
    }
    // Expects the form post to fail and returns the ApiException it failed with.
    ApiException refusedForm(const QString& path, const QVariantMap& form) {
        return test::failureOf<ApiException>(m_api->postForm(path, form));
    }

    /// A control request that must pass; its reply.
    QJsonObject control(const QByteArray& method, const QString& path,
                        const QJsonObject& body = {}) {
        // An empty optional means the control call was refused; the warning carries the process's
        // error text.
        const std::optional<QJsonObject> reply = m_standin->control(method, path, body);
        if (!reply)
            qWarning("control %s %s refused: %s", method.constData(), qPrintable(path),
                     qPrintable(m_standin->errorString()));
        // On refusal this returns {"refused": true} instead of stopping the test. Callers then
        // read empty fields, and the assertions that follow fail (an empty account id fails
        // init()).
        return reply.value_or(QJsonObject{{u"refused"_s, true}});
    }
    void subscribe() {
        // Moves the account onto the paid plan. Without this, the derived support block forbids
        // opening tickets.
        control("PUT", u"/billing/%1/subscription"_s.arg(m_account), {{u"plan_id"_s, kBasicPlan}});
    }
    QJsonObject scriptSupport(const QJsonObject& script) {
        // Overrides the inbox's support block. An empty script restores the derived block, "omit"
        // removes the member, and a "support" key replaces the whole block with its value.
        return control("PUT", u"/tickets/%1/support"_s.arg(m_account), script);
    }
    QJsonObject staffReply(qint64 ticket, const QJsonObject& body) {
        // Adds a staff message to a ticket. The reply carries the updated ticket, whose status
        // becomes "answered".
        return control("POST", u"/tickets/%1/%2/staff-reply"_s.arg(m_account).arg(ticket), body);
    }
    QJsonObject referralControl(const QByteArray& method, const QString& below,
                                const QJsonObject& body) {
        // `below` is appended as given: an empty string addresses the referral settings, and
        // "/invitees" or "/earnings" add entries.
        return control(method, u"/referral/%1%2"_s.arg(m_account, below), body);
    }

    /// POST `body` to `path` as it is, with the client headers, the caller's
    /// token and `contentType`: the stand-in's status and reply.
    QPair<int, QJsonObject> rawPost(const QString& path, const QByteArray& contentType,
                                    const QByteArray& body) {
        // A separate manager sends `body` byte for byte. The hand-written multipart text then
        // reaches the service's parser unchanged, which postForm, building its own body, would not
        // allow.
        QNetworkAccessManager network;
        QNetworkRequest request(m_standin->apiBaseUrl().resolved(QUrl(path)));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // Replaces the CA list with the certificates from the development CA file, so only that CA
        // validates the service's certificate.
        tls.setCaCertificates(QSslCertificate::fromPath(m_standin->caPath()));
        request.setSslConfiguration(tls);
        // These headers match what the ApiClient built in init() sends (version and channel come
        // from the same options), so the service treats the request like one from the app.
        request.setRawHeader("X-Auth-Mode", "bearer");
        request.setRawHeader("X-Platform", "windows");
        request.setRawHeader("X-App-Version", "1.4.0+77");
        request.setRawHeader("X-Channel", "direct");
        request.setRawHeader("Authorization", "Bearer " + m_accessToken.toLatin1());
        request.setRawHeader("Content-Type", contentType);
        QNetworkReply* reply = network.post(request, body);
        // Blocks in a nested event loop until the reply finishes; there is no timeout.
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        // deleteLater only schedules deletion for a later event-loop turn, so the status and body
        // are still readable below.
        reply->deleteLater();
        // The status is 0 if no HTTP response arrived, and a body that is not a JSON object yields
        // an empty object.
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                QJsonDocument::fromJson(reply->readAll()).object()};
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(!qEnvironmentVariableIsEmpty("PELMORA_NETNS"),
                 "run this test inside a private network namespace: "
                 "tests/support/netns/netns-run -- <test binary>");
        m_standin = std::make_unique<StandinProcess>();
        QVERIFY2(m_standin->isRunning(), qPrintable(m_standin->errorString()));
    }

    // Resets the service, then creates a named account on the free plan with no tickets. Each test
    // therefore starts from the same state.
    void init() {
        m_unexpectedOnPurpose = 0;
        QVERIFY2(m_standin->reset(), qPrintable(m_standin->errorString()));
        // The reply carries the account id and its access and refresh tokens.
        const QJsonObject account = control("POST", u"/accounts"_s,
                                            {{u"mobile"_s, u"09121112233"_s},
                                             {u"first_name"_s, u"علی"_s},
                                             {u"last_name"_s, u"رضایی"_s}});
        m_account = account[u"id"_s].toString();
        m_accessToken = account[u"access_token"_s].toString();
        QVERIFY(!m_account.isEmpty());
        // A fresh in-memory store per test. Saving the token pair here lets m_api send the new
        // account's bearer token.
        m_secure = std::make_unique<test::InMemorySecureStore>();
        m_tokens = std::make_unique<TokenStore>(*m_secure);
        test::await(
            m_tokens->save(TokenPair{m_accessToken, account[u"refresh_token"_s].toString()}));
        // These options mirror the headers rawPost sets by hand, and add the development CA to
        // what the client trusts.
        ApiClientOptions options;
        options.baseUrl = m_standin->apiBaseUrl();
        options.appVersion = u"1.4.0+77"_s;
        options.channel = u"direct"_s;
        options.extraCaCertificatePath = m_standin->caPath();
        m_api = std::make_unique<ApiClient>(options, *m_tokens, [] {});
    }

    // Runs after every test function, even one that failed, so a request count set before a
    // failing comparison is still checked. The client is destroyed first, then the service's
    // unexpected-request list must match the declared count.
    void cleanup() {
        m_api.reset();
        const QJsonArray unexpected = m_standin->unexpected();
        QVERIFY2(unexpected.size() == m_unexpectedOnPurpose,
                 qPrintable(test::describe(unexpected)));
    }

    // Opens one ticket with a file part and checks that the inbox summary and the thread agree on
    // every field.
    void aTicketOpenedByFormIsInTheInboxAndItsThread() {
        subscribe();
        QVariantMap form = ticketForm();
        // The file part carries a name, 7 bytes of content and a MIME type; the thread must report
        // file_size 7.
        form.insert(u"attachment"_s, QVariant::fromValue(ApiFormFile{
                                         u"صفحه.png"_s, QByteArray("PNGDATA"), u"image/png"_s}));
        const qint64 id = create(form);
        QVERIFY(id > 0);

        const QJsonObject listed = inbox();
        const QJsonArray items = listed[u"items"_s].toArray();
        QCOMPARE(items.size(), 1);
        const QJsonObject summary = items.first().toObject();
        QCOMPARE(summary[u"id"_s].toInteger(), id);
        QCOMPARE(summary[u"subject"_s], QJsonValue(u"اینترنت قطع است"_s));
        QCOMPARE(summary[u"department"_s], QJsonValue(u"technical"_s));
        QCOMPARE(summary[u"priority"_s], QJsonValue(u"normal"_s));
        QCOMPARE(summary[u"status"_s], QJsonValue(u"open"_s));
        QCOMPARE(summary[u"unread"_s], QJsonValue(false));
        QVERIFY(isIsoTime(summary[u"created_at"_s]));
        QVERIFY(isIsoTime(summary[u"last_message_at"_s]));
        // One ticket in status open gives open_threads 1.
        QCOMPARE(listed[u"support"_s][u"open_threads"_s], QJsonValue(1));

        const QJsonObject opened = thread(id);
        // The thread's ticket object must equal the inbox summary exactly, including unread false.
        QCOMPARE(opened[u"ticket"_s].toObject(), summary);
        const QJsonArray messages = opened[u"messages"_s].toArray();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first()[u"sender_type"_s], QJsonValue(u"user"_s));
        // The sender name is the account's first and last names joined by a space.
        QCOMPARE(messages.first()[u"sender_name"_s], QJsonValue(u"علی رضایی"_s));
        QCOMPARE(messages.first()[u"body"_s],
                 QJsonValue(u"از دیشب هیچ سایتی باز نمی‌شود."_s));
        const QJsonArray files = messages.first()[u"attachments"_s].toArray();
        QCOMPARE(files.size(), 1);
        QCOMPARE(files.first()[u"file_name"_s], QJsonValue(u"صفحه.png"_s));
        QCOMPARE(files.first()[u"file_size"_s], QJsonValue(7));
        QCOMPARE(files.first()[u"mime_type"_s], QJsonValue(u"image/png"_s));
    }

    // Each row makes one create fail. The last column counts the requests the service logs as
    // unexpected: 1 for malformed bodies and validation errors, 0 for plan, script and injected
    // refusals.
    void aRefusedCreateOpensNothing_data() {
        QTest::addColumn<bool>("paid");
        QTest::addColumn<QJsonObject>("script");
        QTest::addColumn<bool>("failNext");
        QTest::addColumn<bool>("asJson");
        QTest::addColumn<QVariantMap>("form");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<int>("unexpected");

        QVariantMap withoutDepartment = ticketForm();
        withoutDepartment.remove(u"department"_s);
        // A JSON body is refused before any field is read.
        QTest::newRow("a JSON body") << true << QJsonObject() << false << true << ticketForm()
                                     << u"400 multipart_required"_s << 1;
        QTest::newRow("a form without its department")
            << true << QJsonObject() << false << false << withoutDepartment
            << u"422 validation_error"_s << 1;
        QTest::newRow("a department the form never offers")
            << true << QJsonObject() << false << false << ticketForm(u"موضوع"_s, u"sales"_s)
            << u"422 validation_error"_s << 1;
        // Without subscribe(), the derived block forbids opening a ticket.
        QTest::newRow("the free plan") << false << QJsonObject() << false << false << ticketForm()
                                       << u"403 ticket_not_allowed"_s << 0;
        // The string "true" is not the boolean true, so opening is still not allowed.
        QTest::newRow("may open scripted as the text true")
            << true << QJsonObject{{u"may_open_ticket"_s, u"true"_s}} << false << false
            << ticketForm() << u"403 ticket_not_allowed"_s << 0;
        QTest::newRow("the support block scripted away")
            << true << QJsonObject{{u"omit"_s, true}} << false << false << ticketForm()
            << u"403 ticket_not_allowed"_s << 0;
        // The injected failure applies to the next create only; the test then checks that a second
        // create succeeds.
        QTest::newRow("the next create failed by control")
            << true << QJsonObject() << true << false << ticketForm()
            << u"503 service_unavailable"_s << 0;
    }

    void aRefusedCreateOpensNothing() {
        QFETCH(bool, paid);
        QFETCH(QJsonObject, script);
        QFETCH(bool, failNext);
        QFETCH(bool, asJson);
        QFETCH(QVariantMap, form);
        QFETCH(QString, refused);
        QFETCH(int, unexpected);
        if (paid)
            subscribe();
        // Most rows pass an empty script, which leaves the derived support block in place.
        scriptSupport(script);
        if (failNext)
            control("POST", u"/tickets/%1/fail-next-create"_s.arg(m_account));

        // The JSON variant posts the same fields as a JSON object; the other rows send a multipart
        // form.
        const ApiException error = asJson ? test::failureOf<ApiException>(m_api->post(
                                                kTickets, QJsonObject::fromVariantMap(form)))
                                          : refusedForm(kTickets, form);
        // Set right after the request and before any comparison, so cleanup() expects the right
        // count even if a check below fails.
        m_unexpectedOnPurpose = unexpected;
        QCOMPARE(refusal(error), refused);
        // Every refusal except validation errors must carry a non-blank server message.
        if (error.reason != u"validation_error"_s)
            QVERIFY(!error.serverMessage.value_or(QString()).trimmed().isEmpty());
        // No refusal may leave a ticket behind.
        QVERIFY(inbox()[u"items"_s].toArray().isEmpty());
        if (failNext) // the failure was for one create only
            QVERIFY(create() > 0);
    }

    // Walks one ticket through staff answer (unread), reading (read), user reply (open again) and
    // close, after which replies are refused and the thread stays at three messages.
    void theThreadFollowsStaffAndUserToTheClose() {
        subscribe();
        const qint64 id = create();
        const QJsonObject answered =
            staffReply(id, {{u"body"_s, u"لطفاً یک بار برنامه را دوباره وصل کنید."_s},
                            {u"sender_name"_s, u"مریم"_s},
                            {u"attachments"_s, QJsonArray{u"راهنما.pdf"_s}}});
        QCOMPARE(answered[u"ticket"_s][u"status"_s], QJsonValue(u"answered"_s));

        QJsonObject summary = inbox()[u"items"_s][0].toObject();
        QCOMPARE(summary[u"status"_s], QJsonValue(u"answered"_s));
        QCOMPARE(summary[u"unread"_s], QJsonValue(true));

        QJsonArray messages = thread(id)[u"messages"_s].toArray();
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(0)[u"sender_type"_s], QJsonValue(u"user"_s));
        QCOMPARE(messages.at(1)[u"sender_type"_s], QJsonValue(u"staff"_s));
        QCOMPARE(messages.at(1)[u"sender_name"_s], QJsonValue(u"مریم"_s));
        QCOMPARE(messages.at(1)[u"attachments"_s][0][u"file_name"_s], QJsonValue(u"راهنما.pdf"_s));
        // Message ids increase in the order the messages were added.
        QVERIFY(messages.at(0)[u"id"_s].toInteger() < messages.at(1)[u"id"_s].toInteger());
        // Reading the thread is reading the news.
        QCOMPARE(inbox()[u"items"_s][0][u"unread"_s], QJsonValue(false));

        // A user reply reopens the ticket: the status goes from answered back to open.
        const QJsonObject replied = test::await(m_api->postForm(
            u"%1/%2/reply"_s.arg(kTickets).arg(id), {{u"body"_s, u"وصل کردم، درست شد."_s}}));
        QCOMPARE(replied[u"ticket"_s][u"status"_s], QJsonValue(u"open"_s));
        messages = thread(id)[u"messages"_s].toArray();
        QCOMPARE(messages.size(), 3);
        QCOMPARE(messages.last()[u"body"_s], QJsonValue(u"وصل کردم، درست شد."_s));
        QCOMPARE(messages.last()[u"sender_type"_s], QJsonValue(u"user"_s));

        // Closing is a plain post with no form.
        test::await(m_api->post(u"%1/%2/close"_s.arg(kTickets).arg(id)));
        const QJsonObject closed = inbox();
        QCOMPARE(closed[u"items"_s][0][u"status"_s], QJsonValue(u"closed"_s));
        QCOMPARE(closed[u"support"_s][u"open_threads"_s], QJsonValue(0));
        // A reply to a closed ticket gives 409. This test declares no unexpected requests, so the
        // service must not count it as one.
        QCOMPARE(refusal(refusedForm(u"%1/%2/reply"_s.arg(kTickets).arg(id),
                                     {{u"body"_s, u"یک سؤال دیگر"_s}})),
                 u"409 ticket_closed"_s);
        QCOMPARE(thread(id)[u"messages"_s].toArray().size(), 3);
    }

    // A status the client never sends, "escalated", must reach the inbox verbatim together with
    // the scripted unread flag.
    void aStatusSetByControlReachesTheInboxAsItIs() {
        subscribe();
        const qint64 id = create();
        control("PUT", u"/tickets/%1/%2/status"_s.arg(m_account).arg(id),
                {{u"status"_s, u"escalated"_s}, {u"unread"_s, true}});
        const QJsonObject summary = inbox()[u"items"_s][0].toObject();
        QCOMPARE(summary[u"status"_s], QJsonValue(u"escalated"_s));
        QCOMPARE(summary[u"unread"_s], QJsonValue(true));
    }

    // Saving the second account's tokens into the same TokenStore switches m_api to that account.
    // Reading and closing the first account's ticket must both give 404.
    void anotherAccountsTicketIsNotFound() {
        subscribe();
        const qint64 id = create();
        const QJsonObject other =
            control("POST", u"/accounts"_s, {{u"mobile"_s, u"09125556677"_s}});
        test::await(m_tokens->save(
            TokenPair{other[u"access_token"_s].toString(), other[u"refresh_token"_s].toString()}));
        QVERIFY(inbox()[u"items"_s].toArray().isEmpty());
        QCOMPARE(
            refusal(test::failureOf<ApiException>(m_api->get(u"%1/%2"_s.arg(kTickets).arg(id)))),
            u"404 ticket_not_found"_s);
        QCOMPARE(refusal(test::failureOf<ApiException>(
                     m_api->post(u"%1/%2/close"_s.arg(kTickets).arg(id)))),
                 u"404 ticket_not_found"_s);
    }

    // The expected block is a QJsonValue so that rows can expect an object, a string, null, or an
    // absent member (Undefined).
    void theSupportBlockIsDerivedOrScripted_data() {
        QTest::addColumn<bool>("paid");
        QTest::addColumn<QJsonObject>("script");
        QTest::addColumn<QJsonValue>("support"); // undefined: no `support` member

        const QString needsPlan =
            u"ثبت تیکت تازه مخصوص اشتراک‌های پولی است. با خرید اشتراک می‌توانید تیکت بزنید."_s;
        // Free plan: no opening, null SLA, an explanatory message and no open threads.
        const QJsonObject freeBlock{{u"may_open_ticket"_s, false},
                                    {u"sla_hours"_s, QJsonValue::Null},
                                    {u"message"_s, needsPlan},
                                    {u"open_threads"_s, 0}};
        // Paid plan: opening allowed, a 24-hour SLA and an empty message.
        const QJsonObject paidBlock{{u"may_open_ticket"_s, true},
                                    {u"sla_hours"_s, 24},
                                    {u"message"_s, u""_s},
                                    {u"open_threads"_s, 0}};
        // A scripted key replaces only that member, and the rest stay derived: textTrue is
        // paidBlock with may_open_ticket as text, and noSla is freeBlock with a text SLA and 2.5
        // open threads.
        QJsonObject textTrue = paidBlock;
        textTrue.insert(u"may_open_ticket"_s, u"true"_s);
        QJsonObject noSla = freeBlock;
        noSla.insert(u"sla_hours"_s, u"هر وقت"_s);
        noSla.insert(u"open_threads"_s, 2.5);

        QTest::newRow("a new account on the free plan")
            << false << QJsonObject() << QJsonValue(freeBlock);
        QTest::newRow("an active paid plan") << true << QJsonObject() << QJsonValue(paidBlock);
        QTest::newRow("may open as the text true")
            << true << QJsonObject{{u"may_open_ticket"_s, u"true"_s}} << QJsonValue(textTrue);
        QTest::newRow("other keys of odd types")
            << false << QJsonObject{{u"sla_hours"_s, u"هر وقت"_s}, {u"open_threads"_s, 2.5}}
            << QJsonValue(noSla);
        // "omit" drops the member entirely, while a "support" value replaces the block whole, even
        // with a string or null.
        QTest::newRow("support missing")
            << true << QJsonObject{{u"omit"_s, true}} << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("support a text instead of an object")
            << true << QJsonObject{{u"support"_s, u"yes"_s}} << QJsonValue(u"yes"_s);
        QTest::newRow("support null") << false << QJsonObject{{u"support"_s, QJsonValue::Null}}
                                      << QJsonValue(QJsonValue::Null);
    }

    void theSupportBlockIsDerivedOrScripted() {
        QFETCH(bool, paid);
        QFETCH(QJsonObject, script);
        QFETCH(QJsonValue, support);
        if (paid)
            subscribe();
        scriptSupport(script);
        const QJsonObject listed = inbox();
        // The const operator[] returns Undefined for a missing member, so the comparison below
        // cannot tell absent from expected-absent; this line checks presence explicitly.
        QCOMPARE(listed.contains(u"support"_s), !support.isUndefined());
        QCOMPARE(listed[u"support"_s], support);
        QVERIFY(listed[u"items"_s].isArray());

        scriptSupport({}); // an empty script derives the block again
        // After the reset, only the plan decides may_open_ticket.
        QCOMPARE(inbox()[u"support"_s][u"may_open_ticket"_s], QJsonValue(paid));
    }

    // Hand-written bodies exercise the multipart reader directly: delimiter syntax, letter case,
    // quoting, and the required closing delimiter, name and boundary.
    void formBodiesAreReadPartByPart_data() {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");

        // Three parts: one with a quoted name, one unquoted, one with a lower-case header. The
        // line "--b-" inside the body is not a delimiter for boundary "b-1", so it stays text. The
        // CRLF before the next delimiter belongs to the delimiter, giving "line
        // one\r\n--b-\r\nline three".
        const QByteArray fields = "--b-1\r\nContent-Disposition: form-data; name=\"department\""
                                  "\r\n\r\ngeneral\r\n--b-1\r\nContent-Disposition: form-data; "
                                  "name=priority\r\n\r\nnormal\r\n--b-1\r\n"
                                  "content-disposition: form-data; name=\"body\"\r\n\r\n"
                                  "line one\r\n--b-\r\nline three\r\n";
        // The subject part has its own Content-Type and non-ASCII UTF-8 text, which must come back
        // unchanged.
        const QByteArray subject = "--b-1\r\nContent-Disposition: form-data; name=\"subject\"\r\n"
                                   "Content-Type: text/plain; charset=utf-8\r\n\r\nسلام دنیا\r\n";
        // Text before the first delimiter and after the closing one is ignored, so the ticket
        // opens with 201.
        QTest::newRow("quoted boundary, a preamble and an epilogue")
            << QByteArray("multipart/form-data; boundary=\"b-1\"")
            << QByteArray("preamble\r\n") + subject + fields + "--b-1--\r\nepilogue" << 201;
        // The media type and parameter name are matched without regard to case, and the boundary
        // is unquoted. The replace puts two spaces after the first delimiter, and the body ends at
        // "--b-1--" with no CRLF.
        QTest::newRow("bare boundary in another letter case, padding after a delimiter")
            << QByteArray("Multipart/Form-Data; Boundary=b-1")
            << QByteArray(subject).replace("--b-1\r\n", "--b-1  \r\n") + fields + "--b-1--" << 201;
        // Without the closing "--b-1--" the body is refused.
        QTest::newRow("no closing delimiter")
            << QByteArray("multipart/form-data; boundary=b-1") << subject + fields << 400;
        QTest::newRow("a part without a name")
            << QByteArray("multipart/form-data; boundary=b-1")
            << QByteArray("--b-1\r\nContent-Disposition: form-data\r\n\r\nx\r\n--b-1--") << 400;
        // multipart/form-data without a boundary parameter cannot be split, so it is refused.
        QTest::newRow("no boundary")
            << QByteArray("multipart/form-data") << subject + fields + "--b-1--" << 400;
        // Every non-201 row expects the reason multipart_required, even for a urlencoded body.
        QTest::newRow("form-urlencoded")
            << QByteArray("application/x-www-form-urlencoded")
            << QByteArray("subject=abc&department=general&priority=normal&body=hello") << 400;
    }

    void formBodiesAreReadPartByPart() {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        subscribe();
        // QPair is std::pair in Qt 6, so it unpacks with a structured binding.
        const auto [answered, reply] = rawPost(kTickets, contentType, body);
        QCOMPARE(answered, status);
        // Refusals count as one unexpected request each, and the raw reply nests the reason under
        // detail.reason.
        if (status != 201) {
            m_unexpectedOnPurpose = 1;
            QCOMPARE(reply[u"detail"_s][u"reason"_s], QJsonValue(u"multipart_required"_s));
            return;
        }
        // Reads the ticket back through the API client to check the parsed subject, department and
        // body.
        const QJsonObject opened = thread(reply[u"ticket_id"_s].toInteger());
        QCOMPARE(opened[u"ticket"_s][u"subject"_s], QJsonValue(u"سلام دنیا"_s));
        QCOMPARE(opened[u"ticket"_s][u"department"_s], QJsonValue(u"general"_s));
        QCOMPARE(opened[u"messages"_s][0][u"body"_s],
                 QJsonValue(u"line one\r\n--b-\r\nline three"_s));
    }

    // Checks the new account's default overview, then scripts settings, four invitees and an extra
    // earning, and checks the totals, counts and newest-first order.
    void theReferralOverviewCountsInvitesAndTomans() {
        QJsonObject overview = get(kReferral);
        QCOMPARE(overview[u"enabled"_s], QJsonValue(true));
        QVERIFY(!overview[u"code"_s].toString().isEmpty());
        QCOMPARE(overview[u"total_earned_toman"_s], QJsonValue(0));
        QVERIFY(overview[u"invited"_s].toArray().isEmpty());
        QVERIFY(overview[u"referrer_reward_toman"_s].toInteger() > 0);

        // The empty suffix addresses the referral settings of the account.
        referralControl("PUT", {},
                        {{u"code"_s, u"ALI-42"_s},
                         {u"referrer_reward_toman"_s, 75000},
                         {u"referee_reward_toman"_s, 25000},
                         {u"min_purchase_toman"_s, 120000}});
        referralControl("POST", u"/invitees"_s,
                        {{u"phone"_s, u"09121234567"_s}, {u"status"_s, u"rewarded"_s}});
        referralControl("POST", u"/invitees"_s,
                        {{u"phone"_s, u"09351112222"_s}, {u"status"_s, u"reversed"_s}});
        // An invitee given only a masked phone is expected with status pending and reward 0.
        referralControl("POST", u"/invitees"_s, {{u"phone_masked"_s, u"0990***0001"_s}});
        // A scripted label and reward are returned as given, but the reward does not count toward
        // the total.
        referralControl("POST", u"/invitees"_s,
                        {{u"phone"_s, u"09129998888"_s},
                         {u"status"_s, u"on_hold"_s},
                         {u"status_label"_s, u"در حال بررسی"_s},
                         {u"reward_toman"_s, 10000}});
        referralControl("POST", u"/earnings"_s, {{u"amount_toman"_s, 15000}});

        overview = get(kReferral);
        QCOMPARE(overview[u"code"_s], QJsonValue(u"ALI-42"_s));
        QCOMPARE(overview[u"referrer_reward_toman"_s], QJsonValue(75000));
        QCOMPARE(overview[u"referee_reward_toman"_s], QJsonValue(25000));
        QCOMPARE(overview[u"min_purchase_toman"_s], QJsonValue(120000));
        // The rewarded invitee's reward and the earnings added; never the others'.
        QCOMPARE(overview[u"total_earned_toman"_s], QJsonValue(75000 + 15000));
        QCOMPARE(overview[u"counts"_s][u"invited"_s], QJsonValue(4));
        QCOMPARE(overview[u"counts"_s][u"rewarded"_s], QJsonValue(1));

        const QJsonArray invited = overview[u"invited"_s].toArray();
        QCOMPARE(invited.size(), 4);
        // A phone shows its first four and last four digits around "***".
        const QList<QStringList> expected{
            // newest first: phone, status, reward
            {u"0912***8888"_s, u"on_hold"_s, u"در حال بررسی"_s, u"10000"_s},
            {u"0990***0001"_s, u"pending"_s, QString(), u"0"_s},
            {u"0935***2222"_s, u"reversed"_s, QString(), u"0"_s},
            {u"0912***4567"_s, u"rewarded"_s, QString(), u"75000"_s},
        };
        // Rows are compared in order. Where no label was scripted, the only requirement is that
        // the service supplies a non-empty one.
        for (qsizetype i = 0; i < invited.size(); ++i) {
            const QJsonObject row = invited.at(i).toObject();
            QCOMPARE(row[u"phone_masked"_s].toString(), expected.at(i).at(0));
            QCOMPARE(row[u"status"_s].toString(), expected.at(i).at(1));
            if (!expected.at(i).at(2).isEmpty())
                QCOMPARE(row[u"status_label"_s].toString(), expected.at(i).at(2));
            else
                QVERIFY(!row[u"status_label"_s].toString().isEmpty());
            // The expected reward is stored as text and converted for the comparison.
            QCOMPARE(row[u"reward_toman"_s].toInteger(), expected.at(i).at(3).toLongLong());
        }

        // "enabled" scripted as text must come back as that same text, not converted to a boolean.
        referralControl("PUT", {}, {{u"enabled"_s, u"true"_s}});
        QCOMPARE(get(kReferral)[u"enabled"_s], QJsonValue(u"true"_s));
    }
};

// A core application without a GUI still provides the event loop the network calls and waits need.
QTEST_GUILESS_MAIN(TestStandinTickets)
#include "tst_standin_tickets.moc"
