/*
 * Runs a local DNS server on a loopback address that hands each admitted query, unchanged, to the
 * resolver over DNS-over-HTTPS through an Http2Client and sends back only a reply that answers
 * that query. UDP datagrams flow from onUdpReadable through admitQuery into a detached
 * answerDatagram, then relay, which enforces the in-flight limit, then exchange, which posts and
 * interprets the HTTP outcome. A timer started while queries wait judges a silent connection dead;
 * moveToFreshConnection then swaps the client and resends the affected queries once. The probes
 * warmUp, selfTest and systemLookupReachesUs check the path end to end. Every coroutine takes a
 * Guard ticket and checks it after each await, so nothing touches the forwarder after its
 * destructor has closed the guard.
 */
#include "core/dns/dns_forwarder.h"

#include "core/async/detach.h"
#include "core/async/with_timeout.h"
#include "core/dns/dns_message.h"
#include "core/dns/dns_probe.h"
#include "core/dns/http2_client.h"
#include "core/util/heap.h"
#include "platform/name_lookup/name_lookup.h"

#include <QCoro/QCoroSignal>
#include <QLoggingCategory>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>
#include <cerrno>
#include <chrono>

Q_LOGGING_CATEGORY(lcForwarder, "pelmora.forwarder")

namespace pelmora {
namespace {

// Probe query ids: selfTest recognises its reply by kSelfTestId in the reply's first two bytes,
// high byte first.
constexpr quint16 kWarmUpId = 0x5A7C;
constexpr quint16 kSelfTestId = 0x7A5C;
/// Connections the kernel holds for the TCP listeners before they are
/// accepted: a burst of TCP clients is queued, not refused.
constexpr int kListenBacklog = 1024;
/// A burst that reached this many queries in flight has its freed heap
/// handed back once it has drained.
constexpr int kTrimAfterInFlight = 256;

/// The headers of every DoH request, made once.
const Http2Client::Headers& dohHeaders() {
    // A function-local static is built once, on first use, and every post shares it by reference.
    static const Http2Client::Headers headers{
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

/// Whether `contentType` names a DNS message (parameters, if any, ignored).
bool isDnsMessageType(const QByteArray& contentType) {
    // For example, " Application/DNS-Message ; charset=x" is cut at the ';', trimmed and compared
    // case-insensitively, so it matches. An empty type gives false.
    QByteArrayView media(contentType);
    if (const qsizetype semicolon = media.indexOf(';'); semicolon >= 0)
        media = media.first(semicolon);
    return media.trimmed().compare("application/dns-message", Qt::CaseInsensitive) == 0;
}

// The last case breaks to the shared return after the switch, so a value outside the enum still
// gets a text.
const char* describe(NotAQuery why) {
    switch (why) {
    case NotAQuery::shorterThanHeader:
        return "shorter than a DNS header";
    case NotAQuery::isResponse:
        return "a response, not a query";
    case NotAQuery::noQuestion:
        break;
    }
    return "no readable question";
}

const char* describe(NotTheAnswer why) {
    switch (why) {
    case NotTheAnswer::shorterThanHeader:
        return "shorter than a DNS header";
    case NotTheAnswer::otherId:
        return "another id";
    case NotTheAnswer::otherQuestion:
        break;
    }
    return "another question";
}

} // namespace

// The quiet-check timer is created stopped; relay() starts it when a query goes in flight and
// stops it when none remain. With the default 1000 ms span it ticks every 250 ms. A span under 40
// ms is held at the 10 ms floor.
DnsForwarder::DnsForwarder(Config config, NameLookup& nameLookup, QObject* parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_nameLookup(nameLookup)
    , m_quietCheck(new QTimer(this)) {
    // A quarter of the quiet span: a dead connection is left within about
    // 1.25 times that span.
    m_quietCheck->setInterval(
        std::max(m_config.timings.quietConnection / 4, std::chrono::milliseconds(10)));
    connect(m_quietCheck, &QTimer::timeout, this, &DnsForwarder::checkForQuietConnection);
}

DnsForwarder::~DnsForwarder() {
    // Exchanges that the force-close below resumes find their ticket void.
    m_guard.close();
    // Once stop() has dropped the client, exchange(), relay() and answerDatagram() return on their
    // void tickets without touching members.
    stop();
}

// With a bootstrap list, the new client gets the resolver's host and the address at
// m_bootstrapIndex. With an empty list, neither is set. Only stepOverBootstrap moves the index,
// and always modulo the list size, so at() stays in range and each replacement client keeps the
// same address until then.
std::unique_ptr<Http2Client> DnsForwarder::makeClient() const {
    Http2Client::Options options;
    options.connectTimeout = m_config.timings.dohConnect;
    options.idleLifetime = m_config.timings.idleConnection;
    options.waitLimit = m_config.timings.dohWait;
    options.extraCaPath = m_config.extraCaPath;
    if (!m_config.bootstrap.isEmpty()) {
        const BootstrapAddress& pinned = m_config.bootstrap.at(m_bootstrapIndex);
        options.pinnedHost = dohHost();
        options.pinnedAddress = pinned.address.toString();
    }
    return std::make_unique<Http2Client>(options);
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

    // Closing on any failure means a candidate whose UDP bound but whose TCP listen failed leaves
    // no socket behind, and the next candidate starts from null pointers.
    auto fail = [&](const QString& message, int code) {
        closeSockets();
        return bindFailure(candidate, port, message, code);
    };
    m_udp4 = new QUdpSocket(this);
    // errno is cleared first so that a stale value is not reported. When the system sets nothing,
    // the code stays 0 and bindFailure adds no suffix.
    errno = 0;
    // No address sharing: a port someone else holds must fail, not be shared.
    if (!m_udp4->bind(address, port, QAbstractSocket::DontShareAddress))
        return fail(m_udp4->errorString(), errno);
    connect(m_udp4, &QUdpSocket::readyRead, this, [this] { onUdpReadable(m_udp4); });

    m_tcp4 = new QTcpServer(this);
    m_tcp4->setListenBacklogSize(kListenBacklog);
    errno = 0;
    if (!m_tcp4->listen(address, port))
        return fail(m_tcp4->errorString(), errno);
    connect(m_tcp4, &QTcpServer::newConnection, this, [this] { onTcpConnection(m_tcp4); });
    return std::nullopt;
}

// TCP is tried only after UDP has bound. On any error, both are deleted and nulled, so hasIPv6(),
// which reads m_udp6, stays false after a half-made pair. Signals are connected only once both are
// up.
void DnsForwarder::bindIPv6() {
    const QHostAddress any6(QHostAddress::LocalHostIPv6);
    m_udp6 = new QUdpSocket(this);
    QString error;
    if (!m_udp6->bind(any6, m_config.port, QAbstractSocket::DontShareAddress)) {
        error = m_udp6->errorString();
    } else {
        m_tcp6 = new QTcpServer(this);
        m_tcp6->setListenBacklogSize(kListenBacklog);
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

// The pointers are nulled at once so that later binds and hasIPv6() see no socket, while the
// objects themselves are deleted from the event loop.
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

// Clearing the bound address makes a later selfTest() fail at once. Counters, m_interrupted and
// the bootstrap index are kept.
void DnsForwarder::stop() {
    m_quietCheck->stop();
    closeSockets();
    m_client.reset(); // force-close: requests in flight fail now
    m_boundAddress.reset();
}

// The flag makes any later selfTest() return false at once; the signal wakes one that is already
// waiting.
void DnsForwarder::abandonProbes() {
    m_interrupted = true;
    Q_EMIT interrupted();
}

void DnsForwarder::interrupt() {
    stop();
    abandonProbes();
}

// Each readyRead drains every pending datagram, and an invalid one stops the loop. Each admitted
// query runs detached, so replies may leave in any order.
void DnsForwarder::onUdpReadable(QUdpSocket* socket) {
    while (socket && socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        if (!datagram.isValid())
            break;
        std::optional<DnsQuestion> question = admitQuery(datagram.data());
        if (!question)
            continue;
        detach(answerDatagram(socket, datagram.data(), std::move(*question),
                              datagram.senderAddress(), quint16(datagram.senderPort())));
    }
}

// The plain-pass choice is made once, on arrival. QPointer makes the reply quietly skipped when
// closeSockets() has deleted the socket meanwhile. A query that got no reply is still counted, as
// a failure.
QCoro::Task<void> DnsForwarder::answerDatagram(QPointer<QUdpSocket> socket, QByteArray query,
                                               DnsQuestion question, QHostAddress peer,
                                               quint16 peerPort) {
    const Guard::Ticket alive = m_guard.ticket();
    const bool plain = plainPassOpen();
    QCoro::Task<std::optional<QByteArray>> answering =
        plain ? plainRelay(std::move(query), std::move(question))
              : relay(std::move(query), std::move(question));
    const std::optional<QByteArray> reply = co_await std::move(answering);
    if (!alive)
        co_return;
    count(reply.has_value(), plain);
    if (!reply)
        co_return;
    // The reply goes back whole, whatever its size: the resolver decided it.
    if (socket)
        socket->writeDatagram(*reply, peer, peerPort);
}

// readQuery is relied on to give a reason whenever it gives no question. For example, a message
// read as a response logs "dropped a 40-byte message: a response, not a query".
std::optional<DnsQuestion> DnsForwarder::admitQuery(const QByteArray& message) {
    QueryReading reading = readQuery(message);
    if (reading.question)
        return std::move(reading.question);
    ++m_dropped;
    warn(LogKind::notAQuery, QStringLiteral("dropped a %1-byte message: %2")
                                 .arg(message.size())
                                 .arg(QLatin1String(describe(*reading.whyNot))));
    return std::nullopt;
}

// A throttle result of none prints nothing. Zero prints the text alone, and N appends the count,
// for example "(3 more like it held back)".
void DnsForwarder::warn(LogKind kind, const QString& text) {
    const std::optional<qint64> heldBack = m_logThrottle.admit(int(kind));
    if (!heldBack)
        return;
    if (*heldBack == 0)
        qCWarning(lcForwarder, "forwarder: %s", qUtf8Printable(text));
    else
        qCWarning(lcForwarder, "forwarder: %s (%lld more like it held back)", qUtf8Printable(text),
                  static_cast<long long>(*heldBack));
}

// The caller must ensure m_inFlight is not empty. The map is ordered by arrival number, so begin()
// is the oldest query. A copy of the shared pointer keeps the Pending alive past the erase.
// Clearing moving makes exchange() treat the cancel as final rather than as a resend. The cancel
// handle is still null while that query has not posted yet.
void DnsForwarder::giveUpOldest() {
    const auto oldest = m_inFlight.begin();
    const std::shared_ptr<Pending> pending = oldest->second;
    m_inFlight.erase(oldest);
    // Its exchange resumes later as cancelled, and its client gets no reply.
    pending->moving = false;
    if (pending->cancel)
        pending->cancel->cancel();
    warn(LogKind::gaveUp, QStringLiteral("%1 queries in flight: gave the oldest up")
                              .arg(m_config.timings.maxInFlight));
}

// With the default limit of 512 and 512 queries waiting, the oldest is given up and this one
// becomes the 512th. The emptiness test ends the loop even for a limit of 0. The trim flag is set
// by the 257th query waiting at once.
QCoro::Task<std::optional<QByteArray>> DnsForwarder::relay(QByteArray query, DnsQuestion question) {
    const Guard::Ticket alive = m_guard.ticket();
    while (!m_inFlight.empty() && int(m_inFlight.size()) >= m_config.timings.maxInFlight)
        giveUpOldest();
    const quint64 arrival = ++m_arrivals;
    auto pending = std::make_shared<Pending>();
    m_inFlight.emplace(arrival, pending);
    if (!m_quietCheck->isActive())
        m_quietCheck->start();
    m_peakInFlight = std::max(m_peakInFlight, int(m_inFlight.size()));
    if (int(m_inFlight.size()) > kTrimAfterInFlight)
        m_trimWhenDrained = true;

    const std::optional<HttpResult> result = co_await exchange(query, true, pending);
    if (!alive)
        co_return std::nullopt;
    // After a give-up, this erase finds nothing. The timer stops only when nothing at all is
    // waiting.
    m_inFlight.erase(arrival);
    if (m_inFlight.empty())
        m_quietCheck->stop();
    if (m_inFlight.empty() && m_trimWhenDrained) {
        m_trimWhenDrained = false;
        returnFreedHeap();
    }
    if (!result)
        co_return std::nullopt;
    // The content type is quoted in the error text only up to 64 bytes.
    if (!isDnsMessageType(result->contentType)) {
        m_lastError = QStringLiteral("resolver answered with content type \"%1\"")
                          .arg(QString::fromLatin1(result->contentType.left(64)));
        warn(LogKind::notDnsContent, *m_lastError);
        co_return std::nullopt;
    }
    if (const std::optional<NotTheAnswer> why =
            whyNotTheAnswer(dnsMessageId(query), question, result->body)) {
        m_lastError = QStringLiteral("resolver's %1-byte reply is not the answer: %2")
                          .arg(result->body.size())
                          .arg(QLatin1String(describe(*why)));
        warn(LogKind::notTheAnswer, *m_lastError);
        co_return std::nullopt;
    }
    co_return result->body;
}

// With no Pending, the query stays out of the in-flight limit and connection moves. Unlike
// relay(), it checks neither the content type nor the id and question of the reply.
QCoro::Task<std::optional<QByteArray>> DnsForwarder::resolve(QByteArray query, bool allowStepOver) {
    const std::optional<HttpResult> result = co_await exchange(std::move(query), allowStepOver, {});
    if (!result)
        co_return std::nullopt;
    co_return result->body;
}

// Each pass records the client and time on the Pending, so moves pick only queries on the client
// being left. The loop posts again only after a cancel made by a move. Moves skip resent queries,
// so this happens at most once per query.
QCoro::Task<std::optional<HttpResult>> DnsForwarder::exchange(QByteArray query, bool allowStepOver,
                                                              std::shared_ptr<Pending> pending) {
    const Guard::Ticket alive = m_guard.ticket();
    const Http2Client::Headers& headers = dohHeaders();
    HttpResult result;
    while (true) {
        if (!m_client)
            co_return std::nullopt;
        std::shared_ptr<HttpCancel> cancel;
        if (pending) {
            cancel = std::make_shared<HttpCancel>();
            pending->cancel = cancel;
            pending->client = m_client.get();
            pending->sentAt = std::chrono::steady_clock::now();
        }
        result = co_await m_client->post(m_config.resolverUrl, headers, query, cancel);
        if (!alive)
            co_return std::nullopt;
        // Taken off a connection judged dead: once more, on the fresh one.
        if (pending && pending->moving && result.outcome == HttpResult::Outcome::cancelled) {
            pending->moving = false;
            pending->resent = true;
            continue;
        }
        break;
    }

    // Only HTTP 200 clears the last error. A timeout reports dohWait in whole seconds, truncated:
    // 6000 ms gives "6s", 1500 ms gives "1s".
    switch (result.outcome) {
    case HttpResult::Outcome::completed:
        if (result.status == 200) {
            m_lastError.reset();
            co_return std::move(result);
        }
        m_lastError = QStringLiteral("resolver answered HTTP %1").arg(result.status);
        warn(LogKind::httpStatus, *m_lastError);
        co_return std::nullopt;
    case HttpResult::Outcome::timedOut:
        m_lastError =
            QStringLiteral("resolver did not answer within %1s")
                .arg(std::chrono::duration_cast<std::chrono::seconds>(m_config.timings.dohWait)
                         .count());
        co_return std::nullopt;
    case HttpResult::Outcome::cancelled:
        co_return std::nullopt; // given up here: says nothing of the resolver
    case HttpResult::Outcome::failed:
        break;
    }

    const QString firstError = result.error;
    m_lastError = firstError;
    warn(LogKind::transport, QStringLiteral("query failed — %1").arg(firstError));
    if (!allowStepOver || !stepOverBootstrap())
        co_return std::nullopt;
    // Passing false means the retry cannot step over again, so a query moves at most one bootstrap
    // address. The retry passes the same Pending, so its move bookkeeping follows the new request.
    // Errors chain, for example "A; then B".
    const std::optional<HttpResult> second = co_await exchange(query, false, pending);
    if (!alive)
        co_return std::nullopt;
    if (!second && m_lastError)
        m_lastError = QStringLiteral("%1; then %2").arg(firstError, *m_lastError);
    co_return second;
}

// Both conditions must hold. For example, with a 1000 ms span: nothing received for 1.2 s and a
// query on this client, not yet resent, sent 1.1 s ago triggers a move. Something received 0.5 s
// ago does not. The method returns after one move, because the move replaces the client.
void DnsForwarder::checkForQuietConnection() {
    if (!m_client)
        return;
    const auto now = std::chrono::steady_clock::now();
    const auto quiet = m_config.timings.quietConnection;
    if (now - m_client->lastReceived() < quiet)
        return; // its connections still speak
    for (const auto& [arrival, pending] : m_inFlight) {
        if (pending->client == m_client.get() && !pending->resent &&
            now - pending->sentAt >= quiet) {
            moveToFreshConnection(false, "went quiet while a query waited");
            return;
        }
    }
}

void DnsForwarder::dropConnections() {
    if (m_client)
        moveToFreshConnection(true, "are left: the network changed");
}

// Only queries on the client just retired, and never resent, are cancelled for resending. Without
// `all`, those sent less than the quiet span ago stay and may finish on the old client. Their
// cancel handle is set, because exchange() sets it together with the client.
void DnsForwarder::moveToFreshConnection(bool all, const char* why) {
    qCWarning(lcForwarder,
              "forwarder: the connections to the resolver %s; new queries go out "
              "on fresh ones",
              why);
    ++m_connectionMoves;
    const Http2Client* old = replaceClient();
    const auto now = std::chrono::steady_clock::now();
    // Collected first: cancelling resumes nothing now, but keeps the loop
    // plain.
    QList<std::shared_ptr<Pending>> moving;
    for (const auto& [arrival, pending] : m_inFlight) {
        const bool waitedLong = now - pending->sentAt >= m_config.timings.quietConnection;
        if (pending->client == old && !pending->resent && (all || waitedLong))
            moving.append(pending);
    }
    for (const std::shared_ptr<Pending>& pending : std::as_const(moving)) {
        pending->moving = true;
        pending->cancel->cancel();
    }
}

const Http2Client* DnsForwarder::replaceClient() {
    // Ownership is released here; the old client deletes itself once idle.
    Http2Client* old = std::exchange(m_client, makeClient()).release();
    // What still runs there may finish there; nothing new goes out on it,
    // and it deletes itself once idle.
    old->closeWhenIdle();
    return old;
}

// The index only moves forward and never wraps. With three addresses it goes 0, 1, 2, and then
// returns false, since the next index would be 0. It is never reset within one forwarder.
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
    replaceClient(); // requests still in flight on the old address may finish there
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
    // A timeout gives no value, which counts as failure.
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
        // The second check is needed because an interrupt wakes the wait without any datagram.
        if (!woken.has_value() || !socket.hasPendingDatagrams())
            co_return false;
    }
    const QByteArray reply = socket.receiveDatagram().data();
    co_return reply.size() >= kDnsHeaderSize&& quint8(reply[0]) == (kSelfTestId >> 8) &&
        quint8(reply[1]) == (kSelfTestId & 0xff);
}

// The name is built from the current microseconds in base 36, so no system cache can hold it. The
// lookup's own result is ignored. Any rise in answered plus failed while it runs passes, whichever
// query caused it.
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
