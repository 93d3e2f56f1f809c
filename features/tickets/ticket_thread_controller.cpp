/*
 * Drives one ticket's thread screen. fetch settles the repository's thread into m_state through
 * settleLoad. send and closeTicket run the repository call, then afterChange fetches the thread
 * again and invalidates the inbox. m_fetches is cancelled before each new fetch so only the newest
 * one may set the state, and m_actions covers replies and closes. Each awaited step checks its
 * ticket before touching members, so forget can drop everything at once.
 */
#include "features/tickets/ticket_thread_controller.h"

#include "core/async/detach.h"
#include "core/async/load_status.h"
#include "core/errors/settle_load.h"
#include "core/errors/worded_failure.h"
#include "features/tickets/ticket_pages.h"
#include "features/tickets/tickets_controller.h"
#include "features/tickets/tickets_repository.h"

namespace pelmora {

TicketThreadController::TicketThreadController(qint64 id, TicketsRepository& repository,
                                               TicketsController& inbox, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_repository(repository)
    , m_inbox(inbox) {}

void TicketThreadController::ensureLoaded() {
    // A failed fetch that held no thread leaves no data, so calling this again retries it.
    if (m_state.isLoading() || m_state.data())
        return;
    refresh();
}

void TicketThreadController::refresh() {
    m_fetches.cancel();
    detach(fetch(m_fetches.ticket()));
}

QCoro::Task<void> TicketThreadController::load() {
    m_fetches.cancel();
    co_await fetch(m_fetches.ticket());
}

QCoro::Task<void> TicketThreadController::fetch(Guard::Ticket ticket) {
    // Marks loading from the current state, so a held thread stays shown during the refetch.
    setState(m_state.loading());
    QCoro::Task<LoadState<TicketThread>> settling = settleLoad(m_repository.thread(m_id), m_state);
    LoadState<TicketThread> settled = co_await std::move(settling);
    if (!ticket)
        co_return;
    // A failed fetch keeps the older thread beside the failure.
    setState(std::move(settled));
}

QCoro::Task<void> TicketThreadController::afterChange(Guard::Ticket ticket) {
    if (!ticket)
        co_return;
    co_await load();
    // Checked again because forget may run while the thread is fetched; a forgotten controller
    // must not make the inbox fetch again.
    if (!ticket)
        co_return;
    m_inbox.invalidate();
}

QCoro::Task<void> TicketThreadController::replyNow(QString text) {
    const Guard::Ticket ticket = m_actions.ticket();
    QCoro::Task<void> call = m_repository.reply(m_id, text);
    // If the repository call throws, afterChange is skipped and the exception reaches the caller,
    // so nothing is fetched again.
    co_await std::move(call);
    co_await afterChange(ticket);
}

QCoro::Task<void> TicketThreadController::closeNow() {
    const Guard::Ticket ticket = m_actions.ticket();
    QCoro::Task<void> call = m_repository.close(m_id);
    co_await std::move(call);
    co_await afterChange(ticket);
}

void TicketThreadController::send(const QString& text) {
    const QString trimmed = text.trimmed();
    // Trimming first means "  hi " is sent as "hi" and a text of only spaces is dropped; the flag
    // keeps a second send out until this one settles.
    if (m_replying || trimmed.isEmpty())
        return;
    setReplying(true);
    detach(runReply(trimmed, m_actions.ticket()));
}

QCoro::Task<void> TicketThreadController::runReply(QString text, Guard::Ticket ticket) {
    QCoro::Task<std::optional<QString>> attempt = wordedFailure(replyNow(text));
    const std::optional<QString> failure = co_await std::move(attempt);
    if (!ticket)
        co_return;
    // Cleared before the signal, so a handler already sees replying as false.
    setReplying(false);
    if (failure)
        Q_EMIT replyFailed(*failure);
    else
        Q_EMIT replied();
}

void TicketThreadController::closeTicket() {
    if (m_closing)
        return;
    setClosing(true);
    detach(runClose(m_actions.ticket()));
}

QCoro::Task<void> TicketThreadController::runClose(Guard::Ticket ticket) {
    QCoro::Task<std::optional<QString>> attempt = wordedFailure(closeNow());
    const std::optional<QString> failure = co_await std::move(attempt);
    if (!ticket)
        co_return;
    setClosing(false);
    if (failure)
        Q_EMIT closeFailed(*failure);
}

void TicketThreadController::forget() {
    // With both guards cancelled, every pending fetch, reply and close returns without touching
    // members once its await ends.
    m_fetches.cancel();
    m_actions.cancel();
    setReplying(false);
    setClosing(false);
    setState(LoadState<TicketThread>());
}

QVariant TicketThreadController::qmlStatus() const {
    return QVariant::fromValue(LoadStatus::of(m_state));
}

QVariant TicketThreadController::qmlPage() const {
    if (!m_state.data())
        return {};
    return QVariant::fromValue(TicketThreadPage::of(*m_state.data()));
}

void TicketThreadController::setState(LoadState<TicketThread> state) {
    // Equal states are not signalled again, so QML rebinds only on a real change.
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

void TicketThreadController::setReplying(bool replying) {
    if (replying == m_replying)
        return;
    m_replying = replying;
    Q_EMIT replyingChanged();
}

void TicketThreadController::setClosing(bool closing) {
    if (closing == m_closing)
        return;
    m_closing = closing;
    Q_EMIT closingChanged();
}

} // namespace pelmora
