/*
 * Follows one curl transfer through opening, awaiting headers, reading the body and done,
 * restarting a single-shot timer at each step and emitting waitExpired when a step runs over.
 * finish records the result once and reports it later from the event loop.
 */
#include "core/network/curl_transfer.h"

#include <curl/curl.h>

namespace pelmora {

CurlTransfer::CurlTransfer(std::chrono::milliseconds waitLimit, QObject* parent)
    : QObject(parent)
    , m_easy(curl_easy_init()) {
    m_waitTimer.setSingleShot(true);
    m_waitTimer.setInterval(waitLimit);
    connect(&m_waitTimer, &QTimer::timeout, this, &CurlTransfer::waitExpired);
    // The opening wait starts as soon as the transfer is constructed.
    m_waitTimer.start();
}

CurlTransfer::~CurlTransfer() {
    curl_easy_cleanup(m_easy);
    for (curl_slist* list : m_lists)
        curl_slist_free_all(list);
}

void CurlTransfer::keep(curl_slist* list) {
    m_lists.append(list);
}

void CurlTransfer::enter(Phase phase) {
    // Phases only move forward, so a repeated or late callback for an earlier step leaves the
    // running timer untouched.
    if (phase <= m_phase)
        return;
    m_phase = phase;
    if (phase == Phase::done)
        m_waitTimer.stop();
    else
        m_waitTimer.start(); // a fresh wait for the next step
}

void CurlTransfer::uploadProgressed(qint64 sent, qint64 total) {
    // A request with nothing to upload reports a total of 0 and never advances here; its first
    // header line does so instead.
    if (total > 0 && sent >= total)
        enter(Phase::awaitingHeaders);
}

void CurlTransfer::headerLine(const QByteArray& line) {
    // The request is out once any response line arrives; the blank line ends
    // the headers. Interim (1xx) responses simply restart the header wait.
    enter(Phase::awaitingHeaders);
    if (line == "\r\n" || line == "\n") {
        long code = 0;
        curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &code);
        if (code >= 200)
            enter(Phase::readingBody);
    }
}

void CurlTransfer::finish(HttpResult::Outcome outcome, int status, QString error) {
    // Only the first finish counts; a later call, such as a time-out after completion, is ignored.
    if (m_phase == Phase::done)
        return;
    m_result.outcome = outcome;
    m_result.status = status;
    m_result.error = std::move(error);
    if (outcome == HttpResult::Outcome::completed)
        m_result.body = std::move(m_body);
    enter(Phase::done);
    QMetaObject::invokeMethod(this, &CurlTransfer::finished, Qt::QueuedConnection);
}

} // namespace pelmora
