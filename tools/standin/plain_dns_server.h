#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QUdpSocket>

namespace pelmora::standin {

class DnsService;
class RequestJournal;

/// Plain DNS on one address and port, UDP and TCP (two-byte length prefix,
/// RFC 7766, any number of queries per connection): the resolver a machine
/// uses before its DNS is switched. It answers the same zone as the DoH
/// endpoint and records each query with "via" set to "udp" or "tcp".
class PlainDnsServer : public QObject {
    Q_OBJECT
public:
    PlainDnsServer(DnsService* dns, RequestJournal* journal, QObject* parent = nullptr);

    /// Binds UDP, then TCP on the same port (the port UDP got, when `port` is
    /// 0). On failure nothing stays bound and `error` says why.
    bool listen(const QHostAddress& address, quint16 port, QString* error);
    quint16 port() const { return m_udp.localPort(); }

    static constexpr int kIdleTimeoutMs = 30000;

private:
    void readDatagrams();
    void acceptConnections();
    void serveConnection(QTcpSocket* socket);

    DnsService* m_dns;
    RequestJournal* m_journal;
    QUdpSocket m_udp;
    QTcpServer m_tcp;
};

} // namespace pelmora::standin
