// The relay that plays a silently dead connection: it carries bytes both
// ways, and after a stall the connections open then carry nothing and are
// neither reset nor closed, while new connections work.
#include "tests/support/dns/stalling_relay.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace pelmora::test;

namespace {

/// Echoes every byte back on the connection it came from.
class EchoServer : public QTcpServer {
public:
    EchoServer() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, s, [s] { s->write(s->readAll()); });
        });
        listen(QHostAddress::LocalHost, 0);
    }
};

/// A client of the relay that collects what comes back; the relay runs on
/// the same event loop, so nothing here blocks.
struct Client {
    QTcpSocket socket;
    QByteArray received;
    Client(quint16 port) {
        QObject::connect(&socket, &QTcpSocket::readyRead, &socket,
                         [this] { received += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, port);
    }
};

} // namespace

class TstStallingRelay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stalledConnectionsGoSilentNewOnesWork() {
        EchoServer echo;
        QVERIFY(echo.isListening());
        StallingRelay relay(QHostAddress::LocalHost, 0, QHostAddress::LocalHost, echo.serverPort());
        QVERIFY(relay.isListening());

        Client old(relay.port());
        old.socket.write("before the stall");
        QTRY_COMPARE(old.received, QByteArray("before the stall"));

        relay.stallExisting();
        old.socket.write("after the stall");
        QTest::qWait(500);
        QCOMPARE(old.received, QByteArray("before the stall"));
        QCOMPARE(old.socket.state(), QAbstractSocket::ConnectedState); // no reset, no close

        Client fresh(relay.port());
        fresh.socket.write("a new connection");
        QTRY_COMPARE(fresh.received, QByteArray("a new connection"));
        QCOMPARE(relay.connectionsAccepted(), 2);
    }
};

QTEST_GUILESS_MAIN(TstStallingRelay)
#include "tst_stalling_relay.moc"
