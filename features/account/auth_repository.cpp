/*
 * Implements AuthRepository over ApiClient. Each call builds a JSON body of texts and posts it
 * under kBase through post. The reply then goes to an AuthReplies reader, which returns the result
 * or throws ApiException. Both code requests share requestCode, which tags the outcome with its
 * purpose. Only identify catches a failure, turning a 409 into an existing account; every other
 * ApiException reaches the caller. me uses GET on the same prefix, while updateProfile uses PUT on
 * a separate path.
 */
#include "features/account/auth_repository.h"

#include "core/network/api_client.h"
#include "features/account/auth_failure.h"
#include "features/account/auth_replies.h"

#include <QJsonObject>
#include <optional>

namespace pelmora {

namespace {
// Endpoints are appended as they stand, so "login" becomes "/api/user/auth/login".
const QString kBase = QStringLiteral("/api/user/auth/");

// Each pair becomes one string field. A repeated key keeps its last value, since
// QJsonObject::insert replaces an existing entry.
QJsonObject texts(std::initializer_list<std::pair<QLatin1StringView, QString>> fields) {
    QJsonObject body;
    for (const auto& [key, value] : fields)
        body.insert(key, value);
    return body;
}
} // namespace

// Arguments of the awaited calls are built as locals first: temporaries
// inside a co_await expression are mishandled by GCC 12.

QCoro::Task<QJsonObject> ApiAuthRepository::post(QLatin1StringView endpoint, QJsonObject body) {
    const QString path = kBase + endpoint;
    // The client's post is handed the body as an optional, built here as a named local.
    std::optional<QJsonObject> sent(std::move(body));
    QJsonObject reply = co_await m_api.post(path, sent);
    co_return reply;
}

QCoro::Task<PhoneOutcome> ApiAuthRepository::identify(QString phone) {
    const QJsonObject body = texts({{QLatin1StringView("phone"), phone}});
    try {
        // The await sits inside the try so that a 409 from register/start can be caught below.
        const QJsonObject reply = co_await post(QLatin1StringView("register/start"), body);
        co_return PhoneOutcome{.hasAccount = false, .resendAfter = AuthReplies::resendAfter(reply)};
    } catch (const ApiException& e) {
        // Any status other than 409 is rethrown unchanged to the caller.
        if (e.statusCode != 409)
            throw;
    }
    // Reached only after a 409: no code was sent, so there is no resend delay to report.
    co_return PhoneOutcome{.hasAccount = true, .resendAfter = std::nullopt};
}

QCoro::Task<OtpRequested> ApiAuthRepository::requestCode(QLatin1StringView endpoint,
                                                         OtpPurpose purpose, QString phone) {
    const QJsonObject body = texts({{QLatin1StringView("phone"), phone}});
    const QJsonObject reply = co_await post(endpoint, body);
    // The purpose tells the caller which flow the code belongs to. resendAfter is none when the
    // reply lacks a usable number.
    co_return OtpRequested{.purpose = purpose, .resendAfter = AuthReplies::resendAfter(reply)};
}

QCoro::Task<OtpRequested> ApiAuthRepository::requestLoginCode(QString phone) {
    OtpRequested requested =
        co_await requestCode(QLatin1StringView("login-otp/start"), OtpPurpose::login, phone);
    co_return requested;
}

QCoro::Task<OtpRequested> ApiAuthRepository::requestResetCode(QString phone) {
    OtpRequested requested =
        co_await requestCode(QLatin1StringView("forgot/start"), OtpPurpose::reset, phone);
    co_return requested;
}

QCoro::Task<SignedIn> ApiAuthRepository::signInWithPassword(QString password, QString phone) {
    const QJsonObject body =
        texts({{QLatin1StringView("phone"), phone}, {QLatin1StringView("password"), password}});
    const QJsonObject reply = co_await post(QLatin1StringView("login"), body);
    // A successful reply without both tokens and a user object still fails here, with the
    // incomplete-sign-in reason.
    co_return AuthReplies::signedIn(reply);
}

QCoro::Task<SignedIn> ApiAuthRepository::verifyLogin(QString code, QString phone) {
    const QJsonObject body =
        texts({{QLatin1StringView("phone"), phone}, {QLatin1StringView("code"), code}});
    const QJsonObject reply = co_await post(QLatin1StringView("login-otp/verify"), body);
    co_return AuthReplies::signedIn(reply);
}

QCoro::Task<QString> ApiAuthRepository::verifyRegistration(QString code, QString phone) {
    const QJsonObject body =
        texts({{QLatin1StringView("phone"), phone}, {QLatin1StringView("code"), code}});
    const QJsonObject reply = co_await post(QLatin1StringView("register/verify"), body);
    // The reason names the step that failed, so presentAuthError can word it for the user.
    co_return AuthReplies::flowToken(reply, QLatin1StringView("registration_token"),
                                     AuthFailure::incompleteNumberCheck());
}

QCoro::Task<QString> ApiAuthRepository::verifyReset(QString code, QString phone) {
    const QJsonObject body =
        texts({{QLatin1StringView("phone"), phone}, {QLatin1StringView("code"), code}});
    const QJsonObject reply = co_await post(QLatin1StringView("forgot/verify"), body);
    co_return AuthReplies::flowToken(reply, QLatin1StringView("reset_token"),
                                     AuthFailure::incompleteCodeCheck());
}

QCoro::Task<SignedIn> ApiAuthRepository::resetPassword(QString newPassword, QString resetToken) {
    const QJsonObject body = texts({{QLatin1StringView("reset_token"), resetToken},
                                    {QLatin1StringView("new_password"), newPassword}});
    const QJsonObject reply = co_await post(QLatin1StringView("forgot/reset"), body);
    co_return AuthReplies::signedIn(reply);
}

QCoro::Task<SignedIn> ApiAuthRepository::completeRegistration(QString firstName, QString lastName,
                                                              QString password,
                                                              QString referralCode,
                                                              QString registrationToken) {
    QJsonObject body = texts({{QLatin1StringView("registration_token"), registrationToken},
                              {QLatin1StringView("first_name"), firstName},
                              {QLatin1StringView("last_name"), lastName},
                              {QLatin1StringView("password"), password}});
    // An empty referral code is left out of the body entirely rather than sent as an empty text.
    if (!referralCode.isEmpty())
        body.insert(QLatin1StringView("referral_code"), referralCode);
    const QJsonObject reply = co_await post(QLatin1StringView("register/complete"), body);
    co_return AuthReplies::signedIn(reply);
}

QCoro::Task<Account> ApiAuthRepository::me() {
    const QString path = kBase + QLatin1StringView("me");
    // No query parameters are passed with this request.
    const QVariantMap noQuery;
    // A reply without a user object becomes the 401 invalid-session failure in AuthReplies::me.
    const QJsonObject reply = co_await m_api.get(path, noQuery);
    co_return AuthReplies::me(reply);
}

QCoro::Task<void> ApiAuthRepository::revoke(QString refreshToken) {
    const QJsonObject body = texts({{QLatin1StringView("refresh_token"), refreshToken}});
    // The reply is awaited only so that a failure reaches the caller; its content is ignored.
    co_await post(QLatin1StringView("logout"), body);
}

QCoro::Task<void> ApiAuthRepository::updateProfile(QString firstName, QString lastName,
                                                   bool smsNotifications) {
    // This path lies outside kBase, so it is written in full here.
    const QString path = QStringLiteral("/api/user/profile");
    // The body holds a boolean, so it is built directly as a QJsonObject rather than through
    // texts.
    const QJsonObject body{{QStringLiteral("first_name"), firstName},
                           {QStringLiteral("last_name"), lastName},
                           {QStringLiteral("sms_notifications"), smsNotifications}};
    co_await m_api.put(path, body);
}

} // namespace pelmora
