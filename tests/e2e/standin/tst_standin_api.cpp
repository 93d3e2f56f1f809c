// The stand-in's JSON API side as a real child process, driven by curl over
// real TLS (HTTP/2 and HTTP/1.1, the certificate checked against the
// development CA): the client-header check, token renewal and its refusals,
// the protected echo endpoint, the settable app status and every kind of
// fault on an API path. Runs inside a private network namespace
// (tests/support/netns/netns-run), whose hosts file leads api.pelmora.test
// to 127.0.0.1.
#include "tests/e2e/standin/client_runs.h"
#include "tests/support/standin_process.h"

#include <QJsonDocument>
#include <QTemporaryFile>
#include <QtTest>
#include <memory>

using namespace pelmora::test;

// Registers StandinFault with Qt's meta-type system so that QTest::addColumn<StandinFault> and
// QFETCH can carry whole faults through the data table of playsFaultsOnApiPaths.
Q_DECLARE_METATYPE(pelmora::test::StandinFault)

namespace {

// The echo path needs a valid access token. The refresh path takes a refresh token in its JSON
// body. The status path is public, and playsFaultsOnApiPaths also uses it to check that a fault on
// another path leaves it alone.
const QString kEchoPath = QStringLiteral("/api/user/echo");
const QString kRefreshPath = QStringLiteral("/api/user/auth/refresh");
const QString kStatusPath = QStringLiteral("/api/public/app/status");

// The order of this list matters. refusesAndRecordsBadApiRequests_data breaks one header by its
// index: 0 is X-Auth-Mode, 1 is X-Platform, 2 is X-App-Version and 3 is X-Channel. Reordering it
// changes which header each row breaks.
QStringList clientHeaders() {
    return {
        QStringLiteral("X-Auth-Mode: bearer"),
        QStringLiteral("X-Platform: windows"),
        QStringLiteral("X-App-Version: 1.4.2+57"),
        QStringLiteral("X-Channel: direct"),
    };
}

/// What curl got: its exit code (0 when a reply arrived), the status, HTTP
/// version and content type, the body, and everything curl said on error.
struct ApiReply {
    // Stays -1 when the temporary body file could not be opened, because curl then never runs.
    int exitCode = -1;
    // Stays 0 when no status could be parsed from curl's output. The cut-connection rows expect
    // exactly 0.
    int status = 0;
    QString httpVersion;
    QString contentType;
    QByteArray body;
    // Wall time of the curl run as runClient measured it. playsFaultsOnApiPaths compares it with
    // each row's minimumMs.
    qint64 elapsedMs = 0;
    QString output;

    // A malformed body, or one that is not an object, gives an empty object instead of failing.
    // Field checks on it then simply compare unequal.
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    // Refusals carry "reason" and "message" inside this object. A string or list detail yields an
    // empty object here.
    QJsonObject detail() const { return json().value(QStringLiteral("detail")).toObject(); }
};

// With its defaults, a call is a GET with the full set of client headers, no Authorization and no
// body, on whichever HTTP version curl negotiates.
struct ApiCall {
    QString method = QStringLiteral("GET");
    QString target; // path and query
    QStringList headers = clientHeaders();
    QString bearer; // sent as "Authorization: Bearer <bearer>" when not empty
    QByteArray body;
    // When false, curl negotiates the version on its own. refreshRotatesThePair expects "2" in
    // that case.
    bool http1 = false;
};

} // namespace

class TestStandinApi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void refusesAndRecordsBadApiRequests_data();
    void refusesAndRecordsBadApiRequests();
    void refreshRotatesThePair_data();
    void refreshRotatesThePair();
    void refusesRefreshTokens_data();
    void refusesRefreshTokens();
    void echoNeedsAValidAccessToken_data();
    void echoNeedsAValidAccessToken();
    void appStatusIsPublicAndSettable();
    void playsFaultsOnApiPaths_data();
    void playsFaultsOnApiPaths();
    void faultedRefreshChangesNothing();

private:
    // Each call starts a separate curl process, so every request opens its own TLS connection and
    // carries no cookies or state over from earlier calls.
    ApiReply call(const ApiCall& request);

    // Started once for the whole test case and reset before every row, so accounts, faults and
    // request logs do not carry over between rows.
    std::unique_ptr<StandinProcess> m_standin;
    // Set by a row that provokes unexpected-request entries on purpose. cleanup then skips its
    // empty-log check for that row, and init clears the flag again.
    bool m_unexpectedOnPurpose = false;
};

ApiReply TestStandinApi::call(const ApiCall& request) {
    // curl writes the body here through -o, so curl's output holds only the write-out line and any
    // error text. The file is removed when it goes out of scope, after readAll.
    QTemporaryFile bodyFile;
    ApiReply reply;
    if (!bodyFile.open()) {
        reply.output = QStringLiteral("no temporary file");
        return reply;
    }
    QStringList arguments = {
        QStringLiteral("--silent"),
        QStringLiteral("--show-error"),
        QStringLiteral("--max-time"),
        QStringLiteral("15"),
        QStringLiteral("--cacert"),
        m_standin->caPath(),
        QStringLiteral("-X"),
        request.method,
        QStringLiteral("-o"),
        bodyFile.fileName(),
        QStringLiteral("-w"),
        QStringLiteral("\nreply: %{http_code} %{http_version} [%{content_type}]\n"),
    };
    // Forces HTTP/1.1; without it curl may negotiate HTTP/2 over TLS.
    if (request.http1)
        arguments << QStringLiteral("--http1.1");
    for (const QString& header : request.headers)
        arguments << QStringLiteral("-H") << header;
    // Authorization is added after the chosen header set, so it can go with any set, including an
    // empty one.
    if (!request.bearer.isEmpty())
        arguments << QStringLiteral("-H")
                  << QStringLiteral("Authorization: Bearer ") + request.bearer;
    // A body adds a JSON Content-Type and --data-binary, so the bytes are sent unchanged. An empty
    // body sends neither, so a bodiless POST carries no Content-Type.
    if (!request.body.isEmpty())
        arguments << QStringLiteral("-H") << QStringLiteral("Content-Type: application/json")
                  << QStringLiteral("--data-binary") << QString::fromUtf8(request.body);
    // The target is appended to the base URL as it stands, so it must begin with a slash and carry
    // its own query string, already percent-encoded.
    arguments << m_standin->apiBaseUrl().toString() + request.target;

    const ClientRun run = runClient(QStringLiteral("curl"), arguments);
    reply.exitCode = run.exitCode;
    reply.output = run.output;
    reply.elapsedMs = run.elapsedMs;
    // For the write-out line "reply: 200 2 [application/json]", this gives status 200, version "2"
    // and that content type. Empty brackets give an empty content type, which the 204 rows expect.
    static const QRegularExpression re(QStringLiteral("reply: (\\d+) (\\S+) \\[([^\\]]*)\\]"));
    const QRegularExpressionMatch match = re.match(run.output);
    if (match.hasMatch()) {
        reply.status = match.captured(1).toInt();
        reply.httpVersion = match.captured(2);
        reply.contentType = match.captured(3);
    }
    // curl has exited by now. The file was opened before curl wrote to it by name, so readAll
    // returns everything it wrote.
    reply.body = bodyFile.readAll();
    return reply;
}

void TestStandinApi::initTestCase() {
    QVERIFY2(!qEnvironmentVariableIsEmpty("PELMORA_NETNS"),
             "run this test inside a private network namespace: "
             "tests/support/netns/netns-run -- <test binary>");
    m_standin = std::make_unique<StandinProcess>();
    QVERIFY2(m_standin->isRunning(), qPrintable(m_standin->errorString()));
}

void TestStandinApi::init() {
    m_unexpectedOnPurpose = false;
    QVERIFY2(m_standin->reset(), qPrintable(m_standin->errorString()));
}

void TestStandinApi::cleanup() {
    if (!m_unexpectedOnPurpose) {
        const QJsonArray unexpected = m_standin->unexpected();
        QVERIFY2(unexpected.isEmpty(), qPrintable(describe(unexpected)));
    }
}

// Each row breaks one rule. The expected detail may be undefined, and then the body is not
// compared. The reason is a fragment that the logged entry's reason must contain.
void TestStandinApi::refusesAndRecordsBadApiRequests_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonValue>("detail"); // undefined: the body is not checked
    QTest::addColumn<QString>("reason");

    const QJsonValue missingHeaders(QStringLiteral("missing client headers"));
    QStringList wrongPlatform = clientHeaders();
    wrongPlatform[1] = QStringLiteral("X-Platform: linux");
    QStringList emptyVersion = clientHeaders();
    // curl sends a header written as "Name;" with an empty value, so this sends X-App-Version
    // present but empty.
    emptyVersion[2] = QStringLiteral("X-App-Version;");
    QStringList unknownChannel = clientHeaders();
    unknownChannel[3] = QStringLiteral("X-Channel: store");
    QStringList noAuthMode = clientHeaders();
    // Drops index 0, so only X-Auth-Mode is missing.
    noAuthMode.removeFirst();

    // A request with no client headers at all is logged with an x-auth-mode reason, the same as
    // one that lacks only that header.
    QTest::newRow("no client headers at all")
        << QStringLiteral("GET") << kStatusPath << QStringList{} << QByteArray() << 400
        << missingHeaders << QStringLiteral("x-auth-mode");
    QTest::newRow("no X-Auth-Mode")
        << QStringLiteral("GET") << kStatusPath << noAuthMode << QByteArray() << 400
        << missingHeaders << QStringLiteral("x-auth-mode");
    QTest::newRow("another platform") << QStringLiteral("POST") << kRefreshPath << wrongPlatform
                                      << QByteArray(R"({"refresh_token":"rt-0"})") << 400
                                      << missingHeaders << QStringLiteral("x-platform \"linux\"");
    QTest::newRow("empty app version")
        << QStringLiteral("GET") << kEchoPath << emptyVersion << QByteArray() << 400
        << missingHeaders << QStringLiteral("x-app-version");
    QTest::newRow("unknown channel")
        << QStringLiteral("GET") << kEchoPath << unknownChannel << QByteArray() << 400
        << missingHeaders << QStringLiteral("x-channel \"store\"");
    // A truncated object and a JSON list on the next row are both refused as malformed. The reason
    // fragment "JSON object" is the part the two rows share.
    QTest::newRow("malformed JSON body")
        << QStringLiteral("POST") << kRefreshPath << clientHeaders()
        << QByteArray(R"({"refresh_token": )") << 400
        << QJsonValue(QStringLiteral("malformed JSON body")) << QStringLiteral("JSON object");
    QTest::newRow("JSON body that is a list")
        << QStringLiteral("PUT") << kEchoPath << clientHeaders() << QByteArray("[1,2]") << 400
        << QJsonValue(QStringLiteral("malformed JSON body")) << QStringLiteral("JSON object");
    // A body that is well-formed JSON but lacks refresh_token gives 422 instead of 400. Its detail
    // is checked in the test as a non-empty list.
    QTest::newRow("renewal without refresh_token")
        << QStringLiteral("POST") << kRefreshPath << clientHeaders()
        << QByteArray(R"({"token":"rt-0"})") << 422 << QJsonValue(QJsonValue::Undefined)
        << QStringLiteral("refresh_token");
    QTest::newRow("unknown API path")
        << QStringLiteral("GET") << QStringLiteral("/api/user/nowhere") << clientHeaders()
        << QByteArray() << 404 << QJsonValue(QJsonValue::Undefined)
        << QStringLiteral("no such path");
    // DELETE on a path that exists for GET gives 405, kept apart from the 404 of an unknown path.
    QTest::newRow("known path, other method")
        << QStringLiteral("DELETE") << kStatusPath << clientHeaders() << QByteArray() << 405
        << QJsonValue(QJsonValue::Undefined) << QStringLiteral("method");
}

void TestStandinApi::refusesAndRecordsBadApiRequests() {
    QFETCH(QString, method);
    QFETCH(QString, target);
    QFETCH(QStringList, headers);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QJsonValue, detail);
    QFETCH(QString, reason);
    // Set before any check, so cleanup tolerates the expected log entry even if a check below ends
    // the row early.
    m_unexpectedOnPurpose = true;

    ApiCall request;
    request.method = method;
    request.target = target;
    request.headers = headers;
    request.body = body;
    const ApiReply reply = call(request);
    QVERIFY2(reply.exitCode == 0, qPrintable(reply.output));
    QCOMPARE(reply.status, status);
    if (!detail.isUndefined()) {
        QCOMPARE(reply.contentType, QStringLiteral("application/json"));
        QCOMPARE(reply.json().value(QStringLiteral("detail")), detail);
    }
    // A 422 detail is a list of field errors. An empty list fails the row and shows the raw body.
    if (status == 422) {
        const QJsonArray fields = reply.json().value(QStringLiteral("detail")).toArray();
        QVERIFY2(!fields.isEmpty(), reply.body.constData());
    }

    // Every refused request must leave exactly one log entry matching its status, method, target
    // and reason.
    const QJsonArray unexpected = m_standin->unexpected();
    const QJsonObject entry = onlyEntry(unexpected);
    // An empty entry fails the row and describes the whole log.
    QVERIFY2(!entry.isEmpty(), qPrintable(describe(unexpected)));
    QCOMPARE(entry.value(QStringLiteral("status")).toInt(), status);
    QCOMPARE(entry.value(QStringLiteral("method")).toString(), method);
    QCOMPARE(entry.value(QStringLiteral("target")).toString(), target);
    QVERIFY2(entry.value(QStringLiteral("reason")).toString().contains(reason),
             qPrintable(describe(unexpected)));
    // A refused renewal names no account and changes no token.
    QCOMPARE(m_standin->stats().value(QStringLiteral("refresh_calls")).toInt(), 0);
}

void TestStandinApi::refreshRotatesThePair_data() {
    // Rotation runs once over HTTP/2 and once over HTTP/1.1. The version curl reports must match
    // the one asked for.
    QTest::addColumn<bool>("http1");
    QTest::newRow("HTTP/2") << false;
    QTest::newRow("HTTP/1.1") << true;
}

void TestStandinApi::refreshRotatesThePair() {
    QFETCH(bool, http1);
    // With no arguments, createAccount still yields an "at-"/"rt-" pair.
    const std::optional<StandinAccount> account = m_standin->createAccount();
    QVERIFY2(account, qPrintable(m_standin->errorString()));
    QVERIFY(account->accessToken.startsWith(QStringLiteral("at-")));
    QVERIFY(account->refreshToken.startsWith(QStringLiteral("rt-")));
    // This second account makes no API request, so it does not change the counts checked below.
    QVERIFY(m_standin->createAccount()->accessToken != account->accessToken);

    ApiCall renew;
    renew.method = QStringLiteral("POST");
    renew.target = kRefreshPath;
    renew.http1 = http1;
    renew.body =
        QJsonDocument(QJsonObject{{QStringLiteral("refresh_token"), account->refreshToken}})
            .toJson(QJsonDocument::Compact);
    const ApiReply renewed = call(renew);
    QVERIFY2(renewed.exitCode == 0, qPrintable(renewed.output));
    QCOMPARE(renewed.status, 200);
    QCOMPARE(renewed.httpVersion, http1 ? QStringLiteral("1.1") : QStringLiteral("2"));
    const QString newAccess = renewed.json().value(QStringLiteral("access_token")).toString();
    const QString newRefresh = renewed.json().value(QStringLiteral("refresh_token")).toString();
    QVERIFY2(newAccess.startsWith(QStringLiteral("at-")), renewed.body.constData());
    QVERIFY2(newRefresh.startsWith(QStringLiteral("rt-")), renewed.body.constData());
    QVERIFY(newAccess != account->accessToken);
    QVERIFY(newRefresh != account->refreshToken);

    // The old pair is gone, the new one works.
    const ApiReply again = call(renew);
    // Replaying the same body sends the refresh token that was just rotated away, and it is
    // refused with reason refresh_invalid.
    QCOMPARE(again.status, 401);
    QCOMPARE(again.detail().value(QStringLiteral("reason")).toString(),
             QStringLiteral("refresh_invalid"));
    ApiCall echo;
    echo.target = kEchoPath;
    echo.http1 = http1;
    echo.bearer = account->accessToken;
    // The access token from before the renewal is refused too, so rotation replaces both halves of
    // the pair.
    QCOMPARE(call(echo).status, 401);
    echo.bearer = newAccess;
    const ApiReply echoed = call(echo);
    QCOMPARE(echoed.status, 200);
    QCOMPARE(echoed.json().value(QStringLiteral("account")).toString(), account->id);

    // The counts follow the four calls above. The two renewals, one of them refused, give
    // refresh_calls 2. The one accepted echo gives requests 1. api_requests 4 counts both renewals
    // and both echoes.
    const QJsonObject state = m_standin->account(account->id);
    QCOMPARE(state.value(QStringLiteral("access_token")).toString(), newAccess);
    QCOMPARE(state.value(QStringLiteral("refresh_token")).toString(), newRefresh);
    QCOMPARE(state.value(QStringLiteral("refresh_calls")).toInt(), 2);
    QCOMPARE(state.value(QStringLiteral("requests")).toInt(), 1);
    const QJsonObject stats = m_standin->stats();
    QCOMPARE(stats.value(QStringLiteral("refresh_calls")).toInt(), 2);
    QCOMPARE(stats.value(QStringLiteral("api_requests")).toInt(), 4);

    // Renewals went out without Authorization, as the client sends them.
    for (const QJsonValue& value : m_standin->apiRequests()) {
        // The renew call sets no bearer, so every logged request to the refresh path must show
        // that no Authorization arrived.
        const QJsonObject entry = value.toObject();
        if (entry.value(QStringLiteral("path")).toString() == kRefreshPath)
            QCOMPARE(entry.value(QStringLiteral("authorization")).toBool(), false);
    }
}

void TestStandinApi::refusesRefreshTokens_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("revoked") << QStringLiteral("revoked");
    QTest::newRow("made up") << QStringLiteral("made up");
    QTest::newRow("empty") << QStringLiteral("empty");
    QTest::newRow("an access token") << QStringLiteral("access");
}

// Every kind gets 401 refresh_invalid with a non-empty message. The global refresh counter rises
// by one in every case. Only a revoked token, which still belongs to its account, adds to that
// account's own count.
void TestStandinApi::refusesRefreshTokens() {
    QFETCH(QString, kind);
    const std::optional<StandinAccount> account = m_standin->createAccount();
    QVERIFY2(account, qPrintable(m_standin->errorString()));
    // For "empty", the token stays empty and the body carries "refresh_token":"". The field is
    // present but empty, unlike the 422 row, which omits it.
    QString token;
    if (kind == QLatin1String("revoked")) {
        QVERIFY2(m_standin->revokeRefresh(account->id), qPrintable(m_standin->errorString()));
        token = account->refreshToken;
    } else if (kind == QLatin1String("made up")) {
        token = QStringLiteral("rt-00000000000000000000000000000000");
    } else if (kind == QLatin1String("access")) {
        token = account->accessToken;
    }

    ApiCall renew;
    renew.method = QStringLiteral("POST");
    renew.target = kRefreshPath;
    renew.body = QJsonDocument(QJsonObject{{QStringLiteral("refresh_token"), token}})
                     .toJson(QJsonDocument::Compact);
    const ApiReply reply = call(renew);
    QVERIFY2(reply.exitCode == 0, qPrintable(reply.output));
    QCOMPARE(reply.status, 401);
    QCOMPARE(reply.contentType, QStringLiteral("application/json"));
    QCOMPARE(reply.detail().value(QStringLiteral("reason")).toString(),
             QStringLiteral("refresh_invalid"));
    QVERIFY(!reply.detail().value(QStringLiteral("message")).toString().isEmpty());

    QCOMPARE(m_standin->stats().value(QStringLiteral("refresh_calls")).toInt(), 1);
    // A revoked token still counts for its account; the access token stays valid.
    const QJsonObject state = m_standin->account(account->id);
    // Only the revoked row is tied to the account. A made-up, empty or access token names no
    // account.
    QCOMPARE(state.value(QStringLiteral("refresh_calls")).toInt(),
             kind == QLatin1String("revoked") ? 1 : 0);
    // No refused renewal changes the account's access token.
    QCOMPARE(state.value(QStringLiteral("access_token")).toString(), account->accessToken);
}

void TestStandinApi::echoNeedsAValidAccessToken_data() {
    // Every method shares the one echo path, so each row differs only in method, token kind and
    // body.
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("token"); // valid, none, made up, expired, ran out
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");

    QTest::newRow("GET with a valid token")
        << QStringLiteral("GET") << QStringLiteral("valid") << QByteArray() << 200;
    QTest::newRow("POST with a valid token")
        << QStringLiteral("POST") << QStringLiteral("valid") << QByteArray(R"({"a":1})") << 200;
    // A body with non-ASCII text must come back in the echo equal to what was sent.
    QTest::newRow("PUT with a valid token") << QStringLiteral("PUT") << QStringLiteral("valid")
                                            << QByteArray(R"({"name":"خانه","on":true})") << 200;
    QTest::newRow("PATCH with a valid token") << QStringLiteral("PATCH") << QStringLiteral("valid")
                                              << QByteArray(R"({"b":[1,2]})") << 200;
    QTest::newRow("DELETE with a valid token")
        << QStringLiteral("DELETE") << QStringLiteral("valid") << QByteArray() << 200;
    QTest::newRow("no Authorization")
        << QStringLiteral("GET") << QStringLiteral("none") << QByteArray() << 401;
    QTest::newRow("a made-up token")
        << QStringLiteral("POST") << QStringLiteral("made up") << QByteArray(R"({"a":1})") << 401;
    QTest::newRow("a token expired through the control channel")
        << QStringLiteral("GET") << QStringLiteral("expired") << QByteArray() << 401;
    QTest::newRow("a token past its lifetime")
        << QStringLiteral("DELETE") << QStringLiteral("ran out") << QByteArray() << 401;
}

void TestStandinApi::echoNeedsAValidAccessToken() {
    QFETCH(QString, method);
    QFETCH(QString, token);
    QFETCH(QByteArray, body);
    QFETCH(int, status);

    // Only the "ran out" row gets the short second argument to createAccount and the 600 ms wait
    // below. That row expects 401, while every row that sends its own valid token expects 200.
    const bool shortLived = token == QLatin1String("ran out");
    const std::optional<StandinAccount> account =
        m_standin->createAccount(QStringLiteral("09121234567"), shortLived ? 300 : 600000);
    QVERIFY2(account, qPrintable(m_standin->errorString()));
    ApiCall request;
    request.method = method;
    // The query is sent percent-encoded. The echo must return it decoded, as the object compared
    // below.
    request.target = kEchoPath + QStringLiteral("?page=2&q=%D8%AE%D8%A7%D9%86%D9%87");
    request.body = body;
    if (token == QLatin1String("made up"))
        request.bearer = QStringLiteral("at-00000000000000000000000000000000");
    else if (token != QLatin1String("none"))
        request.bearer = account->accessToken;
    // The token is copied into the request first, then expired through the control channel. The
    // request therefore carries a token the account held but may no longer use.
    if (token == QLatin1String("expired"))
        QVERIFY2(m_standin->expireAccess(account->id), qPrintable(m_standin->errorString()));
    if (shortLived)
        QTest::qWait(600);

    const ApiReply reply = call(request);
    QVERIFY2(reply.exitCode == 0, qPrintable(reply.output));
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.contentType, QStringLiteral("application/json"));
    const QJsonObject json = reply.json();
    if (status == 200) {
        QCOMPARE(json.value(QStringLiteral("method")).toString(), method);
        QCOMPARE(json.value(QStringLiteral("account")).toString(), account->id);
        const QJsonObject query{{QStringLiteral("page"), QStringLiteral("2")},
                                {QStringLiteral("q"), QStringLiteral("خانه")}};
        QCOMPARE(json.value(QStringLiteral("query")).toObject(), query);
        // The echo returns JSON null for an empty body and the parsed object for any other.
        const QJsonValue sent = body.isEmpty() ? QJsonValue(QJsonValue::Null)
                                               : QJsonValue(QJsonDocument::fromJson(body).object());
        QCOMPARE(json.value(QStringLiteral("body")), sent);
    } else {
        QCOMPARE(reply.detail().value(QStringLiteral("reason")).toString(),
                 QStringLiteral("token_invalid"));
        QVERIFY(!reply.detail().value(QStringLiteral("message")).toString().isEmpty());
    }

    // Exactly one API request is logged per row. It records whether Authorization was sent and the
    // token as sent, and names the account only when the token was accepted.
    const QJsonArray requests = m_standin->apiRequests();
    const QJsonObject entry = onlyEntry(requests);
    QVERIFY2(!entry.isEmpty(), qPrintable(describe(requests)));
    QCOMPARE(entry.value(QStringLiteral("method")).toString(), method);
    QCOMPARE(entry.value(QStringLiteral("authorization")).toBool(), !request.bearer.isEmpty());
    QCOMPARE(entry.value(QStringLiteral("token")).toString(), request.bearer);
    QCOMPARE(entry.value(QStringLiteral("account")).toString(),
             status == 200 ? account->id : QString());
    // Refused requests never count against the account.
    QCOMPARE(m_standin->account(account->id).value(QStringLiteral("requests")).toInt(),
             status == 200 ? 1 : 0);
}

void TestStandinApi::appStatusIsPublicAndSettable() {
    ApiCall request;
    request.target = kStatusPath;
    const ApiReply first = call(request);
    QVERIFY2(first.exitCode == 0, qPrintable(first.output));
    QCOMPARE(first.status, 200);
    QCOMPARE(first.contentType, QStringLiteral("application/json"));
    const QJsonObject open = first.json();
    QCOMPARE(open.value(QStringLiteral("maintenance")), QJsonValue(false));
    QCOMPARE(open.value(QStringLiteral("blocked")), QJsonValue(false));
    QCOMPARE(open.value(QStringLiteral("force_update")), QJsonValue(false));
    QVERIFY(!open.value(QStringLiteral("latest_version")).toString().isEmpty());
    const QJsonArray social = open.value(QStringLiteral("social")).toArray();
    QVERIFY(!social.isEmpty());
    // Every social link must be an https URL with a non-empty label.
    for (const QJsonValue& link : social) {
        const QUrl url(link.toObject().value(QStringLiteral("url")).toString());
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QVERIFY(!link.toObject().value(QStringLiteral("label")).toString().isEmpty());
    }

    const QJsonObject maintenance{
        {QStringLiteral("maintenance"), true},
        {QStringLiteral("maintenance_message"),
         QStringLiteral("تا ساعت ۱۸ برمی‌گردیم.")},
        {QStringLiteral("force_update"), QStringLiteral("true")},
    };
    QVERIFY2(m_standin->setAppStatus(maintenance), qPrintable(m_standin->errorString()));
    // Public: a signed-in client's Authorization is accepted, not needed.
    request.bearer = QStringLiteral("at-whatever");
    // The second read also switches to HTTP/1.1.
    request.http1 = true;
    const ApiReply second = call(request);
    QCOMPARE(second.status, 200);
    QCOMPARE(second.json(), maintenance);

    // A reset restores the default status, and the reply matches the first one exactly.
    QVERIFY(m_standin->reset());
    request.bearer.clear();
    QCOMPARE(call(request).json(), open);
}

// Each row sets one fault and the reply expected for a POST to the echo path. The delayed rows
// also give a lower bound on elapsed time.
void TestStandinApi::playsFaultsOnApiPaths_data() {
    QTest::addColumn<StandinFault>("fault");
    QTest::addColumn<bool>("http1");
    QTest::addColumn<int>("status"); // 0: no reply at all
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QByteArray>("body"); // empty with status 200: the normal echo
    QTest::addColumn<int>("minimumMs");

    const QJsonObject shortfall{
        {QStringLiteral("reason"), QStringLiteral("insufficient_balance")},
        {QStringLiteral("shortfall_irr"), 250000},
    };
    // Used as the expected content type of the JSON rows. The 204 rows and the "200 with an empty
    // body" row expect an empty one.
    const QString json = QStringLiteral("application/json");
    const QByteArray html = "<html><body><h1>503 Service Unavailable</h1></body></html>";

    QTest::newRow("status with a detail object")
        << StandinFault::withDetail(400, shortfall).at(kEchoPath) << false << 400 << json
        << QByteArray(R"({"detail":{"reason":"insufficient_balance","shortfall_irr":250000}})")
        << 0;
    QTest::newRow("status with a detail text")
        << StandinFault::withDetail(409, QStringLiteral("این شماره قبلاً ثبت شده است."))
               .at(kEchoPath)
        << false << 409 << json
        << QStringLiteral(R"({"detail":"این شماره قبلاً ثبت شده است."})").toUtf8() << 0;
    QTest::newRow("status with a list of field errors")
        << StandinFault::withDetail(
               422, QJsonArray{QJsonObject{
                        {QStringLiteral("loc"),
                         QJsonArray{QStringLiteral("body"), QStringLiteral("mobile")}}}})
               .at(kEchoPath)
        << true << 422 << json << QByteArray(R"({"detail":[{"loc":["body","mobile"]}]})") << 0;
    QTest::newRow("status with an HTML page")
        << StandinFault::withBody(503, QStringLiteral("text/html; charset=utf-8"), html)
               .at(kEchoPath)
        << false << 503 << QStringLiteral("text/html; charset=utf-8") << html << 0;
    // The body is compared byte for byte, so the list must be written out exactly as "[1,2]".
    QTest::newRow("200 with a list") << StandinFault::withJson(200, QJsonArray{1, 2}).at(kEchoPath)
                                     << false << 200 << json << QByteArray("[1,2]") << 0;
    QTest::newRow("204 without a body, HTTP/2") << StandinFault::httpStatus(204).at(kEchoPath)
                                                << false << 204 << QString() << QByteArray() << 0;
    QTest::newRow("204 without a body, HTTP/1.1") << StandinFault::httpStatus(204).at(kEchoPath)
                                                  << true << 204 << QString() << QByteArray() << 0;
    // With no content type expected, this row compares the raw empty body instead of taking the
    // normal-echo branch.
    QTest::newRow("200 with an empty body") << StandinFault::httpStatus(200).at(kEchoPath) << true
                                            << 200 << QString() << QByteArray() << 0;
    // A plain delay still lets the normal echo through, here no sooner than 1500 ms.
    QTest::newRow("delayed normal answer")
        << StandinFault::delay(1500).at(kEchoPath) << false << 200 << json << QByteArray() << 1500;
    // Builds a fault with both a status and a delay, set at "/api/user" instead of the echo path.
    // The row still expects it to answer the POST to the echo path.
    QTest::newRow("delayed status") <<
        [] {
            StandinFault fault = StandinFault::withDetail(500, QStringLiteral("خطا"));
            fault.delayMs = 1000;
            return fault.at(QStringLiteral("/api/user"));
        }() << true << 500 << json << QStringLiteral(R"({"detail":"خطا"})").toUtf8()
                                    << 1000;
    // No reply at all; status 0 selects the branch that requires curl to fail.
    QTest::newRow("cut connection, HTTP/2") << StandinFault::closeConnection().at(kEchoPath)
                                            << false << 0 << QString() << QByteArray() << 0;
    QTest::newRow("cut connection, HTTP/1.1") << StandinFault::closeConnection().at(kEchoPath)
                                              << true << 0 << QString() << QByteArray() << 0;
}

void TestStandinApi::playsFaultsOnApiPaths() {
    QFETCH(StandinFault, fault);
    QFETCH(bool, http1);
    QFETCH(int, status);
    QFETCH(QString, contentType);
    QFETCH(QByteArray, body);
    QFETCH(int, minimumMs);

    const std::optional<StandinAccount> account = m_standin->createAccount();
    QVERIFY2(account, qPrintable(m_standin->errorString()));
    // Overrides whatever count the row's fault carried, so exactly one request uses it up. The two
    // calls after the reply check that.
    fault.count = 1;
    QVERIFY2(m_standin->setFault(fault), qPrintable(m_standin->errorString()));

    ApiCall request;
    request.method = QStringLiteral("POST");
    request.target = kEchoPath;
    request.bearer = account->accessToken;
    request.body = R"({"n":1})";
    request.http1 = http1;
    const ApiReply reply = call(request);
    // With a cut connection, curl must exit non-zero and no status may have been parsed.
    if (status == 0) {
        QVERIFY2(reply.exitCode != 0, qPrintable(reply.output));
        QCOMPARE(reply.status, 0);
    } else {
        QVERIFY2(reply.exitCode == 0, qPrintable(reply.output));
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.contentType, contentType);
        // The normal-echo case is status 200 with an empty expected body and a content type. Every
        // other row compares the body byte for byte.
        if (status == 200 && body.isEmpty() && !contentType.isEmpty())
            QCOMPARE(reply.json().value(QStringLiteral("account")).toString(), account->id);
        else
            QCOMPARE(reply.body, body);
    }
    // Checked for every row. Rows without a delay have minimumMs 0.
    QVERIFY2(reply.elapsedMs >= minimumMs, qPrintable(QString::number(reply.elapsedMs)));
    // Other API paths are not caught, and the fault was used up by one request.
    ApiCall status200;
    // The status path must stay unfaulted. The repeated echo request then gets the normal reply,
    // since the single use is spent.
    status200.target = kStatusPath;
    QCOMPARE(call(status200).status, 200);
    const ApiReply after = call(request);
    QCOMPARE(after.status, 200);
    QCOMPARE(after.json().value(QStringLiteral("method")).toString(), QStringLiteral("POST"));
}

void TestStandinApi::faultedRefreshChangesNothing() {
    // A renewal that a fault answers reaches the service (it is counted) but
    // rotates nothing, so the client's tokens stay good.
    const std::optional<StandinAccount> account = m_standin->createAccount();
    QVERIFY2(account, qPrintable(m_standin->errorString()));
    // The fault is set on the refresh path only.
    QVERIFY(m_standin->setFault(StandinFault::httpStatus(500, 1).at(kRefreshPath)));

    ApiCall renew;
    renew.method = QStringLiteral("POST");
    renew.target = kRefreshPath;
    renew.body =
        QJsonDocument(QJsonObject{{QStringLiteral("refresh_token"), account->refreshToken}})
            .toJson(QJsonDocument::Compact);
    const ApiReply failed = call(renew);
    QCOMPARE(failed.status, 500);
    // A fault given only a status answers with an empty body.
    QVERIFY(failed.body.isEmpty());
    // The faulted renewal still counts for the account, but both tokens are unchanged.
    QJsonObject state = m_standin->account(account->id);
    QCOMPARE(state.value(QStringLiteral("refresh_calls")).toInt(), 1);
    QCOMPARE(state.value(QStringLiteral("refresh_token")).toString(), account->refreshToken);
    QCOMPARE(state.value(QStringLiteral("access_token")).toString(), account->accessToken);

    // The original refresh token still renews after the faulted attempt, which makes the account's
    // second refresh call.
    const ApiReply renewed = call(renew);
    QCOMPARE(renewed.status, 200);
    state = m_standin->account(account->id);
    QCOMPARE(state.value(QStringLiteral("refresh_calls")).toInt(), 2);
    // The stored refresh token is now the one returned by this renewal.
    QCOMPARE(state.value(QStringLiteral("refresh_token")).toString(),
             renewed.json().value(QStringLiteral("refresh_token")).toString());
}

QTEST_GUILESS_MAIN(TestStandinApi)
#include "tst_standin_api.moc"
