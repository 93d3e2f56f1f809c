#pragma once

#include "core/storage/preferences.h"
#include "features/connection/engine_state.h"
#include "features/notices/notice.h"

#include <functional>
#include <optional>

namespace pelmora {

class AppForeground;
class NoticeSink;

/// Turns connection changes and the account's new messages into notices,
/// within the user's two notice preferences, without repeating what the
/// user already sees:
///
/// - nothing for the first state it is given, nor for a state whose phase
///   did not change (a heartbeat, another failure message);
/// - `failed`: always, in front or not ("اتصال برقرار نشد", the state's
///   message or a hint to open the program);
/// - `connected`: only while the program is not in front;
/// - `off`: only straight from `connected` (a stop without a fault) and
///   while not in front; a disconnect passes through `stopping` and posts
///   nothing.
///
/// Every connection notice has the id `Notice::kConnectionId`, so at most
/// one is on screen. An account message's notice has the message's id plus
/// `Notice::kAccountIdOffset`. The preferences are read at every post.
class Notifier {
public:
    Notifier(NoticeSink& sink, const AppForeground& foreground,
             std::function<Preferences()> preferences);

    /// Readies the notification facility (once; a failure is retried by the
    /// next notice).
    void prepare();

    /// A new engine state.
    void onEngineState(const EngineState& state);

    /// A new message for the account: `id` is the server notification's.
    void onAccountNews(const QString& body, qint64 id, const QString& title);

private:
    std::optional<Notice> connectionNotice(const EngineState& state,
                                           std::optional<ConnectionPhase> previous) const;
    void post(const Notice& notice);

    NoticeSink& m_sink;
    const AppForeground& m_foreground;
    std::function<Preferences()> m_preferences;
    std::optional<ConnectionPhase> m_lastPhase;
    PortalStep m_lastPortal = PortalStep::none;
};

} // namespace pelmora
