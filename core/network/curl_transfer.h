#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>

using CURL = void;
struct curl_slist;

namespace pelmora {

/// How an HTTP exchange ended.
struct HttpResult {
    enum class Outcome {
        completed, ///< a response arrived whole; see `status`
        timedOut,  ///< one of the waits (open, headers, body) ran out
        failed,    ///< connection, TLS or protocol failure, or the client closed
    };
    Outcome outcome = Outcome::failed;
    int status = 0;
    QByteArray body;
    QString error; ///< for `failed`: what went wrong, in the transport's words
};

/// One request in flight inside a CurlHttpClient. Tracks the three waits of
/// an exchange (the request being opened and written, the response headers,
/// the body), each limited to the same span, restarted as the exchange
/// moves on.
class CurlTransfer : public QObject {
    Q_OBJECT
public:
    enum class Phase { opening, awaitingHeaders, readingBody, done };

    CurlTransfer(std::chrono::milliseconds waitLimit, QObject* parent = nullptr);
    ~CurlTransfer() override;

    CURL* easy() const { return m_easy; }
    char* errorBuffer() { return m_errorBuffer; }
    /// Lists handed to curl that must live as long as the transfer.
    void keep(curl_slist* list);
    const HttpResult& result() const { return m_result; }
    bool isDone() const { return m_phase == Phase::done; }

    /// Called from the transfer's callbacks as the exchange progresses.
    void uploadProgressed(qint64 sent, qint64 total);
    void headerLine(const QByteArray& line);
    void bodyChunk(const char* data, size_t size) { m_body.append(data, qsizetype(size)); }

    /// Ends the transfer; a completed one carries the body received.
    /// `finished` follows from the event loop, never from inside the
    /// caller's stack.
    void finish(HttpResult::Outcome outcome, int status, QString error);

Q_SIGNALS:
    void finished();
    /// The current wait ran out; the owner aborts the transfer.
    void waitExpired();

private:
    void enter(Phase phase);

    CURL* m_easy;
    char m_errorBuffer[256] = {};
    QList<curl_slist*> m_lists;
    Phase m_phase = Phase::opening;
    QTimer m_waitTimer;
    HttpResult m_result;
    QByteArray m_body;
};

} // namespace pelmora
