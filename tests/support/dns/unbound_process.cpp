/*
 * Runs unbound as a local DoH test server. start() writes a configuration file into the object's
 * temporary directory from the Config given at construction, launches unbound in the foreground on
 * it, and polls the HTTPS port until it accepts a TCP connection. The destructor stops the process
 * if it is still running. dohUrl() builds the address from the configured port and does not check
 * that the server is up.
 */
#include "tests/support/dns/unbound_process.h"

#include <QFile>
#include <QTcpSocket>
#include <QtTest>

namespace pelmora::test {

UnboundProcess::UnboundProcess(const Config& config)
    : m_config(config) {}

// Asks unbound to terminate and waits up to 5 s, then kills it; the last wait lets the killed
// process end before the QProcess is destroyed.
UnboundProcess::~UnboundProcess() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }
}

bool UnboundProcess::start() {
    QStringList lines{
        QStringLiteral("server:"),
        QStringLiteral("  interface: 127.0.0.1@%1").arg(m_config.httpsPort),
        QStringLiteral("  interface: 127.0.0.1@%1").arg(m_config.plainPort),
        QStringLiteral("  https-port: %1").arg(m_config.httpsPort),
        QStringLiteral("  port: %1").arg(m_config.plainPort),
        QStringLiteral("  http-endpoint: \"/dns-query\""),
        QStringLiteral("  tls-service-key: \"%1\"").arg(m_config.certKey),
        QStringLiteral("  tls-service-pem: \"%1\"").arg(m_config.certPem),
        QStringLiteral("  do-daemonize: no"),
        QStringLiteral("  username: \"\""),
        QStringLiteral("  chroot: \"\""),
        QStringLiteral("  directory: \"%1\"").arg(m_dir.path()),
        QStringLiteral("  pidfile: \"\""),
        QStringLiteral("  use-syslog: no"),
        QStringLiteral("  logfile: \"\""),
        QStringLiteral("  verbosity: 0"),
        QStringLiteral("  do-ip6: no"),
        QStringLiteral("  access-control: 127.0.0.0/8 allow"),
        QStringLiteral("  incoming-num-tcp: %1").arg(m_config.tcpSlots),
        QStringLiteral("  num-threads: 1"),
        QStringLiteral("  module-config: \"iterator\""),
        // Only the local zone is answered; everything else is NXDOMAIN
        // without asking anyone.
        QStringLiteral("  local-zone: \".\" static"),
        QStringLiteral("  local-zone: \"pelmora.test.\" static"),
    };
    for (const QString& data : m_config.localData)
        lines << QStringLiteral("  local-data: \"%1\"").arg(data);
    const QString conf = m_dir.filePath(QStringLiteral("unbound.conf"));
    QFile f(conf);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    f.close();

    // Unbound's output goes straight to the test's own channels instead of sitting unread in
    // buffers.
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(QStringLiteral("unbound"), {QStringLiteral("-d"), QStringLiteral("-c"), conf});
    if (!m_process.waitForStarted(5000))
        return false;
    // Makes up to 100 tries, each a 100 ms connect plus a 50 ms wait, so about 15 s at most; it
    // gives up early once unbound has exited.
    for (int i = 0; i < 100; ++i) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_config.httpsPort);
        if (probe.waitForConnected(100))
            return true;
        if (m_process.state() == QProcess::NotRunning)
            return false;
        QTest::qWait(50);
    }
    return false;
}

QString UnboundProcess::dohUrl(const QString& host) const {
    return QStringLiteral("https://%1:%2/dns-query").arg(host).arg(m_config.httpsPort);
}

} // namespace pelmora::test
