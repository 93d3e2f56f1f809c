#pragma once

#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"

#include <QCoro/QCoroTask>
#include <QObject>

namespace pelmora {
namespace SessionStatusNs {
Q_NAMESPACE

/// Whether the user is signed in, as navigation sees it.
enum class SessionStatus {
    signedIn,
    signedOut,
};
Q_ENUM_NS(SessionStatus)
} // namespace SessionStatusNs
using SessionStatusNs::SessionStatus;

/// The signed-in state that the router watches.
///
/// The state is `signedOut` while the session signal reports a lost session
/// or while no refresh token is stored, and `signedIn` otherwise; the access
/// token plays no part. It is recomputed by that rule on every notification
/// of the session signal for as long as this object lives.
class SessionController : public QObject {
    Q_OBJECT
    Q_PROPERTY(pelmora::SessionStatusNs::SessionStatus status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY statusChanged)
public:
    SessionController(SessionSignal& signal, TokenStore& tokens, QObject* parent = nullptr);

    SessionStatus status() const { return m_status; }
    bool isSignedIn() const { return m_status == SessionStatus::signedIn; }

    /// Saves the pair, marks the session live and turns `signedIn`.
    /// A failing secure-store write propagates; the state is then unchanged.
    QCoro::Task<void> acceptTokens(TokenPair pair);
    /// Clears the tokens, reports the session lost and turns `signedOut`.
    QCoro::Task<void> forget();

Q_SIGNALS:
    void statusChanged();

private:
    SessionStatus computed() const;
    void setStatus(SessionStatus status);

    SessionSignal& m_signal;
    TokenStore& m_tokens;
    SessionStatus m_status;
};

} // namespace pelmora
