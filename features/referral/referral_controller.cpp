/*
 * Keeps the referral overview as one LoadState and moves it through fetches. ensureLoaded and
 * refresh start a detached fetch, and load awaits one. Each fetch cancels m_fetches first and then
 * takes a new ticket. Every change goes through setState, and the three QML properties are derived
 * from the state on each read.
 */
#include "features/referral/referral_controller.h"

#include "core/async/detach.h"
#include "core/async/load_status.h"
#include "core/auth/session_controller.h"
#include "core/errors/settle_load.h"
#include "features/referral/referral_page.h"
#include "features/referral/referral_repository.h"
#include "platform/clipboard/clipboard.h"

namespace pelmora {

ReferralController::ReferralController(ReferralRepository& repository, SessionController& session,
                                       Clipboard& clipboard, QUrl webAddress, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_clipboard(clipboard)
    , m_webAddress(std::move(webAddress)) {
    session.join(this, [this] { forget(); });
}

void ReferralController::ensureLoaded() {
    // For example, a second screen visit while a fetch runs, or once data is held, starts nothing.
    if (m_state.isLoading() || m_state.data())
        return;
    refresh();
}

void ReferralController::refresh() {
    // Cancelling before taking the new ticket is what makes an older fetch drop its result at its
    // ticket check.
    m_fetches.cancel();
    detach(fetch(m_fetches.ticket()));
}

QCoro::Task<void> ReferralController::load() {
    m_fetches.cancel();
    co_await fetch(m_fetches.ticket());
}

QCoro::Task<void> ReferralController::fetch(Guard::Ticket ticket) {
    // State moves to loading before the repository call, so QML sees the fetch start at once.
    setState(m_state.loading());
    QCoro::Task<LoadState<ReferralOverview>> settling =
        settleLoad(m_repository.overview(), m_state);
    LoadState<ReferralOverview> settled = co_await std::move(settling);
    // A refresh or a sign-out during the wait leaves this ticket stale, so the late result cannot
    // overwrite newer state or bring back data after sign-out.
    if (!ticket)
        co_return;
    // A failed fetch keeps the older overview beside the failure.
    setState(std::move(settled));
}

void ReferralController::copyCode() {
    if (m_state.data())
        m_clipboard.setText(m_state.data()->code());
}

void ReferralController::copyInvitation() {
    if (m_state.data())
        m_clipboard.setText(invitationText(m_state.data()->code(), m_webAddress));
}

QVariant ReferralController::qmlStatus() const {
    return QVariant::fromValue(LoadStatus::of(m_state));
}

QVariant ReferralController::qmlOverview() const {
    if (!m_state.data())
        return {};
    // An empty QVariant reaches QML as undefined.
    return QVariant::fromValue(*m_state.data());
}

QVariant ReferralController::qmlPage() const {
    if (!m_state.data())
        return {};
    // The page is rebuilt from the overview on every read, not stored.
    return QVariant::fromValue(ReferralPage::of(*m_state.data()));
}

void ReferralController::setState(LoadState<ReferralOverview> state) {
    // An equal state emits nothing, so QML bindings are not re-evaluated for no change.
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

void ReferralController::forget() {
    // Cancelling first makes a fetch that finishes after sign-out drop its result instead of
    // restoring the overview.
    m_fetches.cancel();
    setState(LoadState<ReferralOverview>());
}

} // namespace pelmora
