/*
 * Serves HTTP/2 through an nghttp2 server session fed from memory. onReadyRead passes socket bytes
 * to nghttp2_session_mem_recv, whose callbacks in Http2Callbacks keep one Stream record per
 * request stream in m_streams and queue the stream id in m_ready once the request has ended.
 * dispatchReady turns each ready stream into an HttpExchange for the handler. sendResponse submits
 * the headers and a body provider that reads from the Stream record, and flush writes whatever
 * nghttp2 has queued to the socket. start must set up the session before any of this runs.
 */
#include "tools/standin/http2_connection.h"

#include <QLoggingCategory>
#include <QUrl>
#include <nghttp2/nghttp2.h>

// Info and above by default, so the debug message on a failed submit is hidden unless the category
// is enabled.
Q_LOGGING_CATEGORY(lcHttp2, "pelmora.standin.http2", QtInfoMsg)

namespace pelmora::standin {

// Static functions registered with nghttp2 in start(). userData is the Http2Connection passed to
// nghttp2_session_server_new, and friendship gives them its private streams.
struct Http2Callbacks {
    static Http2Connection* self(void* userData) { return static_cast<Http2Connection*>(userData); }

    static int onBeginHeaders(nghttp2_session*, const nghttp2_frame* frame, void* userData) {
        // Only request HEADERS open a record; trailer HEADERS have another category and are
        // skipped here and in onHeader.
        if (frame->hd.type != NGHTTP2_HEADERS || frame->headers.cat != NGHTTP2_HCAT_REQUEST)
            return 0;
        Http2Connection* connection = self(userData);
        auto stream = std::make_unique<Http2Connection::Stream>();
        stream->request = connection->peerRequest(QByteArrayLiteral("h2"));
        connection->m_streams[frame->hd.stream_id] = std::move(stream);
        return 0;
    }

    static int onHeader(nghttp2_session*, const nghttp2_frame* frame, const uint8_t* name,
                        size_t nameLength, const uint8_t* value, size_t valueLength, uint8_t,
                        void* userData) {
        if (frame->hd.type != NGHTTP2_HEADERS || frame->headers.cat != NGHTTP2_HCAT_REQUEST)
            return 0;
        Http2Connection::Stream* stream = self(userData)->stream(frame->hd.stream_id);
        if (!stream)
            return 0;
        const QByteArray key(reinterpret_cast<const char*>(name),
                             static_cast<qsizetype>(nameLength));
        const QByteArray text(reinterpret_cast<const char*>(value),
                              static_cast<qsizetype>(valueLength));
        HttpRequest& request = stream->request;
        // Pseudo-headers fill the request's fields; other pseudo-headers such as :scheme are
        // dropped.
        if (key == ":method")
            request.method = text;
        else if (key == ":path")
            request.target = text;
        else if (key == ":authority")
            request.authority = text;
        else if (!key.startsWith(':'))
            request.headers.append({key, text});
        return 0;
    }

    static int onDataChunk(nghttp2_session*, uint8_t, int32_t streamId, const uint8_t* data,
                           size_t length, void* userData) {
        Http2Connection::Stream* stream = self(userData)->stream(streamId);
        // Once over the limit, further data is discarded, but the stream still completes and is
        // answered 413 in dispatchReady.
        if (!stream || stream->bodyTooLarge)
            return 0;
        // With a 16 MiB limit and 10 bytes short of it collected, a 20-byte chunk trips this.
        if (stream->request.body.size() + static_cast<qsizetype>(length) >
            Http2Connection::kMaxBodyBytes) {
            stream->bodyTooLarge = true;
            // Frees what was collected, since it will never be used.
            stream->request.body.clear();
            return 0;
        }
        stream->request.body.append(reinterpret_cast<const char*>(data),
                                    static_cast<qsizetype>(length));
        return 0;
    }

    static int onFrameReceived(nghttp2_session*, const nghttp2_frame* frame, void* userData) {
        // A request is complete when its HEADERS or DATA frame carries END_STREAM; a request with
        // no body ends on its HEADERS frame.
        if ((frame->hd.type != NGHTTP2_HEADERS && frame->hd.type != NGHTTP2_DATA) ||
            (frame->hd.flags & NGHTTP2_FLAG_END_STREAM) == 0)
            return 0;
        Http2Connection* connection = self(userData);
        if (connection->stream(frame->hd.stream_id))
            connection->m_ready.append(frame->hd.stream_id);
        return 0;
    }

    static int onStreamClose(nghttp2_session*, int32_t streamId, uint32_t, void* userData) {
        Http2Connection* connection = self(userData);
        const auto found = connection->m_streams.find(streamId);
        if (found == connection->m_streams.end())
            return 0;
        // An exchange still attached is marked closed so its later respond() is dropped.
        if (HttpExchange* exchange = found->second->exchange) {
            exchange->markClosed();
            exchange->deleteLater();
        }
        connection->m_streams.erase(found);
        // The id is taken out of the queue too, so dispatchReady never sees a stream without a
        // record.
        connection->m_ready.removeAll(streamId);
        return 0;
    }

    static ssize_t readBody(nghttp2_session*, int32_t, uint8_t* buffer, size_t length,
                            uint32_t* dataFlags, nghttp2_data_source* source, void*) {
        // Copies up to `length` bytes, starting at `sent`. A 10000-byte body read with `length`
        // 4000 goes out as 4000, 4000 and 2000, with EOF set on the third call.
        auto* stream = static_cast<Http2Connection::Stream*>(source->ptr);
        const qsizetype remaining = stream->responseBody.size() - stream->sent;
        const qsizetype count = qMin(remaining, static_cast<qsizetype>(length));
        memcpy(buffer, stream->responseBody.constData() + stream->sent, static_cast<size_t>(count));
        stream->sent += count;
        if (stream->sent == stream->responseBody.size())
            *dataFlags |= NGHTTP2_DATA_FLAG_EOF;
        return count;
    }
};

Http2Connection::Http2Connection(QTcpSocket* socket, HttpHandler handler,
                                 ProtocolErrorHandler onProtocolError, QObject* parent)
    : HttpConnection(socket, std::move(handler), std::move(onProtocolError), parent) {
    connect(m_socket, &QTcpSocket::readyRead, this, &Http2Connection::onReadyRead);
}

Http2Connection::~Http2Connection() {
    // Only a session that start() created is deleted.
    if (m_session)
        nghttp2_session_del(m_session);
}

bool Http2Connection::start() {
    nghttp2_session_callbacks* callbacks = nullptr;
    if (nghttp2_session_callbacks_new(&callbacks) != 0) {
        abortConnection();
        return false;
    }
    nghttp2_session_callbacks_set_on_begin_headers_callback(callbacks,
                                                            &Http2Callbacks::onBeginHeaders);
    nghttp2_session_callbacks_set_on_header_callback(callbacks, &Http2Callbacks::onHeader);
    nghttp2_session_callbacks_set_on_data_chunk_recv_callback(callbacks,
                                                              &Http2Callbacks::onDataChunk);
    nghttp2_session_callbacks_set_on_frame_recv_callback(callbacks,
                                                         &Http2Callbacks::onFrameReceived);
    nghttp2_session_callbacks_set_on_stream_close_callback(callbacks,
                                                           &Http2Callbacks::onStreamClose);
    const int created = nghttp2_session_server_new(&m_session, callbacks, this);
    // Freed whether or not the session was created.
    nghttp2_session_callbacks_del(callbacks);
    if (created != 0) {
        // Cleared so the other methods and the destructor treat this as having no session.
        m_session = nullptr;
        abortConnection();
        return false;
    }
    // Advertises a limit of 128 concurrent streams to the client.
    const nghttp2_settings_entry settings[] = {
        {NGHTTP2_SETTINGS_MAX_CONCURRENT_STREAMS, 128},
    };
    nghttp2_submit_settings(m_session, NGHTTP2_FLAG_NONE, settings, std::size(settings));
    // The SETTINGS frame goes out first; onReadyRead then handles bytes that arrived before
    // start() ran.
    flush();
    onReadyRead();
    return true;
}

Http2Connection::Stream* Http2Connection::stream(int32_t id) {
    const auto found = m_streams.find(id);
    return found == m_streams.end() ? nullptr : found->second.get();
}

void Http2Connection::onReadyRead() {
    if (m_closing || !m_session)
        return;
    const QByteArray data = m_socket->readAll();
    if (!data.isEmpty()) {
        const ssize_t used =
            nghttp2_session_mem_recv(m_session, reinterpret_cast<const uint8_t*>(data.constData()),
                                     static_cast<size_t>(data.size()));
        // A negative count is a fatal framing error. It is reported with status 0, since no HTTP
        // answer is sent, and the connection is dropped.
        if (used < 0) {
            if (m_onProtocolError) {
                m_onProtocolError(
                    peerRequest(QByteArrayLiteral("h2")), 0,
                    QStringLiteral("HTTP/2 protocol error: %1")
                        .arg(QString::fromLatin1(nghttp2_strerror(static_cast<int>(used)))));
            }
            abortConnection();
            return;
        }
    }
    // Runs after the whole read, so each request completed by this batch is handed out; flush then
    // sends nghttp2's acknowledgements and any answers given at once.
    dispatchReady();
    flush();
}

void Http2Connection::dispatchReady() {
    while (!m_ready.isEmpty() && !m_closing) {
        const int32_t id = m_ready.takeFirst();
        Stream* current = stream(id);
        // Skips streams closed meanwhile and streams already handed out.
        if (!current || current->exchange)
            continue;
        // Copied, because the record keeps its own request. The path comes from :path,
        // percent-decoded and without the query.
        HttpRequest request = current->request;
        const QUrl url(QString::fromLatin1(request.target));
        request.path = url.path(QUrl::FullyDecoded);
        auto* exchange = new HttpExchange(std::move(request), this);
        // sendResponse finds the Stream through this property.
        exchange->setProperty("streamId", id);
        current->exchange = exchange;
        if (current->bodyTooLarge) {
            // Answered without the handler.
            exchange->respond(HttpResponse::text(413, "body larger than 16 MiB\n"));
            continue;
        }
        m_handler(exchange);
    }
}

void Http2Connection::sendResponse(HttpExchange* exchange, const HttpResponse& response) {
    if (m_closing || !m_session)
        return;
    const int32_t id = exchange->property("streamId").toInt();
    Stream* current = stream(id);
    // The exchange must still be the one attached; streams already answered or closed are ignored.
    if (!current || current->exchange != exchange)
        return;
    // Kept in the record because readBody pulls from it later, as nghttp2 builds DATA frames.
    current->responseBody = response.body;
    current->sent = 0;

    // nghttp2_nv holds only pointers, so every name and value must stay alive through
    // nghttp2_submit_response. That is why the fixed names are statics and the lowercased names go
    // into `storage`.
    QList<QByteArray> storage; // keeps the texts alive until submitted
    const QByteArray status = QByteArray::number(response.status);
    const QByteArray length = QByteArray::number(response.body.size());
    QList<nghttp2_nv> fields;
    auto add = [&fields](const QByteArray& name, const QByteArray& value) {
        fields.append({reinterpret_cast<uint8_t*>(const_cast<char*>(name.constData())),
                       reinterpret_cast<uint8_t*>(const_cast<char*>(value.constData())),
                       static_cast<size_t>(name.size()), static_cast<size_t>(value.size()),
                       NGHTTP2_NV_FLAG_NONE});
    };
    static const QByteArray statusName = ":status";
    static const QByteArray typeName = "content-type";
    static const QByteArray lengthName = "content-length";
    add(statusName, status);
    if (!response.contentType.isEmpty())
        add(typeName, response.contentType);
    // A 204 carries no content-length: it has no body by definition (RFC 9110).
    if (response.status != 204)
        add(lengthName, length);
    for (const auto& [name, value] : response.headers) {
        // HTTP/2 field names must be lowercase.
        storage.append(name.toLower());
        add(storage.last(), value);
    }

    nghttp2_data_provider provider{};
    provider.source.ptr = current;
    provider.read_callback = &Http2Callbacks::readBody;
    const int rv = nghttp2_submit_response(m_session, id, fields.constData(),
                                           static_cast<size_t>(fields.size()),
                                           response.body.isEmpty() ? nullptr : &provider);
    if (rv != 0)
        qCDebug(lcHttp2, "standin: could not submit a response: %s", nghttp2_strerror(rv));
    exchange->deleteLater();
    // Detached, so onStreamClose and finish will not mark or delete it again.
    current->exchange = nullptr;
    flush();
}

void Http2Connection::flush() {
    if (m_closing || !m_session)
        return;
    for (;;) {
        const uint8_t* data = nullptr;
        // Each call yields the next run of serialized frames; the loop ends when nothing is left.
        const ssize_t length = nghttp2_session_mem_send(m_session, &data);
        if (length < 0) {
            abortConnection();
            return;
        }
        if (length == 0)
            break;
        m_socket->write(reinterpret_cast<const char*>(data), length);
    }
    // nghttp2 wants neither to read nor to write, so the session is over and the socket is closed
    // gracefully.
    if (nghttp2_session_want_read(m_session) == 0 && nghttp2_session_want_write(m_session) == 0) {
        m_closing = true;
        m_socket->disconnectFromHost();
    }
}

void Http2Connection::abortConnection() {
    // Guarded so a second call after finish() does nothing.
    if (m_finished)
        return;
    m_closing = true;
    m_socket->abort();
    finish();
}

void Http2Connection::finish() {
    if (m_finished)
        return;
    m_finished = true;
    m_closing = true;
    // Every attached exchange is marked closed so its later respond() is dropped.
    for (auto& [id, stream] : m_streams) {
        if (HttpExchange* exchange = stream->exchange) {
            exchange->markClosed();
            exchange->deleteLater();
        }
    }
    // Cleared so no queued stream is dispatched after finishing.
    m_ready.clear();
    deleteLater();
}

} // namespace pelmora::standin
