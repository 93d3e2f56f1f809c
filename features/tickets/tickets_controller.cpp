/*
 * Holds the support inbox for the list screen and sends new tickets. fetch settles the
 * repository's inbox into m_state. create runs createNow, which posts the draft and reloads the
 * inbox, then turns the outcome into created or createFailed. forget cancels m_fetches and
 * m_creates, and awaited steps check their tickets afterwards, so work started before a sign-out
 * leaves the emptied state alone.
 */
#include "features/tickets/tickets_controller.h"

#include "core/async/detach.h"
#include "core/async/load_status.h"
#include "core/auth/session_controller.h"
#include "core/errors/error_presenter.h"
#include "core/errors/error_texts.h"
#include "core/errors/settle_load.h"
#include "core/network/api_exception.h"
#include "features/tickets/ticket_pages.h"
#include "features/tickets/tickets_repository.h"

namespace pelmora {

TicketsController::TicketsController(TicketsRepository& repository, SessionController& session,
                                     QObject* parent)
    : QObject(parent)
    , m_repository(repository) {
    session.join(this, [this] { forget(); });
}

void TicketsController::ensureLoaded() {
    if (m_state.isLoading() || m_state.data())
        return;
    refresh();
}

void TicketsController::refresh() {
    m_fetches.cancel();
    detach(fetch(m_fetches.ticket()));
}

void TicketsController::invalidate() {
    // An inbox never fetched, or forgotten, stays empty until the list asks for it; a running
    // fetch is superseded so the new one sees the change.
    if (m_state.data() || m_state.isLoading())
        refresh();
}

QCoro::Task<void> TicketsController::load() {
    m_fetches.cancel();
    co_await fetch(m_fetches.ticket());
}

QCoro::Task<void> TicketsController::fetch(Guard::Ticket ticket) {
    setState(m_state.loading());
    QCoro::Task<LoadState<TicketInbox>> settling = settleLoad(m_repository.inbox(), m_state);
    LoadState<TicketInbox> settled = co_await std::move(settling);
    if (!ticket)
        co_return;
    // A failed fetch keeps the older inbox beside the failure.
    setState(std::move(settled));
}

QCoro::Task<qint64> TicketsController::createNow(TicketDraft draft) {
    const Guard::Ticket ticket = m_creates.ticket();
    QCoro::Task<qint64> call = m_repository.create(draft);
    const qint64 id = co_await std::move(call);
    // After a sign-out the reload is skipped, yet the id is still returned.
    if (ticket)
        co_await load();
    co_return id;
}

void TicketsController::create(const QString& subject, const QString& department,
                               const QString& body) {
    // TicketDraft::sendable decides whether subject and body are enough; the flag keeps a second
    // create out until this one settles.
    if (m_creating || !TicketDraft::sendable(subject, body))
        return;
    setCreating(true);
    detach(runCreate(TicketDraft(subject, department, body), m_creates.ticket()));
}

QCoro::Task<void> TicketsController::runCreate(TicketDraft draft, Guard::Ticket ticket) {
    std::optional<qint64> id;
    std::optional<QString> failure;
    try {
        QCoro::Task<qint64> call = createNow(draft);
        id = co_await std::move(call);
    } catch (const ApiException& e) {
        // An ApiException gets its presented wording and any other standard exception the generic
        // text, so createFailed always carries a message.
        failure = presentError(e);
    } catch (const std::exception&) {
        failure = ErrorTexts::unknown();
    }
    // A create dropped by forget neither keeps its draft nor signals.
    if (!ticket)
        co_return;
    setCreating(false);
    if (failure) {
        // Nothing the user typed is lost: the sheet opens with it again.
        setKeptDraft(draft);
        Q_EMIT createFailed(*failure);
        co_return;
    }
    // Cleared on success, so the next compose sheet opens empty.
    setKeptDraft(std::nullopt);
    Q_EMIT created(*id);
}

QVariant TicketsController::qmlStatus() const {
    return QVariant::fromValue(LoadStatus::of(m_state));
}

QVariant TicketsController::qmlPage() const {
    if (!m_state.data())
        return {};
    return QVariant::fromValue(TicketList::of(*m_state.data()));
}

QVariant TicketsController::qmlKeptDraft() const {
    if (!m_keptDraft)
        return {};
    return QVariant::fromValue(*m_keptDraft);
}

void TicketsController::setState(LoadState<TicketInbox> state) {
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

void TicketsController::setCreating(bool creating) {
    if (creating == m_creating)
        return;
    m_creating = creating;
    Q_EMIT creatingChanged();
}

void TicketsController::setKeptDraft(std::optional<TicketDraft> draft) {
    if (draft == m_keptDraft)
        return;
    m_keptDraft = std::move(draft);
    Q_EMIT keptDraftChanged();
}

void TicketsController::forget() {
    m_fetches.cancel();
    m_creates.cancel();
    setCreating(false);
    setKeptDraft(std::nullopt);
    // An empty LoadState has no data, so the next ensureLoaded fetches afresh.
    setState(LoadState<TicketInbox>());
}

} // namespace pelmora
