/*
 * Decides which engine states and account messages become notices and passes them to the
 * NoticeSink. onEngineState remembers the last portal step and the last phase, so that only
 * transitions produce notices. connectionNotice picks the notice for the new phase from the
 * foreground state and the previous phase. The preferences are fetched again before each
 * connection or account post.
 */
#include "features/notices/notifier.h"

#include "features/connection/connection_texts.h"

#include "core/lifecycle/app_foreground.h"
#include "features/notices/notices_texts.h"
#include "platform/notices/notice_sink.h"

namespace pelmora {

Notifier::Notifier(NoticeSink& sink, const AppForeground& foreground,
                   std::function<Preferences()> preferences)
    : m_sink(sink)
    , m_foreground(foreground)
    , m_preferences(std::move(preferences)) {}

void Notifier::prepare() {
    m_sink.prepare();
}

void Notifier::onEngineState(const EngineState& state) {
    // A captive portal's offer reaches a user whose window is hidden: the
    // sign-in page waits on their choice.
    const PortalStep previousPortal = std::exchange(m_lastPortal, state.portal());
    // Only the step from none to offered posts, so a portal that stays offered across several
    // states gives a single notice.
    if (state.portal() == PortalStep::offered && previousPortal == PortalStep::none &&
        !m_foreground.inFront() && m_preferences().notifyConnection())
        post(Notice(Notice::kConnectionId, NoticeChannel::connection, NoticesTexts::portalTitle(),
                    ConnectionTexts::portalOffer()));
    // The phase is recorded before the preference check, so turning the preference back on later
    // does not post an older change.
    const std::optional<ConnectionPhase> previous = std::exchange(m_lastPhase, state.phase());
    // An empty previous means this is the first state, which only sets the baseline.
    if (!previous || *previous == state.phase() || !m_preferences().notifyConnection())
        return;
    if (const std::optional<Notice> notice = connectionNotice(state, previous))
        post(*notice);
}

std::optional<Notice> Notifier::connectionNotice(const EngineState& state,
                                                 std::optional<ConnectionPhase> previous) const {
    const bool inFront = m_foreground.inFront();
    switch (state.phase()) {
    case ConnectionPhase::failed: {
        const std::optional<QString>& message = state.message();
        // An empty message falls back to failedBody, just as a missing one does.
        return Notice(Notice::kConnectionId, NoticeChannel::connection, NoticesTexts::failedTitle(),
                      message && !message->isEmpty() ? *message : NoticesTexts::failedBody());
    }
    case ConnectionPhase::connected: {
        if (inFront)
            return std::nullopt;
        const std::optional<QString>& host = state.dohHost();
        return Notice(Notice::kConnectionId, NoticeChannel::connection,
                      NoticesTexts::connectedTitle(),
                      host && !host->isEmpty() ? NoticesTexts::connectedVia() + *host
                                               : NoticesTexts::connectedBody());
    }
    case ConnectionPhase::off:
        // previous is set here, because onEngineState has already returned on the first state.
        if (inFront || previous != ConnectionPhase::connected)
            return std::nullopt;
        return Notice(Notice::kConnectionId, NoticeChannel::connection, NoticesTexts::offTitle(),
                      NoticesTexts::offBody());
    default:
        return std::nullopt;
    }
}

void Notifier::onAccountNews(const QString& body, qint64 id, const QString& title) {
    if (!m_preferences().notifyAccount())
        return;
    // For example, server notification 7 posts as notice 1007, so the same message arriving again
    // replaces its notice on screen.
    post(Notice(id + Notice::kAccountIdOffset, NoticeChannel::account, title, body));
}

void Notifier::post(const Notice& notice) {
    m_sink.show({.id = notice.id(), .title = notice.title(), .body = notice.body()});
}

} // namespace pelmora
