#pragma once

#include "core/async/guard.h"
#include "core/dns/bootstrap_address.h"

#include <QCoro/QCoroTask>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;
class QUdpSocket;

namespace pelmora {

class CurlHttpClient;
class NameLookup;

/// The local DNS server of a connection: listens on a loopback address
/// (UDP and TCP, and ::1 where possible) and answers every query by posting
/// its bytes unchanged to the personal resolver over DNS-over-HTTPS, then
/// returning the resolver's reply bytes unchanged. It never parses, caches,
/// filters or rewrites a DNS message, and never invents an answer: a query
/// the resolver does not answer gets no reply, and the client retries.
///
/// Built for one connection attempt and thrown away after stop(); counters
/// are never reset.
class DnsForwarder : public QObject {
    Q_OBJECT
public:
    /// The limits of the exchanges. Defaults are the product's; tests may
    /// shorten them.
    struct Timings {
        std::chrono::milliseconds dohWait{6000};      ///< each of open, headers, body
        std::chrono::milliseconds dohConnect{4000};   ///< TCP + TLS connection set-up
        std::chrono::seconds idleConnection{120};     ///< idle connections kept this long
        std::chrono::milliseconds warmUpLimit{12000}; ///< the whole warm-up
        std::chrono::milliseconds selfTestWait{9000}; ///< the self-test's reply
        std::chrono::milliseconds systemLookup{5000}; ///< the system lookup probe
        std::chrono::milliseconds tcpIdle{10000}; ///< a TCP client that never completes its query
    };

    struct Config {
        QUrl resolverUrl;
        QList<BootstrapAddress> bootstrap; ///< IPv4 first
        QStringList candidates{QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2"),
                               QStringLiteral("127.0.0.53")};
        quint16 port = 53;
        /// Whether to also listen on ::1.
        bool listenIPv6 = true;
        std::optional<QString> extraCaPath;
        Timings timings;
    };

    DnsForwarder(Config config, NameLookup& nameLookup, QObject* parent = nullptr);
    ~DnsForwarder() override;

    /// Binds the first free candidate (UDP then TCP), then ::1. False when no
    /// candidate could be bound; bindError() says why.
    QCoro::Task<bool> start();
    /// Closes the listeners and force-closes the DoH client (requests in
    /// flight fail). Accepted TCP connections finish their one query.
    void stop();
    /// stop(), and a warm-up or self-test that is waiting ends now, failed:
    /// a sequence that is being cancelled does not sit out their limits.
    void interrupt();

    /// One probe query straight to the resolver; true on a reply of at least
    /// a DNS header. The counters do not move.
    QCoro::Task<bool> warmUp();
    /// One probe query through our own UDP listener.
    QCoro::Task<bool> selfTest();
    /// An operating-system lookup of a unique name below the resolver host;
    /// true when it made the counters move (the system asks us).
    QCoro::Task<bool> systemLookupReachesUs();

    qint64 answered() const { return m_answered; }
    qint64 failed() const { return m_failed; }
    std::optional<QString> boundAddress() const { return m_boundAddress; }
    std::optional<QString> bindError() const { return m_bindError; }
    std::optional<QString> lastError() const { return m_lastError; }
    bool hasIPv6() const { return m_udp6 != nullptr; }
    int bootstrapIndex() const { return m_bootstrapIndex; }

    /// The resolver's host name.
    QString dohHost() const { return m_config.resolverUrl.host(); }

    /// Resolves one query over DoH; none when no reply could be obtained.
    QCoro::Task<std::optional<QByteArray>> resolve(QByteArray query, bool allowStepOver = true);

Q_SIGNALS:
    /// interrupt() was called.
    void interrupted();
    /// The self-test's socket has a reply, or the forwarder was interrupted.
    void selfTestWoken();

private:
    std::optional<QString> bindCandidate(const QString& candidate);
    void bindIPv6();
    void closeSockets();
    std::unique_ptr<CurlHttpClient> makeClient() const;
    bool stepOverBootstrap();

    void onUdpReadable(QUdpSocket* socket);
    QCoro::Task<void> answerDatagram(QPointer<QUdpSocket> socket, QByteArray query,
                                     QHostAddress peer, quint16 peerPort);
    void onTcpConnection(QTcpServer* server);
    QCoro::Task<void> answerTcp(QPointer<QTcpSocket> socket, QByteArray query);

    Config m_config;
    NameLookup& m_nameLookup;
    std::unique_ptr<CurlHttpClient> m_client;
    QUdpSocket* m_udp4 = nullptr;
    QUdpSocket* m_udp6 = nullptr;
    QTcpServer* m_tcp4 = nullptr;
    QTcpServer* m_tcp6 = nullptr;
    int m_bootstrapIndex = 0;
    qint64 m_answered = 0;
    qint64 m_failed = 0;
    std::optional<QString> m_boundAddress;
    std::optional<QString> m_bindError;
    std::optional<QString> m_lastError;
    bool m_interrupted = false;
    Guard m_guard;
};

} // namespace pelmora
