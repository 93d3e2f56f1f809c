#pragma once

#include "core/dns/http2_connection.h"
#include "core/dns/http_transfer.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

namespace pelmora {

/// The TLS trust of the DNS-over-HTTPS client: the system's roots plus the
/// certificates at `extraCaPath` (a development CA); none (the default
/// configuration) without an extra path. Every connection to the resolver,
/// the client's and a reachability check's, verifies with it.
std::optional<QSslConfiguration> resolverTrust(const std::optional<QString>& extraCaPath);

class Http2Client;

/// Lets the caller of Http2Client::post give its request up. The caller
/// and the request share it; either may go first.
class HttpCancel {
public:
    /// Ends the request now: it leaves its connection (its stream is reset)
    /// and its post() resumes with `cancelled` on a later turn of the event
    /// loop. A request posted with it afterwards ends at once.
    void cancel();
    bool isCancelled() const { return m_cancelled; }

private:
    friend class Http2Client;
    QPointer<Http2Client> m_client;
    QPointer<HttpTransfer> m_transfer;
    bool m_cancelled = false;
};

/// The DNS-over-HTTPS client: POSTs over HTTP/2, every request multiplexed
/// on one connection to the resolver, driven by the one Qt event loop (no
/// threads). TLS always verifies the peer and its name.
///
/// One connection takes every request while it lasts; a new one is opened
/// when it fails, when the peer sends GOAWAY or runs out of stream ids, and
/// when it has been idle longer than `idleLifetime` (a NAT may have
/// forgotten it). A connection left that way finishes what runs on it.
class Http2Client : public QObject {
    Q_OBJECT
public:
    struct Options {
        std::chrono::milliseconds connectTimeout{4000};
        /// A connection idle longer than this is not reused.
        std::chrono::seconds idleLifetime{120};
        /// Each of the three waits of an exchange (open, headers, body).
        std::chrono::milliseconds waitLimit{6000};
        /// Connections to `pinnedHost` go to `pinnedAddress` (same port); TLS
        /// still presents and verifies `pinnedHost`, and `:authority` names it.
        QString pinnedHost;
        QString pinnedAddress;
        /// One more PEM certificate to trust besides the system's roots.
        std::optional<QString> extraCaPath;
    };

    explicit Http2Client(Options options, QObject* parent = nullptr);
    /// Force-closes: every request still in flight fails.
    ~Http2Client() override;

    using Headers = Http2Connection::Headers;

    /// POSTs `body` to `url` (https; http speaks HTTP/2 in plain text, for
    /// loopback test servers). Never throws for transport trouble: the
    /// result says how the exchange ended. `cancel`, when given, can end it
    /// early.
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

    /// Where requests to `url` go, as worked out once per distinct URL.
    struct Route {
        QUrl url;
        Http2Connection::Target target;
        QByteArray authority;
        QByteArray path;
    };
    const Route& routeFor(const QUrl& url);
    /// The connection that takes the next request to `route`, opened when
    /// there is none that may.
    Http2Connection* connectionFor(const Route& route);
    void retire(Http2Connection* connection);
    void onConnectionEnded(Http2Connection* connection);
    void finishTransfer(HttpTransfer* transfer, HttpResult::Outcome outcome, const QString& error);
    void sweepExpired();
    void deleteIfRetiredAndIdle();

    Options m_options;
    std::optional<QSslConfiguration> m_tls;
    std::optional<Route> m_route;
    Http2Connection* m_current = nullptr;
    /// Transfers in flight, and the connection each went out on.
    QHash<HttpTransfer*, Http2Connection*> m_transfers;
    /// Checks the waits of the requests in flight; runs only while there are any.
    QTimer m_sweep;
    bool m_retired = false;
    std::chrono::steady_clock::time_point m_lastReceived = std::chrono::steady_clock::now();
};

} // namespace pelmora
