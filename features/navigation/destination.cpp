/*
 * Decides which route the user should be on from the gate's answer, the session and the onboarding
 * flags. It returns none when the user is already on that route.
 */
#include "features/navigation/destination.h"

#include "features/navigation/routes.h"

namespace pelmora {

namespace {
QString target(const QString& location, bool introPending, bool upgradeNoticePending,
               SessionStatus session, const std::optional<AppStatus>& gate) {
    // The gate checks come before the session, so a signed-in user on a blocked gate still goes to
    // the blocked route.
    if (!gate)
        return Routes::splash();
    if (gate->blocked())
        return Routes::blocked();
    if (gate->maintenance())
        return Routes::maintenance();
    if (gate->forceUpdate())
        return Routes::update();
    if (session == SessionStatus::signedOut) {
        if (upgradeNoticePending)
            return Routes::welcome();
        // The upgrade notice wins over the intro: with both pending, a signed-out user goes to
        // welcome first.
        return introPending ? Routes::intro() : Routes::signIn();
    }
    if (Routes::outer().contains(location))
        return Routes::home();
    return location;
}
} // namespace

std::optional<QString> resolveDestination(const QString& location, bool introPending,
                                          bool upgradeNoticePending, SessionStatus session,
                                          const std::optional<AppStatus>& gate) {
    const QString to = target(location, introPending, upgradeNoticePending, session, gate);
    // For example, a signed-out user with the intro pending who is already on Routes::intro() gets
    // that same path back, so the result is nullopt.
    if (to == location)
        return std::nullopt;
    return to;
}

} // namespace pelmora
