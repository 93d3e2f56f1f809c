#pragma once

#include "tools/standin/http_exchange.h"

#include <QPointer>
#include <QTcpSocket>
#include <map>
#include <memory>

struct nghttp2_session;

namespace pelmora::standin {

/// HTTP/2 on one TLS socket (negotiated as "h2" through ALPN), framed by
/// nghttp2. Each stream carries one exchange; streams are answered in any
/// order, so one held back (a delay fault, say) does not hold up the others.
class Http2Connection final : public HttpConnection {
    Q_OBJECT
public:
    /// Takes ownership of `socket`. `onProtocolError` hears of a client that
    /// broke HTTP/2 framing (the connection is then dropped).
    Http2Connection(QTcpSocket* socket, HttpHandler handler, ProtocolErrorHandler onProtocolError,
                    QObject* parent = nullptr);
    ~Http2Connection() override;

    /// Sends the server's connection preface and reads what already arrived.
    /// False (and the connection closes) when the session cannot be set up.
    bool start();

    void sendResponse(HttpExchange* exchange, const HttpResponse& response) override;
    void abortConnection() override;

private:
    struct Stream {
        HttpRequest request;
        QByteArray responseBody;
        qsizetype sent = 0;
        QPointer<HttpExchange> exchange;
        bool bodyTooLarge = false;
    };

    void onReadyRead();
    void dispatchReady();
    void flush();
    void finish() override;
    Stream* stream(int32_t id);

    friend struct Http2Callbacks;

    nghttp2_session* m_session = nullptr;
    std::map<int32_t, std::unique_ptr<Stream>> m_streams;
    QList<int32_t> m_ready;
    bool m_closing = false;
    bool m_finished = false;
};

} // namespace pelmora::standin
