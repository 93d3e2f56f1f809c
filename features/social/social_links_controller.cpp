/*
 * Drives the social channels' load state. ensureLoaded and refresh start a detached build; build
 * cancels any earlier build through the Guard and hands a new ticket to run; run shows the offline
 * copy, awaits the repository and settles the state. Every change goes through setState, so the
 * three QML properties change together on one stateChanged. open checks an address before passing
 * it to the UrlOpener and turns any refusal into a problem text.
 */
#include "features/social/social_links_controller.h"

#include "core/async/detach.h"
#include "core/network/api_exception.h"
#include "features/social/social_log.h"
#include "features/social/social_offline_copy.h"
#include "features/social/social_repository.h"
#include "features/social/social_texts.h"
#include "platform/url_opener/url_opener.h"

#include <QUrl>

namespace pelmora {

SocialLinksController::SocialLinksController(SocialRepository& repository,
                                             PreferencesFile& preferences, UrlOpener& opener,
                                             QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_preferences(preferences)
    , m_opener(opener) {}

QList<SocialAccount> SocialLinksController::accounts() const {
    return m_state.data().value_or(QList<SocialAccount>());
}

void SocialLinksController::ensureLoaded() {
    // Only a state with no data that is not loading starts a build; run marks the state loading
    // before its first await, so repeated calls start one build.
    if (m_state.data() || m_state.isLoading())
        return;
    refresh();
}

void SocialLinksController::refresh() {
    detach(build());
}

QCoro::Task<void> SocialLinksController::build() {
    // Cancelling first invalidates the earlier build's ticket, so that build drops its result when
    // its await returns.
    m_builds.cancel();
    const Guard::Ticket ticket = m_builds.ticket();
    co_await run(ticket);
}

QCoro::Task<void> SocialLinksController::run(Guard::Ticket ticket) {
    const QList<SocialAccount> copy = SocialOfflineCopy::read(m_preferences);
    // The copy shows at once unless a list is already shown.
    setState(m_state.data() ? m_state.loading() : m_state.withData(copy).loading());

    std::optional<QList<SocialAccount>> fresh;
    bool serviceError = false;
    try {
        fresh = co_await m_repository.accounts();
    } catch (const ApiException& e) {
        qCInfo(lcSocial, "social: the service's list could not be read, the copy shows: %s",
               e.what());
        serviceError = true;
    } catch (const std::exception& e) {
        qCWarning(lcSocial, "social: building the list failed: %s", e.what());
    }
    // A newer build superseded this one while it waited, and its outcome must not overwrite the
    // newer state.
    if (!ticket)
        co_return;
    if (fresh) {
        SocialOfflineCopy::write(m_preferences, *fresh);
        setState(m_state.succeeded(*fresh));
    } else if (serviceError) {
        // The copy read at the start is used, so a missing copy gives a succeeded empty list here,
        // not a failure.
        setState(m_state.succeeded(copy));
    } else {
        // Reached only for an exception other than ApiException, where no list arrived.
        setState(m_state.failed(LoadFailure{}));
    }
}

std::optional<QString> SocialLinksController::open(const SocialAccount& account) {
    // Links from the service open only with https and a host; an http
    // address is listed but never opened.
    const QUrl url(account.url(), QUrl::StrictMode);
    bool opened = false;
    if (UrlOpener::isSecureLink(url)) {
        try {
            opened = m_opener.open(url);
        } catch (const std::exception& e) {
            qCWarning(lcSocial, "social: opening a channel failed: %s", e.what());
        }
    }
    if (opened)
        return std::nullopt;
    return SocialTexts::openFailed().arg(account.label());
}

QVariant SocialLinksController::openAccount(const SocialAccount& account) {
    const std::optional<QString> problem = open(account);
    return problem ? QVariant(*problem) : QVariant();
}

QVariantList SocialLinksController::qmlAccounts() const {
    QVariantList list;
    const QList<SocialAccount> shown = accounts();
    list.reserve(shown.size());
    for (const SocialAccount& account : shown)
        list.append(QVariant::fromValue(account));
    return list;
}

void SocialLinksController::setState(const State& state) {
    // Equal records emit nothing, so QML bindings are not re-evaluated for no change.
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

} // namespace pelmora
