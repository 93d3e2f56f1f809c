/*
 * Exposes the registrar's status as a NetworksPage and carries out address removals for the
 * screen. Each read of the page rebuilds it from the registrar's current state, so any registrar
 * state change is forwarded as pageChanged. A removal runs as a detached coroutine guarded by a
 * ticket from m_alive. It refreshes the status after success and reports any failure text through
 * removeFailed, with the removing flag cleared first.
 */
#include "features/identity/registered_networks.h"

#include "core/async/detach.h"
#include "core/errors/worded_failure.h"
#include "features/identity/identity_repository.h"
#include "features/identity/ip_registrar.h"
#include "features/identity/networks_page.h"

namespace pelmora {

RegisteredNetworks::RegisteredNetworks(IpRegistrar& registrar, IdentityRepository& repository,
                                       QObject* parent)
    : QObject(parent)
    , m_registrar(registrar)
    , m_repository(repository) {
    // The page is not stored, so any registrar state change may change it.
    connect(&m_registrar, &IpRegistrar::stateChanged, this, &RegisteredNetworks::pageChanged);
}

void RegisteredNetworks::opened() {
    m_registrar.refreshStatus();
}

void RegisteredNetworks::remove(qint64 id) {
    // A second request while one is running is dropped, not queued.
    if (m_removing)
        return;
    setRemoving(true);
    // The ticket is taken before detaching, so the coroutine can tell after its await whether to
    // touch members.
    detach(runRemove(id, m_alive.ticket()));
}

QCoro::Task<void> RegisteredNetworks::removeNow(qint64 id) {
    const Guard::Ticket ticket = m_alive.ticket();
    QCoro::Task<void> call = m_repository.remove(id);
    // A failure thrown by the repository propagates here, so the refresh below runs only after a
    // successful removal.
    co_await std::move(call);
    if (ticket)
        m_registrar.refreshStatus();
}

QCoro::Task<void> RegisteredNetworks::runRemove(qint64 id, Guard::Ticket ticket) {
    // wordedFailure turns a failure of removeNow into optional text; no value means the removal
    // succeeded.
    QCoro::Task<std::optional<QString>> attempt = wordedFailure(removeNow(id));
    const std::optional<QString> failure = co_await std::move(attempt);
    if (!ticket)
        co_return;
    // The flag is cleared before the signal, so a handler can start another removal at once.
    setRemoving(false);
    if (failure)
        Q_EMIT removeFailed(*failure);
}

QVariant RegisteredNetworks::qmlPage() const {
    const std::optional<IdentityStatus>& status = m_registrar.state().status();
    // Returns an undefined QVariant until the registrar holds a status, which QML reads as
    // undefined.
    if (!status)
        return {};
    return QVariant::fromValue(NetworksPage::of(*status));
}

void RegisteredNetworks::setRemoving(bool removing) {
    if (removing == m_removing)
        return;
    m_removing = removing;
    Q_EMIT removingChanged();
}

} // namespace pelmora
