/*
 * Drives one client HTTP/2 connection. The constructor opens a TCP or TLS socket and an nghttp2
 * client session. submit queues POST requests as streams, and the static callbacks in
 * Http2ClientCallbacks pass each stream's status, content type and body into its HttpTransfer.
 * Bytes read from the socket go into the session through onReadyRead, and outgoing bytes leave
 * only through flush, which drains the session into the socket once the connection is open.
 * submit, withdraw, onStreamClose and fail keep m_streams (stream id to Stream) and m_idOf
 * (transfer to id) in step, and fail ends everything by finishing each remaining transfer as
 * failed and emitting ended once.
 */
#include "core/dns/http2_connection.h"

#include <QSslSocket>
#include <QStringList>
#include <QTcpSocket>
#include <nghttp2/nghttp2.h>

namespace pelmora {
namespace {

/// The largest reply body taken: a DNS message is at most 65,535 bytes.
constexpr qsizetype kMaxBodyBytes = 65535;

// Builds a header entry that points into the QByteArrays' storage without copying, so name and
// value must stay alive across the call that takes the entries; the const_cast only fits the
// nghttp2_nv field types.
nghttp2_nv field(const QByteArray& name, const QByteArray& value) {
    return {reinterpret_cast<uint8_t*>(const_cast<char*>(name.constData())),
            reinterpret_cast<uint8_t*>(const_cast<char*>(value.constData())),
            static_cast<size_t>(name.size()), static_cast<size_t>(value.size()),
            NGHTTP2_NV_FLAG_NONE};
}

} // namespace

// Plain static functions handed to nghttp2 as C callbacks. Each one recovers the Http2Connection
// from the user data pointer given to nghttp2_session_client_new and, as a friend, reaches its
// maps directly. Returning 0 tells nghttp2 to carry on.
struct Http2ClientCallbacks {
    static Http2Connection* self(void* userData) { return static_cast<Http2Connection*>(userData); }

    static int onFrameSent(nghttp2_session*, const nghttp2_frame* frame, void* userData) {
        // Only the request's own HEADERS frame marks the request as sent, which moves the transfer
        // to awaiting headers and restarts its wait; every other frame sent is ignored.
        if (frame->hd.type != NGHTTP2_HEADERS || frame->headers.cat != NGHTTP2_HCAT_REQUEST)
            return 0;
        Http2Connection::Stream* stream = self(userData)->stream(frame->hd.stream_id);
        // A withdrawn stream keeps its entry but has no transfer, so its events are dropped here.
        if (stream && stream->transfer)
            stream->transfer->requestSent();
        return 0;
    }

    static int onHeader(nghttp2_session*, const nghttp2_frame* frame, const uint8_t* name,
                        size_t nameLength, const uint8_t* value, size_t valueLength, uint8_t,
                        void* userData) {
        if (frame->hd.type != NGHTTP2_HEADERS)
            return 0;
        Http2Connection::Stream* stream = self(userData)->stream(frame->hd.stream_id);
        if (!stream)
            return 0;
        // fromRawData wraps nghttp2's buffer without copying, which is valid only inside this
        // callback; that is why the content type is deep-copied below while the status is parsed
        // in place.
        const QByteArray key = QByteArray::fromRawData(reinterpret_cast<const char*>(name),
                                                       static_cast<qsizetype>(nameLength));
        const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char*>(value),
                                                        static_cast<qsizetype>(valueLength));
        // Each header block overwrites the status, so an interim 1xx value is replaced by the
        // final one; text that does not parse as a number gives 0, which later fails the check for
        // 200 or more.
        if (key == ":status")
            stream->status = text.toInt();
        else if (key == "content-type")
            stream->contentType = QByteArray(text.constData(), text.size());
        return 0;
    }

    static int onFrameReceived(nghttp2_session*, const nghttp2_frame* frame, void* userData) {
        // Fires once per complete header block, interim or final; the transfer uses the status to
        // tell a 1xx block, which keeps it waiting for headers, from a final one, which moves it
        // to reading the body.
        if (frame->hd.type != NGHTTP2_HEADERS)
            return 0;
        Http2Connection::Stream* stream = self(userData)->stream(frame->hd.stream_id);
        if (stream && stream->transfer)
            stream->transfer->responseHeaders(stream->status);
        return 0;
    }

    static int onDataChunk(nghttp2_session* session, uint8_t, int32_t streamId, const uint8_t* data,
                           size_t length, void* userData) {
        Http2Connection::Stream* stream = self(userData)->stream(streamId);
        if (!stream || !stream->transfer)
            return 0;
        HttpTransfer* transfer = stream->transfer;
        // The check comes before appending, so the body never grows past the limit: with 65,000
        // bytes held, a 600-byte chunk would make 65,600, so the stream is reset instead.
        if (transfer->bodySize() + qsizetype(length) > kMaxBodyBytes) {
            nghttp2_submit_rst_stream(session, NGHTTP2_FLAG_NONE, streamId, NGHTTP2_CANCEL);
            stream->status = -1; // fails the stream when it closes
            // Returning 0 keeps the session alive; only this stream is cancelled, and its close
            // callback reports the size failure.
            return 0;
        }
        transfer->bodyChunk(reinterpret_cast<const char*>(data), qsizetype(length));
        return 0;
    }

    static int onStreamClose(nghttp2_session*, int32_t streamId, uint32_t errorCode,
                             void* userData) {
        Http2Connection* connection = self(userData);
        const auto found = connection->m_streams.find(streamId);
        if (found == connection->m_streams.end())
            return 0;
        // The Stream is taken out of both maps before its transfer is finished, so this id is
        // already gone from the connection when finish runs; the Stream itself is freed on return.
        const std::unique_ptr<Http2Connection::Stream> stream = std::move(found->second);
        connection->m_streams.erase(found);
        // A closed stream counts as use for lastUsed, just as a submitted request does.
        connection->m_lastUsed = std::chrono::steady_clock::now();
        HttpTransfer* transfer = stream->transfer;
        if (!transfer)
            return 0;
        connection->m_idOf.erase(transfer);
        // A negative status here is what onDataChunk sets when the body outgrows the limit, so
        // that reason is reported in place of the generic early end.
        if (stream->status < 0) {
            transfer->finish(
                HttpResult::Outcome::failed, 0,
                QStringLiteral("the resolver's reply is larger than %1 bytes").arg(kMaxBodyBytes));
        } else if (errorCode == NGHTTP2_NO_ERROR && stream->status >= 200) {
            transfer->setContentType(stream->contentType);
            transfer->finish(HttpResult::Outcome::completed, stream->status, {});
        } else {
            transfer->finish(HttpResult::Outcome::failed, 0,
                             QStringLiteral("the resolver ended the request early (%1)")
                                 .arg(QLatin1String(nghttp2_http2_strerror(errorCode))));
        }
        return 0;
    }

    // Feeds the request body to nghttp2 in slices: each call copies at most length bytes from
    // where the last one stopped and flags end of data once all of it is out. A 100-byte body with
    // length 16384 goes out in one call with EOF set; an empty body returns 0 with EOF on the
    // first call.
    static ssize_t readBody(nghttp2_session*, int32_t streamId, uint8_t* buffer, size_t length,
                            uint32_t* dataFlags, nghttp2_data_source*, void* userData) {
        Http2Connection::Stream* stream = self(userData)->stream(streamId);
        // A stream that is no longer in the map makes nghttp2 fail just that stream, not the whole
        // session.
        if (!stream)
            return NGHTTP2_ERR_TEMPORAL_CALLBACK_FAILURE;
        const qsizetype count = std::min(stream->body.size() - stream->sent, qsizetype(length));
        memcpy(buffer, stream->body.constData() + stream->sent, size_t(count));
        stream->sent += count;
        if (stream->sent == stream->body.size()) {
            *dataFlags |= NGHTTP2_DATA_FLAG_EOF;
            stream->body = QByteArray(); // sent whole: not kept for the reply's wait
        }
        return count;
    }
};

Http2Connection::Http2Connection(Target target, QObject* parent)
    : QObject(parent)
    , m_target(std::move(target)) {
    nghttp2_session_callbacks* callbacks = nullptr;
    // The callbacks are set on a temporary object that the session copies, so it is deleted as
    // soon as the session exists.
    nghttp2_session_callbacks_new(&callbacks);
    nghttp2_session_callbacks_set_on_frame_send_callback(callbacks,
                                                         &Http2ClientCallbacks::onFrameSent);
    nghttp2_session_callbacks_set_on_header_callback(callbacks, &Http2ClientCallbacks::onHeader);
    nghttp2_session_callbacks_set_on_frame_recv_callback(callbacks,
                                                         &Http2ClientCallbacks::onFrameReceived);
    nghttp2_session_callbacks_set_on_data_chunk_recv_callback(callbacks,
                                                              &Http2ClientCallbacks::onDataChunk);
    nghttp2_session_callbacks_set_on_stream_close_callback(callbacks,
                                                           &Http2ClientCallbacks::onStreamClose);
    nghttp2_session_client_new(&m_session, callbacks, this);
    nghttp2_session_callbacks_del(callbacks);
    // Server push is switched off in the first SETTINGS frame; the frame waits in the session and
    // leaves with the connection preface on the first flush after connecting.
    const nghttp2_settings_entry settings[] = {{NGHTTP2_SETTINGS_ENABLE_PUSH, 0}};
    nghttp2_submit_settings(m_session, NGHTTP2_FLAG_NONE, settings, std::size(settings));

    // One single-shot timer covers TCP and, with TLS, the handshake and ALPN check; onConnected
    // stops it, and on timeout the connection fails, naming the host, port and limit.
    m_connectTimer.setSingleShot(true);
    connect(&m_connectTimer, &QTimer::timeout, this, [this] {
        fail(QStringLiteral("connecting to %1 port %2 took longer than %3 ms")
                 .arg(m_target.connectHost)
                 .arg(m_target.port)
                 .arg(m_target.connectTimeout.count()));
    });
    m_connectTimer.start(m_target.connectTimeout);

    if (m_target.tls) {
        auto* socket = new QSslSocket(this);
        if (m_target.tlsConfiguration)
            socket->setSslConfiguration(*m_target.tlsConfiguration);
        // The caller's configuration, if any, is applied first and then read back, so peer
        // verification and the h2 ALPN offer are forced on top of it.
        QSslConfiguration configuration = socket->sslConfiguration();
        configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
        configuration.setAllowedNextProtocols({QSslConfiguration::ALPNProtocolHTTP2});
        socket->setSslConfiguration(configuration);
        connect(socket, &QSslSocket::encrypted, this, &Http2Connection::onConnected);
        connect(socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& errors) {
            // Never ignored: the handshake fails, and says why.
            QStringList texts;
            for (const QSslError& error : errors)
                texts << error.errorString();
            fail(QStringLiteral("TLS: %1").arg(texts.join(QStringLiteral("; "))));
        });
        m_socket = socket;
    } else {
        m_socket = new QTcpSocket(this);
        connect(m_socket, &QTcpSocket::connected, this, &Http2Connection::onConnected);
    }
    // For both socket kinds the TCP connected signal turns on low-delay mode, so small frames are
    // not held back; with TLS, onConnected still waits for encrypted.
    connect(m_socket, &QTcpSocket::connected, this,
            [this] { m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); });
    connect(m_socket, &QTcpSocket::readyRead, this, &Http2Connection::onReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this] { fail(m_socket->errorString()); });
    // Any disconnect, including one started by endIfDone, goes through fail, which does nothing
    // once the state is ended.
    connect(m_socket, &QTcpSocket::disconnected, this,
            [this] { fail(QStringLiteral("the resolver closed the connection")); });
    // The socket dials connectHost but uses verifyName for SNI and the certificate check, so an
    // address can be dialed while the resolver's name is verified.
    if (m_target.tls)
        static_cast<QSslSocket*>(m_socket)->connectToHostEncrypted(
            m_target.connectHost, m_target.port, m_target.verifyName);
    else
        m_socket->connectToHost(m_target.connectHost, m_target.port);
}

Http2Connection::~Http2Connection() {
    // The state is set to ended first, so the handlers and withdraw find the connection over. The
    // transfers still attached are failed, and the session is deleted last. Unlike fail, this
    // emits no ended signal.
    m_state = State::ended;
    for (auto& [id, stream] : m_streams) {
        if (stream->transfer)
            stream->transfer->finish(HttpResult::Outcome::failed, 0,
                                     QStringLiteral("the HTTP client was closed"));
    }
    m_streams.clear();
    nghttp2_session_del(m_session);
}

bool Http2Connection::takesRequests() const {
    // Requests are accepted while connecting too, because they wait in the session until flush can
    // run; nghttp2 refuses them after a GOAWAY.
    return (m_state == State::connecting || m_state == State::open) &&
           nghttp2_session_check_request_allowed(m_session) != 0;
}

Http2Connection::Stream* Http2Connection::stream(int32_t id) {
    const auto found = m_streams.find(id);
    return found == m_streams.end() ? nullptr : found->second.get();
}

bool Http2Connection::submit(HttpTransfer* transfer, const QByteArray& authority,
                             const QByteArray& path, const Headers& headers,
                             const QByteArray& body) {
    if (!takesRequests())
        return false;
    // These are static so their storage outlives every request, since field() points into it
    // without copying.
    static const QByteArray method = ":method", post = "POST", scheme = ":scheme", https = "https",
                            http = "http", authorityName = ":authority", pathName = ":path",
                            lengthName = "content-length";
    // content-length is the body size in decimal, so a 45-byte body gives "45".
    const QByteArray length = QByteArray::number(body.size());
    QVarLengthArray<nghttp2_nv, 8> fields;
    fields.append(field(method, post));
    fields.append(field(scheme, m_target.tls ? https : http));
    fields.append(field(authorityName, authority));
    fields.append(field(pathName, path));
    for (const auto& [name, value] : headers)
        fields.append(field(name, value));
    fields.append(field(lengthName, length));

    // The Stream holds its own reference to the body because readBody pulls from it later, during
    // flush, after this call has returned.
    auto stream = std::make_unique<Stream>();
    stream->transfer = transfer;
    stream->body = body;
    nghttp2_data_provider provider{};
    provider.read_callback = &Http2ClientCallbacks::readBody;
    // nghttp2 assigns the stream id now, even while connecting. A negative id means the request
    // was refused, and the connection then stops taking requests.
    const int32_t id = nghttp2_submit_request(m_session, nullptr, fields.constData(),
                                              size_t(fields.size()), &provider, nullptr);
    if (id < 0) {
        m_state = State::closing; // out of stream ids, or the session is going
        return false;
    }
    m_streams.emplace(id, std::move(stream));
    m_idOf.emplace(transfer, id);
    m_lastUsed = std::chrono::steady_clock::now();
    // flush does nothing while connecting, so the request stays queued in the session until
    // onConnected.
    flush();
    return true;
}

void Http2Connection::withdraw(HttpTransfer* transfer) {
    // An unknown transfer, or one already finished (onStreamClose and fail remove its entry),
    // returns at once.
    const auto found = m_idOf.find(transfer);
    if (found == m_idOf.end())
        return;
    const int32_t id = found->second;
    m_idOf.erase(found);
    if (Stream* s = stream(id)) {
        // Clearing the pointer first means no callback reaches the transfer while the stream lives
        // on until the reset takes effect.
        s->transfer = nullptr;
        // A request still queued is dropped from the queue; one already out
        // is reset. Either way its stream closes, or never opens.
        if (transfer->phase() == HttpTransfer::Phase::opening)
            m_streams.erase(id);
    }
    if (m_state != State::ended) {
        // While connecting, this takes the request out of the queue before
        // anything was sent.
        nghttp2_submit_rst_stream(m_session, NGHTTP2_FLAG_NONE, id, NGHTTP2_CANCEL);
        flush();
    }
}

void Http2Connection::closeWhenIdle() {
    // Only a live connection moves to closing. endIfDone ends it at once when no streams remain;
    // otherwise a flush after the last stream closes does.
    if (m_state == State::connecting || m_state == State::open)
        m_state = State::closing;
    endIfDone();
}

void Http2Connection::onConnected() {
    if (m_state == State::ended)
        return;
    if (m_target.tls) {
        const QByteArray protocol =
            static_cast<QSslSocket*>(m_socket)->sslConfiguration().nextNegotiatedProtocol();
        // A TLS peer that did not pick h2, for example one that chose http/1.1 or no protocol at
        // all, is failed before any HTTP/2 byte is written.
        if (protocol != QSslConfiguration::ALPNProtocolHTTP2) {
            fail(QStringLiteral("the resolver did not agree to HTTP/2 (ALPN: \"%1\")")
                     .arg(QString::fromLatin1(protocol)));
            return;
        }
    }
    m_connectTimer.stop();
    // The state only moves forward: a connection told to close while still connecting stays
    // closing, yet its queued requests still go out.
    if (m_state == State::connecting)
        m_state = State::open;
    flush();
}

void Http2Connection::onReadyRead() {
    if (m_state == State::ended)
        return;
    const QByteArray data = m_socket->readAll();
    if (data.isEmpty())
        return;
    // received is emitted before the bytes are processed, so listeners see activity even when that
    // data ends the connection.
    Q_EMIT received();
    // nghttp2 runs the callbacks during this call, so transfers may be updated and streams erased
    // before it returns.
    const ssize_t used = nghttp2_session_mem_recv(
        m_session, reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size()));
    if (used < 0) {
        fail(QStringLiteral("HTTP/2 protocol error: %1")
                 .arg(QLatin1String(nghttp2_strerror(int(used)))));
        return;
    }
    // Only an open connection moves to closing here; endIfDone later ends it once its remaining
    // streams are gone.
    if (m_state == State::open && nghttp2_session_check_request_allowed(m_session) == 0)
        m_state = State::closing; // the peer said GOAWAY
    // Incoming frames can call for replies, such as SETTINGS acknowledgements, so every read is
    // followed by a flush.
    flush();
}

void Http2Connection::flush() {
    // m_flushing keeps a nested call from draining the session while this loop is still writing
    // from it.
    if (m_flushing || m_state == State::connecting || m_state == State::ended)
        return;
    m_flushing = true;
    for (;;) {
        const uint8_t* data = nullptr;
        // Each call hands back the next run of serialized frames in nghttp2's own buffer, so it is
        // written out before the next call; 0 means nothing is left to send.
        const ssize_t length = nghttp2_session_mem_send(m_session, &data);
        if (length < 0) {
            m_flushing = false;
            fail(QStringLiteral("HTTP/2 protocol error: %1")
                     .arg(QLatin1String(nghttp2_strerror(int(length)))));
            return;
        }
        if (length == 0)
            break;
        // Buffered by the socket and written once per pass of the event loop.
        m_socket->write(reinterpret_cast<const char*>(data), length);
    }
    m_flushing = false;
    // After a drain the session may have nothing more to do, so the end is checked here.
    endIfDone();
}

void Http2Connection::endIfDone() {
    if (m_state == State::ended)
        return;
    const bool sessionOver =
        nghttp2_session_want_read(m_session) == 0 && nghttp2_session_want_write(m_session) == 0;
    const bool idleAndClosing = m_state == State::closing && m_streams.empty();
    if (!sessionOver && !idleAndClosing)
        return;
    if (idleAndClosing && m_socket->state() == QAbstractSocket::ConnectedState) {
        m_socket->disconnectFromHost(); // what is buffered still goes out
    }
    // Both cases end through fail, which finishes no transfer when no streams remain and emits
    // ended once.
    fail(QStringLiteral("the connection was closed"));
}

void Http2Connection::fail(const QString& reason) {
    if (m_state == State::ended)
        return;
    m_state = State::ended;
    m_connectTimer.stop();
    // Taken out first: finishing a transfer may lead (a pass later) to new
    // requests, never to this connection.
    const auto streams = std::move(m_streams);
    // A moved-from unordered_map is valid but in an unspecified state, so it is cleared before it
    // is used again.
    m_streams.clear();
    m_idOf.clear();
    for (const auto& [id, stream] : streams) {
        if (stream->transfer)
            stream->transfer->finish(HttpResult::Outcome::failed, 0, reason);
    }
    // abort drops any unsent bytes, so a socket already closing from endIfDone's
    // disconnectFromHost is left alone to finish writing.
    if (m_socket->state() != QAbstractSocket::UnconnectedState &&
        m_socket->state() != QAbstractSocket::ClosingState)
        m_socket->abort();
    // ended is emitted last, after every transfer is finished and the socket is dropped.
    Q_EMIT ended();
}

} // namespace pelmora
