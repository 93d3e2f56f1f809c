#pragma once

#include "core/network/api_exception.h"
#include "features/account/auth_replies.h"
#include "features/account/auth_repository.h"

#include <QCoro/QCoroSignal>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <optional>

namespace pelmora::test {

/// The authentication API without a service: every call recorded as
/// "<call> <arguments…>", answered from the fields below, the next call
/// failed on request, and calls held until `release()` while `hold` is set.
/// Replies go through the real reply readers, so a test can hand it a
/// broken reply as the service would send it.
class FakeAuthRepository final : public QObject, public AuthRepository {
    Q_OBJECT
public:
    /// A signed-in reply for `phone` under `name`.
    static QJsonObject signedInReply(const QString& phone, const QString& name,
                                     const QString& tokenSuffix = QStringLiteral("1")) {
        return {{QStringLiteral("access_token"), QStringLiteral("at-") + tokenSuffix},
                {QStringLiteral("refresh_token"), QStringLiteral("rt-") + tokenSuffix},
                {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), 7},
                                                     {QStringLiteral("phone"), phone},
                                                     {QStringLiteral("display_name"), name}}}};
    }
    /// A refusal as the service words it, with `status`.
    static ApiException refusal(int status, const QString& message = QStringLiteral("نه")) {
        return ApiException::fromReply(
            status,
            QJsonDocument(
                QJsonObject{{QStringLiteral("detail"),
                             QJsonObject{{QStringLiteral("message"), message},
                                         {QStringLiteral("reason"), QStringLiteral("refused")}}}})
                .toJson());
    }

    QCoro::Task<PhoneOutcome> identify(QString phone) override {
        co_await enter(QStringLiteral("identify ") + phone);
        if (phoneRegistered)
            co_return PhoneOutcome{.hasAccount = true, .resendAfter = std::nullopt};
        co_return PhoneOutcome{.hasAccount = false,
                               .resendAfter = AuthReplies::resendAfter(codeReply)};
    }
    QCoro::Task<OtpRequested> requestLoginCode(QString phone) override {
        co_await enter(QStringLiteral("requestLoginCode ") + phone);
        co_return OtpRequested{OtpPurpose::login, AuthReplies::resendAfter(codeReply)};
    }
    QCoro::Task<OtpRequested> requestResetCode(QString phone) override {
        co_await enter(QStringLiteral("requestResetCode ") + phone);
        co_return OtpRequested{OtpPurpose::reset, AuthReplies::resendAfter(codeReply)};
    }
    QCoro::Task<SignedIn> signInWithPassword(QString password, QString phone) override {
        co_await enter(QStringLiteral("signInWithPassword %1 %2").arg(password, phone));
        co_return AuthReplies::signedIn(signedIn);
    }
    QCoro::Task<SignedIn> verifyLogin(QString code, QString phone) override {
        co_await enter(QStringLiteral("verifyLogin %1 %2").arg(code, phone));
        co_return AuthReplies::signedIn(signedIn);
    }
    QCoro::Task<QString> verifyRegistration(QString code, QString phone) override {
        co_await enter(QStringLiteral("verifyRegistration %1 %2").arg(code, phone));
        co_return AuthReplies::flowToken(flowReply, QLatin1StringView("token"),
                                         QStringLiteral("incomplete_number_check"));
    }
    QCoro::Task<QString> verifyReset(QString code, QString phone) override {
        co_await enter(QStringLiteral("verifyReset %1 %2").arg(code, phone));
        co_return AuthReplies::flowToken(flowReply, QLatin1StringView("token"),
                                         QStringLiteral("incomplete_code_check"));
    }
    QCoro::Task<SignedIn> resetPassword(QString newPassword, QString resetToken) override {
        co_await enter(QStringLiteral("resetPassword %1 %2").arg(newPassword, resetToken));
        co_return AuthReplies::signedIn(signedIn);
    }
    QCoro::Task<SignedIn> completeRegistration(QString firstName, QString lastName,
                                               QString password, QString referralCode,
                                               QString registrationToken) override {
        co_await enter(QStringLiteral("completeRegistration [%1] [%2] [%3] [%4] %5")
                           .arg(firstName, lastName, password, referralCode, registrationToken));
        co_return AuthReplies::signedIn(signedIn);
    }
    QCoro::Task<Account> me() override {
        co_await enter(QStringLiteral("me"));
        co_return AuthReplies::me(meReply);
    }
    QCoro::Task<void> revoke(QString refreshToken) override {
        co_await enter(QStringLiteral("revoke ") + refreshToken);
    }
    QCoro::Task<void> updateProfile(QString firstName, QString lastName,
                                    bool smsNotifications) override {
        co_await enter(
            QStringLiteral("updateProfile %1|%2|%3")
                .arg(firstName, lastName,
                     smsNotifications ? QStringLiteral("sms") : QStringLiteral("no-sms")));
    }

    /// Lets every held call go on. Asking again before they have resumed
    /// does nothing: each waiting call is resumed once.
    void release() {
        if (m_waiting == 0 || m_releasing)
            return;
        m_releasing = true;
        Q_EMIT released();
    }

    QStringList calls;
    /// The next call fails with this error.
    std::optional<ApiException> failNext;
    /// While set, calls wait for `release()`.
    bool hold = false;
    /// register/start answers 409 (the number has an account).
    bool phoneRegistered = false;
    /// The reply of the code requests (read for `resend_after`).
    QJsonObject codeReply{{QStringLiteral("resend_after"), 90}};
    /// The reply of the sign-ins.
    QJsonObject signedIn = signedInReply(QStringLiteral("09123456789"), QStringLiteral("آزاده"));
    /// The reply of the code checks; the token is under "token".
    QJsonObject flowReply{{QStringLiteral("token"), QStringLiteral("flow-1")}};
    QJsonObject meReply{{QStringLiteral("user"),
                         QJsonObject{{QStringLiteral("id"), 7},
                                     {QStringLiteral("display_name"), QStringLiteral("آزاده")}}}};

Q_SIGNALS:
    void released();

private:
    int m_waiting = 0;
    bool m_releasing = false;

    QCoro::Task<void> enter(QString call) {
        calls << call;
        if (hold) {
            ++m_waiting;
            co_await qCoro(this, &FakeAuthRepository::released);
            if (--m_waiting == 0)
                m_releasing = false;
        }
        if (failNext) {
            const ApiException error = *failNext;
            failNext.reset();
            throw error;
        }
    }
};

} // namespace pelmora::test
