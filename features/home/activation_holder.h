#pragma once

#include "core/async/guard.h"
#include "core/async/load_state.h"
#include "core/network/api_retry.h"
#include "features/home/activation.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>

namespace pelmora {

class ActivationRepository;
class SessionController;

/// The account's activation, held for the whole run: loaded on first use,
/// loaded again only when the set-up checklist asks for a recheck. Loads
/// are retried under the policy for shared data (apiRetry). A reload keeps
/// the activation already shown until the new one arrives, and a reload
/// asked for while one runs is not lost and cancels nothing: one more load
/// follows the running one. Failures show nothing: the checklist simply
/// stays as it was or away. Signing out forgets everything.
class ActivationHolder : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QVariantList steps READ qmlSteps NOTIFY changed)
public:
    ActivationHolder(ActivationRepository& repository, SessionController& session,
                     RetrySleeper sleeper = realRetrySleeper(), QObject* parent = nullptr);

    const LoadState<Activation>& state() const { return m_state; }
    /// The checklist shows: the activation is loaded and says it is needed.
    bool shown() const;
    /// The checklist's steps; empty while it does not show.
    QVariantList qmlSteps() const;

    /// Loads the activation unless it is loaded or a load runs.
    Q_INVOKABLE void ensureLoaded();
    /// Loads it again, keeping what is shown until the answer.
    Q_INVOKABLE void reload();
    /// Forgets the activation and drops a load still running.
    void forget();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> load(Guard::Ticket ticket);
    void update(LoadState<Activation> next);

    ActivationRepository& m_repository;
    RetrySleeper m_sleeper;
    LoadState<Activation> m_state;
    /// A reload was asked for while a load ran.
    bool m_again = false;
    Guard m_guard;
};

} // namespace pelmora
