#pragma once

#include "core/async/guard.h"
#include "core/dns/bootstrap_address.h"
#include "core/dns/dns_message.h"
#include "core/dns/http_transfer.h"
#include "core/dns/log_throttle.h"
#include "core/dns/resolver_check.h"

#include <QCoro/QCoroTask>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <map>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;
class QTimer;
class QUdpSocket;

namespace pelmora {

class Http2Client;
class HttpCancel;
class NameLookup;

/// The local DNS server of a connection: listens on a loopback address
/// (UDP and TCP, and ::1 where possible) and answers every query by posting
/// its bytes unchanged to the personal resolver over DNS-over-HTTPS, then
/// returning the resolver's reply bytes unchanged. It never caches or
/// rewrites a DNS message, and never invents an answer: a query the
/// resolver does not answer gets no reply, and the client retries.
///
/// It reads a message's header and first question, no more, for two
/// guarantees: a message that cannot be a query is dropped here and costs
/// no request (counted in `dropped`), and only a DNS reply to the very query
/// asked reaches a client (HTTP 200, `application/dns-message`, at least a
/// header, the query's id and question); anything else is a failed query.
///
/// At most `Timings::maxInFlight` queries are in flight; a query beyond
/// that gives up the oldest one (its client retries), so a resolver that
/// hangs cannot hold the capacity and a fresh query goes out at once.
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
        int maxInFlight = 512;                    ///< client queries awaiting the resolver
        /// A query still unanswered this long on a connection that has said
        /// nothing for as long judges that connection dead.
        std::chrono::milliseconds quietConnection{1000};
        /// Each network server's reply through the plain pass.
        std::chrono::milliseconds plainWait{2000};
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
    /// Only the probes end now, failed; the listeners keep answering (the
    /// system may already be asking them).
    void abandonProbes();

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
    /// Messages that could not be queries, dropped without a request.
    qint64 dropped() const { return m_dropped; }
    /// Leaves every connection to the resolver now (the network changed
    /// under them): new queries go out on fresh ones, and each query still
    /// waiting is sent again there, once.
    void dropConnections();
    /// How many times the connections were left (judged dead or dropped).
    int connectionMoves() const { return m_connectionMoves; }

    /// Client queries awaiting the resolver now, and the most there ever were.
    int inFlight() const { return int(m_inFlight.size()); }
    int peakInFlight() const { return m_peakInFlight; }
    std::optional<QString> boundAddress() const { return m_boundAddress; }
    std::optional<QString> bindError() const { return m_bindError; }
    std::optional<QString> lastError() const { return m_lastError; }
    bool hasIPv6() const { return m_udp6 != nullptr; }
    int bootstrapIndex() const { return m_bootstrapIndex; }

    /// The resolver's host name.
    QString dohHost() const { return m_config.resolverUrl.host(); }

    /// Opens the plain pass until `until`: every client query then goes,
    /// unencrypted, to the network's own DNS `servers` (port 53, UDP, the
    /// forwarder's own address left out) instead of the resolver, so that
    /// a captive portal's sign-in page can be found. It closes by itself at
    /// `until`, checked at every query. Answers through it are counted
    /// apart (`plainAnswered`), never as the resolver's.
    void openPlainPass(QList<QHostAddress> servers, std::chrono::steady_clock::time_point until);
    /// Every query goes to the resolver again from now on.
    void closePlainPass();
    bool plainPassOpen() const;
    qint64 plainAnswered() const { return m_plainAnswered; }
    /// Where a check of the resolver's reachability goes: the address in
    /// use, the URL's port and host, and the TLS trust of the DoH client.
    ResolverCheckTarget checkTarget() const;

    /// Resolves one query over DoH; none when no reply could be obtained.
    QCoro::Task<std::optional<QByteArray>> resolve(QByteArray query, bool allowStepOver = true);

Q_SIGNALS:
    /// interrupt() was called.
    void interrupted();
    /// The self-test's socket has a reply, or the forwarder was interrupted.
    void selfTestWoken();

private:
    /// A client query awaiting the resolver.
    struct Pending {
        std::shared_ptr<HttpCancel> cancel;  ///< of its current request
        const Http2Client* client = nullptr; ///< the client it went out on
        std::chrono::steady_clock::time_point sentAt;
        bool moving = false; ///< cancelled to be sent again on a fresh connection
        bool resent = false; ///< sent again once already
    };

    /// Moves new queries to a fresh client; queries waiting on the old one
    /// (only those waiting at least `quietConnection`, unless `all`) are
    /// sent again there, once.
    void moveToFreshConnection(bool all, const char* why);
    /// Judges the current client's connections dead when they stay quiet
    /// while a query waits.
    void checkForQuietConnection();

    /// What the log says at most once per few seconds, each kind on its own.
    enum class LogKind { notAQuery, httpStatus, transport, notDnsContent, notTheAnswer, gaveUp };

    std::optional<QString> bindCandidate(const QString& candidate);
    void bindIPv6();
    void closeSockets();
    std::unique_ptr<Http2Client> makeClient() const;
    /// Puts a fresh client in place and retires the current one; gives the
    /// retired one, for comparison only (it deletes itself once idle).
    const Http2Client* replaceClient();
    bool stepOverBootstrap();
    void warn(LogKind kind, const QString& text);

    /// The resolver's completed HTTP 200 reply; none on any other outcome.
    QCoro::Task<std::optional<HttpResult>> exchange(QByteArray query, bool allowStepOver,
                                                    std::shared_ptr<Pending> pending);
    /// A client's query through the in-flight limit; the reply only when it
    /// answers that query.
    /// `question` is the query's own, as admitQuery read it.
    QCoro::Task<std::optional<QByteArray>> relay(QByteArray query, DnsQuestion question);
    /// The same through the plain pass: the first of its servers to give
    /// the answer to this query within `Timings::plainWait`.
    QCoro::Task<std::optional<QByteArray>> plainRelay(QByteArray query, DnsQuestion question);
    /// Counts a client query's ending.
    void count(bool answered, bool plain);

    /// The query's first question; none (and counted, and logged) for a
    /// message that cannot be a query.
    std::optional<DnsQuestion> admitQuery(const QByteArray& message);
    void giveUpOldest();

    void onUdpReadable(QUdpSocket* socket);
    QCoro::Task<void> answerDatagram(QPointer<QUdpSocket> socket, QByteArray query,
                                     DnsQuestion question, QHostAddress peer, quint16 peerPort);
    void onTcpConnection(QTcpServer* server);
    QCoro::Task<void> answerTcp(QPointer<QTcpSocket> socket, QByteArray query,
                                DnsQuestion question);

    Config m_config;
    NameLookup& m_nameLookup;
    std::unique_ptr<Http2Client> m_client;
    QUdpSocket* m_udp4 = nullptr;
    QUdpSocket* m_udp6 = nullptr;
    QTcpServer* m_tcp4 = nullptr;
    QTcpServer* m_tcp6 = nullptr;
    int m_bootstrapIndex = 0;
    qint64 m_answered = 0;
    qint64 m_failed = 0;
    qint64 m_dropped = 0;
    qint64 m_plainAnswered = 0;
    qint64 m_plainFailed = 0;
    /// While the plain pass is open: the servers and when it closes.
    struct PlainPass {
        QList<QHostAddress> servers;
        std::chrono::steady_clock::time_point until;
    };
    std::optional<PlainPass> m_plainPass;
    /// Queries in flight by arrival: the first is the oldest.
    std::map<quint64, std::shared_ptr<Pending>> m_inFlight;
    /// Runs while queries are in flight: checkForQuietConnection.
    QTimer* m_quietCheck = nullptr;
    int m_connectionMoves = 0;
    quint64 m_arrivals = 0;
    int m_peakInFlight = 0;
    /// Set once a burst ran deep; the heap is trimmed when it has drained.
    bool m_trimWhenDrained = false;
    LogThrottle m_logThrottle{std::chrono::seconds(5)};
    std::optional<QString> m_boundAddress;
    std::optional<QString> m_bindError;
    std::optional<QString> m_lastError;
    bool m_interrupted = false;
    Guard m_guard;
};

} // namespace pelmora
