#include "core/dns/curl_transfer.h"

#include <curl/curl.h>

namespace pelmora {

CurlTransfer::CurlTransfer(CURL* easy, std::chrono::milliseconds waitLimit)
    : m_easy(easy)
    , m_waitLimit(waitLimit)
    , m_deadline(waitLimit) {}

void CurlTransfer::enter(Phase phase) {
    if (phase <= m_phase)
        return;
    m_phase = phase;
    if (phase != Phase::done)
        m_deadline.setRemainingTime(m_waitLimit); // a fresh wait for the next step
}

void CurlTransfer::headerLine(const char* data, size_t size) {
    // The request is out once any response line arrives; the blank line ends
    // the headers. Interim (1xx) responses keep the header wait going.
    enter(Phase::awaitingHeaders);
    const bool blank =
        (size == 2 && data[0] == '\r' && data[1] == '\n') || (size == 1 && data[0] == '\n');
    if (blank && m_easy) {
        long code = 0;
        curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &code);
        if (code >= 200)
            enter(Phase::readingBody);
    }
}

void CurlTransfer::finish(HttpResult::Outcome outcome, int status, QString error) {
    if (m_phase == Phase::done)
        return;
    m_result.outcome = outcome;
    m_result.status = status;
    m_result.error = std::move(error);
    if (outcome == HttpResult::Outcome::completed) {
        m_result.body = std::move(m_body);
        m_result.contentType = std::move(m_contentType);
    }
    m_easy = nullptr;
    enter(Phase::done);
    QMetaObject::invokeMethod(this, &CurlTransfer::finished, Qt::QueuedConnection);
}

} // namespace pelmora
