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
/// the session signed out.
class SignOutController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    using StopConnection = std::function<QCoro::Task<void>()>;

    SignOutController(StopConnection stopConnection, AuthRepository& repository, TokenStore& tokens,
                      SessionController& session, QObject* parent = nullptr);

    bool busy() const { return m_busy; }

    /// Starts signing out; ignored while one runs.
    Q_INVOKABLE void signOut();
    /// The whole sequence, for callers that wait for it.
    QCoro::Task<void> run();

Q_SIGNALS:
    void busyChanged();

private:
    void setBusy(bool busy);

    StopConnection m_stopConnection;
    AuthRepository& m_repository;
    TokenStore& m_tokens;
    SessionController& m_session;
    bool m_busy = false;
};

} // namespace pelmora
