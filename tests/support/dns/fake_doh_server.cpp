#include "tests/support/dns/fake_doh_server.h"

#include <QTcpSocket>
#include <memory>

namespace pelmora::test {

FakeDohServer::FakeDohServer(QHostAddress address, quint16 port) {
    if (!m_server.listen(address, port))
        qFatal("fake DoH server cannot listen: %s", qUtf8Printable(m_server.errorString()));
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = m_server.nextPendingConnection())
            serve(s);
    });
}

QString FakeDohServer::url(const QString& host) const {
    return QStringLiteral("http://%1:%2/dns-query").arg(host).arg(port());
}

void FakeDohServer::serve(QTcpSocket* socket) {
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->readAll());
        for (;;) {
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            qsizetype length = 0;
            QByteArray contentType;
            for (const QByteArray& raw : lines) {
                const QByteArray line = raw.trimmed();
                const qsizetype colon = line.indexOf(':');
                if (colon < 0)
                    continue;
                const QByteArray name = line.left(colon).trimmed().toLower();
                const QByteArray value = line.mid(colon + 1).trimmed();
                if (name == "content-length")
                    length = value.toLongLong();
                else if (name == "content-type")
                    contentType = value;
            }
            if (buffer->size() < end + 4 + length)
                return;
            const QByteArray query = buffer->mid(end + 4, length);
            buffer->remove(0, end + 4 + length);
            ++m_requests;
            m_queries << query;
            m_contentTypes << contentType;
            const Reply reply = m_script(query);
            switch (reply.kind) {
            case Reply::Kind::silent:
                break;
            case Reply::Kind::close:
                socket->abort();
                return;
            case Reply::Kind::respond:
                socket->write("HTTP/1.1 " + QByteArray::number(reply.status) +
                              " Scripted\r\nContent-Type: " + reply.contentType +
                              "\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
                              "\r\n\r\n" + reply.body);
                break;
            }
        }
    });
}

} // namespace pelmora::test
