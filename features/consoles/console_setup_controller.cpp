/*
 * Holds one shared console set-up and loads it through the repository, retrying each attempt with
 * the injected sleeper and settling the outcome against the state already held. ensureLoaded,
 * reload and load all cancel the guard before fetch takes a fresh ticket, so only the newest load
 * may write its result. setState emits stateChanged only on a real change, and that one signal
 * drives both QML properties.
 */
#include "features/consoles/console_setup_controller.h"

#include "core/async/detach.h"
#include "core/async/load_status.h"
#include "core/errors/settle_load.h"
#include "features/consoles/console_repository.h"

#include <functional>

namespace pelmora {

ConsoleSetupController::ConsoleSetupController(ConsoleRepository& repository, RetrySleeper sleeper,
                                               QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_sleeper(std::move(sleeper)) {}

void ConsoleSetupController::ensureLoaded() {
    // A failed state with no set-up is neither loading nor holding data, so it loads again here.
    if (m_state.isLoading() || m_state.data())
        return;
    reload();
}

void ConsoleSetupController::reload() {
    // Cancelling first voids the ticket of any earlier fetch, so its late result is dropped at the
    // ticket check in fetch.
    m_loads.cancel();
    detach(fetch(m_loads.ticket()));
}

QCoro::Task<void> ConsoleSetupController::load() {
    m_loads.cancel();
    co_await fetch(m_loads.ticket());
}

QCoro::Task<void> ConsoleSetupController::fetch(Guard::Ticket ticket) {
    setState(m_state.loading());
    ConsoleRepository& repository = m_repository;
    // The lambda holds the repository by reference rather than this, and each retry calls setup()
    // anew.
    const std::function<QCoro::Task<ConsoleSetup>()> attempt = [&repository] {
        return repository.setup();
    };
    QCoro::Task<LoadState<ConsoleSetup>> settling =
        settleLoad(retrying<ConsoleSetup>(attempt, m_sleeper), m_state);
    LoadState<ConsoleSetup> settled = co_await std::move(settling);
    // The ticket is false once a newer reload or load cancelled this one; the newer fetch owns the
    // state.
    if (!ticket)
        co_return;
    // A failed reload keeps the older set-up beside the failure.
    setState(std::move(settled));
}

QVariant ConsoleSetupController::qmlStatus() const {
    return QVariant::fromValue(LoadStatus::of(m_state));
}

QVariant ConsoleSetupController::qmlSetup() const {
    if (!m_state.data())
        return {};
    return QVariant::fromValue(*m_state.data());
}

void ConsoleSetupController::setState(LoadState<ConsoleSetup> state) {
    // Equal states return early, so QML is not told to re-read values that did not change.
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

} // namespace pelmora
