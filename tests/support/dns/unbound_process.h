#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace pelmora::test {

/// Debian's unbound as a real DNS-over-HTTPS server (HTTP/2 only) on
/// loopback, answering a local zone and nothing else: it never asks any
/// other server. Stopped at destruction.
class UnboundProcess {
public:
    struct Config {
        QString certPem;
        QString certKey;
        quint16 httpsPort = 8443;
        quint16 plainPort = 5300;
        /// "name. TTL IN A address" lines.
        QStringList localData;
        int tcpSlots = 10;
    };

    explicit UnboundProcess(const Config& config);
    ~UnboundProcess();

    /// Starts unbound and waits until its DoH port accepts connections.
    bool start();
    QString dohUrl(const QString& host = QStringLiteral("resolver.pelmora.test")) const;

private:
    Config m_config;
    QTemporaryDir m_dir;
    QProcess m_process;
};

} // namespace pelmora::test
