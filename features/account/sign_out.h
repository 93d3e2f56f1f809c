#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <functional>

namespace pelmora {

class AuthRepository;
class SessionController;
class TokenStore;

/// Ends the signed-in session on this device: the connection is stopped and
/// the system's DNS put back (waited for), the refresh token is revoked at
/// the service when one is stored (a failure of that is ignored: the user
/// is signed out here either way), and the tokens are forgotten, which turns
/// the session signed out and resets everything that joined it.
///
/// When the previous DNS settings could not be put back, the sign-out still
/// completes here (the tokens are gone), the saved configuration stays for
/// the next start to restore, and `noticeRaised` tells the user so.
class SignOutController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    /// Stops the connection; false when the system's DNS is not back.
    using StopConnection = std::function<QCoro::Task<bool>()>;

    SignOutController(StopConnection stopConnection, AuthRepository& repository, TokenStore& tokens,
                      SessionController& session, QObject* parent = nullptr);

    bool busy() const { return m_busy; }

    /// Starts signing out; ignored while one runs.
    Q_INVOKABLE void signOut();
    /// The whole sequence, for callers that wait for it.
    QCoro::Task<void> run();

Q_SIGNALS:
    void busyChanged();
    /// Something the user must know about the sign-out, in Persian.
    void noticeRaised(const QString& text);

private:
    void setBusy(bool busy);

    StopConnection m_stopConnection;
    AuthRepository& m_repository;
    TokenStore& m_tokens;
    SessionController& m_session;
    bool m_busy = false;
};

} // namespace pelmora
