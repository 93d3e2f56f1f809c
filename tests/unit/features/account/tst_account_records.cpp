// The account feature's readers: the account record, the authentication
// replies and the new-password rule, each as a table of what the service
// (or the user) may send.
#include "core/errors/error_presenter.h"
#include "core/network/api_exception.h"
#include "features/account/account.h"
#include "features/account/account_texts.h"
#include "features/account/auth_failure.h"
#include "features/account/auth_replies.h"
#include "features/account/password_rule.h"

#include <QJsonDocument>
#include <QtTest>

using namespace pelmora;

namespace {

// Builds QStrings from UTF-8 literals, so the Persian test texts survive whatever the source's
// narrow encoding is taken to be.
QString s(const char* text) {
    return QString::fromUtf8(text);
}
// Text that fails to parse, or that isn't an object, gives an empty object, which the readers must
// then refuse or default.
QJsonObject json(const char* text) {
    return QJsonDocument::fromJson(QByteArray(text)).object();
}
} // namespace

class TstAccountRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A row marked not readable must make Account::fromJson throw ApiException. The other columns
    // then go unused.
    void account_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QVariant>("firstName");
        QTest::addColumn<bool>("sms");
        const QString fallback = AccountTexts::defaultDisplayName();
        // Phone and display name are trimmed on reading, and an explicit false turns SMS
        // notifications off.
        QTest::newRow("whole") << s(R"({"id":3,"phone":" 09120000000 ","display_name":" آزاده ",
            "first_name":"آزاده","last_name":"کاظمی","sms_notifications":false})")
                               << true << s("09120000000") << s("آزاده") << QVariant(s("آزاده"))
                               << false;
        // Only the id is required: a missing phone reads as empty, the display name falls back to
        // the default, the first name is absent and SMS stays on.
        QTest::newRow("only the id")
            << s(R"({"id":3})") << true << s("") << fallback << QVariant() << true;
        // Names made only of whitespace count as missing, so the display name falls back and the
        // first name reads as absent.
        QTest::newRow("blank name") << s(R"({"id":3,"display_name":"  ","first_name":" "})") << true
                                    << s("") << fallback << QVariant() << true;
        // Only a JSON boolean false turns SMS off; the string "false" leaves the default of true.
        QTest::newRow("sms only off for false") << s(R"({"id":3,"sms_notifications":"false"})")
                                                << true << s("") << fallback << QVariant() << true;
        // The id must be a JSON number, so a numeric string makes the whole record unreadable.
        QTest::newRow("id as text")
            << s(R"({"id":"3"})") << false << s("") << s("") << QVariant() << true;
        QTest::newRow("no id") << s(R"({"phone":"09120000000"})") << false << s("") << s("")
                               << QVariant() << true;
        // A missing name is allowed, but a present name of the wrong type rejects the record
        // instead of being ignored.
        QTest::newRow("name of the wrong type")
            << s(R"({"id":3,"display_name":5})") << false << s("") << s("") << QVariant() << true;
    }
    void account() {
        QFETCH(QString, reply);
        QFETCH(bool, readable);
        const QJsonObject object = QJsonDocument::fromJson(reply.toUtf8()).object();
        if (!readable) {
            QVERIFY_THROWS_EXCEPTION(ApiException, Account::fromJson(object));
            return;
        }
        const Account account = Account::fromJson(object);
        QTEST(account.phone(), "phone");
        QTEST(account.displayName(), "displayName");
        // qmlFirstName gives a null QVariant when there is no first name, so QML sees null rather
        // than an empty string.
        QTEST(account.qmlFirstName(), "firstName");
        QTEST(account.smsNotifications(), "sms");
    }

    // resendAfter gives an optional count of seconds. The test folds "none" into 0, and in that
    // case the caller's own default applies.
    void resendAfter_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("seconds"); // 0: none, the caller's default applies
        QTest::newRow("whole") << s(R"({"resend_after":90})") << 90;
        // Fractions are cut toward zero, not rounded, so 90.9 reads as 90.
        QTest::newRow("fraction cut") << s(R"({"resend_after":90.9})") << 90;
        QTest::newRow("zero") << s(R"({"resend_after":0})") << 0;
        // 0.5 cuts to zero seconds, and zero counts as no value at all, like a negative number.
        QTest::newRow("under a second") << s(R"({"resend_after":0.5})") << 0;
        QTest::newRow("negative") << s(R"({"resend_after":-5})") << 0;
        QTest::newRow("text") << s(R"({"resend_after":"90"})") << 0;
        QTest::newRow("missing") << s(R"({})") << 0;
        // A huge number is clamped to 86400 seconds, one day, instead of overflowing the int.
        QTest::newRow("huge, cut at a day") << s(R"({"resend_after":1e300})") << 86400;
    }
    void resendAfter() {
        QFETCH(QString, reply);
        QFETCH(int, seconds);
        const auto read =
            AuthReplies::resendAfter(QJsonDocument::fromJson(reply.toUtf8()).object());
        // count() is cast to int so that it compares with the column's type.
        QCOMPARE(read ? int(read->count()) : 0, seconds);
    }

    // An empty failure means the reply must be accepted; otherwise the column holds the exact text
    // the user would see.
    void signedInReply_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("failure"); // empty: read
        const QString incomplete = AccountTexts::incompleteSignIn();
        QTest::newRow("whole") << s(R"({"access_token":"a","refresh_token":"r","user":{"id":1}})")
                               << s("");
        QTest::newRow("no user") << s(R"({"access_token":"a","refresh_token":"r"})") << incomplete;
        QTest::newRow("user not an object")
            << s(R"({"access_token":"a","refresh_token":"r","user":"x"})") << incomplete;
        QTest::newRow("empty access token")
            << s(R"({"access_token":"","refresh_token":"r","user":{"id":1}})") << incomplete;
        QTest::newRow("refresh token a number")
            << s(R"({"access_token":"a","refresh_token":5,"user":{"id":1}})") << incomplete;
        // The tokens are fine, but the nested user fails the account reader's id check, so the
        // general unreadable error is shown rather than the incomplete sign-in text.
        QTest::newRow("user without a numeric id")
            << s(R"({"access_token":"a","refresh_token":"r","user":{"id":"1"}})")
            << pelmora::presentError(ApiException(ApiException::Kind::unreadable));
    }
    void signedInReply() {
        QFETCH(QString, reply);
        QFETCH(QString, failure);
        const QJsonObject object = QJsonDocument::fromJson(reply.toUtf8()).object();
        try {
            const SignedIn signedIn = AuthReplies::signedIn(object);
            // Reaching this line with a failure expected means no exception was thrown, so the row
            // fails here.
            QVERIFY2(failure.isEmpty(), "the reply should have been refused");
            QCOMPARE(signedIn.tokens, (TokenPair{QStringLiteral("a"), QStringLiteral("r")}));
        } catch (const ApiException& e) {
            QCOMPARE(presentAuthError(e), failure);
            // A refused reply is a fault in what the service said, not in the network, so it must
            // not be marked as a network failure.
            QVERIFY(!e.isNetwork);
        }
    }

    // flowToken reads the named string field and refuses an empty one with the AuthFailure it was
    // given, and presentAuthError then words that failure.
    void flowTokensAndMe() {
        try {
            AuthReplies::flowToken(json(R"({"registration_token":""})"),
                                   QLatin1StringView("registration_token"),
                                   AuthFailure::incompleteNumberCheck());
            QFAIL("an empty token was taken");
        } catch (const ApiException& e) {
            QCOMPARE(presentAuthError(e), AccountTexts::incompleteNumberCheck());
        }
        QCOMPARE(AuthReplies::flowToken(json(R"({"reset_token":"t"})"),
                                        QLatin1StringView("reset_token"),
                                        AuthFailure::incompleteCodeCheck()),
                 QStringLiteral("t"));
        try {
            // A null user from the account endpoint is treated as an invalid session with status
            // 401, not as a malformed reply.
            AuthReplies::me(json(R"({"user":null})"));
            QFAIL("a reply without a user was taken");
        } catch (const ApiException& e) {
            QCOMPARE(e.statusCode, 401);
            QCOMPARE(presentAuthError(e), AccountTexts::sessionInvalid());
        }
        // The service's own words win over ours.
        const ApiException worded = ApiException::fromReply(
            401, R"({"detail":{"message":"پیام سرور","reason":"session_invalid"}})");
        QCOMPARE(presentAuthError(worded), QStringLiteral("پیام سرور"));
    }

    void passwordRule_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("problem");
        const QString tooShort = AccountTexts::passwordTooShort();
        const QString needsBoth = AccountTexts::passwordNeedsLetterAndDigit();
        // "abc123" has both a letter and a digit, so the length rule alone refuses it.
        QTest::newRow("six characters") << s("abc123") << tooShort;
        QTest::newRow("letters only") << s("abcdefgh") << needsBoth;
        QTest::newRow("digits only") << s("12345678") << needsBoth;
        // Persian digits count as digits, so together with one Latin letter the password passes.
        QTest::newRow("Persian digits and a Latin letter") << s("۱۲۳۴۵۶۷a") << s("");
        // Arabic-Indic digits count only as digits, so eight of them still lack a letter.
        QTest::newRow("Arabic-Indic digits are no letters") << s("٠١٢٣٤٥٦٧") << needsBoth;
        QTest::newRow("Arabic-Indic digit and Persian letters")
            << s("سلام‌دنیا٣") << s("");
        QTest::newRow("Persian letters and an ASCII digit") << s("رمزعبور1") << s("");
        // U+064B is a combining mark: three marks and seven digits make ten code points, enough
        // for the length rule but with no letter.
        QTest::newRow("a mark is no letter") << s("\u064B\u064B\u064B1234567") << needsBoth;
        // Length is counted in code points: the emoji takes two UTF-16 units, yet this password is
        // eight code points long and passes.
        QTest::newRow("seven code points with an emoji") << s("ab12345\U0001F600") << s("");
        // Seven code points fail the rule even though the emoji brings the UTF-16 length to eight.
        QTest::newRow("seven characters, one emoji") << s("ab1234\U0001F600") << tooShort;
    }
    void passwordRule() {
        QFETCH(QString, password);
        QFETCH(QString, problem);
        // No problem reads as an empty string, so rows that pass compare with an empty problem.
        QCOMPARE(passwordProblem(password).value_or(QString()), problem);
    }
};

QTEST_GUILESS_MAIN(TstAccountRecords)
#include "tst_account_records.moc"
