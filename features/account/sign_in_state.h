#pragma once

#include "features/account/sign_in_step.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <chrono>
#include <optional>

namespace pelmora {

/// Where the sign-in flow stands. Immutable: the controller replaces it whole.
///
/// QML reads the same fields; a field that is none reads as `undefined`,
/// except `resendAfterSeconds`, which is 0 without a delay.
class SignInState {
    Q_GADGET
    Q_PROPERTY(pelmora::SignInStepQmlNs::Step step READ qmlStep CONSTANT)
    Q_PROPERTY(QString phone READ phone CONSTANT)
    Q_PROPERTY(pelmora::OtpPurposeQmlNs::Purpose purpose READ qmlPurpose CONSTANT)
    Q_PROPERTY(bool busy READ busy CONSTANT)
    Q_PROPERTY(QVariant error READ qmlError CONSTANT)
    Q_PROPERTY(bool codeRejected READ codeRejected CONSTANT)
    Q_PROPERTY(int resendAfterSeconds READ resendAfterSeconds CONSTANT)
public:
    using Seconds = std::chrono::seconds;

    /// Fields to change in copyWith; a field left unset keeps its value.
    struct Changes {
        std::optional<SignInStep> step = std::nullopt;
        std::optional<QString> phone = std::nullopt;
        std::optional<OtpPurpose> purpose = std::nullopt;
        std::optional<bool> busy = std::nullopt;
        std::optional<QString> error = std::nullopt;
        std::optional<bool> codeRejected = std::nullopt;
        std::optional<QString> flowToken = std::nullopt;
        std::optional<Seconds> resendAfter = std::nullopt;
        /// Drops the error, whatever `error` says.
        bool clearError = false;
    };

    /// Step `phone`, no number, purpose `login`, not busy, nothing else.
    SignInState() = default;

    SignInState copyWith(const Changes& changes) const;

    SignInStep step() const { return m_step; }
    /// The number in the national 11-digit form once accepted; else empty.
    QString phone() const { return m_phone; }
    OtpPurpose purpose() const { return m_purpose; }
    bool busy() const { return m_busy; }
    /// The message shown under the input.
    const std::optional<QString>& error() const { return m_error; }
    /// The last code was refused: the code field shakes and clears.
    bool codeRejected() const { return m_codeRejected; }
    /// The registration token (step `profile`) or reset token (step
    /// `newPassword`). Never shown.
    const std::optional<QString>& flowToken() const { return m_flowToken; }
    /// How long before a new code may be asked for.
    std::optional<Seconds> resendAfter() const { return m_resendAfter; }

    SignInStepQmlNs::Step qmlStep() const { return SignInStepQmlNs::Step(m_step); }
    OtpPurposeQmlNs::Purpose qmlPurpose() const { return OtpPurposeQmlNs::Purpose(m_purpose); }
    QVariant qmlError() const { return m_error ? QVariant(*m_error) : QVariant(); }
    int resendAfterSeconds() const { return m_resendAfter ? int(m_resendAfter->count()) : 0; }

    friend bool operator==(const SignInState&, const SignInState&) = default;

private:
    SignInStep m_step = SignInStep::phone;
    QString m_phone;
    OtpPurpose m_purpose = OtpPurpose::login;
    bool m_busy = false;
    std::optional<QString> m_error;
    bool m_codeRejected = false;
    std::optional<QString> m_flowToken;
    std::optional<Seconds> m_resendAfter;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::SignInState)
