/*
 * Drives the real session, account, profile, sign-in and sign-out controllers against a scripted
 * authentication repository whose coroutines finish immediately, with tokens kept in an in-memory
 * store. The only outcome that depends on input is whether a phone equals kKnownNumber, together
 * with the refusal of kRefusedCode. goTo replays a user's steps on the sign-in controller and runs
 * processEvents after each step, so every step's queued work has finished before the next step is
 * taken.
 */
#include "tools/screenshot/scripted_sign_in.h"

#include "core/network/api_exception.h"
#include "features/account/qml/account_qml_types.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace pelmora::screenshot {

namespace {
const QString kKnownNumber = QStringLiteral("09120000000");
const QString kNewNumber = QStringLiteral("09123456789");
const QString kRefusedCode = QStringLiteral("000000");

// Every signed-in result uses the same two token strings and the same account fields, and only the
// phone is echoed back.
SignedIn someone(const QString& phone) {
    const QJsonObject user{{QStringLiteral("id"), 1},
                           {QStringLiteral("phone"), phone},
                           {QStringLiteral("display_name"), QStringLiteral("کاربر نمونه")},
                           {QStringLiteral("first_name"), QStringLiteral("کاربر")},
                           {QStringLiteral("last_name"), QStringLiteral("نمونه")}};
    return SignedIn{TokenPair{QStringLiteral("at-picture"), QStringLiteral("rt-picture")},
                    Account::fromJson(user)};
}

// The exception is raised inside each caller's coroutine body, so the verify task ends with the
// API error instead of a result.
void refuseCode(const QString& code) {
    if (code == kRefusedCode)
        throw ApiException::fromReply(
            400, QByteArrayLiteral(
                     R"({"detail":{"message":"کد واردشده درست نیست.","reason":"otp_invalid"}})"));
}
} // namespace

class ScriptedSignIn::Answers final : public AuthRepository {
public:
    QCoro::Task<PhoneOutcome> identify(QString phone) override {
        // hasAccount is true only for the exact string kKnownNumber. Every outcome gives a
        // 90-second resend wait.
        co_return PhoneOutcome{.hasAccount = phone == kKnownNumber,
                               .resendAfter = std::chrono::seconds(90)};
    }
    QCoro::Task<OtpRequested> requestLoginCode(QString) override {
        co_return OtpRequested{OtpPurpose::login, std::chrono::seconds(90)};
    }
    QCoro::Task<OtpRequested> requestResetCode(QString) override {
        co_return OtpRequested{OtpPurpose::reset, std::chrono::seconds(90)};
    }
    // The password is ignored, so any password signs in.
    QCoro::Task<SignedIn> signInWithPassword(QString, QString phone) override {
        co_return someone(phone);
    }
    QCoro::Task<SignedIn> verifyLogin(QString code, QString phone) override {
        refuseCode(code);
        co_return someone(phone);
    }
    QCoro::Task<QString> verifyRegistration(QString code, QString) override {
        refuseCode(code);
        co_return QStringLiteral("reg-picture");
    }
    QCoro::Task<QString> verifyReset(QString code, QString) override {
        refuseCode(code);
        co_return QStringLiteral("rst-picture");
    }
    // A reset always signs in as the known number, and a completed registration always signs in as
    // the new number, whatever the arguments.
    QCoro::Task<SignedIn> resetPassword(QString, QString) override {
        co_return someone(kKnownNumber);
    }
    QCoro::Task<SignedIn> completeRegistration(QString, QString, QString, QString,
                                               QString) override {
        co_return someone(kNewNumber);
    }
    QCoro::Task<Account> me() override { co_return someone(kKnownNumber).user; }
    QCoro::Task<void> revoke(QString) override { co_return; }
    QCoro::Task<void> updateProfile(QString, QString, bool) override { co_return; }
};

const QStringList& ScriptedSignIn::places() {
    static const QStringList names{
        QStringLiteral("phone"),   QStringLiteral("phone-error"),  QStringLiteral("password"),
        QStringLiteral("code"),    QStringLiteral("code-login"),   QStringLiteral("code-rejected"),
        QStringLiteral("profile"), QStringLiteral("new-password"), QStringLiteral("signed-in"),
    };
    return names;
}

// Construction follows declaration order. The store comes before the tokens, and the tokens and
// signal come before the session, because each one takes the previous one by reference.
ScriptedSignIn::ScriptedSignIn()
    : m_store(std::make_unique<MemorySecureStore>())
    , m_tokens(*m_store)
    , m_session(m_signal, m_tokens)
    , m_answers(std::make_unique<Answers>())
    , m_account(*m_answers, m_session)
    , m_signIn(*m_answers, m_session, m_account)
    , m_signOut([]() -> QCoro::Task<bool> { co_return true; }, *m_answers, m_tokens, m_session)
    , m_profile(*m_answers, m_account) {}

ScriptedSignIn::~ScriptedSignIn() = default;

void ScriptedSignIn::provide() {
    qml::SessionForeign::provide(&m_session);
    qml::AccountHolderForeign::provide(&m_account);
    qml::ProfileControllerForeign::provide(&m_profile);
    qml::SignInControllerForeign::provide(&m_signIn);
    qml::SignOutControllerForeign::provide(&m_signOut);
}

bool ScriptedSignIn::goTo(const QString& place) {
    if (!places().contains(place))
        return false;
    // Every answer is ready at once; each verb's sequence ends once the
    // events it posted have run.
    const auto settle = [] { QCoreApplication::processEvents(); };
    // These places go through the known number, so the flow takes the existing-account branch.
    // Every other place uses the new number.
    const bool known = place == QLatin1String("password") || place == QLatin1String("code-login") ||
                       place == QLatin1String("new-password") ||
                       place == QLatin1String("signed-in");
    if (place == QLatin1String("phone"))
        return true;
    // No settle runs after this submit. The picture shows whatever the controller produces for the
    // short number.
    if (place == QLatin1String("phone-error")) {
        m_signIn.submitPhone(QStringLiteral("1234"));
        return true;
    }
    // Example for "new-password": the known number is submitted and settled, then
    // startPasswordReset runs and settles, then code 123456 is submitted and settled.
    m_signIn.submitPhone(known ? kKnownNumber : kNewNumber);
    settle();
    // Second step. For "code", "code-rejected" and "profile" nothing happens here, and only a
    // settle follows.
    if (place == QLatin1String("code-login"))
        m_signIn.useOneTimeCodeInstead();
    else if (place == QLatin1String("new-password"))
        m_signIn.startPasswordReset();
    else if (place == QLatin1String("signed-in"))
        m_signIn.submitPassword(QStringLiteral("pelmora123"));
    settle();
    // Third step. Only these three places submit a code. The all-zero code makes the repository
    // throw.
    if (place == QLatin1String("code-rejected"))
        m_signIn.submitCode(kRefusedCode);
    else if (place == QLatin1String("profile") || place == QLatin1String("new-password"))
        m_signIn.submitCode(QStringLiteral("123456"));
    settle();
    return true;
}

} // namespace pelmora::screenshot
