/*
 * Builds the next state from this one: each field set in `Changes` replaces the current value, and
 * unset fields keep theirs.
 */
#include "features/account/sign_in_state.h"

namespace pelmora {

SignInState SignInState::copyWith(const Changes& changes) const {
    SignInState next = *this;
    next.m_step = changes.step.value_or(m_step);
    next.m_phone = changes.phone.value_or(m_phone);
    next.m_purpose = changes.purpose.value_or(m_purpose);
    next.m_busy = changes.busy.value_or(m_busy);
    next.m_codeRejected = changes.codeRejected.value_or(m_codeRejected);
    // `flowToken` and `resendAfter` can be replaced here but never dropped; only a fresh
    // `SignInState()` clears them.
    if (changes.flowToken)
        next.m_flowToken = changes.flowToken;
    if (changes.resendAfter)
        next.m_resendAfter = changes.resendAfter;
    // `clearError` wins, so `{error = X, clearError = true}` leaves no error.
    if (changes.clearError)
        next.m_error.reset();
    else if (changes.error)
        next.m_error = changes.error;
    return next;
}

} // namespace pelmora
