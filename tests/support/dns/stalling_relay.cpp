#include "tests/support/dns/stalling_relay.h"

#include <QTcpSocket>

namespace pelmora::test {

struct StallingRelay::Pair {
    std::unique_ptr<QTcpSocket> client;
    std::unique_ptr<QTcpSocket> server;
    bool stalled = false;
};

StallingRelay::StallingRelay(const QHostAddress& listen, quint16 port, const QHostAddress& target,
                             quint16 targetPort, QObject* parent)
    : QObject(parent)
    , m_target(target)
    , m_targetPort(targetPort) {
    connect(&m_server, &QTcpServer::newConnection, this, &StallingRelay::onNewConnection);
    m_server.listen(listen, port);
}

StallingRelay::~StallingRelay() {
    m_server.close();
    m_pairs.clear();
}

void StallingRelay::stallExisting() {
    for (const auto& pair : std::as_const(m_pairs))
        pair->stalled = true;
}

void StallingRelay::onNewConnection() {
    while (QTcpSocket* accepted = m_server.nextPendingConnection()) {
        ++m_accepted;
        auto pair = std::make_shared<Pair>();
        pair->client.reset(accepted);
        accepted->setParent(nullptr);
        pair->server = std::make_unique<QTcpSocket>();
        pair->server->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        accepted->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        std::weak_ptr<Pair> weak = pair;
        // Bytes are read either way (so nothing backs up in the kernel) and
        // passed on only while the pair is not stalled.
        auto relay = [weak](bool fromClient) {
            const std::shared_ptr<Pair> p = weak.lock();
            if (!p)
                return;
            QTcpSocket* from = fromClient ? p->client.get() : p->server.get();
            QTcpSocket* to = fromClient ? p->server.get() : p->client.get();
            if (p->stalled) {
                from->readAll(); // swallowed
                return;
            }
            // Until the server side is connected, the client's bytes wait.
            if (to->state() == QAbstractSocket::ConnectedState)
                to->write(from->readAll());
        };
        connect(pair->client.get(), &QTcpSocket::readyRead, this, [relay] { relay(true); });
        connect(pair->server.get(), &QTcpSocket::readyRead, this, [relay] { relay(false); });
        connect(pair->server.get(), &QTcpSocket::connected, this, [relay] { relay(true); });
        auto closeBoth = [weak] {
            const std::shared_ptr<Pair> p = weak.lock();
            if (!p || p->stalled)
                return; // a stalled connection never says anything
            p->client->disconnectFromHost();
            p->server->disconnectFromHost();
        };
        connect(pair->client.get(), &QTcpSocket::disconnected, this, closeBoth);
        connect(pair->server.get(), &QTcpSocket::disconnected, this, closeBoth);
        pair->server->connectToHost(m_target, m_targetPort);
        m_pairs.append(std::move(pair));
    }
}

} // namespace pelmora::test
