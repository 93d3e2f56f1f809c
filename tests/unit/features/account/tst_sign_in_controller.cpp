// The sign-in flow against the authentication API without a service: the
// steps it takes, what it sends, what it shows on failure, and that a
// sign-in stores the tokens and the account while a failed one stores
// nothing. The session and the token store are the real ones over a secure
// store in memory.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/errors/error_texts.h"
#include "features/account/account_holder.h"
#include "features/account/account_texts.h"
#include "features/account/sign_in_controller.h"
#include "features/account/sign_out.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_auth_repository.h"
#include "tests/support/in_memory_secure_store.h"

#include <QSignalSpy>
#include <QtTest>

using namespace pelmora;
using test::FakeAuthRepository;

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

/// One flow with everything it touches.
struct Rig {
    // Members are built in declaration order, and the later ones hold references to earlier ones,
    // so the order must stay.
    test::InMemorySecureStore store;
    SessionSignal signal;
    TokenStore tokens{store};
    SessionController session{signal, tokens};
    FakeAuthRepository api;
    AccountHolder account{api, session};
    SignInController flow{api, session, account};
    // Counts how often the stop-connection callback given to the sign-out runs.
    int stopped = 0;
    /// Whether stopping the connection puts the system's DNS back.
    bool dnsRestored = true;
    // The sign-out's first argument is a coroutine that stops the connection and reports whether
    // DNS came back; this one counts the call and returns dnsRestored.
    SignOutController signOut{[this]() -> QCoro::Task<bool> {
                                  ++stopped;
                                  co_return dnsRestored;
                              },
                              api, tokens, session};

    // The state of the flow itself, reached through the rig so that each test reads less.
    const SignInState& state() const { return flow.state(); }
    /// Lets the posted continuations of the fake's answers run.
    static void settle() { QCoreApplication::processEvents(); }

    /// The flow on the code step of a new number.
    void toRegistrationCode() {
        // A failed step check here ends only this helper, so the test carries on after a broken
        // setup.
        flow.submitPhone(QStringLiteral("09123456789"));
        settle();
        QCOMPARE(state().step(), SignInStep::code);
    }
};

} // namespace

class TstSignInController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An empty phone column means the typed text must be refused with no call made.
    void aNumberIsNormalisedAndAskedOnce_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("phone"); // empty: refused
        // Persian digits become ASCII digits and spaces are dropped before the number is checked.
        QTest::newRow("Persian digits and spaces") << s("۰۹۱۲ ۳۴۵ ۶۷۸۹") << s("09123456789");
        // A leading +98 is replaced by the local 0 prefix.
        QTest::newRow("country code") << s("+98 912 345 6789") << s("09123456789");
        QTest::newRow("four digits") << s("1234") << s("");
        QTest::newRow("empty") << s("") << s("");
    }
    void aNumberIsNormalisedAndAskedOnce() {
        QFETCH(QString, typed);
        QFETCH(QString, phone);
        Rig rig;
        rig.flow.submitPhone(typed);
        rig.settle();
        if (phone.isEmpty()) {
            QCOMPARE(rig.state().error(), AccountTexts::invalidMobile());
            QCOMPARE(rig.api.calls, QStringList());
            QCOMPARE(rig.state().step(), SignInStep::phone);
        } else {
            // Exactly one identify call is made, with the normalised number.
            QCOMPARE(rig.api.calls, QStringList{QStringLiteral("identify ") + phone});
            QCOMPARE(rig.state().phone(), phone);
        }
    }

    // The fake's answer picks the next step: an unknown number gets a registration code, and a
    // known one goes to the password step.
    void identifyingChoosesTheStep_data() {
        QTest::addColumn<bool>("registered");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("purpose");
        QTest::addColumn<int>("resendAfter");
        const int code = int(SignInStep::code);
        const int registration = int(OtpPurpose::registration);
        QTest::newRow("new, 90 s")
            << false << s(R"({"resend_after":90})") << code << registration << 90;
        // A resend time of zero or one that can't be read counts as none, so the flow's default of
        // 120 seconds applies.
        QTest::newRow("new, zero")
            << false << s(R"({"resend_after":0})") << code << registration << 120;
        QTest::newRow("new, a text")
            << false << s(R"({"resend_after":"soon"})") << code << registration << 120;
        // For a known number no code is sent, so the resend time keeps the default of 120 seconds.
        QTest::newRow("known (409)")
            << true << s("{}") << int(SignInStep::password) << int(OtpPurpose::login) << 120;
    }
    void identifyingChoosesTheStep() {
        QFETCH(bool, registered);
        QFETCH(QString, reply);
        Rig rig;
        rig.api.phoneRegistered = registered;
        rig.api.codeReply = QJsonDocument::fromJson(reply.toUtf8()).object();
        rig.flow.submitPhone(QStringLiteral("09123456789"));
        rig.settle();
        QTEST(int(rig.state().step()), "step");
        QTEST(int(rig.state().purpose()), "purpose");
        QTEST(rig.state().resendAfterSeconds(), "resendAfter");
        QVERIFY(!rig.state().busy());
        QVERIFY(!rig.state().error());
    }

    void aSignInStoresTokensAndAccountAndStartsOver() {
        Rig rig;
        rig.api.phoneRegistered = true;
        rig.flow.submitPhone(QStringLiteral("09123456789"));
        rig.settle();
        // An empty password is refused without a call, and the error is set at once, with no
        // settle needed.
        rig.flow.submitPassword(QString());
        QCOMPARE(rig.state().error(), AccountTexts::passwordRequired());
        rig.flow.submitPassword(QStringLiteral("secret1"));
        rig.settle();
        QCOMPARE(rig.api.calls.last(), QStringLiteral("signInWithPassword secret1 09123456789"));
        QCOMPARE(rig.session.status(), SessionStatus::signedIn);
        // rt-1 is the refresh token in the fake's default sign-in reply, so the tokens were
        // stored.
        QCOMPARE(rig.tokens.refreshToken(), QStringLiteral("rt-1"));
        QCOMPARE(rig.account.signedInAccount()->displayName(), QStringLiteral("آزاده"));
        // After a sign-in the flow goes back to its starting state.
        QCOMPARE(rig.state(), SignInState());
        // The account shown right after a sign-in costs no call.
        rig.account.ensureLoaded();
        // The account from the sign-in reply is kept, so ensureLoaded makes no account call.
        QVERIFY(!rig.api.calls.contains(QStringLiteral("me")));
    }

    void anIncompleteSignInStoresNothing() {
        Rig rig;
        rig.api.phoneRegistered = true;
        // Removing the user makes the sign-in reply incomplete while its tokens stay valid.
        rig.api.signedIn.remove(QStringLiteral("user"));
        rig.flow.submitPhone(QStringLiteral("09123456789"));
        rig.settle();
        rig.flow.submitPassword(QStringLiteral("secret1"));
        rig.settle();
        QCOMPARE(rig.state().error(), AccountTexts::incompleteSignIn());
        QVERIFY(!rig.state().busy());
        QCOMPARE(rig.state().step(), SignInStep::password);
        QCOMPARE(rig.session.status(), SessionStatus::signedOut);
        // Neither token is written when the reply is refused, so the secure store stays empty.
        QVERIFY(rig.store.values.isEmpty());
        QVERIFY(!rig.account.account());
    }

    void aFailingSecureStoreStillEndsBusy() {
        Rig rig;
        // Every write to the secure store fails, so saving the tokens after a good reply throws.
        rig.store.failWrites = true;
        rig.api.phoneRegistered = true;
        rig.flow.submitPhone(QStringLiteral("09123456789"));
        rig.settle();
        rig.flow.submitPassword(QStringLiteral("secret1"));
        rig.settle();
        QVERIFY(!rig.state().busy());
        // An unexpected failure while storing shows the generic text, and busy still ends.
        QCOMPARE(rig.state().error(), ErrorTexts::unknown());
        QVERIFY(!rig.account.account());
    }

    void onlyARefusedCodeIsRejected_data() {
        QTest::addColumn<int>("status"); // 0: no reply at all
        QTest::addColumn<bool>("rejected");
        QTest::newRow("wrong code (400)") << 400 << true;
        QTest::newRow("too many tries (429)") << 429 << true;
        QTest::newRow("server fault (502)") << 502 << false;
        QTest::newRow("no connection") << 0 << false;
    }
    // Only a refusal of the code itself (400 or 429) marks the code as rejected. A server fault or
    // a missing reply shows an error without the mark.
    void onlyARefusedCodeIsRejected() {
        QFETCH(int, status);
        QFETCH(bool, rejected);
        Rig rig;
        rig.toRegistrationCode();
        rig.api.failNext = status ? FakeAuthRepository::refusal(status, QStringLiteral("کد نادرست"))
                                  : ApiException::from(HttpFailure{});
        rig.flow.submitCode(QStringLiteral("123456"));
        rig.settle();
        QCOMPARE(rig.state().codeRejected(), rejected);
        QVERIFY(rig.state().error());
        QVERIFY(!rig.state().busy());
        QCOMPARE(rig.state().step(), SignInStep::code);
        // Typing again clears both the mark and the message.
        rig.flow.inputEdited();
        QVERIFY(!rig.state().codeRejected());
        QVERIFY(!rig.state().error());
    }

    void eachPurposeOfACodeLeadsOn() {
        Rig rig;
        rig.toRegistrationCode();
        // Switching to the password is ignored while registering, so the flow stays on the code
        // step.
        rig.flow.usePasswordInstead(); // not while registering
        QCOMPARE(rig.state().step(), SignInStep::code);
        rig.flow.submitCode(QStringLiteral("111111"));
        rig.settle();
        QCOMPARE(rig.state().step(), SignInStep::profile);
        QCOMPARE(rig.state().flowToken(), QStringLiteral("flow-1"));
        rig.flow.submitProfile(QStringLiteral(" آزاده "), QStringLiteral(" کاظمی"),
                               QStringLiteral(" pass word1 "), QStringLiteral("  "));
        rig.settle();
        // The brackets show the exact texts sent: the names are trimmed, the password keeps its
        // spaces, and a blank optional field becomes empty.
        QCOMPARE(rig.api.calls.last(),
                 QStringLiteral("completeRegistration [آزاده] [کاظمی] [ pass word1 ] [] flow-1"));
        QCOMPARE(rig.session.status(), SessionStatus::signedIn);

        Rig reset;
        reset.api.phoneRegistered = true;
        reset.flow.submitPhone(QStringLiteral("09123456789"));
        reset.settle();
        // From the password step, a reset sends a code with the reset purpose.
        reset.flow.startPasswordReset();
        reset.settle();
        QCOMPARE(reset.state().purpose(), OtpPurpose::reset);
        // During a reset the password step can be taken back, unlike during registration.
        reset.flow.usePasswordInstead();
        QCOMPARE(reset.state().step(), SignInStep::password);
        reset.flow.startPasswordReset();
        reset.settle();
        reset.flow.submitCode(QStringLiteral("222222"));
        reset.settle();
        // The code goes on to the new-password step, whose call carries the reset flow token.
        QCOMPARE(reset.state().step(), SignInStep::newPassword);
        reset.flow.submitNewPassword(QStringLiteral("newpass12"));
        reset.settle();
        QCOMPARE(reset.api.calls.last(), QStringLiteral("resetPassword newpass12 flow-1"));
        QCOMPARE(reset.session.status(), SessionStatus::signedIn);
    }

    void withoutItsTokenAStepStartsOver() {
        Rig rig;
        // With no flow token, the new password is refused, the flow goes back to the phone step
        // and shows that the reset expired.
        rig.flow.submitNewPassword(QStringLiteral("newpass12"));
        QCOMPARE(rig.state().step(), SignInStep::phone);
        QCOMPARE(rig.state().error(), AccountTexts::resetExpired());
        rig.flow.submitProfile(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                               QString());
        QCOMPARE(rig.state().error(), AccountTexts::registrationExpired());
        // Neither step sends anything without its token.
        QCOMPARE(rig.api.calls, QStringList());
    }

    void resendingARegistrationCodeFindsANewAccount() {
        Rig rig;
        rig.toRegistrationCode();
        rig.api.phoneRegistered = true; // registered meanwhile, elsewhere
        rig.flow.resendCode();
        rig.settle();
        // Resending a registration code identifies the number again, so a number registered in the
        // meantime sends the flow to the password step.
        QCOMPARE(rig.api.calls.count(QStringLiteral("identify 09123456789")), 2);
        QCOMPARE(rig.state().step(), SignInStep::password);
    }

    void restartDropsTheCallInFlight() {
        Rig rig;
        // hold keeps the fake's answers pending until release is called.
        rig.api.hold = true;
        rig.flow.submitPhone(QStringLiteral("09123456789"));
        QVERIFY(rig.state().busy());
        rig.flow.submitPhone(QStringLiteral("09123456789")); // ignored while busy
        QCOMPARE(rig.api.calls.size(), 1);
        // The answer released after the restart must not change the fresh state.
        rig.flow.restart();
        rig.api.release();
        rig.settle();
        QCOMPARE(rig.state(), SignInState());
    }

    void nothingOfOneAccountReachesTheNext() {
        Rig rig;
        rig.api.phoneRegistered = true;
        rig.api.signedIn = FakeAuthRepository::signedInReply(QStringLiteral("09120000001"),
                                                             QStringLiteral("الف"), s("a"));
        rig.flow.submitPhone(QStringLiteral("09120000001"));
        rig.settle();
        rig.flow.submitPassword(QStringLiteral("a-password1"));
        rig.settle();
        QCOMPARE(rig.account.account()->displayName(), QStringLiteral("الف"));

        // A reload of A is still running when A signs out.
        rig.api.hold = true;
        rig.account.reload();
        rig.api.hold = false;
        test::await(rig.signOut.run());
        QCOMPARE(rig.stopped, 1);
        // The revoke carries A's refresh token, read before the tokens are cleared.
        QVERIFY(rig.api.calls.contains(QStringLiteral("revoke rt-a")));
        QCOMPARE(rig.session.status(), SessionStatus::signedOut);
        QVERIFY(!rig.account.account());
        QVERIFY(!rig.account.signedInAccount());
        QCOMPARE(rig.state(), SignInState());

        rig.api.signedIn = FakeAuthRepository::signedInReply(QStringLiteral("09120000002"),
                                                             QStringLiteral("ب"), s("b"));
        rig.flow.submitPhone(QStringLiteral("09120000002"));
        rig.settle();
        rig.flow.submitPassword(QStringLiteral("b-password1"));
        rig.settle();
        // A's held reload answers only after B has signed in, and it must not replace B's account
        // or tokens.
        rig.api.release(); // A's reload answers late
        rig.settle();
        QCOMPARE(rig.account.account()->displayName(), QStringLiteral("ب"));
        QCOMPARE(rig.account.account()->phone(), QStringLiteral("09120000002"));
        QCOMPARE(rig.tokens.refreshToken(), QStringLiteral("rt-b"));
    }

    void signingOutSurvivesAFailedRevoke() {
        Rig rig;
        test::await(rig.tokens.save({QStringLiteral("at"), QStringLiteral("rt")}));
        // The revoke fails with no reply, yet the sign-out goes on.
        rig.api.failNext = ApiException::from(HttpFailure{});
        test::await(rig.signOut.run());
        QCOMPARE(rig.session.status(), SessionStatus::signedOut);
        // The stored tokens are removed locally even though the service never confirmed the
        // revoke.
        QVERIFY(rig.store.values.isEmpty());

        Rig withoutToken;
        test::await(withoutToken.signOut.run());
        // With no refresh token there is nothing to revoke, so no call is made, but the connection
        // is still stopped.
        QCOMPARE(withoutToken.api.calls, QStringList());
        QCOMPARE(withoutToken.stopped, 1);
    }

    void aDnsNotPutBackIsToldAndTheSignOutStillCompletes() {
        Rig rig;
        test::await(rig.tokens.save({QStringLiteral("at"), QStringLiteral("rt")}));
        // The stop callback now reports that DNS didn't come back.
        rig.dnsRestored = false;
        QSignalSpy notices(&rig.signOut, &SignOutController::noticeRaised);
        test::await(rig.signOut.run());
        QCOMPARE(rig.session.status(), SessionStatus::signedOut);
        QVERIFY(rig.store.values.isEmpty());
        QCOMPARE(notices.count(), 1);
        // The notice carries the DNS text while the session is still signed out, so the warning
        // doesn't block signing out.
        QCOMPARE(notices.at(0).at(0).toString(), AccountTexts::signOutDnsNotBack());
        QVERIFY(!rig.signOut.busy());
    }
};

QTEST_GUILESS_MAIN(TstSignInController)
#include "tst_sign_in_controller.moc"
