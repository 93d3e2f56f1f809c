#pragma once

#include "core/async/guard.h"
#include "core/async/load_state.h"
#include "features/tickets/ticket_draft.h"
#include "features/tickets/ticket_summary.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

namespace pelmora {

class SessionController;
class TicketsRepository;

/// The account's support inbox: the first page of tickets and the support
/// block, fetched when the list is first shown and held for the rest of the
/// run; fetched again by `refresh`, after a new ticket, and by `invalidate`
/// (after a reply or a close in a thread). A refetch keeps the inbox shown;
/// a failed one keeps it beside the failure.
///
/// A new ticket whose sending fails is kept (`keptDraft`), so the compose
/// sheet opens again with what the user typed; a ticket sent clears it.
/// Signing out forgets everything and drops what still runs.
///
/// QML reads `status` (a LoadStatus), `page` (a TicketList; undefined before
/// data), `creating` and `keptDraft` (a TicketDraft, or undefined).
class TicketsController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant status READ qmlStatus NOTIFY stateChanged)
    Q_PROPERTY(QVariant page READ qmlPage NOTIFY stateChanged)
    /// A new ticket is being sent.
    Q_PROPERTY(bool creating READ creating NOTIFY creatingChanged)
    Q_PROPERTY(QVariant keptDraft READ qmlKeptDraft NOTIFY keptDraftChanged)
public:
    TicketsController(TicketsRepository& repository, SessionController& session,
                      QObject* parent = nullptr);

    const LoadState<TicketInbox>& state() const { return m_state; }

    /// Fetches unless an inbox is held or a fetch runs.
    Q_INVOKABLE void ensureLoaded();
    /// Fetches again; a fetch still running is superseded.
    Q_INVOKABLE void refresh();
    /// Fetches again at once when an inbox is held or fetched, so the list
    /// beneath a thread is current when the user comes back.
    Q_INVOKABLE void invalidate();
    /// Sends a new ticket of the trimmed `subject` and `body` to
    /// `department` (ignored while one is sent): `created` with its id (0
    /// when the service named none), or `createFailed` with the reason.
    Q_INVOKABLE void create(const QString& subject, const QString& department, const QString& body);

    /// The whole fetch, for callers that wait for it; its failure goes into
    /// the state.
    QCoro::Task<void> load();
    /// Sends `draft`, then fetches the inbox again, then gives the new
    /// ticket's id (0 when the reply names none). A refusal passes to the
    /// caller.
    QCoro::Task<qint64> createNow(TicketDraft draft);

    bool creating() const { return m_creating; }
    std::optional<TicketDraft> keptDraft() const { return m_keptDraft; }
    QVariant qmlStatus() const;
    QVariant qmlPage() const;
    QVariant qmlKeptDraft() const;

Q_SIGNALS:
    void stateChanged();
    void creatingChanged();
    void keptDraftChanged();
    /// A ticket asked through `create` was opened; `id` is 0 when the
    /// service did not say which.
    void created(qint64 id);
    /// A ticket asked through `create` was not opened; `message` says why.
    void createFailed(const QString& message);

private:
    QCoro::Task<void> fetch(Guard::Ticket ticket);
    QCoro::Task<void> runCreate(TicketDraft draft, Guard::Ticket ticket);
    void setState(LoadState<TicketInbox> state);
    void setCreating(bool creating);
    void setKeptDraft(std::optional<TicketDraft> draft);
    void forget();

    TicketsRepository& m_repository;
    LoadState<TicketInbox> m_state;
    bool m_creating = false;
    std::optional<TicketDraft> m_keptDraft;
    Guard m_fetches;
    Guard m_creates;
};

} // namespace pelmora
