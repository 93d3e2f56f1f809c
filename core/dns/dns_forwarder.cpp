#include "core/dns/dns_forwarder.h"

#include "core/async/detach.h"
#include "core/async/with_timeout.h"
#include "core/dns/curl_http_client.h"
#include "core/dns/dns_probe.h"
#include "platform/name_lookup/name_lookup.h"

#include <QCoro/QCoroSignal>
#include <QLoggingCategory>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QUdpSocket>
#include <cerrno>
#include <chrono>

Q_LOGGING_CATEGORY(lcForwarder, "pelmora.forwarder")

namespace pelmora {
namespace {

constexpr quint16 kWarmUpId = 0x5A7C;
constexpr quint16 kSelfTestId = 0x7A5C;
constexpr int kDnsHeaderSize = 12;

/// The headers of every DoH request, made once: the client keeps one
/// header list per distinct set, and a shared list compares equal at once.
const CurlHttpClient::Headers& dohHeaders() {
    static const CurlHttpClient::Headers headers{
        {QByteArrayLiteral("content-type"), QByteArrayLiteral("application/dns-message")},
        {QByteArrayLiteral("accept"), QByteArrayLiteral("application/dns-message")}};
    return headers;
}

/// "bind {address}:{port} failed: {message}", with " ({code})" when the
/// system gave an error code.
QString bindFailure(const QString& address, quint16 port, const QString& message, int code) {
    QString text = QStringLiteral("bind %1:%2 failed: %3").arg(address).arg(port).arg(message);
    if (code != 0)
        text += QStringLiteral(" (%1)").arg(code);
    return text;
}

} // namespace

DnsForwarder::DnsForwarder(Config config, NameLookup& nameLookup, QObject* parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_nameLookup(nameLookup) {}

DnsForwarder::~DnsForwarder() {
    // Exchanges that the force-close below resumes find their ticket void.
    m_guard.close();
    stop();
}

std::unique_ptr<CurlHttpClient> DnsForwarder::makeClient() const {
    CurlHttpClient::Options options;
    options.connectTimeout = m_config.timings.dohConnect;
    options.idleLifetime = m_config.timings.idleConnection;
    options.maxConnectionsPerHost = 8;
    options.waitLimit = m_config.timings.dohWait;
    options.extraCaPath = m_config.extraCaPath;
    if (!m_config.bootstrap.isEmpty()) {
        const BootstrapAddress& pinned = m_config.bootstrap.at(m_bootstrapIndex);
        options.pinnedHost = dohHost();
        options.pinnedAddress = pinned.address.toString();
    }
    return std::make_unique<CurlHttpClient>(options);
}

QCoro::Task<bool> DnsForwarder::start() {
    m_bindError.reset();
    m_boundAddress.reset();
    m_client = makeClient();
    QStringList failures;
    for (const QString& candidate : m_config.candidates) {
        const std::optional<QString> failure = bindCandidate(candidate);
        if (!failure) {
            m_boundAddress = candidate;
            if (m_config.listenIPv6)
                bindIPv6();
            co_return true;
        }
        qCWarning(lcForwarder, "forwarder: %s", qUtf8Printable(*failure));
        failures << *failure;
    }
    m_bindError = failures.join(QStringLiteral("; "));
    stop();
    co_return false;
}

std::optional<QString> DnsForwarder::bindCandidate(const QString& candidate) {
    const quint16 port = m_config.port;
    const QHostAddress address(candidate);
    if (address.protocol() != QAbstractSocket::IPv4Protocol)
        return bindFailure(candidate, port, QStringLiteral("not an IPv4 address"), 0);

    auto fail = [&](const QString& message, int code) {
        closeSockets();
        return bindFailure(candidate, port, message, code);
    };
    m_udp4 = new QUdpSocket(this);
    errno = 0;
    // No address sharing: a port someone else holds must fail, not be shared.
    if (!m_udp4->bind(address, port, QAbstractSocket::DontShareAddress))
        return fail(m_udp4->errorString(), errno);
    connect(m_udp4, &QUdpSocket::readyRead, this, [this] { onUdpReadable(m_udp4); });

    m_tcp4 = new QTcpServer(this);
    errno = 0;
    if (!m_tcp4->listen(address, port))
        return fail(m_tcp4->errorString(), errno);
    connect(m_tcp4, &QTcpServer::newConnection, this, [this] { onTcpConnection(m_tcp4); });
    return std::nullopt;
}

void DnsForwarder::bindIPv6() {
    const QHostAddress any6(QHostAddress::LocalHostIPv6);
    m_udp6 = new QUdpSocket(this);
    QString error;
    if (!m_udp6->bind(any6, m_config.port, QAbstractSocket::DontShareAddress)) {
        error = m_udp6->errorString();
    } else {
        m_tcp6 = new QTcpServer(this);
        if (!m_tcp6->listen(any6, m_config.port))
            error = m_tcp6->errorString();
    }
    if (!error.isEmpty()) {
        qCWarning(lcForwarder, "forwarder: no IPv6 listener — %s", qUtf8Printable(error));
        delete m_udp6;
        delete m_tcp6;
        m_udp6 = nullptr;
        m_tcp6 = nullptr;
        return;
    }
    connect(m_udp6, &QUdpSocket::readyRead, this, [this] { onUdpReadable(m_udp6); });
    connect(m_tcp6, &QTcpServer::newConnection, this, [this] { onTcpConnection(m_tcp6); });
}

void DnsForwarder::closeSockets() {
    for (QUdpSocket** s : {&m_udp4, &m_udp6}) {
        if (*s) {
            (*s)->close();
            (*s)->deleteLater();
            *s = nullptr;
        }
    }
    for (QTcpServer** s : {&m_tcp4, &m_tcp6}) {
        if (*s) {
            (*s)->close();
            (*s)->deleteLater();
            *s = nullptr;
        }
    }
}

void DnsForwarder::stop() {
    closeSockets();
    m_client.reset(); // force-close: requests in flight fail now
    m_boundAddress.reset();
}

void DnsForwarder::interrupt() {
    m_interrupted = true;
    stop();
    Q_EMIT interrupted();
}

void DnsForwarder::onUdpReadable(QUdpSocket* socket) {
    while (socket && socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        if (!datagram.isValid())
            break;
        detach(answerDatagram(socket, datagram.data(), datagram.senderAddress(),
                              quint16(datagram.senderPort())));
    }
}

QCoro::Task<void> DnsForwarder::answerDatagram(QPointer<QUdpSocket> socket, QByteArray query,
                                               QHostAddress peer, quint16 peerPort) {
    const Guard::Ticket alive = m_guard.ticket();
    const std::optional<QByteArray> reply = co_await resolve(query);
    if (!alive)
        co_return;
    if (!reply) {
        ++m_failed;
        co_return;
    }
    ++m_answered;
    // The reply goes back whole, whatever its size: the resolver decided it.
    if (socket)
        socket->writeDatagram(*reply, peer, peerPort);
}

QCoro::Task<std::optional<QByteArray>> DnsForwarder::resolve(QByteArray query, bool allowStepOver) {
    if (!m_client)
        co_return std::nullopt;
    const Guard::Ticket alive = m_guard.ticket();
    const CurlHttpClient::Headers& headers = dohHeaders();
    const HttpResult result = co_await m_client->post(m_config.resolverUrl, headers, query);
    if (!alive)
        co_return std::nullopt;

    switch (result.outcome) {
    case HttpResult::Outcome::completed:
        if (result.status == 200) {
            m_lastError.reset();
            co_return result.body;
        }
        m_lastError = QStringLiteral("resolver answered HTTP %1").arg(result.status);
        qCWarning(lcForwarder, "forwarder: %s", qUtf8Printable(*m_lastError));
        co_return std::nullopt;
    case HttpResult::Outcome::timedOut:
        m_lastError =
            QStringLiteral("resolver did not answer within %1s")
                .arg(std::chrono::duration_cast<std::chrono::seconds>(m_config.timings.dohWait)
                         .count());
        co_return std::nullopt;
    case HttpResult::Outcome::failed:
        break;
    }

    const QString firstError = result.error;
    m_lastError = firstError;
    qCWarning(lcForwarder, "forwarder: query failed — %s", qUtf8Printable(firstError));
    if (!allowStepOver || !stepOverBootstrap())
        co_return std::nullopt;
    const std::optional<QByteArray> second = co_await resolve(query, false);
    if (!alive)
        co_return std::nullopt;
    if (!second && m_lastError)
        m_lastError = QStringLiteral("%1; then %2").arg(firstError, *m_lastError);
    co_return second;
}

bool DnsForwarder::stepOverBootstrap() {
    const int count = int(m_config.bootstrap.size());
    if (count < 2 || !m_client)
        return false;
    const int next = (m_bootstrapIndex + 1) % count;
    if (next == 0)
        return false;
    qCWarning(lcForwarder, "forwarder: %s did not answer, trying %s",
              qUtf8Printable(m_config.bootstrap.at(m_bootstrapIndex).address.toString()),
              qUtf8Printable(m_config.bootstrap.at(next).address.toString()));
    m_bootstrapIndex = next;
    std::unique_ptr<CurlHttpClient> old = std::exchange(m_client, makeClient());
    // Requests still in flight on the old address may finish there.
    old.release()->closeWhenIdle();
    return true;
}

QCoro::Task<bool> DnsForwarder::warmUp() {
    // What is awaited is built as a local first: temporaries inside a
    // co_await expression are mishandled by GCC 12.
    auto probe = [](DnsForwarder* self) -> QCoro::Task<bool> {
        QByteArray query = dnsProbeQuery(kWarmUpId, self->dohHost());
        const auto reply = co_await self->resolve(std::move(query));
        co_return reply && reply->size() >= kDnsHeaderSize;
    };
    QCoro::Task<std::optional<bool>> bounded =
        withTimeout(probe(this), m_config.timings.warmUpLimit);
    const std::optional<bool> ok = co_await std::move(bounded);
    co_return ok.value_or(false);
}

QCoro::Task<bool> DnsForwarder::selfTest() {
    if (!m_boundAddress || m_interrupted)
        co_return false;
    const QHostAddress target(*m_boundAddress);
    QUdpSocket socket;
    if (!socket.bind(QHostAddress(QHostAddress::LocalHost), 0)) {
        qCWarning(lcForwarder, "forwarder: self-test could not send — %s",
                  qUtf8Printable(socket.errorString()));
        co_return false;
    }
    const QByteArray probe = dnsProbeQuery(kSelfTestId, dohHost());
    if (socket.writeDatagram(probe, target, m_config.port) != probe.size()) {
        qCWarning(lcForwarder, "forwarder: self-test could not send — %s",
                  qUtf8Printable(socket.errorString()));
        co_return false;
    }
    if (!socket.hasPendingDatagrams()) {
        // Woken by the reply or by interrupt(), whichever comes first.
        const Guard::Ticket alive = m_guard.ticket();
        connect(&socket, &QUdpSocket::readyRead, this, &DnsForwarder::selfTestWoken);
        connect(this, &DnsForwarder::interrupted, this, &DnsForwarder::selfTestWoken);
        const auto woken =
            co_await qCoro(this, &DnsForwarder::selfTestWoken, m_config.timings.selfTestWait);
        if (!alive)
            co_return false;
        disconnect(this, &DnsForwarder::interrupted, this, &DnsForwarder::selfTestWoken);
        if (!woken.has_value() || !socket.hasPendingDatagrams())
            co_return false;
    }
    const QByteArray reply = socket.receiveDatagram().data();
    co_return reply.size() >= kDnsHeaderSize&& quint8(reply[0]) == (kSelfTestId >> 8) &&
        quint8(reply[1]) == (kSelfTestId & 0xff);
}

QCoro::Task<bool> DnsForwarder::systemLookupReachesUs() {
    const Guard::Ticket alive = m_guard.ticket();
    const qint64 before = m_answered + m_failed;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const quint64 micros =
        quint64(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
    const QString name = QStringLiteral("probe-%1.%2").arg(toBase36(micros), dohHost());
    co_await m_nameLookup.lookup(name, m_config.timings.systemLookup);
    co_return alive&& m_answered + m_failed > before;
}

} // namespace pelmora
