// The profile form: when it counts as changed (trimmed names, none as empty,
// the switch), and saving: the trimmed names go out, the account is loaded
// again and `saved` follows; a refusal is worded and the account stays.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "features/account/account.h"
#include "features/account/account_holder.h"
#include "features/account/auth_replies.h"
#include "features/account/profile_controller.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_auth_repository.h"
#include "tests/support/in_memory_secure_store.h"

#include <QSignalSpy>
#include <QtTest>

using namespace pelmora;
using test::FakeAuthRepository;

namespace {

QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// First and last names are taken as QJsonValue so that a test can pass null as well as text.
QJsonObject user(const QJsonValue& first, const QJsonValue& last, bool sms) {
    return {{QStringLiteral("id"), 7},
            {QStringLiteral("phone"), QStringLiteral("09121234567")},
            {QStringLiteral("display_name"), QStringLiteral("x")},
            {QStringLiteral("first_name"), first},
            {QStringLiteral("last_name"), last},
            {QStringLiteral("sms_notifications"), sms}};
}

// The account is built through the same reader as a live account reply, so the test sees names
// exactly as they are stored after reading.
Account accountOf(const QJsonObject& user) {
    return AuthReplies::me({{QStringLiteral("user"), user}});
}

// Members are built in declaration order, and each takes references to the ones above it, so
// reordering them would hand a constructor an object that isn't built yet.
struct Rig {
    test::InMemorySecureStore store;
    SessionSignal signal;
    TokenStore tokens{store};
    SessionController session{signal, tokens};
    FakeAuthRepository api;
    AccountHolder account{api, session};
    ProfileController profile{api, account};
};

} // namespace

class TstProfile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The entered names are compared trimmed against the loaded account, and the switch is
    // compared against the SMS setting.
    void changed_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("sms");
        QTest::addColumn<bool>("changed");
        QTest::newRow("as loaded") << s("سارا") << s("رضایی") << true << false;
        QTest::newRow("a space after the name") << s("سارا ") << s(" رضایی") << true << false;
        QTest::newRow("another first name") << s("سارا ج") << s("رضایی") << true << true;
        QTest::newRow("the switch") << s("سارا") << s("رضایی") << false << true;
        // An empty last name against a loaded one counts as a change, since the name would be
        // cleared.
        QTest::newRow("emptied last name") << s("سارا") << QString() << true << true;
    }
    void changed() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(bool, sms);
        QFETCH(bool, changed);
        const Account loaded = accountOf(user(s("سارا"), s("رضایی"), true));
        QCOMPARE(profileChanged(loaded, first, last, sms), changed);
    }

    void missingNamesCountAsEmpty() {
        const Account loaded = accountOf(user(QJsonValue::Null, QJsonValue::Null, false));
        // Null names on the account count as empty, so blank or empty input is no change.
        QVERIFY(!profileChanged(loaded, QStringLiteral(" "), QString(), false));
        QVERIFY(profileChanged(loaded, s("علی"), QString(), false));
        // With no account loaded, nothing counts as changed, so there is nothing to save.
        QVERIFY(!profileChanged(std::nullopt, s("علی"), QString(), false));
    }

    // meReply is what the fake returns for the reload that follows a save, and the fake logs each
    // call as text.
    void savingSendsTrimmedNamesAndReloads() {
        Rig rig;
        rig.api.meReply = {{QStringLiteral("user"), user(s("علی"), s("کاظمی"), false)}};
        QSignalSpy saved(&rig.profile, &ProfileController::saved);
        test::await(rig.profile.run(s(" علی "), s("کاظمی "), false));
        // The logged call shows the names already trimmed and the switch written out.
        QVERIFY(rig.api.calls.contains(s("updateProfile علی|کاظمی|no-sms")));
        // The reload may finish only after further event processing, so this waits for it instead
        // of checking at once.
        QTRY_VERIFY(rig.account.account().has_value());
        QCOMPARE(rig.account.account()->firstName(), std::optional(s("علی")));
        QCOMPARE(saved.count(), 1);
        QVERIFY(!rig.profile.saving());
        // After the reload, the saved values match the account again, so the form reads as
        // unchanged.
        QVERIFY(!rig.profile.changed(s("علی"), s("کاظمی"), false));
    }

    void aRefusalIsWordedAndNothingReloads() {
        Rig rig;
        // failNext makes the next call to the fake fail with this status and the service's
        // message.
        rig.api.failNext = FakeAuthRepository::refusal(422, s("نام کوتاه است."));
        QSignalSpy failed(&rig.profile, &ProfileController::failed);
        QSignalSpy saved(&rig.profile, &ProfileController::saved);
        test::await(rig.profile.run(s("ع"), s("ک"), true));
        QCOMPARE(failed.count(), 1);
        // The failure text is the service's own message, passed through as it came.
        QCOMPARE(failed.at(0).at(0).toString(), s("نام کوتاه است."));
        QCOMPARE(saved.count(), 0);
        // No reload is asked for after a refusal, so the account held before stays as it was.
        QVERIFY(!rig.api.calls.contains(QStringLiteral("me")));
        QVERIFY(!rig.profile.saving());
    }
};

QTEST_GUILESS_MAIN(TstProfile)
#include "tst_profile.moc"
