#pragma once

#include "core/dns/http_transfer.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSslConfiguration>
#include <QString>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>
#include <unordered_map>

class QTcpSocket;
struct nghttp2_session;

namespace pelmora {

/// One HTTP/2 connection of the DNS-over-HTTPS client: TCP, then TLS that
/// verifies the peer against `verifyName` and negotiates "h2" (ALPN), then
/// HTTP/2 framed by nghttp2, each request on its own stream. Plain-text
/// HTTP/2 with prior knowledge (no TLS) is for loopback test servers only.
///
/// Requests submitted before the connection is up wait in the session and
/// go out as soon as it is; requests beyond the peer's limit of concurrent
/// streams wait there too. Everything the session has to send in one pass
/// of the event loop leaves in one write to the socket, so many requests
/// share one TLS record and one TCP segment.
///
/// When the connection fails (connect, TLS, protocol, the peer closing), every
/// transfer still on it is finished as failed with the reason, and `ended`
/// is emitted once.
class Http2Connection : public QObject {
    Q_OBJECT
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Target {
        QString connectHost; ///< the address or name the socket connects to
        quint16 port = 443;
        QString verifyName; ///< the name TLS sends (SNI) and verifies
        bool tls = true;
        std::optional<QSslConfiguration> tlsConfiguration; ///< the default one when none
        std::chrono::milliseconds connectTimeout{4000};
    };

    /// The connection's steps, in order.
    enum class State {
        connecting, ///< TCP and TLS under way; requests wait
        open,       ///< requests go out
        closing,    ///< takes no new requests (told to go, or the peer's GOAWAY)
        ended,      ///< closed or failed; every transfer on it is finished
    };

    explicit Http2Connection(Target target, QObject* parent = nullptr);
    ~Http2Connection() override;

    State state() const { return m_state; }
    /// Whether a new request may be submitted here.
    bool takesRequests() const;
    /// Streams not yet closed (requests queued, in flight or being read).
    int activeStreams() const { return int(m_streams.size()); }
    /// When the last request went out or the last stream closed.
    std::chrono::steady_clock::time_point lastUsed() const { return m_lastUsed; }

    /// Submits a POST of `body` to `path` on `authority`. The transfer is
    /// finished by the connection unless it is withdrawn first. False (and
    /// the transfer untouched) when the connection takes no requests.
    bool submit(HttpTransfer* transfer, const QByteArray& authority, const QByteArray& path,
                const Headers& headers, const QByteArray& body);
    /// Takes `transfer` off the connection without finishing it: its stream
    /// is reset (or never sent) and nothing more reaches it.
    void withdraw(HttpTransfer* transfer);
    /// Takes no new requests; closes once the streams on it have ended.
    void closeWhenIdle();

Q_SIGNALS:
    /// Bytes arrived from the peer.
    void received();
    /// The connection is over; every transfer on it was finished.
    void ended();

private:
    struct Stream {
        HttpTransfer* transfer = nullptr; ///< none once withdrawn
        QByteArray body;
        qsizetype sent = 0;
        QByteArray contentType;
        int status = 0;
    };
    friend struct Http2ClientCallbacks;

    void onConnected();
    void onReadyRead();
    void flush();
    /// Ends the connection: every transfer still on it fails with `reason`.
    void fail(const QString& reason);
    void endIfDone();
    Stream* stream(int32_t id);

    Target m_target;
    QTcpSocket* m_socket = nullptr;
    nghttp2_session* m_session = nullptr;
    std::unordered_map<int32_t, std::unique_ptr<Stream>> m_streams;
    std::unordered_map<const HttpTransfer*, int32_t> m_idOf;
    QTimer m_connectTimer;
    State m_state = State::connecting;
    bool m_flushing = false;
    std::chrono::steady_clock::time_point m_lastUsed = std::chrono::steady_clock::now();
};

} // namespace pelmora
