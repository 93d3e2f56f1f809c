#pragma once

#include "features/account/auth_results.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace pelmora {

class ApiClient;

/// The service's authentication API. Every call fails with ApiException when
/// the service cannot be reached, refuses the request or sends a reply that
/// cannot be used (AuthReplies gives the rules); a sign-in result always
/// holds two non-empty tokens and a user.
class AuthRepository {
public:
    AuthRepository() = default;
    virtual ~AuthRepository() = default;
    AuthRepository(const AuthRepository&) = delete;
    AuthRepository& operator=(const AuthRepository&) = delete;

    /// POST register/start {phone}: a new number gets a code (`hasAccount`
    /// false); a 409 means the number has an account (`hasAccount` true, no
    /// delay). Other failures propagate.
    virtual QCoro::Task<PhoneOutcome> identify(QString phone) = 0;
    /// POST login-otp/start {phone}.
    virtual QCoro::Task<OtpRequested> requestLoginCode(QString phone) = 0;
    /// POST forgot/start {phone}.
    virtual QCoro::Task<OtpRequested> requestResetCode(QString phone) = 0;
    /// POST login {phone, password}.
    virtual QCoro::Task<SignedIn> signInWithPassword(QString password, QString phone) = 0;
    /// POST login-otp/verify {phone, code}.
    virtual QCoro::Task<SignedIn> verifyLogin(QString code, QString phone) = 0;
    /// POST register/verify {phone, code}: the registration token.
    virtual QCoro::Task<QString> verifyRegistration(QString code, QString phone) = 0;
    /// POST forgot/verify {phone, code}: the reset token.
    virtual QCoro::Task<QString> verifyReset(QString code, QString phone) = 0;
    /// POST forgot/reset {reset_token, new_password}.
    virtual QCoro::Task<SignedIn> resetPassword(QString newPassword, QString resetToken) = 0;
    /// POST register/complete {registration_token, first_name, last_name,
    /// password, and referral_code when it is not empty}.
    virtual QCoro::Task<SignedIn> completeRegistration(QString firstName, QString lastName,
                                                       QString password, QString referralCode,
                                                       QString registrationToken) = 0;
    /// GET me: the signed-in account.
    virtual QCoro::Task<Account> me() = 0;
    /// POST logout {refresh_token}.
    virtual QCoro::Task<void> revoke(QString refreshToken) = 0;
    /// PUT /api/user/profile {first_name, last_name, sms_notifications}; the
    /// reply is not read (the caller reloads the account).
    virtual QCoro::Task<void> updateProfile(QString firstName, QString lastName,
                                            bool smsNotifications) = 0;
};

/// The authentication API over the service API client.
class ApiAuthRepository final : public AuthRepository {
public:
    explicit ApiAuthRepository(ApiClient& api)
        : m_api(api) {}

    QCoro::Task<PhoneOutcome> identify(QString phone) override;
    QCoro::Task<OtpRequested> requestLoginCode(QString phone) override;
    QCoro::Task<OtpRequested> requestResetCode(QString phone) override;
    QCoro::Task<SignedIn> signInWithPassword(QString password, QString phone) override;
    QCoro::Task<SignedIn> verifyLogin(QString code, QString phone) override;
    QCoro::Task<QString> verifyRegistration(QString code, QString phone) override;
    QCoro::Task<QString> verifyReset(QString code, QString phone) override;
    QCoro::Task<SignedIn> resetPassword(QString newPassword, QString resetToken) override;
    QCoro::Task<SignedIn> completeRegistration(QString firstName, QString lastName,
                                               QString password, QString referralCode,
                                               QString registrationToken) override;
    QCoro::Task<Account> me() override;
    QCoro::Task<void> revoke(QString refreshToken) override;
    QCoro::Task<void> updateProfile(QString firstName, QString lastName,
                                    bool smsNotifications) override;

private:
    /// POST of a JSON object of texts to an authentication path.
    QCoro::Task<QJsonObject> post(QLatin1StringView endpoint, QJsonObject body);
    QCoro::Task<OtpRequested> requestCode(QLatin1StringView endpoint, OtpPurpose purpose,
                                          QString phone);

    ApiClient& m_api;
};

} // namespace pelmora
