/*
 * Derives the session status from the session signal and the tokens, and runs the joined members'
 * resets on each change to signedOut. Signal notifications and both coroutines end in setStatus,
 * which emits only on a real change.
 */
#include "core/auth/session_controller.h"

namespace pelmora {

SessionController::SessionController(SessionSignal& signal, TokenStore& tokens, QObject* parent)
    : QObject(parent)
    , m_signal(signal)
    , m_tokens(tokens)
    , m_status(computed()) {
    // The connection ends with this object, so a disposed controller no
    // longer follows the signal.
    connect(&m_signal, &SessionSignal::sessionLostChanged, this, [this] { setStatus(computed()); });
}

SessionStatus SessionController::computed() const {
    if (m_signal.sessionLost())
        return SessionStatus::signedOut;
    if (!m_tokens.refreshToken())
        return SessionStatus::signedOut;
    return SessionStatus::signedIn;
}

void SessionController::setStatus(SessionStatus status) {
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
    if (status != SessionStatus::signedOut)
        return;
    // A copy: a reset may make another member leave.
    const QList<Member> members = m_members;
    for (const Member& member : members) {
        if (member.object)
            member.reset();
    }
}

void SessionController::join(QObject* member, std::function<void()> reset) {
    // Members whose object is gone are dropped on each join, so dead entries do not pile up.
    // setStatus skips them as well.
    m_members.removeIf([](const Member& each) { return !each.object; });
    m_members.append({member, std::move(reset)});
}

QCoro::Task<void> SessionController::acceptTokens(TokenPair pair) {
    co_await m_tokens.save(std::move(pair));
    m_signal.reportSignedIn();
    setStatus(SessionStatus::signedIn);
}

QCoro::Task<void> SessionController::forget() {
    co_await m_tokens.clear();
    // When the notification is delivered directly, its handler has already set signedOut and run
    // the resets, and this call returns early.
    m_signal.reportSessionLost();
    setStatus(SessionStatus::signedOut);
}

} // namespace pelmora
