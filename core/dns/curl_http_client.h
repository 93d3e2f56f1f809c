#pragma once

#include "core/dns/curl_transfer.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

using CURLM = void;
struct curl_slist;

namespace pelmora {

class CurlHttpClient;

/// Lets the caller of CurlHttpClient::post give its request up. The caller
/// and the request share it; either may go first.
class HttpCancel {
public:
    /// Ends the request now: it leaves the client (its connection is not
    /// waited for) and its post() resumes with `cancelled` on a later turn of
    /// the event loop. A request posted with it afterwards ends at once.
    /// Not to be called from inside the client's own callbacks.
    void cancel();
    bool isCancelled() const { return m_cancelled; }

private:
    friend class CurlHttpClient;
    QPointer<CurlHttpClient> m_client;
    QPointer<CurlTransfer> m_transfer;
    bool m_cancelled = false;
};

/// An HTTP client on libcurl's multi interface, driven by the one Qt event
/// loop (socket notifiers and a single timer; no threads). HTTP/2 with
/// several requests multiplexed on one connection, connections kept and
/// reused, a limit per host. TLS always verifies the peer and its name.
class CurlHttpClient : public QObject {
    Q_OBJECT
public:
    struct Options {
        std::chrono::milliseconds connectTimeout{4000};
        /// Idle connections older than this are not reused.
        std::chrono::seconds idleLifetime{120};
        int maxConnectionsPerHost = 8;
        /// Each of the three waits of an exchange (open, headers, body).
        std::chrono::milliseconds waitLimit{6000};
        /// Connections to `pinnedHost` go to `pinnedAddress` (same port); TLS
        /// still presents and verifies `pinnedHost`.
        QString pinnedHost;
        QString pinnedAddress;
        /// One more PEM certificate to trust besides the system's roots.
        std::optional<QString> extraCaPath;
    };

    explicit CurlHttpClient(Options options, QObject* parent = nullptr);
    /// Force-closes: every request still in flight fails.
    ~CurlHttpClient() override;

    using Headers = QList<QPair<QByteArray, QByteArray>>;

    /// POSTs `body` to `url`. Never throws for transport trouble: the result
    /// says how the exchange ended. `cancel`, when given, can end it early.
    QCoro::Task<HttpResult> post(QUrl url, Headers headers, QByteArray body,
                                 std::shared_ptr<HttpCancel> cancel = nullptr);

    /// Closes without cutting anything: requests in flight finish, then the
    /// client deletes itself. New requests fail at once.
    void closeWhenIdle();

    /// When any of its connections last had bytes to read (the client's
    /// making, before it ever read).
    std::chrono::steady_clock::time_point lastReceived() const { return m_lastReceived; }

private:
    friend class HttpCancel;

    static int onSocket(void* easy, int fd, int what, void* self, void* socketData);
    static int onTimer(void* multi, long timeoutMs, void* self);
    void drive(int fd, int eventMask);
    void collectFinished();
    void finishTransfer(CurlTransfer* transfer, HttpResult::Outcome outcome, int status,
                        const QString& error);
    void sweepExpired();
    void deleteIfRetiredAndIdle();

    /// Easy handles are set up once with everything that never changes and
    /// reused from one request to the next.
    void* takeEasy();
    void returnEasy(void* easy);
    void setUpEasy(void* easy);
    curl_slist* headerList(const Headers& headers);

    struct SocketWatch;

    Options m_options;
    CURLM* m_multi;
    QTimer m_timer;
    /// Checks the waits of the requests in flight; runs only while there are any.
    QTimer m_sweep;
    QHash<int, SocketWatch*> m_sockets;
    QHash<void*, CurlTransfer*> m_transfers;
    QList<void*> m_idleEasies;
    curl_slist* m_connectTo = nullptr;
    QList<QPair<Headers, curl_slist*>> m_headerLists;
    QByteArray m_extraCaFile;
    QByteArray m_systemCaFolder;
    bool m_retired = false;
    std::chrono::steady_clock::time_point m_lastReceived = std::chrono::steady_clock::now();
};

} // namespace pelmora
