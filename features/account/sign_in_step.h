#pragma once

#include <QObject>

namespace pelmora {
namespace SignInStepNs {
Q_NAMESPACE
/// The step of the sign-in screen that is shown. Ordered as a sign-up goes.
enum class SignInStep {
    phone,       ///< the mobile number is asked for
    password,    ///< a known number signs in with its password
    code,        ///< a one-time code is asked for (see OtpPurpose)
    profile,     ///< a verified new number gets a name and a password
    newPassword, ///< a verified reset chooses a new password
};
Q_ENUM_NS(SignInStep)

/// What the one-time code being asked for is for.
enum class OtpPurpose {
    login,        ///< signs a known number in
    registration, ///< verifies a new number before its profile
    reset,        ///< verifies a number before a new password
};
Q_ENUM_NS(OtpPurpose)
} // namespace SignInStepNs
using SignInStepNs::OtpPurpose;
using SignInStepNs::SignInStep;

/// The step and the purpose as QML reads them, under upper-case names with
/// the same values (checked below).
namespace SignInStepQmlNs {
Q_NAMESPACE
enum class Step {
    Phone = int(SignInStep::phone),
    Password = int(SignInStep::password),
    Code = int(SignInStep::code),
    Profile = int(SignInStep::profile),
    NewPassword = int(SignInStep::newPassword),
};
Q_ENUM_NS(Step)
} // namespace SignInStepQmlNs
static_assert(int(SignInStepQmlNs::Step::NewPassword) == int(SignInStep::newPassword) &&
                  int(SignInStep::newPassword) == 4,
              "every step has its QML twin");

namespace OtpPurposeQmlNs {
Q_NAMESPACE
enum class Purpose {
    Login = int(OtpPurpose::login),
    Register = int(OtpPurpose::registration),
    Reset = int(OtpPurpose::reset),
};
Q_ENUM_NS(Purpose)
} // namespace OtpPurposeQmlNs
static_assert(int(OtpPurposeQmlNs::Purpose::Reset) == int(OtpPurpose::reset) &&
                  int(OtpPurpose::reset) == 2,
              "every purpose has its QML twin");

} // namespace pelmora
