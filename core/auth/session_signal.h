#pragma once

#include <QObject>

namespace pelmora {

/// Whether the service ended the signed-in session. Created before the API
/// client, which reports a refused renewal through it.
class SessionSignal : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool sessionLost READ sessionLost NOTIFY sessionLostChanged)
public:
    explicit SessionSignal(QObject* parent = nullptr);

    bool sessionLost() const { return m_sessionLost; }

    /// Marks the session lost and notifies, even when it already was.
    void reportSessionLost();
    /// Marks the session live and notifies.
    void reportSignedIn();

Q_SIGNALS:
    /// Emitted on every report, whether or not the value changed.
    void sessionLostChanged();

private:
    bool m_sessionLost = false;
};

} // namespace pelmora
