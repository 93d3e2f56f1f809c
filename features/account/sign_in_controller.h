#pragma once

#include "core/async/guard.h"
#include "features/account/auth_results.h"
#include "features/account/sign_in_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <functional>

namespace pelmora {

class AccountHolder;
class AuthRepository;
class SessionController;

/// Takes a user from no session to signed in, one step at a time: a new
/// number is verified with a one-time code and then gets a profile and a
/// password; a known number signs in with its password or a one-time code;
/// a forgotten password is reset with a one-time code.
///
/// One state record, replaced whole. Every verb that calls the service sets
/// `busy` and clears the error first; its failure clears `busy`, shows the
/// error and keeps the step, so the user can try again. Only a code the
/// service refused (a 4xx reply) marks the code rejected; a lost connection
/// or a server fault keeps the typed code. `restart` drops whatever is
/// still running. A successful sign-in stores the tokens, makes the user the
/// signed-in account and returns the flow to its initial state.
///
/// Lives as long as the program, so the flow survives leaving the screen.
class SignInController : public QObject {
    Q_OBJECT
    Q_PROPERTY(pelmora::SignInState state READ state NOTIFY stateChanged)
public:
    SignInController(AuthRepository& repository, SessionController& session, AccountHolder& account,
                     QObject* parent = nullptr);

    const SignInState& state() const { return m_state; }

    Q_INVOKABLE void submitPhone(const QString& text);
    Q_INVOKABLE void submitPassword(const QString& password);
    Q_INVOKABLE void useOneTimeCodeInstead();
    Q_INVOKABLE void startPasswordReset();
    Q_INVOKABLE void usePasswordInstead();
    Q_INVOKABLE void resendCode();
    Q_INVOKABLE void submitCode(const QString& code);
    /// `password` has passed the new-password rule.
    Q_INVOKABLE void submitNewPassword(const QString& password);
    /// `password` has passed the new-password rule; names and the referral
    /// code are sent trimmed, the password as typed.
    Q_INVOKABLE void submitProfile(const QString& firstName, const QString& lastName,
                                   const QString& password, const QString& referralCode);
    /// An edit of the phone or code input: a shown error and a rejected
    /// code are cleared.
    Q_INVOKABLE void inputEdited();
    /// Back to the phone step with nothing kept; a call still running is
    /// dropped.
    Q_INVOKABLE void restart();

    /// The new-password rule's complaint about `password`; undefined when it
    /// passes.
    Q_INVOKABLE QVariant passwordProblem(const QString& password) const;

Q_SIGNALS:
    void stateChanged();

private:
    using Step = std::function<QCoro::Task<void>(Guard::Ticket)>;

    void setState(const SignInState& state);
    void update(const SignInState::Changes& changes);
    /// Starts `step` with busy set and the error cleared; its failure is
    /// shown (and, for a code check refused by the service, marks the code
    /// rejected).
    void launch(Step step, bool checksCode = false);
    QCoro::Task<void> attempt(Step step, Guard::Ticket ticket, bool checksCode);
    QCoro::Task<void> identify(Guard::Ticket ticket);
    void requestCode(OtpPurpose purpose);
    QCoro::Task<void> adopt(SignedIn signedIn, Guard::Ticket ticket);

    AuthRepository& m_repository;
    SessionController& m_session;
    AccountHolder& m_account;
    SignInState m_state;
    Guard m_guard;
};

} // namespace pelmora
