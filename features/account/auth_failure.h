#pragma once

#include <QString>

namespace pelmora {

class ApiException;

/// The `reason`s of the failures the authentication calls raise themselves,
/// for replies that arrived but cannot be used. They are never the
/// service's own reasons.
namespace AuthFailure {
/// A sign-in reply without both tokens and the user.
inline QString incompleteSignIn() {
    return QStringLiteral("incomplete_sign_in");
}
/// A number check whose reply held no registration token.
inline QString incompleteNumberCheck() {
    return QStringLiteral("incomplete_number_check");
}
/// A code check whose reply held no reset token.
inline QString incompleteCodeCheck() {
    return QStringLiteral("incomplete_code_check");
}
/// The account could not be read with the tokens held (status 401).
inline QString sessionInvalid() {
    return QStringLiteral("session_invalid");
}
} // namespace AuthFailure

/// The text for a failure of an authentication call: the failures above in
/// their own words, every other one as the error presenter words it.
QString presentAuthError(const ApiException& error);

} // namespace pelmora
