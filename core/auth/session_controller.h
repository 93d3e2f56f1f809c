#pragma once

#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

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

    /// Everything that holds the signed-in account's data, or polls for it,
    /// joins the session here: whenever the session ends (sign-out, or a
    /// session lost at the service), each member's `reset` runs, in the
    /// order they joined, right after the status turned `signedOut`, so no
    /// screen of the next account can show anything of this one. A member
    /// leaves when it is destroyed.
    void join(QObject* member, std::function<void()> reset);

Q_SIGNALS:
    void statusChanged();

private:
    SessionStatus computed() const;
    void setStatus(SessionStatus status);

    struct Member {
        QPointer<QObject> object;
        std::function<void()> reset;
    };

    SessionSignal& m_signal;
    TokenStore& m_tokens;
    SessionStatus m_status;
    QList<Member> m_members;
};

} // namespace pelmora
