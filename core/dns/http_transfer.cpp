#include "core/dns/http_transfer.h"

#include <QList>

namespace pelmora {

/// The transfers that finished since the loop last handed any over. One
/// posted call per batch instead of one per transfer: under load a pass of
/// the loop finishes many at once, and every posted call wakes the loop.
struct TransferHandOver {
    QList<HttpTransfer*> due;
    bool posted = false;

    static TransferHandOver& ofThisThread() {
        static thread_local TransferHandOver handOver;
        return handOver;
    }
    /// The object the batch is posted to; lives as long as the thread.
    static QObject* anchor() {
        static thread_local QObject object;
        return &object;
    }

    void schedule(HttpTransfer* transfer) {
        transfer->m_handOverDue = true;
        due.append(transfer);
        if (posted)
            return;
        posted = true;
        QMetaObject::invokeMethod(
            anchor(), [this] { handOver(); }, Qt::QueuedConnection);
    }

    void handOver() {
        // One at a time from the front: a transfer that a resumed caller
        // deletes leaves the list itself, and one finished meanwhile joins
        // this same batch.
        while (!due.isEmpty()) {
            HttpTransfer* transfer = due.takeFirst();
            transfer->m_handOverDue = false;
            Q_EMIT transfer->finished();
        }
        posted = false;
    }
};

HttpTransfer::HttpTransfer(std::chrono::milliseconds waitLimit)
    : m_waitLimit(waitLimit)
    , m_deadline(waitLimit) {}

HttpTransfer::~HttpTransfer() {
    if (m_handOverDue)
        TransferHandOver::ofThisThread().due.removeOne(this);
}

void HttpTransfer::enter(Phase phase) {
    if (phase <= m_phase)
        return;
    m_phase = phase;
    if (phase != Phase::done)
        m_deadline.setRemainingTime(m_waitLimit); // a fresh wait for the next step
}

void HttpTransfer::responseHeaders(int status) {
    enter(Phase::awaitingHeaders);
    if (status >= 200)
        enter(Phase::readingBody);
}

void HttpTransfer::finish(HttpResult::Outcome outcome, int status, QString error) {
    if (m_phase == Phase::done)
        return;
    m_result.outcome = outcome;
    m_result.status = status;
    m_result.error = std::move(error);
    if (outcome == HttpResult::Outcome::completed) {
        m_result.body = std::move(m_body);
        m_result.contentType = std::move(m_contentType);
    }
    enter(Phase::done);
    TransferHandOver::ofThisThread().schedule(this);
}

} // namespace pelmora
