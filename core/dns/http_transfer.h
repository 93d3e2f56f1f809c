#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <chrono>

namespace pelmora {

/// How an HTTP exchange ended.
struct HttpResult {
    enum class Outcome {
        completed, ///< a response arrived whole; see `status`
        timedOut,  ///< one of the waits (open, headers, body) ran out
        failed,    ///< connection, TLS or protocol failure, or the client closed
        cancelled, ///< the caller gave the request up (HttpCancel)
    };
    Outcome outcome = Outcome::failed;
    int status = 0;
    QByteArray body;
    /// The response's Content-Type as sent (empty when none); only for `completed`.
    QByteArray contentType;
    QString error; ///< for `failed`: what went wrong, in the transport's words
};

/// One request in flight. Tracks the three waits of an exchange (the
/// request being opened and written, the response headers, the body), each
/// limited to the same span, restarted as the exchange moves on. The client
/// checks the deadline; the transfer only keeps it.
///
/// `finished` is emitted from the event loop, never from inside the stack
/// that finished the transfer (a connection's read handler, say): the
/// transfers finished in one pass of the loop are handed over together, on
/// one posted call, in the order they finished.
class HttpTransfer : public QObject {
    Q_OBJECT
public:
    /// The steps of an exchange, in the order they happen.
    enum class Phase {
        opening,         ///< waiting for a connection and for the request to go out
        awaitingHeaders, ///< the request is out; no final response headers yet
        readingBody,     ///< final headers arrived; the body is coming
        done,            ///< ended, one way or another
    };

    explicit HttpTransfer(std::chrono::milliseconds waitLimit);
    ~HttpTransfer() override;

    const HttpResult& result() const { return m_result; }
    Phase phase() const { return m_phase; }
    bool hasExpired() const { return m_phase != Phase::done && m_deadline.hasExpired(); }

    /// Called by the connection as the exchange progresses.
    void requestSent() { enter(Phase::awaitingHeaders); }
    /// A response header block with `status`; interim (1xx) ones keep the
    /// header wait going.
    void responseHeaders(int status);
    void setContentType(QByteArray type) { m_contentType = std::move(type); }
    void bodyChunk(const char* data, qsizetype size) { m_body.append(data, size); }
    qsizetype bodySize() const { return m_body.size(); }

    /// Ends the transfer; a completed one carries the body received.
    /// Later calls change nothing.
    void finish(HttpResult::Outcome outcome, int status, QString error);

Q_SIGNALS:
    void finished();

private:
    friend struct TransferHandOver;
    void enter(Phase phase);

    std::chrono::milliseconds m_waitLimit;
    QDeadlineTimer m_deadline;
    Phase m_phase = Phase::opening;
    bool m_handOverDue = false;
    HttpResult m_result;
    QByteArray m_body;
    QByteArray m_contentType;
};

} // namespace pelmora
