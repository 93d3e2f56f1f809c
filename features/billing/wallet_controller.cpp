/*
 * Holds the wallet screen's state and runs its fetches. fetch loads the wallet and the first page
 * of movements together. refresh, load and loadMore take their tickets from one guard, so a new
 * fetch makes the results of older fetches and page loads be dropped. more and redeemCode run the
 * awaitable forms and turn failures into the failed signal, under a second guard that only
 * sign-out cancels.
 */
#include "features/billing/wallet_controller.h"

#include "core/async/detach.h"
#include "core/async/load_status.h"
#include "core/auth/session_controller.h"
#include "core/errors/error_presenter.h"
#include "core/network/api_exception.h"
#include "features/billing/billing_repository.h"
#include "features/billing/both_at_once.h"
#include "features/billing/wallet_page.h"
#include "features/billing/wallet_texts.h"

namespace pelmora {

WalletController::WalletController(BillingRepository& repository, SessionController& session,
                                   QObject* parent)
    : QObject(parent)
    , m_repository(repository) {
    session.join(this, [this] {
        // Cancelling both guards first means a result that arrives after sign-out is dropped
        // instead of refilling the emptied state.
        m_fetches.cancel();
        m_reports.cancel();
        m_stale = false;
        setState(LoadState<WalletView>());
    });
}

void WalletController::ensureLoaded() {
    // Example: with data held and invalidate called, the state is stale, so this fetches; with
    // fresh data held, or a fetch running, it does nothing.
    if (m_state.isLoading() || (m_state.data() && !m_stale))
        return;
    refresh();
}

void WalletController::refresh() {
    // Cancelling before taking the new ticket makes the result of any running fetch be dropped.
    m_fetches.cancel();
    detach(fetch(m_fetches.ticket()));
}

QCoro::Task<void> WalletController::load() {
    m_fetches.cancel();
    co_await fetch(m_fetches.ticket());
}

QCoro::Task<void> WalletController::fetch(Guard::Ticket ticket) {
    // Cleared at the start, so an invalidate that arrives during this fetch stays set for the next
    // ensureLoaded.
    m_stale = false;
    setState(m_state.loading());
    QCoro::Task<BothAtOnce<Wallet, Paged<WalletMovement>>> both =
        awaitBoth(m_repository.wallet(), m_repository.movements(0));
    const BothAtOnce<Wallet, Paged<WalletMovement>> fetched = co_await std::move(both);
    if (!ticket)
        co_return;
    // A failure is built from an empty LoadState rather than from m_state, so no older data stays
    // beside it.
    if (fetched.failure)
        setState(LoadState<WalletView>().failed(*fetched.failure));
    else
        setState(m_state.succeeded(WalletView{*fetched.first, *fetched.second}));
}

QCoro::Task<void> WalletController::loadMore() {
    if (!m_state.data() || !m_state.data()->movements.hasMore())
        co_return;
    // There is no cancel here: a loadMore does not stop a fetch, but a fetch started meanwhile
    // cancels this ticket.
    const Guard::Ticket ticket = m_fetches.ticket();
    // The count held is the offset: with 20 movements held, the next page is asked for from 20.
    const qint64 held = m_state.data()->movements.items.size();
    const Paged<WalletMovement> next = co_await m_repository.movements(held);
    // A fetch that started meanwhile brings its own first page.
    if (!ticket || !m_state.data())
        co_return;
    WalletView view = *m_state.data();
    view.movements.total = next.total;
    view.movements.items.append(next.items);
    setState(m_state.withData(view));
}

QCoro::Task<GiftRedemption> WalletController::redeem(QString code) {
    const GiftRedemption redemption = co_await m_repository.redeemGift(code);
    co_await load();
    co_return redemption;
}

void WalletController::more() {
    detach(reportMore(m_reports.ticket()));
}

void WalletController::redeemCode(const QString& code) {
    detach(reportRedeem(code, m_reports.ticket()));
}

QCoro::Task<void> WalletController::reportMore(Guard::Ticket ticket) {
    QString failure;
    try {
        QCoro::Task<void> loading = loadMore();
        co_await std::move(loading);
    } catch (const ApiException& e) {
        failure = presentError(e);
    }
    if (ticket && !failure.isEmpty())
        Q_EMIT failed(failure);
}

QCoro::Task<void> WalletController::reportRedeem(QString code, Guard::Ticket ticket) {
    std::optional<GiftRedemption> redemption;
    QString failure;
    try {
        QCoro::Task<GiftRedemption> redeeming = redeem(code);
        redemption = co_await std::move(redeeming);
    } catch (const ApiException& e) {
        failure = presentError(e);
    }
    if (!ticket)
        co_return;
    if (redemption)
        Q_EMIT redeemed(WalletTexts::giftAdded().arg(redemption->amount.label()));
    else
        Q_EMIT failed(failure);
}

QVariant WalletController::qmlPage() const {
    return m_state.data() ? QVariant::fromValue(WalletPage::of(*m_state.data())) : QVariant();
}

QVariant WalletController::qmlStatus() const {
    return QVariant::fromValue(LoadStatus::of(m_state));
}

void WalletController::setState(LoadState<WalletView> state) {
    // Equal states emit nothing, so QML is not notified when nothing changed.
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

} // namespace pelmora
