/*
 * Holds the account's invoice list as a LoadState of Paged<Invoice>, set by a first-page fetch and
 * grown by appended pages. refresh and load cancel m_fetches before taking a ticket, so only the
 * newest first-page fetch may set the state. loadMore takes its ticket from the same guard, so a
 * first-page fetch started meanwhile makes it discard the page it fetched. more wraps loadMore
 * with the loadingMore flag and moreFailed under the separate m_more guard, and forget, run on
 * sign-out, cancels both guards and clears the state.
 */
#include "features/billing/invoices_controller.h"

#include "core/async/detach.h"
#include "core/async/load_status.h"
#include "core/auth/session_controller.h"
#include "core/errors/error_presenter.h"
#include "core/errors/error_texts.h"
#include "core/network/api_exception.h"
#include "features/billing/billing_repository.h"
#include "features/billing/invoice_page.h"

namespace pelmora {

InvoicesController::InvoicesController(BillingRepository& repository, SessionController& session,
                                       QObject* parent)
    : QObject(parent)
    , m_repository(repository) {
    // Sign-out runs forget, dropping held invoices and any fetch in flight.
    session.join(this, [this] { forget(); });
}

void InvoicesController::ensureLoaded() {
    // A running fetch or a held page ends this here, so repeated calls from QML start at most one
    // fetch.
    if (m_state.isLoading() || m_state.data())
        return;
    refresh();
}

void InvoicesController::refresh() {
    // Cancelling before taking the new ticket means an older fetch that finishes later cannot set
    // the state.
    m_fetches.cancel();
    detach(fetch(m_fetches.ticket()));
}

void InvoicesController::invalidate() {
    if (m_state.data() || m_state.isLoading())
        refresh();
}

QCoro::Task<void> InvoicesController::load() {
    m_fetches.cancel();
    co_await fetch(m_fetches.ticket());
}

QCoro::Task<void> InvoicesController::fetch(Guard::Ticket ticket) {
    setState(m_state.loading());
    std::optional<Paged<Invoice>> page;
    std::optional<LoadFailure> failure;
    try {
        QCoro::Task<Paged<Invoice>> first = m_repository.invoices(0);
        page = co_await std::move(first);
    } catch (const ApiException& e) {
        // API errors keep their presented message. Any other std::exception gives a default
        // LoadFailure, so the state still leaves loading.
        failure = LoadFailure{presentError(e)};
    } catch (const std::exception&) {
        failure = LoadFailure{};
    }
    // A fetch superseded by refresh, load or forget drops its result here.
    if (!ticket)
        co_return;
    // A failed fetch keeps the older list beside the failure.
    setState(page ? m_state.succeeded(*page) : m_state.failed(*failure));
}

QCoro::Task<void> InvoicesController::loadMore() {
    if (!m_state.data() || !m_state.data()->hasMore())
        co_return;
    const Guard::Ticket ticket = m_fetches.ticket();
    // The number held is the next offset. With 20 of 45 held, this asks from 20, then from 40, and
    // after that 45 are held and hasMore is false.
    const qint64 held = m_state.data()->items.size();
    QCoro::Task<Paged<Invoice>> call = m_repository.invoices(held);
    const Paged<Invoice> next = co_await std::move(call);
    // A fetch that started meanwhile brings its own first page.
    if (!ticket || !m_state.data())
        co_return;
    Paged<Invoice> grown = *m_state.data();
    // The new page's total replaces the older count, so hasMore follows the service.
    grown.total = next.total;
    grown.items.append(next.items);
    setState(m_state.withData(grown));
}

void InvoicesController::more() {
    // Only one further page is fetched at a time; a call while one runs is ignored.
    if (m_loadingMore)
        return;
    detach(runMore(m_more.ticket()));
}

QCoro::Task<void> InvoicesController::runMore(Guard::Ticket ticket) {
    setLoadingMore(true);
    std::optional<QString> failure;
    try {
        co_await loadMore();
    } catch (const ApiException& e) {
        failure = presentError(e);
    } catch (const std::exception&) {
        failure = ErrorTexts::unknown();
    }
    // After forget the flag was already reset and the request was dropped, so the flag is left
    // alone and no failure is reported.
    if (!ticket)
        co_return;
    setLoadingMore(false);
    if (failure)
        Q_EMIT moreFailed(*failure);
}

QVariant InvoicesController::qmlStatus() const {
    return QVariant::fromValue(LoadStatus::of(m_state));
}

QVariant InvoicesController::qmlPage() const {
    if (!m_state.data())
        return {};
    return QVariant::fromValue(InvoiceList::of(*m_state.data()));
}

void InvoicesController::setState(LoadState<Paged<Invoice>> state) {
    // Equal states emit nothing, so QML does not rebuild the list for a repeated result.
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

void InvoicesController::setLoadingMore(bool loading) {
    if (loading == m_loadingMore)
        return;
    m_loadingMore = loading;
    Q_EMIT loadingMoreChanged();
}

void InvoicesController::forget() {
    m_fetches.cancel();
    m_more.cancel();
    setLoadingMore(false);
    setState(LoadState<Paged<Invoice>>());
}

} // namespace pelmora
