/*
 * Holds the services profile through HeldLoad and sends each change through WriteQueue under a key
 * made from the service id. Every reply is the whole profile and replaces the held state. Two
 * Guard tickets keep replies and error reports from a session that has since ended from touching
 * the new one. Changes from the load, and busy changes from the queue, both reach QML as one
 * stateChanged.
 */
#include "features/services/services_controller.h"

#include "core/async/detach.h"
#include "core/async/load_status.h"
#include "core/auth/session_controller.h"
#include "core/errors/error_presenter.h"
#include "core/network/api_exception.h"
#include "features/services/services_repository.h"

namespace pelmora {

// The load is given the fetch to run, the retry sleeper and a callback that re-emits stateChanged
// whenever the held state moves.
ServicesController::ServicesController(ServicesRepository& repository, SessionController& session,
                                       RetrySleeper sleeper, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_load([&repository] { return repository.profile(); }, std::move(sleeper),
             [this] { Q_EMIT stateChanged(); }) {
    // Busy keys feed the page's tiles, so a write entering or leaving the queue must redraw the
    // page too.
    connect(&m_queue, &WriteQueue::busyChanged, this, &ServicesController::stateChanged);
    // Ties forget() to the session, so the profile and any pending replies go when it ends.
    session.join(this, [this] { forget(); });
}

void ServicesController::ensureLoaded() {
    m_load.ensureLoaded();
}

void ServicesController::refresh() {
    m_load.refresh();
}

void ServicesController::setEnabled(qint64 serviceId, bool on) {
    detach(writeReporting(ServiceChange::switching(serviceId, on)));
}

void ServicesController::setNode(qint64 serviceId, const QVariant& nodeId) {
    // An undefined or null value from QML means the default route. Any other value is read as a
    // node id, so 42 becomes pinning(serviceId, 42).
    const bool pinned = nodeId.isValid() && !nodeId.isNull();
    detach(writeReporting(pinned ? ServiceChange::pinning(serviceId, nodeId.toLongLong())
                                 : ServiceChange::defaultRoute(serviceId)));
}

QCoro::Task<void> ServicesController::applyEnabled(qint64 serviceId, bool on) {
    const ServiceChange change = ServiceChange::switching(serviceId, on);
    co_await write(change);
}

QCoro::Task<void> ServicesController::applyNode(qint64 serviceId, std::optional<qint64> nodeId) {
    const ServiceChange change = nodeId ? ServiceChange::pinning(serviceId, *nodeId)
                                        : ServiceChange::defaultRoute(serviceId);
    co_await write(change);
}

QCoro::Task<void> ServicesController::write(ServiceChange change) {
    // The ticket is taken before the write waits in the queue. After forget() cancels m_writes it
    // reads false, and a late reply is dropped instead of being applied to the next session's
    // state.
    const Guard::Ticket ticket = m_writes.ticket();
    ServicesRepository& repository = m_repository;
    HeldLoad<ProfileState>& load = m_load;
    // Captures the repository and the load by reference and the ticket and change by value, so the
    // queued task does not hold this. An ApiException from applyServices passes out through run()
    // to the caller.
    const auto send = [&repository, &load, ticket, change]() -> QCoro::Task<void> {
        const QList<ServiceChange> changes{change};
        const ProfileState reply = co_await repository.applyServices(changes);
        if (ticket)
            load.applyWrite(reply);
    };
    // The same key form as isBusy and qmlPage, which turn it back into the id.
    const QString key = QString::number(change.serviceId());
    co_await m_queue.run(key, send);
}

QCoro::Task<void> ServicesController::writeReporting(ServiceChange change) {
    // A ticket of its own, so a failure that arrives after sign-out is swallowed rather than
    // emitted.
    const Guard::Ticket ticket = m_writes.ticket();
    std::optional<QString> failure;
    try {
        co_await write(change);
    } catch (const ApiException& e) {
        failure = presentError(e);
    }
    if (ticket && failure)
        Q_EMIT writeFailed(*failure);
}

bool ServicesController::isBusy(qint64 serviceId) const {
    return m_queue.isBusy(QString::number(serviceId));
}

std::optional<ServiceLock> ServicesController::lockFor(const ServiceState& service) const {
    if (!state().data())
        return std::nullopt;
    return serviceLockFor(*state().data(), service);
}

std::optional<ServiceLock> ServicesController::nodeLock() const {
    if (!state().data())
        return std::nullopt;
    return nodeLockFor(*state().data());
}

QVariant ServicesController::qmlPage() const {
    if (!state().data())
        return {};
    QSet<qint64> busy;
    for (const QString& key : m_queue.busyKeys())
        busy.insert(key.toLongLong());
    // The queue's keys go back to ids, so the tiles can show which services are busy.
    return QVariant::fromValue(ServicesPage::of(*state().data(), busy));
}

QVariant ServicesController::qmlStatus() const {
    return QVariant::fromValue(LoadStatus::of(state()));
}

void ServicesController::forget() {
    // Cancels the tickets first, so nothing still in flight can write into the state being
    // forgotten.
    m_writes.cancel();
    m_queue.forget();
    m_load.forget();
}

} // namespace pelmora
