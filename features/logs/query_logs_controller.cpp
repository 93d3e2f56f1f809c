/*
 * Loads and changes the account's DNS history for the screen and keeps the result in one
 * QueryLogsState. fetchView does the requests. load wraps it with retry and supersession, and the
 * verbs call the repository and then reload. Two guards share the work: m_loads lets only the
 * latest load write the view, and m_actions keeps a verb from touching the state or emitting after
 * a sign-out. forget cancels both guards and clears the state.
 */
#include "features/logs/query_logs_controller.h"

#include "core/async/detach.h"
#include "core/auth/session_controller.h"
#include "core/errors/error_presenter.h"
#include "core/network/api_exception.h"
#include "features/logs/logs_log.h"
#include "features/logs/logs_repository.h"

#include <functional>

namespace pelmora {

namespace {
/// The settings and, when recording is on and something is stored, the
/// first page of entries. Touches nothing but the repository, which
/// outlives the controller.
QCoro::Task<LogsView> fetchView(LogsRepository& repository) {
    const LogSettings settings = co_await repository.settings();
    // The entries are skipped when recording is off or nothing is stored, and the view then
    // carries an empty list.
    if (!settings.enabled() || settings.storedRows() == 0)
        co_return LogsView(settings, {});
    const int limit = QueryLogsController::kPageSize;
    const int offset = 0;
    const QList<LogRow> rows = co_await repository.rows(limit, offset);
    co_return LogsView(settings, rows);
}
} // namespace

QueryLogsController::QueryLogsController(LogsRepository& repository, SessionController& session,
                                         RetrySleeper sleeper, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_sleeper(std::move(sleeper)) {
    // A sign-out runs forget, which drops running work and resets the state.
    session.join(this, [this] { forget(); });
}

void QueryLogsController::ensureLoaded() {
    // A view already shown or a load in flight makes the call do nothing, so a screen can call
    // this on every visit.
    if (m_state.view.data() || m_state.view.isLoading())
        return;
    detach(load(true));
}

void QueryLogsController::refresh() {
    detach(load(false));
}

QCoro::Task<void> QueryLogsController::load(bool retried) {
    // The running load is cancelled before this one's ticket is taken, so only the newest load can
    // write the view.
    m_loads.cancel();
    const Guard::Ticket ticket = m_loads.ticket();
    // Marking the view as loading keeps the last data, so the screen goes on showing it during a
    // reload.
    setView(m_state.view.loading());

    LogsRepository& repository = m_repository;
    std::optional<LogsView> loaded;
    std::optional<LoadFailure> failure;
    try {
        if (retried) {
            // The lambda captures the repository, not this, so the retried attempts touch no
            // member of the controller.
            const std::function<QCoro::Task<LogsView>()> attempt = [&repository] {
                return fetchView(repository);
            };
            const RetrySleeper sleeper = m_sleeper;
            loaded = co_await retrying<LogsView>(attempt, sleeper);
        } else {
            loaded = co_await fetchView(repository);
        }
    } catch (const ApiException& e) {
        // Service errors carry the presented message; any other std::exception is logged and
        // stored as a failure without one, which leaves failureMessage undefined.
        failure = LoadFailure{presentError(e)};
    } catch (const std::exception& e) {
        qCWarning(lcLogs, "logs: loading the history failed: %s", e.what());
        failure = LoadFailure{};
    }
    // A load superseded by a newer one, or dropped by forget, stops here and leaves the state
    // alone.
    if (!ticket)
        co_return;
    // Either the try filled loaded or a catch filled failure, so failure is set whenever loaded is
    // empty.
    setView(loaded ? m_state.view.succeeded(*loaded) : m_state.view.failed(*failure));
}

void QueryLogsController::setEnabled(bool on) {
    if (m_state.saving)
        return;
    // Before any view has loaded, both directions pass, and the service decides.
    if (m_state.view.data() && !m_state.view.data()->settings().allowsSwitchingTo(on))
        return;
    // The ticket is taken now, so a sign-out before the work ends suppresses switchFailed.
    detach(runSetEnabled(on, m_actions.ticket()));
}

QCoro::Task<void> QueryLogsController::runSetEnabled(bool on, Guard::Ticket ticket) {
    std::optional<QString> failure;
    try {
        co_await setEnabledNow(on);
    } catch (const ApiException& e) {
        failure = presentError(e);
    }
    if (ticket && failure)
        Q_EMIT switchFailed(*failure);
}

QCoro::Task<void> QueryLogsController::setEnabledNow(bool on) {
    // This call takes its own ticket; after a sign-out it neither clears saving nor reloads, since
    // forget has already reset the state.
    const Guard::Ticket ticket = m_actions.ticket();
    setSaving(true);
    try {
        co_await m_repository.setEnabled(on);
    } catch (...) {
        if (ticket)
            setSaving(false);
        throw;
    }
    if (!ticket)
        co_return;
    // The reload is not retried, and its failures end in the state, so they never reach this
    // caller.
    co_await load(false);
    if (ticket)
        setSaving(false);
}

void QueryLogsController::clear() {
    detach(runClear(m_actions.ticket()));
}

QCoro::Task<void> QueryLogsController::runClear(Guard::Ticket ticket) {
    std::optional<QString> failure;
    try {
        co_await clearNow();
    } catch (const ApiException& e) {
        failure = presentError(e);
    }
    // After a sign-out neither cleared nor clearFailed is emitted.
    if (!ticket)
        co_return;
    if (failure)
        Q_EMIT clearFailed(*failure);
    else
        Q_EMIT cleared();
}

QCoro::Task<void> QueryLogsController::clearNow() {
    const Guard::Ticket ticket = m_actions.ticket();
    co_await m_repository.clear();
    if (!ticket)
        co_return;
    co_await load(false);
}

void QueryLogsController::forget() {
    m_loads.cancel();
    m_actions.cancel();
    // Comparing with a default state avoids a stateChanged signal when there was nothing to
    // forget.
    if (m_state == QueryLogsState())
        return;
    m_state = QueryLogsState();
    Q_EMIT stateChanged();
}

void QueryLogsController::setView(LoadState<LogsView> view) {
    // Equal views emit nothing, so a reload that brings the same data does not redraw the screen.
    if (view == m_state.view)
        return;
    m_state.view = std::move(view);
    Q_EMIT stateChanged();
}

void QueryLogsController::setSaving(bool saving) {
    if (saving == m_state.saving)
        return;
    m_state.saving = saving;
    Q_EMIT stateChanged();
}

QVariant QueryLogsController::qmlView() const {
    // An empty QVariant reaches QML as undefined until a load has succeeded.
    return m_state.view.data() ? QVariant::fromValue(*m_state.view.data()) : QVariant();
}

QVariant QueryLogsController::qmlFailureMessage() const {
    // With no failure, or a failure the service did not word, the property is undefined.
    if (!m_state.view.failure() || !m_state.view.failure()->serviceMessage)
        return {};
    return *m_state.view.failure()->serviceMessage;
}

} // namespace pelmora
