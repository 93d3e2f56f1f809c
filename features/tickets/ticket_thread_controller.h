#pragma once

#include "core/async/guard.h"
#include "core/async/load_state.h"
#include "features/tickets/ticket_thread.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>

namespace pelmora {

class TicketsController;
class TicketsRepository;

/// One ticket's conversation, fetched when its screen is first shown and
/// held for the rest of the run: opening it again shows the thread as last
/// fetched until it is refreshed, answered or closed. A refetch keeps the
/// thread shown; a failed one keeps it beside the failure.
///
/// A reply or a close is sent, then the thread is fetched again and the
/// inbox is told to fetch again (its statuses and times changed). One reply
/// and one close at a time. `forget` (sign-out) empties it and drops what
/// still runs.
///
/// QML reads `status` (a LoadStatus), `page` (a TicketThreadPage; undefined
/// before data), `replying` and `closing`.
class TicketThreadController : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 ticketId READ ticketId CONSTANT)
    Q_PROPERTY(QVariant status READ qmlStatus NOTIFY stateChanged)
    Q_PROPERTY(QVariant page READ qmlPage NOTIFY stateChanged)
    Q_PROPERTY(bool replying READ replying NOTIFY replyingChanged)
    Q_PROPERTY(bool closing READ closing NOTIFY closingChanged)
public:
    TicketThreadController(qint64 id, TicketsRepository& repository, TicketsController& inbox,
                           QObject* parent = nullptr);

    qint64 ticketId() const { return m_id; }
    const LoadState<TicketThread>& state() const { return m_state; }

    /// Fetches unless a thread is held or a fetch runs.
    Q_INVOKABLE void ensureLoaded();
    /// Fetches again; a fetch still running is superseded.
    Q_INVOKABLE void refresh();
    /// Sends the trimmed `text` as a reply (ignored when empty or while a
    /// reply is sent): `replied`, or `replyFailed` with the reason.
    Q_INVOKABLE void send(const QString& text);
    /// Closes the ticket (ignored while a close runs): the thread shows it
    /// closed, or `closeFailed` says why not.
    Q_INVOKABLE void closeTicket();

    /// The whole fetch, for callers that wait for it; its failure goes into
    /// the state.
    QCoro::Task<void> load();
    /// Sends `text`, then fetches the thread, then invalidates the inbox.
    /// A refusal passes to the caller and changes nothing.
    QCoro::Task<void> replyNow(QString text);
    /// Closes the ticket, then fetches the thread, then invalidates the
    /// inbox. A refusal passes to the caller and changes nothing.
    QCoro::Task<void> closeNow();
    /// Empties the thread and drops what still runs.
    void forget();

    bool replying() const { return m_replying; }
    bool closing() const { return m_closing; }
    QVariant qmlStatus() const;
    QVariant qmlPage() const;

Q_SIGNALS:
    void stateChanged();
    void replyingChanged();
    void closingChanged();
    /// The reply asked through `send` was taken.
    void replied();
    /// The reply asked through `send` was not taken; `message` says why.
    void replyFailed(const QString& message);
    /// The close asked through `closeTicket` was not taken; `message` says why.
    void closeFailed(const QString& message);

private:
    QCoro::Task<void> fetch(Guard::Ticket ticket);
    QCoro::Task<void> runReply(QString text, Guard::Ticket ticket);
    QCoro::Task<void> runClose(Guard::Ticket ticket);
    /// After a reply or a close: the thread again, and the inbox.
    QCoro::Task<void> afterChange(Guard::Ticket ticket);
    void setState(LoadState<TicketThread> state);
    void setReplying(bool replying);
    void setClosing(bool closing);

    const qint64 m_id;
    TicketsRepository& m_repository;
    TicketsController& m_inbox;
    LoadState<TicketThread> m_state;
    bool m_replying = false;
    bool m_closing = false;
    Guard m_fetches;
    Guard m_actions;
};

} // namespace pelmora
