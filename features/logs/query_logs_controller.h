#pragma once

#include "core/async/guard.h"
#include "core/async/load_state.h"
#include "core/network/api_retry.h"
#include "features/logs/logs_view.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>

namespace pelmora {

class LogsRepository;
class SessionController;

/// The controller's one state record: the history as it loads (a reload
/// keeps the view shown, a failed one keeps it beside the failure) and
/// whether a change of the on/off setting is in flight.
struct QueryLogsState {
    LoadState<LogsView> view;
    bool saving = false;

    friend bool operator==(const QueryLogsState&, const QueryLogsState&) = default;
};

/// The account's history of DNS questions as the history screen shows it,
/// held for the rest of the run once loaded; loaded again only by
/// `refresh` and after a change. Signing out forgets it and drops whatever
/// still runs, so nothing of one account reaches the next.
///
/// A load asks for the settings, and for the entries only when recording
/// is on and something is stored: then the first page alone (100 entries
/// from the start), never more. The first load is retried under the policy
/// for shared data (apiRetry); `refresh` and the two verbs are not. A newer
/// load supersedes one still running, so the view always comes from the
/// latest load started.
///
/// One state record (`state()`), replaced whole. QML reads it through the
/// properties below: `view` (a LogsView, undefined before the first load
/// succeeded), `loading`, `failed`, `failureMessage` (the service's words,
/// undefined for another failure) and `saving`.
class QueryLogsController : public QObject {
    Q_OBJECT
    /// The LogsView shown, or undefined.
    Q_PROPERTY(QVariant view READ qmlView NOTIFY stateChanged)
    /// A load runs.
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    /// The last load failed.
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    /// The failure's message when the service worded it; else undefined.
    Q_PROPERTY(QVariant failureMessage READ qmlFailureMessage NOTIFY stateChanged)
    /// A change of the on/off setting is in flight.
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
public:
    /// How many entries a load asks for, from the first.
    static constexpr int kPageSize = 100;

    QueryLogsController(LogsRepository& repository, SessionController& session,
                        RetrySleeper sleeper = realRetrySleeper(), QObject* parent = nullptr);

    const QueryLogsState& state() const { return m_state; }

    /// Loads the history (retried) unless it is shown or a load runs.
    Q_INVOKABLE void ensureLoaded();
    /// Loads the history again, once.
    Q_INVOKABLE void refresh();
    /// Starts switching recording `on` or off; ignored while a change is in
    /// flight, and switching on is ignored while the history shown says the
    /// plan lacks it (switching off never is). A failure is reported
    /// through `switchFailed`.
    Q_INVOKABLE void setEnabled(bool on);
    /// Starts deleting every stored entry; reports through `cleared` or
    /// `clearFailed`.
    Q_INVOKABLE void clear();

    /// The whole of a load, for callers that wait for it; `retried` applies
    /// apiRetry. Failures end in the state, never with the caller.
    QCoro::Task<void> load(bool retried);
    /// The whole of `setEnabled` for callers that wait for it: `saving` is
    /// set, the service told, the history loaded again, and `saving`
    /// cleared, also when the service refused, whose ApiException then
    /// passes to the caller with the view left as it was.
    QCoro::Task<void> setEnabledNow(bool on);
    /// The whole of `clear` for callers that wait for it: the service told,
    /// then the history loaded again. A refusal passes to the caller and
    /// loads nothing.
    QCoro::Task<void> clearNow();

    QVariant qmlView() const;
    bool loading() const { return m_state.view.isLoading(); }
    bool failed() const { return m_state.view.failure().has_value(); }
    QVariant qmlFailureMessage() const;
    bool saving() const { return m_state.saving; }

Q_SIGNALS:
    void stateChanged();
    /// Switching recording on or off failed; `message` says why.
    void switchFailed(const QString& message);
    /// The history was cleared (and loaded again).
    void cleared();
    /// Clearing failed; `message` says why.
    void clearFailed(const QString& message);

private:
    QCoro::Task<void> runSetEnabled(bool on, Guard::Ticket ticket);
    QCoro::Task<void> runClear(Guard::Ticket ticket);
    void setView(LoadState<LogsView> view);
    void setSaving(bool saving);
    void forget();

    LogsRepository& m_repository;
    RetrySleeper m_sleeper;
    QueryLogsState m_state;
    Guard m_loads;
    Guard m_actions;
};

} // namespace pelmora
