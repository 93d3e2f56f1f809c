#pragma once

#include "core/async/guard.h"
#include "core/async/load_state.h"
#include "core/network/api_retry.h"
#include "features/consoles/console_setup.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>

namespace pelmora {

class ConsoleRepository;

/// The console set-up, shared by every opening of the consoles screen:
/// loaded on first use and kept while the program runs (it is public and
/// the same for every account, so signing out keeps it).
///
/// - `ensureLoaded` loads unless the set-up is held or a load runs.
/// - `reload` (retry and refresh) loads again at once, superseding a load
///   still running; the set-up held stays shown until the new one arrives,
///   and beside a failure (the stale banner).
/// - Every load is retried under the policy for shared data (apiRetry).
///
/// QML reads `status` (a LoadStatus) and `setup` (the ConsoleSetup, or
/// undefined before one arrived).
class ConsoleSetupController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant status READ qmlStatus NOTIFY stateChanged)
    Q_PROPERTY(QVariant setup READ qmlSetup NOTIFY stateChanged)
public:
    explicit ConsoleSetupController(ConsoleRepository& repository,
                                    RetrySleeper sleeper = realRetrySleeper(),
                                    QObject* parent = nullptr);

    const LoadState<ConsoleSetup>& state() const { return m_state; }

    Q_INVOKABLE void ensureLoaded();
    Q_INVOKABLE void reload();

    /// A whole load, for callers that wait for it.
    QCoro::Task<void> load();

    QVariant qmlStatus() const;
    QVariant qmlSetup() const;

Q_SIGNALS:
    void stateChanged();

private:
    QCoro::Task<void> fetch(Guard::Ticket ticket);
    void setState(LoadState<ConsoleSetup> state);

    ConsoleRepository& m_repository;
    RetrySleeper m_sleeper;
    LoadState<ConsoleSetup> m_state;
    Guard m_loads;
};

} // namespace pelmora
