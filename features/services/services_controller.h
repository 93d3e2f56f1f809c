#pragma once

#include "core/async/guard.h"
#include "core/async/load_state.h"
#include "core/network/api_retry.h"
#include "features/services/held_load.h"
#include "features/services/profile_state.h"
#include "features/services/service_change.h"
#include "features/services/service_lock.h"
#include "features/services/services_page.h"
#include "features/services/write_queue.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <optional>

namespace pelmora {

class ServicesRepository;
class SessionController;

/// The account's services profile for the rest of the run: loaded on first
/// use, kept when the screen closes, and changed one service at a time.
///
/// Writes run strictly one after another in the order asked (`WriteQueue`),
/// one change per request, never merged. Nothing changes before the
/// service answers: a service shows busy while its write is queued or
/// running, and the reply, the whole updated profile, then replaces the
/// state. A failed write keeps the last confirmed profile. Signing out
/// forgets the profile and drops every reply still due.
///
/// QML reads `page` (the screen's ServicesPage, undefined before the first
/// load) and `status` (a LoadStatus for the asynchronous view).
class ServicesController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant page READ qmlPage NOTIFY stateChanged)
    Q_PROPERTY(QVariant status READ qmlStatus NOTIFY stateChanged)
public:
    ServicesController(ServicesRepository& repository, SessionController& session,
                       RetrySleeper sleeper = realRetrySleeper(), QObject* parent = nullptr);

    const LoadState<ProfileState>& state() const { return m_load.state(); }

    /// Loads the profile unless it is held or loading (retried on failure).
    Q_INVOKABLE void ensureLoaded();
    /// Loads the profile again; a failure keeps the older profile beside it.
    Q_INVOKABLE void refresh();
    /// Switches a service on or off; a service error is reported through
    /// `writeFailed`.
    Q_INVOKABLE void setEnabled(qint64 serviceId, bool on);
    /// Pins `nodeId`, or returns the service to the default route when it is
    /// undefined; a service error is reported through `writeFailed`.
    Q_INVOKABLE void setNode(qint64 serviceId, const QVariant& nodeId);

    /// The writes themselves: complete when the change is applied; a
    /// failure (ApiException) passes to the caller.
    QCoro::Task<void> applyEnabled(qint64 serviceId, bool on);
    QCoro::Task<void> applyNode(qint64 serviceId, std::optional<qint64> nodeId);

    /// A write for the service is queued or running.
    bool isBusy(qint64 serviceId) const;
    /// The service's lock; none when it may change or nothing is loaded.
    std::optional<ServiceLock> lockFor(const ServiceState& service) const;
    /// The lock on pinning exit nodes; none when allowed or nothing loaded.
    std::optional<ServiceLock> nodeLock() const;

    QVariant qmlPage() const;
    QVariant qmlStatus() const;

Q_SIGNALS:
    void stateChanged();
    /// A write asked from QML failed; `message` is the service's.
    void writeFailed(const QString& message);

private:
    QCoro::Task<void> write(ServiceChange change);
    QCoro::Task<void> writeReporting(ServiceChange change);
    void forget();

    ServicesRepository& m_repository;
    HeldLoad<ProfileState> m_load;
    WriteQueue m_queue;
    Guard m_writes;
};

} // namespace pelmora
