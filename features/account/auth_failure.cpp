/*
 * Turns a failed authentication call into text for the user. Failures raised here for unusable
 * replies, which carry no service message, get wording specific to the account screens. Every
 * other failure is worded by the shared error presenter.
 */
#include "features/account/auth_failure.h"

#include "core/errors/error_presenter.h"
#include "core/network/api_exception.h"
#include "features/account/account_texts.h"

namespace pelmora {

QString presentAuthError(const ApiException& error) {
    // Only a failure without a service message is matched. A failure the service words itself
    // keeps its own message, even if its reason happens to match.
    if (!error.serverMessage && error.reason) {
        const QString& reason = *error.reason;
        if (reason == AuthFailure::incompleteSignIn())
            return AccountTexts::incompleteSignIn();
        if (reason == AuthFailure::incompleteNumberCheck())
            return AccountTexts::incompleteNumberCheck();
        if (reason == AuthFailure::incompleteCodeCheck())
            return AccountTexts::incompleteCodeCheck();
        if (reason == AuthFailure::sessionInvalid())
            return AccountTexts::sessionInvalid();
    }
    return presentError(error);
}

} // namespace pelmora
