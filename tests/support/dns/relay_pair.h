#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpSocket>
#include <memory>

namespace pelmora::test {

/// One relayed TCP connection: the accepted client and a new connection to
/// the target, with bytes passed both ways. A stalled pair swallows what
/// arrives (so nothing backs up in the kernel) and never closes, as a
/// connection that died silently.
struct RelayPair {
    std::unique_ptr<QTcpSocket> client;
    std::unique_ptr<QTcpSocket> server;
    bool stalled = false;

    /// Relays `accepted` to `target`:`port`; the pair lives as long as the
    /// returned pointer, its connections as long as `context`.
    static std::shared_ptr<RelayPair> start(QObject* context, QTcpSocket* accepted,
                                            const QHostAddress& target, quint16 port) {
        auto pair = std::make_shared<RelayPair>();
        pair->client.reset(accepted);
        accepted->setParent(nullptr);
        pair->server = std::make_unique<QTcpSocket>();
        pair->server->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        accepted->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        std::weak_ptr<RelayPair> weak = pair;
        auto relay = [weak](bool fromClient) {
            const std::shared_ptr<RelayPair> p = weak.lock();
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
        QObject::connect(pair->client.get(), &QTcpSocket::readyRead, context,
                         [relay] { relay(true); });
        QObject::connect(pair->server.get(), &QTcpSocket::readyRead, context,
                         [relay] { relay(false); });
        QObject::connect(pair->server.get(), &QTcpSocket::connected, context,
                         [relay] { relay(true); });
        auto closeBoth = [weak] {
            const std::shared_ptr<RelayPair> p = weak.lock();
            if (!p || p->stalled)
                return; // a stalled connection never says anything
            p->client->disconnectFromHost();
            p->server->disconnectFromHost();
        };
        QObject::connect(pair->client.get(), &QTcpSocket::disconnected, context, closeBoth);
        QObject::connect(pair->server.get(), &QTcpSocket::disconnected, context, closeBoth);
        pair->server->connectToHost(target, port);
        return pair;
    }
};

} // namespace pelmora::test
