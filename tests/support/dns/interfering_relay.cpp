/*
 * The listener hands each raw descriptor to onIncoming, which acts on the current mode. In
 * impostor mode it wraps the descriptor in a TLS server socket using the impostor's certificate.
 * In reset mode it aborts at the client's first bytes. Otherwise it pairs the descriptor with a
 * new connection to the target through RelayPair. Only these relayed pairs are kept in m_pairs,
 * and any switch away from pass aborts and drops them.
 */
#include "tests/support/dns/interfering_relay.h"

#include "tests/support/dns/relay_pair.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpSocket>

namespace pelmora::test {

InterferingRelay::InterferingRelay(const QHostAddress& listen, quint16 port,
                                   const QHostAddress& target, quint16 targetPort, QObject* parent)
    : QObject(parent)
    , m_target(target)
    , m_targetPort(targetPort) {
    // Set before listen, so the listener's override always has a callback to call.
    m_server.incoming = [this](qintptr descriptor) { onIncoming(descriptor); };
    m_server.listen(listen, port);
}

InterferingRelay::~InterferingRelay() {
    m_server.close();
    m_pairs.clear();
}

void InterferingRelay::setMode(Mode mode) {
    m_mode = mode;
    if (mode == Mode::pass)
        return;
    // Aborting rather than disconnecting ends the open connections at once, without waiting for a
    // graceful close.
    for (const auto& pair : std::as_const(m_pairs)) {
        pair->client->abort();
        if (pair->server)
            pair->server->abort();
    }
    m_pairs.clear();
}

void InterferingRelay::setImpostor(const QString& certificatePath, const QString& keyPath) {
    m_certificatePath = certificatePath;
    m_keyPath = keyPath;
}

void InterferingRelay::onIncoming(qintptr descriptor) {
    ++m_accepted;
    if (m_mode == Mode::impostor) {
        // Owned by the relay and deleted after the client disconnects; it never enters m_pairs, so
        // setMode leaves it alone.
        auto* tls = new QSslSocket(this);
        QFile certificate(m_certificatePath);
        QFile key(m_keyPath);
        // An unreadable file only causes a warning; the handshake still goes ahead with whatever
        // was read.
        if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
            qWarning("relay: the impostor's certificate or key cannot be read");
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(QSslCertificate(certificate.readAll()));
        // The key is parsed as an elliptic-curve key, so the impostor's key file must hold one.
        configuration.setPrivateKey(QSslKey(key.readAll(), QSsl::Ec));
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        tls->setSslConfiguration(configuration);
        tls->setSocketDescriptor(descriptor);
        connect(tls, &QSslSocket::disconnected, tls, &QObject::deleteLater);
        tls->startServerEncryption();
        return;
    }
    // No parent: the reset handler deletes it itself, and RelayPair::start takes ownership in pass
    // mode.
    auto* accepted = new QTcpSocket();
    accepted->setSocketDescriptor(descriptor);
    if (m_mode == Mode::reset) {
        // Closing with the ClientHello unread makes the kernel send a
        // reset, as a middlebox that cuts the handshake does.
        connect(accepted, &QTcpSocket::readyRead, accepted, [accepted] {
            accepted->abort();
            accepted->deleteLater();
        });
        return;
    }
    m_pairs.append(RelayPair::start(this, accepted, m_target, m_targetPort));
}

} // namespace pelmora::test
