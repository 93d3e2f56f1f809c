/*
 * Serves HTTP/1.x on one socket. Bytes from readyRead collect in m_buffer, and processBuffer calls
 * parseOne until one request is dispatched or more data is needed. parseOne splits the header
 * block, decides keep-alive, reads a Content-Length or chunked body, and hands a new HttpExchange
 * to the handler while keeping it in m_current. No further request is parsed until sendResponse
 * clears m_current. Malformed input goes through rejectAndClose, which sets m_closing, after which
 * nothing more is read.
 */
#include "tools/standin/http1_connection.h"

#include <QTimer>
#include <QUrl>

namespace pelmora::standin {

namespace {

/// Reads a chunked body starting at `offset`. Returns the number of bytes the
/// body took in the buffer, 0 when more data is needed, -1 when malformed.
qsizetype decodeChunked(const QByteArray& buffer, qsizetype offset, QByteArray& body,
                        qsizetype maxBody) {
    // Cleared on every call because a pass that returns 0 is repeated from `offset` once more
    // bytes arrive, so the whole body is decoded again each time.
    body.clear();
    qsizetype pos = offset;
    for (;;) {
        const qsizetype lineEnd = buffer.indexOf("\r\n", pos);
        if (lineEnd < 0)
            return buffer.size() - pos > 1024 ? -1 : 0;
        QByteArray sizeText = buffer.mid(pos, lineEnd - pos);
        // Chunk extensions after ';' are dropped.
        if (const qsizetype semicolon = sizeText.indexOf(';'); semicolon >= 0)
            sizeText.truncate(semicolon);
        bool ok = false;
        const qlonglong size = sizeText.trimmed().toLongLong(&ok, 16);
        // Checked against what has already been collected, so the sum of all chunks never exceeds
        // maxBody. With maxBody 16 and 10 bytes collected, a chunk of 7 is rejected.
        if (!ok || size < 0 || size > maxBody - body.size())
            return -1;
        pos = lineEnd + 2;
        if (size == 0) {
            // Trailer fields, ended by an empty line.
            for (;;) {
                const qsizetype end = buffer.indexOf("\r\n", pos);
                if (end < 0)
                    return 0;
                const bool empty = end == pos;
                pos = end + 2;
                // The count runs from `offset` through the empty line: "3\r\nabc\r\n0\r\n\r\n" at
                // offset 0 gives 3 + 5 + 3 + 2 = 13.
                if (empty)
                    return pos - offset;
            }
        }
        // The chunk data and its closing CRLF have not all arrived yet.
        if (buffer.size() < pos + size + 2)
            return 0;
        if (buffer.sliced(pos + size, 2) != "\r\n")
            return -1;
        body.append(buffer.sliced(pos, size));
        pos += size + 2;
    }
}

/// `response` as HTTP/1.1 bytes, announcing whether the connection stays open.
QByteArray serialize(const HttpResponse& response, bool close) {
    // The status line always says HTTP/1.1, even to an HTTP/1.0 client; a status code without a
    // known phrase gets "Status".
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                     httpReasonPhrase(response.status) + "\r\n";
    if (!response.contentType.isEmpty())
        out += "Content-Type: " + response.contentType + "\r\n";
    // A 204 carries no Content-Length: it has no body by definition (RFC 9110).
    if (response.status != 204)
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    // Extra headers follow verbatim; they are not checked against the Content-Type or
    // Content-Length already written.
    for (const auto& [name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    out += close ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    out += "\r\n";
    out += response.body;
    return out;
}

} // namespace

Http1Connection::Http1Connection(QTcpSocket* socket, HttpHandler handler,
                                 ProtocolErrorHandler onProtocolError, QObject* parent)
    : HttpConnection(socket, std::move(handler), std::move(onProtocolError), parent) {
    // readyRead drives parsing from here on; start() covers bytes that arrived before this
    // connection existed.
    connect(m_socket, &QTcpSocket::readyRead, this, &Http1Connection::processBuffer);
}

void Http1Connection::start() {
    processBuffer();
}

void Http1Connection::processBuffer() {
    // Once closing, further bytes are not even read from the socket.
    if (m_closing)
        return;
    m_buffer.append(m_socket->readAll());
    // Stops while a request is outstanding, so pipelined requests wait in m_buffer until
    // sendResponse reschedules this.
    while (!m_current && !m_closing) {
        if (parseOne() != Parse::Dispatched)
            break;
    }
}

Http1Connection::Parse Http1Connection::parseOne() {
    const qsizetype headerEnd = m_buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        // No end of headers yet, and the buffer already holds more than 64 KiB of them.
        if (m_buffer.size() > kMaxHeaderBytes) {
            rejectAndClose(431, QStringLiteral("request header larger than 64 KiB"));
            return Parse::Failed;
        }
        return Parse::NeedMore;
    }
    if (headerEnd > kMaxHeaderBytes) {
        rejectAndClose(431, QStringLiteral("request header larger than 64 KiB"));
        return Parse::Failed;
    }

    // Split on '\n' alone; trimming each line below removes the trailing '\r'.
    const QList<QByteArray> lines = m_buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    // Exactly three space-separated parts: a doubled space yields an empty part, so the size check
    // fails.
    if (requestLine.size() != 3 || requestLine[0].isEmpty() || requestLine[1].isEmpty() ||
        !requestLine[2].startsWith("HTTP/1.")) {
        rejectAndClose(400, QStringLiteral("malformed request line"));
        return Parse::Failed;
    }

    HttpRequest request = peerRequest(QByteArrayLiteral("http/1.1"));
    request.method = requestLine[0];
    request.target = requestLine[1];
    const bool http10 = requestLine[2] == "HTTP/1.0";
    // Names are lowercased so header() lookups by lowercase name match; duplicates are all kept.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Catches both a line with no colon and one with an empty name.
        if (colon <= 0) {
            rejectAndClose(400, QStringLiteral("malformed header line"));
            return Parse::Failed;
        }
        request.headers.append(
            {line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
    request.authority = request.header("host");
    const QUrl url(QString::fromLatin1(request.target));
    // Only origin-form targets are accepted; absolute-form targets and "*" get 400.
    if (!request.target.startsWith('/') || !url.isValid()) {
        rejectAndClose(400, QStringLiteral("request target is not a path"));
        return Parse::Failed;
    }
    // The path is percent-decoded and excludes the query, which stays in target.
    request.path = url.path(QUrl::FullyDecoded);

    const QByteArray connection = request.header("connection").toLower();
    // HTTP/1.0 closes unless keep-alive is named; HTTP/1.1 stays open unless close is named.
    m_closeAfterResponse =
        http10 ? !connection.contains("keep-alive") : connection.contains("close");

    const qsizetype bodyStart = headerEnd + 4;
    qsizetype consumed = 0;
    const QByteArray transferEncoding = request.header("transfer-encoding").toLower();
    // Transfer-Encoding wins over Content-Length, and only the single value "chunked" is accepted.
    if (!transferEncoding.isEmpty()) {
        if (transferEncoding != "chunked") {
            rejectAndClose(501, QStringLiteral("transfer encoding other than chunked"));
            return Parse::Failed;
        }
        const qsizetype taken = decodeChunked(m_buffer, bodyStart, request.body, kMaxBodyBytes);
        if (taken < 0) {
            rejectAndClose(400, QStringLiteral("malformed or oversized chunked body"));
            return Parse::Failed;
        }
        // The buffer is left untouched, so the whole request is parsed again when more data
        // arrives.
        if (taken == 0) {
            sendContinueOnce(request);
            return Parse::NeedMore;
        }
        consumed = bodyStart + taken;
    } else {
        // Neither header: the body is empty.
        qlonglong length = 0;
        if (request.hasHeader("content-length")) {
            bool ok = false;
            length = request.header("content-length").toLongLong(&ok);
            if (!ok || length < 0) {
                rejectAndClose(400, QStringLiteral("malformed content-length"));
                return Parse::Failed;
            }
            if (length > kMaxBodyBytes) {
                rejectAndClose(413, QStringLiteral("body larger than 16 MiB"));
                return Parse::Failed;
            }
        }
        // With headerEnd 100, the body starts at 104, and a length of 20 needs 124 buffered bytes.
        if (m_buffer.size() < bodyStart + length) {
            sendContinueOnce(request);
            return Parse::NeedMore;
        }
        request.body = m_buffer.mid(bodyStart, length);
        consumed = bodyStart + length;
    }
    // Whatever remains is the start of the next pipelined request.
    m_buffer.remove(0, consumed);
    m_continueSent = false;

    auto* exchange = new HttpExchange(std::move(request), this);
    m_current = exchange;
    // If the handler answers at once, m_current is already null on return and processBuffer's loop
    // goes on with the next buffered request.
    m_handler(exchange);
    return Parse::Dispatched;
}

void Http1Connection::sendContinueOnce(const HttpRequest& request) {
    // A client that asked to be told before it sends its body (curl does for
    // larger bodies) is told at once instead of waiting for its own timeout.
    if (m_continueSent || request.header("expect").toLower() != "100-continue")
        return;
    // Written at most once per request, although a NeedMore request is parsed again on every read.
    m_continueSent = true;
    m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
}

void Http1Connection::sendResponse(HttpExchange* exchange, const HttpResponse& response) {
    // Ignores answers for an exchange that is no longer current and any answer after closing.
    if (exchange != m_current || m_closing)
        return;
    m_socket->write(serialize(response, m_closeAfterResponse));
    m_current = nullptr;
    // Deleted later because the caller may still be inside the exchange's respond().
    exchange->deleteLater();
    if (m_closeAfterResponse) {
        m_closing = true;
        // Unlike abort(), this lets the queued response be written before the socket closes.
        m_socket->disconnectFromHost();
        return;
    }
    // The next request may already be waiting in the buffer.
    QTimer::singleShot(0, this, &Http1Connection::processBuffer);
}

void Http1Connection::abortConnection() {
    m_closing = true;
    // Drops unsent data at once; finish() then silences the current exchange and deletes the
    // connection.
    m_socket->abort();
    finish();
}

void Http1Connection::rejectAndClose(int status, const QString& reason) {
    HttpRequest request = peerRequest(QByteArrayLiteral("http/1.1"));
    if (const qsizetype lineEnd = m_buffer.indexOf("\r\n"); lineEnd >= 0) {
        // Best-effort method and target from the first line, capped at 2048 bytes, only to
        // describe the bad request; the path here is the raw target.
        const QList<QByteArray> parts = m_buffer.left(qMin<qsizetype>(lineEnd, 2048)).split(' ');
        request.method = parts.value(0);
        request.target = parts.value(1);
        request.path = QString::fromLatin1(request.target);
    }
    if (m_onProtocolError)
        m_onProtocolError(request, status, reason);
    // Set before writing so processBuffer ignores whatever the client sends next.
    m_closing = true;
    m_socket->write(serialize(HttpResponse::text(status, reason.toUtf8() + '\n'), true));
    m_socket->disconnectFromHost();
}

void Http1Connection::finish() {
    m_closing = true;
    if (m_current) {
        // A later respond() on this exchange becomes a no-op.
        m_current->markClosed();
        m_current->deleteLater();
        m_current = nullptr;
    }
    deleteLater();
}

} // namespace pelmora::standin
