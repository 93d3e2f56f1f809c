/*
 * Runs POST requests through libcurl's multi interface from the Qt event loop. Through onSocket,
 * curl says which descriptors to watch, and the client keeps a read notifier and a write notifier
 * for each one; through onTimer, curl says when to wake, and the client arms the single-shot
 * m_timer. Both paths end in drive, which hands the event to curl and then runs collectFinished.
 * Each request is a CurlTransfer keyed by its easy handle in m_transfers. Completion, failure,
 * sweep timeout, cancel and destruction all go through finishTransfer, which detaches the handle,
 * settles the transfer and pools the handle. A retired client deletes itself once no transfer is
 * left.
 */
#include "core/dns/curl_http_client.h"

#include <QCoro/QCoroSignal>
#include <QFile>
#include <QHostAddress>
#include <QSocketNotifier>
#include <curl/curl.h>
#include <memory>

namespace pelmora {

// Notifiers for one descriptor: each is made only when curl first asks for its direction, and
// after that it is only enabled or disabled.
struct CurlHttpClient::SocketWatch {
    std::unique_ptr<QSocketNotifier> read;
    std::unique_ptr<QSocketNotifier> write;
};

namespace {

void initialiseCurlOnce() {
    // A function-local static runs curl_global_init once per process, however many clients are
    // built.
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    Q_UNUSED(done);
}

// Returning the full byte count tells curl the chunk was taken; any other value would abort the
// transfer.
size_t onBody(char* data, size_t size, size_t count, void* transfer) {
    static_cast<CurlTransfer*>(transfer)->bodyChunk(data, size * count);
    return size * count;
}

size_t onHeader(char* data, size_t size, size_t count, void* transfer) {
    static_cast<CurlTransfer*>(transfer)->headerLine(data, size * count);
    return size * count;
}

/// Called once a connection is ready and the request is about to go out.
int onRequestOpened(void* transfer, char*, char*, int, int) {
    static_cast<CurlTransfer*>(transfer)->requestOpened();
    return CURL_PREREQFUNC_OK;
}

// At most this many idle handles are pooled for reuse; returnEasy cleans up any beyond that.
constexpr int kIdleEasyHandles = 32;
// How often the sweep checks each transfer's waits while any transfer is in flight.
constexpr std::chrono::milliseconds kSweepInterval{100};

/// The folder of the system's trusted roots, which stays trusted when an
/// extra CA file is given (curl then reads both).
QByteArray systemCaFolder() {
    // Uses the CA folder curl was built with, when it has one, and otherwise the usual Linux
    // location.
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    if (info && info->capath)
        return QByteArray(info->capath);
    return QByteArrayLiteral("/etc/ssl/certs");
}

} // namespace

CurlHttpClient::CurlHttpClient(Options options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options)) {
    initialiseCurlOnce();
    m_multi = curl_multi_init();
    // The socket and timer callbacks get this object back as their data pointer.
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlHttpClient::onSocket);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlHttpClient::onTimer);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    // Lets HTTP/2 requests to the same host share one connection.
    curl_multi_setopt(m_multi, CURLMOPT_PIPELINING, long(CURLPIPE_MULTIPLEX));
    curl_multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS,
                      long(m_options.maxConnectionsPerHost));
    m_timer.setSingleShot(true);
    // CURL_SOCKET_TIMEOUT with an empty event mask tells curl that the timeout it asked for has
    // passed.
    connect(&m_timer, &QTimer::timeout, this, [this] { drive(CURL_SOCKET_TIMEOUT, 0); });
    m_sweep.setInterval(kSweepInterval);
    connect(&m_sweep, &QTimer::timeout, this, &CurlHttpClient::sweepExpired);
    if (!m_options.pinnedHost.isEmpty() && !m_options.pinnedAddress.isEmpty()) {
        // "HOST::ADDRESS:" connects to ADDRESS on the URL's own port for any
        // URL whose host is HOST; name checks still use HOST.
        const QHostAddress address(m_options.pinnedAddress);
        // An IPv6 address needs brackets inside the rule, giving "HOST::[ADDR]:", while an IPv4
        // address gives "HOST::ADDR:".
        const QString target = address.protocol() == QAbstractSocket::IPv6Protocol
                                   ? QStringLiteral("[%1]").arg(address.toString())
                                   : address.toString();
        const QByteArray rule =
            (m_options.pinnedHost + QStringLiteral("::") + target + QLatin1Char(':')).toUtf8();
        // This single list is set on every easy handle and is freed only in the destructor.
        m_connectTo = curl_slist_append(nullptr, rule.constData());
    }
    if (m_options.extraCaPath) {
        // encodeName turns the path into the local 8-bit file-name encoding before it is handed to
        // curl.
        m_extraCaFile = QFile::encodeName(*m_options.extraCaPath);
        m_systemCaFolder = systemCaFolder();
    }
}

CurlHttpClient::~CurlHttpClient() {
    // The loop walks a copy, because finishTransfer removes entries from m_transfers; it runs
    // before the multi is cleaned up, since finishTransfer still detaches each handle from it.
    const auto transfers = m_transfers.values();
    for (CurlTransfer* t : transfers)
        finishTransfer(t, HttpResult::Outcome::failed, 0,
                       QStringLiteral("the HTTP client was closed"));
    for (void* easy : std::as_const(m_idleEasies))
        curl_easy_cleanup(easy);
    curl_multi_cleanup(m_multi);
    qDeleteAll(m_sockets);
    curl_slist_free_all(m_connectTo);
    // The header lists are freed last, once no handle can still point at them.
    for (const auto& entry : std::as_const(m_headerLists))
        curl_slist_free_all(entry.second);
}

int CurlHttpClient::onSocket(void*, int fd, int what, void* selfPtr, void*) {
    auto* self = static_cast<CurlHttpClient*>(selfPtr);
    // CURL_POLL_REMOVE means curl no longer wants fd watched.
    if (what == CURL_POLL_REMOVE) {
        if (SocketWatch* watch = self->m_sockets.take(fd)) {
            // A notifier may be the one whose signal is running right now.
            for (auto* n : {watch->read.release(), watch->write.release()}) {
                if (n) {
                    n->setEnabled(false);
                    n->deleteLater();
                }
            }
            delete watch;
        }
        return 0;
    }
    // For a new descriptor, operator[] inserts a null entry, which the next lines fill.
    SocketWatch*& watch = self->m_sockets[fd];
    if (!watch)
        watch = new SocketWatch;
    const bool wantRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    // CURL_POLL_INOUT sets both flags; for example, a change from INOUT to IN keeps the write
    // notifier but disables it.
    const bool wantWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    auto ensure = [self, fd](std::unique_ptr<QSocketNotifier>& n, QSocketNotifier::Type type,
                             int mask) {
        if (!n) {
            n = std::make_unique<QSocketNotifier>(qintptr(fd), type);
            // Each notifier carries the mask for its own direction, so drive hears about reads and
            // writes separately.
            QObject::connect(n.get(), &QSocketNotifier::activated, self,
                             [self, fd, mask] { self->drive(fd, mask); });
        }
    };
    if (wantRead)
        ensure(watch->read, QSocketNotifier::Read, CURL_CSELECT_IN);
    if (wantWrite)
        ensure(watch->write, QSocketNotifier::Write, CURL_CSELECT_OUT);
    if (watch->read)
        watch->read->setEnabled(wantRead);
    if (watch->write)
        watch->write->setEnabled(wantWrite);
    return 0;
}

int CurlHttpClient::onTimer(void*, long timeoutMs, void* selfPtr) {
    auto* self = static_cast<CurlHttpClient*>(selfPtr);
    // curl passes -1 to cancel its timeout; 0 means act now, which a zero-millisecond single-shot
    // timer does on the next loop turn.
    if (timeoutMs < 0)
        self->m_timer.stop();
    else
        self->m_timer.start(int(timeoutMs));
    return 0;
}

void CurlHttpClient::drive(int fd, int eventMask) {
    // Only readable events update lastReceived; write readiness and timeouts leave it as it is.
    if (eventMask & CURL_CSELECT_IN)
        m_lastReceived = std::chrono::steady_clock::now();
    int running = 0;
    // running is not used: finished transfers are found through curl's message queue in
    // collectFinished.
    curl_multi_socket_action(m_multi, fd, eventMask, &running);
    collectFinished();
}

void CurlHttpClient::collectFinished() {
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(m_multi, &queued)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        CurlTransfer* t = m_transfers.value(msg->easy_handle);
        // A transfer already ended by cancel or by the sweep is no longer in m_transfers, so a
        // late message for its handle is skipped.
        if (!t)
            continue;
        const CURLcode code = msg->data.result;
        // CURLE_OK means the exchange ended at transport level, so any HTTP status, 4xx and 5xx
        // included, is passed on as completed.
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            const char* type = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_CONTENT_TYPE, &type);
            t->setContentType(type ? QByteArray(type) : QByteArray());
            finishTransfer(t, HttpResult::Outcome::completed, int(status), {});
        } else {
            // The error buffer holds curl's detailed message when curl wrote one; otherwise the
            // generic text for the code is used.
            const QString detail = QString::fromUtf8(t->errorBuffer());
            finishTransfer(t, HttpResult::Outcome::failed, 0,
                           detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail);
        }
    }
}

void CurlHttpClient::finishTransfer(CurlTransfer* t, HttpResult::Outcome outcome, int status,
                                    const QString& error) {
    void* easy = t->easy();
    // remove returns false for a transfer that was already finished, which makes a second call for
    // the same transfer do nothing.
    if (!easy || !m_transfers.remove(easy))
        return;
    curl_multi_remove_handle(m_multi, easy);
    t->finish(outcome, status, error);
    // The handle goes back to the pool only after it has left the multi, so a pooled handle is
    // never still attached.
    returnEasy(easy);
    if (m_transfers.isEmpty())
        m_sweep.stop();
    // This comes last, so a retired client is scheduled for deletion only after this transfer has
    // been settled.
    deleteIfRetiredAndIdle();
}

void CurlHttpClient::sweepExpired() {
    // The loop walks a copy, because finishTransfer removes the entries it ends.
    const auto transfers = m_transfers.values();
    for (CurlTransfer* t : transfers) {
        if (t->hasExpired())
            finishTransfer(t, HttpResult::Outcome::timedOut, 0, {});
    }
}

void CurlHttpClient::closeWhenIdle() {
    m_retired = true;
    deleteIfRetiredAndIdle();
}

void CurlHttpClient::deleteIfRetiredAndIdle() {
    // deleteLater defers deletion to the event loop, so callers still on the stack can finish with
    // this object.
    if (m_retired && m_transfers.isEmpty())
        deleteLater();
}

void* CurlHttpClient::takeEasy() {
    // A pooled handle keeps its setUpEasy options; post sets the per-request options again on
    // every use.
    if (!m_idleEasies.isEmpty())
        return m_idleEasies.takeLast();
    CURL* e = curl_easy_init();
    setUpEasy(e);
    return e;
}

void CurlHttpClient::returnEasy(void* easy) {
    if (m_idleEasies.size() < kIdleEasyHandles)
        m_idleEasies.append(easy);
    else
        curl_easy_cleanup(easy);
}

void CurlHttpClient::setUpEasy(void* e) {
    // Only HTTP and HTTPS URLs are allowed.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Stops curl from using signals, for example for name-lookup timeouts.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Asks for HTTP/2 over TLS, with HTTP/1.1 as the fallback; plain-HTTP URLs use HTTP/1.1.
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_2TLS));
    // A new request waits for a connection that may multiplex it, rather than opening another
    // connection at once.
    curl_easy_setopt(e, CURLOPT_PIPEWAIT, 1L);
    curl_easy_setopt(e, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(m_options.connectTimeout.count()));
    // MAXAGE_CONN is given in seconds, the same unit as idleLifetime.
    curl_easy_setopt(e, CURLOPT_MAXAGE_CONN, long(m_options.idleLifetime.count()));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // Level 2 requires the certificate to match the host name.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_extraCaFile.isEmpty()) {
        // The extra certificate adds trust; the system's roots stay. Both are
        // given by name, so nothing is copied per request.
        curl_easy_setopt(e, CURLOPT_CAINFO, m_extraCaFile.constData());
        curl_easy_setopt(e, CURLOPT_CAPATH, m_systemCaFolder.constData());
    }
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &onHeader);
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &onRequestOpened);
    if (m_connectTo)
        curl_easy_setopt(e, CURLOPT_CONNECT_TO, m_connectTo);
}

curl_slist* CurlHttpClient::headerList(const Headers& headers) {
    // One list per distinct set of headers, kept until the client goes:
    // requests in flight may still read theirs.
    for (const auto& [known, list] : std::as_const(m_headerLists)) {
        // The search is linear and compares the name-value pairs in order, so the same headers
        // given in a different order get a list of their own.
        if (known == headers)
            return list;
    }
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers)
        list = curl_slist_append(list, (name + ": " + value).constData());
    // curl would otherwise wait for "100 Continue" before sending the body.
    list = curl_slist_append(list, "Expect:");
    m_headerLists.append({headers, list});
    return list;
}

void HttpCancel::cancel() {
    // This flag is set first, so a later post with this cancel ends at once even when no transfer
    // is linked.
    m_cancelled = true;
    // The transfer is finished through its client, which takes its handle
    // out of the multi and back for reuse; its post() resumes from the loop.
    if (m_client && m_transfer)
        m_client->finishTransfer(m_transfer, HttpResult::Outcome::cancelled, 0,
                                 QStringLiteral("the request was given up"));
    // The link is cleared, so a second cancel finishes nothing more.
    m_transfer.clear();
}

QCoro::Task<HttpResult> CurlHttpClient::post(QUrl url, Headers headers, QByteArray body,
                                             std::shared_ptr<HttpCancel> cancel) {
    if (m_retired)
        co_return HttpResult{
            HttpResult::Outcome::failed, 0, {}, {}, QStringLiteral("the HTTP client was closed")};
    if (cancel && cancel->isCancelled())
        co_return HttpResult{
            HttpResult::Outcome::cancelled, 0, {}, {}, QStringLiteral("the request was given up")};
    CURL* e = takeEasy();
    // The unique_ptr lives in the coroutine frame, so the transfer outlasts a client that is gone
    // and is freed when post returns.
    auto transfer = std::make_unique<CurlTransfer>(e, m_options.waitLimit);
    CurlTransfer* t = transfer.get();
    curl_easy_setopt(e, CURLOPT_URL, url.toEncoded().constData());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headerList(headers));
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, long(body.size()));
    // COPYPOSTFIELDS copies the body into curl, and because the size is set first, bytes after a
    // zero byte are kept.
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.constData());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer());
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t);
    // The body, header and prerequest callbacks and the error buffer all point at this transfer,
    // so a reused handle never writes into an earlier request's transfer.
    curl_easy_setopt(e, CURLOPT_PREREQDATA, t);
    // The handle is registered before it is added to the multi, so any message curl produces for
    // it can be matched back.
    m_transfers.insert(e, t);
    if (!m_sweep.isActive())
        m_sweep.start();
    curl_multi_add_handle(m_multi, e);
    // The cancel is linked only once the handle is in the multi, so cancel always finds a transfer
    // it can take out.
    if (cancel) {
        cancel->m_client = this;
        cancel->m_transfer = t;
    }
    // finished is emitted whichever way the transfer ends: completion, error, sweep timeout,
    // cancel or force-close.
    co_await qCoro(t, &CurlTransfer::finished);
    // `this` may be gone by now (force-closed or retired): only the transfer
    // is used from here on.
    co_return t->result();
}

} // namespace pelmora
