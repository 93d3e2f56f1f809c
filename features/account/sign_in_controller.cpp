/*
 * Drives the sign-in flow through one `SignInState`, replaced via `update`/`setState`, which emit
 * `stateChanged` only on a real change. Each public verb checks `busy` and its input first, then
 * passes a coroutine step to `launch`. `launch` marks the state busy, takes a guard ticket and
 * detaches `attempt`, which turns a thrown failure into the shown error. Every state write after
 * an await is gated on that ticket, which is how `restart`'s cancel drops a call still running. A
 * successful sign-in goes through `adopt`, which seats the account, hands the tokens to the
 * session and resets the flow.
 */
#include "features/account/sign_in_controller.h"
#include "features/account/account_log.h"

#include "core/async/detach.h"
#include "core/auth/session_controller.h"
#include "core/errors/error_texts.h"
#include "core/network/api_exception.h"
#include "core/util/digits.h"
#include "features/account/account_holder.h"
#include "features/account/account_texts.h"
#include "features/account/auth_failure.h"
#include "features/account/auth_repository.h"
#include "features/account/password_rule.h"

namespace pelmora {

namespace {
/// The resend delay when the service names none.
constexpr std::chrono::seconds kDefaultResendAfter{120};

/// A refusal of the code itself: the service answered, with a 4xx status.
bool refusesCode(const ApiException& e) {
    // For example, a 422 reply gives true, while a 500 reply, a network failure or a missing
    // status gives false.
    return !e.isNetwork && e.statusCode && *e.statusCode >= 400 && *e.statusCode < 500;
}
} // namespace

// Keeps references only, so the repository, session and account holder must outlive this
// controller.
SignInController::SignInController(AuthRepository& repository, SessionController& session,
                                   AccountHolder& account, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_session(session)
    , m_account(account) {}

// Replacing the state with an equal one emits nothing, so repeated identical updates do not wake
// QML.
void SignInController::setState(const SignInState& state) {
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

void SignInController::update(const SignInState::Changes& changes) {
    setState(m_state.copyWith(changes));
}

void SignInController::launch(Step step, bool checksCode) {
    // Only a code check resets `codeRejected`; any other step leaves it as it was.
    update({.busy = true,
            .codeRejected = checksCode ? std::optional(false) : std::nullopt,
            .clearError = true});
    // The ticket is taken before the coroutine starts. `detach` runs it without this call waiting.
    detach(attempt(std::move(step), m_guard.ticket(), checksCode));
}

QCoro::Task<void> SignInController::attempt(Step step, Guard::Ticket ticket, bool checksCode) {
    std::optional<QString> error;
    bool rejected = false;
    try {
        // On success nothing is reset here, so each step has to clear `busy` itself, either
        // through its own update or through `adopt`'s reset.
        co_await step(ticket);
        co_return;
    } catch (const ApiException& e) {
        error = presentAuthError(e);
        // A refusal counts only for code checks; a 4xx on any other step is just an error.
        rejected = checksCode && refusesCode(e);
    } catch (const std::exception& e) {
        // Not a failure of the service (the secure store, say): still shown,
        // so the flow never stays busy.
        qCWarning(lcAccount, "sign-in: a step failed: %s", e.what());
        error = ErrorTexts::unknown();
    }
    // The flow was dropped meanwhile, so the result is discarded.
    if (!ticket)
        co_return;
    // An unrefused failure leaves `codeRejected` at the `false` that `launch` set, so the typed
    // code stays.
    update({.busy = false,
            .error = error,
            .codeRejected = rejected ? std::optional(true) : std::nullopt});
}

void SignInController::submitPhone(const QString& text) {
    if (m_state.busy())
        return;
    // An unusable number sets only the error; nothing is launched and `busy` stays false.
    const std::optional<QString> phone = digits::normalizeIranMobile(text);
    if (!phone) {
        update({.error = AccountTexts::invalidMobile()});
        return;
    }
    // The phone is stored before launching because `identify` reads it from the state.
    update({.phone = *phone});
    launch([this](Guard::Ticket ticket) { return identify(ticket); });
}

QCoro::Task<void> SignInController::identify(Guard::Ticket ticket) {
    const QString phone = m_state.phone();
    const PhoneOutcome outcome = co_await m_repository.identify(phone);
    if (!ticket)
        co_return;
    // A known number goes to its password with a login purpose. A new one goes to a registration
    // code, using the service's delay or else 120 s.
    if (outcome.hasAccount) {
        update({.step = SignInStep::password,
                .purpose = OtpPurpose::login,
                .busy = false,
                .codeRejected = false,
                .resendAfter = kDefaultResendAfter});
    } else {
        update({.step = SignInStep::code,
                .purpose = OtpPurpose::registration,
                .busy = false,
                .codeRejected = false,
                .resendAfter = outcome.resendAfter.value_or(kDefaultResendAfter)});
    }
}

void SignInController::submitPassword(const QString& password) {
    if (m_state.busy())
        return;
    // An empty password is refused locally without calling the service.
    if (password.isEmpty()) {
        update({.error = AccountTexts::passwordRequired()});
        return;
    }
    // The password is captured by value, because the step runs after this call returns.
    launch([this, password](Guard::Ticket ticket) -> QCoro::Task<void> {
        const QString phone = m_state.phone();
        const SignedIn signedIn = co_await m_repository.signInWithPassword(password, phone);
        if (ticket)
            co_await adopt(signedIn, ticket);
    });
}

void SignInController::useOneTimeCodeInstead() {
    requestCode(OtpPurpose::login);
}

void SignInController::startPasswordReset() {
    requestCode(OtpPurpose::reset);
}

void SignInController::requestCode(OtpPurpose purpose) {
    // This does nothing while a call runs or before a number has been accepted.
    if (m_state.busy() || m_state.phone().isEmpty())
        return;
    // `launch` leaves `codeRejected` alone for non-code steps, so it is cleared here.
    update({.codeRejected = false});
    launch([this, purpose](Guard::Ticket ticket) -> QCoro::Task<void> {
        const QString phone = m_state.phone();
        OtpRequested requested;
        if (purpose == OtpPurpose::reset)
            requested = co_await m_repository.requestResetCode(phone);
        else
            requested = co_await m_repository.requestLoginCode(phone);
        if (!ticket)
            co_return;
        // The purpose shown comes from the service's reply, not from the one requested.
        update({.step = SignInStep::code,
                .purpose = requested.purpose,
                .busy = false,
                .resendAfter = requested.resendAfter.value_or(kDefaultResendAfter)});
    });
}

void SignInController::usePasswordInstead() {
    // Only a code step for a known number can switch; a registration has no password yet. No call
    // is made, so `busy` is untouched.
    if (m_state.step() != SignInStep::code || m_state.purpose() == OtpPurpose::registration)
        return;
    update({.step = SignInStep::password,
            .purpose = OtpPurpose::login,
            .codeRejected = false,
            .clearError = true});
}

void SignInController::resendCode() {
    if (m_state.busy() || m_state.phone().isEmpty())
        return;
    // For login or reset codes the same request is repeated.
    if (m_state.purpose() != OtpPurpose::registration) {
        requestCode(m_state.purpose());
        return;
    }
    update({.codeRejected = false});
    // A registration code came from `identify`, so identification runs again.
    launch([this](Guard::Ticket ticket) { return identify(ticket); });
}

void SignInController::submitCode(const QString& code) {
    if (m_state.busy())
        return;
    // The purpose is read now, so the verification that runs matches the step the code was typed
    // on.
    const OtpPurpose purpose = m_state.purpose();
    launch(
        [this, code, purpose](Guard::Ticket ticket) -> QCoro::Task<void> {
            const QString phone = m_state.phone();
            switch (purpose) {
            case OtpPurpose::login: {
                const SignedIn signedIn = co_await m_repository.verifyLogin(code, phone);
                if (ticket)
                    co_await adopt(signedIn, ticket);
                co_return;
            }
            case OtpPurpose::reset: {
                // A verified reset keeps its token as `flowToken` for `submitNewPassword`.
                const QString token = co_await m_repository.verifyReset(code, phone);
                if (ticket)
                    update({.step = SignInStep::newPassword, .busy = false, .flowToken = token});
                co_return;
            }
            case OtpPurpose::registration: {
                // A verified registration keeps its token as `flowToken` for `submitProfile`.
                const QString token = co_await m_repository.verifyRegistration(code, phone);
                if (ticket)
                    update({.step = SignInStep::profile, .busy = false, .flowToken = token});
                co_return;
            }
            }
        },
        true);
}

void SignInController::submitNewPassword(const QString& password) {
    // This is checked before `busy`: with no token, any running call is dropped and the flow
    // starts over at the phone step, showing why.
    if (!m_state.flowToken()) {
        m_guard.cancel();
        setState(SignInState().copyWith({.error = AccountTexts::resetExpired()}));
        return;
    }
    if (m_state.busy())
        return;
    // The token is copied now, so the step does not depend on the state when it runs.
    const QString resetToken = *m_state.flowToken();
    launch([this, password, resetToken](Guard::Ticket ticket) -> QCoro::Task<void> {
        const SignedIn signedIn = co_await m_repository.resetPassword(password, resetToken);
        if (ticket)
            co_await adopt(signedIn, ticket);
    });
}

void SignInController::submitProfile(const QString& firstName, const QString& lastName,
                                     const QString& password, const QString& referralCode) {
    if (!m_state.flowToken()) {
        m_guard.cancel();
        setState(SignInState().copyWith({.error = AccountTexts::registrationExpired()}));
        return;
    }
    if (m_state.busy())
        return;
    const QString token = *m_state.flowToken();
    // The names and referral code are trimmed; the password is sent as typed.
    const QString first = firstName.trimmed();
    const QString last = lastName.trimmed();
    const QString referral = referralCode.trimmed();
    launch(
        [this, first, last, password, referral, token](Guard::Ticket ticket) -> QCoro::Task<void> {
            const SignedIn signedIn =
                co_await m_repository.completeRegistration(first, last, password, referral, token);
            if (ticket)
                co_await adopt(signedIn, ticket);
        });
}

// The account is dropped again if the tokens are not accepted, and the error is rethrown so
// `attempt` shows it.
QCoro::Task<void> SignInController::adopt(SignedIn signedIn, Guard::Ticket ticket) {
    // The account is in place before the session turns signed in, so a
    // screen that appears with the session never loads it again.
    m_account.adopt(signedIn.user);
    try {
        co_await m_session.acceptTokens(signedIn.tokens);
    } catch (...) {
        m_account.forget();
        throw;
    }
    // A successful sign-in returns the flow to its initial state unless it was dropped meanwhile.
    if (ticket)
        setState(SignInState());
}

void SignInController::inputEdited() {
    // With nothing to clear, the state is left as it is.
    if (!m_state.codeRejected() && !m_state.error())
        return;
    update({.codeRejected = false, .clearError = true});
}

void SignInController::restart() {
    m_guard.cancel();
    setState(SignInState());
}

QVariant SignInController::passwordProblem(const QString& password) const {
    const std::optional<QString> problem = pelmora::passwordProblem(password);
    // An empty `QVariant` reaches QML as `undefined`.
    return problem ? QVariant(*problem) : QVariant();
}

} // namespace pelmora
