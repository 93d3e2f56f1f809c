// The stand-in's sign-in API as a real child process, called through the
// program's own API client over real TLS with the development CA: signing
// up with a one-time code, signing in with a password or a code, resetting a
// forgotten password, signing out, the one-time codes' failures and resend
// delay, and the text-message gateway the control channel reads codes from.
// Runs inside a private network namespace (tests/support/netns/netns-run),
// whose hosts file leads api.pelmora.test to 127.0.0.1.
#include "core/auth/token_store.h"
#include "core/network/api_client.h"
#include "tests/e2e/standin/client_runs.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/standin_process.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

using namespace pelmora;
using test::StandinProcess;

namespace {

const QString kPhone = QStringLiteral("09121112233");
const QString kEcho = QStringLiteral("/api/user/echo");
const QString kMe = QStringLiteral("/api/user/auth/me");

// Every sign-in endpoint sits under this prefix, so a path such as "login" becomes
// "/api/user/auth/login".
QString authPath(const QString& rest) {
    return QStringLiteral("/api/user/auth/") + rest;
}

/// Where a code for `purpose` is asked for and where it is answered.
QString startPath(const QString& purpose) {
    // Chooses by purpose: "register" gives "register/start", "login" gives "login-otp/start", and
    // any other purpose, such as "reset", falls through to "forgot/start".
    return authPath(purpose == QLatin1String("register") ? QStringLiteral("register/start")
                    : purpose == QLatin1String("login")  ? QStringLiteral("login-otp/start")
                                                         : QStringLiteral("forgot/start"));
}
// Derives the answering endpoint from the asking one, so the two can never name different flows.
QString verifyPath(const QString& purpose) {
    QString path = startPath(purpose);
    // Each start path holds "/start" only once, so this swaps only its last segment:
    // "/api/user/auth/login-otp/start" becomes "/api/user/auth/login-otp/verify".
    return path.replace(QLatin1String("/start"), QLatin1String("/verify"));
}

// Defaults to kPhone, the national-form number that every test's account is created under unless a
// row picks another.
QJsonObject phoneBody(const QString& phone = kPhone) {
    return {{QStringLiteral("phone"), phone}};
}
QJsonObject codeBody(const QString& code, const QString& phone = kPhone) {
    return {{QStringLiteral("phone"), phone}, {QStringLiteral("code"), code}};
}
// The last name is always the same, and the first name defaults to one that passes validation;
// completingARegistration swaps in a one-letter name to make the profile fail.
QJsonObject profileBody(const QString& registrationToken, const QString& password,
                        const QString& firstName = QStringLiteral("علی")) {
    return {{QStringLiteral("registration_token"), registrationToken},
            {QStringLiteral("first_name"), firstName},
            {QStringLiteral("last_name"), QStringLiteral("رضایی")},
            {QStringLiteral("password"), password}};
}
// A password sign-in needs only the number and the password, so the refusal rows vary just these
// two.
QJsonObject loginBody(const QString& password, const QString& phone = kPhone) {
    return {{QStringLiteral("phone"), phone}, {QStringLiteral("password"), password}};
}

/// A control-channel account's id, as accountBehind() names it.
std::optional<QString> idOf(const QJsonObject& account) {
    // Wrapped in an optional so it can be compared straight against accountBehind's answer. A
    // missing "id" gives an empty string, not nullopt, so it still cannot pass for a signed-out
    // pair.
    return account.value(QLatin1String("id")).toString();
}

// Reads the same two keys from a sign-in answer and from a control-channel account. This is how a
// test gets hold of the pair an account was created with.
TokenPair pairOf(const QJsonObject& signedIn) {
    return {signedIn.value(QLatin1String("access_token")).toString(),
            signedIn.value(QLatin1String("refresh_token")).toString()};
}

/// The same code with its last digit changed.
QString wrongCode(const QString& code) {
    QString wrong = code;
    // Only the last character changes, to the next digit modulo 10, so "123459" becomes "123450"
    // and the result always differs from the real code. The caller must pass a non-empty code.
    wrong.back() = QChar(u'0' + (code.back().digitValue() + 1) % 10);
    return wrong;
}

} // namespace

class TestStandinAuth : public QObject {
    Q_OBJECT

private:
    /// An API client of its own, holding `pair` or no tokens at all.
    struct Client {
        // Backs the token store. Members are destroyed in reverse order, so api goes first, then
        // tokens, then this.
        test::InMemorySecureStore secure;
        // Built over secure. ApiClient reads and renews tokens through it.
        std::unique_ptr<TokenStore> tokens;
        std::unique_ptr<ApiClient> api;
        // Set by the ApiClient's session-lost callback. accountBehind reads it to tell a dead pair
        // from any other 401.
        bool sessionLost = false;
    };

    // With no pair, the client is signed out, which is how m_guest is made.
    std::unique_ptr<Client> client(const std::optional<TokenPair>& pair = std::nullopt) {
        auto made = std::make_unique<Client>();
        made->tokens = std::make_unique<TokenStore>(made->secure);
        // The pair is saved before the ApiClient exists, so its very first request already carries
        // the access token.
        if (pair)
            test::await(made->tokens->save(*pair));
        ApiClientOptions options;
        options.baseUrl = m_standin->apiBaseUrl();
        options.appVersion = QStringLiteral("1.4.0+77");
        options.channel = QStringLiteral("direct");
        options.extraCaCertificatePath = m_standin->caPath();
        // The callback keeps a raw pointer. That is sound because the Client owns api, which is
        // destroyed before the Client's other members.
        Client* raw = made.get();
        made->api =
            std::make_unique<ApiClient>(options, *made->tokens, [raw] { raw->sessionLost = true; });
        return made;
    }

    // Calls of a signed-out client, which never renews anything.
    QJsonObject post(const QString& path, const QJsonObject& body) {
        // test::await hands back the answer or throws the ApiException, and accountBehind relies
        // on that. A refusal here therefore fails the test.
        return test::await(m_guest->api->post(path, body));
    }
    ApiException refusal(const QString& path, const QJsonObject& body) {
        // For calls that must fail. It returns the ApiException so status, reason and message can
        // be checked.
        return test::failureOf<ApiException>(m_guest->api->post(path, body));
    }

    /// The account id behind `pair` as the echo endpoint names it, or none
    /// when the pair no longer works (its access token refused and its
    /// renewal too, so a client holding it is signed out).
    std::optional<QString> accountBehind(const TokenPair& pair) {
        // A throwaway client for each check, so the lookup shares no tokens or session state with
        // m_guest and leaves nothing behind.
        std::unique_ptr<Client> holder = client(pair);
        try {
            return test::await(holder->api->get(kEcho)).value(QLatin1String("account")).toString();
        } catch (const ApiException& e) {
            // A 401 only means "signed out" if the client also gave up on renewal. A 401 without
            // that falls through and is reported as a failure.
            if (e.statusCode == 401 && holder->sessionLost)
                return std::nullopt;
            // Any other failure comes back as text that cannot equal an account id, so the
            // caller's QCOMPARE fails and shows the error.
            return QStringLiteral("unexpected failure: ") + e.toString();
        }
    }

    /// A control-channel account of `phone` with these extra keys.
    QJsonObject createAccount(const QJsonObject& extra, const QString& phone = kPhone) {
        // The control channel takes the number under "mobile". A failed call yields an empty
        // object, which callers check before going on.
        QJsonObject request = extra;
        request.insert(QStringLiteral("mobile"), phone);
        return m_standin->control("POST", QStringLiteral("/accounts"), request)
            .value_or(QJsonObject());
    }
    // An empty array when the control call fails, so a failure shows up as a count or content
    // mismatch.
    QJsonArray messages() {
        return m_standin->control("GET", QStringLiteral("/sms"))
            .value_or(QJsonObject())
            .value(QLatin1String("messages"))
            .toArray();
    }
    /// The last code sent to `phone`, if it was for `purpose`.
    QString codeSent(const QString& purpose, const QString& phone = kPhone) {
        // Looks up only the most recent message for the number.
        const QJsonObject message =
            m_standin->control("GET", QStringLiteral("/sms/%1/latest").arg(phone))
                .value_or(QJsonObject());
        // A message for another purpose gives an empty string, so a test cannot pass by answering
        // with a code that belongs to a different flow.
        return message.value(QLatin1String("purpose")).toString() == purpose
                   ? message.value(QLatin1String("code")).toString()
                   : QString();
    }
    bool setCodes(const QJsonObject& settings) {
        // True only when the control call succeeded. The settings then hold until the next reset()
        // in init.
        return m_standin->control("POST", QStringLiteral("/otp-settings"), settings).has_value();
    }

    std::unique_ptr<StandinProcess> m_standin;
    std::unique_ptr<Client> m_guest;
    // Rows that expect a 422 set this flag, and cleanup then skips its check for unexpected
    // requests. init clears it before every test.
    bool m_unexpectedOnPurpose = false;

private Q_SLOTS:
    void initTestCase() {
        // The test needs the namespace's hosts file to reach api.pelmora.test, so it refuses to
        // run outside it.
        QVERIFY2(!qEnvironmentVariableIsEmpty("PELMORA_NETNS"),
                 "run this test inside a private network namespace: "
                 "tests/support/netns/netns-run -- <test binary>");
        m_standin = std::make_unique<StandinProcess>();
        QVERIFY2(m_standin->isRunning(), qPrintable(m_standin->errorString()));
    }

    void init() {
        m_unexpectedOnPurpose = false;
        QVERIFY2(m_standin->reset(), qPrintable(m_standin->errorString()));
        m_guest = client();
    }

    void cleanup() {
        // The guest is dropped before the unexpected-request check.
        m_guest.reset();
        if (!m_unexpectedOnPurpose) {
            const QJsonArray unexpected = m_standin->unexpected();
            QVERIFY2(unexpected.isEmpty(), qPrintable(test::describe(unexpected)));
        }
    }

    void registeringSignsTheNewAccountIn() {
        // A fresh start with default settings reports a 120-second resend delay.
        QCOMPARE(post(startPath(QStringLiteral("register")), phoneBody())
                     .value(QLatin1String("resend_after")),
                 QJsonValue(120));
        const QString code = codeSent(QStringLiteral("register"));
        // The register code must be exactly six ASCII digits. On failure, the whole message log is
        // printed.
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(code).hasMatch(),
                 qPrintable(test::describe(messages())));
        // Both ways of asking for the number's last message agree.
        QCOMPARE(m_standin->control("GET", QStringLiteral("/sms/latest?phone=") + kPhone),
                 std::optional(messages().last().toObject()));

        const QString registration = post(verifyPath(QStringLiteral("register")), codeBody(code))
                                         .value(QLatin1String("registration_token"))
                                         .toString();
        // The registration token comes from the verify step and is marked by its "reg-" prefix.
        QVERIFY(registration.startsWith(QLatin1String("reg-")));
        // The first name is sent with spaces around it, and the expected user below has them
        // trimmed away.
        QJsonObject profile =
            profileBody(registration, QStringLiteral("pelmora123"), QStringLiteral(" علی "));
        profile.insert(QStringLiteral("referral_code"), QStringLiteral("FRIEND7"));
        const QJsonObject signedIn = post(authPath(QStringLiteral("register/complete")), profile);

        // onlyEntry holds the test to exactly one account existing after the registration.
        const QJsonObject account =
            test::onlyEntry(m_standin->control("GET", QStringLiteral("/accounts"))
                                .value_or(QJsonObject())
                                .value(QLatin1String("accounts"))
                                .toArray());
        // display_name joins the trimmed first name and the last name with one space. SMS
        // notifications start switched on.
        const QJsonObject user{
            {QStringLiteral("id"), account.value(QLatin1String("user_id"))},
            {QStringLiteral("phone"), kPhone},
            {QStringLiteral("display_name"), QStringLiteral("علی رضایی")},
            {QStringLiteral("first_name"), QStringLiteral("علی")},
            {QStringLiteral("last_name"), QStringLiteral("رضایی")},
            {QStringLiteral("sms_notifications"), true},
        };
        // The id comes from the stored account's user_id and must be a positive integer, not a
        // missing value.
        QVERIFY2(user.value(QLatin1String("id")).toInteger() > 0,
                 qPrintable(test::describe(QJsonArray{account})));
        QCOMPARE(signedIn.value(QLatin1String("user")).toObject(), user);
        const TokenPair pair = pairOf(signedIn);
        // Both tokens carry their kind as a prefix: "at-" for access and "rt-" for refresh.
        QVERIFY(pair.accessToken.startsWith(QLatin1String("at-")));
        QVERIFY(pair.refreshToken.startsWith(QLatin1String("rt-")));
        QCOMPARE(account.value(QLatin1String("referral_code")).toString(),
                 QStringLiteral("FRIEND7"));

        // The pair is the account's current one, usable at once.
        QCOMPARE(accountBehind(pair), idOf(account));
        // A separate client holding the new pair reads the profile back unchanged.
        std::unique_ptr<Client> session = client(pair);
        QCOMPARE(test::await(session->api->get(kMe)),
                 (QJsonObject{{QStringLiteral("user"), user}}));
        // The password chosen signs in from now on.
        QCOMPARE(post(authPath(QStringLiteral("login")), loginBody(QStringLiteral("pelmora123")))
                     .value(QLatin1String("user")),
                 QJsonValue(user));
    }

    void signingInWithAPassword_data() {
        QTest::addColumn<QString>("situation");
        // All three refused cases expect the same 401 and, below, the same reason.
        QTest::addColumn<int>("status"); // 200: signed in
        QTest::newRow("the right password") << QStringLiteral("right") << 200;
        QTest::newRow("a wrong password") << QStringLiteral("wrong") << 401;
        QTest::newRow("a number without an account") << QStringLiteral("unknown") << 401;
        QTest::newRow("an account without a password") << QStringLiteral("no password") << 401;
    }

    // Each row creates the account, then tries one sign-in whose number and password depend on the
    // row.
    void signingInWithAPassword() {
        QFETCH(QString, situation);
        QFETCH(int, status);
        QJsonObject extra{{QStringLiteral("first_name"), QStringLiteral("مریم")},
                          {QStringLiteral("last_name"), QStringLiteral("احمدی")}};
        // Only the "no password" row creates an account that cannot sign in with a password.
        if (situation != QLatin1String("no password"))
            extra.insert(QStringLiteral("password"), QStringLiteral("secret-123"));
        const QJsonObject account = createAccount(extra);
        QVERIFY2(!account.isEmpty(), qPrintable(m_standin->errorString()));
        // A control-channel account comes with its own pair, so the test can check whether a
        // sign-in replaced it.
        const TokenPair created = pairOf(account);
        // The unknown row keeps kPhone's account but signs in under another number.
        const QString phone =
            situation == QLatin1String("unknown") ? QStringLiteral("09350000000") : kPhone;
        // The wrong password differs from the right one only in its last character.
        const QString password = situation == QLatin1String("wrong") ? QStringLiteral("secret-124")
                                                                     : QStringLiteral("secret-123");

        if (status != 200) {
            const ApiException failure =
                refusal(authPath(QStringLiteral("login")), loginBody(password, phone));
            QCOMPARE(failure.statusCode, std::optional<int>(status));
            QCOMPARE(failure.reason, std::optional<QString>(QStringLiteral("invalid_credentials")));
            // A refusal must carry a human-readable message as well as its reason.
            QVERIFY(!failure.serverMessage.value_or(QString()).isEmpty());
            // Nothing changed: the account keeps its pair.
            QCOMPARE(accountBehind(created), idOf(account));
            return;
        }
        const QJsonObject signedIn =
            post(authPath(QStringLiteral("login")), loginBody(password, phone));
        const QJsonObject user = signedIn.value(QLatin1String("user")).toObject();
        QCOMPARE(user.value(QLatin1String("id")), account.value(QLatin1String("user_id")));
        QCOMPARE(user.value(QLatin1String("display_name")).toString(),
                 QStringLiteral("مریم احمدی"));
        // A sign-in replaces the account's pair.
        QCOMPARE(accountBehind(pairOf(signedIn)), idOf(account));
        // The pair the account was created with stops working once a sign-in issues a new one.
        QVERIFY(!accountBehind(created));
    }

    // The account has a first name only, so display_name is that name alone and last_name comes
    // back as null.
    void signingInWithAOneTimeCode() {
        const QJsonObject account =
            createAccount({{QStringLiteral("first_name"), QStringLiteral("رضا")}});
        QVERIFY2(!account.isEmpty(), qPrintable(m_standin->errorString()));
        QCOMPARE(post(startPath(QStringLiteral("login")), phoneBody())
                     .value(QLatin1String("resend_after")),
                 QJsonValue(120));
        const QString code = codeSent(QStringLiteral("login"));
        QVERIFY2(!code.isEmpty(), qPrintable(test::describe(messages())));

        const QJsonObject signedIn = post(verifyPath(QStringLiteral("login")), codeBody(code));
        const QJsonObject user = signedIn.value(QLatin1String("user")).toObject();
        QCOMPARE(user.value(QLatin1String("display_name")).toString(), QStringLiteral("رضا"));
        QVERIFY(user.value(QLatin1String("last_name")).isNull());
        QCOMPARE(accountBehind(pairOf(signedIn)), idOf(account));
        // Only the login code was sent. Creating the account through the control channel sent no
        // message.
        QCOMPARE(messages().size(), 1);
    }

    // The account's own pair stands for a session on another device, which the reset must end.
    void resettingThePasswordSignsOutEverywhereElse() {
        const QJsonObject account =
            createAccount({{QStringLiteral("password"), QStringLiteral("old-pass1")}});
        QVERIFY2(!account.isEmpty(), qPrintable(m_standin->errorString()));
        const TokenPair elsewhere = pairOf(account);
        // The start answer is not checked here; the code sent to the number is all that matters.
        post(startPath(QStringLiteral("reset")), phoneBody());
        // The message's purpose must be "reset", which is what startPath falls back to for
        // "forgot/start".
        const QString resetToken =
            post(verifyPath(QStringLiteral("reset")), codeBody(codeSent(QStringLiteral("reset"))))
                .value(QLatin1String("reset_token"))
                .toString();
        QVERIFY(resetToken.startsWith(QLatin1String("rst-")));
        // Captures the token by reference, so all three reset attempts below send the same token.
        const auto resetBody = [&resetToken](const QString& password) {
            return QJsonObject{{QStringLiteral("reset_token"), resetToken},
                               {QStringLiteral("new_password"), password}};
        };

        // A weak password is refused and leaves the token good.
        const ApiException weak =
            refusal(authPath(QStringLiteral("forgot/reset")), resetBody(QStringLiteral("short1")));
        // "short1" has six characters, so it is refused as weak before any change is made.
        QCOMPARE(weak.statusCode, std::optional<int>(400));
        QCOMPARE(weak.reason, std::optional<QString>(QStringLiteral("weak_password")));
        // The refused attempt must not have signed the other session out yet.
        QCOMPARE(accountBehind(elsewhere), idOf(account));

        const QJsonObject signedIn =
            post(authPath(QStringLiteral("forgot/reset")), resetBody(QStringLiteral("new-pass2")));
        QCOMPARE(accountBehind(pairOf(signedIn)), idOf(account));
        // The successful reset revokes every pair issued before it.
        QVERIFY(!accountBehind(elsewhere));
        QCOMPARE(refusal(authPath(QStringLiteral("login")), loginBody(QStringLiteral("old-pass1")))
                     .reason,
                 std::optional<QString>(QStringLiteral("invalid_credentials")));
        // The new password must now work; post would throw if it were refused.
        post(authPath(QStringLiteral("login")), loginBody(QStringLiteral("new-pass2")));
        // The token was used up.
        QCOMPARE(refusal(authPath(QStringLiteral("forgot/reset")),
                         resetBody(QStringLiteral("newer-pass3")))
                     .reason,
                 std::optional<QString>(QStringLiteral("reset_token_invalid")));
    }

    // Each row names the purpose and the way its code goes wrong. "reset" reaches the "forgot"
    // endpoints through startPath.
    void refusedCodes_data() {
        QTest::addColumn<QString>("purpose");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a wrong code") << QStringLiteral("register") << QStringLiteral("wrong")
                                      << QStringLiteral("otp_invalid");
        QTest::newRow("an expired code") << QStringLiteral("login") << QStringLiteral("expired")
                                         << QStringLiteral("otp_expired");
        QTest::newRow("the right code after five wrong ones")
            << QStringLiteral("reset") << QStringLiteral("too many")
            << QStringLiteral("otp_too_many_attempts");
        QTest::newRow("a code used already")
            << QStringLiteral("login") << QStringLiteral("reused") << QStringLiteral("otp_invalid");
        QTest::newRow("no code sent") << QStringLiteral("reset") << QStringLiteral("none sent")
                                      << QStringLiteral("otp_invalid");
    }

    // Every row ends by asking for a fresh code and using it, which shows a refusal never locks
    // the number out.
    void refusedCodes() {
        QFETCH(QString, purpose);
        QFETCH(QString, failure);
        QFETCH(QString, reason);
        // Login and reset codes need an existing account. Registering needs the number to be free.
        if (purpose != QLatin1String("register"))
            QVERIFY2(!createAccount({}).isEmpty(), qPrintable(m_standin->errorString()));
        // No resend delay, so that a new code can be asked for at the end.
        QJsonObject settings{{QStringLiteral("resend_after_s"), 0}};
        if (failure == QLatin1String("expired"))
            settings.insert(QStringLiteral("ttl_ms"), 300);
        QVERIFY2(setCodes(settings), qPrintable(m_standin->errorString()));

        // When no code was sent, any six digits are refused, so this placeholder stands in for the
        // answer.
        QString answer = QStringLiteral("123456");
        if (failure != QLatin1String("none sent")) {
            post(startPath(purpose), phoneBody());
            answer = codeSent(purpose);
            QVERIFY2(!answer.isEmpty(), qPrintable(test::describe(messages())));
        }
        if (failure == QLatin1String("wrong"))
            answer = wrongCode(answer);
        if (failure == QLatin1String("expired"))
            QTest::qWait(500);
        if (failure == QLatin1String("reused"))
            post(verifyPath(purpose), codeBody(answer));
        if (failure == QLatin1String("too many")) {
            // Five wrong tries. The right code is sent only after them and must still be refused.
            for (int i = 1; i <= 5; ++i) {
                // The answer that uses up the last try already says so.
                QCOMPARE(refusal(verifyPath(purpose), codeBody(wrongCode(answer))).reason,
                         std::optional<QString>(i < 5 ? QStringLiteral("otp_invalid")
                                                      : QStringLiteral("otp_too_many_attempts")));
            }
        }

        // Every failure here answers with 400, a reason and a message, whatever the cause.
        const ApiException refused = refusal(verifyPath(purpose), codeBody(answer));
        QCOMPARE(refused.statusCode, std::optional<int>(400));
        QCOMPARE(refused.reason, std::optional<QString>(reason));
        QVERIFY(!refused.serverMessage.value_or(QString()).isEmpty());

        // A new code is the way on.
        QVERIFY(setCodes({{QStringLiteral("resend_after_s"), 0}}));
        post(startPath(purpose), phoneBody());
        // Each purpose answers a good code with a non-empty object: a registration token, a
        // signed-in pair or a reset token.
        const QJsonObject accepted = post(verifyPath(purpose), codeBody(codeSent(purpose)));
        QVERIFY(!accepted.isEmpty());
    }

    void startsThatSendNoCode_data() {
        QTest::addColumn<QString>("purpose");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("status");
        // The fault row has no reason, because its 503 is injected and not a business refusal.
        QTest::addColumn<QString>("reason"); // empty: none
        QTest::newRow("registering a number that has an account")
            << QStringLiteral("register") << QStringLiteral("account") << 409
            << QStringLiteral("phone_registered");
        QTest::newRow("a login code for a number without an account")
            << QStringLiteral("login") << QStringLiteral("no account") << 404
            << QStringLiteral("account_not_found");
        QTest::newRow("a reset code for a number without an account")
            << QStringLiteral("reset") << QStringLiteral("no account") << 404
            << QStringLiteral("account_not_found");
        // One "too soon" row per purpose, named for example "a second login code too soon".
        for (const QString& purpose :
             {QStringLiteral("register"), QStringLiteral("login"), QStringLiteral("reset")}) {
            QTest::addRow("a second %s code too soon", qPrintable(purpose))
                << purpose << QStringLiteral("too soon") << 429
                << QStringLiteral("otp_rate_limited");
        }
        // The international form "+989121112233" is refused by validation, with 422 rather than a
        // flow error.
        QTest::newRow("a number not in the national form")
            << QStringLiteral("register") << QStringLiteral("international") << 422
            << QStringLiteral("validation_error");
        QTest::newRow("a start caught by a fault")
            << QStringLiteral("login") << QStringLiteral("fault") << 503 << QString();
    }

    void startsThatSendNoCode() {
        QFETCH(QString, purpose);
        QFETCH(QString, situation);
        QFETCH(int, status);
        QFETCH(QString, reason);
        m_unexpectedOnPurpose = status == 422;
        // Login and reset rows have an account unless the row says otherwise; register rows have
        // one only in the "account" row. So "too soon" under register has none, and "too soon"
        // under login has one.
        const bool hasAccount =
            situation == QLatin1String("account") ||
            (situation != QLatin1String("no account") && purpose != QLatin1String("register"));
        if (hasAccount)
            QVERIFY2(!createAccount({}).isEmpty(), qPrintable(m_standin->errorString()));
        // The first start succeeds and opens the default 120-second delay, which the second start
        // then runs into.
        if (situation == QLatin1String("too soon"))
            post(startPath(purpose), phoneBody());
        if (situation == QLatin1String("fault"))
            QVERIFY(
                m_standin->setFault(test::StandinFault::httpStatus(503, 1).at(startPath(purpose))));
        // Snapshot of the log, so the test can show the refused start sent nothing.
        const QJsonArray before = messages();

        const ApiException refused =
            refusal(startPath(purpose), phoneBody(situation == QLatin1String("international")
                                                      ? QStringLiteral("+989121112233")
                                                      : kPhone));
        QCOMPARE(refused.statusCode, std::optional<int>(status));
        QCOMPARE(refused.reason.value_or(QString()), reason);
        QCOMPARE(messages(), before);
        // With no message ever sent, asking for the number's latest message must fail with a 404.
        if (before.isEmpty()) {
            QVERIFY(!m_standin->control("GET", QStringLiteral("/sms/%1/latest").arg(kPhone)));
            QVERIFY2(m_standin->errorString().contains(QLatin1String("404")),
                     qPrintable(m_standin->errorString()));
        }
    }

    void completingARegistration_data() {
        QTest::addColumn<QString>("token"); // "good", "made up", "used", "expired"
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason"); // empty: signed in
        const QString good = QStringLiteral("pelmora123");
        const QString name = QStringLiteral("علی");
        // Persian letters with a Persian digit count as a letter and a digit for the strength
        // rule.
        QTest::newRow("Persian letters and digits")
            << QStringLiteral("good") << QStringLiteral("رمزعبور۱") << name << 200 << QString();
        QTest::newRow("a made-up token") << QStringLiteral("made up") << good << name << 400
                                         << QStringLiteral("registration_token_invalid");
        QTest::newRow("a used token") << QStringLiteral("used") << good << name << 400
                                      << QStringLiteral("registration_token_invalid");
        QTest::newRow("an expired token") << QStringLiteral("expired") << good << name << 400
                                          << QStringLiteral("registration_token_invalid");
        // The three weak rows break one rule each: fewer than eight characters, no digit, and no
        // letter.
        QTest::newRow("a password of 7 characters")
            << QStringLiteral("good") << QStringLiteral("abc1234") << name << 400
            << QStringLiteral("weak_password");
        QTest::newRow("a password without a digit")
            << QStringLiteral("good") << QStringLiteral("abcdefgh") << name << 400
            << QStringLiteral("weak_password");
        QTest::newRow("a password without a letter")
            << QStringLiteral("good") << QStringLiteral("12345678") << name << 400
            << QStringLiteral("weak_password");
        // After trimming, a single letter is left, and validation refuses that with 422.
        QTest::newRow("a first name of one letter")
            << QStringLiteral("good") << good << QStringLiteral(" ع ") << 422
            << QStringLiteral("validation_error");
    }

    void completingARegistration() {
        QFETCH(QString, token);
        QFETCH(QString, password);
        QFETCH(QString, firstName);
        QFETCH(int, status);
        QFETCH(QString, reason);
        m_unexpectedOnPurpose = status == 422;
        // Every row starts a registration, including "made up", which then ignores the token it
        // was given.
        post(startPath(QStringLiteral("register")), phoneBody());
        // The token lives as long as a code did when it was issued.
        if (token == QLatin1String("expired"))
            QVERIFY(setCodes({{QStringLiteral("ttl_ms"), 300}}));
        QString registration = post(verifyPath(QStringLiteral("register")),
                                    codeBody(codeSent(QStringLiteral("register"))))
                                   .value(QLatin1String("registration_token"))
                                   .toString();
        // A successful completion uses the token up, so the same token is refused below.
        if (token == QLatin1String("used"))
            post(authPath(QStringLiteral("register/complete")),
                 profileBody(registration, QStringLiteral("pelmora123")));
        if (token == QLatin1String("expired"))
            QTest::qWait(500);
        const QString sent = token == QLatin1String("made up")
                                 ? QStringLiteral("reg-0123456789abcdef")
                                 : registration;
        const QString complete = authPath(QStringLiteral("register/complete"));

        if (status == 200) {
            const QJsonObject signedIn = post(complete, profileBody(sent, password, firstName));
            QVERIFY(accountBehind(pairOf(signedIn)).has_value());
            return;
        }
        const ApiException refused = refusal(complete, profileBody(sent, password, firstName));
        QCOMPARE(refused.statusCode, std::optional<int>(status));
        QCOMPARE(refused.reason, std::optional<QString>(reason));
        // Invalid tokens end here; a retry with them could not succeed.
        if (reason == QLatin1String("registration_token_invalid"))
            return;
        // A refused profile leaves the token good for another try.
        QVERIFY(accountBehind(
                    pairOf(post(complete, profileBody(registration, QStringLiteral("pelmora123")))))
                    .has_value());
    }

    void signingOutRevokesThePair() {
        QVERIFY(
            !createAccount({{QStringLiteral("password"), QStringLiteral("secret-123")}}).isEmpty());
        const TokenPair pair = pairOf(
            post(authPath(QStringLiteral("login")), loginBody(QStringLiteral("secret-123"))));
        const QString logout = authPath(QStringLiteral("logout"));
        // Signing out answers with an empty object.
        QCOMPARE(post(logout, {{QStringLiteral("refresh_token"), pair.refreshToken}}),
                 QJsonObject());
        QVERIFY(!accountBehind(pair));

        // Signing out again, or with a token nobody holds, is no failure.
        QCOMPARE(post(logout, {{QStringLiteral("refresh_token"), pair.refreshToken}}),
                 QJsonObject());
        QCOMPARE(post(logout, {{QStringLiteral("refresh_token"),
                                QStringLiteral("rt-00000000000000000000000000000000")}}),
                 QJsonObject());
        // A client holding the revoked pair cannot reach "me"; both the access token and its
        // renewal are refused.
        const ApiException me = test::failureOf<ApiException>(client(pair)->api->get(kMe));
        QCOMPARE(me.statusCode, std::optional<int>(401));
    }

    void oddResendDelays_data() {
        QTest::addColumn<QJsonObject>("settings");
        QTest::addColumn<QJsonValue>("resendAfter");
        // Whether the second start is allowed depends only on resend_after_s. The raw value only
        // changes what is reported.
        QTest::addColumn<bool>("againAtOnce"); // a second code may follow at once
        QTest::newRow("no delay") << QJsonObject{{QStringLiteral("resend_after_s"), 0}}
                                  << QJsonValue(0) << true;
        // The reported delay is 2.5, but no resend_after_s is given, so the default delay still
        // blocks a second start.
        QTest::newRow("a fraction")
            << QJsonObject{{QStringLiteral("resend_after_raw"), 2.5}} << QJsonValue(2.5) << false;
        QTest::newRow("a number as text")
            << QJsonObject{{QStringLiteral("resend_after_raw"), QStringLiteral("60")}}
            << QJsonValue(QStringLiteral("60")) << false;
        QTest::newRow("null") << QJsonObject{{QStringLiteral("resend_after_raw"), QJsonValue()}}
                              << QJsonValue() << false;
        // With resend_after_s at zero, a second start goes through even though the reported delay
        // is the word "soon".
        QTest::newRow("a word, and no delay")
            << QJsonObject{{QStringLiteral("resend_after_s"), 0},
                           {QStringLiteral("resend_after_raw"), QStringLiteral("soon")}}
            << QJsonValue(QStringLiteral("soon")) << true;
    }

    void oddResendDelays() {
        QFETCH(QJsonObject, settings);
        QFETCH(QJsonValue, resendAfter);
        QFETCH(bool, againAtOnce);
        QVERIFY2(setCodes(settings), qPrintable(m_standin->errorString()));
        const QString start = startPath(QStringLiteral("register"));
        // resend_after is echoed exactly as configured: a number, a string or null.
        QCOMPARE(post(start, phoneBody()).value(QLatin1String("resend_after")), resendAfter);
        if (againAtOnce) {
            QCOMPARE(post(start, phoneBody()).value(QLatin1String("resend_after")), resendAfter);
            // Both starts sent a code, so the log holds two messages.
            QCOMPARE(messages().size(), 2);
        } else {
            QCOMPARE(refusal(start, phoneBody()).reason,
                     std::optional<QString>(QStringLiteral("otp_rate_limited")));
        }
        // A reset brings the defaults back.
        QVERIFY(m_standin->reset());
        // 120 is the default reported delay, the same value the first registration test expects.
        QCOMPARE(post(start, phoneBody()).value(QLatin1String("resend_after")), QJsonValue(120));
    }
};

// Runs without a GUI; the event loop is still there for the asynchronous API calls that
// test::await waits on.
QTEST_GUILESS_MAIN(TestStandinAuth)
#include "tst_standin_auth.moc"
