#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <memory>

class QTcpSocket;

namespace pelmora::test {

struct RelayPair;

/// A TCP relay on loopback between a client and a server, able to play a
/// connection that dies silently: after stallExisting(), the connections
/// open at that moment stop carrying bytes in either direction while their
/// sockets stay open (no reset, no close), as when a laptop sleeps, the
/// Wi-Fi changes or a NAT forgets the mapping. Connections opened later are
/// relayed normally.
class StallingRelay : public QObject {
    Q_OBJECT
public:
    /// Listens on `listen` (port 0: any) and relays to `target`:`targetPort`.
    StallingRelay(const QHostAddress& listen, quint16 port, const QHostAddress& target,
                  quint16 targetPort, QObject* parent = nullptr);
    ~StallingRelay() override;

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }

    /// Every connection open now goes silent for good.
    void stallExisting();
    /// Connections accepted so far, stalled ones included.
    int connectionsAccepted() const { return m_accepted; }

private:
    void onNewConnection();

    QTcpServer m_server;
    QHostAddress m_target;
    quint16 m_targetPort;
    QList<std::shared_ptr<RelayPair>> m_pairs;
    int m_accepted = 0;
};

} // namespace pelmora::test
