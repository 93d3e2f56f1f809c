#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <chrono>

using CURL = void;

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

/// One request in flight inside a CurlHttpClient. Tracks the three waits of
/// an exchange (the request being opened and written, the response headers,
/// the body), each limited to the same span, restarted as the exchange
/// moves on. The client checks the deadline; the transfer only keeps it.
class CurlTransfer : public QObject {
    Q_OBJECT
public:
    enum class Phase { opening, awaitingHeaders, readingBody, done };

    CurlTransfer(CURL* easy, std::chrono::milliseconds waitLimit);

    /// The handle doing the exchange; none once the transfer is done (the
    /// client takes the handle back for reuse).
    CURL* easy() const { return m_easy; }
    char* errorBuffer() { return m_errorBuffer; }
    const HttpResult& result() const { return m_result; }
    bool hasExpired() const { return m_phase != Phase::done && m_deadline.hasExpired(); }

    /// Called from the exchange's callbacks as it progresses.
    void requestOpened() { enter(Phase::awaitingHeaders); }
    void headerLine(const char* data, size_t size);
    void bodyChunk(const char* data, size_t size) { m_body.append(data, qsizetype(size)); }
    /// The response's content type, kept for the result of a completed transfer.
    void setContentType(QByteArray type) { m_contentType = std::move(type); }

    /// Ends the transfer and gives up its handle; a completed one carries the
    /// body received. `finished` follows from the event loop, never from
    /// inside the caller's stack.
    void finish(HttpResult::Outcome outcome, int status, QString error);

Q_SIGNALS:
    void finished();

private:
    void enter(Phase phase);

    CURL* m_easy;
    std::chrono::milliseconds m_waitLimit;
    QDeadlineTimer m_deadline;
    char m_errorBuffer[256] = {};
    Phase m_phase = Phase::opening;
    HttpResult m_result;
    QByteArray m_body;
    QByteArray m_contentType;
};

} // namespace pelmora
