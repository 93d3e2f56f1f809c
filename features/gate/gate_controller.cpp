/*
 * Keeps the service status for the gate screens. recheck() cancels the running check, marks
 * checking as true and detaches a new check with a fresh ticket. That check turns any exception
 * into the open status and, only while its ticket is valid, clears checking, stores a changed
 * status and reports that it finished.
 */
#include "features/gate/gate_controller.h"

#include "core/async/detach.h"
#include "features/gate/app_status_repository.h"
#include "platform/url_opener/url_opener.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcGate, "pelmora.gate")

namespace pelmora {

GateController::GateController(AppStatusRepository& repository, UrlOpener& urls,
                               ReleaseChannel channel, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_urls(urls)
    , m_channel(channel) {}

bool GateController::offersDownload() const {
    return m_status && m_status->canOfferDownload(m_channel);
}

void GateController::start() {
    // recheck() also sets m_started, so an earlier recheck makes start() do nothing.
    if (m_started)
        return;
    recheck();
}

void GateController::recheck() {
    m_started = true;
    // Cancelling first voids the older check's ticket, so its late answer is dropped.
    m_guard.cancel();
    setChecking(true);
    detach(check(m_guard.ticket()));
}

QCoro::Task<void> GateController::check(Guard::Ticket ticket) {
    AppStatus answer;
    try {
        answer = co_await m_repository.status();
    } catch (const std::exception& e) {
        // Whatever went wrong, the user is let in.
        qCInfo(lcGate, "gate: the service status could not be had, so the app stays open: %s",
               e.what());
        answer = AppStatus();
    }
    // A superseded check leaves checking on, because the newer check now owns it.
    if (!ticket)
        co_return;
    setChecking(false);
    if (m_status != answer) {
        m_status = answer;
        Q_EMIT statusChanged();
    }
    Q_EMIT checkFinished();
}

bool GateController::openDownload() {
    if (!m_status || !m_status->downloadUrl())
        return false;
    const QUrl url(*m_status->downloadUrl(), QUrl::StrictMode);
    return m_urls.open(url);
}

void GateController::setChecking(bool checking) {
    if (checking == m_checking)
        return;
    m_checking = checking;
    Q_EMIT checkingChanged();
}

QVariant GateController::qmlStatus() const {
    return m_status ? QVariant::fromValue(*m_status) : QVariant();
}

} // namespace pelmora
