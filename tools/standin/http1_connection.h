#pragma once

#include "tools/standin/http_exchange.h"

#include <QPointer>
#include <QTcpSocket>

namespace pelmora::standin {

/// HTTP/1.1 on one socket (plain or TLS). Requests are read one at a time:
/// the next is only parsed once the current one has been answered, so
/// responses always leave in request order. Keeps the connection open unless
/// the client asks otherwise. Bodies come with Content-Length or chunked.
class Http1Connection final : public HttpConnection {
    Q_OBJECT
public:
    /// Takes ownership of `socket`. `onProtocolError` hears of requests that
    /// could not even be parsed (they are answered 400 and the connection is
    /// closed).
    Http1Connection(QTcpSocket* socket, HttpHandler handler, ProtocolErrorHandler onProtocolError,
                    QObject* parent = nullptr);

    /// Starts reading; data already buffered in the socket is handled at once.
    void start();

    void sendResponse(HttpExchange* exchange, const HttpResponse& response) override;
    void abortConnection() override;

    static constexpr qsizetype kMaxHeaderBytes = 64 * 1024;

private:
    enum class Parse { NeedMore, Dispatched, Failed };
    void processBuffer();
    Parse parseOne();
    void rejectAndClose(int status, const QString& reason);
    void sendContinueOnce(const HttpRequest& request);
    void finish() override;

    QByteArray m_buffer;
    QPointer<HttpExchange> m_current;
    bool m_closeAfterResponse = false;
    bool m_continueSent = false;
    bool m_closing = false;
};

} // namespace pelmora::standin
