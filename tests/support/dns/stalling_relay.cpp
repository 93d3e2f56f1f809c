/*
 * Each accepted connection is relayed to the target through a RelayPair. stallExisting turns the
 * pairs accepted so far into silent sinks, while later connections still relay normally.
 */
#include "tests/support/dns/stalling_relay.h"

#include "tests/support/dns/relay_pair.h"

#include <QTcpSocket>

namespace pelmora::test {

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
    // Only sets the flag; both sockets stay open, so the client sees neither data nor a close.
    for (const auto& pair : std::as_const(m_pairs))
        pair->stalled = true;
}

void StallingRelay::onNewConnection() {
    while (QTcpSocket* accepted = m_server.nextPendingConnection()) {
        ++m_accepted;
        m_pairs.append(RelayPair::start(this, accepted, m_target, m_targetPort));
    }
}

} // namespace pelmora::test
