/*
 * Holds the account's activation for QML and turns it into checklist steps. It also runs the
 * retried load in a coroutine and keeps its LoadState. Calls from QML (ensureLoaded, reload) and
 * from the session (forget) all go through update, which emits changed only on a real change. A
 * Guard ticket lets forget drop a load that is still running.
 */
#include "features/home/activation_holder.h"

#include "core/async/detach.h"
#include "core/auth/session_controller.h"
#include "core/network/api_exception.h"
#include "features/home/activation_repository.h"
#include "features/home/checklist_step.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcActivation, "pelmora.home.activation")

namespace pelmora {

ActivationHolder::ActivationHolder(ActivationRepository& repository, SessionController& session,
                                   RetrySleeper sleeper, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_sleeper(std::move(sleeper)) {
    // Registers forget with the session, with this as context, so the holder's state is cleared
    // whenever the session invokes it.
    session.join(this, [this] { forget(); });
}

bool ActivationHolder::shown() const {
    // The data can be present while a reload runs, so the checklist stays visible during a
    // recheck.
    return m_state.data() && m_state.data()->needsActivation();
}

QVariantList ActivationHolder::qmlSteps() const {
    QVariantList steps;
    if (!shown())
        return steps;
    for (const ChecklistStep& step : checklistSteps(*m_state.data()))
        steps << QVariant::fromValue(step);
    return steps;
}

void ActivationHolder::ensureLoaded() {
    // Only loads when there is no data and no load running, as at first use.
    if (m_state.data() || m_state.isLoading())
        return;
    reload();
}

void ActivationHolder::reload() {
    if (m_state.isLoading()) {
        // The load that follows the running one is started from load once it finishes.
        m_again = true;
        return;
    }
    // The state goes to loading first so a reload arriving meanwhile sees isLoading and only sets
    // m_again.
    update(m_state.loading());
    detach(load(m_guard.ticket()));
}

void ActivationHolder::forget() {
    m_guard.cancel();
    m_again = false;
    update(LoadState<Activation>());
}

QCoro::Task<void> ActivationHolder::load(Guard::Ticket ticket) {
    // The lambda captures this local reference rather than this, and the retry helper calls it
    // again on each attempt.
    ActivationRepository& repository = m_repository;
    std::optional<Activation> loaded;
    try {
        const std::function<QCoro::Task<Activation>()> attempt = [&repository] {
            return repository.activation();
        };
        loaded = co_await retrying<Activation>(attempt, m_sleeper);
    } catch (const std::exception& e) {
        // Nothing is shown for a failure: the checklist is a helper, not a
        // place for errors.
        qCInfo(lcActivation, "activation: loading failed: %s", e.what());
    }
    // A ticket cancelled by forget drops both the result and any pending m_again.
    if (!ticket)
        co_return;
    // Example: all retries throw, loaded stays empty, and the state becomes failed.
    update(loaded ? m_state.succeeded(*loaded) : m_state.failed(LoadFailure{}));
    if (m_again) {
        m_again = false;
        reload();
    }
}

void ActivationHolder::update(LoadState<Activation> next) {
    // An equal state, such as a reload returning the same flags, emits nothing.
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT changed();
}

} // namespace pelmora
