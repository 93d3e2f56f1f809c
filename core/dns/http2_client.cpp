/*
 * Sends DNS-over-HTTPS POSTs through one current Http2Connection, with a cached Route deciding
 * host, port, TLS and the pinned connect address. post calls routeFor, then connectionFor, submits
 * the transfer, records it in m_transfers with its connection, and waits for the transfer's
 * finished signal; meanwhile a 100 ms sweep times out expired transfers. A connection that is
 * replaced is retired and closes once idle; when one ends, onConnectionEnded clears its entries so
 * no transfer withdraws from it. closeWhenIdle marks the client retired, and the client deletes
 * itself once m_transfers is empty.
 */
#include "core/dns/http2_client.h"

#include <QCoro/QCoroSignal>
#include <QLoggingCategory>
#include <QSslCertificate>

Q_LOGGING_CATEGORY(lcHttp2Client, "pelmora.http2")

namespace pelmora {
namespace {

constexpr std::chrono::milliseconds kSweepInterval{100};

} // namespace

// With no path, nullopt leaves connections on Qt's default configuration; an unreadable file is
// only logged, and the system roots alone come back.
std::optional<QSslConfiguration> resolverTrust(const std::optional<QString>& extraCaPath) {
    if (!extraCaPath)
        return std::nullopt;
    // The extra certificate adds trust; the system's roots stay.
    const QList<QSslCertificate> extra = QSslCertificate::fromPath(*extraCaPath);
    if (extra.isEmpty())
        qCWarning(lcHttp2Client, "http2: no certificate could be read from %s",
                  qUtf8Printable(*extraCaPath));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
    return tls;
}

Http2Client::Http2Client(Options options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options)) {
    m_sweep.setInterval(kSweepInterval);
    connect(&m_sweep, &QTimer::timeout, this, &Http2Client::sweepExpired);
    m_tls = resolverTrust(m_options.extraCaPath);
}

Http2Client::~Http2Client() {
    // Every transfer still in flight is finished as failed before the map is cleared.
    const auto transfers = m_transfers.keys();
    for (HttpTransfer* t : transfers)
        t->finish(HttpResult::Outcome::failed, 0, QStringLiteral("the HTTP client was closed"));
    m_transfers.clear();
    // The connections go with their parent; what ran on them is finished.
}

const Http2Client::Route& Http2Client::routeFor(const QUrl& url) {
    // Only one route is cached: a request to a different URL rebuilds it and retires the current
    // connection, so switching between two URLs opens a new connection on each switch.
    if (m_route && m_route->url == url)
        return *m_route;
    Route route;
    route.url = url;
    const bool tls = url.scheme() != QLatin1String("http");
    const QString host = url.host();
    route.target.tls = tls;
    route.target.port = quint16(url.port(tls ? 443 : 80));
    route.target.verifyName = host;
    // The pinned address replaces the host only for the connect; verifyName and the authority keep
    // the host name.
    route.target.connectHost = (!m_options.pinnedAddress.isEmpty() && host == m_options.pinnedHost)
                                   ? m_options.pinnedAddress
                                   : host;
    route.target.tlsConfiguration = m_tls;
    route.target.connectTimeout = m_options.connectTimeout;
    route.authority = url.authority(QUrl::FullyEncoded | QUrl::RemoveUserInfo).toLatin1();
    route.path = url.path(QUrl::FullyEncoded).toLatin1();
    // A URL with no path gets "/", and a query string is kept after "?", both percent-encoded.
    if (route.path.isEmpty())
        route.path = "/";
    if (url.hasQuery())
        route.path += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    if (m_current)
        retire(m_current); // it goes somewhere else
    m_route = std::move(route);
    return *m_route;
}

Http2Connection* Http2Client::connectionFor(const Route& route) {
    if (m_current) {
        // A connection counts as idle too long only when it has no active streams, so one carrying
        // a long request is kept however old its last use is.
        const bool idleTooLong =
            m_current->activeStreams() == 0 &&
            std::chrono::steady_clock::now() - m_current->lastUsed() > m_options.idleLifetime;
        if (m_current->takesRequests() && !idleTooLong)
            return m_current;
        retire(m_current);
    }
    // The connection is parented to the client, so it is destroyed with the client unless
    // onConnectionEnded deletes it first.
    auto* connection = new Http2Connection(route.target, this);
    connect(connection, &Http2Connection::received, this,
            [this] { m_lastReceived = std::chrono::steady_clock::now(); });
    connect(connection, &Http2Connection::ended, this,
            [this, connection] { onConnectionEnded(connection); });
    m_current = connection;
    return connection;
}

void Http2Client::retire(Http2Connection* connection) {
    if (m_current == connection)
        m_current = nullptr;
    // Retiring does not cut streams in flight; their transfers keep their map entry for this
    // connection until it ends.
    connection->closeWhenIdle();
}

void Http2Client::onConnectionEnded(Http2Connection* connection) {
    if (m_current == connection)
        m_current = nullptr;
    // Whatever ran there has been finished; nothing may reach it any more.
    for (auto it = m_transfers.begin(); it != m_transfers.end(); ++it) {
        // The entry is set to null rather than removed, so the transfer's post still finds and
        // removes it, but finishTransfer no longer calls withdraw on a connection that is going
        // away.
        if (it.value() == connection)
            it.value() = nullptr;
    }
    connection->deleteLater();
}

void Http2Client::finishTransfer(HttpTransfer* transfer, HttpResult::Outcome outcome,
                                 const QString& error) {
    // A transfer that is already done is left alone, so finishing it twice, such as a cancel after
    // a timeout, does nothing.
    if (transfer->phase() == HttpTransfer::Phase::done)
        return;
    if (Http2Connection* connection = m_transfers.value(transfer))
        connection->withdraw(transfer);
    transfer->finish(outcome, 0, error);
}

void Http2Client::sweepExpired() {
    const auto transfers = m_transfers.keys();
    for (HttpTransfer* t : transfers) {
        if (t->hasExpired())
            finishTransfer(t, HttpResult::Outcome::timedOut, {});
    }
}

void Http2Client::closeWhenIdle() {
    // The flag is set first, so any post arriving after this fails at once.
    m_retired = true;
    if (m_current)
        retire(m_current);
    deleteIfRetiredAndIdle();
}

void Http2Client::deleteIfRetiredAndIdle() {
    // Deletes only when retired with nothing in flight; post calls this again when its last
    // transfer ends.
    if (m_retired && m_transfers.isEmpty())
        deleteLater();
}

void HttpCancel::cancel() {
    m_cancelled = true;
    // The transfer leaves its connection now; its post() resumes from the
    // loop.
    if (m_client && m_transfer)
        m_client->finishTransfer(m_transfer, HttpResult::Outcome::cancelled,
                                 QStringLiteral("the request was given up"));
    // Clearing the pointer means a second cancel only sets the flag again.
    m_transfer.clear();
}

QCoro::Task<HttpResult> Http2Client::post(QUrl url, Headers headers, QByteArray body,
                                          std::shared_ptr<HttpCancel> cancel) {
    if (m_retired)
        co_return HttpResult{
            HttpResult::Outcome::failed, 0, {}, {}, QStringLiteral("the HTTP client was closed")};
    if (cancel && cancel->isCancelled())
        co_return HttpResult{
            HttpResult::Outcome::cancelled, 0, {}, {}, QStringLiteral("the request was given up")};
    const Route& route = routeFor(url);
    // The transfer lives in this coroutine frame; its address is the map key until the removal
    // after finished, and HttpCancel tracks it through a QPointer.
    HttpTransfer transfer(m_options.waitLimit);
    Http2Connection* connection = connectionFor(route);
    // A false return means the connection takes no more streams. The request is retried once on a
    // fresh connection; if that fails too, the transfer is finished as failed but still recorded,
    // so the usual cleanup below runs.
    if (!connection->submit(&transfer, route.authority, route.path, headers, body)) {
        // It stopped taking requests just now (out of stream ids): once
        // more on a fresh one.
        retire(connection);
        connection = connectionFor(route);
        if (!connection->submit(&transfer, route.authority, route.path, headers, body))
            transfer.finish(HttpResult::Outcome::failed, 0,
                            QStringLiteral("no HTTP/2 stream could be opened"));
    }
    m_transfers.insert(&transfer, connection);
    // The sweep runs only while transfers are in flight; the post whose transfer is the last to
    // finish stops it.
    if (!m_sweep.isActive())
        m_sweep.start();
    if (cancel) {
        cancel->m_client = this;
        cancel->m_transfer = &transfer;
    }
    // The QPointer turns null if the client is deleted during the wait, for example by its
    // destructor finishing this transfer.
    const QPointer<Http2Client> self(this);
    co_await qCoro(&transfer, &HttpTransfer::finished);
    // The client may be gone by now (force-closed, or retired and idle).
    if (self) {
        self->m_transfers.remove(&transfer);
        if (self->m_transfers.isEmpty()) {
            self->m_sweep.stop();
            self->deleteIfRetiredAndIdle();
        }
    }
    co_return transfer.result();
}

} // namespace pelmora
