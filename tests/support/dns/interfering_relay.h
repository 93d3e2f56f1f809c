#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <functional>
#include <memory>

namespace pelmora::test {

struct RelayPair;

/// A TCP relay that stands where a censoring network stands, between a
/// client and a TLS server: it passes connections through, resets each new
/// one at the client's first bytes (a TLS handshake cut at its ClientHello),
/// or answers the handshake itself with a certificate of its own.
class InterferingRelay : public QObject {
    Q_OBJECT
public:
    enum class Mode {
        pass,     ///< relays bytes both ways, untouched
        reset,    ///< aborts the connection at the client's first bytes (RST)
        impostor, ///< completes the TLS handshake with `certificate` / `key`
    };

    /// Listens on `listen`:`port` and relays to `target`:`targetPort`.
    InterferingRelay(const QHostAddress& listen, quint16 port, const QHostAddress& target,
                     quint16 targetPort, QObject* parent = nullptr);
    ~InterferingRelay() override;

    bool isListening() const { return m_server.isListening(); }
    /// Applies to connections accepted from now on; open ones are cut
    /// unless the mode is `pass`.
    void setMode(Mode mode);
    /// The impostor's certificate and key (PEM files).
    void setImpostor(const QString& certificatePath, const QString& keyPath);
    int connectionsAccepted() const { return m_accepted; }

private:
    /// Hands each accepted descriptor over before any socket is made, so
    /// the impostor can make a TLS one.
    class Listener : public QTcpServer {
    public:
        std::function<void(qintptr)> incoming;

    protected:
        void incomingConnection(qintptr descriptor) override { incoming(descriptor); }
    };
    void onIncoming(qintptr descriptor);

    Listener m_server;
    QHostAddress m_target;
    quint16 m_targetPort;
    Mode m_mode = Mode::pass;
    QString m_certificatePath;
    QString m_keyPath;
    QList<std::shared_ptr<RelayPair>> m_pairs;
    int m_accepted = 0;
};

} // namespace pelmora::test
